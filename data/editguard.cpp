/*
 * Holds an editor's snapshot from load to save, routes the save's first write through it, and
 * renews it whenever the save wrote or was refused.
 */
#include "editguard.h"

void EditGuard::Begin(TDataModuleIb &db, bool existing) {
    m_snapshot.reset();
    if (existing)
        m_snapshot = db.BeginEditSnapshot();
}

bool EditGuard::Save(TDataModuleIb &db, const std::function<bool()> &save) {
    bool wrote = false;
    {
        TDataModuleIb::WriteThrough through(db, m_snapshot.get());
        wrote = save();
    }
    const bool used = m_snapshot && m_snapshot->Used();
    const bool conflict = used && m_snapshot->Conflict();
    if (used || wrote)
        m_snapshot = db.BeginEditSnapshot();
    return conflict;
}
