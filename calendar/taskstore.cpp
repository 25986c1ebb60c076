/*
 * Reads, validates and writes tasks of table ukoly as hand-built SQL. SaveTask checks the change
 * right and the inputs, takes a new key for a new task, and passes the statements of TaskSaveBatch
 * with the note to WriteWithNote. LoadTask reads one row and then the task's categories, address
 * links and note in separate queries. DeleteTask runs three deletes through RunDelete, but only
 * with the delete right.
 */
#include "taskstore.h"

#include "itemstore.h"

#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"

using namespace ItemStore;

namespace {
QString num(int n) { return QString::number(n); }
// Blank input is accepted. Otherwise the trimmed text must parse.
bool dateValidOrEmpty(const QString &text) { return text.trimmed().isEmpty() || ParseDateText(text.trimmed()).isValid(); }
bool timeValidOrEmpty(const QString &text) { return text.trimmed().isEmpty() || ParseTimeText(text.trimmed()).isValid(); }
}  // namespace

void SetDefaultRights(TaskData &task, int groupId) {
    task.readGroup = task.editGroup = task.deleteGroup = task.alarmGroup = task.adminGroup = groupId;
}

bool TaskInputsValid(const TaskData &t) {
    // Only the due date is required; the due time and the alarm date and time may be blank.
    return ParseDateText(t.date.trimmed()).isValid() && timeValidOrEmpty(t.timeTo) && dateValidOrEmpty(t.alarmDate)
           && timeValidOrEmpty(t.alarmTime);
}

QStringList TaskSaveBatch(const TaskData &t, int newKey, int userId) {
    QStringList batch;
    const bool isNew = t.id == 0;
    // newKey is used only for a task whose id is 0.
    const int key = isNew ? newKey : t.id;
    const QString date = t.date.trimmed();
    const QString due = DateTimeToSQL(date, t.timeTo);
    const QString alarmStamp = DateTimeToSQL(t.alarmDate, t.alarmTime);
    if (isNew) {
        // A new row gets the current user and CURRENT_TIMESTAMP as both creator and last editor.
        // QuoteStr is given the column widths 20 and 255.
        batch << QStringLiteral("insert into ukoly(UKOLY_ID,ZAKAZKA,datum,cas_do,AKTIVNI,NAZEV,ALARM,ALARM_DATUM,ALARM_CAS,ALARM_TYP_AKCE,"
                                "ALARM_AKCE,vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy,F_CIST,F_EDITOVAT,F_SMAZAT,F_ALARM,"
                                "F_ADMINISTROVAT)  values(")
                     + num(key) + QLatin1Char(',') + QuoteStr(t.orderCode, 20) + QLatin1Char(',') + DateTextToSQL(date) + QLatin1Char(',')
                     + due + QLatin1Char(',') + BoolToSQL(t.active) + QLatin1Char(',') + QuoteStr(t.title, 255) + QLatin1Char(',')
                     + BoolToSQL(t.alarm) + QLatin1Char(',') + DateTextToSQL(t.alarmDate) + QLatin1Char(',') + alarmStamp
                     + QLatin1Char(',') + num(t.alarmType) + QLatin1Char(',') + QuoteStr(t.alarmFile, 255) + QLatin1Char(',')
                     + num(userId) + QStringLiteral(",CURRENT_TIMESTAMP,") + num(userId) + QStringLiteral(",CURRENT_TIMESTAMP,")
                     + num(t.readGroup) + QLatin1Char(',') + num(t.editGroup) + QLatin1Char(',') + num(t.deleteGroup) + QLatin1Char(',')
                     + num(t.alarmGroup) + QLatin1Char(',') + num(t.adminGroup) + QStringLiteral(");");
    } else {
        batch << QStringLiteral("update ukoly set ZAKAZKA=") + QuoteStr(t.orderCode, 20) + QStringLiteral(",datum=") + DateTextToSQL(date)
                     + QStringLiteral(",cas_do=") + due + QStringLiteral(",aktivni=") + BoolToSQL(t.active) + QStringLiteral(",NAZEV=")
                     + QuoteStr(t.title, 255) + QStringLiteral(",ALARM=") + BoolToSQL(t.alarm) + QStringLiteral(",ALARM_DATUM=")
                     + DateTextToSQL(t.alarmDate) + QStringLiteral(",ALARM_CAS=") + alarmStamp + QStringLiteral(",ALARM_TYP_AKCE=")
                     + num(t.alarmType) + QStringLiteral(",ALARM_AKCE=") + QuoteStr(t.alarmFile, 255) + QStringLiteral(",editoval_kdo=")
                     + num(userId) + QStringLiteral(",editoval_kdy=CURRENT_TIMESTAMP,F_CIST=") + num(t.readGroup)
                     + QStringLiteral(",F_EDITOVAT=") + num(t.editGroup) + QStringLiteral(",F_SMAZAT=") + num(t.deleteGroup)
                     + QStringLiteral(",F_ALARM=") + num(t.alarmGroup) + QStringLiteral(",F_ADMINISTROVAT=") + num(t.adminGroup)
                     + QStringLiteral(" where UKOLY_ID=") + num(key);
        // An update drops every category link of the task, and CategoryInserts then writes the
        // current list, so the stored links always match `categories`. A new task has no links to
        // drop.
        batch << QStringLiteral("Delete from UKOLY_KAT where UKOLY_ID=") + num(key);
    }
    batch << CategoryInserts(QStringLiteral("ukoly"), key, t.categories);
    // The last argument tells AddressLinkStatements whether the record already existed.
    batch << AddressLinkStatements(QStringLiteral("ukoly"), key, t.addressLinks, !isNew);
    return batch;
}

EventWriteResult SaveTask(TSQLDATA &db, const TaskData &task, bool mayChange) {
    EventWriteResult r;
    if (!mayChange) {
        r.error = LangText(1023);
        return r;
    }
    if (!TaskInputsValid(task)) {
        r.error = LangText(1024);
        return r;
    }
    int key = task.id;
    if (key == 0) {
        key = TakeKey(db, QStringLiteral("UKOLY_ID"), &r.error);
        // TakeKey has already put its reason into r.error.
        if (key <= 0)
            return r;
    }
    // The note is written for a new task or when the window marked it modified.
    return WriteWithNote(db, TaskSaveBatch(task, key, Session::currentUserId()), key, QStringLiteral("UPDATE_UKOLY_POZNAMKA"), task.note,
                         task.id == 0 || task.noteModified);
}

QString LoadTaskQuery(int key) {
    return QStringLiteral("Select ukoly.ZAKAZKA,ukoly.DATUM,ukoly.CAS_DO,ukoly.AKTIVNI,ukoly.NAZEV,ukoly.ALARM,ukoly.ALARM_DATUM,"
                          "ukoly.ALARM_CAS,ukoly.ALARM_TYP_AKCE,ukoly.ALARM_AKCE,ukoly.F_CIST,ukoly.F_EDITOVAT,ukoly.F_SMAZAT,"
                          "ukoly.F_ALARM,ukoly.F_ADMINISTROVAT,ukoly.VYTVORIL_KDY,ukoly.EDITOVAL_KDY,v.popis as POPIS_VYTVORIL,"
                          "e.popis as POPIS_EDITOVAL from ukoly left join uzivatel v on (ukoly.VYTVORIL_KDO=v.uzivatel_id) "
                          "left join uzivatel e on (ukoly.EDITOVAL_KDO=e.uzivatel_id) where (ukoly.UKOLY_ID=")
           + num(key) + QStringLiteral(");");
}

QString TaskCategoriesQuery(int key) {
    // The left join from ku_c_kat lists every category, with link columns null for categories the
    // task lacks.
    return QStringLiteral("select KU_C_KAT_NAZEV,KU_C_KAT_BARVA,ku_c_kat.KU_C_KAT_ID as KU_C_KAT_ID,ukoly_kat.UKOLY_KAT_ID as KU_KAT_ID,"
                          "ukoly_kat.HLAVNI as HLAVNI from ku_c_kat LEFT JOIN ukoly_kat on (ukoly_kat.ukoly_id=")
           + num(key) + QStringLiteral(") and (ukoly_kat.ku_c_kat_id=ku_c_kat.ku_c_kat_id);");
}

bool LoadTask(TSQLDATA &db, int key, TaskData &t, QString *error) {
    TMKDATASET row;
    db.FillDataset(LoadTaskQuery(key), row);
    // A missing row returns 1050 and leaves t untouched.
    if (row.RecordCount() < 1) {
        if (error)
            *error = LangText(1050);
        return false;
    }
    t = TaskData{};
    t.id = key;
    // Record 1 is the first and only row of the dataset.
    auto v = [&](const char *name) { return row.ValueByName(1, QLatin1String(name)); };
    t.orderCode = v("ZAKAZKA");
    t.date = StoredDatePart(v("DATUM"));
    t.timeTo = StoredTimePart(v("CAS_DO"));
    // Flags are true only for exactly "1" after trimming.
    t.active = v("AKTIVNI").trimmed() == QLatin1String("1");
    t.title = v("NAZEV");
    t.alarm = v("ALARM").trimmed() == QLatin1String("1");
    t.alarmDate = StoredDatePart(v("ALARM_DATUM"));
    t.alarmTime = StoredTimePart(v("ALARM_CAS"));
    t.alarmType = v("ALARM_TYP_AKCE").toInt();
    t.alarmFile = v("ALARM_AKCE");
    t.readGroup = v("F_CIST").toInt();
    t.editGroup = v("F_EDITOVAT").toInt();
    t.deleteGroup = v("F_SMAZAT").toInt();
    t.alarmGroup = v("F_ALARM").toInt();
    t.adminGroup = v("F_ADMINISTROVAT").toInt();
    // Label as "timestamp-user description"; with no matching user only the timestamp and "-"
    // remain.
    t.createdLabel = v("VYTVORIL_KDY") + QLatin1Char('-') + v("POPIS_VYTVORIL");
    t.editedLabel = v("EDITOVAL_KDY") + QLatin1Char('-') + v("POPIS_EDITOVAL");
    t.categories = ReadCategoryLinks(db, TaskCategoriesQuery(key));
    t.addressLinks = ReadAddressLinks(db, QStringLiteral("ukoly"), key);
    t.note = db.LoadBlob(QStringLiteral("Select poznamka from ukoly where (ukoly.UKOLY_ID=") + num(key) + QStringLiteral(");"),
                         QStringLiteral("POZNAMKA"));
    t.noteModified = false;
    return true;
}

QStringList TaskDeleteBatch(int key) {
    // Removes the task row, its address links and its category links, in that order.
    return {QStringLiteral("delete from ukoly where UKOLY_ID=") + num(key),
            QStringLiteral("delete from spoj_adresar_zakl_UKOLY where UKOLY_id=") + num(key),
            QStringLiteral("delete from ukoly_kat where UKOLY_ID=") + num(key)};
}

EventWriteResult DeleteTask(TSQLDATA &db, int key, bool mayDelete) {
    // Without the right, no statement runs and only error 1025 is returned.
    if (!mayDelete) {
        EventWriteResult r;
        r.error = LangText(1025);
        return r;
    }
    return RunDelete(db, TaskDeleteBatch(key), key);
}
