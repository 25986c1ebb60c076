/*
 * Holds and fills the per-day event counts of one year, either from one grouped event query or
 * from lines already read. Days a month lacks hold -1, which text writes as x.
 */
#include "yearcounts.h"

#include "calendardates.h"
#include "data/sqldata.h"
#include "eventquery.h"
#include "monthgriddata.h"

// -1 marks, for example, 30 and 31 February, and 29 February outside leap years.
YearCounts::YearCounts(int y) : year(y) {
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            counts[m - 1][d - 1] = d > DaysInMonth(m, year) ? -1 : 0;
}

QString YearCounts::text() const {
    QString out;
    for (int m = 1; m <= 12; ++m) {
        out += QString::number(m) + QLatin1Char('\t');
        for (int d = 1; d <= 31; ++d) {
            if (d > 1)
                out += QLatin1Char(',');
            const int c = count(m, d);
            out += c < 0 ? QStringLiteral("x") : QString::number(c);
        }
        out += QLatin1Char('\n');
    }
    return out;
}

QString YearCountQuery(int year, const QString &categoryList, bool mainCategoryMode, bool showInactive) {
    return EventQuery(EventCountColumns(mainCategoryMode), categoryList, true, mainCategoryMode, dateToSerial(year, 1, 1),
                      dateToSerial(year, 12, 31), showInactive);
}

bool LoadYearCounts(TSQLDATA &db, YearCounts &counts, const QString &categoryList, bool mainCategoryMode, bool showInactive,
                    QString *error) {
    // Reset first, so days absent from the result stay 0 and no earlier values remain.
    counts = YearCounts(counts.year);
    try {
        db.Query(YearCountQuery(counts.year, categoryList, mainCategoryMode, showInactive), nullptr, [&](const QList<FieldText> &row) {
            if (row.size() < 2)
                return;
            // The first field is a date whose text up to the first blank is parsed, dropping any
            // time; short rows, unparsable dates and other years are skipped.
            const std::optional<double> day = ParseDate(DateForm::CzechDate, row.at(0).text.section(QLatin1Char(' '), 0, 0));
            if (!day)
                return;
            const QDate d = serialToDate(*day);
            if (d.year() == counts.year)
                counts.counts[d.month() - 1][d.day() - 1] = row.at(1).text.trimmed().toInt();
        });
    } catch (const SqlReadError &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

YearCounts YearCountsFromLines(int year, const CalendarLines &lines) {
    YearCounts counts(year);
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= DaysInMonth(m, year); ++d)
            counts.counts[m - 1][d - 1] = lines.count(dateToSerial(year, m, d));
    return counts;
}
