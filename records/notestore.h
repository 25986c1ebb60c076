#pragma once
#include "notetree.h"

#include <QList>
#include <QString>

class TSQLDATA;

// Reading the notes tree and moving notes in it.

// "Select NAZEV,POZNAMKY_ID,NADRIZ_ID from poznamky " with the read filter of the current user.
QString NoteTreeQuery();
QList<NoteRow> ReadNoteRows(TSQLDATA &db);
inline QList<NoteNode> ReadNoteTree(TSQLDATA &db) { return BuildNoteTree(ReadNoteRows(db)); }

// "update poznamky set nadriz_id=%d where poznamky_id=%d;"
QString NoteMoveStatement(int targetId, int draggedId);

enum class NoteMove {
    Moved,
    Unchanged,  // dropped on nothing, on itself or on a note below it
    Failed,     // the database refused; the error text says why
};
// Puts the dragged note (with everything below it) under the target. The check that the target
// does not lie below the dragged note is made on the database's parent keys inside one reserved
// transaction, so that two stations moving at once cannot join notes in a circle.
NoteMove MoveNote(TSQLDATA &db, int draggedId, int targetId, QString *error);

// Releases the current user's lock of one record, leaving the user's other records locked (the
// data layer's UnlockTable releases every record of the table).
QString ReleaseRecordLock(TSQLDATA &db, const QString &table, int id);
