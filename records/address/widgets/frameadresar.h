#pragma once
#include "records/address/addresslinks.h"

#include <QFrame>

#include <functional>

class QListWidget;
class QToolButton;
class TSQLDATA;

// The addresses linked to an event ("KU"), a task ("UKOLY") or a note ("POZNAMKY"): a list with
// buttons to add an address from the pick dialog, to make a new address and add it, and to remove
// the selected one; a double-click opens the address for viewing. The frame writes nothing
// itself: its owner puts LinkStatements() into its own save batch.
//
// For an owner editor:
//     frame->Load("KU", key);                      // key 0 for a new event
//     frame->SetReadOnly(!editable);
//     batch << frame->LinkStatements(savedKey);   // in the owner's save batch
//     ... after the batch ran: frame->Saved(savedKey);
//     frame->Modified()                            // counts as a change of the owner
class TFrameAdresar : public QFrame {
    Q_OBJECT
public:
    explicit TFrameAdresar(TSQLDATA &db, QWidget *parent = nullptr);

    // Clears the list and loads the links of the owner (ownerId 0: a new owner, nothing linked).
    // The link name is "KU", "UKOLY" or "POZNAMKY"; any other name gives an empty list.
    void Load(const QString &linkName, int ownerId);
    // Read-only disables the three buttons and the list.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return m_readOnly; }

    // Appends an address by key (the address editor's "new event/task" buttons use it). The text
    // to show when it is refused: 1100 when it is listed already, 1050 when there is no such
    // address; empty when it was added.
    QString Add(int addressId);
    // Removes the entry at row; nothing for a row outside the list.
    void Remove(int row);

    // The statements for the owner's save batch under the key the owner is saved with: an owner
    // loaded with a key (or saved once) has its old links deleted first, then one insert per
    // listed address.
    QStringList LinkStatements(int ownerId) const;
    // The owner's batch ran: the links now belong to ownerId and count as unchanged.
    void Saved(int ownerId);

    bool Modified() const { return m_links.modified(); }
    void SetModified(bool modified) { m_links.setModified(modified); }
    QString LinkName() const { return m_linkName; }
    int OwnerId() const { return m_ownerId; }
    const QList<int> &AddressIds() const { return m_links.ids(); }
    // The display texts as the database computes them (also the key of an address in item files).
    const QStringList &DisplayTexts() const { return m_links.texts(); }

    // The pick dialog over the list of addresses the user may read; returns the chosen address
    // or 0 when cancelled. Tests replace it.
    std::function<int(const QString &sql)> pickAddress;

    // The buttons' actions (SB_Vyber1, SB_VyberNew, SBDelete, double-click), callable directly.
    void PickAndAdd();
    void NewAndAdd();
    void DeleteSelected();
    void OpenSelected();

    QListWidget *ListBox1;
    QToolButton *SB_Vyber1, *SB_VyberNew, *SBDelete;

Q_SIGNALS:
    // An address was added or removed.
    void changed();

private:
    void addChecked(const QString &error);
    void showList();
    TSQLDATA &m_db;
    AddressLinkList m_links;
    QString m_linkName;
    int m_ownerId = 0;
    bool m_readOnly = false;
};
