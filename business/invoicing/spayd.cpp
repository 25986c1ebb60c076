/*
 * Builds the Czech QR payment from plain values: CzechIban turns a domestic account and bank code
 * into an IBAN, VariableSymbol takes the digits out of a document number, SpaydText joins both
 * with the amount and a message into the payment text, and EncodeQr turns any text into a grid of
 * modules. The functions share no state, so they can be chained in that order, with an empty IBAN
 * or symbol left for the caller to handle.
 */
#include "spayd.h"

#include <qrencode.h>

namespace {

// An empty text counts as all digits, so an account without a prefix passes the prefix test.
bool allDigits(const QString &s) {
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The remainder of a long decimal text divided by 97, piece by piece so that no integer overflows.
int mod97(const QString &digits) {
    int r = 0;
    for (QChar c : digits)
        r = (r * 10 + (c.unicode() - '0')) % 97;
    return r;
}

QString spaydValue(QString v) {
    v.replace(QLatin1Char('*'), QLatin1String("%2A"));
    return v;
}

}  // namespace

// For example, account "19-2000145399" at code "0800" gives prefix "19" and number "2000145399".
// The BBAN is then "0800" + "000019" + "2000145399": the code, the prefix padded to six and the
// number padded to ten.
QString CzechIban(const QString &account, const QString &bankCode) {
    const QString code = bankCode.trimmed();
    QString prefix, number = account.trimmed().remove(QLatin1Char(' '));
    const qsizetype dash = number.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        prefix = number.left(dash);
        number = number.mid(dash + 1);
    }
    if (code.size() != 4 || !allDigits(code) || number.isEmpty() || number.size() > 10 || prefix.size() > 6 || !allDigits(prefix) ||
        !allDigits(number) || number.toLongLong() == 0)
        return {};
    const QString bban = code + prefix.rightJustified(6, QLatin1Char('0')) + number.rightJustified(10, QLatin1Char('0'));
    // Country letters C=12, Z=35 and "00" moved behind the account, as the check digits are computed.
    const int check = 98 - mod97(bban + QStringLiteral("123500"));
    // A remainder of 96 gives check 2, which is written "02".
    return QStringLiteral("CZ") + QString::number(check).rightJustified(2, QLatin1Char('0')) + bban;
}

// For example, "FA-123/45b" skips the trailing "b", takes the run "45" up to the "/", and returns
// "45". "123456789012" returns its last ten digits, "3456789012".
QString VariableSymbol(const QString &documentNumber) {
    const QString n = documentNumber.trimmed();
    qsizetype end = n.size();
    while (end > 0 && !(n.at(end - 1) >= QLatin1Char('0') && n.at(end - 1) <= QLatin1Char('9')))
        --end;
    qsizetype start = end;
    while (start > 0 && n.at(start - 1) >= QLatin1Char('0') && n.at(start - 1) <= QLatin1Char('9'))
        --start;
    return n.mid(start, end - start).right(10);
}

QString SpaydText(const QString &iban, double amount, const QString &variableSymbol, const QString &message) {
    QString t = QStringLiteral("SPD*1.0*ACC:") + spaydValue(iban) + QStringLiteral("*AM:") + QString::number(amount, 'f', 2) + QStringLiteral("*CC:CZK");
    if (!variableSymbol.isEmpty())
        t += QStringLiteral("*X-VS:") + spaydValue(variableSymbol);
    // The 60-character cut happens before escaping, so each "*" in the message adds two more
    // characters after the cut.
    const QString msg = message.simplified().left(60);
    if (!msg.isEmpty())
        t += QStringLiteral("*MSG:") + spaydValue(msg);
    return t;
}

// Version 0 lets libqrencode choose the smallest QR version that fits the bytes. Bit 0 of each
// data byte marks a dark module. The code is freed once its bits are copied, so the matrix owns
// its own data.
QrMatrix EncodeQr(const QString &text) {
    QrMatrix m;
    const QByteArray utf8 = text.toUtf8();
    QRcode *code = QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.constData()), 0, QR_ECLEVEL_M);
    if (!code)
        return m;
    m.width = code->width;
    m.dark.reserve(m.width * m.width);
    for (int i = 0; i < m.width * m.width; ++i)
        m.dark << ((code->data[i] & 1) != 0);
    QRcode_free(code);
    return m;
}
