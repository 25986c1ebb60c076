#pragma once
#include "records/notetree.h"

#include <QFrame>
#include <QTreeWidget>

class QMenu;
class QToolButton;
class TSQLDATA;

// The tree control: a note dragged onto another one reports the two keys instead of moving
// items itself, so that the database decides.
class NoteTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit NoteTreeWidget(QWidget *parent = nullptr);
    // What a drop at the point of the viewport does: the selected note onto the note there.
    void DropAt(const QPoint &viewportPos);

Q_SIGNALS:
    void noteDropped(QTreeWidgetItem *dragged, QTreeWidgetItem *target);

protected:
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// The notes view: the tree by parent note, ordered by name, filtered by the read right.
// Opening and creating notes is asked of the owner (the main window's editor switchboard)
// through the two signals.
class TFrame_POZNAMKY : public QFrame {
    Q_OBJECT
public:
    explicit TFrame_POZNAMKY(TSQLDATA &db, QWidget *parent = nullptr);

    // Rebuilds the tree; with the "notes expanded" setting all nodes open. Keeps the selected
    // note selected when it is still there, else selects the first node.
    void Load();
    void SetExpandedSetting(bool expanded) { m_expanded = expanded; }
    int SelectedKey() const;
    // Names from the top level down to the selected note, and to its parent, joined by " -> ".
    QString SelectedPath() const;
    QString SelectedParentPath() const;
    const QList<NoteNode> &Nodes() const { return m_nodes; }
    QTreeWidgetItem *ItemOf(int key) const;
    // Keys of the nodes in the order of their absolute index in the tree.
    QList<int> Keys() const;

    // A drop of one note on another; nothing happens for a drop on itself or below itself.
    bool DropNote(int draggedKey, int targetKey);
    // Double click: the selected note, or text 1046 without a selection.
    void OpenSelected();
    // New note on the top level, or under the selected note (nothing without a selection).
    void NewNote(bool underSelected);

    NoteTreeWidget *TreeView1;
    QToolButton *SB_REFRESH, *SB_VlozDoRoot, *SB_VlozDoChild, *SB_EXPAND, *SB_COLLAPSE;
    QMenu *PopupMenu1;
    QAction *VytvoreniPoznamky;

Q_SIGNALS:
    void openNoteRequested(int key, const QString &parentPath);
    void newNoteRequested(int parentKey, const QString &parentPath);

protected:
    // The tree is read again whenever the page comes into view.
    void showEvent(QShowEvent *event) override;

private:
    TSQLDATA &m_db;
    QList<NoteNode> m_nodes;
    QList<QTreeWidgetItem *> m_items;
    bool m_expanded = true;
};
