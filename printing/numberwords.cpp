/*
 * Writes whole amounts in Czech or English words. The string entry points trim the value, take the
 * text before the first "." and accept at most 15 ASCII digits. The number overloads then check
 * the range and build the words from groups of three digits, thousands (and, in English, millions)
 * first, each group written by a below-thousand helper. Other digits, other characters or an
 * out-of-range number give the out-of-range marker.
 */
#include "numberwords.h"

namespace {

const char *const kUnitsMasculine[] = {"", "jeden", "dva", "tři", "čtyři", "pět", "šest", "sedm", "osm", "devět"};

// unit is 0 … 9, an index into the table; feminine changes only the forms of 1 and 2. Index 0
// gives empty text, so a last digit of 0 adds nothing.
QString unitWord(int unit, bool feminine) {
    if (feminine && unit == 1)
        return QStringLiteral("jedna");
    if (feminine && unit == 2)
        return QStringLiteral("dvě");
    return QString::fromUtf8(kUnitsMasculine[unit]);
}

QString czechBelowHundred(int n, bool feminine) {
    if (n < 10)
        return unitWord(n, feminine);
    if (n < 20) {
        switch (n) {
        case 10: return QStringLiteral("deset");
        case 11: return QStringLiteral("jedenáct");
        case 14: return QStringLiteral("čtrnáct");
        case 15: return QStringLiteral("patnáct");
        case 19: return QStringLiteral("devatenáct");
        // For 12, 13, 16, 17 and 18 the unit word is joined with "náct"; the listed teens have
        // forms of their own.
        default: return unitWord(n - 10, false) + QStringLiteral("náct");
        }
    }
    const int tens = n / 10;
    QString word;
    switch (tens) {
    case 2: case 3: case 4: word = unitWord(tens, false) + QStringLiteral("cet"); break;
    case 5: word = QStringLiteral("padesát"); break;
    case 6: word = QStringLiteral("šedesát"); break;
    case 9: word = QStringLiteral("devadesát"); break;
    // Tens 7 and 8 take the unit word plus "desát". feminine is passed only to the last unit,
    // never to the tens.
    default: word = unitWord(tens, false) + QStringLiteral("desát"); break;
    }
    return word + unitWord(n % 10, feminine);
}

// n is 0 … 999. With no hundreds the word stays empty, and only the part below a hundred is
// written.
QString czechBelowThousand(int n, bool feminine) {
    const int hundreds = n / 100;
    QString word;
    if (hundreds == 1)
        word = QStringLiteral("jednosto");
    else if (hundreds == 2)
        word = QStringLiteral("dvěsta");
    else if (hundreds == 3 || hundreds == 4)
        word = unitWord(hundreds, false) + QStringLiteral("sta");
    else if (hundreds >= 5)
        word = unitWord(hundreds, false) + QStringLiteral("set");
    return word + czechBelowHundred(n % 100, feminine);
}

const char *const kEnglishUnits[] = {"", "one ", "two ", "three ", "four ", "five ", "six ", "seven ", "eight ", "nine "};
const char *const kEnglishTeens[] = {"ten ", "eleven ", "twelve ", "thirteen ", "fourteen ",
                                     "fifteen ", "sixteen ", "seventeen ", "eighteen ", "nineteen "};
const char *const kEnglishTens[] = {"", "", "twenty ", "thirty ", "forty ", "fifty ", "sixty ", "seventy ", "eighty ", "ninety "};

QString englishBelowThousand(int n) {
    QString word;
    if (n >= 100)
        word = QLatin1String(kEnglishUnits[n / 100]) + QStringLiteral("hundred ");
    const int rest = n % 100;
    if (rest >= 10 && rest < 20)
        return word + QLatin1String(kEnglishTeens[rest - 10]);
    // Example: 342 gives "three " "hundred " "forty " "two "; EnglishWords removes the blanks
    // later.
    return word + QLatin1String(kEnglishTens[rest / 10]) + QLatin1String(kEnglishUnits[rest % 10]);
}

// The whole number before the first "."; false for anything but digits (an empty part is 0).
bool wholeNumber(const QString &value, qint64 *number) {
    const QString whole = WholePart(value);
    if (whole.isEmpty()) {
        *number = 0;
        return true;
    }
    // More than 15 digits are refused before toLongLong, so the conversion stays well inside
    // qint64; the range checks are left to the number overloads.
    if (whole.size() > 15)
        return false;
    for (QChar c : whole)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    *number = whole.toLongLong();
    return true;
}

} // namespace

QString OutOfRangeMarker() { return QStringLiteral("HODNOTA_MIMO_ROZSAH!"); }

QString WholePart(const QString &value) {
    const QString t = value.trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    return dot < 0 ? t : t.left(dot);
}

QString DecimalPart(const QString &value) {
    const QString t = value.trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : t.mid(dot + 1);
}

QString CzechWords(qint64 number, bool feminine) {
    if (number < 0 || number > 999999)
        return OutOfRangeMarker();
    if (number == 0)
        return QStringLiteral("nula");
    // Example: 2345 gives thousands 2, written masculine as "dva" + "tisíce", then "třista"
    // "čtyřicet" "pět" for 345, all joined without blanks.
    const int thousands = int(number / 1000);
    QString word;
    if (thousands > 0)
        word = czechBelowThousand(thousands, false)
               + (thousands >= 2 && thousands <= 4 ? QStringLiteral("tisíce") : QStringLiteral("tisíc"));
    return word + czechBelowThousand(int(number % 1000), feminine);
}

QString CzechWords(const QString &value, bool feminine) {
    qint64 n = 0;
    return wholeNumber(value, &n) ? CzechWords(n, feminine) : OutOfRangeMarker();
}

QString EnglishWords(qint64 number) {
    if (number < 0 || number > 999999999)
        return OutOfRangeMarker();
    QString word;
    // Example: 1002003 gives millions 1, thousands 2 and 3 below a thousand, which becomes
    // "onemilliontwothousandthree" once the blanks are removed. A group of 0 adds nothing, so 0
    // gives empty text.
    const int millions = int(number / 1000000);
    const int thousands = int(number / 1000 % 1000);
    if (millions > 0)
        word += englishBelowThousand(millions) + QStringLiteral("million ");
    if (thousands > 0)
        word += englishBelowThousand(thousands) + QStringLiteral("thousand ");
    word += englishBelowThousand(int(number % 1000));
    return word.remove(QLatin1Char(' '));
}

QString EnglishWords(const QString &value) {
    qint64 n = 0;
    return wholeNumber(value, &n) ? EnglishWords(n) : OutOfRangeMarker();
}
