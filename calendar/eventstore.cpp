/*
 * Builds, runs and reads back the SQL for calendar events and for the calendar's category list. A
 * save first checks the change right and the input texts, then takes a generator key for a new
 * event. It then hands the statements from EventSaveBatch to WriteWithNote, which runs them and
 * writes the note afterwards. Loading reads the event row by column name from the first record,
 * then the category links, the address links and the note. Deleting goes through RunDelete. The
 * category functions each run a single statement on ku_c_kat and call NotifyChange only when it
 * succeeds.
 */
#include "eventstore.h"

#include "itemstore.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"

namespace {

QString num(int n) { return QString::number(n); }

// Blank or whitespace-only text counts as valid, and the text is trimmed before parsing, so
// surrounding spaces never make an entry fail.
bool dateValidOrEmpty(const QString &text) { return text.trimmed().isEmpty() || ParseDateText(text.trimmed()).isValid(); }
bool timeValidOrEmpty(const QString &text) { return text.trimmed().isEmpty() || ParseTimeText(text.trimmed()).isValid(); }

using namespace ItemStore;

} // namespace

// A key of 0 or less from GenId counts as failure just like a SqlReadError. In both cases *error
// starts with the statement that asks the generator, so the message names the generator; the
// exception's text follows after a line break. Callers test the result with key <= 0.
int TakeKey(TSQLDATA &db, const QString &generator, QString *error) {
    try {
        const int key = db.GenId(generator);
        if (key > 0)
            return key;
        *error = QStringLiteral("select GEN_ID(") + generator + QStringLiteral(",1) from rdb$database;");
    } catch (const SqlReadError &e) {
        *error = QStringLiteral("select GEN_ID(") + generator + QStringLiteral(",1) from rdb$database;\n") + QString::fromUtf8(e.what());
    }
    return 0;
}

void SetDefaultRights(EventData &event, int groupId) {
    // The chained assignment puts the one group into all five rights.
    event.readGroup = event.editGroup = event.deleteGroup = event.alarmGroup = event.adminGroup = groupId;
}

bool EventInputsValid(const EventData &event) {
    // The event date must parse to a real day, so an empty date fails. The other four texts may be
    // empty.
    const QDate day = ParseDateText(event.date.trimmed());
    return day.isValid() && timeValidOrEmpty(event.timeFrom) && timeValidOrEmpty(event.timeTo)
           && dateValidOrEmpty(event.alarmDate) && timeValidOrEmpty(event.alarmTime);
}

// An id of 0 means an insert under newKey; any other id means an update of that row, and newKey is
// ignored. Both times are joined to the event's trimmed date, and the alarm time to the alarm
// date.
QStringList EventSaveBatch(const EventData &e, int newKey, int userId) {
    QStringList batch;
    const bool isNew = e.id == 0;
    const int key = isNew ? newKey : e.id;
    const QString date = e.date.trimmed();
    const QString from = DateTimeToSQL(date, e.timeFrom);
    const QString to = DateTimeToSQL(date, e.timeTo);
    const QString alarmStamp = DateTimeToSQL(e.alarmDate, e.alarmTime);
    // The order is F_CIST, F_EDITOVAT, F_SMAZAT, F_ALARM, F_ADMINISTROVAT, as in the insert's
    // column list; groups 3,3,3,3,1 give the text "3,3,3,3,1".
    const QString rights = num(e.readGroup) + QLatin1Char(',') + num(e.editGroup) + QLatin1Char(',') + num(e.deleteGroup)
                           + QLatin1Char(',') + num(e.alarmGroup) + QLatin1Char(',') + num(e.adminGroup);
    if (isNew) {
        // A new row gets userId as both creator and last editor, with the server's
        // CURRENT_TIMESTAMP for both moments.
        batch << QStringLiteral("insert into ku(ku_id,ZAKAZKA,datum,cas_od,cas_do,CELY_DEN,AKTIVNI,NAZEV,ALARM,ALARM_DATUM,ALARM_CAS,"
                                "ALARM_TYP_AKCE,ALARM_AKCE,vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy,F_CIST,F_EDITOVAT,"
                                "F_SMAZAT,F_ALARM,F_ADMINISTROVAT)  values(")
                     + num(key) + QLatin1Char(',') + QuoteStr(e.orderCode, 20) + QLatin1Char(',') + DateTextToSQL(date)
                     + QLatin1Char(',') + from + QLatin1Char(',') + to + QLatin1Char(',') + BoolToSQL(e.wholeDay) + QLatin1Char(',')
                     + BoolToSQL(e.active) + QLatin1Char(',') + QuoteStr(e.title, 255) + QLatin1Char(',') + BoolToSQL(e.alarm)
                     + QLatin1Char(',') + DateTextToSQL(e.alarmDate) + QLatin1Char(',') + alarmStamp + QLatin1Char(',')
                     + num(e.alarmType) + QLatin1Char(',') + QuoteStr(e.alarmFile, 255) + QLatin1Char(',') + num(userId)
                     + QStringLiteral(",CURRENT_TIMESTAMP,") + num(userId) + QStringLiteral(",CURRENT_TIMESTAMP,") + rights
                     + QStringLiteral(");");
    } else {
        // The update writes only the editoval columns, so the creator and creation time stay as
        // stored.
        batch << QStringLiteral("update ku set datum=") + DateTextToSQL(date) + QStringLiteral(",ZAKAZKA=") + QuoteStr(e.orderCode, 20)
                     + QStringLiteral(",cas_od=") + from + QStringLiteral(",cas_do=") + to + QStringLiteral(",cely_den=")
                     + BoolToSQL(e.wholeDay) + QStringLiteral(",aktivni=") + BoolToSQL(e.active) + QStringLiteral(",NAZEV=")
                     + QuoteStr(e.title, 255) + QStringLiteral(",ALARM=") + BoolToSQL(e.alarm) + QStringLiteral(",ALARM_DATUM=")
                     + DateTextToSQL(e.alarmDate) + QStringLiteral(",ALARM_CAS=") + alarmStamp + QStringLiteral(",ALARM_TYP_AKCE=")
                     + num(e.alarmType) + QStringLiteral(",ALARM_AKCE=") + QuoteStr(e.alarmFile, 255) + QStringLiteral(",editoval_kdo=")
                     + num(userId) + QStringLiteral(",editoval_kdy=CURRENT_TIMESTAMP,F_CIST=") + num(e.readGroup)
                     + QStringLiteral(",F_EDITOVAT=") + num(e.editGroup) + QStringLiteral(",F_SMAZAT=") + num(e.deleteGroup)
                     + QStringLiteral(",F_ALARM=") + num(e.alarmGroup) + QStringLiteral(",F_ADMINISTROVAT=") + num(e.adminGroup)
                     + QStringLiteral(" where KU_ID=") + num(key);
        // The event's old category rows go first, so that CategoryInserts can write the current
        // list in full. A new event has none, so only this path deletes.
        batch << QStringLiteral("Delete from KU_KAT where KU_ID=") + num(key);
    }
    // Both paths end with the categories and then the address links; the links delete their old
    // rows only for an existing event. An existing event with one category and two addresses gives
    // six statements: update, delete categories, one insert, delete links, two inserts.
    batch << CategoryInserts(QStringLiteral("ku"), key, e.categories);
    batch << AddressLinkStatements(QStringLiteral("ku"), key, e.addressLinks, !isNew);
    return batch;
}

// The checks run in a fixed order: the right, then the input texts, then the key. The first
// failure returns with r.ok false and its error text.
EventWriteResult SaveEvent(TSQLDATA &db, const EventData &event, bool mayChange) {
    EventWriteResult r;
    if (!mayChange) {
        r.error = LangText(1023);
        return r;
    }
    if (!EventInputsValid(event)) {
        r.error = LangText(1024);
        return r;
    }
    int key = event.id;
    if (key == 0) {
        // The generator is only asked once both checks have passed, so a refused save takes no
        // key.
        key = TakeKey(db, QStringLiteral("KU_ID"), &r.error);
        // TakeKey has already written the error text into r.error.
        if (key <= 0)
            return r;
    }
    // The note is written always for a new event, and for an existing one only when noteModified
    // is set. LoadEvent clears that flag, while the struct's default leaves it set.
    return WriteWithNote(db, EventSaveBatch(event, key, Session::currentUserId()), key, QStringLiteral("UPDATE_KU_POZNAMKA"), event.note,
                         event.id == 0 || event.noteModified);
}

// The left joins keep the event row even when its creator or editor has no uzivatel row.
QString LoadEventQuery(int key) {
    return QStringLiteral("Select ku.DATUM,ku.CAS_OD,ku.CAS_DO,ku.ZAKAZKA,ku.CELY_DEN,ku.AKTIVNI,ku.NAZEV,ku.ALARM,ku.ALARM_DATUM,"
                          "ku.ALARM_CAS,ku.ALARM_TYP_AKCE,ku.ALARM_AKCE,ku.F_CIST,ku.F_EDITOVAT,ku.F_SMAZAT,ku.F_ALARM,"
                          "ku.F_ADMINISTROVAT,ku.VYTVORIL_KDY,ku.EDITOVAL_KDY,ku.KU_TYP,v.popis as POPIS_VYTVORIL,"
                          "e.popis as POPIS_EDITOVAL from ku left join uzivatel v on (ku.VYTVORIL_KDO=v.uzivatel_id) "
                          "left join uzivatel e on (ku.EDITOVAL_KDO=e.uzivatel_id) where (ku.ku_id=")
           + num(key) + QStringLiteral(");");
}

// The LEFT JOIN from ku_c_kat lists every category. KU_KAT_ID is empty where this event has no
// link, and ReadCategoryLinks relies on that to keep only the linked ones.
QString EventCategoriesQuery(int key) {
    return QStringLiteral("select KU_C_KAT_NAZEV,KU_C_KAT_BARVA,ku_c_kat.KU_C_KAT_ID as KU_C_KAT_ID,KU_KAT_ID,ku_kat.HLAVNI as HLAVNI from ku_c_kat "
                          "LEFT JOIN ku_kat on (ku_kat.ku_id=")
           + num(key) + QStringLiteral(") and (ku_kat.ku_c_kat_id=ku_c_kat.ku_c_kat_id);");
}

// A new event has no links yet, so this is the plain category list.
QString NewEventCategoriesQuery() { return QStringLiteral("select KU_C_KAT_NAZEV,KU_C_KAT_BARVA,KU_C_KAT_ID from ku_c_kat;"); }

// Records are numbered from 1. On failure e is left as it was; on success it is reset first, so no
// field of an earlier event survives.
bool LoadEvent(TSQLDATA &db, int key, EventData &e, QString *error) {
    TMKDATASET row;
    db.FillDataset(LoadEventQuery(key), row);
    if (row.RecordCount() < 1) {
        if (error)
            *error = LangText(1050);
        return false;
    }
    e = EventData{};
    e.id = key;
    auto v = [&](const char *name) { return row.ValueByName(1, QLatin1String(name)); };
    e.date = StoredDatePart(v("DATUM"));
    e.timeFrom = StoredTimePart(v("CAS_OD"));
    e.timeTo = StoredTimePart(v("CAS_DO"));
    e.orderCode = v("ZAKAZKA");
    // wholeDay and alarm are set only by exactly "1", while active is cleared only by exactly "0";
    // an empty AKTIVNI therefore loads as active.
    e.wholeDay = v("CELY_DEN").trimmed() == QLatin1String("1");
    e.active = v("AKTIVNI").trimmed() != QLatin1String("0");
    e.title = v("NAZEV");
    e.alarm = v("ALARM").trimmed() == QLatin1String("1");
    e.alarmDate = StoredDatePart(v("ALARM_DATUM"));
    e.alarmTime = StoredTimePart(v("ALARM_CAS"));
    e.alarmType = v("ALARM_TYP_AKCE").toInt();
    e.alarmFile = v("ALARM_AKCE");
    e.readGroup = v("F_CIST").toInt();
    e.editGroup = v("F_EDITOVAT").toInt();
    e.deleteGroup = v("F_SMAZAT").toInt();
    e.alarmGroup = v("F_ALARM").toInt();
    e.adminGroup = v("F_ADMINISTROVAT").toInt();
    e.kind = v("KU_TYP").toInt();
    // Each label is the stored timestamp text, '-', and the user's name from the joined row.
    e.createdLabel = v("VYTVORIL_KDY") + QLatin1Char('-') + v("POPIS_VYTVORIL");
    e.editedLabel = v("EDITOVAL_KDY") + QLatin1Char('-') + v("POPIS_EDITOVAL");

    // The category and address reads each run their own query after the row.
    e.categories = ReadCategoryLinks(db, EventCategoriesQuery(key));
    e.addressLinks = ReadAddressLinks(db, QStringLiteral("ku"), key);
    e.note = db.LoadBlob(QStringLiteral("Select poznamka from ku where (ku.ku_id=") + num(key) + QStringLiteral(");"),
                         QStringLiteral("POZNAMKA"));
    // Cleared after the note is read, so saving without touching the note skips
    // UPDATE_KU_POZNAMKA.
    e.noteModified = false;
    return true;
}

// Three statements run as one batch: the event row, its address links, then its category rows.
QStringList EventDeleteBatch(int key) {
    return {QStringLiteral("delete from ku where ku_id=") + num(key), QStringLiteral("delete from spoj_adresar_zakl_ku where ku_id=") + num(key),
            QStringLiteral("delete from ku_kat where ku_id=") + num(key)};
}

EventWriteResult DeleteEvent(TSQLDATA &db, int key, bool mayDelete) {
    EventWriteResult r;
    if (!mayDelete) {
        r.error = LangText(1025);
        return r;
    }
    // Nothing checks that the event still exists; RunDelete reports only a failing statement.
    return RunDelete(db, EventDeleteBatch(key), key);
}

// The input must be exactly six hex digits after trimming. The red and blue bytes are swapped into
// the low-byte-red layout: "FF8000" gives rgb 0xFF8000, then 0xFF | 0x8000 | 0 = 0x80FF, which is
// 33023. On failure the result is 0 and *ok is false.
int ColourFromRgbText(const QString &rrggbb, bool *ok) {
    const QString t = rrggbb.trimmed();
    bool good = t.size() == 6;
    const uint rgb = good ? t.toUInt(&good, 16) : 0;
    if (ok)
        *ok = good;
    if (!good)
        return 0;
    return int(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// The name goes through QuoteStr with 50, the same value the update uses.
QString CategoryInsertStatement(int key, const QString &name, int colour, int order) {
    return QStringLiteral("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva,ku_c_kat_poradi) values(") + num(key)
           + QLatin1Char(',') + QuoteStr(name, 50) + QLatin1Char(',') + num(colour) + QLatin1Char(',') + num(order) + QLatin1Char(')');
}

QString CategoryUpdateStatement(int key, const QString &name, int colour, int order) {
    return QStringLiteral("update ku_c_kat set ku_c_kat_nazev=") + QuoteStr(name, 50) + QStringLiteral(",ku_c_kat_barva=") + num(colour)
           + QStringLiteral(",ku_c_kat_poradi=") + num(order) + QStringLiteral(" where ku_c_kat_id=") + num(key) + QLatin1Char(';');
}

// One row from rdb$database holds the sum of the category's uses in ku_kat and in ukoly_kat.
QString CategoryUseQuery(int key) {
    return QStringLiteral("select (select count(*) from ku_kat where (ku_c_kat_id=") + num(key)
           + QStringLiteral("))+(select count(*) from ukoly_kat where (ku_c_kat_id=") + num(key)
           + QStringLiteral(")) from rdb$database");
}

// On success the result carries the new key. ExecSQL's empty text means success; otherwise the
// statement and the server's text go into r.error.
EventWriteResult AddCategory(TSQLDATA &db, const QString &name, int colour, int order) {
    EventWriteResult r;
    // The key is taken first so that the caller learns it; the trigger leaves a given key alone.
    const int key = TakeKey(db, QStringLiteral("KU_C_KAT_ID"), &r.error);
    if (key <= 0)
        return r;
    const QString sql = CategoryInsertStatement(key, name, colour, order);
    const QString error = db.ExecSQL(sql);
    if (!error.isEmpty()) {
        r.error = sql + QLatin1Char('\n') + error;
        return r;
    }
    // Notified only after a successful insert, so a failed insert leaves the other stations alone.
    db.NotifyChange();
    r.ok = true;
    r.key = key;
    return r;
}

EventWriteResult SaveCategory(TSQLDATA &db, int key, const QString &name, int colour, int order) {
    // Key 0 marks a category not yet stored.
    if (key == 0)
        return AddCategory(db, name, colour, order);
    EventWriteResult r;
    const QString sql = CategoryUpdateStatement(key, name, colour, order);
    const QString error = db.ExecSQL(sql);
    if (!error.isEmpty()) {
        r.error = sql + QLatin1Char('\n') + error;
        return r;
    }
    db.NotifyChange();
    r.ok = true;
    r.key = key;
    return r;
}

EventWriteResult DeleteCategory(TSQLDATA &db, int key) {
    EventWriteResult r;
    // Any nonzero count refuses the delete before any statement runs.
    if (db.SelectInt(CategoryUseQuery(key)) != 0) {
        r.error = LangText(1033);
        return r;
    }
    const QString sql = QStringLiteral("delete from ku_c_kat where ku_c_kat_id=") + num(key);
    const QString error = db.ExecSQL(sql);
    if (!error.isEmpty()) {
        r.error = sql + QLatin1Char('\n') + error;
        return r;
    }
    db.NotifyChange();
    r.ok = true;
    r.key = key;
    return r;
}
