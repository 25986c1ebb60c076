#pragma once
#include <QString>

// Number formats of the templates: the value trimmed, its whole-number part grouped by three
// digits. N_CZ "1 251,50", N_EN "1,251.50", N_DE "1.251,50". A sign in front stays in front.
QString FormatNumberCZ(const QString &value);
QString FormatNumberEN(const QString &value);
QString FormatNumberDE(const QString &value);

// Pads with blanks on the left to width; a longer value is kept whole.
QString RightAligned(const QString &value, int width);
// Appends "." when there is none, then "0" until two characters follow the ".".
QString WithTwoDecimals(const QString &value);
