#pragma once
#include <QString>
#include <QStringList>

#include <array>

// Day periods: cyclic patterns of up to three parts (a shift rota, say) repeated over a date
// range, each day of the range getting the colour and short text of its part. Dates are serial
// days; only the whole day counts.

struct TYP_CAST_PERIODY {
    bool used = false;
    int length = 0;  // days; a part of length 0 or less marks no day and takes no place in the cycle
    int colour = 0;  // Windows colour value
    QString text;
};

struct TYP_JEDNA_PERIODA {
    TYP_JEDNA_PERIODA();
    bool used = false;
    double firstDay = 0;
    double lastDay = 0;
    int partCount = 0;
    std::array<TYP_CAST_PERIODY, 3> parts;
};

class TYP_PERIODY {
public:
    static constexpr int kMaxPeriods = 10;
    static constexpr int kMaxParts = 3;

    void Clear();
    // The period's number 1-10, or -1 when all ten are in use.
    int AddPeriod(double firstDay, double lastDay);
    // The part's number 1-3, or -1 when the period has all three or is not in use. The
    // characters "," ";" "|" "#" are removed from the text.
    int AddPart(int period, int length, int colour, const QString &text);

    // For every period whose range holds the day: colour "," text "|" of the day's part.
    QString DayMarks(double date) const;

    // "DD.MM.YYYY,DD.MM.YYYY#" then "length,colour,text#" per part, and "|" after each period.
    QString ToText() const;
    // Replaces the periods with those of the text. Returns the messages to show: "Error
    // Perioda_1" for a period beyond the tenth, "Error Perioda_2" for a part beyond the third
    // (the surplus is left out). A piece whose days cannot be read is left out too.
    QStringList FromText(const QString &text);

    bool used = false;
    int count = 0;
    std::array<TYP_JEDNA_PERIODA, kMaxPeriods> periods;
};

// The options page "Periody" edits one period: its two days and three parts.
struct PeriodInputs {
    QString firstDay;  // D.M.YYYY
    QString lastDay;
    std::array<int, 3> lengths{0, 0, 0};
    std::array<int, 3> colours{0, 0, 0};
    std::array<QString, 3> texts;
};
// "Nastavit": the text form of one period with the parts whose length is above 0, in order.
// False with "Neplatné datum !" in *error when either day is empty or not a date.
bool PeriodTextFromInputs(const PeriodInputs &inputs, QString *text, QString *error);
// The inputs the page shows for a stored text: its first period, when there is one.
PeriodInputs PeriodInputsFromText(const QString &text);
