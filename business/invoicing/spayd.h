#pragma once
#include <QDate>
#include <QList>
#include <QString>

// The Czech IBAN of a domestic account "[prefix-]number" at a four-digit bank code; empty when
// the account or the code cannot be one (letters, too many digits, no number).
QString CzechIban(const QString &account, const QString &bankCode);

// The variable symbol of a document number: the number when it is all digits, else its last run
// of digits; at most ten digits (the last ten); empty without any digit.
QString VariableSymbol(const QString &documentNumber);

// The payment code text of the Czech Banking Association ("QR Platba"):
// SPD*1.0*ACC:iban*AM:amount*CC:CZK*X-VS:symbol*MSG:message. A "*" inside a value is written
// %2A as the format asks; the message is cut to its 60 characters; an empty symbol is left out.
QString SpaydText(const QString &iban, double amount, const QString &variableSymbol, const QString &message);

// The modules of a QR code (row by row, true = dark) holding the text in byte mode with error
// correction level M, drawn by libqrencode; width 0 when the text cannot be encoded.
struct QrMatrix {
    int width = 0;
    QList<bool> dark;
    bool at(int x, int y) const { return dark.at(y * width + x); }
};
QrMatrix EncodeQr(const QString &text);
