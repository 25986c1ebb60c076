#pragma once
#include "itemfile.h"

#include "calendar/eventstore.h"
#include "calendar/taskstore.h"
#include "records/address/addressstore.h"

#include <QByteArray>
#include <QList>
#include <QString>

class EditRecordCore;
class TSQLDATA;

// The writers and readers of the item kinds: address "A", task "U", event "KU", note "P" and the
// records of the generic editor (their definition's export type). A writer puts a record as its
// editor holds it into a file; a reader fills a new record from a file. Readers check the whole
// file before they touch the record, so a refused file changes nothing.

// A note as its item file carries it.
struct NoteItem {
    QString name;
    QString order;
    QByteArray rtf;
    int readGroup = 0, editGroup = 0, deleteGroup = 0, adminGroup = 0;
    QList<int> addressLinks;
};

namespace ItemKinds {

struct ReadResult {
    bool ok = false;
    QString error;  // text 1028 (version) or 1029 (type)
};

// The version and type checks every reader starts with; type compared as it stands, or after
// upper-casing for generic records.
ReadResult CheckFile(const ItemFile &file, const QString &expectedType, bool upperCase = false);

// withRtf: the note's rich text also goes to (comes from) the ".rtf" side file of path.
bool WriteAddress(TSQLDATA &db, const AddressData &address, const QString &path, QString *error, const QString &type = QStringLiteral("A"));
ReadResult ReadAddress(TSQLDATA &db, const QString &path, AddressData &address);

bool WriteEvent(TSQLDATA &db, const EventData &event, const QString &path, bool withRtf, QString *error,
                const QString &type = QStringLiteral("KU"));
ReadResult ReadEvent(TSQLDATA &db, const QString &path, bool withRtf, EventData &event);

bool WriteTask(TSQLDATA &db, const TaskData &task, const QString &path, bool withRtf, QString *error, const QString &type = QStringLiteral("U"));
ReadResult ReadTask(TSQLDATA &db, const QString &path, bool withRtf, TaskData &task);

bool WriteNote(TSQLDATA &db, const NoteItem &note, const QString &path, QString *error, const QString &type = QStringLiteral("P"));
ReadResult ReadNote(TSQLDATA &db, const QString &path, NoteItem &note);

// Generic records: DATA holds every field by its column name as the control shows it. An empty
// type means the definition's export type.
ItemFile GenericFile(TSQLDATA &db, const EditRecordCore &record, const QString &type = {});
bool WriteGeneric(TSQLDATA &db, const EditRecordCore &record, const QString &path, QString *error, const QString &type = {});
ReadResult ReadGeneric(TSQLDATA &db, const QString &path, EditRecordCore &record);
ReadResult ReadGeneric(TSQLDATA &db, const ItemFile &file, EditRecordCore &record);
// The display text of a list field's id, and the id of a display text ("" when none matches).
QString ListText(TSQLDATA &db, const EditRecordCore &record, int field, const QString &id);
QString ListId(TSQLDATA &db, const EditRecordCore &record, int field, const QString &text);

// A copy button's mapping applied to a file: entries "SECTION,key>SECTION,key" separated by
// "|". An ADDRESSLINK target receives the display text of the address whose key the source holds.
void ApplyMapping(TSQLDATA &db, ItemFile &file, const QString &mapping);

}  // namespace ItemKinds
