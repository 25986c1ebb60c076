/*
 * Turns flat note rows into a depth-first list of nodes whose parentIndex links form the tree.
 * BuildNoteTree indexes rows by key and children by parent key, grows subtrees from every
 * top-level row, and then walks up from each row not yet placed to find circles. Rows under a
 * missing parent stay out. One shown set, keyed by note key, is shared by all passes, so each key
 * is emitted once.
 */
#include "notetree.h"

#include <QHash>
#include <QSet>

namespace {

struct Builder {
    const QList<NoteRow> &rows;
    QHash<int, QList<int>> children;  // parent key -> row indexes, in row order
    // Keys already emitted. The set is checked when an item is popped, so a circle or a duplicate
    // key stops there.
    QSet<int> shown;
    QList<NoteNode> out;

    // Iterative so that a very deep chain of notes cannot exhaust the stack.
    void addSubtree(int rowIndex, int depth, int parentIndex) {
        struct Item {
            int row, depth, parentIndex;
        };
        QList<Item> stack{{rowIndex, depth, parentIndex}};
        while (!stack.isEmpty()) {
            const Item item = stack.takeLast();
            const NoteRow &r = rows.at(item.row);
            if (shown.contains(r.id))
                continue;
            shown.insert(r.id);
            const int index = int(out.size());
            out.push_back({r.id, r.parentId, r.name, item.depth, item.parentIndex});
            const QList<int> kids = children.value(r.id);
            // Children are pushed last-first so the first child is popped first, which keeps the
            // row order; a node's whole subtree is emitted before its next sibling.
            for (qsizetype k = kids.size() - 1; k >= 0; --k)
                stack.push_back({kids.at(k), item.depth + 1, index});
        }
    }
};

}

QList<NoteNode> BuildNoteTree(const QList<NoteRow> &rows) {
    Builder b{rows, {}, {}, {}};
    QHash<int, int> rowOfKey;
    for (int i = 0; i < rows.size(); ++i) {
        // With duplicate keys the first row wins for the upward walk.
        if (!rowOfKey.contains(rows.at(i).id))
            rowOfKey.insert(rows.at(i).id, i);
        if (rows.at(i).parentId != 0)
            b.children[rows.at(i).parentId].push_back(i);
    }
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).parentId == 0)
            b.addSubtree(i, 0, -1);

    // What is left either hangs below a missing parent (not shown) or below a circle.
    for (int i = 0; i < rows.size(); ++i) {
        if (b.shown.contains(rows.at(i).id))
            continue;
        QSet<int> walked;
        int row = i;
        // Example: rows A (key 1, parent 2) and B (key 2, parent 1). From A the walk goes 1, 2 and
        // then meets 1 again, so A is placed on the top level with B below it at depth 1; when the
        // loop reaches B it is already shown.
        for (;;) {
            const int key = rows.at(row).id;
            if (walked.contains(key)) {
                b.addSubtree(row, 0, -1);
                break;
            }
            walked.insert(key);
            const auto parent = rowOfKey.constFind(rows.at(row).parentId);
            // A missing parent means the row hangs below a note that was not read, so it is left
            // out.
            if (parent == rowOfKey.constEnd() || b.shown.contains(rows.at(*parent).id))
                break;
            row = *parent;
        }
    }
    return b.out;
}

QString NotePath(const QList<NoteNode> &tree, int index) {
    QStringList names;
    // Follows parentIndex up to -1 and prepends each name, so the top-level name comes first; an
    // index out of range gives an empty path.
    for (int i = index; i >= 0 && i < tree.size(); i = tree.at(i).parentIndex)
        names.prepend(tree.at(i).name);
    return names.join(QStringLiteral(" -> "));
}

int NoteIndex(const QList<NoteNode> &tree, int id) {
    for (int i = 0; i < tree.size(); ++i)
        if (tree.at(i).id == id)
            return i;
    return -1;
}

bool IsInSubtree(const QList<NoteNode> &tree, int rootIndex, int candidateIndex) {
    for (int i = candidateIndex; i >= 0 && i < tree.size(); i = tree.at(i).parentIndex)
        if (i == rootIndex)
            return true;
    return false;
}
