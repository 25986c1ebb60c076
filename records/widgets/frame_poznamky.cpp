/*
 * Shows the note tree read from the database and turns clicks, menu choices and drags into
 * database moves or requests to the owner. Load rebuilds the tree from ReadNoteTree and fills
 * m_nodes and m_items in the same order, so index i in one belongs to item i in the other. Every
 * key lookup goes through NoteIndex on m_nodes and then into m_items. NoteTreeWidget reports a
 * drop as two items, which become two keys; these are checked against the subtree, passed to
 * MoveNote, and the whole tree is then reloaded. Opening and creating notes are left to the owner
 * through signals.
 */
#include "frame_poznamky.h"

#include "data/prompt.h"
#include "localisation/langtext.h"
#include "records/notestore.h"

#include <QDropEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Data role on column 0 where each tree item keeps its note key; SelectedKey and the drop handler
// read it back from there.
constexpr int kKeyRole = Qt::UserRole + 1;

// Creates a flat (auto-raise) tool button owned by parent, with the given object name, caption and
// tooltip.
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}
}

NoteTreeWidget::NoteTreeWidget(QWidget *parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // Single selection matters because DropAt takes the current item as the dragged note;
    // InternalMove only enables dragging, since dropEvent never moves items.
    setDragDropMode(QAbstractItemView::InternalMove);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void NoteTreeWidget::dragMoveEvent(QDragMoveEvent *event) {
    QTreeWidget::dragMoveEvent(event);
    // A move action is forced and accepted on every hover, whatever the base class decided, so a
    // drop is allowed over any item.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void NoteTreeWidget::dropEvent(QDropEvent *event) {
    // The items are not moved here: the tree is rebuilt from the database after the move.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The drop position is in viewport coordinates, which is what itemAt in DropAt expects.
    DropAt(event->position().toPoint());
}

void NoteTreeWidget::DropAt(const QPoint &viewportPos) {
    // The dragged note is the selected one: a drag starts on the selection.
    Q_EMIT noteDropped(currentItem(), itemAt(viewportPos));
}

TFrame_POZNAMKY::TFrame_POZNAMKY(TSQLDATA &db, QWidget *parent) : QFrame(parent), m_db(db) {
    setObjectName(QStringLiteral("Frame_POZNAMKY"));
    TreeView1 = new NoteTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    SB_REFRESH = button(this, "SB_REFRESH", QStringLiteral("Obnovit"), QStringLiteral("Znova načte záznamy"));
    SB_VlozDoRoot = button(this, "SB_VlozDoRoot", QStringLiteral("Nová"), QStringLiteral("Vloží novou poznámku do nejvyšší úrovně"));
    SB_VlozDoChild = button(this, "SB_VlozDoChild", QStringLiteral("Nová podřízená"), QStringLiteral("Vloží novou poznámku podřízenou označené poznámce"));
    SB_EXPAND = button(this, "SB_EXPAND", QStringLiteral("Rozbalit"), QStringLiteral("Rozbalí všechny uzly"));
    SB_COLLAPSE = button(this, "SB_COLLAPSE", QStringLiteral("Sbalit"), QStringLiteral("Sbalí všechny uzly"));
    PopupMenu1 = new QMenu(this);
    VytvoreniPoznamky = PopupMenu1->addAction(QStringLiteral("Vytvoření nové poznámky"));
    VytvoreniPoznamky->setObjectName(QStringLiteral("VytvoreniPoznamky"));
    // The custom policy delivers the right-click position to the lambda below, which maps it from
    // the viewport to screen coordinates for the popup.
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    for (QToolButton *b : {SB_REFRESH, SB_VlozDoRoot, SB_VlozDoChild, SB_EXPAND, SB_COLLAPSE})
        bar->addWidget(b);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(TreeView1, 1);

    connect(SB_REFRESH, &QToolButton::clicked, this, &TFrame_POZNAMKY::Load);
    connect(SB_VlozDoRoot, &QToolButton::clicked, this, [this] { NewNote(false); });
    connect(SB_VlozDoChild, &QToolButton::clicked, this, [this] { NewNote(true); });
    // The context-menu action always creates a child of the selected note, the same as
    // SB_VlozDoChild, so it does nothing without a selection.
    connect(VytvoreniPoznamky, &QAction::triggered, this, [this] { NewNote(true); });
    connect(SB_EXPAND, &QToolButton::clicked, TreeView1, &QTreeWidget::expandAll);
    connect(SB_COLLAPSE, &QToolButton::clicked, TreeView1, &QTreeWidget::collapseAll);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelected(); });
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(pos)); });
    connect(TreeView1, &NoteTreeWidget::noteDropped, this, [this](QTreeWidgetItem *dragged, QTreeWidgetItem *target) {
        // A drop on empty space gives a null target and a drag with no current item gives a null
        // dragged item; both are ignored.
        if (dragged && target)
            DropNote(dragged->data(0, kKeyRole).toInt(), target->data(0, kKeyRole).toInt());
    });
}

void TFrame_POZNAMKY::showEvent(QShowEvent *event) {
    QFrame::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; only shows caused by the program, such as switching to this page, reload the tree.
    if (!event->spontaneous())
        Load();
}

void TFrame_POZNAMKY::Load() {
    // The key is read before clear() destroys the items it comes from.
    const int selected = SelectedKey();
    m_nodes = ReadNoteTree(m_db);
    TreeView1->clear();
    m_items.clear();
    m_items.reserve(m_nodes.size());
    QFont bold = TreeView1->font();
    bold.setBold(true);
    for (const NoteNode &n : std::as_const(m_nodes)) {
        // A child's item is created under m_items.at(parentIndex), so ReadNoteTree must list every
        // parent before its children.
        QTreeWidgetItem *item = n.parentIndex < 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(m_items.at(n.parentIndex));
        item->setText(0, n.name);
        item->setData(0, kKeyRole, n.id);
        // Only top-level notes are bold.
        if (n.parentIndex < 0)
            item->setFont(0, bold);
        m_items.push_back(item);
    }
    if (m_expanded)
        TreeView1->expandAll();
    // ItemOf(0) gives null, so when nothing was selected, or the selected note is gone, the first
    // node is chosen; an empty tree ends with no current item.
    QTreeWidgetItem *current = ItemOf(selected);
    if (!current && !m_items.isEmpty())
        current = m_items.first();
    if (current) {
        // Ancestors are opened so the restored item stays visible even when m_expanded is false.
        for (QTreeWidgetItem *p = current->parent(); p; p = p->parent())
            p->setExpanded(true);
        TreeView1->setCurrentItem(current);
    }
}

int TFrame_POZNAMKY::SelectedKey() const {
    const QTreeWidgetItem *item = TreeView1->currentItem();
    // A current item that is not selected counts as no selection, because the current item can
    // remain after the selection is cleared; 0 is the no-note key.
    return item && item->isSelected() ? item->data(0, kKeyRole).toInt() : 0;
}

QTreeWidgetItem *TFrame_POZNAMKY::ItemOf(int key) const {
    // Key 0 is never looked up, and an unknown key also gives null.
    const int index = key ? NoteIndex(m_nodes, key) : -1;
    return index >= 0 ? m_items.at(index) : nullptr;
}

QList<int> TFrame_POZNAMKY::Keys() const {
    QList<int> keys;
    for (const NoteNode &n : m_nodes)
        keys << n.id;
    return keys;
}

QString TFrame_POZNAMKY::SelectedPath() const {
    const int index = NoteIndex(m_nodes, SelectedKey());
    // With no selection NoteIndex is negative and the path is empty.
    return index >= 0 ? NotePath(m_nodes, index) : QString();
}

QString TFrame_POZNAMKY::SelectedParentPath() const {
    const int index = NoteIndex(m_nodes, SelectedKey());
    // A top-level note passes a negative parentIndex, and NotePath decides what that yields.
    return index >= 0 ? NotePath(m_nodes, m_nodes.at(index).parentIndex) : QString();
}

bool TFrame_POZNAMKY::DropNote(int draggedKey, int targetKey) {
    const int dragged = NoteIndex(m_nodes, draggedKey);
    const int target = NoteIndex(m_nodes, targetKey);
    // Refused without touching the database when either key is missing from the tree or the target
    // lies in the dragged note's own subtree, since that move would make a cycle.
    if (dragged < 0 || target < 0 || IsInSubtree(m_nodes, dragged, target))
        return false;
    QString error;
    const NoteMove result = MoveNote(m_db, draggedKey, targetKey, &error);
    // Only Failed shows an error, made of the NoteMoveStatement text and the database's message.
    if (result == NoteMove::Failed)
        prompt().message(NoteMoveStatement(targetKey, draggedKey) + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
    // The tree is reloaded on every outcome so it matches the database; this rebuilds every item,
    // so item pointers held from before this call are stale.
    Load();
    // After a move, the moved note becomes current instead of the one Load restored, and its new
    // ancestors are opened.
    if (result == NoteMove::Moved) {
        if (QTreeWidgetItem *item = ItemOf(draggedKey)) {
            for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
                p->setExpanded(true);
            TreeView1->setCurrentItem(item);
        }
    }
    // Any result other than Moved returns false, including one that is neither Moved nor Failed.
    return result == NoteMove::Moved;
}

void TFrame_POZNAMKY::OpenSelected() {
    const int key = SelectedKey();
    if (key == 0) {
        prompt().message(LangText(1046), Prompt::Kind::Error);
        return;
    }
    // The request carries the parent's path, not the note's own path.
    Q_EMIT openNoteRequested(key, SelectedParentPath());
}

void TFrame_POZNAMKY::NewNote(bool underSelected) {
    if (!underSelected) {
        // A top-level note: parent key 0 and an empty path.
        Q_EMIT newNoteRequested(0, QString());
        return;
    }
    const int key = SelectedKey();
    // The selected note's own path becomes the new note's parent path; with no selection nothing
    // is emitted and no message is shown.
    if (key != 0)
        Q_EMIT newNoteRequested(key, SelectedPath());
}
