#pragma once
#include <QString>

class TSQLDATA;

// The state and the rules of the small JU editor (TEditJU): what is loaded, what is valid, what
// is written on save. The window shows the values and hands the inputs back.
class JuEditorCore {
public:
    explicit JuEditorCore(TSQLDATA &db) : m_db(db) {}

    // Marks the editor in use and clears it; an existing JU (key not 0) is read. False when it no
    // longer exists.
    bool Open(int key, int slot);
    // "Zorva - editace úkolu (slot)".
    QString Caption() const;

    // The inputs: date D.M.YYYY, time H:MM[:SS] (may be empty), text.
    QString date, time, text;

    enum class SaveResult { Saved, Invalid, Failed };
    // Invalid: text 1024 (the inputs are kept). Failed: the statement, a line break and the
    // server's text are in *error; nothing was written and the inputs are kept, so the user can
    // try again. A new JU is for the current user; after saving, the editor edits that JU.
    SaveResult Save(QString *error);

    int Key() const { return m_key; }
    int Slot() const { return m_slot; }
    bool InUse() const { return m_inUse; }
    void Release() { m_inUse = false; }
    bool Changed() const { return m_changed; }
    void MarkChanged() { m_changed = true; }
    bool Saved() const { return m_saved; }

    // The statements, for a new JU and for an existing one.
    QString InsertStatement(int userId) const;
    QString UpdateStatement(int userId) const;

private:
    TSQLDATA &m_db;
    int m_key = 0;
    int m_slot = 0;
    bool m_inUse = false;
    bool m_changed = false;
    bool m_saved = false;
};
