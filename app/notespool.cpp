/*
 * Holds one note editor window and reuses it for each opening. openNote resets the window, opens
 * the note and shows it only when Open succeeds. open turns a pool request into openNote with no
 * parent and the database's network mode. release frees the window's slot when it is in use and
 * hides it.
 */
#include "notespool.h"

#include "data/prompt.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "records/notestore.h"
#include "records/widgets/edit_poznamky.h"

PooledNoteEditor::PooledNoteEditor(TSQLDATA &db) : m_db(db), m_window(new TEdit_POZNAMKY(db)) {}

PooledNoteEditor::~PooledNoteEditor() = default;

bool PooledNoteEditor::openNote(int key, int parentKey, const QString &parentPath, int slot, int openMode) {
    m_window->ResetForReuse();
    // A new note (key 0) is opened with mode 0, so no lock is taken, and on failure none is
    // released.
    if (!m_window->Open(key, parentKey, parentPath, slot, key != 0 ? openMode : 0)) {
        // The lock taken for the note goes again with the window's slot.
        if (key != 0 && openMode != 0)
            ReleaseRecordLock(m_db, QStringLiteral("POZNAMKY"), key);
        // On failure the window is released and hidden before the error text is shown, and the
        // caller gets false.
        release();
        prompt().message(LangText(1050), Prompt::Kind::Error);
        return false;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}

void PooledNoteEditor::open(const EditorRequest &request) {
    openNote(request.isNew ? 0 : request.key, 0, QString(), request.slot, m_db.NetMode());
}

bool PooledNoteEditor::inUse() const { return m_window->InUse(); }

void PooledNoteEditor::release() {
    if (m_window->InUse())
        m_window->Core().Release();
    m_window->hide();
}
