#pragma once
#include "addresscontacts.h"
#include "addressstore.h"

#include "data/editguard.h"

#include <QString>
#include <functional>

class TSQLDATA;

// The state and rules of the address editor window: what it loads, which inputs are enabled,
// when closing asks, what saving and deleting write, and which lock it holds. The window holds
// the widgets and copies their values in and out of `address`.
class AddressEditorCore {
public:
    // Open mode 0 normal, 1 opened for viewing from a link (inputs disabled until unlocked),
    // 2 unlocked for editing. A new address (key 0) gets the user's default group in every right.
    // False with text 1050 in *error when the address no longer exists.
    bool Load(TSQLDATA &db, int key, int openMode, QString *error);

    AddressData address;

    bool IsNew() const { return address.id == 0; }
    int OpenMode() const { return m_openMode; }
    bool ReadOnly() const { return m_readOnly; }
    bool InputsEnabled() const { return !m_readOnly && m_openMode != 1; }
    bool UnlockVisible() const { return m_openMode == 1; }
    bool MayDelete() const { return m_mayDelete && !IsNew(); }
    bool RightsBoxEnabled() const { return m_rightsBox && InputsEnabled(); }
    // "Odemkne záznam a umožní změny": empty on success (open mode 2), else text 1120, or 1023
    // without the edit right.
    QString Unlock(TSQLDATA &db);

    void MarkChanged() { m_changed = true; }
    bool Changed(bool noteModified) const { return m_changed || noteModified; }
    // Closing a changed window that was not just saved asks text 1045.
    bool AsksOnClose(bool noteModified) const { return !m_saved && Changed(noteModified); }

    // The key of a new address is kept, so a second save changes the same record.
    AddressWriteResult Save(TSQLDATA &db);
    // Nothing for an unsaved address; 1025 without the right; confirm asks text 1026.
    AddressWriteResult Delete(TSQLDATA &db, const std::function<bool(const QString &)> &confirm);

    // The JU notice of "Uložit a poslat JU": short name, name, first name and surname, and the
    // source kind, 3 for a new address and 4 for a changed one.
    QString JuTitle() const;
    int JuSource() const { return m_wasNew ? 3 : 4; }

    AddressIdentifierStates Identifiers(const QString &icoPattern, const QString &dicPattern) const;

    // On close in open modes 1 and 2 the lock of this record goes, and only that one: another
    // editor of the same user keeps its own.
    void Close(TSQLDATA &db);

private:
    int m_openMode = 0;
    bool m_readOnly = false;
    bool m_mayChange = true;
    bool m_mayDelete = false;
    bool m_rightsBox = false;
    bool m_changed = false;
    bool m_saved = false;
    bool m_wasNew = true;
    EditGuard m_guard;
};

// The statement that removes the current user's lock of one address.
QString ReleaseAddressLockStatement(int key, int userId);
