/*
 * Builds the invoice formula lines and the next document number. Formula lines are text of the
 * form P[column]=expression, with optional rounding function names wrapped around the VAT and
 * total expressions.
 */
#include "invoicenumbers.h"

QStringList BuiltInFormulas(const QString &kind, int mode) {
    QString vat, total;
    // Mode 2 wraps both VAT amounts and the total, modes 3 and 4 the total only; any other mode
    // leaves both prefixes empty, so the expression stays in plain parentheses.
    if (mode == 2) {
        vat = QStringLiteral("roundn1");
        total = QStringLiteral("roundn5");
    } else if (mode == 3 || mode == 4) {
        total = QStringLiteral("roundn5");
    }
    QStringList lines;
    const bool received = kind.trimmed().toUpper() == QLatin1String("JF_FADO");
    // Received invoices in mode 4 get no DPH_1 and DPH_2 lines, so this set does not compute those
    // two columns.
    if (!(received && mode == 4)) {
        lines << QStringLiteral("P[DPH_1]=") + vat + QStringLiteral("(P[ZAKLAD_1]*(P[PROCENTO_1]/100))")
              << QStringLiteral("P[DPH_2]=") + vat + QStringLiteral("(P[ZAKLAD_2]*(P[PROCENTO_2]/100))");
    }
    lines << QStringLiteral("P[ZAKLAD_CELKEM]=P[ZAKLAD_0]+P[ZAKLAD_1]+P[ZAKLAD_2]") << QStringLiteral("P[DPH_CELKEM]=P[DPH_1]+P[DPH_2]")
          << QStringLiteral("P[S_DPH_CELKEM]=") + total + QStringLiteral("(P[ZAKLAD_CELKEM]+P[DPH_CELKEM])");
    if (!received)
        lines << QStringLiteral("P[ZISK_CASTKA]=P[ZAKLAD_CELKEM]-P[NAKLADY]") << QStringLiteral("P[ZISK_PROC]=P[ZISK_CASTKA]/P[NAKLADY]*100");
    return lines;
}

QString NextDocumentNumber(const QString &last) {
    qsizetype start = last.size();
    while (start > 0 && last.at(start - 1) >= QLatin1Char('0') && last.at(start - 1) <= QLatin1Char('9'))
        --start;
    // No trailing digit, as for "ABC" or an empty string, so the number comes back as is.
    if (start == last.size())
        return last;
    const QString run = last.mid(start);
    // Digit by digit, so that a run longer than any integer still counts up.
    QString next = run;
    int i = int(next.size()) - 1;
    // Example: "FV0099" has the run "0099"; both nines become zeros and the 0 before them becomes
    // 1, giving "FV0100".
    for (; i >= 0; --i) {
        if (next[i] == QLatin1Char('9')) {
            next[i] = QLatin1Char('0');
        } else {
            next[i] = QChar(next[i].unicode() + 1);
            break;
        }
    }
    // A carry past the first digit would make the number one digit longer: that digit is dropped.
    return last.left(start) + next;
}

QStringList InvoiceFormulaLines(const QString &stored, const QString &kind) {
    QStringList lines;
    for (const QString &l : QString(stored).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'))) {
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    }
    return lines.isEmpty() ? BuiltInFormulas(kind, 0) : lines;
}
