/*
 * Checks an address record's company identifiers and builds the lookup links, the dial command and
 * the mail target from them. Link and dial patterns mark the value's place with "%s".
 */
#include "addresscontacts.h"

#include "business/identifierchecks.h"
#include "localisation/langtext.h"

namespace {

QString filled(const QString &pattern, const QString &value) {
    QString out = pattern;
    // Replaces every "%s"; a pattern without one is returned unchanged.
    return out.replace(QLatin1String("%s"), value);
}

} // namespace

AddressIdentifierStates CheckAddressIdentifiers(const QString &ico, const QString &dic, const QString &account,
                                                const QString &icoPattern, const QString &dicPattern) {
    AddressIdentifierStates s;
    s.ico.valid = IsValidIco(ico);
    if (s.ico.valid)
        s.ico.link = filled(icoPattern, ico.trimmed());
    s.dic.valid = !dic.trimmed().isEmpty() && IsValidDic(dic, ico);
    if (s.dic.valid)
        s.dic.link = filled(dicPattern, dic.trimmed().mid(2));
    s.account.valid = !account.trimmed().isEmpty() && IsValidBankAccount(account);
    return s;
}

DialCommand DialNumber(const QString &number, const QString &program, const QString &parameter, const QString &skype) {
    DialCommand d;
    const QString n = number.trimmed();
    // A number starting with "s:" or "S:" is dialled through the skype program as "/callto:"
    // followed by the rest, e.g. "s:jan" gives "/callto:jan".
    if (n.left(2).compare(QLatin1String("s:"), Qt::CaseInsensitive) == 0) {
        if (skype.trimmed().isEmpty() || n.size() <= 2) {
            d.error = LangText(1148);
            return d;
        }
        d.program = skype.trimmed();
        d.arguments << QStringLiteral("/callto:") + n.mid(2);
        return d;
    }
    if (program.trimmed().isEmpty() || parameter.trimmed().isEmpty() || n.isEmpty()) {
        d.error = LangText(1148);
        return d;
    }
    d.program = program.trimmed();
    // Each space-separated piece becomes one argument with the number filled in: parameter "-c %s"
    // and number "123" give "-c" and "123".
    for (const QString &piece : parameter.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        d.arguments << filled(piece, n);
    return d;
}

QString MailToTarget(const QString &email) {
    const QString e = email.trimmed();
    return e.isEmpty() ? QString() : QStringLiteral("mailto:") + e;
}
