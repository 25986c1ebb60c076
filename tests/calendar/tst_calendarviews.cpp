/*
 * Drives the month and year calendar views offscreen against a temporary schema database. The
 * views' callback hooks are replaced with lambdas that record which dates and keys they receive.
 * Three events and two categories are written once in initTestCase, and the tests check clicks,
 * drags, keys, painted pixel colours, HTML export, per-day colours and year grid reads against
 * them. The last test starts the whole main window on a second database filled with a month of
 * events. It then points the global connection and session back at the first database.
 */
#include "app/core/programentry.h"
#include "app/loginui.h"
#include "app/mainform.h"
#include "calendar/calendardates.h"
#include "calendar/widgets/daycolourdialog.h"
#include "calendar/widgets/infobar.h"
#include "calendar/widgets/monthview.h"
#include "calendar/widgets/yearview.h"
#include "data/inifile.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "data/usersettings.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

// The month and year views on the screen (offscreen): what a click, a drop and the mouse over a
// day ask for, the colours they paint, and the whole main window with a month of real events,
// saved as pictures when ZORVA_SCREENSHOT_DIR names a folder.
namespace {
// Turns a calendar date into the serial day number the grids take and return as a double.
double d(int day, int month, int year) { return dateToSerial(year, month, day); }

// Pending events are processed first so the grab shows the finished paint; without the environment
// variable nothing is written.
void screenshot(QWidget &w, const QString &name) {
    const QString dir = qEnvironmentVariable("ZORVA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Answers every credential question with admin and an empty password and accepts, so
// Tmainform::Start logs in without a dialog.
class AcceptingLoginUi : public LoginUi {
public:
    bool askCredentials(const QString &, QString *name, QString *password) override {
        *name = QStringLiteral("admin");
        password->clear();
        return true;
    }
};

// An event editor that only remembers what it was asked.
struct RecordingEditor : PooledEditor {
    // Points at a list owned by the test; inUse false and an empty release let the pool hand this
    // editor out again.
    QList<EditorRequest> *requests;
    explicit RecordingEditor(QList<EditorRequest> *r) : requests(r) {}
    void open(const EditorRequest &request) override { *requests << request; }
    bool inUse() const override { return false; }
    void release() override {}
};
} // namespace

class TestCalendarViews : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;
    // Keys start at 1, so the events of initTestCase get 1, 2 and 3; the test expecting key 2 for
    // the 14:30 line relies on this.
    int nextKey = 1;

    // QVERIFY2 here ends only this helper on failure, reporting the statement and the database
    // error.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Without a time the start column holds the date alone; a category adds a main category row.
    // Example: event("3.5.2027", "9:00", "Porada", 1) takes key 1 with start "3.5.2027 9:00".
    int event(const QString &date, const QString &time, const QString &title, int category = 0) {
        const int key = nextKey++;
        const QString start = time.isEmpty() ? DateTextToSQL(date) : DateTextToSQL(date + " " + time);
        exec("insert into ku(ku_id,datum,cas_od,nazev,aktivni,ku_typ,alarm,vytvoril_kdo,editoval_kdo) values(" + QString::number(key) + ","
             + DateTextToSQL(date) + "," + start + "," + QuoteStr(title) + ",1,0,0,1,1)");
        if (category)
            exec("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(" + QString::number(key) + "," + QString::number(category) + ",1)");
        return key;
    }
    int countOn(const QString &date) { return db.SelectInt("Select count(*) from ku where datum=" + DateTextToSQL(date)); }

    // A month view of May 2027 (six weeks from 26 April) with today on the given day.
    struct Month {
        TFrame_MonthView view;
        QList<QDate> newEvents;
        QList<int> opened;
        QList<QPair<QDate, QDate>> lists;
        Month(TSQLDATA &db, const QDate &today) {
            view.newEvent = [this](const QDate &date) { newEvents << date; };
            view.openEvent = [this](int key) { opened << key; };
            view.dayList = [this](const QDate &from, const QDate &to) { lists << qMakePair(from, to); };
            view.SetToday(today);
            view.Setup(&db);
            view.SetStart(QDate(2027, 5, 1));
            view.resize(1100, 760);
            view.show();
        }
        // Returns a point offset from the cell's top-left corner. In the tests y 5 hits the date
        // line, 17 and 30 the first and second event lines, and 40 or 60 below the lines.
        QPoint at(double day, int y = 5, int x = 10) {
            const MonthGrid::Cell c = view.Grid()->grid.cellOf(day);
            return view.Grid()->grid.cellRect(c.column, c.row).topLeft() + QPoint(x, y);
        }
        QColor background(double day) {
            const QImage image = view.Grid()->grab().toImage();
            const MonthGrid::Cell c = view.Grid()->grid.cellOf(day);
            const QRect r = view.Grid()->grid.cellRect(c.column, c.row);
            // Samples 6 pixels in from the left and 5 up from the bottom, away from the text
            // lines.
            return image.pixelColor(r.left() + 6, r.bottom() - 5);
        }
    };

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        CurrentUserSettings() = UserSettings();
        // Every Month view built in these tests takes this start setting.
        CurrentUserSettings().monthViewStart = 2;
        // Category colours are stored as 0x00BBGGRR: 255 is painted as red, as the print check in
        // exportWithDetails shows.
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(1,\"Práce\",255)");
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(2,\"Rodina\",32768)");
        event("3.5.2027", "9:00", "Porada", 1);
        event("3.5.2027", "14:30", "Zubař");
        event("12.5.2027", "18:00", "Trénink", 2);
        // Copies take their keys from the generator, past the keys written here.
        exec("set generator KU_ID to 1000");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // Today is 12 May; 4 May has no events, while 3 May has the 9:00 and 14:30 events.
    void clicksAskTheMainWindow() {
        Month m(db, QDate(2027, 5, 12));
        QVERIFY(QTest::qWaitForWindowExposed(&m.view));
        TMonthGridWidget *grid = m.view.Grid();
        // An empty day: a new event on it.
        QTest::mouseClick(grid, Qt::LeftButton, {}, m.at(d(4, 5, 2027), 40));
        QCOMPARE(m.newEvents, QList<QDate>{QDate(2027, 5, 4)});
        // A day with events: its date line lists it, an event line opens the event, below them a new one.
        QTest::mouseClick(grid, Qt::LeftButton, {}, m.at(d(3, 5, 2027), 5));
        QCOMPARE(m.lists.size(), 1);
        QCOMPARE(m.lists.first(), qMakePair(QDate(2027, 5, 3), QDate(2027, 5, 3)));
        QTest::mouseClick(grid, Qt::LeftButton, {}, m.at(d(3, 5, 2027), 30));
        QCOMPARE(m.opened, QList<int>{2});  // 14:30 is the second line
        QTest::mouseClick(grid, Qt::LeftButton, {}, m.at(d(3, 5, 2027), 60));
        QCOMPARE(m.newEvents.last(), QDate(2027, 5, 3));
        // A click on the header row or the week column asks for nothing; a double click on the
        // week column lists the row's seven days.
        const int asked = m.newEvents.size() + m.opened.size() + m.lists.size();
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(200, 5));
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(5, 100));
        QCOMPARE(m.newEvents.size() + m.opened.size() + m.lists.size(), asked);
        // 3 May 2027 is a Monday, so 15 pixels left of its cell is the week column; the double
        // click lists 3 to 9 May.
        QTest::mouseDClick(grid, Qt::LeftButton, {}, m.at(d(3, 5, 2027)) - QPoint(15, 0));
        QCOMPARE(m.lists.last(), qMakePair(QDate(2027, 5, 3), QDate(2027, 5, 9)));
    }

    void dropsMoveAndCopy() {
        FakePrompt prompt;
        const int key = event("20.5.2027", "10:00", "Přesunout mě");
        Month m(db, QDate(2027, 5, 12));
        QVERIFY(QTest::qWaitForWindowExposed(&m.view));
        TMonthGridWidget *grid = m.view.Grid();
        auto drag = [&](QPoint from, QPoint to, Qt::KeyboardModifiers mods) {
            QTest::mousePress(grid, Qt::LeftButton, mods, from);
            QTest::mouseMove(grid, to);
            QTest::mouseRelease(grid, Qt::LeftButton, mods, to);
            QApplication::processEvents();
        };
        // The first event line of 20 May, the only event on that day.
        const QPoint line = m.at(d(20, 5, 2027), 17);
        // Onto the header row or the week column: nothing.
        drag(line, QPoint(300, 8), Qt::ControlModifier);
        drag(line, m.at(d(17, 5, 2027)) - QPoint(15, 0), Qt::ControlModifier);
        QCOMPARE(countOn("20.5.2027"), 1);
        QCOMPARE(db.SelectInt("Select count(*) from ku where nazev=\"Přesunout mě\""), 1);
        // Ctrl copies, onto another day and onto its own.
        drag(line, m.at(d(21, 5, 2027), 40), Qt::ControlModifier);
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        QCOMPARE(countOn("21.5.2027"), 1);
        QCOMPARE(countOn("20.5.2027"), 1);
        // At y 60 and x 40, below the day's lines; a copy onto its own day makes two rows.
        drag(line, m.at(d(20, 5, 2027), 60, 40), Qt::ControlModifier);
        QCOMPARE(countOn("20.5.2027"), 2);
        // Without Ctrl the event moves.
        drag(m.at(d(21, 5, 2027), 17), m.at(d(27, 5, 2027), 40), {});
        QCOMPARE(countOn("21.5.2027"), 0);
        QCOMPARE(countOn("27.5.2027"), 1);
        QCOMPARE(prompt.messages, QStringList());
        // Removes the original and both copies so later tests count only the initTestCase events
        // on these days.
        exec("delete from ku where nazev=\"Přesunout mě\"");
        Q_UNUSED(key);
    }

    void coloursOfTheDays() {
        const CalendarColours c;
        {
            Month m(db, QDate(2027, 5, 12));
            QVERIFY(QTest::qWaitForWindowExposed(&m.view));
            // 4 May is an ordinary day, 8 May the holiday named later in stepsRowsAndTheBar, and 3
            // May has events.
            QCOMPARE(m.background(d(4, 5, 2027)), CalendarColour(c.dayBack));
            QCOMPARE(m.background(d(8, 5, 2027)), CalendarColour(c.holidayBack));
            QCOMPARE(m.background(d(3, 5, 2027)), CalendarColour(c.usedBack));
            // Today with an event: the event background, framed in today's colour.
            QCOMPARE(m.background(d(12, 5, 2027)), CalendarColour(c.usedBack));
            const QImage image = m.view.Grid()->grab().toImage();
            // Column 0 is the week column and row 0 the header. Row 3 is the week from 10 May, and
            // column 3 is its Wednesday, 12 May; one pixel in from the left is the frame.
            const QRect today = m.view.Grid()->grid.cellRect(3, 3);
            QCOMPARE(image.pixelColor(today.left() + 1, today.center().y()), CalendarColour(c.todayText));
            // Column 2 of the header row, 30 pixels right of the centre to miss the day name.
            QCOMPARE(image.pixelColor(m.view.Grid()->grid.cellRect(2, 0).center() + QPoint(30, 0)), CalendarColour(c.headerBack));
        }
        {
            Month m(db, QDate(2027, 5, 5));
            QVERIFY(QTest::qWaitForWindowExposed(&m.view));
            // 5 May has no events, so today's own background is painted.
            QCOMPARE(m.background(d(5, 5, 2027)), CalendarColour(c.todayBack));
        }
        // The colours of the settings are the ones painted.
        CurrentUserSettings().calendarColours[8] = 0x00FFFF;  // ordinary background, yellow
        {
            Month m(db, QDate(2027, 5, 12));
            QVERIFY(QTest::qWaitForWindowExposed(&m.view));
            // In 0x00BBGGRR order, 0x00FFFF is red 255, green 255 and blue 0.
            QCOMPARE(m.background(d(4, 5, 2027)), QColor(255, 255, 0));
        }
        // Restores defaults so the other tests paint the standard colours.
        CurrentUserSettings() = UserSettings();
        CurrentUserSettings().monthViewStart = 2;
    }

    void stepsRowsAndTheBar() {
        Month m(db, QDate(2027, 5, 12));
        QVERIFY(QTest::qWaitForWindowExposed(&m.view));
        // From 31 March one month back lands on 28 February, since February 2027 has no 31st. One
        // month forward keeps the 28th, giving 28 March, and a week later is 4 April.
        m.view.SetStart(QDate(2027, 3, 31));
        m.view.SB_PrevMonth->click();
        QCOMPARE(m.view.Start(), QDate(2027, 2, 28));
        m.view.SB_NextMonth->click();
        QCOMPARE(m.view.Start(), QDate(2027, 3, 28));
        m.view.SB_NextWeek->click();
        QCOMPARE(m.view.Start(), QDate(2027, 4, 4));
        // The rows: one less only while at least 3 remain, stored in the settings.
        CurrentUserSettings().monthWeekRows = 0;
        m.view.Setup(&db);
        // A setting of 0 gives seven grid rows.
        QCOMPARE(m.view.Grid()->grid.rows(), 7);
        m.view.SB_PLUS->click();
        QCOMPARE(CurrentUserSettings().monthWeekRows, 8);
        // Six clicks bring 8 down to 2; the remaining four change nothing.
        for (int i = 0; i < 10; ++i)
            m.view.SB_MINUS->click();
        QCOMPARE(m.view.Grid()->grid.rows(), 2);
        QCOMPARE(CurrentUserSettings().monthWeekRows, 2);
        CurrentUserSettings().monthWeekRows = 0;
        // Back to 0 so the views below use the default rows again.
        m.view.Setup(&db);

        // The information bar follows the mouse and clears over the header row.
        m.view.SetStart(QDate(2027, 5, 1));
        QApplication::processEvents();
        QTest::mouseMove(m.view.Grid(), m.at(d(8, 5, 2027), 40));
        QTRY_COMPARE(m.view.InfoBar()->Shown().dateText, QString("8.5.2027"));
        QCOMPARE(m.view.InfoBar()->Label_Svatek->text(), QString("Den osvobození"));
        QVERIFY(m.view.InfoBar()->Moon1->isVisibleTo(&m.view));
        QTest::mouseMove(m.view.Grid(), QPoint(300, 5));
        // Over the header row the bar empties and hides the moon and the time label.
        QTRY_COMPARE(m.view.InfoBar()->Shown().dateText, QString());
        QVERIFY(!m.view.InfoBar()->Moon1->isVisibleTo(&m.view));
        QVERIFY(!m.view.InfoBar()->Label_JAKYJECAS->isVisibleTo(&m.view));
    }

    void exportWithDetails() {
        FakeDesktopShell shell;
        FakePrompt prompt;
        QTemporaryDir dir;
        Month m(db, QDate(2027, 5, 12));
        QVERIFY(QTest::qWaitForWindowExposed(&m.view));
        // The path has no extension; the view adds .html to it, as the shell check shows.
        m.view.askExportPath = [&] { return dir.filePath("kveten"); };
        m.view.askExportDetails = [] { return 1; };
        m.view.SB_ExportDoHtml->click();
        QCOMPARE(shell.opened, QStringList{dir.filePath("kveten.html")});
        QFile page(dir.filePath("kveten.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("<a href=\"./zorva/1.zorva\">9:00&nbsp;Porada</a>"));
        // Details write one file per event key under zorva/, here key 3 for the 12 May event, and
        // the page links them.
        QVERIFY(QFile::exists(dir.filePath("zorva/3.zorva")));
        // Printing hands the page without details to the print window.
        QString printed;
        m.view.printPage = [&](const QString &html) { printed = html; };
        m.view.SB_Print->click();
        QVERIFY(printed.contains("<font color=\"#FF0000\">9:00&nbsp;Porada</font><br>"));
        QVERIFY(!printed.contains("zorva/"));
        // Cancel at the question writes nothing.
        m.view.askExportPath = [&] { return dir.filePath("zruseno.html"); };
        // -1 stands for cancel at the details question: no file and no message.
        m.view.askExportDetails = [] { return -1; };
        m.view.SB_ExportDoHtml->click();
        QVERIFY(!QFile::exists(dir.filePath("zruseno.html")));
        QCOMPARE(prompt.messages, QStringList());
    }

    void keysAndDelete() {
        FakePrompt prompt;
        const int key = event("19.5.2027", "11:00", "Smazat mě");
        Month m(db, QDate(2027, 5, 12));
        QVERIFY(QTest::qWaitForWindowExposed(&m.view));
        TMonthGridWidget *grid = m.view.Grid();
        grid->setFocus();
        // The keys move a marked day from today; Enter asks for a new event on it.
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(m.newEvents, QList<QDate>{QDate(2027, 5, 20)});
        QCOMPARE(m.view.InfoBar()->Shown().dateText, QString("20.5.2027"));
        // Past the last row the weeks move by one.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        // The grid starts 26 April and ends 6 June. Down moves the mark to 27 May, then 3 June,
        // then 10 June, which is past the last row, so the grid shifts one week and ends 13 June.
        QCOMPARE(serialToDate(grid->grid.lastDay()), QDate(2027, 6, 13));
        QTest::keyClick(grid, Qt::Key_PageUp);
        QCOMPARE(m.view.Start(), QDate(2027, 4, 8));
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(m.view.Start(), QDate(2027, 5, 12));
        // Deleting asks first; No keeps the event, Yes takes it.
        grid->repaint();
        // Line index 0 is the only event on 19 May. The prompt has no answers queued, so the
        // question is answered No.
        m.view.DeleteEventAt(d(19, 5, 2027), 0);
        QCOMPARE(prompt.questions.size(), 1);
        QCOMPARE(countOn("19.5.2027"), 1);
        // With a true answer queued, the second call deletes.
        prompt.answers << true;
        m.view.DeleteEventAt(d(19, 5, 2027), 0);
        QCOMPARE(countOn("19.5.2027"), 0);
        QCOMPARE(prompt.messages, QStringList());
        Q_UNUSED(key);
    }

    void dayColourSwitchedOff() {
        FakePrompt prompt;
        Month m(db, QDate(2027, 5, 12));
        // Day colours are not enabled in this view, so only the message appears.
        m.view.DayColourDialog(d(4, 5, 2027));
        QCOMPARE(prompt.messages, QStringList{"Funkce není dostupná !"});
    }

    // With colours of single days switched on, the dialog writes one row per day and user.
    void dayColourDialog() {
        FakePrompt prompt;
        Month m(db, QDate(2027, 5, 12));
        QVERIFY(QTest::qWaitForWindowExposed(&m.view));
        m.view.SetDayColoursEnabled(true);
        const double day = d(6, 5, 2027);
        // Each opening of the dialog runs and removes the next step and returns its result; the
        // empty list at the end shows the dialog opened exactly five times.
        QList<std::function<bool(TForm_NastaveniBarvy &)>> steps;
        m.view.showDayColourDialog = [&](TForm_NastaveniBarvy &dialog) { return steps.takeFirst()(dialog); };
        steps << [](TForm_NastaveniBarvy &dialog) {
            dialog.SetColour(0x00FF00);
            return dialog.Save();
        };
        m.view.DayColourDialog(day);
        m.view.Grid()->repaint();
        QCOMPARE(m.background(day), QColor(0, 255, 0));
        steps << [](TForm_NastaveniBarvy &dialog) {
            dialog.ChB_ProVsechny->setChecked(true);
            dialog.SetColour(0xFF0000);
            return dialog.Save();
        };
        m.view.DayColourDialog(day);
        steps << [](TForm_NastaveniBarvy &dialog) {
            // The user's own colour is shown, not the one for everybody.
            if (dialog.Colour() != 0x00FF00 || dialog.ChB_ProVsechny->isChecked())
                return true;
            dialog.SetColour(0x0000FF);
            dialog.Save();
            // A black colour is refused with the message checked below, and the blue saved just
            // before stays.
            dialog.SetColour(0);
            return dialog.Save();
        };
        m.view.DayColourDialog(day);
        QCOMPARE(prompt.messages, QStringList{"Černá barva nelze použít !"});
        QCOMPARE(db.SelectInt("Select count(*) from KU_BARVA where datum=\"6.5.2027\" and ADRESAR_ZAKL_ID=1"), 1);
        QCOMPARE(db.SelectInt("Select BARVA from KU_BARVA where datum=\"6.5.2027\" and ADRESAR_ZAKL_ID=1"), 0x0000FF);
        steps << [](TForm_NastaveniBarvy &dialog) { return dialog.Delete(); };
        m.view.DayColourDialog(day);
        steps << [](TForm_NastaveniBarvy &dialog) {
            // Without a colour of his own the user sees the one for everybody.
            return dialog.Colour() == 0xFF0000 && dialog.ChB_ProVsechny->isChecked() && dialog.Delete();
        };
        m.view.DayColourDialog(day);
        QCOMPARE(db.SelectInt("Select count(*) from KU_BARVA where datum=\"6.5.2027\""), 0);
        QVERIFY(steps.isEmpty());
    }

    void yearView() {
        TFrame_YearView view;
        QList<QDate> lists;
        view.dayList = [&](const QDate &from, const QDate &) { lists << from; };
        view.SetToday(QDate(2027, 5, 12));
        view.Setup(&db);
        view.SetDate(QDate(2027, 5, 12));
        view.resize(1300, 760);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        TYearGridWidget *grid = view.Grid();
        QApplication::processEvents();
        // reads counts the grid's database reads; 3 May has the two events from initTestCase.
        QCOMPARE(grid->reads, 1);
        QCOMPARE(grid->counts.count(5, 3), 2);
        // Repaints read nothing; a rebuild reads once.
        grid->repaint();
        grid->repaint();
        QCOMPARE(grid->reads, 1);
        view.Rebuild();
        grid->repaint();
        QCOMPARE(grid->reads, 2);
        const QImage image = grid->grab().toImage();
        const CalendarColours c;
        // Looks in a 3 by 3 pixel square around the cell centre for the gap colour that crosses
        // days the month lacks. In 2027 that means 29 and 30 February and 31 April, while 31 March
        // and 30 April exist.
        auto crossed = [&](int month, int day) {
            const QRect r = grid->cellRect(day, month);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (image.pixelColor(r.center() + QPoint(dx, dy)) == CalendarColour(c.gapText))
                        return true;
            return false;
        };
        QVERIFY(crossed(2, 29));
        QVERIFY(crossed(2, 30));
        QVERIFY(crossed(4, 31));
        QVERIFY(!crossed(3, 31));
        QVERIFY(!crossed(4, 30));
        view.StepYears(1);
        QCOMPARE(view.Date(), QDate(2028, 5, 12));
        QCOMPARE(view.Label_Rok->text(), QString("2028"));
        // 29 February 2028 one year back becomes 28 February 2027; the 29 February cell stays
        // valid and is only crossed.
        view.SetDate(QDate(2028, 2, 29));
        view.StepYears(-1);
        QCOMPARE(view.Date(), QDate(2027, 2, 28));
        grid->repaint();
        QVERIFY(grid->cellRect(29, 2).isValid());
        // A click on the count line of a day with events lists it.
        view.SetDate(QDate(2027, 1, 1));
        grid->repaint();
        // Top-left plus (3, 4) lies on the count line of 3 May; the same click on 4 May, which has
        // no events, lists nothing.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(3, 5).topLeft() + QPoint(3, 4));
        QCOMPARE(lists, QList<QDate>{QDate(2027, 5, 3)});
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(4, 5).topLeft() + QPoint(3, 4));
        QCOMPARE(lists.size(), 1);
    }

    // The main window with a month of a Czech office: categories, holidays, name days, a shift
    // rota; a click on an empty day reaches the event editor's pool as a new event without time.
    void mainWindow() {
        // The test works on the current month of the real date, so days past its end are skipped
        // below.
        FakePrompt prompt;
        FakeSystemInfo system;
        TempDatabase full;
        QVERIFY2(CreateSchemaDatabase(full).isEmpty(), "schema database");
        QTemporaryDir dir;
        const QString program = dir.filePath("zorva");
        {
            // The ini lies next to the program path given to Start and names the separate database
            // full.
            IniFile ini(dir.filePath("zorva.ini"));
            ini.writeString("DB-IB", "pathname", full.connectionString());
            ini.writeString("DB-IB", "username", full.user());
            ini.writeString("DB-IB", "password", full.password());
        }
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        {
            TSQLDATA fill;
            QVERIFY(fill.ConnectQuiet(full.connectionString(), full.user(), full.password()));
            const char *categories[][2] = {{"Práce", "255"}, {"Rodina", "32768"}, {"Sport", "16744448"}, {"Lékař", "8388736"}, {"Škola", "33023"}};
            for (int i = 0; i < 5; ++i)
                fill.ExecSQL(QString("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values (%1,%2,%3)")
                                 .arg(QString::number(i + 1), QuoteStr(QString::fromUtf8(categories[i][0])), QString::fromUtf8(categories[i][1])));
            struct Item {
                int day;
                const char *time;
                const char *title;
                int category;
            };
            const Item items[] = {
                {1, "8:00", "Porada oddělení", 1},  {1, "12:30", "Oběd s Novákem", 1},  {2, "", "Dovolená – Šumava", 2},
                {3, "9:15", "Zubař MUDr. Černá", 4}, {4, "17:00", "Florbal", 3},         {5, "10:00", "Schůzka s klientem", 1},
                {5, "16:30", "Třídní schůzky", 5},  {8, "7:45", "Odevzdat výkazy", 1},  {9, "18:00", "Narozeniny babičky", 2},
                {10, "8:30", "Kontrola STK", 0},     {11, "19:00", "Běh 10 km", 3},      {12, "9:00", "Školení BOZP", 1},
                {12, "13:00", "Pohovor – účetní", 1}, {12, "15:00", "Vyzvednout balík", 0}, {12, "17:30", "Plavání", 3},
                {12, "20:00", "Koncert Rudolfinum", 2}, {15, "11:00", "Revize elektro", 1}, {16, "", "Služební cesta Brno", 1},
                {17, "", "Služební cesta Brno", 1}, {18, "14:00", "Očkování", 4},        {19, "10:00", "Uzávěrka měsíce", 1},
                {22, "9:00", "Vánoční večírek", 1},  {23, "16:00", "Nákup dárků", 2},    {24, "", "Štědrý večer u rodičů", 2},
                {28, "10:00", "Inventura skladu", 1}, {29, "15:00", "Tenis", 3},         {31, "", "Silvestr na chatě", 2},
            };
            int key = 1;
            for (const Item &item : items) {
                if (item.day > first.daysInMonth())
                    continue;
                const QString date = ShortDateText(dateToSerial(first.year(), first.month(), item.day));
                const QString start = QString::fromUtf8(item.time).isEmpty() ? DateTextToSQL(date) : DateTextToSQL(date + " " + item.time);
                fill.ExecSQL("insert into ku(ku_id,datum,cas_od,nazev,aktivni,ku_typ,alarm,vytvoril_kdo,editoval_kdo) values(" + QString::number(key)
                             + "," + DateTextToSQL(date) + "," + start + "," + QuoteStr(QString::fromUtf8(item.title)) + ",1,0,0,1,1)");
                if (item.category)
                    fill.ExecSQL(QString("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(%1,%2,1)").arg(key).arg(item.category));
                ++key;
            }
            // The rota runs from the first of the month to two months later; Start must load it,
            // as the check for "Ranní" shows.
            const QString rota = first.toString("dd.MM.yyyy") + "," + first.addMonths(2).toString("dd.MM.yyyy") + "#2,32768,Ranní#2,255,Odpolední#3,8421504,Volno#|";
            UserSettings settings;
            settings.monthViewStart = 2;
            settings.lastView = "MonthPanel";
            settings.lastPage = "LOP_KALENDAR";
            settings.dayPeriods = rota;
            // The settings go into the user row as text; lastView makes Start open the month
            // panel.
            fill.ExecSQL("update uzivatel set nastaveni=" + QuoteStr(UserSettingsToText(settings)) + " where uzivatel_id=1");
        }
        AcceptingLoginUi ui;
        FakeSingleInstance instance;
        Tmainform w;
        QList<EditorRequest> requests;
        // Every event editor the main window asks for records into requests instead of opening.
        w.RegisterEditorFactory(Tmainform::EditorKind::Event, [&](int) { return std::make_unique<RecordingEditor>(&requests); });
        QVERIFY(w.Start(program, ParseCommandLine({}), ui, &instance));
        QCOMPARE(w.CurrentPanel(), QString("MonthPanel"));
        QVERIFY(CurrentUserSettings().dayPeriods.contains("Ranní"));
        for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
            w.resize(size);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.ShowPanel("MonthPanel");
            TFrame_MonthView *month = w.MonthView();
            QVERIFY(month->isVisible());
            // The mouse rests on a day so the information bar is filled in the picture.
            QTest::mouseMove(month->Grid(), month->Grid()->grid.cellRect(3, 2).center());
            QApplication::processEvents();
            screenshot(w, QString("month-%1x%2").arg(size.width()).arg(size.height()));
            w.ShowPanel("YearPanel");
            QVERIFY(w.YearView()->isVisible());
            QTest::mouseMove(w.YearView()->Grid(), w.YearView()->Grid()->cellRect(24, 12).center());
            QApplication::processEvents();
            screenshot(w, QString("year-%1x%2").arg(size.width()).arg(size.height()));
        }
        // The strip filters the month: without "Práce" its events go, those without a category stay.
        w.ShowPanel("MonthPanel");
        TFrame_MonthView *month = w.MonthView();
        month->SetStart(first);
        QApplication::processEvents();
        month->Grid()->repaint();
        const int before = month->Grid()->lines.total();
        w.SetCategoryChecked(1, false);
        month->Grid()->repaint();
        // Unchecking category 1 hides its events, so fewer lines are laid out.
        QVERIFY2(month->Grid()->lines.total() < before, qPrintable(QString("%1 %2").arg(before).arg(month->Grid()->lines.total())));
        w.SetCategoryChecked(1, true);
        // Colours applied in the display settings reach the view with the change notice.
        CurrentUserSettings().calendarColours[8] = 0x00FFFF;
        // DbChanged makes the view reload the setting; it is restored right after.
        w.DbChanged();
        month->Grid()->repaint();
        QCOMPARE(month->Grid()->colours.dayBack, 0x00FFFF);
        CurrentUserSettings().calendarColours[8] = UserSettings().calendarColours[8];
        // A click on an empty day: the event editor for a new event on that day, without a time.
        double empty = 0;
        // The first day of the grid without lines, which may lie outside the month; 0 means none
        // was found.
        for (double day = month->Grid()->grid.firstDay(); day <= month->Grid()->grid.lastDay() && !empty; ++day)
            if (month->Grid()->lines.count(day) == 0)
                empty = day;
        QVERIFY(empty != 0);
        const MonthGrid::Cell cell = month->Grid()->grid.cellOf(empty);
        QTest::mouseClick(month->Grid(), Qt::LeftButton, {}, month->Grid()->grid.cellRect(cell.column, cell.row).center());
        QCOMPARE(requests.size(), 1);
        QVERIFY(requests.first().isNew);
        QCOMPARE(requests.first().date, serialToDate(empty));
        QVERIFY(requests.first().time.isNull());
        w.Shutdown();
        // Points the global connection and session back at this test's database after the main
        // window used full.
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
    }
};

QTEST_MAIN(TestCalendarViews)
#include "tst_calendarviews.moc"
