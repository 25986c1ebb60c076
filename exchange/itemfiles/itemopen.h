#pragma once
#include "itemfile.h"

#include "calendar/eventcategorylist.h"

#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// What OpenItemFile does without windows: which editor a file goes to, the silent import of a
// file into a new record, the files of a folder import, and the writing of a stored record.
namespace ItemOpen {

enum class Kind { None, Address, Task, Event, Note, Generic };

struct Target {
    Kind kind = Kind::None;
    int definition = 0;  // the edit definition of a generic record
    QString type;        // as the file names it
    bool versionRefused = false;  // text 1028: the opener asks whether to show the file's details
    QString error;       // 1028 or 1017
};
// The opener's dispatch: the type upper-cased picks the editor ("a" goes to the address editor,
// whose reader then refuses it with 1029).
Target Classify(const QString &path);
// The edit definition of a generic type: REVIZE_1 11, JF_PF 29, JF 27, JF_FADO 30; 0 for others.
int DefinitionForType(const QString &upperType);
// "Soubor: " path, whether it exists and its size, for the answer Yes to text 1028.
QString FileInformation(const QString &path);

// The categories of a file ticked in an editor's list, the main one first so it stays main.
void CheckCategories(EventCategoryList &list, const QList<EventCategoryLink> &links);

struct ImportResult {
    bool ok = false;
    Kind kind = Kind::None;
    int key = 0;
    QString error;
};
// The silent opening: a new record of the file's kind filled from it and saved as its editor
// saves, with no window at all (so a folder of any size imports). withRtf takes the note from
// the ".rtf" side file when there is one. The file itself is never deleted.
ImportResult ImportFile(TSQLDATA &db, const QString &path, bool withRtf = false);

// The "*.zorva" files of a folder the folder import takes: plain files that are not hidden
// (the old rule: attributes exactly archive, or archive and read-only), sorted by name.
QStringList FolderFiles(const QString &folder);

// Writes a stored record to an item file: kind "A", "U", "KU", "P" or an edit definition number
// (the definition's export type becomes the file's type). False with the reason.
bool ExportRecord(TSQLDATA &db, const QString &kind, int key, const QString &path, QString *error);

// A fresh file for the copies between kinds: the temporary folder, a name beginning with "~" and
// ending ".zorva" that no file has yet (the file is created empty, so no one else takes the name).
QString TemporaryItemPath();
// Where "send as ZORVA" puts the file it attaches: the private folder, stem + key + ".zorva"
// ("zorva-a", "zorva-p", "zorva-ku", "zorva-u"); the next send of the same item overwrites it.
// Empty when there is no private folder.
QString MailFilePath(const QString &stem, int key);
// The file attached to a new message in the user's mail program; the error text, empty when sent.
QString MailFile(const QString &path, const QString &subject);

// Removes the temporary file of a copy and its ".rtf" side file.
void RemoveWithSideFile(const QString &path);

}  // namespace ItemOpen
