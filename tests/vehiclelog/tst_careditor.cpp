/*
 * Tests CarEditorCore against the vehicle fixture's database, which is opened once and shared, so
 * the tests depend on their order. newCarSavedTwiceIsOneRow adds car 3. refusals resets car 1
 * before each row. deleting adds a trip for car 2 and removes that car. Load reads a car with its
 * rights into `car`, Save and Delete write through the same database and return an ok flag, key
 * and error text.
 */
#include "vehiclefixture.h"

#include "localisation/langtext.h"
#include "vehiclelog/careditor.h"

#include <QtTest>

// The car editor's rules: rights of the loaded car, the save of a new and an existing car, and
// the delete that a car used by trips refuses.
class TestCarEditor : public QObject {
    Q_OBJECT
    VehicleFixture f;

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.open()); }

    // Key 0 starts a new car with read and alarm group 1. The first Save inserts and returns key
    // 3, after the fixture's two cars, and the second Save updates that same row instead of
    // inserting again. SelectRow joins the columns with "|".
    void newCarSavedTwiceIsOneRow() {
        CarEditorCore c;
        QVERIFY(c.Load(f.db, 0, nullptr));
        QCOMPARE(c.car.readGroup, 1);
        QCOMPARE(c.car.alarmGroup, 1);
        QVERIFY(!c.ReadOnly());
        QVERIFY(c.RightsBoxEnabled());
        QVERIFY(!c.MayDelete());
        c.car.spz = "5C6 \"7\"";
        c.car.popis = "Superb";
        const CarWriteResult first = c.Save(f.db);
        QVERIFY2(first.ok, qPrintable(first.error));
        QCOMPARE(first.key, 3);
        c.car.popis = "Superb combi";
        QCOMPARE(c.Save(f.db).key, 3);
        QCOMPARE(f.db.SelectRow("select spz,popis,f_cist,f_alarm,vytvoril_kdo from kj_auto where kj_auto_id=3", "|"),
                 QStringLiteral("5C6 \"7\"|Superb combi|1|1|1"));
        QCOMPARE(f.db.SelectInt("select count(*) from kj_auto"), 3);
        CarEditorCore again;
        QVERIFY(again.Load(f.db, 3, nullptr));
        QCOMPARE(again.car.spz, QStringLiteral("5C6 \"7\""));
        QVERIFY(again.MayDelete());
    }

    // Rights value 7 denies the right. Without the edit right the save fails, and without the
    // admin right only the rights box is disabled. A blank SPZ with an empty description gives
    // nothing to tell the car by.
    void refusals_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("spz");
        QTest::addColumn<QString>("saveError");
        QTest::addColumn<bool>("rightsBox");
        QTest::newRow("no edit right") << "f_editovat=7" << "1A1" << LangText(1023) << false;
        QTest::newRow("too long") << "f_editovat=1" << QString(21, 'X') << QString("SPZ může mít nejvýše 20 znaků.") << true;
        QTest::newRow("nothing to tell it by") << "f_editovat=1" << " " << LangText(1041) << true;
        QTest::newRow("no admin right") << "f_administrovat=7" << "1A1" << QString() << false;
    }
    void refusals() {
        QFETCH(QString, rights);
        QFETCH(QString, spz);
        QFETCH(QString, saveError);
        QFETCH(bool, rightsBox);
        // Car 1 is reset on each row, because an earlier row may have saved a different SPZ or
        // changed a right.
        QVERIFY(f.db.ExecSQL("update kj_auto set spz=\"1A2\",popis=\"Octavia\",f_editovat=1,f_administrovat=1 where kj_auto_id=1").isEmpty());
        QVERIFY(f.db.ExecSQL("update kj_auto set " + rights + " where kj_auto_id=1").isEmpty());
        CarEditorCore c;
        QVERIFY(c.Load(f.db, 1, nullptr));
        QCOMPARE(c.RightsBoxEnabled(), rightsBox);
        c.car.spz = spz;
        if (spz.trimmed().isEmpty())
            c.car.popis.clear();
        const CarWriteResult r = c.Save(f.db);
        QCOMPARE(r.error, saveError);
        QCOMPARE(r.ok, saveError.isEmpty());
        // A refused save leaves the stored SPZ at 1A2.
        QCOMPARE(f.db.SelectStr("select spz from kj_auto where kj_auto_id=1"), saveError.isEmpty() ? spz : QString("1A2"));
    }

    // Delete asks through the callback first; if the user confirms, it refuses while trips still
    // refer to the car. A denied answer returns no error and deletes nothing. Once the car is
    // deleted, loading it fails with text 1050.
    void deleting() {
        QVERIFY(f.db.ExecSQL("insert into kj(kj_auto_id,datum,poradi,vzdalenost) values (2,\"1.3.2026\",1,10)").isEmpty());
        QVERIFY(f.db.ExecSQL("update kj_auto set f_smazat=1 where kj_auto_id=2").isEmpty());
        CarEditorCore used;
        QVERIFY(used.Load(f.db, 2, nullptr));
        QStringList asked;
        auto yes = [&](const QString &q) { asked << q; return true; };
        QCOMPARE(used.Delete(f.db, yes).error, LangText(1033));
        QCOMPARE(asked, QStringList{LangText(1026)});
        QVERIFY(f.db.ExecSQL("update kj_auto set f_smazat=7 where kj_auto_id=1").isEmpty());
        CarEditorCore noRight;
        QVERIFY(noRight.Load(f.db, 1, nullptr));
        QCOMPARE(noRight.Delete(f.db, yes).error, LangText(1025));
        QVERIFY(f.db.ExecSQL("delete from kj").isEmpty());
        QVERIFY(used.Delete(f.db, [](const QString &) { return false; }).error.isEmpty());
        QCOMPARE(f.db.SelectInt("select count(*) from kj_auto where kj_auto_id=2"), 1);
        QVERIFY(used.Delete(f.db, yes).ok);
        QCOMPARE(f.db.SelectInt("select count(*) from kj_auto where kj_auto_id=2"), 0);
        QString error;
        QVERIFY(!CarEditorCore().Load(f.db, 2, &error));
        QCOMPARE(error, LangText(1050));
    }
};

QTEST_GUILESS_MAIN(TestCarEditor)
#include "tst_careditor.moc"
