#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The vCalendar actions of the event editor apart from its buttons: a file saved where the user
// chose, or handed to the infrared transfer program (IRDA/pathname) or to the sending
// application (SEND_APPLICATION/pathname with its command pattern).

enum class VCalendarSend { Infrared, Application };

// "zorva-infra-ku" + key + ".vcs" or "zorva-ku" + key + ".vcs".
QString VCalendarSendFileName(VCalendarSend kind, int key);
// The pattern split at blanks, every "%s" replaced by the file, so a path with blanks stays one argument.
QStringList VCalendarSendArguments(const QString &pattern, const QString &file);

// Replaces the file at path; the error text to show, empty on success.
QString SaveVCalendar(const QString &path, const QByteArray &text);
// Writes the file into the user's private folder (folder overrides it) and starts the program
// through the desktop shell. The error text to show, empty on success.
QString SendVCalendar(VCalendarSend kind, int key, const QByteArray &text, const QString &program, const QString &pattern,
                      const QString &folder = {});
