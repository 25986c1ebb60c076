/*
 * Starts the real main window on a prepared database and checks the overview at start, the month
 * view's day overview, the From–To list and the calendar store's menu entries. initTestCase writes
 * three events for today and the next two days, stores user 1's settings in the uzivatel row, and
 * writes dir/zorva.ini with the connection. mainWindow then starts Tmainform with a fake prompt,
 * fake system info, a fake single instance and a login that always accepts. The store entries are
 * checked first with no pim_calendar set and then with it set to an .ics file in the same ini.
 */
#include "app/core/programentry.h"
#include "app/loginui.h"
#include "app/mainform.h"
#include "calendar/widgets/browsepanel.h"
#include "calendar/widgets/monthview.h"
#include "calendar/widgets/overviewwindow.h"
#include "data/inifile.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "data/usersettings.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Fills in "admin" with an empty password and returns true on every call, so Start never waits for
// input.
class AcceptingLoginUi : public LoginUi {
public:
    bool askCredentials(const QString &, QString *name, QString *password) override {
        *name = QStringLiteral("admin");
        password->clear();
        return true;
    }
};
}  // namespace

// The running main window: the overview at start, the month view's day overview, the From–To
// list, and the store's menu entries with and without a configured store.
class TestOverviewMain : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    QTemporaryDir dir;

    // Counts only visible overview windows among the main window's children.
    QList<TFormPrehledUdalosti *> shownOverviews(Tmainform &w) {
        QList<TFormPrehledUdalosti *> shown;
        for (TFormPrehledUdalosti *o : w.findChildren<TFormPrehledUdalosti *>())
            if (o->isVisible())
                shown << o;
        return shown;
    }

private Q_SLOTS:
    // Dates are relative to today, so the overview at start finds them whatever day the test runs.
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        TSQLDATA fill;
        QVERIFY(fill.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        const QDate today = QDate::currentDate();
        // Keys 1–3 and titles "Porada 0"–"Porada 2" make the per-day entries easy to tell apart.
        for (int i = 0; i < 3; ++i)
            QVERIFY(fill.ExecSQL("insert into ku(ku_id,datum,cas_od,cas_do,nazev,f_cist) values(" + QString::number(i + 1) + ","
                                 + DateToSQL(today.addDays(i)) + ",\"" + today.addDays(i).toString("d.M.yyyy") + " 9:00\",\""
                                 + today.addDays(i).toString("d.M.yyyy") + " 10:00\",\"Porada " + QString::number(i) + "\",0)")
                        .isEmpty());
        // Keys handed out by the generator later start above the inserted 1–3.
        fill.ExecSQL("set generator KU_ID to 10");
        UserSettings settings;
        // overviewDays 3 is why the start window expects three roots, today and the two following
        // days.
        settings.overviewAtStart = 2;
        settings.overviewDays = 3;
        settings.lastView = "MonthPanel";
        // The settings are stored as text in user 1's nastaveni column, quoted with QuoteStr.
        QVERIFY(fill.ExecSQL("update uzivatel set nastaveni=" + QuoteStr(UserSettingsToText(settings)) + " where uzivatel_id=1").isEmpty());
        IniFile ini(dir.filePath("zorva.ini"));
        ini.writeString("DB-IB", "pathname", tdb.connectionString());
        ini.writeString("DB-IB", "username", tdb.user());
        ini.writeString("DB-IB", "password", tdb.password());
    }

    void mainWindow() {
        FakePrompt prompt;
        FakeSystemInfo system;
        AcceptingLoginUi ui;
        FakeSingleInstance instance;
        Tmainform w;
        // Start reads the ini written above. The same file later gets MAIN/pim_calendar to
        // configure the store.
        QVERIFY(w.Start(dir.filePath("zorva"), ParseCommandLine({}), ui, &instance));
        w.show();

        // Always at start: today and the two days after, one root each, in order.
        QTRY_COMPARE(shownOverviews(w).size(), 1);
        TFormPrehledUdalosti *start = shownOverviews(w).first();
        QCOMPARE(start->TreeView1->topLevelItemCount(), 3);
        QVERIFY(start->TreeView1->topLevelItem(2)->text(0).startsWith(QDate::currentDate().addDays(2).toString("d.M.yyyy")));
        // Root 1 is tomorrow, child 0 its "Kalendář" heading, and that heading's child 0 the
        // event. section(' ', 1) drops the leading date and leaves "9:00-10:00 Porada 1".
        QCOMPARE(start->TreeView1->topLevelItem(1)->child(0)->child(0)->text(0).section(' ', 1), QString("9:00-10:00 Porada 1"));

        // The month view's "overview of this day" takes a second window.
        w.MonthView()->overview(QDate::currentDate());
        // The start window is still shown, so the month view's overview adds a second visible
        // window.
        QCOMPARE(shownOverviews(w).size(), 2);

        // The From–To list of the month view's days.
        w.ShowBrowseRange(QDate::currentDate(), QDate::currentDate().addDays(1));
        QVERIFY(w.FromToList() && w.FromToList()->isVisible());
        // A two-day range with one event per day gives two rows.
        QCOMPARE(w.FromToList()->rows().size(), 2);
        // Screenshots are taken only when ZORVA_SCREENSHOT_DIR is set. The free-slots box is
        // switched back off, so the rest of the test sees the same list.
        if (const QString shots = qEnvironmentVariable("ZORVA_SCREENSHOT_DIR"); !shots.isEmpty()) {
            w.FromToList()->CheckBox_Nepouzite->setChecked(true);
            w.resize(1280, 800);
            QApplication::processEvents();
            w.grab().save(QDir(shots).filePath("fromto.png"));
            start->resize(520, 560);
            start->grab().save(QDir(shots).filePath("overview.png"));
            w.FromToList()->CheckBox_Nepouzite->setChecked(false);
        }

        // Without a store the store's entries say so and do nothing; with one, the export
        // writes every event there and the clear asks first.
        prompt.messages.clear();
        // With no store configured, each of the three entries only shows the same message.
        for (const char *entry : {"Menu_ImportFromOutlook", "Menu_DeleteCalendarInOutlook", "Menu_ExportCalendarToOutlook"})
            w.findChild<QAction *>(QLatin1String(entry))->trigger();
        QCOMPARE(prompt.messages, QStringList(3, "Není nainstalován MS Outlook !"));
        const QString store = dir.filePath("kalendar.ics");
        IniFile(dir.filePath("zorva.ini")).writeString("MAIN", "pim_calendar", store);
        prompt.messages.clear();
        // Exports the three events to the configured file, which must not be empty afterwards.
        w.ExportToPimStore();
        QCOMPARE(prompt.messages, QStringList{"Uloženo 3 položek do kalendáře v Outlooku"});
        QVERIFY(QFileInfo(store).size() > 0);
        // The queued answer true confirms the single question, and the clear then reports the
        // three items removed.
        prompt.answers = {true};
        w.findChild<QAction *>("Menu_DeleteCalendarInOutlook")->trigger();
        QCOMPARE(prompt.questions, QStringList{"Opravdu chcete vymazat všechny položky v kalendáři Outlook ?"});
        QCOMPARE(prompt.messages.last(), QString("Smazáno 3 položek v kalendáři Outlooku"));
        w.close();
    }
};

QTEST_MAIN(TestOverviewMain)
#include "tst_overviewmain.moc"
