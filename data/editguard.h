#pragma once
#include "datamoduleib.h"

#include <functional>
#include <memory>

// What an editor window holds between loading an existing record and saving it: the snapshot
// its save writes through, so that a change another station saved meanwhile is reported
// instead of silently written over.
class EditGuard {
public:
    // Called by the load: a snapshot for an existing record, none for a new one. Begin it before
    // reading the record, so nothing committed after what the window shows goes unnoticed.
    void Begin(TDataModuleIb &db, bool existing);
    void Reset() { m_snapshot.reset(); }

    // Runs the editor's save (true when it wrote) with its first write inside the snapshot.
    // True when that write was refused because of another station's change. A fresh snapshot
    // follows any save that wrote or was refused, taken after all of its writes so that this
    // window's next save does not clash with its own.
    bool Save(TDataModuleIb &db, const std::function<bool()> &save);
    // Inside the save: its first write has just met another station's change (the caller shows
    // the conflict message rather than the engine's text).
    bool Conflicted() const { return m_snapshot && m_snapshot->Used() && m_snapshot->Conflict(); }

private:
    std::unique_ptr<TDataModuleIb::EditSnapshot> m_snapshot;
};
