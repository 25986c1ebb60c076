/*
 * Drives TripEntryCore, the trip entry's logic without widgets, against the VehicleFixture
 * database. TakeAddress fills the origin or the destination and brings in the stored distance and
 * the destination's usual reason. Save writes a kj row with the next order number, while
 * SaveDistance and the reason methods write the lookup tables, and LoadSettings and SaveSettings
 * go through an IniFile. One fixture is opened for the whole class, and init empties the trip,
 * distance and reason tables before each test so that tests do not see each other's rows.
 * Questions go to FakePrompt or to lambdas, and the random draw goes to an injected function.
 */
#include "vehiclefixture.h"

#include "data/inifile.h"
#include "localisation/langtext.h"
#include "tests/support/fakeprompt.h"
#include "vehiclelog/tripentry.h"

#include <QTemporaryDir>
#include <QtTest>

// The trip entry's rules on a real database: order numbers, the shift of addresses, the stored
// distances and reasons, and the test mode's random distance.
class TestTripEntry : public QObject {
    Q_OBJECT
    VehicleFixture f;

    // With shift on insert off, TakeAddress fills only the side that target selects; the reason is
    // preset so that Save has one.
    TripEntryCore entry(int car, const QString &date) {
        TripEntryCore c;
        c.carId = car;
        c.date = date;
        c.reason = QStringLiteral("Servis");
        c.shiftOnInsert = false;
        return c;
    }
    int count(const QString &sql) { return f.db.SelectInt(sql); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.open()); }
    void init() {
        QVERIFY(f.db.ExecSQLList({"delete from kj", "delete from kj_vzdalenost", "delete from kj_duvod", "delete from kj_c_duvod"}).isEmpty());
    }

    void ordersAcrossCarsOnOneDay() {
        const struct {
            int car;
            const char *date;
            int order;
        } trips[] = {{1, "3.3.2026", 1}, {2, "3.3.2026", 2}, {1, "4.3.2026", 1}, {1, "03.03.2026", 3}};
        for (const auto &t : trips) {
            TripEntryCore c = entry(t.car, t.date);
            c.target = TripEntryCore::Target::From;
            QCOMPARE(c.TakeAddress(f.db, 1), QString());
            c.target = TripEntryCore::Target::To;
            QCOMPARE(c.TakeAddress(f.db, 2), QString());
            QCOMPARE(c.reason, QString());  // the destination has no usual reason
            c.reason = "Servis";
            // Save needs a nonzero distance, as the "distance" row of missingDataSavesNothing
            // shows.
            c.minKm = 10;
            const TripSaveResult r = c.Save(f.db);
            QVERIFY2(r.ok, qPrintable(r.error));
            QCOMPARE(r.order, t.order);
            // The returned order and key match the stored row.
            QCOMPARE(f.db.SelectInt("select poradi from kj where kj_id=" + QString::number(r.key)), t.order);
            QCOMPARE(f.db.SelectInt("select kj_auto_id from kj where kj_id=" + QString::number(r.key)), t.car);
        }
        // The trip keeps its own copy of both addresses, quotes and diacritics included.
        QCOMPARE(f.db.SelectRow("select od_nazev,od_ulice,do_jmeno,do_prijmeni,do_mesto from kj where poradi=1 and kj_auto_id=1 "
                                "and datum=\"3.3.2026\"", "|"),
                 QStringLiteral("Sídlo s.r.o.|Dlouhá 5|Jan|Novák|Brno"));
    }

    void missingDataSavesNothing_data() {
        QTest::addColumn<QString>("what");
        // Each row removes one required piece from an entry that would otherwise save.
        for (const char *what : {"date", "bad date", "distance", "origin town", "origin post code", "destination names", "car", "reason"})
            QTest::newRow(what) << QString(what);
    }
    void missingDataSavesNothing() {
        QFETCH(QString, what);
        TripEntryCore c = entry(1, "5.3.2026");
        c.target = TripEntryCore::Target::From;
        QCOMPARE(c.TakeAddress(f.db, 1), QString());
        c.target = TripEntryCore::Target::To;
        QCOMPARE(c.TakeAddress(f.db, 3), QString());
        c.reason = "Servis";
        c.minKm = 150;
        if (what == "date") c.date.clear();
        // 31 April does not exist, and it is refused just like a missing date.
        if (what == "bad date") c.date = "31.4.2026";
        if (what == "distance") c.minKm = 0;
        // A town made only of spaces counts as missing.
        if (what == "origin town") c.from.mesto = "  ";
        if (what == "origin post code") c.from.psc.clear();
        // Clearing the name of address 3 is enough for the destination to be refused.
        if (what == "destination names") c.to.nazev.clear();
        if (what == "car") c.carId = 0;
        if (what == "reason") c.reason = " ";
        const TripSaveResult r = c.Save(f.db);
        QVERIFY(!r.ok);
        // Every case gives the same text, 1041, and writes no row.
        QCOMPARE(r.error, LangText(1041));
        QCOMPARE(count("select count(*) from kj"), 0);
    }

    void shiftOnInsert_data() {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("pairStored");
        QTest::newRow("shift, known pair") << true << true;
        QTest::newRow("shift, unknown pair") << true << false;
        QTest::newRow("no shift") << false << true;
    }
    void shiftOnInsert() {
        QFETCH(bool, shift);
        QFETCH(bool, pairStored);
        if (pairStored)
            QVERIFY(f.db.ExecSQLList({DistanceInsertStatement(2, 3, 180, 195), DistanceInsertStatement(3, 2, 170, 175)}).isEmpty());
        // Inventura is address 3's usual reason, so taking 3 as the destination replaces the
        // preset Servis.
        QVERIFY(f.db.ExecSQL("insert into kj_duvod(duvod,adresar_zakl_id) values(\"Inventura\",3)").isEmpty());
        TripEntryCore c = entry(1, "5.3.2026");
        c.shiftOnInsert = shift;
        // With the shift on, each new destination pushes the previous one into the origin: after
        // 1, 2 and 3 the origin is 2, the destination is 3, and address 1 is gone. Without the
        // shift each call overwrites the destination and the origin stays at id 0.
        for (int id : {1, 2, 3})
            QCOMPARE(c.TakeAddress(f.db, id), QString());
        QCOMPARE(c.to.id, 3);
        QCOMPARE(c.to.nazev, QStringLiteral("Sklad \"Jih\""));
        QCOMPARE(c.from.id, shift ? 2 : 0);
        QCOMPARE(c.from.prijmeni, shift ? QStringLiteral("Novák") : QString());
        // The distance is filled only when both ends are set and their pair is stored.
        QCOMPARE(c.minKm, shift && pairStored ? 180 : 0);
        QCOMPARE(c.maxKm, shift && pairStored ? 195 : 0);
        QCOMPARE(c.reason, QStringLiteral("Inventura"));
        // Save is enabled even when the origin is still empty (the no-shift row).
        QVERIFY(c.saveEnabled);

        // Choosing "Od" fills the origin only and turns the shift off for it.
        c.target = TripEntryCore::Target::From;
        QVERIFY(!c.ShiftOnInsertEnabled());
        QCOMPARE(c.TakeAddress(f.db, 1), QString());
        QCOMPARE(c.from.id, 1);
        QCOMPARE(c.to.id, 3);
        // An address id that does not exist returns text 1050.
        QCOMPARE(c.TakeAddress(f.db, 99), LangText(1050));
    }

    void shiftOnSaveAndTheButtons() {
        TripEntryCore c = entry(2, "6.3.2026");
        c.shiftOnSave = true;
        c.target = TripEntryCore::Target::From;
        c.TakeAddress(f.db, 1);
        c.target = TripEntryCore::Target::To;
        c.TakeAddress(f.db, 2);
        c.reason = "Servis";
        c.minKm = 205;
        const TripAddress brno = c.to;
        // With shiftOnSave, the saved destination becomes the origin, the destination is emptied
        // and save stays disabled until a new destination is chosen.
        QVERIFY(c.Save(f.db).ok);
        QCOMPARE(c.from, brno);
        QCOMPARE(c.to, TripAddress{});
        QVERIFY(!c.saveEnabled);
        // With both shifts on, the next destination leaves the new origin where it is.
        c.shiftOnInsert = true;
        QCOMPARE(c.TakeAddress(f.db, 3), QString());
        QCOMPARE(c.from, brno);
        QCOMPARE(c.to.id, 3);
        c.ClearTo();
        // MoveFromToTo moves the origin into the emptied destination and clears the origin, which
        // enables save again.
        c.MoveFromToTo();
        QCOMPARE(c.to, brno);
        QCOMPARE(c.from, TripAddress{});
        QVERIFY(c.saveEnabled);
        c.NextDay();
        QCOMPARE(c.date, QStringLiteral("7.3.2026"));
        // 2027 is not a leap year, so the day after 28.2 is 1.3.
        c.date = "28.2.2027";
        c.NextDay();
        QCOMPARE(c.date, QStringLiteral("1.3.2027"));
        c.date.clear();
        // An empty date stays empty.
        c.NextDay();
        QCOMPARE(c.date, QString());
    }

    // A pair stored only the other way round asks once, for that pair, with its values.
    void distanceBothWays_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("bothWays");
        QTest::newRow("yes") << true << true;
        QTest::newRow("no") << false << true;
        QTest::newRow("one way") << true << false;
    }
    void distanceBothWays() {
        QFETCH(bool, answer);
        QFETCH(bool, bothWays);
        // Only the reverse pair 2→1 is stored, as 200–220.
        QVERIFY(f.db.ExecSQL(DistanceInsertStatement(2, 1, 200, 220)).isEmpty());
        FakePrompt p;
        p.answers << answer;
        TripEntryCore c = entry(1, "5.3.2026");
        c.from.id = 1;
        c.to.id = 2;
        c.minKm = 205;
        c.maxKm = 210;
        c.bothWays = bothWays;
        QCOMPARE(c.SaveDistance(f.db, [&](const QString &q) { return p.ask(q, Prompt::Kind::Confirmation); }), QString());
        // The question is asked only when bothWays is set, and it quotes the stored reverse
        // values.
        QCOMPARE(p.questions,
                 bothWays ? QStringList{"Data pro opačný směr jsou již uložena s hodnotami vzdálenost=200, maximimální vzdálenost=220, Chcete je přepsat ?"}
                          : QStringList{});
        QCOMPARE(f.db.SelectRow("select vzdalenost,vzdalenost_max from kj_vzdalenost where od_adresar_zakl_id=1 and do_adresar_zakl_id=2", "|"),
                 QStringLiteral("205|210"));
        // The reverse row takes 205 only when bothWays is set and the answer is yes; otherwise it
        // keeps 200.
        QCOMPARE(f.db.SelectColumn("select vzdalenost from kj_vzdalenost where od_adresar_zakl_id=2 and do_adresar_zakl_id=1", "|"),
                 QString(answer && bothWays ? "205" : "200"));
        // There are always two rows, the new 1→2 and the reverse; the reverse is never duplicated.
        QCOMPARE(count("select count(*) from kj_vzdalenost"), 2);

        // The pair is found again whichever way round it is asked for.
        QCOMPARE(ReadKnownDistance(f.db, 2, 1).min, answer && bothWays ? 205 : 200);
        QVERIFY(!ReadKnownDistance(f.db, 1, 3).found);
        QVERIFY(f.db.ExecSQL("delete from kj_vzdalenost where od_adresar_zakl_id=1").isEmpty());
        // With the 1→2 row deleted, passing true lets the lookup fall back to the reverse 2→1 row,
        // while false finds nothing.
        QCOMPARE(ReadKnownDistance(f.db, 1, 2, true).min, answer && bothWays ? 205 : 200);
        QVERIFY(!ReadKnownDistance(f.db, 1, 2, false).found);
    }

    void distanceRefused_data() {
        QTest::addColumn<int>("fromId");
        QTest::addColumn<int>("minKm");
        QTest::addColumn<int>("maxKm");
        QTest::addColumn<int>("text");
        // A missing origin, minimum or maximum gives 1041, and a maximum below the minimum gives
        // 1042.
        QTest::newRow("no origin") << 0 << 5 << 6 << 1041;
        QTest::newRow("no minimum") << 1 << 0 << 6 << 1041;
        QTest::newRow("no maximum") << 1 << 5 << 0 << 1041;
        QTest::newRow("max below min") << 1 << 7 << 6 << 1042;
    }
    void distanceRefused() {
        QFETCH(int, fromId);
        QFETCH(int, minKm);
        QFETCH(int, maxKm);
        QFETCH(int, text);
        TripEntryCore c;
        c.from.id = fromId;
        c.to.id = 2;
        c.minKm = minKm;
        c.maxKm = maxKm;
        // The confirmation always answers yes, yet nothing is stored in any row.
        QCOMPARE(c.SaveDistance(f.db, [](const QString &) { return true; }), LangText(text));
        QCOMPARE(count("select count(*) from kj_vzdalenost"), 0);
    }

    // A replacement whose insert fails keeps the stored row: delete and insert are one batch.
    void replacementIsOneBatch() {
        QVERIFY(f.db.ExecSQL(DistanceInsertStatement(1, 2, 200, 220)).isEmpty());
        QVERIFY(f.db.ExecSQL("insert into kj_duvod(duvod,adresar_zakl_id) values(\"Porada\",2)").isEmpty());
        // The exception and the two triggers make an insert fail for the distance 13 and for the
        // reason "Zakázáno".
        QVERIFY(f.db.ExecSQL("create exception e_kj_test 'odmítnuto'").isEmpty());
        QVERIFY(f.db.ExecSQL("create trigger kj_vzd_test for kj_vzdalenost active before insert position 5 as begin "
                             "if (new.vzdalenost = 13) then exception e_kj_test; end").isEmpty());
        QVERIFY(f.db.ExecSQL("create trigger kj_duvod_test for kj_duvod active before insert position 5 as begin "
                             "if (new.duvod = 'Zakázáno') then exception e_kj_test; end").isEmpty());
        TripEntryCore c;
        c.from.id = 1;
        c.to.id = 2;
        c.minKm = 13;
        c.maxKm = 14;
        c.bothWays = false;
        // 1→2 already holds 200–220, so SaveDistance must replace it; the failing insert returns
        // an error and the old row stays.
        QVERIFY(!c.SaveDistance(f.db, [](const QString &) { return true; }).isEmpty());
        QCOMPARE(f.db.SelectRow("select vzdalenost,vzdalenost_max from kj_vzdalenost", "|"), QStringLiteral("200|220"));
        c.reason = "Zakázáno";
        QVERIFY(!c.AddReasonForDestination(f.db).isEmpty());
        // Likewise, the failed reason insert leaves Porada in place.
        QCOMPARE(f.db.SelectStr("select duvod from kj_duvod where adresar_zakl_id=2"), QStringLiteral("Porada"));
        c.reason = "Kontrola";
        QCOMPARE(c.AddReasonForDestination(f.db), QString());
        // Kontrola replaces Porada, leaving a single reason row for address 2.
        QCOMPARE(f.db.SelectColumn("select duvod from kj_duvod where adresar_zakl_id=2", "|"), QStringLiteral("Kontrola"));
        // The fixture database is shared by the whole class, so the triggers and the exception are
        // removed again.
        QVERIFY(f.db.ExecSQLList({"drop trigger kj_vzd_test", "drop trigger kj_duvod_test", "drop exception e_kj_test"}).isEmpty());
    }

    void reasons() {
        TripEntryCore c;
        c.reason = " ";
        // A reason made only of spaces gives 1041. Adding the same reason a second time gives
        // 1040, and it is stored once with its quotes intact.
        QCOMPARE(c.AddReasonToList(f.db), LangText(1041));
        c.reason = "Jednání \"u stolu\"";
        QCOMPARE(c.AddReasonToList(f.db), QString());
        QCOMPARE(c.AddReasonToList(f.db), LangText(1040));
        QCOMPARE(f.db.SelectColumn("select duvod from kj_c_duvod", "|"), QStringLiteral("Jednání \"u stolu\""));
        c.to.id = 0;
        // A usual reason cannot be stored without a destination.
        QCOMPARE(c.AddReasonForDestination(f.db), LangText(1041));
    }

    // "593" draws the offered minimum from minimum … maximum with the injected generator.
    void testMode_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("expected");
        QTest::newRow("off") << "" << 7 << 100;
        QTest::newRow("other value") << "592" << 7 << 100;
        QTest::newRow("on, low") << "593" << 0 << 100;
        // In test mode the bound is maximum − minimum = 120 − 100 = 20 and the offered minimum is
        // 100 + drawn, so 0 gives 100 and 20 gives 120. When test mode is off the generator is
        // never called and the stored minimum 100 is kept.
        QTest::newRow("on, high") << "593" << 20 << 120;
    }
    void testMode() {
        QFETCH(QString, value);
        QFETCH(int, drawn);
        QFETCH(int, expected);
        QTemporaryDir dir;
        IniFile ini(dir.filePath("zorva.ini"));
        ini.writeString("KJ", "test", value);
        QVERIFY(f.db.ExecSQL(DistanceInsertStatement(1, 2, 100, 120)).isEmpty());
        TripEntryCore c;
        c.LoadSettings(ini);
        QList<int> bounds;
        // Records each bound the entry asks for and returns the row's fixed draw.
        c.random = [&](int bound) {
            bounds << bound;
            return drawn;
        };
        c.shiftOnInsert = false;
        c.target = TripEntryCore::Target::From;
        c.TakeAddress(f.db, 1);
        c.target = TripEntryCore::Target::To;
        c.TakeAddress(f.db, 2);
        QCOMPARE(c.minKm, expected);
        QCOMPARE(c.maxKm, 120);
        QCOMPARE(bounds, value == "593" ? QList<int>{20} : QList<int>{});
    }

    void settingsRoundTrip() {
        QTemporaryDir dir;
        IniFile ini(dir.filePath("zorva.ini"));
        TripEntryCore c;
        c.LoadSettings(ini);
        // An empty ini file gives these defaults.
        QVERIFY(c.shiftOnInsert);
        QVERIFY(!c.shiftOnSave);
        QCOMPARE(c.frequent, (std::array<int, 5>{0, 0, 0, 0, 0}));
        c.frequent = {3, 0, 1, 2, 0};
        c.shiftOnInsert = false;
        c.shiftOnSave = true;
        QVERIFY(c.SaveSettings(ini));
        IniFile again(dir.filePath("zorva.ini"));
        // The first frequent address is written as text under KNIHA_JIZD/adress_01.
        QCOMPARE(again.readString("KNIHA_JIZD", "adress_01"), QStringLiteral("3"));
        TripEntryCore d;
        // A fresh IniFile on the same path shows that the values were written to the file.
        d.LoadSettings(again);
        QCOMPARE(d.frequent, c.frequent);
        QVERIFY(!d.shiftOnInsert);
        QVERIFY(d.shiftOnSave);
    }
};

QTEST_GUILESS_MAIN(TestTripEntry)
#include "tst_tripentry.moc"
