#include "editbarcode.h"

#include <zint.h>

QList<int> Code128Symbols(const QString &text) {
    if (text.isEmpty())
        return {};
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
            if (c.unicode() < 32 || c.unicode() > 126)
                return {};
            symbols << c.unicode() - 32;
        }
    }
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
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size())) < ZINT_ERROR) {
        for (int x = 0; x < symbol->width; ++x)
            modules << bool((symbol->encoded_data[0][x / 8] >> (x % 8)) & 1);
    }
    ZBarcode_Delete(symbol);
    return modules;
}
