#pragma once
#include "addressstore.h"

#include <QByteArray>
#include <QString>

// vCard 2.1 of one address as the editor saves and sends it: CR LF after every line; names,
// note and postal address without diacritics, phones and e-mail as they stand. A note of several
// lines is written quoted-printable so that it stays one property, and ";", "," and "\" inside a
// value are escaped with "\" so that each stays one value (and N and ADR keep their parts).
QByteArray VCardText(const AddressData &address, const QString &noteText);

// The vCard actions of the address editor apart from its buttons: a file saved where the user
// chose, or handed to the infrared transfer program (IRDA/pathname) or to the sending
// application (SEND_APPLICATION/pathname with its command pattern, split at blanks, "%s" the file).
enum class AddressSend { Infrared, Application };
// "zorva-infra-adrzakl" + key + ".vcf" or "zorva-adrzakl" + key + ".vcf".
QString VCardSendFileName(AddressSend kind, int key);
// Replaces the file at path; the error text to show, empty on success.
QString SaveVCard(const QString &path, const QByteArray &text);
// Writes the file into the user's private folder (folder overrides it) and starts the program
// through the desktop shell, never a command line. The error text to show, empty on success;
// nothing is written without an existing program.
QString SendVCard(AddressSend kind, int key, const QByteArray &text, const QString &program, const QString &pattern,
                  const QString &folder = {});
