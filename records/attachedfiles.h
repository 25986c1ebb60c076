#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// Files attached to a record (table SOUBOR): a row points to a file that stays where it is.
// Target kinds: 1 an address.
struct AttachedFile {
    int id = 0;
    QString path;
    QString description;
};

QString AttachedFilesQuery(int target, int targetId);
QList<AttachedFile> ReadAttachedFiles(TSQLDATA &db, int target, int targetId);
// One insert per path, all in one batch; the description is the path where none is given. A
// path longer than the column refuses the whole batch before anything is written.
QString AttachFiles(TSQLDATA &db, int target, int targetId, const QStringList &paths, const QStringList &descriptions = {});
QString SetFileDescription(TSQLDATA &db, int fileId, const QString &description);
// Removes the link only; the file on disk is not touched.
QString DetachFile(TSQLDATA &db, int fileId);
// Opens the file with the desktop's opener; the path is handed over as one argument, never as
// part of a command line. False for an empty path or when the opener cannot be started.
bool OpenAttachedFile(const QString &path);
