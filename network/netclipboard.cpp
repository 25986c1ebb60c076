#include "netclipboard.h"

#include "text/win1250.h"
#include "text/savefile.h"

#include <QFile>
#include <QSaveFile>

namespace {
// More than any text a user copies; a larger file is not a clipboard.
constexpr qint64 kMaxSize = 64LL * 1024 * 1024;
}

QString SaveNetClipboardFile(const QString &path, const QString &text) {
    QString crlf = text;
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    crlf.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    for (const QChar c : crlf) {
        if (c.unicode() != 0 && Win1250::fromUnicode(c.unicode()) == 0) {
            return QStringLiteral("Znak „") + QString(c) + QStringLiteral("“ (U+") +
                   QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper() +
                   QStringLiteral(") nelze v síťové schránce uložit (kódování Windows-1250).");
        }
    }
    QSaveFile file(path);
    // Never written in place: a folder where no file can be created beside the target gives
    // an error rather than a window in which the others read half a text.
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!WriteWhole(file, Win1250::encode(crlf)) || !CommitWhole(file))
        return file.errorString();
    return {};
}

QString LoadNetClipboardFile(const QString &path, QString *text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (file.size() > kMaxSize)
        return QStringLiteral("Soubor síťové schránky je příliš velký.");
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    QString t = Win1250::decode(bytes);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    *text = t;
    return {};
}
