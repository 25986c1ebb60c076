#pragma once
#include "app/core/editorpool.h"

#include <memory>

class Teditukol;
class TSQLDATA;

// A task editor window as the main window's pool of 100 holds it.
class PooledTaskEditor : public PooledEditor {
public:
    explicit PooledTaskEditor(TSQLDATA &db);
    ~PooledTaskEditor() override;

    // A new task, or the task with the request's key; text 1050 and the slot given back when that
    // task no longer exists.
    void open(const EditorRequest &request) override;
    bool inUse() const override;
    void release() override;
    Teditukol *window() const { return m_window.get(); }

private:
    TSQLDATA &m_db;
    std::unique_ptr<Teditukol> m_window;
};
