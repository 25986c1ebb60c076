#pragma once
#include <QString>

// Amounts written in words, as the postal order form wants them: the words joined without
// blanks. The value is text as typed; it is trimmed and only its whole-number part (before the
// first ".") counts. A value that is not a whole number in range gives the out-of-range marker.

// The marker written in place of words that cannot be given.
QString OutOfRangeMarker(); // "HODNOTA_MIMO_ROZSAH!"

// Czech words for 0 … 999 999; feminine selects "jedna" and "dvě" for the last unit.
QString CzechWords(const QString &value, bool feminine);
QString CzechWords(qint64 number, bool feminine);
// English words for 0 … 999 999 999 with every blank removed; 0 gives an empty text.
QString EnglishWords(const QString &value);
QString EnglishWords(qint64 number);

// The text before the first "." of the trimmed value ("S04") and the text after it ("S05").
QString WholePart(const QString &value);
QString DecimalPart(const QString &value);
