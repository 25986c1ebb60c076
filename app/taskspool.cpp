/*
 * Holds one task editor window and reopens it for each request. A new task opens without a lock
 * and an existing one with the database's network mode. On failure the lock is released, the error
 * text is shown and the window is not shown. release closes a window in use and then hides it.
 */
#include "taskspool.h"

#include "calendar/widgets/editukol.h"
#include "data/prompt.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "records/notestore.h"

PooledTaskEditor::PooledTaskEditor(TSQLDATA &db) : m_db(db), m_window(new Teditukol(db)) {}

PooledTaskEditor::~PooledTaskEditor() = default;

void PooledTaskEditor::open(const EditorRequest &request) {
    const int key = request.isNew ? 0 : request.key;
    // Key 0 means a new task, so no lock is asked for and none needs releasing.
    const int lockMode = key != 0 ? m_db.NetMode() : 0;
    if (!m_window->Open(key, request.slot, lockMode)) {
        if (lockMode != 0)
            ReleaseRecordLock(m_db, QStringLiteral("UKOLY"), key);
        prompt().message(LangText(1050), Prompt::Kind::Error);
        return;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool PooledTaskEditor::inUse() const { return m_window->InUse(); }

void PooledTaskEditor::release() {
    if (m_window->InUse())
        m_window->close();
    m_window->hide();
}
