/*
 * Builds Code 128 bar codes of a text in three forms: symbol values computed here, the row of dark
 * and light modules drawn by Zint, and a printable HTML page with an SVG drawing.
 * Code128CheckSymbol takes the last value of Code128Symbols, and Code128HtmlPage draws the modules
 * of Code128Modules. The page therefore follows Zint's encoding and never uses the hand-computed
 * symbols.
 */
#include "editbarcode.h"

#include <zint.h>

QList<int> Code128Symbols(const QString &text) {
    if (text.isEmpty())
        return {};
    // Set C is used only for an even count of digits. For "1234" the symbols are 105, 12, 34, and
    // the check is (105 + 1*12 + 2*34) % 103 = 185 % 103 = 82.
    bool digits = text.size() % 2 == 0;
    for (const QChar c : text)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    QList<int> symbols;
    if (digits) {
        symbols << 105;
        for (qsizetype i = 0; i < text.size(); i += 2)
            symbols << (text.at(i).unicode() - '0') * 10 + (text.at(i + 1).unicode() - '0');
    } else {
        symbols << 104;
        for (const QChar c : text) {
            // Any character outside 32..126 empties the whole result. A set B value is the
            // character code minus 32, so 'A' (65) becomes 33.
            if (c.unicode() < 32 || c.unicode() > 126)
                return {};
            symbols << c.unicode() - 32;
        }
    }
    // The start symbol has weight 1, and each data symbol is weighted by its index in the list.
    int sum = symbols.first();
    for (qsizetype i = 1; i < symbols.size(); ++i)
        sum += int(i) * symbols.at(i);
    symbols << sum % 103;
    return symbols;
}

int Code128CheckSymbol(const QString &text) {
    const QList<int> s = Code128Symbols(text);
    return s.isEmpty() ? -1 : s.last();
}

QVector<bool> Code128Modules(const QString &text) {
    QVector<bool> modules;
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty())
        return modules;
    zint_symbol *symbol = ZBarcode_Create();
    if (!symbol)
        return modules;
    symbol->symbology = BARCODE_CODE128;
    // Results below ZINT_ERROR, which include warnings, are accepted. On an error the modules stay
    // empty.
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size())) < ZINT_ERROR) {
        // Only row 0 is read: module x is bit x % 8 of byte x / 8.
        for (int x = 0; x < symbol->width; ++x)
            modules << bool((symbol->encoded_data[0][x / 8] >> (x % 8)) & 1);
    }
    ZBarcode_Delete(symbol);
    return modules;
}

QString Code128HtmlPage(const QString &text, double widthMm, double heightMm) {
    const QVector<bool> modules = Code128Modules(text);
    const QString w = QString::number(widthMm, 'f', 2);
    const QString h = QString::number(heightMm, 'f', 2);
    // The viewBox is one unit per module, and preserveAspectRatio none stretches it to the page
    // size. For example, 70 modules in 35 mm gives 0.5 mm per module.
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"") + w + QStringLiteral("mm\" height=\"") + h
                  + QStringLiteral("mm\" viewBox=\"0 0 ") + QString::number(modules.size()) + QStringLiteral(" 10\" preserveAspectRatio=\"none\">");
    // Light modules are skipped, and each run of dark ones becomes one rectangle. The index then
    // jumps to the end of that run.
    for (qsizetype i = 0; i < modules.size();) {
        if (!modules.at(i)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < modules.size() && modules.at(end))
            ++end;
        svg += QStringLiteral("<rect x=\"") + QString::number(i) + QStringLiteral("\" y=\"0\" width=\"") + QString::number(end - i)
               + QStringLiteral("\" height=\"10\"/>");
        i = end;
    }
    svg += QStringLiteral("</svg>");
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + text.toHtmlEscaped()
           + QStringLiteral("</title></head><body>") + svg + QStringLiteral("<div style=\"font-family: monospace; width: ") + w
           + QStringLiteral("mm; text-align: center\">") + text.toHtmlEscaped() + QStringLiteral("</div></body></html>\n");
}
