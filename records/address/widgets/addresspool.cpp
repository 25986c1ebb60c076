/*
 * Joins the address editor window to the main window's editor pool and to the link frames.
 * PooledAddressEditor owns one Tedit_UZIVATEL_ZAKL, refreshes its configuration before each
 * opening and shows it. When the load fails it gives back the lock and the slot. AddressEditors
 * takes editors from the pool, either for a record behind the pool's lock check, or as a new
 * address run modally in a nested event loop that ends when the window emits released.
 */
#include "addresspool.h"

#include "edit_uzivatel_zakl.h"

#include "data/configuration.h"
#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "records/address/addresseditor.h"

#include <QEventLoop>

PooledAddressEditor::PooledAddressEditor(TSQLDATA &db, std::function<Configuration()> configuration)
    : m_db(db), m_configuration(std::move(configuration)), m_window(new Tedit_UZIVATEL_ZAKL(db)) {}

PooledAddressEditor::~PooledAddressEditor() = default;

bool PooledAddressEditor::openAddress(int key, int slot, int openMode) {
    // The configuration source is optional; without it the window keeps what it had.
    if (m_configuration)
        m_window->SetConfiguration(m_configuration());
    if (!m_window->Open(key, slot, openMode)) {
        // A lock can only exist for an existing address opened with a non-zero mode, so only then
        // is the release statement run. release() then frees the slot before the message is shown.
        if (key != 0 && openMode != 0)
            m_db.ExecSQL(ReleaseAddressLockStatement(key, Session::currentUserId()));
        release();
        prompt().message(LangText(1050), Prompt::Kind::Error);
        return false;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}

void PooledAddressEditor::open(const EditorRequest &request) {
    const int key = request.isNew ? 0 : request.key;
    // A new address always opens in mode 0; an existing one opens in the database's locking mode.
    openAddress(key, request.slot, key != 0 ? m_db.NetMode() : 0);
}

bool PooledAddressEditor::inUse() const { return m_window->InUse(); }

void PooledAddressEditor::release() { m_window->Release(); }

// The process-wide database is read at each call, so an opener installed before the database
// existed still works later.
TSQLDATA *AddressEditors::database() const { return m_db ? m_db : SQLDATA; }

void AddressEditors::OpenAddressFromLink(int key) {
    TSQLDATA *db = database();
    if (!db)
        return;
    int slot = 0;
    // The pool is asked for an editor for ADRESAR_ZAKL and this key, and the lock is asked in mode
    // 1. If no editor, or one of another kind, comes back, nothing opens.
    PooledEditor *editor = m_pool.acquireForRecord(
        QStringLiteral("ADRESAR_ZAKL"), key, db->NetMode(), [db](const QString &table, int k, int) { return db->LockRecordAsk(table, k, 1); },
        &slot);
    if (auto *address = dynamic_cast<PooledAddressEditor *>(editor))
        address->openAddress(key, slot, 1);
}

int AddressEditors::NewAddressModal(QWidget *parent) {
    int slot = 0;
    auto *address = dynamic_cast<PooledAddressEditor *>(m_pool.acquire(&slot));
    if (!address)
        return 0;
    Tedit_UZIVATEL_ZAKL *window = address->window();
    // Application-modal only while the nested loop runs; it is set back to NonModal afterwards so
    // the pooled window can be reused as an ordinary one.
    window->setWindowModality(Qt::ApplicationModal);
    if (parent)
        window->move(parent->geometry().center() - window->rect().center());
    QEventLoop loop;
    // Connected before opening; if openAddress fails the loop is never run.
    const auto done = QObject::connect(window, &Tedit_UZIVATEL_ZAKL::released, &loop, &QEventLoop::quit);
    if (address->openAddress(0, slot, 0))
        loop.exec();
    // The connection is dropped before the local loop goes out of scope.
    QObject::disconnect(done);
    window->setWindowModality(Qt::NonModal);
    // Read from the window's core after the loop has ended, which is after the window emitted
    // released.
    return window->Core().address.id;
}
