#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Notes and rich text handed to other programs: the text and HTML forms, the files they travel
// in, and the argument list of the configured send application.

// The note's name with the diacritics removed and every character other than a letter, a digit
// or "_" replaced by "_": the stem of the files a note is sent in.
QString NoteSafeName(const QString &name);
// The text form: the name as the first line, then the note's text, without diacritics (the
// receiving devices know ASCII only), lines ending in CR LF.
QByteArray NoteTextExport(const QString &name, const QByteArray &rtf);
// The HTML form (UTF-8) with the name as the page title.
QByteArray NoteHtmlExport(const QString &name, const QByteArray &rtf);

// Writes content to a new file with an unpredictable name (stem + random part + suffix) in the
// user's private folder and returns its path (empty on failure, *error says why). The file is
// left for the program it is handed to and removed when this program ends.
QString WriteHandOverFile(const QString &stem, const QString &suffix, const QByteArray &content, QString *error = nullptr);

// Arguments of the send application from its configured pattern: the pattern is split into
// words first and "%s" is then replaced by the path inside each word, so that the path stays
// one argument whatever it holds. Without "%s" the path is the last argument.
QStringList SendApplicationArguments(const QString &pattern, const QString &path);
// Starts the program with the file through the desktop shell; false when it cannot be started.
bool SendFileToProgram(const QString &program, const QString &pattern, const QString &path);
