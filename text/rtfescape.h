#pragma once
#include <QString>

// A value placed into an RTF document as text: "\", "{" and "}" escaped, line breaks as \par,
// letters of Windows-1250 as \'xx, any other character as \uN with "?" for readers without
// Unicode. Templates of letters and records are filled with it.
QString RtfEscapedText(const QString &value);
