/*
 * Builds the SQL text that reads, updates, inserts, counts the uses of and deletes one row of
 * kj_auto, and runs the car editor's rules on it. CarEditorCore::Load fills `car` from that row,
 * or with the default group for key 0, and sets the read-only, delete and rights-box flags from
 * RightsForRecord. Save and Delete then check those flags and the data before they write. Save
 * takes a new key from the KJ_AUTO_ID generator only for a new car. Each successful write calls
 * NotifyChange.
 */
#include "careditor.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "security/rights.h"

namespace {

QString num(int n) { return QString::number(n); }

// The five group ids joined by commas in the insert's column order, F_CIST to F_ADMINISTROVAT;
// groups 3,3,3,4,1 give "3,3,3,4,1".
QString rightsValues(const CarData &c) {
    return num(c.readGroup) + QLatin1Char(',') + num(c.editGroup) + QLatin1Char(',') + num(c.deleteGroup) + QLatin1Char(',')
           + num(c.alarmGroup) + QLatin1Char(',') + num(c.adminGroup);
}

QString failure(const QString &statement, const QString &error) { return statement + QStringLiteral("\r\n") + error; }

}

// Load accepts the result only when it holds exactly one row.
QString CarLoadQuery(int key) {
    return QStringLiteral("Select SPZ,POPIS,F_CIST,F_EDITOVAT,F_SMAZAT,F_ALARM,F_ADMINISTROVAT from kj_auto where (kj_auto.kj_auto_id=")
           + num(key) + QStringLiteral(");");
}

// The creator columns are left alone; only the editor and the server's CURRENT_TIMESTAMP are
// written. Text goes through QuoteStr and numbers are written bare.
QString CarUpdateStatement(const CarData &c, int userId) {
    return QStringLiteral("update kj_auto set spz=") + QuoteStr(c.spz) + QStringLiteral(",popis=") + QuoteStr(c.popis)
           + QStringLiteral(",editoval_kdo=") + num(userId) + QStringLiteral(",editoval_kdy=CURRENT_TIMESTAMP,") + QStringLiteral("F_CIST=")
           + num(c.readGroup) + QStringLiteral(",F_EDITOVAT=") + num(c.editGroup) + QStringLiteral(",F_SMAZAT=") + num(c.deleteGroup)
           + QStringLiteral(",F_ALARM=") + num(c.alarmGroup) + QStringLiteral(",F_ADMINISTROVAT=") + num(c.adminGroup)
           + QStringLiteral(" where KJ_AUTO_ID=") + num(c.id);
}

// The key is written exactly as given, so the caller must have drawn it already. Creator and
// editor are both userId, and both timestamps come from the server.
QString CarInsertStatement(const CarData &c, int userId) {
    return QStringLiteral("insert into kj_auto(kj_auto_id,spz,popis,vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy,F_CIST,F_EDITOVAT,"
                          "F_SMAZAT,F_ALARM,F_ADMINISTROVAT)  values(")
           + num(c.id) + QLatin1Char(',') + QuoteStr(c.spz) + QLatin1Char(',') + QuoteStr(c.popis) + QLatin1Char(',') + num(userId)
           + QStringLiteral(",CURRENT_TIMESTAMP,") + num(userId) + QStringLiteral(",CURRENT_TIMESTAMP,") + rightsValues(c) + QStringLiteral(");");
}

// Counts the trips in kj that point at the car; Delete refuses to delete while the count is above
// zero.
QString CarUseQuery(int key) { return QStringLiteral("select count(*) from kj where (kj.kj_auto_id=") + num(key) + QStringLiteral(")"); }
QString CarDeleteStatement(int key) { return QStringLiteral("delete from kj_auto where KJ_AUTO_ID=") + num(key); }

// m_changed and car are reset before anything else, so a failed load leaves empty defaults rather
// than the previous car. The three rights flags keep their old values in that case.
bool CarEditorCore::Load(TSQLDATA &db, int key, QString *error) {
    m_changed = false;
    car = CarData{};
    if (key == 0) {
        const int g = Session::defaultGroupId();
        car.readGroup = car.editGroup = car.deleteGroup = car.alarmGroup = car.adminGroup = g;
    } else {
        TMKDATASET row;
        db.FillDataset(CarLoadQuery(key), row);
        // Zero rows and several rows both fail. The error pointer may be null, and then no text is
        // given.
        if (row.RecordCount() != 1) {
            if (error)
                *error = LangText(1050);
            return false;
        }
        car.id = key;
        // Dataset rows are numbered from 1.
        car.spz = row.ValueByName(1, QStringLiteral("SPZ"));
        car.popis = row.ValueByName(1, QStringLiteral("POPIS"));
        car.readGroup = row.ValueByName(1, QStringLiteral("F_CIST")).toInt();
        car.editGroup = row.ValueByName(1, QStringLiteral("F_EDITOVAT")).toInt();
        car.deleteGroup = row.ValueByName(1, QStringLiteral("F_SMAZAT")).toInt();
        car.alarmGroup = row.ValueByName(1, QStringLiteral("F_ALARM")).toInt();
        car.adminGroup = row.ValueByName(1, QStringLiteral("F_ADMINISTROVAT")).toInt();
    }
    // Only the edit, delete and admin groups decide the rights here; readGroup plays no part.
    const EditorRights rights = RightsForRecord(car.editGroup, car.deleteGroup, car.adminGroup);
    m_readOnly = rights.readOnly;
    m_mayDelete = rights.canDelete;
    m_rightsBox = rights.rightsFrameEnabled;
    return true;
}

CarWriteResult CarEditorCore::Save(TSQLDATA &db) {
    CarWriteResult r;
    // The rights check comes first, so a read-only user never sees a length message.
    if (m_readOnly) {
        r.error = LangText(1023);
        return r;
    }
    if (car.spz.size() > kCarSpzLength || car.popis.size() > kCarPopisLength) {
        // When both fields are too long, only the SPZ message is given. Lengths are counted before
        // trimming.
        r.error = car.spz.size() > kCarSpzLength ? QStringLiteral("SPZ může mít nejvýše 20 znaků.")
                                                  : QStringLiteral("Popis může mít nejvýše 100 znaků.");
        return r;
    }
    // Without a plate or a description the car could not be told apart in any list.
    if (car.spz.trimmed().isEmpty() && car.popis.trimmed().isEmpty()) {
        r.error = LangText(1041);
        return r;
    }
    const int user = Session::currentUserId();
    QString statement;
    int key = car.id;
    // The insert is built from a copy, so car.id stays 0 until the write succeeds. A failed insert
    // leaves the car new, and a retry draws a fresh key.
    if (key == 0) {
        key = db.GenId(QStringLiteral("KJ_AUTO_ID"));
        CarData fresh = car;
        fresh.id = key;
        statement = CarInsertStatement(fresh, user);
    } else {
        statement = CarUpdateStatement(car, user);
    }
    const QString error = db.ExecSQL(statement);
    if (!error.isEmpty()) {
        r.error = failure(statement, error);
        return r;
    }
    car.id = key;
    // The changed mark is cleared only on success, so a failed save keeps the edits marked
    // unsaved.
    m_changed = false;
    db.NotifyChange();
    r.ok = true;
    r.key = key;
    return r;
}

CarWriteResult CarEditorCore::Delete(TSQLDATA &db, const std::function<bool(const QString &)> &confirm) {
    CarWriteResult r;
    // A new car gives ok false with an empty error, the same result as a declined confirmation.
    if (IsNew())
        return r;
    if (!m_mayDelete) {
        r.error = LangText(1025);
        return r;
    }
    if (!confirm(LangText(1026)))
        return r;
    // The usage check runs only after the user has confirmed.
    if (db.SelectInt(CarUseQuery(car.id)) > 0) {
        r.error = LangText(1033);
        return r;
    }
    const QString statement = CarDeleteStatement(car.id);
    const QString error = db.ExecSQL(statement);
    if (!error.isEmpty()) {
        r.error = failure(statement, error);
        return r;
    }
    // car keeps the deleted id; r.key reports it to the caller.
    db.NotifyChange();
    r.ok = true;
    r.key = car.id;
    return r;
}
