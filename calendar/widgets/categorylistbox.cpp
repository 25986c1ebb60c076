/*
 * Draws an EventCategoryList as a checkable list and turns mouse and keys into its changes. The
 * widget keeps its own copy of the list; ToggleEntry and MakeMain change that copy through
 * SetChecked and DoubleClick, redraw every entry from it and emit changed. A click or Space
 * toggles an entry, a double click or Return/Enter makes it main; in read-only mode both do
 * nothing.
 */
#include "categorylistbox.h"


#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// Windows colour values keep red in the low byte.
QColor windowsColour(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
}

TCategoryListBox::TCategoryListBox(QWidget *parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setToolTip(QStringLiteral("Zaškrtnuté kategorie události; dvojklik určí hlavní kategorii (označena znakem \">\")"));
}

void TCategoryListBox::ShowList(const EventCategoryList &list) {
    m_list = list;
    redraw();
}

void TCategoryListBox::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    setEnabled(!readOnly);
}

void TCategoryListBox::redraw() {
    // Every entry is rebuilt from m_list, so the current row is remembered and put back
    // afterwards.
    const int current = currentRow();
    // Blocked so that clearing and filling the items emits none of the list's own signals.
    const QSignalBlocker block(this);
    clear();
    const QList<EventCategoryList::Entry> &entries = m_list.Entries();
    for (int i = 0; i < entries.size(); ++i) {
        auto *item = new QListWidgetItem(m_list.DisplayText(i), this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The check mark always comes from m_list; the item's own checkable flag never decides it.
        item->setCheckState(entries.at(i).checked ? Qt::Checked : Qt::Unchecked);
        item->setBackground(windowsColour(entries.at(i).colour));
        item->setForeground(Qt::white);
        QFont f = item->font();
        f.setBold(entries.at(i).main);
        item->setFont(f);
    }
    if (current >= 0 && current < count())
        setCurrentRow(current);
}

void TCategoryListBox::ToggleEntry(int row) {
    if (m_readOnly || row < 0 || row >= m_list.Entries().size())
        return;
    m_list.SetChecked(row, !m_list.Entries().at(row).checked);
    redraw();
    Q_EMIT changed();
}

void TCategoryListBox::MakeMain(int row) {
    if (m_readOnly || row < 0 || row >= m_list.Entries().size())
        return;
    m_list.DoubleClick(row);
    redraw();
    Q_EMIT changed();
}

// A click anywhere on an entry toggles it, as the check list of the older program did; the
// check mark alone would be a small target.
void TCategoryListBox::mousePressEvent(QMouseEvent *event) {
    // The base handler runs first so the clicked entry becomes current; the first press of a
    // double click therefore also toggles the entry.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        if (QListWidgetItem *item = itemAt(event->position().toPoint()))
            ToggleEntry(row(item));
}

void TCategoryListBox::mouseDoubleClickEvent(QMouseEvent *event) {
    // The base handler is not called for double clicks.
    if (event->button() != Qt::LeftButton)
        return;
    if (QListWidgetItem *item = itemAt(event->position().toPoint()))
        MakeMain(row(item));
}

void TCategoryListBox::keyPressEvent(QKeyEvent *event) {
    // Space and Return/Enter are consumed here; every other key goes to the list for navigation.
    if (event->key() == Qt::Key_Space && currentRow() >= 0) {
        ToggleEntry(currentRow());
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        MakeMain(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}
