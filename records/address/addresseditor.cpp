/*
 * Keeps the state behind the address editor window and passes loading, saving and deleting on to
 * the address store functions. Load must come first: it sets the open mode, begins or resets the
 * edit guard and derives the read-only, change, delete and rights-box flags from the record's
 * groups. Save runs the store's save inside the guard, Unlock moves the record lock to mode 2, and
 * Close deletes the lock row written for open modes 1 and 2.
 */
#include "addresseditor.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "security/rights.h"

bool AddressEditorCore::Load(TSQLDATA &db, int key, int openMode, QString *error) {
    m_openMode = openMode;
    m_changed = m_saved = false;
    // Key 0 starts a blank address, so the guard is reset because no stored record is being
    // edited.
    if (key == 0) {
        m_guard.Reset();
        address = AddressData{};
        SetDefaultRights(address, Session::defaultGroupId());
        m_wasNew = true;
    } else {
        // The guard is begun before the read and reset again when the address is missing, so a
        // failed load does not leave it begun.
        m_guard.Begin(db, true);
        if (!LoadAddress(db, key, address, error)) {
            m_guard.Reset();
            return false;
        }
        m_wasNew = false;
    }
    const EditorRights rights = RightsForRecord(address.editGroup, address.deleteGroup, address.adminGroup);
    m_readOnly = rights.readOnly;
    m_mayChange = !rights.readOnly;
    m_mayDelete = rights.canDelete;
    m_rightsBox = rights.rightsFrameEnabled;
    return true;
}

QString AddressEditorCore::Unlock(TSQLDATA &db) {
    if (!m_mayChange)
        return LangText(1023);
    // Only when this record's lock changes to mode 2 does the editor switch to open mode 2; a
    // failure leaves the mode as it was.
    if (!db.ChangeLockMode(QStringLiteral("ADRESAR_ZAKL"), address.id, 2))
        return LangText(1120);
    m_openMode = 2;
    return {};
}

AddressWriteResult AddressEditorCore::Save(TSQLDATA &db) {
    AddressWriteResult r;
    if (m_guard.Save(db, [&] { return (r = SaveAddress(db, address, m_mayChange)).ok; })) {
        r.ok = false;
        r.error = LangText(1151);
    }
    if (r.ok) {
        // Read before the new key is stored, so JuSource reports 3 after the first save of a new
        // address and 4 after later saves.
        m_wasNew = address.id == 0;
        address.id = r.key;
        address.noteModified = false;
        m_changed = false;
        m_saved = true;
    }
    return r;
}

AddressWriteResult AddressEditorCore::Delete(TSQLDATA &db, const std::function<bool(const QString &)> &confirm) {
    AddressWriteResult r;
    if (IsNew())
        return r;
    if (!m_mayDelete) {
        r.error = LangText(1025);
        return r;
    }
    if (!confirm(LangText(1026)))
        return r;
    return DeleteAddress(db, address.id, true);
}

QString AddressEditorCore::JuTitle() const {
    return address.field(QStringLiteral("NAZEV_ZKRACENY")).trimmed() + QLatin1Char(' ') + address.field(QStringLiteral("NAZEV")).trimmed()
           + QLatin1Char(' ') + address.field(QStringLiteral("JMENO")).trimmed() + QLatin1Char(' ')
           + address.field(QStringLiteral("PRIJMENI")).trimmed();
}

AddressIdentifierStates AddressEditorCore::Identifiers(const QString &icoPattern, const QString &dicPattern) const {
    return CheckAddressIdentifiers(address.field(QStringLiteral("ICO")), address.field(QStringLiteral("DIC")),
                                   address.field(QStringLiteral("BU_UCET")), icoPattern, dicPattern);
}

QString ReleaseAddressLockStatement(int key, int userId) {
    return QStringLiteral("DELETE FROM MISTA where MISTO='ADRESAR_ZAKL' and ZAZNAM=") + QuoteSingle(QString::number(key))
           + QStringLiteral(" and UZIVATEL_ID=") + QuoteSingle(QString::number(userId));
}

void AddressEditorCore::Close(TSQLDATA &db) {
    // A new address never wrote a lock row, so nothing is deleted for it.
    if ((m_openMode == 1 || m_openMode == 2) && !IsNew())
        db.ExecSQL(ReleaseAddressLockStatement(address.id, Session::currentUserId()));
}
