/*
 * Reads and writes addresses, their category links and note, and the address categories
 * themselves. Saving an address builds one statement batch from the fixed column list, runs it as
 * a list and then stores the note as a blob; deleting runs a fixed three-statement batch. Category
 * saves and deletes run single statements through runOne. Each write reports through an
 * AddressWriteResult, with the failing statement placed before the engine's message. The address
 * save and delete call NotifyChange once the batch has run, whether it succeeded or not.
 */
#include "addressstore.h"

#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"

namespace {

QString num(int n) { return QString::number(n); }

// Keeps only the first main flag: flags {false,true,true} become {false,true,false}, so at most
// one category row is written with HLAVNI 1.
QList<AddressCategoryLink> withOneMain(const QList<AddressCategoryLink> &links) {
    QList<AddressCategoryLink> out;
    bool seen = false;
    for (AddressCategoryLink l : links) {
        l.main = l.main && !seen;
        seen = seen || l.main;
        out << l;
    }
    return out;
}

QString quoted(const AddressData &a, const QString &column) {
    return QuoteStr(a.field(column), column == QLatin1String("NAZEV_ZKRACENY") ? kShortNameLength : 0);
}

// Names the statement at the failing index, or the first one when the index is -1 or out of range,
// followed by the engine's message.
QString batchError(const QStringList &batch, const QString &error, int failed) {
    const QString statement = failed >= 0 && failed < batch.size() ? batch.at(failed) : batch.value(0);
    return statement + QLatin1Char('\n') + error;
}

// Returns a positive key or 0. On 0, *error holds the equivalent select statement, followed by the
// exception text when GenId threw SqlReadError.
int takeKey(TSQLDATA &db, const QString &generator, QString *error) {
    const QString sql = QStringLiteral("select GEN_ID(") + generator + QStringLiteral(",1) from rdb$database;");
    try {
        const int key = db.GenId(generator);
        if (key > 0)
            return key;
        *error = sql;
    } catch (const SqlReadError &e) {
        *error = sql + QLatin1Char('\n') + QString::fromUtf8(e.what());
    }
    return 0;
}

// The change notice is sent only after the statement succeeds; on failure the result carries the
// statement and the message instead.
AddressWriteResult runOne(TSQLDATA &db, const QString &sql, int key) {
    AddressWriteResult r;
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

} // namespace

// Sets the single order of the 25 text columns. The insert's column list and values, the update's
// set list and LoadAddress all walk it, so each entry must be a column of adresar_zakl and of
// LoadAddressQuery's select.
const QStringList &AddressTextColumns() {
    static const QStringList columns{
        QStringLiteral("NAZEV"),    QStringLiteral("JMENO"),    QStringLiteral("FUNKCE"),   QStringLiteral("PRIJMENI"),
        QStringLiteral("NAZEV2"),   QStringLiteral("TITUL"),    QStringLiteral("ZA_PRIJMENIM"), QStringLiteral("ULICE"),
        QStringLiteral("MESTO"),    QStringLiteral("PSC"),      QStringLiteral("EMAIL1"),   QStringLiteral("EMAIL2"),
        QStringLiteral("TELEFON1"), QStringLiteral("TELEFON2"), QStringLiteral("MOBIL1"),   QStringLiteral("MOBIL2"),
        QStringLiteral("FAX1"),     QStringLiteral("WWW1"),     QStringLiteral("WWW2"),     QStringLiteral("ICO"),
        QStringLiteral("DIC"),      QStringLiteral("BU_UCET"),  QStringLiteral("BU_BANKA"), QStringLiteral("STAT"),
        QStringLiteral("NAZEV_ZKRACENY")};
    return columns;
}

// Every right (read, edit, delete and admin) gets the same group.
void SetDefaultRights(AddressData &a, int groupId) { a.readGroup = a.editGroup = a.deleteGroup = a.adminGroup = groupId; }

// CESTA_K_SOUBORUM, which the editor always wrote empty, is not a column of our schema and is
// left out of every statement.
QStringList AddressSaveBatch(const AddressData &a, int newKey, int userId) {
    QStringList batch;
    // newKey is used only for a new address (id 0); an existing address keeps its own id.
    const bool isNew = a.id == 0;
    const int key = isNew ? newKey : a.id;
    const QString rights = num(a.readGroup) + QLatin1Char(',') + num(a.editGroup) + QLatin1Char(',') + num(a.deleteGroup)
                           + QLatin1Char(',') + num(a.adminGroup);
    if (isNew) {
        QString values = num(key);
        for (const QString &c : AddressTextColumns())
            values += QLatin1Char(',') + quoted(a, c);
        batch << QStringLiteral("insert into adresar_zakl(adresar_zakl_id,") + AddressTextColumns().join(QLatin1Char(','))
                     + QStringLiteral(",vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT)  values(")
                     + values + QLatin1Char(',') + num(userId) + QStringLiteral(",CURRENT_TIMESTAMP,") + num(userId)
                     + QStringLiteral(",CURRENT_TIMESTAMP,") + rights + QStringLiteral(");");
    } else {
        QString sets;
        for (const QString &c : AddressTextColumns())
            sets += c + QLatin1Char('=') + quoted(a, c) + QLatin1Char(',');
        batch << QStringLiteral("update adresar_zakl set ") + sets + QStringLiteral("editoval_kdo=") + num(userId)
                     + QStringLiteral(",editoval_kdy=CURRENT_TIMESTAMP,F_CIST=") + num(a.readGroup) + QStringLiteral(",F_EDITOVAT=")
                     + num(a.editGroup) + QStringLiteral(",F_SMAZAT=") + num(a.deleteGroup) + QStringLiteral(",F_ADMINISTROVAT=")
                     + num(a.adminGroup) + QStringLiteral(" where adresar_zakl_id=") + num(key) + QLatin1Char(';');
        // The old category rows are removed so the inserts below replace them; a new address has
        // none to remove.
        batch << QStringLiteral("Delete from adresar_zakl_kat where adresar_zakl_ID=") + num(key) + QLatin1Char(';');
    }
    // Example: address 12 with categories (4, main) and (6, main) gives the update, the delete,
    // then rows (12,4,1) and (12,6,0).
    for (const AddressCategoryLink &l : withOneMain(a.categories))
        batch << QStringLiteral("Insert into adresar_zakl_kat(adresar_zakl_ID,adresar_C_KAT_ID,HLAVNI) values(") + num(key)
                     + QLatin1Char(',') + num(l.categoryId) + QLatin1Char(',') + num(l.main ? 1 : 0) + QStringLiteral(");");
    return batch;
}

AddressWriteResult SaveAddress(TSQLDATA &db, const AddressData &a, bool mayChange) {
    AddressWriteResult r;
    if (!mayChange) {
        r.error = LangText(1023);
        return r;
    }
    // A new address takes its key from the generator before the batch, so the insert and the
    // category rows share it. takeKey has already set r.error when it returns 0.
    int key = a.id;
    if (key == 0) {
        key = takeKey(db, QStringLiteral("ADRESAR_ZAKL_ID"), &r.error);
        if (key <= 0)
            return r;
    }
    const QStringList batch = AddressSaveBatch(a, key, Session::currentUserId());
    int failed = -1;
    const QString error = db.ExecSQLList(batch, &failed);
    if (!error.isEmpty()) {
        // A failed batch returns before the key is set or the note is written.
        r.error = batchError(batch, error, failed);
        db.NotifyChange();
        return r;
    }
    // The key is set before the note is written, so a failed note still reports the key of the
    // stored row while ok stays false.
    r.key = key;
    // The note of a new address is always written; for an existing address it is written only when
    // flagged as modified.
    if (a.id == 0 || a.noteModified) {
        const QString noteError = db.SaveBlob(QStringLiteral("UPDATE_ADRESAR_ZAKL_POZNAMKA"), key, a.note);
        if (!noteError.isEmpty()) {
            r.error = QStringLiteral("UPDATE_ADRESAR_ZAKL_POZNAMKA\n") + noteError;
            db.NotifyChange();
            return r;
        }
    }
    db.NotifyChange();
    r.ok = true;
    return r;
}

QString LoadAddressQuery(int key) {
    // Creator and editor names come from left joins on uzivatel, so the address row is returned
    // even when no matching user row exists.
    return QStringLiteral("Select NAZEV,JMENO,PRIJMENI,FUNKCE,NAZEV2,TITUL,ZA_PRIJMENIM,ULICE,MESTO,PSC,EMAIL1,EMAIL2,TELEFON1,TELEFON2,"
                          "MOBIL1,MOBIL2,FAX1,WWW1,WWW2,ICO,DIC,BU_UCET,BU_BANKA,STAT,NAZEV_ZKRACENY,F_CIST,F_EDITOVAT,F_SMAZAT,"
                          "F_ADMINISTROVAT,VYTVORIL_KDY,EDITOVAL_KDY,v.popis as POPIS_VYTVORIL,e.popis as POPIS_EDITOVAL from adresar_zakl "
                          "left join uzivatel v on (adresar_zakl.VYTVORIL_KDO=v.uzivatel_id) "
                          "left join uzivatel e on (adresar_zakl.EDITOVAL_KDO=e.uzivatel_id) where (adresar_zakl.adresar_zakl_id=")
           + num(key) + QStringLiteral(");");
}

// HLAVNI is named with its table: adresar_c_kat has a column of that name too.
QString AddressCategoriesQuery(int key) {
    return QStringLiteral("select ADRESAR_C_KAT_NAZEV,ADRESAR_C_KAT_BARVA,adresar_c_kat.ADRESAR_C_KAT_ID as ADRESAR_C_KAT_ID,"
                          "ADRESAR_ZAKL_KAT_ID,adresar_zakl_kat.HLAVNI as HLAVNI from adresar_c_kat LEFT JOIN adresar_zakl_kat on "
                          "(adresar_zakl_kat.adresar_zakl_id=")
           + num(key)
           + QStringLiteral(") and (adresar_zakl_kat.adresar_c_kat_id=adresar_c_kat.adresar_c_kat_id) "
                            "order by adresar_c_kat.ADRESAR_C_KAT_PORADI,adresar_c_kat.ADRESAR_C_KAT_ID;");
}

bool LoadAddress(TSQLDATA &db, int key, AddressData &a, QString *error) {
    TMKDATASET row;
    db.FillDataset(LoadAddressQuery(key), row);
    if (row.RecordCount() < 1) {
        if (error)
            *error = LangText(1050);
        return false;
    }
    // The struct is reset first, so no value from an earlier record survives, including its
    // categories.
    a = AddressData{};
    a.id = key;
    auto v = [&](const QString &name) { return row.ValueByName(1, name); };
    for (const QString &c : AddressTextColumns())
        a.setField(c, v(c));
    a.readGroup = v(QStringLiteral("F_CIST")).toInt();
    a.editGroup = v(QStringLiteral("F_EDITOVAT")).toInt();
    a.deleteGroup = v(QStringLiteral("F_SMAZAT")).toInt();
    a.adminGroup = v(QStringLiteral("F_ADMINISTROVAT")).toInt();
    a.createdLabel = v(QStringLiteral("VYTVORIL_KDY")) + QLatin1Char('-') + v(QStringLiteral("POPIS_VYTVORIL"));
    a.editedLabel = v(QStringLiteral("EDITOVAL_KDY")) + QLatin1Char('-') + v(QStringLiteral("POPIS_EDITOVAL"));

    TMKDATASET cats;
    db.FillDataset(AddressCategoriesQuery(key), cats);
    // The category query lists every category. Only rows where the left join found a link (a
    // non-empty ADRESAR_ZAKL_KAT_ID) belong to this address, and HLAVNI "1" marks the main one.
    for (int r = 1; r <= cats.RecordCount(); ++r)
        if (!cats.ValueByName(r, QStringLiteral("ADRESAR_ZAKL_KAT_ID")).isEmpty())
            a.categories << AddressCategoryLink{cats.AsInteger(r, QStringLiteral("ADRESAR_C_KAT_ID")),
                                                cats.ValueByName(r, QStringLiteral("HLAVNI")).trimmed() == QLatin1String("1")};
    a.note = db.LoadBlob(QStringLiteral("Select poznamka from adresar_zakl where (adresar_zakl.adresar_zakl_id=") + num(key)
                             + QStringLiteral(");"),
                         QStringLiteral("POZNAMKA"));
    // The note was just read, so it starts unmodified, and SaveAddress skips it unless the editor
    // changes it.
    a.noteModified = false;
    return true;
}

QStringList AddressDeleteBatch(int key) {
    // Removes the address, its category links and the soubor rows with cil=1 that point to it, all
    // three run as one list.
    return {QStringLiteral("delete from adresar_zakl where adresar_zakl_ID=") + num(key),
            QStringLiteral("delete from adresar_zakl_kat where adresar_zakl_ID=") + num(key),
            QStringLiteral("delete from soubor where (cil=1) and (cil_id=") + num(key) + QLatin1Char(')')};
}

AddressWriteResult DeleteAddress(TSQLDATA &db, int key, bool mayDelete) {
    AddressWriteResult r;
    if (!mayDelete) {
        r.error = LangText(1025);
        return r;
    }
    const QStringList batch = AddressDeleteBatch(key);
    int failed = -1;
    const QString error = db.ExecSQLList(batch, &failed);
    // Sent before the error check, so listeners refresh even when a statement failed.
    db.NotifyChange();
    if (!error.isEmpty()) {
        r.error = batchError(batch, error, failed);
        return r;
    }
    r.ok = true;
    r.key = key;
    return r;
}

QString AddressCategoryInsertStatement(int key, const QString &name, int colour, int order) {
    // With a key of 0 or below, the id column is left out and the engine assigns one; a positive
    // key is written as given. Names are quoted with a limit of 50.
    const bool keyed = key > 0;
    return QStringLiteral("insert into ADRESAR_c_kat(") + (keyed ? QStringLiteral("ADRESAR_c_kat_id,") : QString())
           + QStringLiteral("ADRESAR_c_kat_nazev,ADRESAR_c_kat_barva,ADRESAR_c_kat_poradi) values(")
           + (keyed ? num(key) + QLatin1Char(',') : QString()) + QuoteStr(name, 50) + QLatin1Char(',') + num(colour) + QLatin1Char(',')
           + num(order) + QLatin1Char(')');
}

QString AddressCategoryUpdateStatement(int key, const QString &name, int colour, int order) {
    return QStringLiteral("update ADRESAR_c_kat set ADRESAR_c_kat_nazev=") + QuoteStr(name, 50) + QStringLiteral(",ADRESAR_c_kat_barva=")
           + num(colour) + QStringLiteral(",ADRESAR_c_kat_poradi=") + num(order) + QStringLiteral(" where ADRESAR_c_kat_id=") + num(key);
}

bool LoadAddressCategory(TSQLDATA &db, int key, AddressCategory &category) {
    TMKDATASET row;
    db.FillDataset(QStringLiteral("select ADRESAR_C_KAT_NAZEV,ADRESAR_C_KAT_BARVA,ADRESAR_C_KAT_PORADI from adresar_c_kat where adresar_c_kat_id=")
                       + num(key) + QLatin1Char(';'),
                   row);
    if (row.RecordCount() < 1)
        return false;
    category.id = key;
    category.name = row.ValueByName(1, QStringLiteral("ADRESAR_C_KAT_NAZEV"));
    category.colour = row.AsInteger(1, QStringLiteral("ADRESAR_C_KAT_BARVA"));
    category.order = row.AsInteger(1, QStringLiteral("ADRESAR_C_KAT_PORADI"));
    return true;
}

AddressWriteResult SaveAddressCategory(TSQLDATA &db, int key, const QString &name, int colour, int order) {
    // A negative order is refused with text 1024 before anything is written.
    if (order < 0) {
        AddressWriteResult r;
        r.error = LangText(1024);
        return r;
    }
    // A nonzero key updates the existing category and returns that same key.
    if (key != 0)
        return runOne(db, AddressCategoryUpdateStatement(key, name, colour, order), key);
    // The key is taken first so that the caller learns it; the trigger leaves a given key alone.
    AddressWriteResult r;
    key = takeKey(db, QStringLiteral("ADRESAR_C_KAT_ID"), &r.error);
    if (key <= 0)
        return r;
    return runOne(db, AddressCategoryInsertStatement(key, name, colour, order), key);
}

AddressWriteResult DeleteAddressCategory(TSQLDATA &db, int key) {
    // A category still linked to any address is refused with text 1033; only an unused category is
    // deleted.
    if (db.SelectInt(QStringLiteral("select count(*) from adresar_zakl_kat where (adresar_c_kat_id=") + num(key) + QStringLiteral(");"))
        != 0) {
        AddressWriteResult r;
        r.error = LangText(1033);
        return r;
    }
    return runOne(db, QStringLiteral("delete from ADRESAR_c_kat where ADRESAR_c_kat_id=") + num(key), key);
}
