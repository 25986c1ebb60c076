#pragma once
#include "app/core/editorpool.h"
#include "records/address/widgets/addresseditoropener.h"

#include <functional>
#include <memory>

struct Configuration;
class TSQLDATA;
class Tedit_UZIVATEL_ZAKL;

// An address editor window as the main window's pool of 100 holds it. The configuration (dialling,
// sending, register look-ups) is asked for at every opening, so a changed option reaches windows
// that are reused.
class PooledAddressEditor : public PooledEditor {
public:
    PooledAddressEditor(TSQLDATA &db, std::function<Configuration()> configuration);
    ~PooledAddressEditor() override;

    // Shows the address (key 0: a new one) in the open mode; text 1050 and the slot given back,
    // with the lock taken for it, when it no longer exists.
    bool openAddress(int key, int slot, int openMode);
    // A new address, or one by key in the database's locking mode.
    void open(const EditorRequest &request) override;
    bool inUse() const override;
    void release() override;
    Tedit_UZIVATEL_ZAKL *window() const { return m_window.get(); }

private:
    TSQLDATA &m_db;
    std::function<Configuration()> m_configuration;
    std::unique_ptr<Tedit_UZIVATEL_ZAKL> m_window;
};

// The address editors for the link frame, taken from the main window's pool.
class AddressEditors : public AddressEditorOpener {
public:
    // Without a database the process-wide one is used (it may come later than the opener).
    explicit AddressEditors(EditorPool &pool, TSQLDATA *db = nullptr) : m_pool(pool), m_db(db) {}
    void OpenAddressFromLink(int key) override;
    int NewAddressModal(QWidget *parent) override;

private:
    TSQLDATA *database() const;
    EditorPool &m_pool;
    TSQLDATA *m_db;
};
