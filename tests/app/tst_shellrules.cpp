/*
 * Checks with Qt Test the rules the main window's shell is built on: window placement and restored
 * geometry, when the overview opens at start, the category strip's selection text, the panel, page
 * and menu tables, the editor pool with its record locks, and how editor messages and ini options
 * are handled. Data-driven checks pair a _data slot that adds named rows with a slot that reads
 * them through QFETCH, and QTest runs that slot once per row. FakeEditor and RecordingBoard record
 * what the pool and the dispatcher did to them, so a test can compare the outcome with a plain
 * list.
 */
#include "app/core/categorystrip.h"
#include "app/core/editorpool.h"
#include "app/core/inioptions.h"
#include "app/core/mainmessages.h"
#include "app/core/panels.h"
#include "app/core/shelltables.h"
#include "app/core/windowrules.h"
#include "data/inifile.h"
#include "framework/browsedefinitions.h"
#include "framework/editdefinition.h"
#include "localisation/langtext.h"
#include "tests/support/fakeprompt.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Counts as in use from open() until release() and keeps the last request, so the pool's reuse of
// closed editors can be observed.
class FakeEditor : public PooledEditor {
public:
    // What inUse() reports; only open() sets it and release() clears it.
    bool used = false;
    EditorRequest last;
    bool inUse() const override { return used; }
    void release() override { used = false; }
    void open(const EditorRequest &r) override {
        used = true;
        last = r;
    }
};

// Turns every switchboard call into one line of text, so a test can compare the whole sequence of
// calls and their arguments in one QCOMPARE.
class RecordingBoard : public EditorSwitchboard {
public:
    QStringList calls;
    void ShowBrowseRange(const QDate &f, const QDate &t) override { calls << "range " + f.toString(Qt::ISODate) + " " + t.toString(Qt::ISODate); }
    // An invalid QTime formats as empty text, which is why a new event without a time is recorded
    // with a trailing space.
    void OpenNewEvent(const QDate &d, const QTime &t) override { calls << "new event " + d.toString(Qt::ISODate) + " " + t.toString("HH:mm"); }
    void OpenEvent(int k) override { calls << QStringLiteral("event %1").arg(k); }
    void OpenAddressSpec(int k) override { calls << QStringLiteral("special address %1").arg(k); }
    void OpenCar(int k) override { calls << QStringLiteral("car %1").arg(k); }
    void OpenUser(int k) override { calls << QStringLiteral("user %1").arg(k); }
    void OpenUserGroup(int k) override { calls << QStringLiteral("group %1").arg(k); }
    void OpenAddressCategory(int k) override { calls << QStringLiteral("address category %1").arg(k); }
    void OpenAddress(int k) override { calls << QStringLiteral("address %1").arg(k); }
    void OpenTask(int k) override { calls << QStringLiteral("task %1").arg(k); }
    void OpenJu(int k) override { calls << QStringLiteral("ju %1").arg(k); }
    void OpenCalendarCategory(int k) override { calls << QStringLiteral("calendar category %1").arg(k); }
    void OpenGenericEditor(int k, int d) override { calls << QStringLiteral("generic %1 %2").arg(k).arg(d); }
};

// Builds a strip with one box per id, in the order given, all other box fields left at their
// defaults.
CategoryStripState strip(std::initializer_list<int> ids) {
    CategoryStripState s;
    for (int id : ids) {
        CategoryBox b;
        b.id = id;
        s.boxes << b;
    }
    return s;
}
}

class TestShellRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepOnScreen_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("placed");
        // Screen 1280 wide, 800 + caption high.
        QTest::newRow("inside") << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600);
        // The right edge 900 + 800 = 1700 passes 1280, so the window moves left to 1280 - 800 =
        // 480 and keeps its size.
        QTest::newRow("beyond the right edge") << QRect(900, 50, 800, 600) << QRect(480, 50, 800, 600);
        // The bottom 500 + 600 = 1100 passes 820, so the window moves up to 820 - 600 = 220.
        QTest::newRow("beyond the bottom") << QRect(100, 500, 800, 600) << QRect(100, 220, 800, 600);
        // The rows expect 1 as the smallest left and top coordinate, so a window at 0 is moved in
        // by one.
        QTest::newRow("at the left and top edge") << QRect(0, 0, 800, 600) << QRect(1, 1, 800, 600);
        QTest::newRow("left of the screen") << QRect(-300, -20, 800, 600) << QRect(1, 1, 800, 600);
        // A window wider than the screen goes to the left limit and keeps its width.
        QTest::newRow("wider than the screen") << QRect(10, 10, 1500, 600) << QRect(1, 10, 1500, 600);
    }
    void keepOnScreen() {
        QFETCH(QRect, window);
        QFETCH(QRect, placed);
        QCOMPARE(KeepOnScreen(window, 1280, 820), placed);
    }

    void restoredGeometry() {
        const QRect designed(10, 20, 1024, 700);
        QCOMPARE(RestoredGeometry(designed, 0, 0, 0, 0), designed);
        // Zero values leave the designed value; here the third value becomes the height, so only
        // left and height change.
        QCOMPARE(RestoredGeometry(designed, 50, 0, 500, 0), QRect(50, 20, 1024, 500));
    }

    void overviewAtStart_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("uptimeMs");
        QTest::addColumn<bool>("open");
        QTest::newRow("never") << 0 << qint64(60000) << false;
        QTest::newRow("always") << 2 << qint64(99999999) << true;
        QTest::newRow("just started") << 1 << qint64(5 * 60000) << true;
        // 10 * 60000 + 59999 = 659999 ms still opens, while 660000 ms on the next row does not, so
        // only whole minutes of up time count against the ten-minute limit.
        QTest::newRow("ten minutes and a bit") << 1 << qint64(10 * 60000 + 59999) << true;
        QTest::newRow("eleven minutes") << 1 << qint64(11 * 60000) << false;
        // With mode 1 an up time of -1 never opens the overview.
        QTest::newRow("up time unknown") << 1 << qint64(-1) << false;
        QTest::newRow("other mode") << 3 << qint64(0) << false;
    }
    void overviewAtStart() {
        QFETCH(int, mode);
        QFETCH(qint64, uptimeMs);
        QFETCH(bool, open);
        QCOMPARE(OpenOverviewAtStart(mode, uptimeMs), open);
    }

    // The build number follows "IB" and the letter is added after one more underscore.
    void versionText() { QCOMPARE(VersionText(12, "C"), QStringLiteral("1.50_cz_IB12_C")); }

    void categorySelection() {
        CategoryStripState s = strip({5, 15, 1});
        // The leading letter sets box 0 (F is off) and each listed id unchecks its box; every
        // other box ends up checked.
        s.applySelection(QStringLiteral("F,15,"));
        QVERIFY(!s.box0);
        QVERIFY(s.boxes[0].checked);   // 5 is not a whole item of "15"
        QVERIFY(!s.boxes[1].checked);
        QVERIFY(s.boxes[2].checked);   // 1 is not either
        // filter() lists the checked ids in box order, joined by commas.
        QCOMPARE(s.filter(), QStringLiteral("5,1"));
        // selectionText() writes the letter for box 0, then each unchecked id followed by a comma.
        QCOMPARE(s.selectionText(), QStringLiteral("F,15,"));

        s.applySelection(QString());
        QVERIFY(!s.box0);  // no letter leaves box 0 as it was
        QCOMPARE(s.filter(), QStringLiteral("5,15,1"));

        s.applyBulk(CategoryStripState::Bulk::UncheckAll);
        // With nothing checked the filter is "0", not empty text.
        QCOMPARE(s.filter(), QStringLiteral("0"));
        QVERIFY(!s.box0);
        s.applyBulk(CategoryStripState::Bulk::Invert);
        QCOMPARE(s.filter(), QStringLiteral("5,15,1"));
        // Round trip: the text taken from one strip, "T,5,", restores box 0 and the same unchecked
        // box on a fresh strip.
        s.box0 = true;
        s.boxes[0].checked = false;
        CategoryStripState again = strip({5, 15, 1});
        again.box0 = false;
        again.applySelection(s.selectionText());
        QCOMPARE(again.selectionText(), QStringLiteral("T,5,"));
        QVERIFY(again.box0);
    }

    void panelTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("strip");
        QTest::addColumn<bool>("condition");
        QTest::newRow("month") << "MonthPanel" << int(ViewKind::Month) << int(StripMode::Calendar) << false;
        QTest::newRow("year") << "YearPanel" << int(ViewKind::Year) << int(StripMode::Calendar) << false;
        QTest::newRow("range") << "BrowsePanel" << int(ViewKind::BrowsePanel) << int(StripMode::Unchanged) << false;
        QTest::newRow("trips") << "ZadavaniJizd" << int(ViewKind::TripEntry) << int(StripMode::Address) << false;
        QTest::newRow("notes") << "Poznamky" << int(ViewKind::Notes) << int(StripMode::Hidden) << false;
        QTest::newRow("addresses") << "BrowseAdresarZakladni" << int(ViewKind::List) << int(StripMode::Address) << false;
        QTest::newRow("tasks") << "BrowseUkoly" << int(ViewKind::List) << int(StripMode::Calendar) << false;
        // Among these rows, only the inspection and invoice lists pass a condition.
        QTest::newRow("inspections") << "BrowseElektroRevize" << int(ViewKind::List) << int(StripMode::Hidden) << true;
        QTest::newRow("invoices") << "Browse_JF_MESIC" << int(ViewKind::List) << int(StripMode::Hidden) << true;
        QTest::newRow("other list") << "Browse_ZB_MJ" << int(ViewKind::List) << int(StripMode::Hidden) << false;
    }
    void panelTable() {
        QFETCH(QString, name);
        QFETCH(int, view);
        QFETCH(int, strip);
        QFETCH(bool, condition);
        // The view kind, strip mode and condition flag all come from the panel name alone.
        const PanelSpec panel = DescribePanel(name);
        QCOMPARE(int(panel.view), view);
        QCOMPARE(int(panel.strip), strip);
        QCOMPARE(panel.passCondition, condition);
    }

    void pageKeys() {
        QCOMPARE(PageForKey("LOP_KNIHA_JIZD"), QStringLiteral("LOP_BookDrive"));
        QCOMPARE(KeyForPage("LOP_Setting"), QStringLiteral("LOP_CISELNIKY"));
        // A key with no page gives empty text.
        QVERIFY(PageForKey("LOP_NEZNAMA").isEmpty());
    }

    void fullPoolRefusesWith1022() {
        FakePrompt prompt;
        int made = 0;
        EditorPool pool([&](int) {
            ++made;
            return std::make_unique<FakeEditor>();
        });
        QList<FakeEditor *> open;
        // Slots are numbered from 1, so the i-th acquire fills slot i.
        for (int i = 1; i <= kEditorPoolSize; ++i) {
            int slot = 0;
            auto *e = static_cast<FakeEditor *>(pool.acquire(&slot));
            QVERIFY(e);
            QCOMPARE(slot, i);
            // Opening marks the editor as in use; without it the pool could hand the same editor
            // out again and the slot numbers would not advance.
            e->open(EditorRequest{});
            open << e;
        }
        QVERIFY(prompt.messages.isEmpty());
        // With every slot in use, acquire returns null and shows message 1022 once through the
        // prompt.
        QVERIFY(!pool.acquire());
        QCOMPARE(prompt.messages, QStringList{LangText(1022)});
        // A closed editor is taken again; nothing new is made.
        open[41]->release();
        int slot = 0;
        // Index 41 sits in slot 42; the released editor comes back rather than a new one.
        QCOMPARE(pool.acquire(&slot), open[41]);
        QCOMPARE(slot, 42);
        // The factory ran exactly once per slot.
        QCOMPARE(made, kEditorPoolSize);
    }

    void recordLockInNetworkMode() {
        FakePrompt prompt;
        EditorPool pool([](int) { return std::make_unique<FakeEditor>(); });
        QStringList locks;
        bool grant = true;
        // Logs each request as "table key mode" and answers with the current grant flag.
        auto lock = [&](const QString &table, int key, int mode) {
            locks << QStringLiteral("%1 %2 %3").arg(table).arg(key).arg(mode);
            return grant;
        };
        // Mode 0 hands out an editor without asking for a lock.
        QVERIFY(pool.acquireForRecord("KU", 5, 0, lock));
        QVERIFY(locks.isEmpty());
        auto *e = static_cast<FakeEditor *>(pool.acquireForRecord("KU", 5, 2, lock));
        QVERIFY(e);
        QCOMPARE(locks, QStringList{"KU 5 2"});
        e->open(EditorRequest{});
        grant = false;
        // A refused lock returns null after the lock was still asked for.
        QVERIFY(!pool.acquireForRecord("UKOLY", 9, 1, lock));
        QCOMPARE(locks.last(), QStringLiteral("UKOLY 9 1"));
        // The refused window is free for the next request.
        QCOMPARE(pool.created(), 2);
        grant = true;
        QVERIFY(pool.acquireForRecord("UKOLY", 9, 1, lock));
        // Still 2 after the granted retry: the editor set up for the refused request was taken
        // again, not made anew.
        QCOMPARE(pool.created(), 2);
    }

    void editorMessages() {
        RecordingBoard board;
        // Both dates are passed as yyyymmdd numbers and arrive as a range.
        QVERIFY(DispatchEditorMessage(board, 1225, 20261201, 20261231));
        QVERIFY(DispatchEditorMessage(board, 1228, 20261224, kNewEventWithoutTime));
        QVERIFY(DispatchEditorMessage(board, 1228, 4711, kExistingEvent));
        // 9 * 3600 + 30 * 60 = 34200 seconds after midnight gives the time 09:30.
        QVERIFY(DispatchEditorMessage(board, 1228, 20261224, 9 * 3600 + 30 * 60));
        QVERIFY(DispatchEditorMessage(board, 1235, 12, 0));
        QVERIFY(DispatchEditorMessage(board, 1525, 3, 104));
        // An unhandled message returns false and records no call.
        QVERIFY(!DispatchEditorMessage(board, 1231, 1, 0));
        QCOMPARE(board.calls, (QStringList{"range 2026-12-01 2026-12-31", "new event 2026-12-24 ", "event 4711",
                                           "new event 2026-12-24 09:30", "address 12", "generic 3 104"}));
    }

    // The options show what is in force, so saving a tab does not switch anything by itself.
    void optionsShowWhatIsInForce() {
        // The ini file lives in a temporary directory that is removed with the test.
        QTemporaryDir dir;
        IniFile ini(dir.filePath("zorva.ini"));
        ini.writeString("REVIZE", "period_type", "");
        ini.writeString("CALENDAR", "visible", "0");
        // The 2 is the net mode in force, used when the file has no net_mode entry.
        IniOptions o = IniOptions::load(ini, 2);
        QVERIFY(o.menuVisible[0]);      // KJ missing: checked like every other page
        QVERIFY(o.menuVisible[1]);      // REVIZE missing: on
        QVERIFY(!o.menuVisible[2]);     // CALENDAR 0
        QCOMPARE(o.netMode, 2);         // missing: the mode in force
        QVERIFY(!o.periodInYears);      // empty means months
        // Saving writes back what was shown, so a missing page is stored as visible and an empty
        // period type as "M".
        QVERIFY(o.saveMenuTab(ini));
        QVERIFY(o.saveRevizeTab(ini));
        QCOMPARE(ini.readString("KJ", "visible"), QStringLiteral("1"));
        QCOMPARE(ini.readString("ALARM", "visible"), QStringLiteral("1"));
        QCOMPARE(ini.readString("REVIZE", "period_type"), QStringLiteral("M"));

        // "X" here reads as a period in years, and the net_mode in the file wins over the 2 passed
        // in.
        ini.writeString("REVIZE", "period_type", "X");
        ini.writeString("MAIN", "disk", "removable");
        ini.writeString("MAIN", "net_mode", "1");
        o = IniOptions::load(ini, 2);
        QVERIFY(o.periodInYears);
        QVERIFY(o.removableDisk);
        QCOMPARE(o.netMode, 1);
        o.removableDisk = false;
        o.login = 2;
        QVERIFY(o.saveIniTab(ini));
        // Clearing the removable disk flag leaves the disk entry reading as empty text, even
        // though a default is given.
        QCOMPARE(ini.readString("MAIN", "disk", "unset"), QString());
        QCOMPARE(ini.readInteger("MAIN", "login"), 2);
    }

    // The tables the window is composed from: a mistyped list, action, page or menu in a row
    // would only show when someone clicks it.
    void shellTablesPointAtWhatExists() {
        // Places start with the fixed containers; pages and submenus join as they are met, so a
        // submenu must come before the rows placed in it.
        QSet<QString> names, places{QStringLiteral("ActionList1"), QStringLiteral("JvLookOut1"), QStringLiteral("JvSpeedBar1"),
                                    QStringLiteral("MainMenu1"), QStringLiteral("PopupMenu1"), QStringLiteral("PopupMenuKategorie"),
                                    QStringLiteral("PopupMenu_JF")};
        QSet<QString> actions;
        // Action names are gathered first, so an Action row in any table can refer to them.
        for (const ShellEntry &e : ShellActions())
            actions << QLatin1String(e.name);
        for (const ShellEntry &e : ShellPages())
            places << QLatin1String(e.name);
        for (ShellTable t : {ShellActions(), ShellPages(), ShellNavigation(), ShellToolBar(), ShellMenus()}) {
            for (const ShellEntry &e : t) {
                const QString name = QLatin1String(e.name);
                // The row's place must be a known container, page or earlier submenu.
                QVERIFY2(places.contains(QLatin1String(e.place)), e.name);
                if (e.command == ShellCommand::Submenu)
                    places << name;
                if (e.command != ShellCommand::Separator) {
                    // Every row except separators needs a non-empty name that is unique across all
                    // five tables.
                    QVERIFY2(!name.isEmpty() && !names.contains(name), e.name);
                    names << name;
                }
                const QString argument = e.argument ? QString::fromUtf8(e.argument) : QString();
                switch (e.command) {
                case ShellCommand::Panel:
                case ShellCommand::PeriodList:
                    // A panel whose view is a list needs a browse definition for the same name;
                    // other views need none.
                    QVERIFY2(DescribePanel(argument).view != ViewKind::List || FindBrowseDefinition(argument), e.name);
                    break;
                case ShellCommand::Action: QVERIFY2(actions.contains(argument), e.name); break;
                case ShellCommand::ImportCsv:
                case ShellCommand::ImportDbf:
                case ShellCommand::ExportCsv:
                    // The argument must be one of the three table names, a space, and a single
                    // letter from the set given.
                    QVERIFY2(QRegularExpression(QStringLiteral("^(ADRESAR_ZAKL|KU|UKOLY) [WLK]$")).match(argument).hasMatch(), e.name);
                    break;
                // The argument is read as an edit definition id; text that is not a number reads
                // as 0.
                case ShellCommand::NewRecord: QVERIFY2(FindEditDefinition(argument.toInt()), e.name); break;
                // All other commands must carry no argument.
                default: QVERIFY2(argument.isEmpty(), e.name); break;
                }
            }
        }
        // Captions come from the panel name, for a plain panel as well as for list panels.
        QCOMPARE(CaptionForPanel(QStringLiteral("KJPrehledJizdKonkretni")), QStringLiteral("Přehled jízd pro konkrétní vůz"));
        QCOMPARE(CaptionForPanel(QStringLiteral("Browse_JF_ROK")), QStringLiteral("Součet po rocích"));
        QCOMPARE(CaptionForPanel(QStringLiteral("MonthPanel")), QStringLiteral("Kalendář - Měsíc"));
    }
};

// Runs the tests with a QCoreApplication and no GUI; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestShellRules)
#include "tst_shellrules.moc"
