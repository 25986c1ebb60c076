#pragma once
#include "app/core/editorpool.h"

#include <memory>

class Teditudalost;
class TSQLDATA;

// An event editor window as the main window's pool of 100 holds it.
class PooledEventEditor : public PooledEditor {
public:
    explicit PooledEventEditor(TSQLDATA &db);
    ~PooledEventEditor() override;

    // A new event on the request's date (and time), or the event with the request's key; text
    // 1050 and the slot given back when that event no longer exists.
    void open(const EditorRequest &request) override;
    bool inUse() const override;
    void release() override;
    Teditudalost *window() const { return m_window.get(); }

private:
    TSQLDATA &m_db;
    std::unique_ptr<Teditudalost> m_window;
};
