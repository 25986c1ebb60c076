/*
 * Renders the period summary as one HTML page from SQL sums over issued documents (JF) and
 * received invoices (JF_FADO). SummaryReportHtml builds a Report. Its constructor fixes the period
 * bounds and two SQL conditions: m_p on the taxable-supply or the issue date, depending on the
 * JF_CONF setting, and m_i always on the issue date, used for proformas. build() then appends the
 * totals, the per-rate sections, the document lists and the customer table in a fixed order, and
 * each part queries the database itself through m_db. A SqlReadError that escapes build() replaces
 * the whole page with the escaped error text.
 */
#include "summaryreport.h"

#include "invoicingsql.h"

#include "data/sqldata.h"
#include "data/sqltext.h"
#include "records/address/addresslinks.h"

#include <QRegularExpression>

namespace {

// The table openers: small for the overall totals, section for the per-rate sections, and list for
// the document and customer lists. kPageBreak ends each list page when the page is printed.
const QLatin1String kSmallTable("<TABLE border=1 width=50% style=\"border-collapse: collapse\">");
const QLatin1String kSectionTable("<TABLE border=1 width=70% style=\"border-collapse: collapse\">");
const QLatin1String kListTable(
    "<TABLE border=1 width=200mm style=\"border-collapse: collapse;  font-style: normal; font-size: 3mm; font-variant: normal; text-decoration: normal\">");
const QLatin1String kPageBreak("<hr style=\"page-break-after: always\">");

// Fixed two decimals with no thousands separator, for example 1234.5 gives "1234.50".
QString money(double v) { return QString::number(v, 'f', 2); }
QString html(const QString &t) { return t.toHtmlEscaped(); }
QString cell(const QString &t) { return QStringLiteral("<td>") + t + QStringLiteral("</td>"); }
QString coloured(const QString &colour, const QString &t) { return QStringLiteral("<font color=\"") + colour + QStringLiteral("\">") + t + QStringLiteral("</font>"); }
QString row(const QStringList &cells) {
    QString r = QStringLiteral("<tr>");
    for (const QString &c : cells)
        r += cell(c);
    return r + QStringLiteral("</tr>");
}
// A null field gives an empty cell. A parsable date is shown as d.M.yyyy without leading zeros.
// Text that does not parse is shown escaped, as it is.
QString dateCell(const FieldText &f) {
    if (f.isNull)
        return QString();
    const QDate d = TextToDate(f.text.trimmed()).date();
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : html(f.text.trimmed());
}

class Report {
public:
    // Empty bounds become extreme dates, so both comparisons always exist. The converted SQL
    // literals f and t are spliced into every query the report runs.
    Report(TSQLDATA &db, const QString &from, const QString &to, const QDate &today) : m_db(db), m_today(today) {
        m_from = from.trimmed().isEmpty() ? QStringLiteral("1.1.0001") : from.trimmed();
        m_to = to.trimmed().isEmpty() ? QStringLiteral("31.12.9999") : to.trimmed();
        const QString f = DateTextToSQL(m_from), t = DateTextToSQL(m_to);
        m_todaySql = DateToSQL(today);
        // When JF_CONF.DPH_AN is 1, the period is judged by the taxable-supply date; otherwise by
        // the issue date.
        const QString periodColumn = m_db.SelectInt(QStringLiteral("Select DPH_AN from JF_CONF")) == 1 ? QStringLiteral("DATUM_ZDANITELNEHO_PLNENI")
                                                                                                      : QStringLiteral("DATUM_VYSTAVENI");
        // %1 is used twice, so the column appears on both sides, for example "(DATUM_VYSTAVENI>=f)
        // and (DATUM_VYSTAVENI<=t)".
        m_p = QStringLiteral("(%1>=%2) and (%1<=%3)").arg(periodColumn, f, t);
        m_i = QStringLiteral("(DATUM_VYSTAVENI>=%1) and (DATUM_VYSTAVENI<=%2)").arg(f, t);
    }

    QString build() {
        // Proformas are counted by the issue date (m_i). With none in the period, both the
        // proforma section and the proforma list are left out.
        const bool proformas = m_db.SelectInt(QStringLiteral("Select count(*) from JF where ") + m_i + QStringLiteral(" and (typ_dokladu=1);")) > 0;
        QString h = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Souhrnné informace</title></head><body>");
        h += QStringLiteral("<b>") + html(m_from) + QStringLiteral(" - ") + html(m_to) + QStringLiteral("</b> <br><br>");
        h += totals() + QStringLiteral("<hr>");
        h += section(QStringLiteral("Přijaté faktury"), QStringLiteral("JF_FADO"), QString(), m_p) + QStringLiteral("<hr>");
        if (proformas)
            h += section(QStringLiteral("Zálohové faktury"), QStringLiteral("JF"), QStringLiteral(" and (TYP_DOKLADU=1)"), m_i) + QStringLiteral("<hr>");
        h += section(QStringLiteral("Vydané faktury"), QStringLiteral("JF"), QStringLiteral(" and (TYP_DOKLADU=0)"), m_p);
        // The received list is shown twice, first by number and then grouped by payment method
        // with subtotals.
        h += receivedList(false) + kPageBreak;
        h += receivedList(true) + kPageBreak;
        if (proformas)
            h += issuedList(QStringLiteral("Zálohové faktury"), m_i, 1, QString(), QStringLiteral("jf.cislo"), false, false) + kPageBreak;
        h += issuedList(QStringLiteral("Vydané faktury"), m_p, 0, QString(), QStringLiteral("jf.cislo"), false, false) + kPageBreak;
        h += issuedList(QStringLiteral("Vydané faktury - dle způsobu úhrady"), m_p, 0, QString(), QStringLiteral("ZPUSOB_PLATBY,jf.cislo"), true, false) + kPageBreak;
        // Receivables are the unpaid issued invoices, sorted by customer name and shown in the
        // short column layout.
        h += issuedList(QStringLiteral("Pohledávky ke dni:") + m_today.toString(QStringLiteral("d.M.yyyy")), m_p, 0,
                        QStringLiteral(" and JF.DATUM_ZAPLACENI is null "), QStringLiteral("A_ODBERATEL.NAZEV,JF.CISLO"), false, true) +
             kPageBreak;
        h += customers();
        return h + QStringLiteral("</body></html>");
    }

private:
    SqlRow first(const QString &sql) { return QueryFirstRow(m_db, sql); }

    // Only documents of type 0 count on the issued side; all received invoices in the period
    // count. The obligation is the output VAT minus the input VAT, for example 2100 − 1400 =
    // 700.00, shown in red.
    QString totals() {
        const SqlRow jf = first(QStringLiteral("Select count(*) as pocet_zazn, sum(ZAKLAD_CELKEM) as SUM_ZAKLAD_CELKEM,sum(DPH_CELKEM) as SUM_DPH_CELKEM,"
                                               "sum(S_DPH_CELKEM) as SUM_S_DPH_CELKEM,sum(NAKLADY) as SUM_NAKLADY,sum(ZISK_CASTKA) as SUM_ZISK_CASTKA,"
                                               "sum(PROVIZE_CASTKA) as SUM_PROVIZE_CASTKA from JF where ") +
                                m_p + QStringLiteral(" and (TYP_DOKLADU=0);"));
        const SqlRow fado = first(QStringLiteral("Select sum(ZAKLAD_CELKEM) as SUM_ZAKLAD_CELKEM,sum(DPH_CELKEM) as SUM_DPH_CELKEM,"
                                                 "sum(S_DPH_CELKEM) as SUM_S_DPH_CELKEM from JF_FADO where ") +
                                  m_p + QStringLiteral(";"));
        const double vatIn = RowNumber(fado, "SUM_DPH_CELKEM"), vatOut = RowNumber(jf, "SUM_DPH_CELKEM");
        const double baseIn = RowNumber(fado, "SUM_ZAKLAD_CELKEM"), baseOut = RowNumber(jf, "SUM_ZAKLAD_CELKEM");
        QString h = QStringLiteral("<font color=\"blue\">Celkové součty</font><br>");
        h += kSmallTable + row({QStringLiteral("DPH přijaté faktury"), money(vatIn)}) + row({QStringLiteral("DPH vydané faktury"), money(vatOut)}) +
             row({QStringLiteral("DPH povinnost"), coloured(QStringLiteral("red"), money(vatOut - vatIn))}) + QStringLiteral("</TABLE><br>");
        h += kSmallTable + row({QStringLiteral("Celkem bez DPH přijaté faktury"), money(baseIn)}) +
             row({QStringLiteral("Celkem bez DPH vydané faktury"), money(baseOut)}) +
             row({QStringLiteral("Rozdíl základů vydané a přijaté"), QStringLiteral("<color=red>") + money(baseOut - baseIn) + QStringLiteral("</color>")}) +
             QStringLiteral("</TABLE><br>");
        return h;
    }

    // One row of a section: base, VAT and gross sums under cond. withVat false puts "-" in the VAT
    // column. An empty colour leaves the numbers plain.
    QString sumsRow(const QString &title, const QString &table, const QString &cond, const QString &colour, bool withVat) {
        const SqlRow r = first(QStringLiteral("Select sum(ZAKLAD_CELKEM) as SUM_ZAKLAD_CELKEM,sum(DPH_CELKEM) as SUM_DPH_CELKEM,sum(S_DPH_CELKEM) as SUM_S_DPH_CELKEM from ") +
                               table + QStringLiteral(" where ") + cond + QStringLiteral(";"));
        auto c = [&](double v) { return colour.isEmpty() ? money(v) : coloured(colour, money(v)); };
        return row({title, c(RowNumber(r, "SUM_ZAKLAD_CELKEM")), withVat ? c(RowNumber(r, "SUM_DPH_CELKEM")) : QStringLiteral("-"),
                    c(RowNumber(r, "SUM_S_DPH_CELKEM"))});
    }

    // extra is appended after cond, so it must be empty or begin with " and". The head query gives
    // the document count and the base at the zero rate. The zero-rate row appears only when that
    // base is not zero.
    QString section(const QString &title, const QString &table, const QString &extra, const QString &cond) {
        const QString where = cond + QLatin1Char(' ') + extra;
        const SqlRow head = first(QStringLiteral("Select count(*) as pocet_zazn, sum(ZAKLAD_0) as SUM_ZAKLAD_0 from %1 where %2 %3;").arg(table, cond, extra));
        QString h = QStringLiteral("<font color=\"blue\">") + title + QStringLiteral("</font> <b>") + RowText(head, "POCET_ZAZN") +
                    QStringLiteral("</b> dokladů<br>") + kSectionTable + row({QStringLiteral("%DPH"), QStringLiteral("Základ"), QStringLiteral("DPH"), QStringLiteral("S DPH")});
        const double zero = RowNumber(head, "SUM_ZAKLAD_0");
        if (zero != 0)
            h += row({QStringLiteral("0%"), money(zero), QStringLiteral("-"), QStringLiteral("-")});
        // Each document has two rate column sets (suffix 1 and 2). Grouping by the percentage
        // gives one row per distinct rate in each set, so a rate used in both sets appears twice.
        for (int k = 1; k <= 2; ++k) {
            const QString n = QString::number(k);
            const QList<SqlRow> rates =
                QueryRows(m_db, QStringLiteral("Select count(*) as POCET_ZAZN, PROCENTO_%1 as PROCENTO, sum(DPH_%1) as SUM_DPH, sum(ZAKLAD_%1) as SUM_ZAKLAD from %2 where %3 %4 group by PROCENTO_%1;")
                                    .arg(n, table, cond, extra));
            for (const SqlRow &r : rates)
                h += row({QString::number(RowNumber(r, "PROCENTO")) + QStringLiteral("%"), money(RowNumber(r, "SUM_ZAKLAD")), money(RowNumber(r, "SUM_DPH")),
                          QStringLiteral("-")});
        }
        h += sumsRow(QStringLiteral("Celkem"), table, where, QString(), true);
        // Paid, unpaid and overdue rows split the same where clause on the payment date. The
        // overdue rows are unpaid with a due date on or before today, so they are a subset of the
        // unpaid row.
        h += sumsRow(QStringLiteral("Celkem zaplaceno"), table, where + QStringLiteral(" and (DATUM_ZAPLACENI is not null)"), QString(), false);
        h += sumsRow(QStringLiteral("Celkem zbývá zaplatit"), table, where + QStringLiteral(" and (DATUM_ZAPLACENI is null)"), QStringLiteral("green"), true);
        h += sumsRow(QStringLiteral("Už mělo být zaplaceno"), table,
                     where + QStringLiteral(" and (DATUM_ZAPLACENI is null) and (DATUM_SPLATNOSTI<=") + m_todaySql + QStringLiteral(")"), QStringLiteral("red"), true);
        // Only issued documents carry costs, profit and commission, so these rows are added just
        // for the JF table.
        if (table == QLatin1String("JF")) {
            const SqlRow r = first(QStringLiteral("Select sum(NAKLADY) as SUM_NAKLADY,sum(ZISK_CASTKA) as SUM_ZISK_CASTKA,sum(PROVIZE_CASTKA) as SUM_PROVIZE_CASTKA from JF where ") +
                                   where + QStringLiteral(";"));
            h += row({QStringLiteral("Celkem náklady"), coloured(QStringLiteral("green"), money(RowNumber(r, "SUM_NAKLADY"))), QString(), QString()});
            h += row({QStringLiteral("Celkem zisk"), coloured(QStringLiteral("green"), money(RowNumber(r, "SUM_ZISK_CASTKA"))), QString(), QString()});
            h += row({QStringLiteral("Celkem provize"), coloured(QStringLiteral("green"), money(RowNumber(r, "SUM_PROVIZE_CASTKA"))), QString(), QString()});
        }
        return h + QStringLiteral("</TABLE><br>");
    }

    // A document list; groups: a sums row after each payment method; short: the receivables' columns.
    QString list(const QString &title, const QList<SqlRow> &rows, const char *nameColumn, const char *surnameColumn, bool received, bool groups,
                 bool shortList) {
        QString h = QStringLiteral("<font color=\"blue\">") + html(title) + QStringLiteral("</font><br>") + kListTable;
        QStringList header = {QStringLiteral("Číslo"), QStringLiteral("Vystaveno"), QStringLiteral("Zdaň.plň."), QStringLiteral("Splatnost"), QStringLiteral("Odběratel")};
        if (!shortList)
            header << QStringLiteral("Základ celkem") << QStringLiteral("DPH");
        header << QStringLiteral("S DPH");
        if (!shortList)
            header << QStringLiteral("Zaplaceno") << QStringLiteral("Způsob pl.");
        h += row(header);
        // Index 0 is the base, 1 the VAT and 2 the gross amount, in both the grand total and the
        // running subtotal of a payment method.
        double all[3] = {0, 0, 0}, group[3] = {0, 0, 0};
        // A sums row keeps the header's layout: five empty leading cells, then the same amount
        // columns as the short or full list.
        auto sums = [&](const double s[3]) {
            QStringList cells = {QString(), QString(), QString(), QString(), QString()};
            if (!shortList)
                cells << money(s[0]) << money(s[1]);
            cells << money(s[2]);
            if (!shortList)
                cells << QString() << QString();
            return row(cells);
        };
        for (int i = 0; i < rows.size(); ++i) {
            const SqlRow &r = rows[i];
            const bool unpaid = r.value(QStringLiteral("DATUM_ZAPLACENI")).isNull;
            const QDate due = TextToDate(RowText(r, "DATUM_SPLATNOSTI")).date();
            QString colour;
            // Paid rows stay uncoloured. An unpaid received invoice is always red. An unpaid
            // issued one is red only once today is past a valid due date, and green otherwise,
            // including when the due date does not parse.
            if (unpaid)
                colour = received || (due.isValid() && m_today > due) ? QStringLiteral("red") : QStringLiteral("green");
            auto c = [&](const QString &t) { return colour.isEmpty() ? t : coloured(colour, t); };
            const double v[3] = {RowNumber(r, "ZAKLAD_CELKEM"), RowNumber(r, "DPH_CELKEM"), RowNumber(r, "S_DPH_CELKEM")};
            QStringList cells = {c(html(RowText(r, "CISLO"))), c(dateCell(r.value(QStringLiteral("DATUM_VYSTAVENI")))),
                                 c(dateCell(r.value(QStringLiteral("DATUM_ZDANITELNEHO_PLNENI")))), c(dateCell(r.value(QStringLiteral("DATUM_SPLATNOSTI")))),
                                 c(html((RowText(r, nameColumn) + QLatin1Char(' ') + RowText(r, surnameColumn)).trimmed()))};
            if (!shortList)
                cells << c(money(v[0])) << c(money(v[1]));
            cells << c(money(v[2]));
            if (!shortList)
                cells << c(dateCell(r.value(QStringLiteral("DATUM_ZAPLACENI")))) << c(html(RowText(r, "ZPUSOB_PLATBY")));
            h += row(cells);
            for (int k = 0; k < 3; ++k) {
                all[k] += v[k];
                group[k] += v[k];
            }
            // Relies on the rows being sorted by payment method so that equal methods are
            // adjacent. The subtotal is written when the next row's method differs, or after the
            // last row, and then reset. For example, methods A, A, B give subtotals after rows 2
            // and 3.
            if (groups && (i + 1 == rows.size() || RowText(rows[i + 1], "ZPUSOB_PLATBY") != RowText(r, "ZPUSOB_PLATBY"))) {
                h += sums(group);
                group[0] = group[1] = group[2] = 0;
            }
        }
        // The grand total row is always written, as zeros when there are no rows.
        h += sums(all);
        return h + QStringLiteral("</TABLE><br>");
    }

    // byMethod adds the payment method to the sort order, which the grouped subtotals in list
    // need. The left joins keep invoices with no supplier or no method, which show those fields as
    // empty text.
    QString receivedList(bool byMethod) {
        const QString sql =
            QStringLiteral("Select JF_FADO.CISLO as CISLO,JF_FADO.DATUM_VYSTAVENI as DATUM_VYSTAVENI,JF_FADO.DATUM_ZDANITELNEHO_PLNENI as DATUM_ZDANITELNEHO_PLNENI,"
                           "JF_FADO.DATUM_SPLATNOSTI as DATUM_SPLATNOSTI,JF_FADO.ZAKLAD_CELKEM as ZAKLAD_CELKEM,JF_FADO.DPH_CELKEM as DPH_CELKEM,"
                           "JF_FADO.S_DPH_CELKEM as S_DPH_CELKEM,JF_FADO.DATUM_ZAPLACENI as DATUM_ZAPLACENI,A_DODAVATEL.NAZEV as DODAVATEL_NAZEV,"
                           "A_DODAVATEL.PRIJMENI as DODAVATEL_PRIJMENI, C_ZPUSOB_PLATBY.POPIS as ZPUSOB_PLATBY  from JF_FADO  left join adresar_zakl A_DODAVATEL "
                           "on jf_fado.dodavatel_id=A_DODAVATEL.adresar_zakl_id  left join c_zpusob_platby on jf_fado.c_zpusob_platby_id=c_zpusob_platby.c_zpusob_platby_id "
                           "where ") +
            m_p + QStringLiteral("  order by ") + (byMethod ? QStringLiteral("ZPUSOB_PLATBY,") : QString()) + QStringLiteral("jf_fado.cislo;");
        return list(byMethod ? QStringLiteral("Přijaté faktury - dle způsobu úhrady") : QStringLiteral("Přijaté faktury"), QueryRows(m_db, sql), "DODAVATEL_NAZEV",
                    "DODAVATEL_PRIJMENI", true, byMethod, false);
    }

    // type selects TYP_DOKLADU (0 issued, 1 proforma); extra, like in section, must be empty or
    // start with " and".
    QString issuedList(const QString &title, const QString &cond, int type, const QString &extra, const QString &order, bool groups, bool shortList) {
        const QString sql =
            QStringLiteral("Select JF.CISLO as CISLO,JF.DATUM_VYSTAVENI as DATUM_VYSTAVENI,JF.DATUM_ZDANITELNEHO_PLNENI as DATUM_ZDANITELNEHO_PLNENI,"
                           "JF.DATUM_SPLATNOSTI as DATUM_SPLATNOSTI,JF.ZAKLAD_CELKEM as ZAKLAD_CELKEM,JF.DPH_CELKEM as DPH_CELKEM,JF.S_DPH_CELKEM as S_DPH_CELKEM,"
                           "JF.DATUM_ZAPLACENI as DATUM_ZAPLACENI,A_ODBERATEL.NAZEV as ODBERATEL_NAZEV,A_ODBERATEL.PRIJMENI as ODBERATEL_PRIJMENI, "
                           "C_ZPUSOB_PLATBY.POPIS as ZPUSOB_PLATBY  from JF  left join adresar_zakl A_ODBERATEL on jf.odberatel_id=A_ODBERATEL.adresar_zakl_id  "
                           "left join c_zpusob_platby on jf.c_zpusob_platby_id=c_zpusob_platby.c_zpusob_platby_id where ") +
            cond + QStringLiteral(" and (TYP_DOKLADU=") + QString::number(type) + QStringLiteral(") ") + extra + QStringLiteral(" order by ") + order + QStringLiteral(";");
        return list(title, QueryRows(m_db, sql), "ODBERATEL_NAZEV", "ODBERATEL_PRIJMENI", false, groups, shortList);
    }

    QString customers() {
        const QString columns = QStringLiteral("nazev_zkraceny,nazev,titul,jmeno,prijmeni,za_prijmenim,ulice,psc,mesto,stat,ico,dic,nazev2");
        // The address text expression is reused so that customers read the same as elsewhere; it
        // is also a grouping key through its columns.
        QString expr = AddressDisplayTextExpression();
        // The expression names itself TEXT; here it is named ODBERATEL.
        static const QRegularExpression alias(QStringLiteral("\\s+as\\s+\\w+\\s*$"), QRegularExpression::CaseInsensitiveOption);
        // Only a trailing alias is removed; an expression without one passes unchanged.
        expr.remove(alias);
        // Grouping by every address column together with ODBERATEL_ID gives one row per customer,
        // ordered by the address columns.
        const QList<SqlRow> rows = QueryRows(
            m_db, QStringLiteral("Select ODBERATEL_ID,count(JF.JF_ID) as POCET_ZAZN, sum(ZAKLAD_CELKEM) as SUM_ZAKLAD_CELKEM,") + expr +
                      QStringLiteral(" as ODBERATEL,sum(NAKLADY) as SUM_NAKLADY,sum(ZISK_CASTKA) as SUM_ZISK_CASTKA,sum(PROVIZE_CASTKA) as SUM_PROVIZE_CASTKA  from JF  "
                                     "left join adresar_zakl A_ODBERATEL on jf.odberatel_id=A_ODBERATEL.adresar_zakl_id where ") +
                      m_p + QStringLiteral(" and (TYP_DOKLADU=0)  group by ") + columns + QStringLiteral(",ODBERATEL_ID order by ") + columns + QStringLiteral(";"));
        // The whole-period totals serve as denominators of the percentage shares.
        double baseSum = 0, profitSum = 0;
        for (const SqlRow &r : rows) {
            baseSum += RowNumber(r, "SUM_ZAKLAD_CELKEM");
            profitSum += RowNumber(r, "SUM_ZISK_CASTKA");
        }
        // A zero whole gives "0.00" instead of dividing by zero; for example, 250 out of 1000
        // gives "25.00".
        auto share = [](double part, double whole) { return whole == 0 ? QStringLiteral("0.00") : money(part / whole * 100.0); };
        QString h = QStringLiteral("<font color=\"blue\">Odběratelé</font><br>") + kListTable +
                    row({QStringLiteral("Odběratel"), QStringLiteral("Dokladů"), QStringLiteral("Základ"), QStringLiteral("Základ-podíl v%"), QStringLiteral("Zisk "),
                         QStringLiteral("Zisk-podíl v%"), QStringLiteral("Zaplaceno"), QStringLiteral("Zbývá zaplatit"), QStringLiteral("Už mělo být zaplaceno"),
                         QStringLiteral("Platební morálka")});
        for (const SqlRow &r : rows) {
            // Each customer row runs four more queries for paid, open, overdue and morale, all
            // limited to that customer.
            const QString customer = QString::number(int(RowNumber(r, "ODBERATEL_ID")));
            const QString who = QStringLiteral(" and (ODBERATEL_ID=") + customer + QStringLiteral(");");
            const double paid = m_db.SelectFloat(QStringLiteral("Select sum(ZAKLAD_CELKEM) as SUM_ZAKLAD_CELKEM from JF where ") + m_p +
                                                 QStringLiteral(" and (TYP_DOKLADU=0) and (DATUM_ZAPLACENI is not null)") + who);
            const double open = m_db.SelectFloat(QStringLiteral("Select sum(ZAKLAD_CELKEM) as SUM_ZAKLAD_CELKEM from JF where ") + m_p +
                                                 QStringLiteral(" and (TYP_DOKLADU=0) and (DATUM_ZAPLACENI is null)") + who);
            const double late = m_db.SelectFloat(QStringLiteral("Select sum(ZAKLAD_CELKEM) as SUM_ZAKLAD_CELKEM from JF where ") + m_p +
                                                 QStringLiteral(" and (DATUM_ZAPLACENI is null) and (DATUM_SPLATNOSTI<=") + m_todaySql +
                                                 QStringLiteral(") and (TYP_DOKLADU=0)") + who);
            // Counts the invoices that have a due date and are either paid or already due by
            // today. It sums the payment date, or the current timestamp when unpaid, minus the due
            // date, as the database computes the difference. For example, one invoice paid 3 days
            // late and one paid 1 day early give 2 / 2 = "1".
            const SqlRow morale = first(QStringLiteral("Select count(*) as POCET_ZAZN, sum(COALESCE(DATUM_ZAPLACENI,CURRENT_TIMESTAMP)-DATUM_SPLATNOSTI) AS PLAT_MORALKA from JF where ") +
                                        m_p + QStringLiteral(" and (DATUM_SPLATNOSTI is not null) and (TYP_DOKLADU=0) and (ODBERATEL_ID=") + customer +
                                        QStringLiteral(") and ((DATUM_ZAPLACENI is not null) or (DATUM_SPLATNOSTI<=") + m_todaySql + QStringLiteral("));"));
            const int count = int(RowNumber(morale, "POCET_ZAZN"));
            // The average days after the due date over the invoices that count.
            const QString moraleText = count == 0 ? QStringLiteral("?") : QString::number(RowNumber(morale, "PLAT_MORALKA") / count, 'f', 0);
            const double base = RowNumber(r, "SUM_ZAKLAD_CELKEM"), profit = RowNumber(r, "SUM_ZISK_CASTKA");
            // Open amounts above zero are green and overdue amounts above zero are red; zero and
            // below stay plain.
            h += row({html(AddressReadableText(RowText(r, "ODBERATEL"))), RowText(r, "POCET_ZAZN"), money(base), share(base, baseSum), money(profit), share(profit, profitSum),
                      money(paid), open > 0 ? coloured(QStringLiteral("green"), money(open)) : money(open),
                      late > 0 ? coloured(QStringLiteral("red"), money(late)) : money(late), moraleText});
        }
        h += QStringLiteral("</TABLE><br>");
        h += QStringLiteral("<font color=\"gray\"><i>Platební morálka je číslo, které udává jak odběratel platí ve splatnosti. Záporné číslo znamená, že průměrně platí "
                            "před splatností. Kladné znamená, že průměrně platí po splatnosti.</i></font><br>");
        return h;
    }

    TSQLDATA &m_db;
    QDate m_today;
    QString m_from, m_to, m_todaySql, m_p, m_i;
};

}  // namespace

// The leading space and the "where" let the text be appended directly to a select. This upper
// default, 1.1.2099, differs from the report's 31.12.9999.
QString InvoicePeriodCondition(const QString &fromText, const QString &toText) {
    const QString from = fromText.trimmed().isEmpty() ? QStringLiteral("1.1.0001") : fromText.trimmed();
    const QString to = toText.trimmed().isEmpty() ? QStringLiteral("1.1.2099") : toText.trimmed();
    return QStringLiteral(" where (DATUM_VYSTAVENI>=%1) and (DATUM_VYSTAVENI<=%2)").arg(DateTextToSQL(from), DateTextToSQL(to));
}

// Only SqlReadError is caught; the error text is escaped so it cannot break the page markup.
QString SummaryReportHtml(TSQLDATA &db, const QString &fromText, const QString &toText, const QDate &today) {
    try {
        return Report(db, fromText, toText, today).build();
    } catch (const SqlReadError &e) {
        return QStringLiteral("<html><body>") + QString::fromUtf8(e.what()).toHtmlEscaped() + QStringLiteral("</body></html>");
    }
}
