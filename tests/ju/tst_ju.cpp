#include "data/session.h"
#include "data/sqldata.h"
#include "framework/editdefinition.h"
#include "framework/editrecord.h"
#include "localisation/langtext.h"
#include "records/ju/judelivery.h"
#include "records/ju/jueditor.h"
#include "records/ju/jugeneration.h"
#include "records/ju/jusend.h"
#include "tests/support/fakealarm.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"
#include "jufixture.h"

#include <QtTest>

// JU messages on a real database with a clock that stands where the test puts it and a window
// that answers from a script: delivery, postponing, resolving and opening the source, the
// generation from mass definitions, update notices, and the rules of the small JU editor.
class TestJu : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;
    FakeSystemClock clock;
    FakeNotifier notifier;

    QString str(const QString &sql) { return db.SelectStr(sql); }
    int count(const QString &where) { return db.SelectInt("select count(*) from JU where " + where); }
    QString state(int key) {
        return db.SelectRow("select datum,cas,vyreseno from JU where ju_id=" + QString::number(key), "|");
    }
    void clearJu() {
        QVERIFY(db.ExecSQL("delete from JU").isEmpty());
        QVERIFY(db.ExecSQL("delete from JU_ZADANI").isEmpty());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        const QString error = PrepareJuDatabase(db);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        Session::setCurrentUserId(1);
        Session::setGroups({1, 2, 3});
        Session::setDefaultGroupId(1);
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }
    void init() { clearJu(); }

    // Only the earliest pending JU of the user is examined: while it lies ahead nothing is shown;
    // once due, every due JU comes on one tick, by day, time and priority, and is resolved.
    void deliveryOrder() {
        const int c = InsertJu(db, 1, "4.3.2024", "", "C bez času");
        const int a = InsertJu(db, 1, "5.3.2024", "5.3.2024 9:00", "A priorita 1", 0, 0, 1);
        const int b = InsertJu(db, 1, "5.3.2024", "5.3.2024 9:00", "B priorita 0", 0, 0, 0);
        const int d = InsertJu(db, 1, "5.3.2024", "5.3.2024 10:00", "D později");
        InsertJu(db, 2, "1.1.2024", "1.1.2024 8:00", "jiného uživatele");
        InsertJu(db, 1, "1.1.2024", "1.1.2024 8:00", "vyřešená", 0, 0, 0, 1);
        RecordingJuWindow window;
        JuDelivery delivery(db, clock, window, notifier);

        SetClock(clock, QDateTime(QDate(2024, 3, 3), QTime(23, 59, 59)));
        QCOMPARE(delivery.DeliverDueJU(1).shown, 0);
        SetClock(clock, QDateTime(QDate(2024, 3, 5), QTime(8, 59, 59)));
        QCOMPARE(delivery.DeliverDueJU(1).shown, 1);
        QCOMPARE(window.texts(), QStringList{"C bez času"});
        QCOMPARE(window.shown.first().time, QString());
        SetClock(clock, QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        const JuDelivery::Result r = delivery.DeliverDueJU(1);
        QCOMPARE(r.shown, 2);
        QVERIFY(r.error.isEmpty());
        QCOMPARE(window.texts(), (QStringList{"C bez času", "B priorita 0", "A priorita 1"}));
        QCOMPARE(window.shown.at(1).time, QString("9:00:00"));
        QCOMPARE(window.shown.at(1).date, QDate(2024, 3, 5));
        for (int key : {a, b, c})
            QVERIFY(state(key).endsWith("|1"));
        QVERIFY(state(d).endsWith("|0"));
        QVERIFY(notifier.shown.isEmpty());
    }

    // A postponed JU is pending again at now plus 10, 60 or 1440 minutes (the next day at the
    // same time, not its start), moves behind the others and comes back at that moment.
    void postpone_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("moment");
        QTest::newRow("za 10 minut") << int(JuChoice::In10Minutes) << "5.3.2024 9:15:30";
        QTest::newRow("za 1 hodinu") << int(JuChoice::In1Hour) << "5.3.2024 10:05:30";
        QTest::newRow("zítra") << int(JuChoice::Tomorrow) << "6.3.2024 9:05:30";
        QTest::newRow("zítra přes konec měsíce") << int(JuChoice::Tomorrow) << "1.4.2024 9:05:30";
    }
    void postpone() {
        QFETCH(int, choice);
        QFETCH(QString, moment);
        const QDateTime now = moment.startsWith("1.4") ? QDateTime(QDate(2024, 3, 31), QTime(9, 5, 30)) : QDateTime(QDate(2024, 3, 5), QTime(9, 5, 30));
        const int key = InsertJu(db, 1, "5.3.2024", "5.3.2024 9:00", "Připomínka");
        const int other = InsertJu(db, 1, "5.3.2024", "5.3.2024 9:01", "Další");
        RecordingJuWindow window;
        window.answers << JuChoice(choice);
        JuDelivery delivery(db, clock, window, notifier);
        SetClock(clock, now);
        QCOMPARE(delivery.DeliverDueJU(1).shown, 2);
        QCOMPARE(window.texts(), (QStringList{"Připomínka", "Další"}));
        const QDateTime due = QDateTime::fromString(moment, "d.M.yyyy H:mm:ss");
        QCOMPARE(state(key), due.date().toString("d.M.yyyy") + "|" + moment + "|0");
        QVERIFY(state(other).endsWith("|1"));

        SetClock(clock, due.addSecs(-1));
        QCOMPARE(delivery.DeliverDueJU(1).shown, 0);
        SetClock(clock, due);
        QCOMPARE(delivery.DeliverDueJU(1).shown, 1);
        QVERIFY(state(key).endsWith("|1"));
    }

    // "Zobraz" resolves the JU and opens its source record; a notice whose record cannot be
    // opened (a refused lock) ends the run, and what is due behind it waits for the next tick.
    // A repeated JU opens nothing.
    void showTheSource() {
        const int ev = InsertJu(db, 1, "5.3.2024", "5.3.2024 8:00", "Změněna porada", 6, 77);
        const int rep = InsertJu(db, 1, "5.3.2024", "5.3.2024 8:01", "Opakovaná", 1, 3);
        const int note = InsertJu(db, 1, "5.3.2024", "5.3.2024 8:02", "Nová poznámka", 9, 5);
        const int last = InsertJu(db, 1, "5.3.2024", "5.3.2024 8:03", "Potom");
        RecordingJuWindow window;
        window.answers << JuChoice::ShowSource << JuChoice::ShowSource << JuChoice::ShowSource;
        JuDelivery delivery(db, clock, window, notifier);
        QStringList opened;
        delivery.openSource = [&](int kind, int key) {
            opened << QString("%1 %2").arg(kind).arg(key);
            return kind != 9;
        };
        SetClock(clock, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        QCOMPARE(delivery.DeliverDueJU(1).shown, 3);
        QCOMPARE(opened, (QStringList{"6 77", "9 5"}));
        for (int key : {ev, rep, note})
            QVERIFY(state(key).endsWith("|1"));
        QVERIFY(state(last).endsWith("|0"));
        QCOMPARE(window.shown.at(0).heading, LangText(1115));
        QVERIFY(window.shown.at(0).canShowSource() && !window.shown.at(0).canPostpone());
        QCOMPARE(window.shown.at(1).heading, QString("Opakovací JU"));
        QCOMPARE(window.shown.at(2).heading, QString("Přidána nová položka do poznámek"));
        QCOMPARE(delivery.DeliverDueJU(1).shown, 1);
    }

    // The heading of every kind (the texts of tasks and events are not in the kinds' order).
    void headings_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("heading");
        const char *texts[] = {"", "Opakovací JU", "Zpráva", "Přidána nová položka do adresáře", "Změněna položka v adresáři",
                               "Přidána nová položka do kalendáře", "Změněna položka v kalendáři", "Přidána nová položka do úkolů",
                               "Změněna položka v úkolech", "Přidána nová položka do poznámek", "Změněna položka v poznámkách", ""};
        for (int k = 0; k <= 11; ++k)
            QTest::newRow(qPrintable(QString::number(k))) << k << QString::fromUtf8(texts[k]);
    }
    void headings() {
        QFETCH(int, kind);
        QFETCH(QString, heading);
        // A "|" in the text does not move the fields after it.
        InsertJu(db, 1, "5.3.2024", "5.3.2024 8:00", "x|5|6", kind, kind == 0 || kind == 2 ? 0 : 1);
        RecordingJuWindow window;
        JuDelivery delivery(db, clock, window, notifier);
        delivery.openSource = [](int, int) { return true; };
        SetClock(clock, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        QCOMPARE(delivery.DeliverDueJU(1).shown, 1);
        QCOMPARE(window.shown.first().heading, heading);
        QCOMPARE(window.shown.first().kind, kind);
        QCOMPARE(window.shown.first().text, QString("x|5|6"));
    }

    // A refused update ends the run with the error instead of showing the same JU again and
    // again: a postpone that fails leaves the JU resolved; a claim that fails shows nothing.
    void failedUpdatesEndTheRun() {
        const int postponed = InsertJu(db, 1, "5.3.2024", "5.3.2024 8:00", "nelze odložit");
        const int behind = InsertJu(db, 1, "5.3.2024", "5.3.2024 8:01", "za ní");
        RecordingJuWindow window;
        window.answers << JuChoice::In10Minutes;
        JuDelivery delivery(db, clock, window, notifier);
        SetClock(clock, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        JuDelivery::Result r = delivery.DeliverDueJU(1);
        QCOMPARE(r.shown, 1);
        QVERIFY(r.error.contains("JU odmítnuta"));
        QVERIFY(state(postponed).endsWith("|1"));
        r = delivery.DeliverDueJU(1);
        QVERIFY(r.error.isEmpty());
        QCOMPARE(window.texts(), (QStringList{"nelze odložit", "za ní"}));
        QVERIFY(state(behind).endsWith("|1"));

        const int stuck = InsertJu(db, 1, "5.3.2024", "5.3.2024 8:30", "nelze potvrdit");
        for (int tick = 0; tick < 3; ++tick) {
            r = delivery.DeliverDueJU(1);
            QCOMPARE(r.shown, 0);
            QVERIFY(r.error.contains("JU odmítnuta"));
        }
        QVERIFY(state(stuck).endsWith("|0"));
        QCOMPARE(window.shown.size(), 2);
    }

    // Two copies of the program of one user, each with its own connection: a JU one of them
    // shows is never shown by the other, even while its window is still open there.
    void twoCopiesOfOneUser() {
        TSQLDATA other;
        QVERIFY(other.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        InsertJu(db, 1, "5.3.2024", "5.3.2024 8:00", "první");
        InsertJu(db, 1, "5.3.2024", "5.3.2024 8:01", "druhá");
        RecordingJuWindow here, there;
        JuDelivery first(db, clock, here, notifier);
        JuDelivery second(other, clock, there, notifier);
        here.whileShown = [&](const JuShown &) {
            if (here.shown.size() == 1)
                second.DeliverDueJU(1);
        };
        SetClock(clock, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        QCOMPARE(first.DeliverDueJU(1).shown, 1);
        QCOMPARE(here.texts(), QStringList{"první"});
        QCOMPARE(there.texts(), QStringList{"druhá"});
        QCOMPARE(second.DeliverDueJU(1).shown, 0);
    }

    // The desktop notification comes with the window only while the main window is hidden.
    void notificationWhileHidden() {
        InsertJu(db, 1, "5.3.2024", "5.3.2024 8:00", "Ahoj", 2);
        InsertJu(db, 1, "5.3.2024", "5.3.2024 8:01", "Připomínka");
        RecordingJuWindow window;
        JuDelivery delivery(db, clock, window, notifier);
        bool hidden = true;
        delivery.windowHidden = [&] { return hidden; };
        window.whileShown = [&](const JuShown &) { hidden = false; };
        notifier.shown.clear();
        SetClock(clock, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        QCOMPARE(delivery.DeliverDueJU(1).shown, 2);
        QCOMPARE(notifier.shown, QStringList{"Zorva - Zpráva\nAhoj"});
    }

    // A message (edit definition 3) addressed to oneself is shown at the next tick.
    void messageToOneself() {
        FakePrompt prompt;
        EditOpening o;
        o.number = 3;
        EditRecordCore core(db);
        core.SetDefinition(ApplyEditDefinition(db, o));
        core.ResetToNew();
        core.setText(core.fieldIndex("NAZEV"), "Nezapomeň na \"klíče\"");
        QCOMPARE(core.text(core.fieldIndex("UZIVATEL_ID")), QString("1"));
        QString error;
        QVERIFY2(core.Save(&error), qPrintable(error));
        RecordingJuWindow window;
        JuDelivery delivery(db, clock, window, notifier);
        SetClock(clock, QDateTime::currentDateTime().addSecs(10));
        QCOMPARE(delivery.DeliverDueJU(1).shown, 1);
        QCOMPARE(window.shown.first().text, QString("Nezapomeň na \"klíče\""));
        QCOMPARE(window.shown.first().heading, QString("Zpráva"));
        QVERIFY(!window.shown.first().canShowSource() && !window.shown.first().canPostpone());
    }

    // The rules of one mass definition on Friday 15 March 2024 at 10:00.
    void massDefinitionRules_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("every");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("produces");
        const QDate start(2024, 3, 1);
        QTest::newRow("every day") << start << 0 << 0 << 0 << "" << true;
        QTest::newRow("15th of every month") << start << 0 << 15 << 0 << "" << true;
        QTest::newRow("16th of every month") << start << 0 << 16 << 0 << "" << false;
        QTest::newRow("15 March") << start << 0 << 15 << 3 << "" << true;
        QTest::newRow("15 April") << start << 0 << 15 << 4 << "" << false;
        QTest::newRow("every day of March") << start << 0 << 0 << 3 << "" << true;
        QTest::newRow("every day of April") << start << 0 << 0 << 4 << "" << false;
        QTest::newRow("EVERY 1") << start << 1 << 0 << 0 << "" << true;
        QTest::newRow("EVERY 7, start + 7") << QDate(2024, 3, 8) << 7 << 0 << 0 << "" << true;
        QTest::newRow("EVERY 7, start + 14 (not weekly)") << start << 7 << 0 << 0 << "" << false;
        QTest::newRow("EVERY 14, start + 14") << start << 14 << 15 << 3 << "" << true;
        QTest::newRow("EVERY 7, start + 7, other day") << QDate(2024, 3, 8) << 7 << 16 << 0 << "" << false;
        QTest::newRow("time later today") << start << 0 << 0 << 0 << "11:00:00" << true;
        QTest::newRow("time this minute") << start << 0 << 0 << 0 << "10:00:00" << true;
        QTest::newRow("time passed") << start << 0 << 0 << 0 << "9:59:00" << false;
    }
    void massDefinitionRules() {
        QFETCH(QDate, from);
        QFETCH(int, every);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(QString, time);
        QFETCH(bool, produces);
        JuMassDefinition d;
        d.validFrom = from;
        d.every = every;
        d.day = day;
        d.month = month;
        d.time = time;
        QCOMPARE(JuMassDefinitionProduces(d, QDateTime(QDate(2024, 3, 15), QTime(10, 0))), produces);
    }

    // The generation replaces the user's generated JUs (resolved or not) by today's, from the
    // definitions of every author valid today; other JUs and other users' stay. One without a
    // time is made again, and shown again, at every start of the day; one whose time has passed
    // is not made at a later start.
    void generation() {
        auto definition = [&](int author, const QString &from, const QString &to, const QString &cas, const QString &text, const QString &den) {
            const int key = db.GenId("JU_ZADANI_ID");
            const QString e = db.ExecSQL(QString("insert into JU_ZADANI(ju_zadani_id,platnost_od,platnost_do,cas,nazev,uzivatel_id,every,den,mesic) "
                                                 "values(%1,\"%2\",\"%3\",%4,\"%5\",%6,NULL,%7,NULL)")
                                             .arg(QString::number(key), from, to, cas, QString(text).replace("\"", "\"\""), QString::number(author), den));
            [&] { QVERIFY2(e.isEmpty(), qPrintable(e)); }();
            return key;
        };
        const int daily = definition(1, "1.3.2024", "31.3.2024", "NULL", "Denně", "NULL");
        definition(1, "1.3.2024", "31.3.2024", "\"1.3.2024 8:00\"", "Ráno", "0");
        definition(2, "1.4.2024", "30.4.2024", "NULL", "Duben", "0");
        const int noon = definition(2, "1.1.2024", "31.12.2024", "\"1.1.2024 12:30\"", "V poledne \"15.\"", "15");
        InsertJu(db, 1, "14.3.2024", "", "včerejší vyřešená", 1, daily, 0, 1, "1");
        InsertJu(db, 1, "14.3.2024", "", "včerejší čekající", 1, daily, 0, 0, "1");
        const int own = InsertJu(db, 1, "14.3.2024", "", "vlastní", 0, 0, 0, 0, "0");
        const int unmarked = InsertJu(db, 1, "14.3.2024", "", "bez příznaku", 0, 0, 0, 0, "NULL");
        const int eva = InsertJu(db, 2, "14.3.2024", "", "Evina", 1, daily, 0, 0, "1");

        JuGenerationResult r = GenerateJuFromMassDefinitions(db, 1, QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.made, 2);
        QStringList rows;
        db.SelectList("select datum,cas,nazev,odkud,odkud_id,pracovni,vyreseno,vytvoril_kdo from JU where (uzivatel_id=1) and (pracovni=1) order by nazev",
                      false, rows, "|");
        QCOMPARE(rows, (QStringList{"15.3.2024|15.3.2024|Denně|1|" + QString::number(daily) + "|1|0|1",
                                    "15.3.2024|15.3.2024 12:30:00|V poledne \"15.\"|1|" + QString::number(noon) + "|1|0|1"}));
        QCOMPARE(count("ju_id in (" + QString("%1,%2,%3").arg(own).arg(unmarked).arg(eva) + ")"), 3);

        RecordingJuWindow window;
        JuDelivery delivery(db, clock, window, notifier);
        SetClock(clock, QDateTime(QDate(2024, 3, 15), QTime(10, 1)));
        delivery.DeliverDueJU(1);
        QVERIFY(window.texts().contains("Denně"));
        r = GenerateJuFromMassDefinitions(db, 1, QDateTime(QDate(2024, 3, 15), QTime(13, 0)));
        QCOMPARE(r.made, 1);
        QCOMPARE(count("(uzivatel_id=1) and (pracovni=1) and (vyreseno=0)"), 1);
        QCOMPARE(str("select nazev from JU where (uzivatel_id=1) and (pracovni=1)"), QString("Denně"));
        window.shown.clear();
        delivery.DeliverDueJU(1);
        QCOMPARE(window.texts(), QStringList{"Denně"});
    }

    // A refused insert leaves everything as it was and tells the last insert and the error.
    void generationIsAllOrNothing() {
        const int key = db.GenId("JU_ZADANI_ID");
        QVERIFY(db.ExecSQL(QString("insert into JU_ZADANI(ju_zadani_id,platnost_od,platnost_do,nazev,uzivatel_id) values(%1,\"1.3.2024\",\"31.3.2024\",\"chyba\",1)")
                               .arg(key))
                    .isEmpty());
        QVERIFY(db.ExecSQL("insert into JU_ZADANI(platnost_od,platnost_do,nazev,uzivatel_id) values(\"1.3.2024\",\"31.3.2024\",\"dobrá\",1)").isEmpty());
        const int old = InsertJu(db, 1, "14.3.2024", "", "včerejší", 1, key, 0, 0, "1");
        const JuGenerationResult r = GenerateJuFromMassDefinitions(db, 1, QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        QCOMPARE(r.made, 0);
        QVERIFY(r.error.contains("JU odmítnuta"));
        QVERIFY(r.lastStatement.startsWith("insert into JU("));
        QVERIFY(r.message().startsWith(r.lastStatement + "\n"));
        QCOMPARE(count("1=1"), 1);
        QCOMPARE(count("ju_id=" + QString::number(old)), 1);
    }

    // Update notices go to every member of the record's read group except the sender, due at
    // once; a group of the sender alone, or no group, writes nothing; a refused one writes nothing.
    void updateNotices() {
        const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QString text = "5.3.2024 15:00-16:00 Porada \"A\" 50%1";
        const JuSendResult r = SendJuUpdateNotice(db, text, 6, 2, 42, 1, now);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.keys.size(), 2);
        QStringList rows;
        db.SelectList("select uzivatel_id,datum,cas,nazev,odkud,odkud_id,pracovni,vyreseno,vytvoril_kdo,editoval_kdo from JU order by uzivatel_id",
                      false, rows, "|");
        QCOMPARE(rows, (QStringList{"2|5.3.2024|5.3.2024 14:07:09|" + text + "|6|42|0|0|1|1", "3|5.3.2024|5.3.2024 14:07:09|" + text + "|6|42|0|0|1|1"}));

        RecordingJuWindow window;
        JuDelivery delivery(db, clock, window, notifier);
        SetClock(clock, now);
        QCOMPARE(delivery.DeliverDueJU(2).shown, 1);
        QCOMPARE(window.shown.first().heading, QString("Změněna položka v kalendáři"));
        QCOMPARE(window.shown.first().sourceKey, 42);
        QCOMPARE(delivery.DeliverDueJU(1).shown, 0);

        QVERIFY(SendJuUpdateNotice(db, text, 6, 3, 42, 1, now).keys.isEmpty());
        QVERIFY(SendJuUpdateNotice(db, text, 6, 0, 42, 1, now).keys.isEmpty());
        const JuSendResult refused = SendJuUpdateNotice(db, "chyba", 5, 2, 43, 1, now);
        QVERIFY(refused.error.contains("JU odmítnuta"));
        QCOMPARE(count("1=1"), 2);
    }

    // The editors' "save and send": the error alone, or a word that nobody was told.
    void announce() {
        FakePrompt prompt;
        AnnounceJuUpdate(db, "Nový úkol", 7, 3, 9);
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages.first().contains("nikomu"));
        AnnounceJuUpdate(db, "chyba", 7, 2, 9);
        QCOMPARE(prompt.messages.size(), 2);
        QVERIFY(prompt.messages.last().contains("JU odmítnuta"));
        AnnounceJuUpdate(db, "Nový úkol", 7, 2, 9);
        QCOMPARE(prompt.messages.size(), 2);
        QCOMPARE(count("(odkud=7) and (odkud_id=9)"), 2);
    }

    // The small JU editor: a new JU of the current user, invalid inputs refused with text 1024,
    // a refused save keeps the inputs for another try, an existing JU edited in place.
    void editorRules_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("no date") << "" << "9:00";
        QTest::newRow("zero date") << "00.00.0" << "";
        QTest::newRow("31 February") << "31.2.2024" << "";
        QTest::newRow("hour 25") << "5.3.2024" << "25:00";
    }
    void editorRules() {
        QFETCH(QString, date);
        QFETCH(QString, time);
        JuEditorCore core(db);
        QVERIFY(core.Open(0, 4));
        QCOMPARE(core.Caption(), LangText(1071) + " (4)");
        core.date = date;
        core.time = time;
        core.text = "x";
        QCOMPARE(core.Save(nullptr), JuEditorCore::SaveResult::Invalid);
        QCOMPARE(count("1=1"), 0);
    }
    void editorSaves() {
        JuEditorCore core(db);
        QVERIFY(core.Open(0, 1));
        core.date = "5.3.2024";
        core.time = "9:15";
        core.text = "chyba";
        QString error;
        QCOMPARE(core.Save(&error), JuEditorCore::SaveResult::Failed);
        QVERIFY(error.startsWith(core.InsertStatement(1) + "\n"));
        QVERIFY(error.contains("JU odmítnuta"));
        QCOMPARE(core.text, QString("chyba"));
        QCOMPARE(core.Key(), 0);
        QCOMPARE(count("1=1"), 0);

        core.text = "Zavolat \"Novákovi\"";
        QCOMPARE(core.Save(&error), JuEditorCore::SaveResult::Saved);
        QVERIFY(core.Key() > 0);
        QCOMPARE(db.SelectRow("select datum,cas,nazev,uzivatel_id,odkud,vyreseno,pracovni from JU where ju_id=" + QString::number(core.Key()), "|"),
                 QString("5.3.2024|5.3.2024 9:15:00|Zavolat \"Novákovi\"|1|0|0|"));

        JuEditorCore again(db);
        QVERIFY(again.Open(core.Key(), 2));
        QCOMPARE(again.date, QString("5.3.2024"));
        QCOMPARE(again.time, QString("9:15:00"));
        QCOMPARE(again.text, QString("Zavolat \"Novákovi\""));
        again.date = "6.3.2024";
        again.time = "";
        again.text = "Zavolat později";
        QCOMPARE(again.Save(&error), JuEditorCore::SaveResult::Saved);
        QCOMPARE(db.SelectRow("select datum,cas,nazev from JU where ju_id=" + QString::number(core.Key()), "|"), QString("6.3.2024|6.3.2024|Zavolat později"));
        QCOMPARE(count("1=1"), 1);
        QVERIFY(!again.Open(core.Key() + 100, 2));
    }
};

QTEST_GUILESS_MAIN(TestJu)
#include "tst_ju.moc"
