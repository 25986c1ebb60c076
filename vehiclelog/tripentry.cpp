/*
 * Loads addresses, stored distances and usual reasons for the trip entry form, and writes trips,
 * distances and reasons into the kj tables. TripEntryCore holds the form's state: the origin and
 * destination, which of them a picked address fills, the kilometres, reason, date and whether
 * saving is enabled. TakeAddress fills one end. Filling the destination also looks up the stored
 * distance and the usual reason. Save turns the state into TripData through Trip() and hands it to
 * SaveTrip, which gives the trip the next order number of its date. The settings live in the
 * KNIHA_JIZD section of the INI file.
 */
#include "tripentry.h"

#include "data/inifile.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "records/address/addresslinks.h"

#include <QRandomGenerator>
#include <cmath>

namespace {

QString num(int n) { return QString::number(n); }

// Distances are whole kilometres; the columns are decimal.
int km(const QString &text) { return int(std::lround(text.trimmed().toDouble())); }

const QString kSection = QStringLiteral("KNIHA_JIZD");

// Fills the first and the second "%d" in turn; "from %d to %d" with 5 and 8 gives "from 5 to 8". A
// missing placeholder is simply not filled.
QString twoNumbers(const QString &text, int a, int b) {
    QString out = text;
    const qsizetype first = out.indexOf(QStringLiteral("%d"));
    if (first >= 0)
        out.replace(first, 2, num(a));
    const qsizetype second = out.indexOf(QStringLiteral("%d"));
    if (second >= 0)
        out.replace(second, 2, num(b));
    return out;
}

}

// value() gives an empty string past the end, so a shorter list clears the remaining fields. The
// order matches the column lists used for reading.
void TripAddress::setFields(const QStringList &values) {
    nazev = values.value(0);
    jmeno = values.value(1);
    prijmeni = values.value(2);
    ulice = values.value(3);
    psc = values.value(4);
    mesto = values.value(5);
    stat = values.value(6);
}

QString DistanceQuery(int fromId, int toId) {
    return QStringLiteral("select vzdalenost,vzdalenost_max from kj_vzdalenost where (od_adresar_zakl_id=") + num(fromId)
           + QStringLiteral(") and (do_adresar_zakl_id=") + num(toId) + QStringLiteral(");");
}

// Unlike DistanceQuery, this also reads the row's id, which SaveDistance needs to delete an old
// row. Both queries look in one direction only, from od to do.
QString DistanceRowQuery(int fromId, int toId) {
    return QStringLiteral("select kj_vzdalenost_id,vzdalenost,vzdalenost_max from kj_vzdalenost where (od_adresar_zakl_id=") + num(fromId)
           + QStringLiteral(") and (do_adresar_zakl_id=") + num(toId) + QStringLiteral(");");
}

QString DistanceInsertStatement(int fromId, int toId, int min, int max) {
    return QStringLiteral("insert into kj_vzdalenost(od_adresar_zakl_id,do_adresar_zakl_id,vzdalenost,vzdalenost_max)  values(") + num(fromId)
           + QLatin1Char(',') + num(toId) + QLatin1Char(',') + num(min) + QLatin1Char(',') + num(max) + QStringLiteral(");");
}

QString UsualReasonQuery(int addressId) {
    return QStringLiteral("select duvod from kj_duvod where (adresar_zakl_id=") + num(addressId) + QStringLiteral(");");
}

QString NextOrderQuery(const QString &dateText) {
    return QStringLiteral("select max(poradi) from kj where (datum=") + DateTextToSQL(dateText) + QStringLiteral(");");
}

// The reverse direction is tried only when nothing was found, bothWays is set and the two ends
// differ. Only the first row is used, and its values are rounded to whole km.
KnownDistance ReadKnownDistance(TSQLDATA &db, int fromId, int toId, bool bothWays) {
    KnownDistance d;
    TMKDATASET row;
    db.FillDataset(DistanceRowQuery(fromId, toId), row);
    if (row.RecordCount() == 0 && bothWays && fromId != toId)
        db.FillDataset(DistanceRowQuery(toId, fromId), row);
    if (row.RecordCount() > 0) {
        d.found = true;
        d.id = row.ValueByName(1, QStringLiteral("KJ_VZDALENOST_ID")).toInt();
        d.min = km(row.ValueByName(1, QStringLiteral("VZDALENOST")));
        d.max = km(row.ValueByName(1, QStringLiteral("VZDALENOST_MAX")));
    }
    return d;
}

QString ReadUsualReason(TSQLDATA &db, int addressId) { return db.SelectStr(UsualReasonQuery(addressId)); }

// Fails unless exactly one row is found, and the address is left untouched on failure.
bool ReadTripAddress(TSQLDATA &db, int addressId, TripAddress *address) {
    TMKDATASET row;
    db.FillDataset(QStringLiteral("Select * from adresar_zakl where adresar_zakl_id=") + num(addressId) + QLatin1Char(';'), row);
    if (row.RecordCount() != 1)
        return false;
    address->id = addressId;
    QStringList values;
    for (const char *column : {"NAZEV", "JMENO", "PRIJMENI", "ULICE", "PSC", "MESTO", "STAT"})
        values << row.ValueByName(1, QLatin1String(column));
    address->setFields(values);
    return true;
}

QString TripAddressListQuery(const AddressFilter &filter) {
    return QStringLiteral("Select distinct adresar_zakl.adresar_zakl_id as ID,nazev_zkraceny,nazev,prijmeni,jmeno from adresar_zakl ")
           + AddressFilterFragment(AddressFilterForm::Pick, filter) + QStringLiteral(" order by nazev_zkraceny,nazev,prijmeni,jmeno;");
}

QList<QPair<int, QString>> ReadTripAddressList(TSQLDATA &db, const AddressFilter &filter) {
    TMKDATASET rows;
    db.FillDataset(TripAddressListQuery(filter), rows);
    QList<QPair<int, QString>> out;
    for (int row = 1; row <= rows.RecordCount(); ++row) {
        QString caption;
        // The caption is the first non-blank of the short name, name, surname and first name, or
        // empty if all are blank.
        for (const char *column : {"NAZEV_ZKRACENY", "NAZEV", "PRIJMENI", "JMENO"}) {
            caption = rows.ValueByName(row, QLatin1String(column)).trimmed();
            if (!caption.isEmpty())
                break;
        }
        out.append({rows.ValueByName(row, QStringLiteral("ID")).toInt(), caption});
    }
    return out;
}

// The text t.order goes to ZAKAZKA, quoted to at most 20 characters, while the number `order` goes
// to poradi. The address fields are quoted with the widths in kTripAddressLengths, in the order
// that fields() returns them.
QString TripInsertStatement(const TripData &t, int key, int order, int userId) {
    QString s = QStringLiteral("insert into kj(kj_id,kj_auto_id,ZAKAZKA,datum,poradi,duvod,Od_Id,Do_Id,Vzdalenost,OD_NAZEV,OD_JMENO,OD_PRIJMENI,"
                               "OD_ULICE,OD_PSC,OD_MESTO,OD_STAT,DO_NAZEV,DO_JMENO,DO_PRIJMENI,DO_ULICE,DO_PSC,DO_MESTO,DO_STAT,vytvoril_kdo,"
                               "vytvoril_kdy,editoval_kdo,editoval_kdy)  values(")
                + num(key) + QLatin1Char(',') + num(t.carId) + QLatin1Char(',') + QuoteStr(t.order, 20) + QLatin1Char(',')
                + DateTextToSQL(t.date) + QLatin1Char(',') + num(order) + QLatin1Char(',') + QuoteStr(t.reason, 255) + QLatin1Char(',')
                + num(t.from.id) + QLatin1Char(',') + num(t.to.id) + QLatin1Char(',') + num(t.km);
    for (const TripAddress *a : {&t.from, &t.to}) {
        const QStringList f = a->fields();
        for (int i = 0; i < f.size(); ++i)
            s += QLatin1Char(',') + QuoteStr(f.at(i), kTripAddressLengths[size_t(i)]);
    }
    s += QLatin1Char(',') + num(userId) + QStringLiteral(",CURRENT_TIMESTAMP,") + num(userId) + QStringLiteral(",CURRENT_TIMESTAMP);");
    return s;
}

QString TripMissingData(const TripData &t) {
    auto blank = [](const QString &s) { return s.trimmed().isEmpty(); };
    // All of these must hold: a valid date, km above 0, postcode and city at both ends, a name or
    // surname at each end, a car and a reason. Any one missing gives text 1041.
    const bool ok = ParseDateText(t.date.trimmed()).isValid() && t.km > 0 && !blank(t.from.psc) && !blank(t.from.mesto) && !blank(t.to.psc)
                    && !blank(t.to.mesto) && !(blank(t.from.nazev) && blank(t.from.prijmeni))
                    && !(blank(t.to.nazev) && blank(t.to.prijmeni)) && t.carId > 0 && !blank(t.reason);
    return ok ? QString() : LangText(1041);
}

TripSaveResult SaveTrip(TSQLDATA &db, const TripData &trip) {
    TripSaveResult r;
    r.error = TripMissingData(trip);
    if (!r.error.isEmpty())
        return r;
    // One above the highest order already stored for that date. The order and the key are taken
    // before the insert runs.
    const int order = 1 + db.SelectInt(NextOrderQuery(trip.date.trimmed()));
    const int key = db.GenId(QStringLiteral("KJ_ID"));
    const QString statement = TripInsertStatement(trip, key, order, Session::currentUserId());
    const QString error = db.ExecSQL(statement);
    if (!error.isEmpty()) {
        r.error = statement + QStringLiteral("\r\n") + error;
        return r;
    }
    db.NotifyChange();
    r.ok = true;
    r.key = key;
    r.order = order;
    return r;
}

bool DistanceTestMode(const IniFile &ini) { return ini.readString(QStringLiteral("KJ"), QStringLiteral("test")) == QLatin1String(kDistanceTestMode); }

TripEntryCore::TripEntryCore() {
    // bounded(n) excludes n, hence bound + 1: the result lies in [0, bound] inclusive. A bound of
    // 0 or less gives 0.
    random = [](int bound) { return bound <= 0 ? 0 : int(QRandomGenerator::global()->bounded(bound + 1)); };
}

void TripEntryCore::LoadSettings(const IniFile &ini) {
    // Five address ids are read from adress_01 to adress_05, each 0 when absent. The shift on
    // insert defaults to on, the shift on save to off.
    for (int i = 0; i < 5; ++i)
        frequent[size_t(i)] = ini.readInteger(kSection, QStringLiteral("adress_0") + num(i + 1), 0);
    shiftOnInsert = ini.readBool(kSection, QStringLiteral("posunprivlozeni"), true);
    shiftOnSave = ini.readBool(kSection, QStringLiteral("posunpriulozeni"), false);
    testMode = DistanceTestMode(ini);
}

bool TripEntryCore::SaveSettings(IniFile &ini) const {
    bool ok = true;
    const bool saved = ini.writeTogether([&] {
        for (int i = 0; i < 5; ++i)
            ok = ini.writeInteger(kSection, QStringLiteral("adress_0") + num(i + 1), frequent[size_t(i)]) && ok;
        ok = ini.writeBool(kSection, QStringLiteral("posunprivlozeni"), shiftOnInsert) && ok;
        ok = ini.writeBool(kSection, QStringLiteral("posunpriulozeni"), shiftOnSave) && ok;
    });
    return ok && saved;
}

QString TripEntryCore::TakeAddress(TSQLDATA &db, int addressId) {
    TripAddress taken;
    // An id of 0 or less, or an address that cannot be found, gives 1050 and leaves the form
    // unchanged.
    if (addressId <= 0 || !ReadTripAddress(db, addressId, &taken))
        return LangText(1050);
    // Filling the origin does not look up a distance; only filling the destination does.
    if (target == Target::From) {
        from = taken;
    } else {
        // An empty destination (just cleared, or moved on by the shift after saving) would wipe
        // the origin the user means to keep.
        if (shiftOnInsert && !(to == TripAddress{}))
            from = to;
        to = taken;
        LookupDistanceAndReason(db);
    }
    saveEnabled = true;
    return {};
}

void TripEntryCore::LookupDistanceAndReason(TSQLDATA &db) {
    // The kilometres and the reason are reset first, so a pair with no stored distance leaves 0
    // km, which TripMissingData then refuses. In the test mode a stored 10 to 14 km gives a random
    // minKm from 10 to 14. The reason is looked up even when the origin is empty.
    minKm = maxKm = 0;
    reason.clear();
    if (from.id > 0 && to.id > 0) {
        const KnownDistance d = ReadKnownDistance(db, from.id, to.id);
        if (d.found) {
            minKm = d.min;
            maxKm = d.max;
            if (testMode && random)
                minKm = d.min + random(std::max(0, d.max - d.min));
        }
    }
    if (to.id > 0)
        reason = ReadUsualReason(db, to.id);
}

// Moving or clearing an end does not look up a distance again, but it does enable saving.
void TripEntryCore::MoveFromToTo() {
    to = from;
    from.clear();
    saveEnabled = true;
}

void TripEntryCore::MoveToToFrom() {
    from = to;
    to.clear();
    saveEnabled = true;
}

void TripEntryCore::ClearFrom() {
    from.clear();
    saveEnabled = true;
}

void TripEntryCore::ClearTo() {
    to.clear();
    saveEnabled = true;
}

// A date that cannot be parsed is left as it is.
void TripEntryCore::NextDay() {
    const QDate d = ParseDateText(date.trimmed());
    if (d.isValid())
        date = d.addDays(1).toString(QStringLiteral("d.M.yyyy"));
}

TripData TripEntryCore::Trip() const {
    TripData t;
    t.carId = carId;
    t.order = order;
    t.date = date;
    t.reason = reason;
    t.from = from;
    t.to = to;
    // The trip's distance is minKm; maxKm is used only by SaveDistance.
    t.km = minKm;
    return t;
}

TripSaveResult TripEntryCore::Save(TSQLDATA &db) {
    const TripData trip = Trip();
    // The check runs before saveEnabled is cleared, so incomplete data leaves saving enabled. A
    // failed insert leaves it disabled.
    const QString missing = TripMissingData(trip);
    if (!missing.isEmpty()) {
        TripSaveResult r;
        r.error = missing;
        return r;
    }
    saveEnabled = false;
    const TripSaveResult r = SaveTrip(db, trip);
    if (r.ok && shiftOnSave)
        MoveToToFrom();
    // MoveToToFrom enables saving, so it is disabled again after a successful save.
    if (r.ok)
        saveEnabled = false;
    return r;
}

QString TripEntryCore::SaveDistance(TSQLDATA &db, const std::function<bool(const QString &)> &ask) {
    // Both ends and both distances must be above zero, and the maximum may not be below the
    // minimum (1042).
    if (from.id <= 0 || to.id <= 0 || minKm <= 0 || maxKm <= 0)
        return LangText(1041);
    if (maxKm < minKm)
        return LangText(1042);
    QStringList batch;
    // For each direction, an existing row triggers a question that shows its stored min and max.
    // Declining skips that direction entirely; accepting deletes the old row before the new
    // insert. Everything goes to the database in one ExecSQLList batch.
    auto pair = [&](int a, int b, int question) {
        const KnownDistance stored = ReadKnownDistance(db, a, b);
        if (stored.found) {
            if (!ask(twoNumbers(LangText(question), stored.min, stored.max)))
                return;
            batch << QStringLiteral("delete from kj_vzdalenost where kj_vzdalenost_id=") + num(stored.id) + QLatin1Char(';');
        }
        batch << DistanceInsertStatement(a, b, minKm, maxKm);
    };
    pair(from.id, to.id, 1043);
    // The reverse direction gets the same numbers and its own question, 1044.
    if (bothWays && from.id != to.id)
        pair(to.id, from.id, 1044);
    // When every question was declined there is nothing to write, and no error is returned.
    if (batch.isEmpty())
        return {};
    const QString error = db.ExecSQLList(batch);
    if (!error.isEmpty())
        return batch.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + error;
    db.NotifyChange();
    return {};
}

QString TripEntryCore::AddReasonToList(TSQLDATA &db) {
    const QString text = reason.trimmed();
    if (text.isEmpty())
        return LangText(1041);
    // The duplicate check compares the trimmed text exactly and gives 1040 when the reason is
    // already listed.
    if (db.SelectInt(QStringLiteral("select count(*) from kj_c_duvod where duvod=") + QuoteStr(text, 255) + QLatin1Char(';')) > 0)
        return LangText(1040);
    const QString statement = QStringLiteral("insert into kj_c_duvod(duvod) values(") + QuoteStr(text, 255) + QStringLiteral(");");
    const QString error = db.ExecSQL(statement);
    return error.isEmpty() ? QString() : statement + QStringLiteral("\r\n") + error;
}

QString TripEntryCore::AddReasonForDestination(TSQLDATA &db) {
    const QString text = reason.trimmed();
    if (text.isEmpty() || to.id <= 0)
        return LangText(1041);
    // Any reason the destination already has is deleted before the new one is inserted, both in
    // one batch.
    const QStringList batch{QStringLiteral("delete from kj_duvod where adresar_zakl_id=") + num(to.id) + QLatin1Char(';'),
                            QStringLiteral("insert into kj_duvod(duvod,adresar_zakl_id) values(") + QuoteStr(text, 255) + QLatin1Char(',')
                                + num(to.id) + QStringLiteral(");")};
    const QString error = db.ExecSQLList(batch);
    return error.isEmpty() ? QString() : batch.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + error;
}
