#pragma once
#include <QByteArray>
#include <QSaveFile>

// Files the program replaces (settings, exports, item files) go through QSaveFile, so a reader
// never sees half a file and a failed write keeps the old one. Two gaps of QSaveFile are closed
// here: a write larger than its buffer may be cut short without an error, and Qt 6.4 renames the
// new file over the old one even when the final flush of its buffer failed (a full disk, a quota,
// a file-size limit), which replaced a good file by a cut-off copy.

// True when every byte went into the file.
inline bool WriteWhole(QSaveFile &file, const QByteArray &bytes) { return file.write(bytes) == bytes.size(); }

// Flushes, then renames over the old file only when everything is on disk. On false the new
// file is dropped and errorString() says why.
bool CommitWhole(QSaveFile &file);
