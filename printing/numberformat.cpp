/*
 * Formats numeric text for the templates. grouped() trims the value, splits it at the first ".",
 * sets a leading sign aside and puts a blank before every third digit of the whole part, counted
 * from the right. The locale functions then swap the "." and the blank for their own separators.
 */
#include "numberformat.h"

namespace {

// The trimmed value with its whole-number part grouped by blanks, the "." kept.
QString grouped(const QString &value) {
    const QString t = value.trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? t : t.left(dot);
    const QString rest = dot < 0 ? QString() : t.mid(dot);
    QString sign;
    if (whole.startsWith(QLatin1Char('-')) || whole.startsWith(QLatin1Char('+'))) {
        sign = whole.left(1);
        whole = whole.mid(1);
    }
    QString out;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A blank goes before digit i when the digits after it number a multiple of three, so
        // "1251" becomes "1 251".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += whole.at(i);
    }
    return sign + out + rest;
}

} // namespace

QString FormatNumberCZ(const QString &value) { return grouped(value).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString FormatNumberEN(const QString &value) { return grouped(value).replace(QLatin1Char(' '), QLatin1Char(',')); }

QString FormatNumberDE(const QString &value) {
    // The order matters: "." becomes "," first, so the blanks turned into "." afterwards are not
    // changed again.
    return grouped(value).replace(QLatin1Char('.'), QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char('.'));
}

QString RightAligned(const QString &value, int width) { return value.rightJustified(width, QLatin1Char(' '), false); }

QString WithTwoDecimals(const QString &value) {
    QString v = value;
    if (!v.contains(QLatin1Char('.')))
        v += QLatin1Char('.');
    while (v.size() - v.indexOf(QLatin1Char('.')) - 1 < 2)
        v += QLatin1Char('0');
    return v;
}
