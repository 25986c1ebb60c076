/*
 * Turns a note into the text or HTML bytes another program receives, writes them to a file in the
 * private folder, and builds the command line of the send application. Every file written is
 * recorded in one static list. The files on that list are deleted when the application's
 * aboutToQuit signal fires. The first successful write that finds an application object makes that
 * connection.
 */
#include "noteexport.h"

#include "exchange/rtf/rtftext.h"
#include "platform/privatefolder.h"
#include "platform/shell.h"
#include "text/convertcodepage.h"
#include "text/win1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

namespace {

// A function-local static, so the list exists from its first use whatever the order of static
// initialisation.
QStringList &handedOver() {
    static QStringList files;
    return files;
}

void removeHandedOver() {
    for (const QString &path : std::as_const(handedOver()))
        QFile::remove(path);
    handedOver().clear();
}

}

QString NoteSafeName(const QString &name) {
    // Example: "Plan 1/2" becomes "Plan_1_2"; the space and the slash are replaced.
    QString plain = ConvertCodePage(name, QStringLiteral("WB"));
    for (QChar &c : plain) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok)
            c = QLatin1Char('_');
    }
    return plain;
}

QByteArray NoteTextExport(const QString &name, const QByteArray &rtf) {
    QString text = name + QLatin1Char('\n') + Rtf::plainText(rtf);
    text = ConvertCodePage(text, QStringLiteral("WB"));
    // Lines are widened to CR LF after the conversion, on the joined text, so the name's line ends
    // the same way as the body's.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return Win1250::encode(text);
}

QByteArray NoteHtmlExport(const QString &name, const QByteArray &rtf) { return Rtf::html(rtf, name).toUtf8(); }

QString WriteHandOverFile(const QString &stem, const QString &suffix, const QByteArray &content, QString *error) {
    const QString folder = PrivateFolder();
    if (folder.isEmpty()) {
        if (error)
            *error = QStringLiteral("no private folder");
        return {};
    }
    // XXXXXX is replaced by random characters when the file is opened; the suffix after it stays,
    // so the receiving program sees .txt or .html.
    QTemporaryFile file(QDir(folder).filePath(stem + QStringLiteral("-XXXXXX") + suffix));
    // The file must outlive this object because the receiving program reads it later; removal is
    // left to the handed-over list.
    file.setAutoRemove(false);
    if (!file.open() || file.write(content) != content.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        // With auto-remove off, a partly written file has to be deleted here.
        file.remove();
        return {};
    }
    const QString path = file.fileName();
    static bool hooked = false;
    if (!hooked && QCoreApplication::instance()) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &removeHandedOver);
        hooked = true;
    }
    handedOver() << path;
    return path;
}

QStringList SendApplicationArguments(const QString &pattern, const QString &path) {
    // Example: pattern -o "%s" -q with path C:/a b.txt gives -o, C:/a b.txt, -q; pattern --file=%s
    // gives --file=C:/a b.txt; an empty pattern gives just the path.
    QStringList args = QProcess::splitCommand(pattern);
    bool placed = false;
    for (QString &a : args) {
        if (a.contains(QLatin1String("%s"))) {
            a.replace(QLatin1String("%s"), path);
            placed = true;
        }
    }
    if (!placed)
        args << path;
    return args;
}

bool SendFileToProgram(const QString &program, const QString &pattern, const QString &path) {
    if (program.trimmed().isEmpty() || path.isEmpty())
        return false;
    return desktopShell().startProgram(program, SendApplicationArguments(pattern, path));
}
