#pragma once
#include <QString>

// The network clipboard: one shared text file, Windows-1250 with CR LF line ends, so that
// stations of every kind read it alike. A save replaces the whole file at once (written beside
// it and renamed over it), so a station that reads meanwhile gets the old text or the new one,
// never half of each.

// Writes the text; line breaks of any kind become CR LF. Returns the error text, empty on
// success. A text with a character that Windows-1250 cannot hold is refused and the file is
// left as it was: the other stations would otherwise get "?" in its place.
QString SaveNetClipboardFile(const QString &path, const QString &text);

// Reads the whole file into *text with "\n" line breaks (the local clipboard's). Returns the
// error text, empty on success.
QString LoadNetClipboardFile(const QString &path, QString *text);
