#pragma once
#include <QString>
#include <QStringList>

// What the address editor shows beside the identifiers: green or red font, and for a valid IČO
// or DIČ the link to the public register (the configured pattern with "%s" filled). The bank
// account has no link. Colours are Windows colour values.
constexpr int kIdentifierValidColour = 0x008000;    // RGB 0,128,0
constexpr int kIdentifierInvalidColour = 0x0000FF;  // red
struct IdentifierState {
    bool valid = false;
    QString link;  // empty when disabled
    int colour() const { return valid ? kIdentifierValidColour : kIdentifierInvalidColour; }
};
struct AddressIdentifierStates {
    IdentifierState ico, dic, account;
};
// The values as the edits hold them: a blank around an IČO makes it invalid; the links use the
// trimmed IČO and the trimmed DIČ less its two-letter prefix.
AddressIdentifierStates CheckAddressIdentifiers(const QString &ico, const QString &dic, const QString &account,
                                                const QString &icoPattern, const QString &dicPattern);

// A phone number dialled through the configured programs ("PHONE": program, parameter, skype).
// "s:name" (any case) calls an internet-phone name through the skype program with "/callto:name".
// The parameter pattern is split at blanks and "%s" filled in each piece, so a number with blanks
// stays one argument; nothing goes through a shell. error is text 1148 when a program, the
// pattern or the number is missing.
struct DialCommand {
    QString program;
    QStringList arguments;
    QString error;
};
DialCommand DialNumber(const QString &number, const QString &program, const QString &parameter, const QString &skype);

// "mailto:" and the trimmed address, or empty when there is none; a web address trimmed.
QString MailToTarget(const QString &email);
