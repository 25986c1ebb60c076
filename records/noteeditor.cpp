/*
 * NoteEditorCore holds one note (table POZNAMKY) for an editor. Load reads the note, its names and
 * its four rights groups, and derives what the user may do. SetContent takes the edited values,
 * and Save runs saveRecord inside m_guard. A new note takes its key from the generator on its
 * first save and keeps it in m_insertedKey, so later saves in the same window update that row. The
 * text blob is written after the row batch, and Delete, Unlock and Release finish the note's life
 * in the editor.
 */
#include "noteeditor.h"

#include "notestore.h"

#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "security/rights.h"

namespace {
// Every "%d" in the statement is replaced by the key.
QString withKey(const char *statement, int key) { return QString::fromLatin1(statement).replace(QLatin1String("%d"), QString::number(key)); }

QString label(const QString &when, const QString &who) { return when + QStringLiteral("-") + who; }
}

bool NoteEditorCore::Load(int key, int parentKey, const QString &parentPath, int slot, int openMode) {
    m_openMode = openMode;
    m_parentPath = parentPath;
    // The guard starts before the existence check and is reset when the note is gone, so a failed
    // Load leaves nothing begun.
    m_guard.Begin(m_db, key != 0);
    if (key != 0 && m_db.SelectInt(withKey("select count(*) from poznamky where poznamky_id=%d;", key)) == 0) {
        m_guard.Reset();
        return false;
    }
    m_key = key;
    m_insertedKey = 0;
    m_parentKey = parentKey;
    m_slot = slot;
    m_modified = m_saved = false;
    m_inUse = true;
    name.clear();
    order.clear();
    rtf.clear();
    // A new note keeps "?" as both labels, since nothing is read for it.
    createdLabel = changedLabel = QStringLiteral("?");
    m_readOnly = false;
    m_canDelete = true;
    m_rightsEditable = true;
    // Until the row is read, all four groups are the session's default group; a new note keeps
    // them.
    readGroup = editGroup = deleteGroup = adminGroup = Session::defaultGroupId();
    orders.clear();
    // The list of orders is read again on every Load, for new and existing notes alike.
    m_db.SelectList(QStringLiteral("Select ZAKAZKA from ZAKAZKY order by ZAKAZKA;"), false, orders, QStringLiteral("\t"));
    if (key == 0)
        return true;

    TMKDATASET row;
    m_db.FillDataset(QStringLiteral("Select NAZEV,ZAKAZKA,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT,")
                         + QStringLiteral("VYTVORIL_KDY,EDITOVAL_KDY,v.popis as POPIS_VYTVORIL,e.popis as POPIS_EDITOVAL from poznamky,uzivatel v,uzivatel e where "
                                          "(VYTVORIL_KDO=v.uzivatel_id) and (EDITOVAL_KDO=e.uzivatel_id) and")
                         + withKey(" (poznamky.poznamky_id=%d);", key),
                     row);
    // The join needs both user rows, so a missing creator or editor drops the whole row. The
    // second query reads the note without the names.
    if (row.RecordCount() == 0) {
        // A note written by a user who is gone since: read it without the names.
        m_db.FillDataset(withKey("Select NAZEV,ZAKAZKA,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT,VYTVORIL_KDY,EDITOVAL_KDY,"
                                 "'' as POPIS_VYTVORIL,'' as POPIS_EDITOVAL from poznamky where (poznamky.poznamky_id=%d);",
                                 key),
                         row);
    }
    // If the note is still not found, the fields keep the defaults set above and the rights come
    // from the default groups.
    if (row.RecordCount() > 0) {
        name = row.ValueByName(1, QStringLiteral("NAZEV"));
        order = row.ValueByName(1, QStringLiteral("ZAKAZKA"));
        readGroup = TextToInt(row.ValueByName(1, QStringLiteral("F_CIST")));
        editGroup = TextToInt(row.ValueByName(1, QStringLiteral("F_EDITOVAT")));
        deleteGroup = TextToInt(row.ValueByName(1, QStringLiteral("F_SMAZAT")));
        adminGroup = TextToInt(row.ValueByName(1, QStringLiteral("F_ADMINISTROVAT")));
        createdLabel = label(row.ValueByName(1, QStringLiteral("VYTVORIL_KDY")), row.ValueByName(1, QStringLiteral("POPIS_VYTVORIL")));
        changedLabel = label(row.ValueByName(1, QStringLiteral("EDITOVAL_KDY")), row.ValueByName(1, QStringLiteral("POPIS_EDITOVAL")));
    }
    // The rights come from the edit, delete and admin groups; the read group does not enter.
    const EditorRights rights = RightsForRecord(editGroup, deleteGroup, adminGroup);
    m_readOnly = rights.readOnly;
    m_canDelete = rights.canDelete;
    m_rightsEditable = rights.rightsFrameEnabled;
    rtf = m_db.LoadBlob(withKey("Select poznamka from poznamky where (poznamky.poznamky_id=%d);", key), QStringLiteral("Poznamka"));
    return true;
}

void NoteEditorCore::SetContent(const QString &newName, const QString &newOrder, const QByteArray &newRtf) {
    name = newName;
    order = newOrder;
    rtf = newRtf;
    m_modified = true;
}

QString NoteEditorCore::Caption() const { return QStringLiteral("Zorva - editace záznamu (") + QString::number(m_slot) + QLatin1Char(')'); }

bool NoteEditorCore::Save() {
    bool saved = false;
    // A true return from m_guard.Save is treated as failure with text 1151. Otherwise the result
    // is what saveRecord returned, captured in saved.
    if (m_guard.Save(m_db, [&] { return saved = saveRecord(); })) {
        prompt().message(LangText(1151), Prompt::Kind::Error);
        return false;
    }
    return saved;
}

bool NoteEditorCore::saveRecord() {
    if (m_readOnly) {
        prompt().message(LangText(1023), Prompt::Kind::Error);
        return false;
    }
    const QString user = QString::number(Session::currentUserId());
    const QString now = QStringLiteral("CURRENT_TIMESTAMP");
    const QString rights = QString::number(readGroup) + QLatin1Char(',') + QString::number(editGroup) + QLatin1Char(',')
                           + QString::number(deleteGroup) + QLatin1Char(',') + QString::number(adminGroup);
    QStringList batch;
    int key = m_key;
    // The note is checked again, because an update of a missing row would succeed without writing
    // anything.
    if (key != 0 && m_db.SelectInt(withKey("select count(*) from poznamky where poznamky_id=%d;", key)) == 0) {
        // Deleted by another user meanwhile: an update would write nowhere and look saved.
        prompt().message(LangText(1050), Prompt::Kind::Error);
        return false;
    }
    if (key != 0) {
        // For an existing note the link statements come before the update. For a new note they
        // come after the insert, so the row with that key already exists.
        if (linkStatements)
            batch << linkStatements(key);
        batch << QStringLiteral("update poznamky set NAZEV=") + QuoteStr(name, 255) + QStringLiteral(",ZAKAZKA=") + QuoteStr(order, 20)
                     + QStringLiteral(",editoval_kdo=") + user + QStringLiteral(",editoval_kdy=") + now + QStringLiteral(",F_CIST=")
                     + QString::number(readGroup) + QStringLiteral(",F_EDITOVAT=") + QString::number(editGroup) + QStringLiteral(",F_SMAZAT=")
                     + QString::number(deleteGroup) + QStringLiteral(",F_ADMINISTROVAT=") + QString::number(adminGroup)
                     + QStringLiteral(" where poznamky_id=") + QString::number(key) + QLatin1Char(';');
    } else {
        // Reusing m_insertedKey keeps a repeated save from drawing a second id.
        key = m_insertedKey != 0 ? m_insertedKey : m_db.GenId(QStringLiteral("POZNAMKY_ID"));
        if (key <= 0) {
            prompt().message(QStringLiteral("GEN_ID(POZNAMKY_ID)"), Prompt::Kind::Error);
            return false;
        }
        if (m_insertedKey == 0)
            batch << QStringLiteral("insert into POZNAMKY(poznamky_id,NADRIZ_ID,NAZEV,ZAKAZKA,vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy,"
                                    "F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT)  values(")
                         + QString::number(key) + QLatin1Char(',') + QString::number(qMax(0, m_parentKey)) + QLatin1Char(',') + QuoteStr(name, 255)
                         + QLatin1Char(',') + QuoteStr(order, 20) + QLatin1Char(',') + user + QLatin1Char(',') + now + QLatin1Char(',') + user
                         + QLatin1Char(',') + now + QLatin1Char(',') + rights + QStringLiteral(");");
        else  // saved once already in this window: the second save updates that note
            batch << QStringLiteral("update poznamky set NAZEV=") + QuoteStr(name, 255) + QStringLiteral(",ZAKAZKA=") + QuoteStr(order, 20)
                         + QStringLiteral(",editoval_kdo=") + user + QStringLiteral(",editoval_kdy=") + now + QStringLiteral(" where poznamky_id=")
                         + QString::number(key) + QLatin1Char(';');
        if (linkStatements)
            batch << linkStatements(key);
    }
    // batch.value returns the failing statement, or the last one when failed is left at -1 or out
    // of range.
    int failed = -1;
    QString error = m_db.ExecSQLList(batch, &failed);
    if (!error.isEmpty()) {
        // When the guard reports a conflict, no message is shown here.
        if (m_guard.Conflicted())
            return false;
        prompt().message(batch.value(failed, batch.last()) + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
        return false;
    }
    // The key is remembered only after the batch succeeded. m_key stays 0, so Delete still answers
    // NotSaved and Release frees no lock for this note.
    if (m_key == 0)
        m_insertedKey = key;
    // The blob is written only once the row exists.
    error = m_db.SaveBlob(QStringLiteral("UPDATE_POZNAMKY_POZNAMKA"), key, rtf);
    if (!error.isEmpty()) {
        prompt().message(QStringLiteral("UPDATE_POZNAMKY_POZNAMKA\r\n") + error, Prompt::Kind::Error);
        return false;
    }
    // Others are notified only after both the row and the blob are saved.
    m_db.NotifyChange();
    return true;
}

bool NoteEditorCore::SaveButton() {
    if (!Save()) {
        // Text 1024 follows any failure, on top of whatever message Save or saveRecord already
        // showed.
        prompt().message(LangText(1024), Prompt::Kind::Error);
        return false;
    }
    m_modified = false;
    m_saved = true;
    return true;
}

NoteEditorCore::DeleteResult NoteEditorCore::Delete() {
    // The checks run in a fixed order: an unsaved note, then the right to delete, then child
    // notes, then the user's confirmation. Nothing is deleted before all four pass.
    if (m_key == 0)
        return DeleteResult::NotSaved;
    if (!m_canDelete) {
        prompt().message(LangText(1025), Prompt::Kind::Error);
        return DeleteResult::NoRight;
    }
    if (m_db.SelectInt(withKey("select count(*) from poznamky where nadriz_id=%d;", m_key)) > 0) {
        // Each "%s" in text 1048 becomes a line break.
        prompt().message(LangText(1048).replace(QLatin1String("%s"), QLatin1String("\r")), Prompt::Kind::Warning);
        return DeleteResult::HasChildren;
    }
    if (!prompt().ask(LangText(1026)))
        return DeleteResult::Cancelled;
    // The note and its address links are removed in one list.
    const QString error = m_db.ExecSQLList({withKey("delete from poznamky where poznamky_ID=%d", m_key),
                                            withKey("delete from spoj_adresar_zakl_poznamky where poznamky_ID=%d", m_key)});
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return DeleteResult::Failed;
    }
    m_db.NotifyChange();
    m_saved = true;
    m_modified = false;
    return DeleteResult::Deleted;
}

bool NoteEditorCore::Unlock() {
    // Unlocking only moves an editable note from mode 1 to mode 2.
    if (m_openMode != 1 || m_readOnly)
        return false;
    if (!m_db.ChangeLockMode(QStringLiteral("POZNAMKY"), m_key, 2)) {
        prompt().message(LangText(1120), Prompt::Kind::Error);
        return false;
    }
    m_openMode = 2;
    return true;
}

void NoteEditorCore::Release() {
    // The early return makes a second Release do nothing.
    if (!m_inUse)
        return;
    m_inUse = false;
    // Mode 0 or key 0 holds no record lock, so nothing is released then.
    if (m_openMode != 0 && m_key != 0)
        ReleaseRecordLock(m_db, QStringLiteral("POZNAMKY"), m_key);
}
