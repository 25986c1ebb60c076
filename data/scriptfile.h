#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Encoded script files: every line of a statement file shifted with a key, then one line with the
// CRC-32 of the plain lines (each counted with CR LF). Administrators send such files to offices
// so that a statement is not changed on the way by accident.
namespace ScriptFile {
// The fixed key of the administrator's console, used for writing and reading.
inline constexpr char kConsoleKey[] = "7wqzrtfye093217vmpk81g,.x";
inline constexpr char kStandardHeader[] = "ZORVA SQL FILE STANDARD";

// Lines of a file. An encoded file is split only at CR LF: the key turns some letters ("ú", "ý")
// into a lone LF or CR, which belong to the line. A plain file is split at LF with a CR before it
// dropped. A final line break does not start one more line.
QList<QByteArray> splitLines(const QByteArray &bytes, bool encoded);

// Plain statement files written on this system are UTF-8; older ones are Windows-1250. Text that is
// valid UTF-8 and not plain ASCII is read as UTF-8, anything else as Windows-1250.
QString decodeSource(const QByteArray &bytes);

struct ReadResult {
    QString error;  // the text ExecScriptFile returns; empty when the statements are good to run
    QStringList statements;
};
// The statements of a script file's bytes: decoded with the key (none for a plain file), the CRC
// line checked when asked, the header line checked and dropped when one is given.
ReadResult read(const QByteArray &bytes, const QString &header, bool checkCrc, const QString &key);

struct EncodeResult {
    QString error;      // empty on success; the file is then written whole
    int lines = 0;      // lines written, the CRC line not counted
    quint32 crc = 0;
};
// Writes the encoded form of the source file. With a header given, a source that does not begin
// with that line gets it as its first line. Refuses (and writes nothing) when the source is missing,
// a line holds a character Windows-1250 has no byte for, or a line's encoded form cannot be read
// back as itself (it would hold CR LF, or a byte the key's wrap-around makes ambiguous).
EncodeResult encode(const QString &sourcePath, const QString &targetPath, const QString &header, const QString &key);
}
