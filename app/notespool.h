#pragma once
#include "app/core/editorpool.h"

#include <QString>

#include <memory>

class TEdit_POZNAMKY;
class TSQLDATA;

// A note editor window as the main window's pool of 100 holds it.
class PooledNoteEditor : public PooledEditor {
public:
    explicit PooledNoteEditor(TSQLDATA &db);
    ~PooledNoteEditor() override;

    // Shows the note (key 0: a new one under parentKey); text 1050 and the slot given back when
    // the note no longer exists.
    bool openNote(int key, int parentKey, const QString &parentPath, int slot, int openMode);
    // A note asked for by key alone (its parent path is not known there).
    void open(const EditorRequest &request) override;
    bool inUse() const override;
    void release() override;
    TEdit_POZNAMKY *window() const { return m_window.get(); }

private:
    TSQLDATA &m_db;
    std::unique_ptr<TEdit_POZNAMKY> m_window;
};
