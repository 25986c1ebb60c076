/*
 * Holds the editable date, time and text of one JU for an editor window numbered by slot, loads
 * them by key and saves them as an insert or an update. Open resets all state and must come first.
 * Save validates the texts before writing and, after an insert, keeps the new key, so a later Save
 * updates the same row.
 */
#include "jueditor.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"

namespace {
QString num(int n) { return QString::number(n); }
}

bool JuEditorCore::Open(int key, int slot) {
    // In use stays set for a new JU and for a loaded one; only a key with no row clears it and
    // returns false.
    m_inUse = true;
    m_slot = slot;
    m_key = key;
    m_changed = m_saved = false;
    date.clear();
    time.clear();
    text.clear();
    if (key == 0)
        return true;
    TMKDATASET row;
    m_db.FillDataset(QStringLiteral("Select DATUM,CAS,NAZEV from JU where (JU_ID=") + num(key) + QStringLiteral(");"), row);
    if (row.RecordCount() < 1) {
        m_inUse = false;
        return false;
    }
    // Only the date part of DATUM and the time part of CAS are kept, trimmed, in the form Save
    // later validates.
    date = DatePart(row.ValueByName(1, QStringLiteral("DATUM")).trimmed());
    time = TimePart(row.ValueByName(1, QStringLiteral("CAS")).trimmed()).trimmed();
    text = row.ValueByName(1, QStringLiteral("NAZEV"));
    return true;
}

// For slot 2: text 1071 followed by " (2)".
QString JuEditorCore::Caption() const { return LangText(1071) + QStringLiteral(" (") + num(m_slot) + QLatin1Char(')'); }

QString JuEditorCore::InsertStatement(int userId) const {
    // The text is cut to 255 characters and CAS gets date and time together; the six trailing
    // zeros fill typ_zaznamu through vyreseno.
    return QStringLiteral("insert into JU(datum,cas,nazev,uzivatel_id,vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy,typ_zaznamu,typ_akce,"
                          "odkud,odkud_id,priorita,vyreseno)  values(")
           + DateTextToSQL(date) + QLatin1Char(',') + DateTimeToSQL(date, time) + QLatin1Char(',') + QuoteStr(text.left(255)) + QLatin1Char(',')
           + num(userId) + QLatin1Char(',') + num(userId) + QStringLiteral(",CURRENT_TIMESTAMP,") + num(userId)
           + QStringLiteral(",CURRENT_TIMESTAMP,0,0,0,0,0,0);");
}

QString JuEditorCore::UpdateStatement(int userId) const {
    return QStringLiteral("update JU set DATUM=") + DateTextToSQL(date) + QStringLiteral(",CAS=") + DateTimeToSQL(date, time) + QStringLiteral(",NAZEV=")
           + QuoteStr(text.left(255)) + QStringLiteral(",EDITOVAL_KDO=") + num(userId) + QStringLiteral(",EDITOVAL_KDY=CURRENT_TIMESTAMP where JU_ID=")
           + num(m_key) + QLatin1Char(';');
}

JuEditorCore::SaveResult JuEditorCore::Save(QString *error) {
    const QString d = date.trimmed();
    const QString t = time.trimmed();
    // A date is required, must parse and must not be "00.00.0"; an empty time is allowed, and any
    // other time must parse. Invalid input writes nothing.
    if (d.isEmpty() || d == QLatin1String("00.00.0") || !ParseDateText(d).isValid() || (!t.isEmpty() && !ParseTimeText(t).isValid()))
        return SaveResult::Invalid;
    const int user = Session::currentUserId();
    QString statement;
    QString dbError;
    if (m_key == 0) {
        statement = InsertStatement(user);
        QString returning = statement;
        // chop(1) drops the final ";" so that "returning JU_ID" can be appended and the new key
        // comes back from the same statement.
        returning.chop(1);
        returning += QStringLiteral(" returning JU_ID;");
        int key = 0;
        dbError = m_db.RunWrite([&](TDataModuleIb::Transaction &tx) {
            QString e;
            key = tx.selectInt(returning, &e);
            return e;
        });
        // The key is taken only after a successful write, so a failed insert leaves the editor on
        // a new JU.
        if (dbError.isEmpty())
            m_key = key;
    } else {
        statement = UpdateStatement(user);
        dbError = m_db.ExecSQL(statement);
    }
    if (!dbError.isEmpty()) {
        // The text names the failed statement, then the database message; error may be null.
        if (error)
            *error = statement + QLatin1Char('\n') + dbError;
        return SaveResult::Failed;
    }
    // The state changes and NotifyChange happen only after a successful write.
    m_changed = false;
    m_saved = true;
    m_db.NotifyChange();
    return SaveResult::Saved;
}
