/*
 * Exercises the JU user interface offscreen against a temporary database. It covers the alarm
 * window's buttons and results, the JU editor's validation and save, the save-and-send buttons of
 * the event, task, note and address editors, and a fully started main window delivering JUs on its
 * timer. Before each test the global SQLDATA and Session point at the test connection and at user
 * 1 in groups 1 to 3, so the widgets see this database and user. Modal windows are answered by
 * single-shot timers that find the visible top-level widget with shown and click a named button.
 * mainWindowDelivers clears those globals so Start logs in and connects by itself, then restores
 * SQLDATA.
 */
#include "app/core/startup.h"
#include "app/mainform.h"
#include "calendar/widgets/editudalost.h"
#include "calendar/widgets/editukol.h"
#include "data/inifile.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "framework/widgets/formedit.h"
#include "framework/widgets/mkeditdc.h"
#include "localisation/langtext.h"
#include "records/address/widgets/edit_uzivatel_zakl.h"
#include "records/ju/justatements.h"
#include "records/ju/widgets/editju.h"
#include "records/ju/widgets/formjualarm.h"
#include "records/widgets/edit_poznamky.h"
#include "security/widgets/frameprava.h"
#include "tests/support/fakealarm.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"
#include "jufixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {
// Answers the login prompt of Tmainform::Start at once with the name admin and an empty password,
// and always confirms, so start-up needs no user input.
class AcceptingLoginUi : public LoginUi {
public:
    bool askCredentials(const QString &, QString *name, QString *password) override {
        *name = QStringLiteral("admin");
        password->clear();
        return true;
    }
};

// Returns the first visible top-level widget of type W, or null; the tests find editors and the
// alarm window this way after an action opens them, since they hold no pointer to them.
template <class W>
W *shown() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<W *>(w); found && found->isVisible())
            return found;
    return nullptr;
}
}  // namespace

// The JU window, the JU editor, the editors' "save and send" and the main window's delivery,
// offscreen on a real database.
class TestJuWidgets : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    // With ZORVA_DEMO_SHOT naming a folder, what the window shows.
    static void shoot(QWidget *w, const QString &name) {
        // Screenshots are taken only when ZORVA_DEMO_SHOT is set; pending events are processed
        // first so the grab shows the window as painted.
        const QString folder = qEnvironmentVariable("ZORVA_DEMO_SHOT");
        if (folder.isEmpty())
            return;
        QApplication::processEvents();
        w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    QStringList notices() {
        QStringList rows;
        // Each JU as addressee|odkud|odkud_id|nazev, ordered by addressee and then by key, so
        // expected lists do not depend on insert order.
        db.SelectList("select uzivatel_id,odkud,odkud_id,nazev from JU order by uzivatel_id,ju_id", false, rows, "|");
        return rows;
    }
    // Answers the next JU window that opens with the named button, remembering what it showed.
    void answerWith(const char *button, QStringList *seen) {
        // Polls every 50 ms until a TFormJUAlarm is visible, then records its heading, date, time
        // and text joined by "|" and clicks the button with the given object name; each call
        // answers one window.
        QTimer::singleShot(50, this, [this, button, seen] {
            TFormJUAlarm *w = shown<TFormJUAlarm>();
            if (!w)
                return answerWith(button, seen);
            *seen << w->LabelPopisOkna->text() + "|" + w->LabelDatum->text() + "|" + w->LabelCas->text() + "|" + w->LabelNazev->text();
            w->findChild<QPushButton *>(QLatin1String(button))->click();
        });
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        // The widgets under test use the global SQLDATA, so it must point at this connection.
        SQLDATA = &db;
        const QString error = PrepareJuDatabase(db);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // Restores the globals before each test, since mainWindowDelivers clears them: user 1, member
    // of groups 1, 2 and 3, default group 2, and an empty JU table.
    void init() {
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1, 2, 3});
        Session::setDefaultGroupId(2);
        QVERIFY(db.ExecSQL("delete from JU").isEmpty());
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // Each button closes the window with its choice; closing it leaves "OK". What is offered
    // follows the kind: the postpone buttons for a reminder, "Zobraz" when there is a source.
    void alarmWindow_data() {
        // choice is the integer ShowJu returns. An empty button means the window is closed instead
        // of clicked, which must give 0 like OK. offered lists the visible button texts in the
        // fixed order 10 minutes, 1 hour, tomorrow, Zobraz, OK.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sourceKey");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("offered");
        const QString reminder = "za 10 minut|za 1 hodinu|zítra|OK";
        QTest::newRow("reminder, za 10 minut") << 0 << 0 << "Button10Minut" << 2 << reminder;
        QTest::newRow("reminder, za 1 hodinu") << 0 << 0 << "Button1Hodina" << 3 << reminder;
        QTest::newRow("reminder, zítra") << 0 << 0 << "ButtonZitra" << 4 << reminder;
        QTest::newRow("reminder, closed") << 0 << 0 << "" << 0 << reminder;
        QTest::newRow("changed event, Zobraz") << 6 << 12 << "ButtonZobraz" << 1 << "Zobraz|OK";
        QTest::newRow("message, OK") << 2 << 0 << "ButtonOK" << 0 << "OK";
    }
    void alarmWindow() {
        QFETCH(int, kind);
        QFETCH(int, sourceKey);
        QFETCH(QString, button);
        QFETCH(int, choice);
        QFETCH(QString, offered);
        JuAlarmWindows windows;
        JuShown ju;
        ju.kind = kind;
        ju.sourceKey = sourceKey;
        ju.date = QDate(2024, 3, 5);
        ju.time = "9:00:00";
        ju.text = "Zavolat do kanceláře";
        ju.heading = JuHeading(kind);
        QStringList seen;
        // ShowJu returns only after the modal window closes, so the window is inspected and
        // answered from a timer that fires inside its event loop.
        QTimer::singleShot(50, this, [&] {
            TFormJUAlarm *w = windows.Window();
            QVERIFY(w && w->isVisible() && w->isModal());
            QStringList buttons;
            // isVisibleTo(w) checks visibility relative to the window itself, so the list shows
            // which buttons the window enables for this kind.
            for (QPushButton *b : {w->Button10Minut, w->Button1Hodina, w->ButtonZitra, w->ButtonZobraz, w->ButtonOK})
                if (b->isVisibleTo(w))
                    buttons << b->text();
            shoot(w, "ju_window_" + QString::number(kind));
            seen << buttons.join('|') << w->LabelPopisOkna->text() << w->LabelDatum->text() + " " + w->LabelCas->text() << w->LabelNazev->text();
            if (button.isEmpty())
                w->close();
            else
                w->findChild<QPushButton *>(button)->click();
        });
        QCOMPARE(int(windows.ShowJu(ju)), choice);
        QCOMPARE(seen.size(), 4);
        QCOMPARE(seen.at(0), offered);
        QCOMPARE(seen.at(1), JuHeading(kind));
        QCOMPARE(seen.at(2), QString("5.3.2024 9:00:00"));
        QCOMPARE(seen.at(3), QString("Zavolat do kanceláře"));
        // Every row expects the same title and Zobraz tooltip, whatever the kind.
        QCOMPARE(windows.Window()->windowTitle(), QString("Zorva"));
        QCOMPARE(windows.Window()->ButtonZobraz->toolTip(), QString("Zobrazí událost která vyvolala tuto hlášku"));
        // The same window serves the next JU and starts from "OK" again.
        TFormJUAlarm *first = windows.Window();
        QTimer::singleShot(50, this, [&] { windows.Window()->close(); });
        QCOMPARE(int(windows.ShowJu(ju)), 0);
        QCOMPARE(windows.Window(), first);
    }

    // The JU editor stays open with what was typed when the database refuses the save; invalid
    // input is text 1024; a good save closes it and the JU is there; a JU opens by key.
    void juEditor() {
        FakePrompt prompt;
        Tmainform main;
        main.OpenJu(0);
        TEditJU *e = shown<TEditJU>();
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), LangText(1071) + " (1)");
        // 31 February is an impossible date, so the save is refused with text 1024 and only that
        // one message is shown.
        e->MKEDITDC_DATUM->setText("31.02.2024");
        e->Edit_NAZEV->setText("chyba");
        e->SB_SAVE->click();
        QCOMPARE(prompt.messages, QStringList{LangText(1024)});
        // With a valid date and time the insert reaches the database and is refused; the prompt
        // shows the insert statement with "JU odmítnuta". The editor must stay open and in use,
        // keeping the typed title and date.
        e->MKEDITDC_DATUM->setText("05.03.2024");
        e->MKEDITDC_CAS->setText("09:15:00");
        e->SB_SAVE->click();
        QCOMPARE(prompt.messages.size(), 2);
        QVERIFY(prompt.messages.last().startsWith("insert into JU("));
        QVERIFY(prompt.messages.last().contains("JU odmítnuta"));
        QVERIFY(e->isVisible() && e->InUse());
        QCOMPARE(e->Edit_NAZEV->text(), QString("chyba"));
        QCOMPARE(e->MKEDITDC_DATUM->text(), QString("05.03.2024"));
        // Only the title changes; this save succeeds, closes and releases the editor, and stores
        // one JU for user 1 with odkud 0 and odkud_id 0.
        e->Edit_NAZEV->setText("Vyzvednout balík");
        e->SB_SAVE->click();
        QVERIFY(!e->isVisible() && !e->InUse());
        QCOMPARE(notices(), QStringList{"1|0|0|Vyzvednout balík"});

        const int key = db.SelectInt("select ju_id from JU");
        // Reopening by key loads the stored date, time and title back into the fields.
        main.OpenJu(key);
        e = shown<TEditJU>();
        QVERIFY(e);
        QCOMPARE(e->MKEDITDC_DATUM->text(), QString("05.03.2024"));
        QCOMPARE(e->MKEDITDC_CAS->text(), QString("09:15:00"));
        QCOMPARE(e->Edit_NAZEV->text(), QString("Vyzvednout balík"));
        shoot(e, "ju_editor");
        e->close();
        QVERIFY(!e->InUse());
        // JU holds only one row, so key + 100 matches nothing and the editor reports text 1050
        // instead of opening.
        main.OpenJu(key + 100);
        QCOMPARE(prompt.messages.last(), LangText(1050));
    }

    // "Save and send" of the four editors: the notice goes to the other members of the read
    // group (group 2: users 1, 2, 3; user 1 saves), with the kind of a new record and its new key,
    // then with the kind of a changed one.
    void saveAndSendFromEditors() {
        FakePrompt prompt;
        Tmainform main;

        // A new event for 5.3.2024 at 15:00 takes the default group 2 as its read group.
        main.OpenNewEvent(QDate(2024, 3, 5), QTime(15, 0));
        Teditudalost *ev = shown<Teditudalost>();
        QVERIFY(ev);
        QCOMPARE(ev->Frame_Prava1->ReadGroup(), 2);
        ev->Edit_NAZEV->setText("Porada");
        ev->SB_SAVE_AND_JU->click();
        QVERIFY(!ev->isVisible());
        const int event = db.SelectInt("select max(ku_id) from ku");
        // Date, start-end and title, as the event editor writes it.
        const QString text = "05.03.2024 15:00- Porada";
        // Users 2 and 3 each get a notice with odkud 5 and the new event's key; user 1, who saved
        // it, gets none.
        QCOMPARE(notices(), (QStringList{QString("2|5|%1|").arg(event) + text, QString("3|5|%1|").arg(event) + text}));
        QVERIFY(db.ExecSQL("delete from JU").isEmpty());
        // Saving the same event again must give odkud 6 on every notice.
        main.OpenEvent(event);
        ev = shown<Teditudalost>();
        QVERIFY(ev);
        ev->Edit_NAZEV->setText("Porada přesunuta");
        ev->SB_SAVE_AND_JU->click();
        QCOMPARE(db.SelectColumn("select distinct odkud||\" \"||odkud_id from JU", ","), QString("6 %1").arg(event));

        QVERIFY(db.ExecSQL("delete from JU").isEmpty());
        main.OpenTask(0);
        Teditukol *task = shown<Teditukol>();
        QVERIFY(task);
        // A new task gives odkud 7 with its key, again sent to two users, each text ending in the
        // title.
        task->MKEDITDC_DATUM->setText("06.03.2024");
        task->Edit_NAZEV->setText("Výkaz");
        task->SB_SAVE_AND_JU->click();
        QVERIFY(!task->isVisible());
        const int taskKey = db.SelectInt("select max(ukoly_id) from ukoly");
        QCOMPARE(db.SelectColumn("select distinct odkud||\" \"||odkud_id from JU", ","), QString("7 %1").arg(taskKey));
        QCOMPARE(db.SelectInt("select count(*) from JU where nazev like \"%Výkaz\""), 2);

        QVERIFY(db.ExecSQL("delete from JU").isEmpty());
        QVERIFY(main.OpenNote(0, 0, QString()));
        TEdit_POZNAMKY *note = shown<TEdit_POZNAMKY>();
        QVERIFY(note);
        // The note title's leading and trailing spaces are trimmed in the notice text; a new note
        // gives odkud 9, and saving an existing one gives odkud 10.
        note->Edit_NAZEV->setText("  Zápis z porady ");
        note->SB_SAVE_AND_JU->click();
        QVERIFY(!note->isVisible());
        const int noteKey = db.SelectInt("select max(poznamky_id) from poznamky");
        QCOMPARE(notices(), (QStringList{QString("2|9|%1|Zápis z porady").arg(noteKey), QString("3|9|%1|Zápis z porady").arg(noteKey)}));
        QVERIFY(db.ExecSQL("delete from JU").isEmpty());
        QVERIFY(main.OpenNote(noteKey, 0, QString()));
        note = shown<TEdit_POZNAMKY>();
        QVERIFY(note);
        note->SB_SAVE_AND_JU->click();
        QCOMPARE(db.SelectColumn("select distinct odkud||\" \"||odkud_id from JU", ","), QString("10 %1").arg(noteKey));

        QVERIFY(db.ExecSQL("delete from JU").isEmpty());
        main.OpenAddress(0);
        Tedit_UZIVATEL_ZAKL *address = shown<Tedit_UZIVATEL_ZAKL>();
        QVERIFY(address);
        // The address notice joins short name, name, first name and surname with single spaces,
        // with odkud 3.
        address->Edit_NAZEV_ZKRACENY->setText("NOV");
        address->Edit_NAZEV->setText("Novák s.r.o.");
        address->Edit_JMENO->setText("Jan");
        address->Edit_PRIJMENI->setText("Novák");
        address->SB_SaveAndJU->click();
        QVERIFY(!address->isVisible());
        const int addressKey = db.SelectInt("select max(adresar_zakl_id) from adresar_zakl");
        QCOMPARE(notices(), (QStringList{QString("2|3|%1|NOV Novák s.r.o. Jan Novák").arg(addressKey),
                                         QString("3|3|%1|NOV Novák s.r.o. Jan Novák").arg(addressKey)}));

        // A read group of the saver alone: saved, nobody told, and the user hears so.
        QVERIFY(db.ExecSQL("delete from JU").isEmpty());
        // Default group 3 holds only user 1: the task is still saved, no notice is written, and
        // exactly one prompt containing "nikomu" tells the user.
        Session::setDefaultGroupId(3);
        prompt.messages.clear();
        main.OpenTask(0);
        task = shown<Teditukol>();
        QVERIFY(task);
        task->MKEDITDC_DATUM->setText("07.03.2024");
        task->Edit_NAZEV->setText("Sám pro sebe");
        task->SB_SAVE_AND_JU->click();
        QVERIFY(!task->isVisible());
        QCOMPARE(db.SelectInt("select count(*) from ukoly where nazev=\"Sám pro sebe\""), 1);
        QCOMPARE(notices(), QStringList());
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages.first().contains("nikomu"));
    }

    // The running program: today's JUs are generated at the start and again after the mass
    // definition editor; a message sent from another station comes within one TimerJU interval
    // with its window, and with a notification while the main window is hidden; a postponed one
    // stays pending.
    void mainWindowDelivers() {
        // The globals are cleared so Start logs in and connects from the ini file by itself, and
        // user settings are reset to defaults.
        SQLDATA = nullptr;
        Session::clear();
        CurrentUserSettings() = UserSettings();
        FakePrompt prompt;
        FakeSystemInfo system;
        FakeSystemClock clock;
        FakeNotifier notifier;
        // The notifier and sound player are installed globally for this run and reset to null at
        // the end.
        setDesktopNotifier(&notifier);
        FakeSoundPlayer sound;
        setSoundPlayer(&sound);
        const QDateTime now(QDate(2024, 3, 5), QTime(9, 0));
        // The main window's clock reads 9:00 on 5.3.2024; the CLI send below uses 8:59, so that
        // message is due at once.
        SetClock(clock, now);
        QVERIFY(db.ExecSQL("delete from JU_ZADANI").isEmpty());
        // After Start, user 1 must have a pracovni JU with this title, generated from this
        // definition valid through March.
        QVERIFY(db.ExecSQL("insert into JU_ZADANI(platnost_od,platnost_do,nazev,uzivatel_id) values(\"1.3.2024\",\"31.3.2024\",\"Denní kontrola\",2)").isEmpty());
        QTemporaryDir dir;
        {
            // The scope ends IniFile's life before Start reads the file.
            IniFile ini(dir.filePath("zorva.ini"));
            ini.writeString("DB-IB", "pathname", tdb.connectionString());
            ini.writeString("DB-IB", "username", tdb.user());
            ini.writeString("DB-IB", "password", tdb.password());
        }
        AcceptingLoginUi ui;
        FakeSingleInstance instance;
        Tmainform w;
        QVERIFY(w.Start(dir.filePath("zorva"), ParseCommandLine({}), ui, &instance));
        QVERIFY(w.JuMessages());
        QVERIFY(w.TimerJU->isActive());
        // TimerJU fires every 10 s, so the message sent next must arrive within the 15 s wait
        // below.
        QCOMPARE(w.TimerJU->interval(), 10000);
        QCOMPARE(db.SelectStr("select nazev from JU where (uzivatel_id=1) and (pracovni=1)"), QString("Denní kontrola"));

        QProcess other;
        other.start(ZORVA_CLI_PATH, {"--db", tdb.connectionString(), "ju", "send", "--user", "2", "--to", "1", "--text", "Volala paní Nová", "--at",
                                     "5.3.2024 8:59"});
        QVERIFY(other.waitForFinished(60000));
        QCOMPARE(other.exitCode(), 0);

        QStringList seen;
        // Two windows are expected: first the generated JU with heading text 1108 and no time,
        // then the message headed "Zpráva". Each also raises a desktop notification titled "Zorva
        // - " plus its heading.
        answerWith("ButtonOK", &seen);
        answerWith("ButtonOK", &seen);
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 15000);
        QCOMPARE(seen, (QStringList{LangText(1108) + "|5.3.2024||Denní kontrola", "Zpráva|5.3.2024|8:59:00|Volala paní Nová"}));
        QCOMPARE(notifier.shown, (QStringList{"Zorva - Opakovací JU\nDenní kontrola", "Zorva - Zpráva\nVolala paní Nová"}));
        // After both windows are answered, user 1 has no undelivered JU left.
        QTRY_COMPARE(db.SelectInt("select count(*) from JU where (uzivatel_id=1) and (vyreseno=0)"), 0);

        // A reminder of one's own, postponed by an hour.
        QVERIFY(db.ExecSQL("insert into JU(datum,cas,nazev,uzivatel_id,odkud,odkud_id,priorita,vyreseno,pracovni) "
                           "values(\"5.3.2024\",\"5.3.2024 9:00\",\"Odeslat poštu\",1,0,0,0,0,0)")
                    .isEmpty());
        answerWith("Button1Hodina", &seen);
        // TimerJUTimer is called directly and the queued timer answers the window inside it, so
        // seen has three entries when it returns, and the timer stays active afterwards.
        w.TimerJUTimer();
        QCOMPARE(seen.size(), 3);
        QCOMPARE(db.SelectRow("select cas,vyreseno from JU where nazev=\"Odeslat poštu\"", "|"), QString("5.3.2024 10:00:00|0"));
        QVERIFY(w.TimerJU->isActive());

        // The mass definition editor was shown: today's JUs are made anew.
        QVERIFY(db.ExecSQL("insert into JU_ZADANI(platnost_od,platnost_do,nazev,uzivatel_id) values(\"1.3.2024\",\"31.3.2024\",\"Druhá kontrola\",1)").isEmpty());
        // OpenNewRecord(2) opens the mass definition editor and returns after the timer releases
        // it. Today's JUs are then generated again, so both titles are pending for user 1.
        QTimer::singleShot(100, this, [] {
            if (TFormEdit *f = shown<TFormEdit>())
                f->Release();
        });
        w.OpenNewRecord(2);
        QCOMPARE(db.SelectColumn("select nazev from JU where (uzivatel_id=1) and (pracovni=1) and (vyreseno=0) order by nazev", ","),
                 QString("Denní kontrola,Druhá kontrola"));

        // Shutdown runs while the notifier and player still exist; the globals are then reset, and
        // SQLDATA is restored for the other tests.
        w.Shutdown();
        setDesktopNotifier(nullptr);
        setSoundPlayer(nullptr);
        SQLDATA = &db;
    }
};

QTEST_MAIN(TestJuWidgets)
#include "tst_juwidgets.moc"
