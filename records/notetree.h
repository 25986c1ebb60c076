#pragma once
#include <QList>
#include <QString>

// One row of the notes query, as it came from the database.
struct NoteRow {
    int id = 0;
    int parentId = 0;  // 0 (or an empty column) for the top level
    QString name;
};

// One node of the shown tree. The nodes come depth first, each parent before its children and
// children in the order of the rows (by name), which is the order of the tree's absolute index.
struct NoteNode {
    int id = 0;
    int parentId = 0;
    QString name;
    int depth = 0;
    int parentIndex = -1;  // index of the parent node in the list, -1 on the top level
};

// Builds the tree from the rows. Rows whose parent was not read (deleted, or not readable by the
// user) are left out with their sub-notes. Parent keys that go round in a circle (two stations
// moving notes at the same moment) do not hang or repeat anything: every key is shown once, and
// a circle of notes is shown from the note where the walk up its parents first meets a key again,
// placed on the top level.
QList<NoteNode> BuildNoteTree(const QList<NoteRow> &rows);

// The names from the top level down to the node, joined by " -> ".
QString NotePath(const QList<NoteNode> &tree, int index);
// Index of the node with the key, -1 when it is not in the tree.
int NoteIndex(const QList<NoteNode> &tree, int id);
// Whether candidate is the node itself or lies anywhere below it.
bool IsInSubtree(const QList<NoteNode> &tree, int rootIndex, int candidateIndex);
