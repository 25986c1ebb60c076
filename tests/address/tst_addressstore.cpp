/*
 * Calls the address store functions directly on a real schema database. The slots cover the text
 * of a save batch, saving and loading an address with every field, refused and failing saves,
 * deletes, categories and special addresses. initTestCase inserts categories 3, 5 and 7 and sets
 * the category key generator to 100, so categoryDialog can recognise a generated key by its being
 * above 100. sample builds an address that uses every text column, rights for group 1, two
 * categories and an RTF note, and each slot saves its own copy. Row counts taken before and after
 * a call show that a refused or failing save leaves nothing behind.
 */
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "records/address/addressstore.h"
#include "records/address/specialaddresses.h"
#include "tests/support/schemadatabase.h"
#include "text/win1250.h"

#include <QtTest>

// The address editor's writes and reads on a real database.
class TestAddressStore : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Returns the single integer the query selects.
    int count(const QString &sql) { return db.SelectInt(sql); }

    // Every field filled, each with its own text, Czech letters and quotes where the column is wide enough.
    static AddressData sample() {
        AddressData a;
        const QStringList values{"Žluťoučký \"kůň\" s.r.o.", "Jiří", "ředitel", "Šťastný", "Divize \"Sever\"", "Ing.", "CSc.",
                                 "Náměstí Míru 12, 2. patro", "Ústí nad Labem", "400 01", "jiri@kun.cz", "info@kun.cz",
                                 "+420 475 111 222", "475 333", "602 111 222", "777 888 999", "475 444", "www.kun.cz",
                                 "kun.example", "25596641", "CZ25596641", "19-123", "0100", "Česká republika", "ŽKa \"kůň\""};
        // Values are matched to AddressTextColumns by position, so the list needs one value per
        // column in that order; the last one lands in NAZEV_ZKRACENY, as the load check shows.
        for (int i = 0; i < AddressTextColumns().size(); ++i)
            a.setField(AddressTextColumns().at(i), values.at(i));
        // Sets all four rights groups to 1, which is why the loaded groups add up to 4.
        SetDefaultRights(a, 1);
        // Pairs of category key and main flag, with 7 as the main one.
        a.categories = {{3, false}, {7, true}};
        // The note is held as Win1250 bytes and compared byte for byte after loading.
        a.note = Win1250::encode("{\\rtf1\\ansi Příliš \"žluťoučký\" kůň\\par úpěl}");
        return a;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        for (int c : {3, 5, 7})
            exec(QString("insert into adresar_c_kat(adresar_c_kat_id,adresar_c_kat_nazev,adresar_c_kat_poradi) values(%1,\"K%1\",%1)").arg(c));
        // Category keys generated from here on come out above 100.
        exec("set generator adresar_c_kat_id to 100");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // The short name is cut to ten characters inside the quotes, never leaving half a doubled quote.
    void saveBatchText() {
        AddressData a;
        a.setField("NAZEV", "Pekárna \"U Nováků\"");
        a.setField("NAZEV_ZKRACENY", "Pekárnaa \"U\"");
        SetDefaultRights(a, 4);
        a.categories = {{3, true}, {7, true}};
        // Key 40 goes into the insert and user 2 into both author columns, and empty fields are
        // written as empty strings. Only the first category marked main keeps HLAVNI=1, so 7 is
        // written with 0. Doubled, the short name reads Pekárnaa ""U"", and its first ten
        // characters end on one quote of a pair; that quote is dropped too, leaving Pekárnaa and a
        // space.
        QCOMPARE(AddressSaveBatch(a, 40, 2),
                 QStringList({"insert into adresar_zakl(adresar_zakl_id,NAZEV,JMENO,FUNKCE,PRIJMENI,NAZEV2,TITUL,ZA_PRIJMENIM,ULICE,MESTO,"
                              "PSC,EMAIL1,EMAIL2,TELEFON1,TELEFON2,MOBIL1,MOBIL2,FAX1,WWW1,WWW2,ICO,DIC,BU_UCET,BU_BANKA,STAT,NAZEV_ZKRACENY,"
                              "vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT)  values(40,"
                              "\"Pekárna \"\"U Nováků\"\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                              "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"Pekárnaa \",2,CURRENT_TIMESTAMP,2,CURRENT_TIMESTAMP,4,4,4,4);",
                              "Insert into adresar_zakl_kat(adresar_zakl_ID,adresar_C_KAT_ID,HLAVNI) values(40,3,1);",
                              "Insert into adresar_zakl_kat(adresar_zakl_ID,adresar_C_KAT_ID,HLAVNI) values(40,7,0);"}));
        // A nonzero id turns the batch into an update of that key, and 40 is then unused.
        a.id = 9;
        a.categories.clear();
        const QStringList update = AddressSaveBatch(a, 40, 2);
        // With no categories, the update batch is the row update plus a delete of its category
        // rows, with no inserts.
        QCOMPARE(update.size(), 2);
        // An update sets only the editing user and time, leaving the creator columns alone.
        QVERIFY(update.at(0).startsWith("update adresar_zakl set NAZEV=\"Pekárna \"\"U Nováků\"\"\",JMENO=\"\",FUNKCE=\"\","));
        QVERIFY(update.at(0).endsWith(",NAZEV_ZKRACENY=\"Pekárnaa \",editoval_kdo=2,editoval_kdy=CURRENT_TIMESTAMP,F_CIST=4,"
                                      "F_EDITOVAT=4,F_SMAZAT=4,F_ADMINISTROVAT=4 where adresar_zakl_id=9;"));
        QCOMPARE(update.at(1), QString("Delete from adresar_zakl_kat where adresar_zakl_ID=9;"));
    }

    // New, then changed: what the editor loads back is what it saved, every field, the
    // categories with the main one, the note byte for byte.
    void saveAndLoadEveryField() {
        const AddressData a = sample();
        // true lets the save go ahead; the same call with false is refused in
        // refusedAndFailedSavesWriteNothing.
        const AddressWriteResult added = SaveAddress(db, a, true);
        QVERIFY2(added.ok, qPrintable(added.error));
        AddressData loaded;
        QString error;
        QVERIFY2(LoadAddress(db, added.key, loaded, &error), qPrintable(error));
        for (const QString &c : AddressTextColumns())
            QCOMPARE(loaded.field(c), c == "NAZEV_ZKRACENY" ? QString("ŽKa \"kůň") : a.field(c));
        QCOMPARE(loaded.readGroup + loaded.editGroup + loaded.deleteGroup + loaded.adminGroup, 4);
        QCOMPARE(loaded.categories, QList<AddressCategoryLink>({{3, false}, {7, true}}));
        QCOMPARE(loaded.note, a.note);
        const QString admin = db.SelectStr("select popis from uzivatel where uzivatel_id=1");
        // The creation label ends with a dash and the creating user's description.
        QVERIFY2(loaded.createdLabel.endsWith("-" + admin), qPrintable(loaded.createdLabel));

        loaded.setField("PRIJMENI", "O'Neill \"Malý\"");
        loaded.setField("EMAIL2", "");
        // The new category list replaces the old one entirely, with 5 as main.
        loaded.categories = {{5, true}};
        loaded.readGroup = 0;
        const AddressWriteResult changed = SaveAddress(db, loaded, true);
        QVERIFY2(changed.ok, qPrintable(changed.error));
        // Saving a loaded address updates it under the same key rather than adding a row.
        QCOMPARE(changed.key, added.key);
        AddressData again;
        QVERIFY(LoadAddress(db, added.key, again, &error));
        QCOMPARE(again.field("PRIJMENI"), QString("O'Neill \"Malý\""));
        QCOMPARE(again.field("EMAIL2"), QString());
        QCOMPARE(again.field("NAZEV"), a.field("NAZEV"));
        QCOMPARE(again.readGroup, 0);
        QCOMPARE(again.categories, QList<AddressCategoryLink>({{5, true}}));
        QCOMPARE(again.note, a.note);  // an unmodified note is left as it is
    }

    void refusedAndFailedSavesWriteNothing() {
        const int before = count("select count(*) from adresar_zakl");
        // With false the save is refused with message 1023 before anything is written.
        AddressWriteResult r = SaveAddress(db, sample(), false);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, LangText(1023));
        QCOMPARE(count("select count(*) from adresar_zakl"), before);

        // A category row the server refuses takes the address and its note with it.
        exec("CREATE EXCEPTION E_TEST_ODMITNUTO 'odmítnuto'");
        // The trigger fails only the insert for category 666, which is sent after the address row
        // and category 3; the counts below show none of them remained.
        exec("CREATE TRIGGER T_TEST_ODMITNI FOR ADRESAR_ZAKL_KAT BEFORE INSERT AS BEGIN IF (NEW.ADRESAR_C_KAT_ID=666) THEN "
             "EXCEPTION E_TEST_ODMITNUTO; END");
        AddressData a = sample();
        a.categories = {{3, true}, {666, false}};
        r = SaveAddress(db, a, true);
        exec("DROP TRIGGER T_TEST_ODMITNI");
        QVERIFY(!r.ok);
        // The error names the statement that failed, followed by the server's message.
        QVERIFY2(r.error.startsWith("Insert into adresar_zakl_kat(adresar_zakl_ID,adresar_C_KAT_ID,HLAVNI) values("), qPrintable(r.error));
        QVERIFY(r.error.contains("odmítnuto"));
        QCOMPARE(count("select count(*) from adresar_zakl"), before);
        QCOMPARE(count("select count(*) from adresar_zakl_kat where adresar_c_kat_id=3 and hlavni=1"), 0);

        // A value too long for its column is the server's error, and nothing is written.
        a = sample();
        // Eleven characters do not fit the postcode column; the server's error begins with the
        // insert statement.
        a.setField("PSC", "12345678901");
        r = SaveAddress(db, a, true);
        QVERIFY(!r.ok);
        QVERIFY(r.error.startsWith("insert into adresar_zakl("));
        QCOMPARE(count("select count(*) from adresar_zakl"), before);
    }

    void loadWithoutItsUsersOrWithoutTheAddress() {
        // Users 77 and 78 have no uzivatel rows, and the address has no categories.
        exec("insert into adresar_zakl(adresar_zakl_id,nazev,vytvoril_kdo,editoval_kdo,vytvoril_kdy,editoval_kdy) "
             "values(900,\"Sirotek\",77,78,\"1.2.2024\",\"2.2.2024\")");
        AddressData a;
        QString error;
        QVERIFY(LoadAddress(db, 900, a, &error));
        QCOMPARE(a.field("NAZEV"), QString("Sirotek"));
        QCOMPARE(a.field("JMENO"), QString());
        // Without the creating user, the label is the creation time and a dash with nothing after
        // it.
        QCOMPARE(a.createdLabel, QString("1.2.2024-"));
        QVERIFY(a.categories.isEmpty());
        // A key with no row makes LoadAddress return false with message 1050.
        QVERIFY(!LoadAddress(db, 901, a, &error));
        QCOMPARE(error, LangText(1050));
    }

    // Deleting takes the categories and the attached files and leaves the links of events.
    void deleteLeavesLinks() {
        AddressWriteResult r = SaveAddress(db, sample(), true);
        QVERIFY(r.ok);
        const int key = r.key;
        // One event link and two files, for targets 1 and 2, all pointing at the new key.
        exec(QString("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(%1,5)").arg(key));
        exec(QString("insert into soubor(jmeno,cil,cil_id) values(\"a.eml\",1,%1)").arg(key));
        exec(QString("insert into soubor(jmeno,cil,cil_id) values(\"b.eml\",2,%1)").arg(key));
        // With false the delete is refused with 1025 and the row stays.
        r = DeleteAddress(db, key, false);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, LangText(1025));
        QCOMPARE(count(QString("select count(*) from adresar_zakl where adresar_zakl_id=%1").arg(key)), 1);
        r = DeleteAddress(db, key, true);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(count(QString("select count(*) from adresar_zakl where adresar_zakl_id=%1").arg(key)), 0);
        QCOMPARE(count(QString("select count(*) from adresar_zakl_kat where adresar_zakl_id=%1").arg(key)), 0);
        QCOMPARE(count(QString("select count(*) from soubor where cil_id=%1").arg(key)), 1);  // another target's file stays
        // The event link stays although the address is gone.
        QCOMPARE(count(QString("select count(*) from spoj_adresar_zakl_ku where adresar_zakl_id=%1").arg(key)), 1);
    }

    void categoryDialog() {
        // Key 0 inserts a category with a generated key; a nonzero key updates that category.
        AddressWriteResult r = SaveAddressCategory(db, 0, "Dodavatelé \"A\"", 0x00FF00, 2);
        QVERIFY2(r.ok, qPrintable(r.error));
        const int key = r.key;
        QVERIFY(key > 100);
        QCOMPARE(db.SelectStr(QString("select adresar_c_kat_nazev from adresar_c_kat where adresar_c_kat_id=%1").arg(key)),
                 QString("Dodavatelé \"A\""));
        QVERIFY(SaveAddressCategory(db, key, "Odběratelé", 255, 1).ok);
        QCOMPARE(db.SelectStr(QString("select adresar_c_kat_nazev from adresar_c_kat where adresar_c_kat_id=%1").arg(key)), QString("Odběratelé"));
        // An order below 0 is refused with message 1024.
        QCOMPARE(SaveAddressCategory(db, key, "Záporné", 0, -1).error, LangText(1024));
        AddressData a = sample();
        a.categories = {{key, true}};
        QVERIFY(SaveAddress(db, a, true).ok);
        // A category used by an address cannot be deleted (1033) until its address rows are
        // removed.
        r = DeleteAddressCategory(db, key);
        QCOMPARE(r.error, LangText(1033));
        QCOMPARE(count(QString("select count(*) from adresar_c_kat where adresar_c_kat_id=%1").arg(key)), 1);
        exec(QString("delete from adresar_zakl_kat where adresar_c_kat_id=%1").arg(key));
        QVERIFY(DeleteAddressCategory(db, key).ok);
        QCOMPARE(count(QString("select count(*) from adresar_c_kat where adresar_c_kat_id=%1").arg(key)), 0);
    }

    // The small editor of events' orderers and participants.
    void specAddresses() {
        SpecAddressData a;
        for (const QString &c : SpecAddressTextColumns())
            a.setField(c, c.toLower() + " \"č\"");
        a.sendInformation = true;
        // Type 3 is looked up below by index in SpecAddressTypeNames.
        a.type = 3;
        SpecAddressResult r = SaveSpecAddress(db, a);
        QVERIFY2(r.ok, qPrintable(r.error));
        const int key = r.key;
        SpecAddressData loaded;
        QString error;
        QVERIFY(LoadSpecAddress(db, key, loaded, &error));
        QCOMPARE(loaded.fields, a.fields);
        QVERIFY(loaded.sendInformation);
        QCOMPARE(SpecAddressTypeNames().at(loaded.type), QString("Obchodní partneři"));
        // The emptied field comes back empty and the cleared flag comes back false.
        loaded.setField("EMAIL", "");
        loaded.sendInformation = false;
        QVERIFY(SaveSpecAddress(db, loaded).ok);
        QVERIFY(LoadSpecAddress(db, key, a, &error));
        QCOMPARE(a.field("EMAIL"), QString());
        QVERIFY(!a.sendInformation);
        // Type 5 is refused with message 1024.
        a.type = 5;
        QCOMPARE(SaveSpecAddress(db, a).error, LangText(1024));

        // Without the events' table nothing uses it; with an event naming it, it stays.
        r = SaveSpecAddress(db, SpecAddressData{});
        QVERIFY(DeleteSpecAddress(db, r.key).ok);
        exec("CREATE TABLE KU_SPEC (KU_ID INTEGER, OBJEDNAL_ID INTEGER, UCASTNIK_ID INTEGER)");
        exec("insert into ku(ku_id,datum,nazev) values(70,\"1.1.2024\",\"X\")");
        // Event 70 names the address as participant, so the delete is refused with 1033 and the
        // address still loads.
        exec(QString("insert into ku_spec(ku_id,objednal_id,ucastnik_id) values(70,0,%1)").arg(key));
        QCOMPARE(DeleteSpecAddress(db, key).error, LangText(1033));
        QVERIFY(LoadSpecAddress(db, key, a, &error));
        exec("delete from ku_spec");
        // With the event row gone the delete goes through, and loading then reports 1050.
        QVERIFY(DeleteSpecAddress(db, key).ok);
        QVERIFY(!LoadSpecAddress(db, key, a, &error));
        QCOMPARE(error, LangText(1050));
    }
};

QTEST_GUILESS_MAIN(TestAddressStore)
#include "tst_addressstore.moc"
