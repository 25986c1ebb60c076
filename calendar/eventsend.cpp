/*
 * Writes vCalendar text to files and hands it to an external program. Each function returns the
 * error text to show, empty on success, so callers only test isEmpty. SendVCalendar names the
 * file, saves it through SaveVCalendar, builds the arguments and starts the program through the
 * desktop shell.
 */
#include "eventsend.h"

#include "platform/privatefolder.h"
#include "platform/shell.h"

#include <QDir>
#include <QFileInfo>

QString VCalendarSendFileName(VCalendarSend kind, int key) {
    // The key is in the name, so sending the same event again replaces its earlier file.
    return (kind == VCalendarSend::Infrared ? QStringLiteral("zorva-infra-ku") : QStringLiteral("zorva-ku")) + QString::number(key)
           + QStringLiteral(".vcs");
}

QStringList VCalendarSendArguments(const QString &pattern, const QString &file) {
    QStringList args;
    // Splitting comes before replacing, so a path with blanks stays one argument: "-a %s" with
    // "C:/x y.vcs" gives "-a" and "C:/x y.vcs".
    for (QString piece : pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        args << piece.replace(QLatin1String("%s"), file);
    return args;
}

QString SaveVCalendar(const QString &path, const QByteArray &text) {
    if (!WriteFileAtomically(path, text))
        return QStringLiteral("Soubor nelze zapsat: ") + QDir::toNativeSeparators(path);
    return {};
}

QString SendVCalendar(VCalendarSend kind, int key, const QByteArray &text, const QString &program, const QString &pattern,
                      const QString &folder) {
    // The program must name an existing file.
    if (program.trimmed().isEmpty() || !QFileInfo(program).isFile())
        return QStringLiteral("Program není nastaven: ") + program;
    const QString dir = folder.isEmpty() ? PrivateFolder() : folder;
    // Without a folder nothing is written and the file name is reported.
    if (dir.isEmpty())
        return QStringLiteral("Soubor nelze zapsat: ") + VCalendarSendFileName(kind, key);
    const QString file = QDir(dir).filePath(VCalendarSendFileName(kind, key));
    const QString error = SaveVCalendar(file, text);
    if (!error.isEmpty())
        return error;
    // Infrared gets the file as its only argument; the pattern is ignored.
    const QStringList args = kind == VCalendarSend::Infrared ? QStringList{file} : VCalendarSendArguments(pattern, file);
    if (!desktopShell().startProgram(program, args))
        return QStringLiteral("Program nelze spustit: ") + program;
    return {};
}
