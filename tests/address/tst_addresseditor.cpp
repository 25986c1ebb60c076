/*
 * Tests AddressEditorCore on a schema database: rights checks, open modes, record locks in the
 * mista table, and saving a new record twice. initTestCase points the global SQLDATA at this
 * connection and sets the session to user 1 in group 1 with default group 1. Records 50 and 51,
 * inserted once, give one record open to everybody and one whose edit, delete and admin rights
 * belong to group 9.
 */
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "records/address/addresseditor.h"
#include "tests/support/schemadatabase.h"

#include <QtTest>

// The address editor's rules on a real database: rights, open modes and locks, repeated saves.
class TestAddressEditor : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    // Fails the test with the statement and the server's error.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Counts this user's lock rows for one ADRESAR_ZAKL record.
    int locks(int key, int user) {
        return db.SelectInt(QString("select count(*) from mista where misto='ADRESAR_ZAKL' and zaznam=%1 and uzivatel_id=%2").arg(key).arg(user));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // 50: anybody may do anything; 51: group 9 (not the user's) edits and deletes.
        exec("insert into adresar_zakl(adresar_zakl_id,nazev,f_cist,f_editovat,f_smazat,f_administrovat) values(50,\"Volná\",0,0,0,0)");
        exec("insert into adresar_zakl(adresar_zakl_id,nazev,f_cist,f_editovat,f_smazat,f_administrovat) values(51,\"Cizí\",0,9,9,9)");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    void newAddressSavedTwiceIsOneRecord() {
        AddressEditorCore e;
        QString error;
        QVERIFY(e.Load(db, 0, 0, &error));
        // For a new record the test expects the four rights groups to add up to 4.
        QCOMPARE(e.address.readGroup + e.address.editGroup + e.address.deleteGroup + e.address.adminGroup, 4);
        QVERIFY(e.InputsEnabled() && e.RightsBoxEnabled() && !e.MayDelete() && !e.UnlockVisible());
        QVERIFY(!e.AsksOnClose(false));
        e.address.setField("NAZEV_ZKRACENY", " Nový ");
        e.address.setField("NAZEV", "Nová firma");
        e.address.setField("PRIJMENI", "Málek ");
        e.MarkChanged();
        QVERIFY(e.AsksOnClose(false));
        const int before = db.SelectInt("select count(*) from adresar_zakl");
        AddressWriteResult r = e.Save(db);
        QVERIFY2(r.ok, qPrintable(r.error));
        // JuSource changes from 3 after the first save to 4 after the second, which went to the
        // record that already exists.
        QCOMPARE(e.JuSource(), 3);
        QCOMPARE(e.JuTitle(), QString("Nový Nová firma  Málek"));
        QVERIFY(!e.AsksOnClose(true));  // just saved
        e.address.setField("NAZEV", "Přejmenovaná");
        r = e.Save(db);
        QVERIFY(r.ok);
        QCOMPARE(e.JuSource(), 4);
        // Two saves leave only one new row.
        QCOMPARE(db.SelectInt("select count(*) from adresar_zakl"), before + 1);
        QCOMPARE(db.SelectStr(QString("select nazev from adresar_zakl where adresar_zakl_id=%1").arg(r.key)), QString("Přejmenovaná"));
    }

    void rightsOfTheRecord() {
        AddressEditorCore e;
        QString error;
        QVERIFY(e.Load(db, 51, 0, &error));
        // Record 51 is read-only for group 1, so save and delete fail with texts 1023 and 1025 and
        // the row stays.
        QVERIFY(e.ReadOnly() && !e.InputsEnabled() && !e.RightsBoxEnabled() && !e.MayDelete());
        QCOMPARE(e.Save(db).error, LangText(1023));
        QCOMPARE(e.Delete(db, [](const QString &) { return true; }).error, LangText(1025));
        QCOMPARE(db.SelectInt("select count(*) from adresar_zakl where adresar_zakl_id=51"), 1);

        QVERIFY(e.Load(db, 50, 0, &error));
        QString asked;
        // Delete asks text 1026 first. Answering no gives a result that is not ok with an empty
        // error, so it is not a failure message, and the row stays.
        AddressWriteResult r = e.Delete(db, [&](const QString &q) { asked = q; return false; });
        QVERIFY(!r.ok && r.error.isEmpty());
        QCOMPARE(asked, LangText(1026));
        QCOMPARE(db.SelectInt("select count(*) from adresar_zakl where adresar_zakl_id=50"), 1);

        // An unknown key makes Load fail with text 1050.
        QVERIFY(!e.Load(db, 4711, 0, &error));
        QCOMPARE(error, LangText(1050));
    }

    // Opened from a link: inputs wait for the unlock, which fails while another user edits; on
    // close only this record's lock goes.
    void openedFromALink() {
        exec("insert into adresar_zakl(adresar_zakl_id,nazev,f_editovat) values(60,\"A\",0)");
        exec("insert into adresar_zakl(adresar_zakl_id,nazev,f_editovat) values(61,\"B\",0)");
        QVERIFY(db.LockRecord("ADRESAR_ZAKL", 60, 1));
        QVERIFY(db.LockRecord("ADRESAR_ZAKL", 61, 1));  // another editor of the same user
        // User 2's lock on record 60 is what makes the first unlock fail.
        exec("INSERT INTO MISTA(MISTO,REZIM,ZAZNAM,UZIVATEL_ID) values('ADRESAR_ZAKL','1','60','2')");
        AddressEditorCore e;
        QString error;
        // Opened in mode 1: the inputs stay off until Unlock succeeds.
        QVERIFY(e.Load(db, 60, 1, &error));
        QVERIFY(e.UnlockVisible() && !e.InputsEnabled() && !e.RightsBoxEnabled());
        QCOMPARE(e.Unlock(db), LangText(1120));
        QCOMPARE(e.OpenMode(), 1);
        exec("delete from mista where uzivatel_id=2");
        // Once the other user's lock is gone, the unlock succeeds and the mode becomes 2.
        QCOMPARE(e.Unlock(db), QString());
        QCOMPARE(e.OpenMode(), 2);
        QVERIFY(e.InputsEnabled() && !e.UnlockVisible());
        // Close releases the lock on record 60 only; user 1's lock on 61 remains.
        e.Close(db);
        QCOMPARE(locks(60, 1), 0);
        QCOMPARE(locks(61, 1), 1);
    }
};

QTEST_GUILESS_MAIN(TestAddressEditor)
#include "tst_addresseditor.moc"
