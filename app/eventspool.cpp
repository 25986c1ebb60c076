/*
 * Keeps one event editor window for reuse: open loads a request into it and shows it in front,
 * inUse reports whether the window is busy, and release closes it when busy and then hides it.
 */
#include "eventspool.h"

#include "calendar/widgets/editudalost.h"
#include "data/prompt.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "records/notestore.h"

PooledEventEditor::PooledEventEditor(TSQLDATA &db) : m_db(db), m_window(new Teditudalost(db)) {}

PooledEventEditor::~PooledEventEditor() = default;

void PooledEventEditor::open(const EditorRequest &request) {
    // New events open with key 0 and no lock mode; existing ones pass the database's NetMode as
    // the lock mode.
    const int key = request.isNew ? 0 : request.key;
    const int lockMode = key != 0 ? m_db.NetMode() : 0;
    if (!m_window->Open(key, request.date, request.time, request.slot, lockMode)) {
        // The lock the pool took for the event goes with the window's slot.
        if (lockMode != 0)
            ReleaseRecordLock(m_db, QStringLiteral("KU"), key);
        prompt().message(LangText(1050), Prompt::Kind::Error);
        return;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool PooledEventEditor::inUse() const { return m_window->InUse(); }

void PooledEventEditor::release() {
    if (m_window->InUse())
        m_window->close();
    // Hidden whether or not it was in use, so the same window is ready for the next open.
    m_window->hide();
}
