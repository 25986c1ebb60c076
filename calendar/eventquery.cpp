/*
 * Builds the calendar read statements as text and runs them. Dates enter as SQL date literals from
 * serial days, and category keys only after NormalisedKeyList. The user's read filter and, unless
 * inactive events are shown, the activity condition follow. EventsOfDay runs EventQuery with the
 * day-line columns and joins each row's values into one line. DayColour takes the first row of its
 * query.
 */
#include "eventquery.h"

#include "calendardates.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "security/rights.h"

namespace {

// A serial day becomes short date text, then an SQL date literal.
QString dateLiteral(double date) { return DateTextToSQL(ShortDateText(date)); }

// The broken bar U+00A6 used between the values of a day line.
const QChar kBar(0x00A6);

} // namespace

QString NormalisedKeyList(const QString &keys) {
    QStringList kept;
    // Example: " 3, x,12,,4.5" gives "3,12"; " 3" is trimmed, and "x" and "4.5" fail toInt and are
    // dropped.
    for (const QString &item : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int key = item.trimmed().toInt(&ok);
        if (ok)
            kept << QString::number(key);
    }
    return kept.join(QLatin1Char(','));
}

QString EventQuery(const QString &columns, const QString &categoryList, bool groupByDay, bool mainCategoryMode,
                   double from, double to, bool showInactive) {
    const QString tail = groupByDay ? QStringLiteral("group by DATUM") : QStringLiteral("order by CAS_OD,NAZEV");
    // Equal bounds give one equality test; otherwise the range is inclusive at both ends.
    const QString dates = from == to ? QStringLiteral(" (ku.datum=") + dateLiteral(from) + QStringLiteral(") ")
                                     : QStringLiteral(" ((ku.datum>=") + dateLiteral(from) + QStringLiteral(") and  (ku.datum<=")
                                           + dateLiteral(to) + QStringLiteral(")) ");
    const QString activity = showInactive ? QString() : QStringLiteral(" and (ku.aktivni=1)");
    const QString keys = NormalisedKeyList(categoryList);
    // Main-category mode tests the link joined with hlavni=1. Any-category mode tests ku_kat1,
    // which joins every link, so one selected link is enough. The "is null" branch keeps events
    // with no matching link.
    const QString linkAlias = mainCategoryMode ? QStringLiteral("ku_c_kat") : QStringLiteral("ku_kat1");
    const QString categories = keys.isEmpty() ? QString()
                                              : QStringLiteral("and ((") + linkAlias + QStringLiteral(".ku_c_kat_id is null) or (")
                                                    + linkAlias + QStringLiteral(".ku_c_kat_id in (") + keys + QStringLiteral(")))");
    QString head;
    if (mainCategoryMode)
        head = QStringLiteral("Select ") + columns
               + QStringLiteral(" from ku left join ku_kat on (ku.ku_id=ku_kat.ku_id) and (ku_kat.hlavni=1)"
                                " left join ku_c_kat on (ku_kat.ku_c_kat_id=ku_c_kat.ku_c_kat_id) where ");
    else
        head = QStringLiteral("Select distinct ") + columns
               + QStringLiteral(" from ku left join ku_kat ku_kat1 on (ku.ku_id=ku_kat1.ku_id) left join ku_kat ku_kat2 on "
                                "(ku.ku_id=ku_kat2.ku_id) and (ku_kat2.hlavni=1) left join ku_c_kat on "
                                "(ku_kat2.ku_c_kat_id=ku_c_kat.ku_c_kat_id) where ");
    // The category and activity fragments begin with "and" so they follow the date condition.
    return head + dates + QLatin1Char(' ') + categories + QLatin1Char(' ') + ReadFilter(QStringLiteral("ku"), false)
           + QLatin1Char(' ') + activity + QLatin1Char(' ') + tail + QLatin1Char(';');
}

QString EventsOfDayColumns() {
    // The quoted bars are constant columns, so a row has 15 fields with the values at even
    // indexes.
    return QStringLiteral("ku.ku_id,\"¦\",ku_c_kat_barva,\"¦\",ku_c_kat_nazev,\"¦\",NAZEV,\"¦\",CAS_OD,\"¦\",KU_TYP,\"¦\",ALARM,\"¦\",AKTIVNI");
}

void EventsOfDay(TSQLDATA &db, QStringList &list, const QString &categoryList, bool mainCategoryMode, double date,
                 bool showInactive) {
    list.clear();
    const QString separator = QStringLiteral(" ") + kBar + QLatin1Char(' ');
    // The values sit at the even places; the odd ones are the literal bar columns.
    db.Query(EventQuery(EventsOfDayColumns(), categoryList, false, mainCategoryMode, date, date, showInactive), nullptr,
             [&](const QList<FieldText> &row) {
                 QString line;
                 line.reserve(96);
                 // Stepping by 2 skips the literal bar columns: indexes 0, 2 … 14 give the eight
                 // values.
                 for (qsizetype i = 0; i < row.size(); i += 2) {
                     if (i > 0)
                         line += separator;
                     const QString &v = row.at(i).text;
                     // The value is copied only when it holds a bar.
                     if (v.contains(kBar))
                         line += QString(v).replace(kBar, QLatin1Char('|'));
                     else
                         line += v;
                 }
                 list.append(std::move(line));
             });
}

QString EventCountColumns(bool mainCategoryMode) {
    return mainCategoryMode ? QStringLiteral("DATUM,count(*)") : QStringLiteral("DATUM,count(distinct ku.ku_id)");
}

QString CountEventsOnDayQuery(double date) {
    // No category or activity condition, so inactive and uncategorised events are counted.
    return QStringLiteral("Select count(*) from KU where datum=") + dateLiteral(date) + QLatin1Char(' ')
           + ReadFilter(QStringLiteral("ku"), false) + QLatin1Char(';');
}

int CountEventsOnDay(TSQLDATA &db, double date) { return db.SelectInt(CountEventsOnDayQuery(date)); }

QString DayColourQuery(double date, int userId) {
    // With a positive userId, the descending order puts the user's row before the shared row with
    // key 0, and FIRST 1 keeps it.
    return QStringLiteral("Select FIRST 1 BARVA from KU_BARVA where (datum=") + dateLiteral(date)
           + QStringLiteral(") and ((ADRESAR_ZAKL_ID=0) or (ADRESAR_ZAKL_ID=") + QString::number(userId)
           + QStringLiteral(")) order by ADRESAR_ZAKL_ID desc ;");
}

std::optional<int> DayColour(TSQLDATA &db, double date, int userId) {
    QStringList rows;
    db.SelectList(DayColourQuery(date, userId), false, rows, QStringLiteral("\t"));
    // No row gives no colour; text that is not a number gives 0 through toInt.
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().trimmed().toInt();
}
