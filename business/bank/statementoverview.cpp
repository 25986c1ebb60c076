/*
 * Builds the HTML statement overview. For each chosen account it queries the BU_VYPIS lines of the
 * period, in date order, grouped by payment kind, or both. Each result is loaded into a
 * TMKDATASET, its column names are replaced by Czech captions, and the dataset renders the table.
 * The period and account choice arrive as plain values and are written into the SQL text.
 */
#include "statementoverview.h"

#include "data/mkdataset.h"
#include "data/sqldata.h"
#include "data/sqltext.h"

#include <QStringList>

namespace {

QString dateText(const QDate &d) { return d.toString(QStringLiteral("d.M.yyyy")); }

// Poradi joins the statement number and the position in the batch, so statement 12 record 3 shows
// as "12.3". With byKind the payment-kind description sorts first, which keeps the lines of one
// kind together for the grouping in table().
QString linesSql(const QString &dateCondition, int buId, bool byKind) {
    // Lines without a payment kind are shown too (their kind empty), so that the totals are the
    // account's.
    return QStringLiteral(
               "Select BU_VYPIS.DATUM as Datum,BU_VYPIS.PORADOVE_CISLO ||\".\"|| BU_VYPIS.PORADOVE_CISLO_V_DAVCE as Poradi,"
               "BU_VYPIS.UCET ||\"/\"|| BU_VYPIS.BANKA as Protiucet,BU_VYPIS.DOPLNUJICI_UDAJ as DoplnUdaj,BU_VYPIS.VARIABILNI,"
               "BU_VYPIS.CASTKA as Castka,BU_VYPIS.CASTKA_DEBET as Debet,BU_VYPIS.CASTKA_KREDIT as Kredit,BU_VYPIS.POZNAMKA as Poznamka,"
               "BU_DRUH_PLATBY.POPIS as DRUH_PLATBY from BU_VYPIS left join BU_DRUH_PLATBY on "
               "(BU_VYPIS.BU_DRUH_PLATBY_ID=BU_DRUH_PLATBY.BU_DRUH_PLATBY_ID) where ")
           + dateCondition + QStringLiteral(" and (BU_VYPIS.BU_ID=") + QString::number(buId) + QLatin1Char(')')
           + (byKind ? QStringLiteral(" order by BU_DRUH_PLATBY.POPIS,BU_VYPIS.datum,BU_VYPIS.poradove_cislo,BU_VYPIS.poradove_cislo_v_davce;")
                     : QStringLiteral(" order by BU_VYPIS.datum,BU_VYPIS.poradove_cislo,BU_VYPIS.poradove_cislo_v_davce;"));
}

// The three amount columns get type 'C' with the flag set, and DRUH_PLATBY becomes the group
// column only for the by-kind table. Field names match captions ignoring case, and an unmatched
// field keeps its own name. The comma-encoded caption row then overwrites the first of the
// dataset's lines before the HTML is made.
QString table(TSQLDATA &db, const QString &sql, bool byKind) {
    TMKDATASET ds;
    db.FillDataset(sql, ds);
    for (const char *summed : {"CASTKA", "DEBET", "KREDIT"})
        ds.SetColumnType(QLatin1String(summed), QLatin1Char('C'), true);
    if (byKind)
        ds.SetGroupColumn(QStringLiteral("DRUH_PLATBY"));
    const QList<QPair<const char *, const char16_t *>> captions = {
        {"DATUM", u"Datum"},       {"PORADI", u"Pořadí"},      {"PROTIUCET", u"Protiúčet"}, {"DOPLNUDAJ", u"Doplňující údaj"},
        {"VARIABILNI", u"Variabilní"}, {"CASTKA", u"Částka"},  {"DEBET", u"Debet"},         {"KREDIT", u"Kredit"},
        {"POZNAMKA", u"Poznámka"}, {"DRUH_PLATBY", u"Druh platby"}};
    QStringList header;
    for (int c = 1; c <= ds.FieldCount(); ++c) {
        QString name = ds.FieldName(c);
        for (const auto &cap : captions)
            if (name.compare(QLatin1String(cap.first), Qt::CaseInsensitive) == 0)
                name = QString::fromUtf16(cap.second);
        header << name;
    }
    if (!ds.lines().isEmpty())
        ds.lines()[0] = EncodeCommaLine(header);
    return ds.ToHTMLTable();
}

}  // namespace

QList<QPair<int, QString>> OverviewAccounts(TSQLDATA &db) {
    QList<QPair<int, QString>> accounts;
    db.Query(QStringLiteral("Select BU_ID,POPIS from BU order by POPIS;"), {},
             [&](const QList<FieldText> &row) { accounts.append({row.at(0).text.toInt(), row.at(1).text}); });
    return accounts;
}

// An open side becomes 1.1.0001 or 31.12.9999, and the title shows those dates as well. Ids are
// integers, so they go into the IN list unquoted. Accounts are taken in description order, and
// every chosen account gets its title even when it has no lines in the period.
QString StatementOverviewHtml(TSQLDATA &db, const QDate &from, const QDate &to, const QList<int> &accounts, StatementOverviewKind kind) {
    const QDate start = from.isValid() ? from : QDate(1, 1, 1);
    const QDate end = to.isValid() ? to : QDate(9999, 12, 31);
    const QString dateCondition = QStringLiteral("(BU_VYPIS.DATUM>=") + DateToSQL(start) + QStringLiteral(") and (BU_VYPIS.DATUM<=")
                                  + DateToSQL(end) + QLatin1Char(')');
    QString accountCondition;
    if (!accounts.isEmpty()) {
        QStringList ids;
        for (const int id : accounts)
            ids << QString::number(id);
        accountCondition = QStringLiteral(" where BU_ID in (") + ids.join(QLatin1Char(',')) + QStringLiteral(") ");
    }
    const QString period = QStringLiteral("   ") + dateText(start) + QStringLiteral(" - ") + dateText(end);
    QList<QPair<int, QString>> chosen;
    db.Query(QStringLiteral("Select BU.BU_ID,BU.POPIS from BU ") + accountCondition + QStringLiteral(" order by BU.POPIS"), {},
             [&](const QList<FieldText> &row) { chosen.append({row.at(0).text.toInt(), row.at(1).text}); });
    QString html;
    for (const auto &[buId, popis] : chosen) {
        const QString title = popis.toHtmlEscaped() + period;
        // Both prints the by-date table and then the by-kind one; ByKind leaves out the first and
        // ByDate the second.
        if (kind != StatementOverviewKind::ByKind)
            html += QStringLiteral("<b>") + title + QStringLiteral("</b> <br>") + table(db, linesSql(dateCondition, buId, false), false);
        if (kind != StatementOverviewKind::ByDate)
            html += QStringLiteral("<b>") + title + QStringLiteral(" Podle druhu platby</b> <br>") + table(db, linesSql(dateCondition, buId, true), true);
    }
    return html;
}
