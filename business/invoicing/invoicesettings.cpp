/*
 * Reads the invoice settings table into a name-to-text map, derives next document numbers from the
 * latest stored ones, and builds the write of the formula texts.
 */
#include "invoicesettings.h"

#include "invoicenumbers.h"

#include "data/sqldata.h"
#include "data/sqltext.h"

QHash<QString, QString> ReadInvoiceSettings(TSQLDATA &db) {
    QHash<QString, QString> s;
    QStringList names;
    bool first = true;
    try {
        db.Query(QStringLiteral("Select * from JF_CONF"), [&](const QStringList &h) { names = h; },
                 [&](const QList<FieldText> &r) {
                     // Only the first row is used; the table is read as a single settings record.
                     if (!first)
                         return;
                     first = false;
                     for (int i = 0; i < names.size(); ++i)
                         s.insert(names[i].toUpper(), r.value(i).text);
                 });
    } catch (const SqlReadError &) {
    }
    return s;
}

int InvoiceSettingInt(const QHash<QString, QString> &settings, const char *column) {
    // Keys are upper case, so column must be given in upper case; missing or non-numeric text
    // gives 0.
    return settings.value(QLatin1String(column)).trimmed().toInt();
}

QString NextIssuedNumber(TSQLDATA &db, int type) {
    return NextDocumentNumber(
        db.SelectStr(QStringLiteral("Select FIRST 1 cislo from JF where (TYP_DOKLADU=") + QString::number(type) + QStringLiteral(") order by JF_ID DESC ;"))
            .trimmed());
}

QString NextReceivedNumber(TSQLDATA &db) {
    return NextDocumentNumber(db.SelectStr(QStringLiteral("Select FIRST 1 cislo from JF_FADO order by JF_FADO_ID DESC ;")).trimmed());
}

QString FormulaSettingsStatement(const QString &issuedFormulas, const QString &receivedFormulas) {
    // There is no where clause, so every row of JF_CONF gets both texts; the statement is
    // returned, not run.
    return QStringLiteral("update JF_CONF set VYPOCET_FADO=") + QuoteStr(receivedFormulas) + QStringLiteral(",VYPOCET=") + QuoteStr(issuedFormulas) +
           QStringLiteral(";");
}
