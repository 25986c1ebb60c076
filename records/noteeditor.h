#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "data/editguard.h"

class TSQLDATA;

// The state and the rules of one note editor window (TEdit_POZNAMKY): what is loaded, what the
// user may do, what is written on save and delete. The window shows it and reports edits.
class NoteEditorCore {
public:
    explicit NoteEditorCore(TSQLDATA &db) : m_db(db) {}

    // Open modes: 0 locking off, 1 opened for viewing (until unlocked), 2 unlocked for editing.
    // Returns false when the key is given but the note no longer exists.
    bool Load(int key, int parentKey, const QString &parentPath, int slot, int openMode = 0);
    // Makes a new note from plain values (an item file, the command line) after Load(0, …).
    void SetContent(const QString &name, const QString &order, const QByteArray &rtf);

    // Save with the rules of the editor: no edit right → text 1023; a refused batch shows the
    // statement and the server's text; nothing is written to the text column then.
    bool Save();
    // The save buttons: text 1024 on failure (the window stays); otherwise saved, ready to close.
    bool SaveButton();
    enum class DeleteResult { NotSaved, NoRight, HasChildren, Cancelled, Failed, Deleted };
    DeleteResult Delete();
    // SB_Odemknout: view mode to edit mode when the lock can be made exclusive.
    bool Unlock();
    // The window closes: not in use any more; in modes 1 and 2 this note's lock is released
    // (only this note's: other editors of the same user keep theirs).
    void Release();
    // Whether closing must ask text 1045 first.
    bool MustAskOnClose() const { return m_modified && !m_saved; }

    // The saved note's key: the record key, or the key of the last insert.
    int Key() const { return m_key != 0 ? m_key : m_insertedKey; }
    int RecordKey() const { return m_key; }
    int InsertedKey() const { return m_insertedKey; }
    int ParentKey() const { return m_parentKey; }
    int Slot() const { return m_slot; }
    int OpenMode() const { return m_openMode; }
    QString Caption() const;
    QString ParentPath() const { return m_parentPath; }
    bool InUse() const { return m_inUse; }
    bool ReadOnly() const { return m_readOnly; }
    bool CanDelete() const { return m_canDelete; }
    bool RightsEditable() const { return m_rightsEditable; }
    // Inputs are enabled: editable by rights and not in view mode.
    bool InputsEnabled() const { return !m_readOnly && m_openMode != 1; }
    bool Saved() const { return m_saved; }
    bool Modified() const { return m_modified; }
    void SetModified(bool m) { m_modified = m; }

    QString name, order;
    QByteArray rtf;
    int readGroup = 0, editGroup = 0, deleteGroup = 0, adminGroup = 0;
    QString createdLabel, changedLabel;
    QStringList orders;  // the values of ZAKAZKY.ZAKAZKA offered for the order
    // The address links of the save batch for the key the note is saved under (the window's
    // address-link frame gives them); without it the links stay as they are.
    std::function<QStringList(int key)> linkStatements;

private:
    TSQLDATA &m_db;
    int m_key = 0, m_insertedKey = 0, m_parentKey = 0, m_slot = 0, m_openMode = 0;
    QString m_parentPath;
    bool m_modified = false, m_saved = false, m_inUse = false, m_readOnly = false, m_canDelete = true, m_rightsEditable = true;
    EditGuard m_guard;
    bool saveRecord();
};
