#pragma once
#include <QList>
#include <QString>
#include <QVector>

// The symbol values of a Code 128 bar code of a text: the start symbol (103 A, 104 B, 105 C),
// the data symbols and the check symbol (the start and each data symbol times its position,
// modulo 103). Digits only and an even count go in code set C (two digits a symbol), anything
// printable in code set B. Empty for an empty text or one set B cannot hold.
QList<int> Code128Symbols(const QString &text);
int Code128CheckSymbol(const QString &text);

// The bars of the bar code as modules from left to right (true: dark), drawn by the Zint
// library; empty when it refuses the text.
QVector<bool> Code128Modules(const QString &text);

// A printable page with the bars as vector graphics (one rectangle per run of dark modules) and
// the value beneath them, widthMm wide. The value is HTML-escaped.
QString Code128HtmlPage(const QString &text, double widthMm, double heightMm);
