/*
 * Keeps up to ten date-range periods, each with up to three repeating parts, and answers which
 * part covers a given day. AddPeriod and AddPart fill the fixed arrays in order, and count and
 * partCount hold how many slots are in use. ToText and FromText carry the whole set through a text
 * form separated by "|", "#" and ",". The two free functions map that text to and from the
 * one-period inputs of the options page.
 */
#include "dayperiods.h"

#include "calendardates.h"

#include <QDate>
#include <cmath>

// A fresh period spans today only: both ends are the serial day of the current date.
TYP_JEDNA_PERIODA::TYP_JEDNA_PERIODA() : firstDay(dateToSerial(QDate::currentDate())), lastDay(firstDay) {}

void TYP_PERIODY::Clear() {
    used = false;
    count = 0;
    // Every slot is reset to a default period, whose constructor reads today's date again.
    periods.fill(TYP_JEDNA_PERIODA{});
}

int TYP_PERIODY::AddPeriod(double firstDay, double lastDay) {
    if (count >= kMaxPeriods)
        return -1;
    // Slots are taken in order, so period number n lives at index n - 1.
    TYP_JEDNA_PERIODA &p = periods[size_t(count)];
    p = TYP_JEDNA_PERIODA{};
    p.used = true;
    p.firstDay = firstDay;
    p.lastDay = lastDay;
    used = true;
    return ++count;
}

int TYP_PERIODY::AddPart(int period, int length, int colour, const QString &text) {
    if (period < 1 || period > count)
        return -1;
    TYP_JEDNA_PERIODA &p = periods[size_t(period - 1)];
    if (!p.used || p.partCount >= kMaxParts)
        return -1;
    QString clean = text;
    // These are the separators of the text form; left in, they would split a part when it is read
    // back.
    for (QChar c : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('|'), QLatin1Char('#')})
        clean.remove(c);
    TYP_CAST_PERIODY &part = p.parts[size_t(p.partCount)];
    part.used = true;
    part.length = length;
    part.colour = colour;
    part.text = clean;
    return ++p.partCount;
}

// Fractions of a day are dropped on both the date and the range ends. Example: a period from day
// 100 with parts of 2, 1 and 3 days has a cycle of 6. Day 109 gives offset 9 % 6 = 3, and the
// running totals 2, 3, 6 place it in the third part.
QString TYP_PERIODY::DayMarks(double date) const {
    QString marks;
    const double day = std::floor(date);
    for (int i = 0; i < count; ++i) {
        const TYP_JEDNA_PERIODA &p = periods[size_t(i)];
        const double first = std::floor(p.firstDay);
        if (!p.used || day < first || day > std::floor(p.lastDay))
            continue;
        long long cycle = 0;
        for (int k = 0; k < p.partCount; ++k)
            if (p.parts[size_t(k)].used && p.parts[size_t(k)].length > 0)
                cycle += p.parts[size_t(k)].length;
        // A period whose parts all have length 0 or less marks no day.
        if (cycle == 0)
            continue;
        const long long offset = static_cast<long long>(day - first) % cycle;
        long long total = 0;
        for (int k = 0; k < p.partCount; ++k) {
            const TYP_CAST_PERIODY &part = p.parts[size_t(k)];
            if (!part.used || part.length <= 0)
                continue;
            total += part.length;
            if (offset < total) {
                // A part with blank text gives no mark but still ends the search, so this period
                // adds nothing for the day.
                if (!part.text.trimmed().isEmpty())
                    marks += QString::number(part.colour) + QLatin1Char(',') + part.text + QLatin1Char('|');
                break;
            }
        }
    }
    return marks;
}

QString TYP_PERIODY::ToText() const {
    QString text;
    for (int i = 0; i < count; ++i) {
        const TYP_JEDNA_PERIODA &p = periods[size_t(i)];
        if (!p.used)
            continue;
        text += FormatDate(DateForm::CzechDate, p.firstDay) + QLatin1Char(',') + FormatDate(DateForm::CzechDate, p.lastDay) + QLatin1Char('#');
        for (int k = 0; k < p.partCount; ++k) {
            const TYP_CAST_PERIODY &part = p.parts[size_t(k)];
            if (part.used)
                text += QString::number(part.length) + QLatin1Char(',') + QString::number(part.colour) + QLatin1Char(',') + part.text
                        + QLatin1Char('#');
        }
        text += QLatin1Char('|');
    }
    return text;
}

QStringList TYP_PERIODY::FromText(const QString &text) {
    // Cleared first, so a text with no readable piece leaves the set empty. Lengths and colours
    // that are not numbers read as 0 through toInt.
    Clear();
    QStringList messages;
    for (const QString &piece : text.split(QLatin1Char('|'))) {
        if (piece.trimmed().isEmpty())
            continue;
        const QStringList parts = piece.split(QLatin1Char('#'));
        const QStringList days = parts.first().split(QLatin1Char(','));
        const std::optional<double> first = ParseDate(DateForm::CzechDate, days.value(0));
        const std::optional<double> last = ParseDate(DateForm::CzechDate, days.value(1));
        if (days.size() != 2 || !first || !last)
            continue;
        const int period = AddPeriod(*first, *last);
        if (period < 0) {
            messages << QStringLiteral("Error Perioda_1");
            continue;
        }
        // Index 0 holds the days; every later non-blank piece is one part.
        for (qsizetype i = 1; i < parts.size(); ++i) {
            if (parts.at(i).trimmed().isEmpty())
                continue;
            const QStringList values = parts.at(i).split(QLatin1Char(','));
            if (AddPart(period, values.value(0).trimmed().toInt(), values.value(1).trimmed().toInt(), values.value(2)) < 0)
                messages << QStringLiteral("Error Perioda_2");
        }
    }
    return messages;
}

// Builds a one-period set and writes its text, so the result is exactly what FromText reads back.
// Parts of length 0 or less are left out and the rest keep their order: lengths 0, 5, 2 give two
// parts, 5 then 2. Dates that carry a fraction are refused like unreadable ones.
bool PeriodTextFromInputs(const PeriodInputs &in, QString *text, QString *error) {
    const std::optional<double> first = ParseDate(DateForm::CzechDate, in.firstDay);
    const std::optional<double> last = ParseDate(DateForm::CzechDate, in.lastDay);
    // A date with a time is no day of a period.
    if (!first || !last || *first != std::floor(*first) || *last != std::floor(*last)) {
        if (error)
            *error = QStringLiteral("Neplatné datum !");
        return false;
    }
    TYP_PERIODY p;
    p.Clear();
    const int period = p.AddPeriod(*first, *last);
    for (size_t i = 0; i < 3; ++i)
        if (in.lengths[i] > 0)
            p.AddPart(period, in.lengths[i], in.colours[i], in.texts[i]);
    if (text)
        *text = p.ToText();
    return true;
}

// Only the first period reaches the inputs; later ones in the text are dropped. Parts fill slots 0
// to partCount - 1, so parts left out when the text was saved shift the later ones forward.
PeriodInputs PeriodInputsFromText(const QString &text) {
    TYP_PERIODY p;
    p.FromText(text);
    PeriodInputs in;
    if (p.count < 1 || !p.periods[0].used)
        return in;
    const TYP_JEDNA_PERIODA &first = p.periods[0];
    in.firstDay = ShortDateText(first.firstDay);
    in.lastDay = ShortDateText(first.lastDay);
    for (int k = 0; k < first.partCount; ++k) {
        in.lengths[size_t(k)] = first.parts[size_t(k)].length;
        in.colours[size_t(k)] = first.parts[size_t(k)].colour;
        in.texts[size_t(k)] = first.parts[size_t(k)].text;
    }
    return in;
}
