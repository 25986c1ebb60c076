/*
 * Drives Tmainform and its dialogs as a user would: panels are shown by name and actions triggered
 * by object name. A modal dialog blocks the call that opened it, so such slots run a 20 ms QTimer
 * that looks for the active modal widget, acts on it and closes it. init() clears the session and
 * user settings before each slot, so a login or setting from one slot does not carry into the
 * next; slots that need a database build a temporary one and set SQLDATA themselves. FakePrompt
 * collects messages and questions and answers from its queue, and screenshot() saves images only
 * when ZORVA_SCREENSHOT_DIR is set.
 */
#include "app/cardialog.h"
#include "vehiclelog/widgets/edit_kj_auto.h"
#include "app/core/startup.h"
#include "app/formnastaveni.h"
#include "app/formoptions.h"
#include "app/perioddialog.h"
#include "framework/widgets/framestringgrid.h"
#include "framework/widgets/formedit.h"
#include "app/mainform.h"
#include "records/noteeditor.h"
#include "records/widgets/edit_poznamky.h"
#include "records/widgets/frame_poznamky.h"
#include "data/inifile.h"
#include "localisation/langtext.h"
#include "localisation/widgets/formjazyk.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "exchange/widgets/filedialogs.h"
#include "framework/browsedefinitions.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QApplication>
#include <QToolBar>
#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QToolBox>

namespace {
// Counts the visible work views; ShowPanel must leave exactly one.
int visibleViews(Tmainform &w) {
    int n = 0;
    for (QWidget *v : w.WorkViews())
        n += v->isVisible() ? 1 : 0;
    return n;
}

class AcceptingLoginUi : public LoginUi {
public:
    // Answers the login as admin with an empty password, so Start() needs no interaction.
    bool askCredentials(const QString &, QString *name, QString *password) override {
        *name = QStringLiteral("admin");
        password->clear();
        return true;
    }
};

// Saves what the window shows when ZORVA_SCREENSHOT_DIR names a folder.
void screenshot(QWidget &w, const QString &name) {
    const QString dir = qEnvironmentVariable("ZORVA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // Lets pending layout and paint events run so grab() captures the final state.
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
}

class TestMainform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        Session::clear();
        CurrentUserSettings() = UserSettings();
    }

    void exactlyOneViewAtATime() {
        FakePrompt prompt;
        Tmainform w;
        w.show();
        // MonthPanel is both first and last, so switching back to a panel shown before is checked
        // too.
        const QStringList names{"MonthPanel", "BrowseAdresarZakladni", "YearPanel", "Poznamky", "Browse_ZB_MJ", "BrowsePanel",
                                "ZadavaniJizd", "MemoPanel", "ZB_Naskladneni", "ZB_VystaveniFaktury", "BrowseUkoly", "MonthPanel"};
        for (const QString &name : names) {
            w.ShowPanel(name);
            QCOMPARE(visibleViews(w), 1);
            QCOMPARE(w.CurrentPanel(), name);
        }
        w.ShowPanel("Browse_ZB_MJ");
        QVERIFY(w.BrowseGrid()->isVisible());
        // Lists hide Panel2, while the year calendar shows it.
        QVERIFY(!w.Panel2->isVisible());
        w.ShowPanel("YearPanel");
        QVERIFY(w.View(ViewKind::Year)->isVisible());
        QVERIFY(w.Panel2->isVisible());
        // The category strip follows the panel: a calendar strip for the year, an address strip
        // for the address list.
        QCOMPARE(w.CategoryStrip().kind, CategoryStripState::Kind::Calendar);
        w.ShowPanel("BrowseAdresarZakladni");
        QCOMPARE(w.CategoryStrip().kind, CategoryStripState::Kind::Address);
        QVERIFY(prompt.messages.isEmpty());
    }

    void changeNotificationRefreshesVisibleViewsOnly() {
        Tmainform w;
        w.show();
        w.ShowPanel("Poznamky");
        const int notes = w.View(ViewKind::Notes)->refreshCount();
        const int month = w.View(ViewKind::Month)->refreshCount();
        const int grid = w.BrowseGrid()->refreshCount();
        // Nobody logged in: nothing happens.
        w.DbChanged();
        QCOMPARE(w.View(ViewKind::Notes)->refreshCount(), notes);
        Session::setCurrentUserId(1);
        w.DbChanged();
        // Only the visible view refreshes; the hidden month view and grid keep their counts.
        QCOMPARE(w.View(ViewKind::Notes)->refreshCount(), notes + 1);
        QCOMPARE(w.View(ViewKind::Month)->refreshCount(), month);
        QCOMPARE(w.BrowseGrid()->refreshCount(), grid);
        w.ShowPanel("Browse_C_MENA");
        const int gridNow = w.BrowseGrid()->refreshCount();
        w.DbChanged();
        // The grid, now visible, refreshes once; the notes view, now hidden, stays at notes + 1.
        QCOMPARE(w.BrowseGrid()->refreshCount(), gridNow + 1);
        QCOMPARE(w.View(ViewKind::Notes)->refreshCount(), notes + 1);
    }

    void ctrlAltMShowsTheMonth() {
        Tmainform w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.ShowPanel("Poznamky");
        // Ctrl+Alt+A is checked as well: it opens the address list.
        QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(w.CurrentPanel(), QStringLiteral("MonthPanel"));
        QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(w.CurrentPanel(), QStringLiteral("BrowseAdresarZakladni"));
        // No key belongs to two actions.
        QSet<QString> keys;
        for (QAction *a : w.findChildren<QAction *>()) {
            if (a->shortcut().isEmpty())
                continue;
            QVERIFY2(!keys.contains(a->shortcut().toString()), qPrintable(a->objectName()));
            keys << a->shortcut().toString();
        }
        // Eight actions carry a shortcut, all of them different.
        QCOMPARE(keys.size(), 8);
    }

    void categoryStripStoresAndRefreshesOnce() {
        Tmainform w;
        w.show();
        w.ShowPanel("MonthPanel");
        CategoryStripState s;
        s.kind = CategoryStripState::Kind::Calendar;
        for (int id : {3, 8, 13}) {
            CategoryBox b;
            b.id = id;
            b.name = QStringLiteral("kategorie %1").arg(id);
            b.colour = 255;
            s.boxes << b;
        }
        // The boxes sit at indexes 1 to 3, so index 2 is the second box.
        w.SetCategoryStrip(s);
        const int before = w.View(ViewKind::Month)->refreshCount();
        w.SetCategoryChecked(2, false);  // category 8
        // The stored setting is a letter followed by each unchecked id and a comma, so with 8 off
        // it reads T,8,; the filter lists the checked ids instead.
        QCOMPARE(CurrentUserSettings().calendarCategories, QStringLiteral("T,8,"));
        QCOMPARE(w.CategoryStrip().filter(), QStringLiteral("3,13"));
        QCOMPARE(w.View(ViewKind::Month)->refreshCount(), before + 1);
        // Invert flips every box: only 8 stays checked, 3 and 13 become the stored ids, and each
        // change refreshes the month view exactly once.
        w.BulkCategoryChange(CategoryStripState::Bulk::Invert);
        QCOMPARE(w.CategoryStrip().filter(), QStringLiteral("8"));
        QCOMPARE(w.View(ViewKind::Month)->refreshCount(), before + 2);
        QCOMPARE(CurrentUserSettings().calendarCategories, QStringLiteral("T,3,13,"));
        // Index 0 is no category box: it turns the leading T into F and leaves the ids alone.
        w.SetCategoryChecked(0, false);
        QCOMPARE(CurrentUserSettings().calendarCategories, QStringLiteral("F,3,13,"));
    }

    // A component whose name differs from its window-table key, even in case, stays Czech in
    // every language.
    void everyWindowTableKeyHasItsComponent() {
        Tmainform w;
        QStringList missing;
        // Records are separated by ~ and fields by |; the first field is the key, and for a
        // mainform key the component's name is everything from its third dot-separated part on.
        for (const QString &record : WindowTable().split(QLatin1Char('~'), Qt::SkipEmptyParts)) {
            const QString key = record.section(QLatin1Char('|'), 0, 0).trimmed();
            // The form's own entry names no child, so it is skipped.
            if (key.startsWith(QLatin1String("mainform.")) && !w.findChild<QObject *>(key.section(QLatin1Char('.'), 2))
                && key != QLatin1String("mainform.TForm.mainform"))
                missing << key;
        }
        QCOMPARE(missing, QStringList());
        // Index 2 gives English captions; index 0 is restored before the check, so the text read
        // is the one TranslateWindow set.
        SetLanguageIndex(2);
        w.TranslateWindow();
        SetLanguageIndex(0);
        QCOMPARE(w.findChild<QAction *>(QStringLiteral("Menu_FromFileTypeCSVkamenicky3"))->text(),
                 QStringLiteral("From File Type CSV In Code Kamenicky"));
    }

    void readingBankStatementsAsksForTheFiles() {
        FakePrompt prompt;
        Tmainform w;
        bool asked = false;
        QTimer poll;
        // The modal file dialog blocks click(); the timer runs inside the dialog's event loop,
        // notes that the dialog appeared and rejects it.
        connect(&poll, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                asked = true;
                d->reject();
            }
        });
        poll.start(20);
        w.findChild<QPushButton *>(QStringLiteral("LookOutButton_BU_NACTENI"))->click();
        QVERIFY(asked);
        // Cancelling the file dialog is not reported with any message.
        QCOMPARE(prompt.messages, QStringList());
    }

    // Entries that ask for a period: which list opens with which condition, and what a cancel does.
    void periodEntries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("condition");
        // The period that the fake dialog answers with in every row.
        const QDate from(2026, 3, 1), to(2026, 5, 31);
        QTest::newRow("inspections due") << "LOB_KonecPlatnosti" << true << "BrowseElektroRevize"
                                         << PeriodCondition("DATUM_DALSI_REVIZE", from, to, true);
        // Cancelling the inspection period opens nothing and leaves the month panel with no
        // condition.
        QTest::newRow("inspections cancelled") << "LOB_KonecPlatnosti" << false << "MonthPanel" << QString();
        QTest::newRow("invoices") << "LOB_JF_Obdobi" << true << "Browse_JF" << PeriodCondition("DATUM_VYSTAVENI", from, to);
        // Cancelling the invoice period still opens the invoice list, without a condition, so all
        // invoices show.
        QTest::newRow("invoices cancelled: all") << "LOB_JF_Obdobi" << false << "Browse_JF" << QString();
        QTest::newRow("sums by year") << "Menu_JF_Rok" << true << "Browse_JF_ROK" << PeriodCondition("DATUM_VYSTAVENI", from, to);
        QTest::newRow("sums by customer") << "Menu_JF_Odberatel" << true << "Browse_JF_ODBERATEL" << PeriodCondition("DATUM_VYSTAVENI", from, to);
    }
    void periodEntries() {
        QFETCH(QString, entry);
        QFETCH(bool, answer);
        QFETCH(QString, panel);
        QFETCH(QString, condition);
        FakePrompt prompt;
        Tmainform w;
        QDate offeredFrom, offeredTo;
        // Replaces the period dialog: records the period it was offered and answers with the one
        // set above.
        w.AskPeriod = [&](const QString &, QDate *from, QDate *to) {
            offeredFrom = *from;
            offeredTo = *to;
            *from = QDate(2026, 3, 1);
            *to = QDate(2026, 5, 31);
            return answer;
        };
        // An entry is either a button on a navigation page or a menu action; the lookup by name
        // decides which.
        if (auto *button = w.findChild<QPushButton *>(entry))
            button->click();
        else
            w.findChild<QAction *>(entry)->trigger();
        // The offered period starts on the first day of the current year and has no end.
        QCOMPARE(offeredFrom, QDate(QDate::currentDate().year(), 1, 1));
        QVERIFY(!offeredTo.isValid());
        QCOMPARE(w.CurrentPanel(), panel);
        QCOMPARE(w.CurrentCondition(), condition);
        QCOMPARE(prompt.messages, QStringList());
    }

    void usersSeeCaptionsNotInternalNames() {
        FakePrompt prompt;
        Tmainform w;
        CategoryStripState strip;
        strip.kind = CategoryStripState::Kind::Calendar;
        strip.boxes = {{1, QStringLiteral("Práce"), 0, true}, {2, QStringLiteral("Rodina"), 0, false}};
        w.SetCategoryStrip(strip);
        for (const char *name : {"MonthPanel", "YearPanel", "MemoPanel", "BrowsePanel", "ZadavaniJizd", "ZB_Naskladneni", "ZB_VystaveniFaktury",
                                 "Poznamky", "KJPrehledJizdKonkretni", "Browse_JF"}) {
            w.ShowPanel(QLatin1String(name));
            QString shown;
            for (QLabel *l : w.Panel1->findChildren<QLabel *>())
                if (l->isVisibleTo(w.Panel1))
                    shown += l->text() + QLatin1Char('\n');
            // No visible label may show a panel's internal name or a grid's class name.
            QVERIFY2(!shown.contains(QLatin1String(name)) && !shown.contains(QLatin1String("FrameStringGrid")), qPrintable(shown));
            // Category labels use the category's caption, never its index.
            QVERIFY2(!shown.contains(QLatin1String("kategorie 0")) && !shown.contains(QLatin1String("kategorie 1")), qPrintable(shown));
            if (w.CurrentPanel() == QLatin1String("MonthPanel"))
                QVERIFY2(shown.contains(QStringLiteral("kategorie Práce")), qPrintable(shown));
        }
        // Whatever OpenGenericEditor reports for these arguments must not show the raw 48.
        w.OpenGenericEditor(1, 48);
        QVERIFY2(!prompt.messages.value(prompt.messages.size() - 1).contains(QLatin1String("48")), qPrintable(prompt.messages.join('\n')));
    }

    // Help opens beside the program with the desktop's viewer, or from inside the program.
    void helpIsThere() {
        FakePrompt prompt;
        FakeDesktopShell shell;
        Tmainform w;
        // Menu_Help2 shows the built-in help page; nothing is handed to the desktop shell and no
        // message appears.
        w.findChild<QAction *>(QStringLiteral("Menu_Help2"))->trigger();
        QCOMPARE(prompt.messages, QStringList());
        auto *help = w.findChild<QTextBrowser *>(QStringLiteral("TB_Napoveda"));
        QVERIFY(help && help->isVisible());
        // The help text mentions the Ctrl+Alt+M shortcut that ctrlAltMShowsTheMonth tests.
        QVERIFY(help->toPlainText().contains(QStringLiteral("Ctrl+Alt+M")));
        QCOMPARE(shell.opened, QStringList());
    }

    // On a 1024x768 screen the longest pages show every button whole, without a scroll bar.
    void navigationPagesFitTheScreen() {
        // Administrator, because some pages only show for one, as
        // pageVisibilityFollowsTheConfiguration checks.
        Session::setAdministrator(true);
        Tmainform w;
        w.ApplyConfiguration(Configuration());
        // 738 is the 768 of the screen less 30 pixels left for the window caption, the same limit
        // startOnARealDatabase uses.
        w.resize(1024, 738);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const char *name : {"LOP_JF", "LOP_BANKA"}) {
            auto *page = w.findChild<QWidget *>(QLatin1String(name));
            w.JvLookOut1->setCurrentWidget(page);
            // A short wait lets the page switch and its layout settle before sizes are read.
            QTest::qWait(50);
            QScrollArea *scroll = nullptr;
            // The page sits in a scroll area some levels up; the parent chain is walked to find
            // it.
            for (QWidget *p = page->parentWidget(); p && !scroll; p = p->parentWidget())
                scroll = qobject_cast<QScrollArea *>(p);
            QVERIFY(scroll);
            QVERIFY2(!scroll->verticalScrollBar()->isVisible(), qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(scroll->viewport()->height()).arg(page->sizeHint().height())));
            // Each visible button is tall enough for its wrapped text at its own width and no
            // wider than the page.
            for (auto *b : page->findChildren<QPushButton *>())
                if (b->isVisible())
                    QVERIFY2(b->height() >= b->heightForWidth(b->width()) && b->width() <= page->width(), qPrintable(b->text()));
        }
        auto *longest = w.findChild<QPushButton *>(QStringLiteral("LookOutButton_BU_PAROVANI_GPC"));
        QVERIFY(longest->height() > longest->fontMetrics().height() * 2);  // wrapped, not cut
        screenshot(w, "navigation-bank");
    }

    void pageVisibilityFollowsTheConfiguration() {
        Tmainform w;
        Configuration c;
        w.ApplyConfiguration(c);
        auto pages = [&] {
            QStringList names;
            for (int i = 0; i < w.JvLookOut1->count(); ++i)
                names << w.JvLookOut1->widget(i)->objectName();
            return names;
        };
        // A default configuration hides these pages.
        QVERIFY(!pages().contains("LOP_BookDrive"));
        QVERIFY(!pages().contains("LOP_OBCHOD"));
        QVERIFY(!pages().contains("LOP_Setting"));  // nobody is an administrator
        // Plain ints and a bool; once applied, the vehicle log page comes third.
        c.kjVisible = 1;
        c.obchodVisible = 1;
        c.bankVisible = false;
        w.ApplyConfiguration(c);
        QCOMPARE(pages().indexOf("LOP_BookDrive"), 2);
        QVERIFY(pages().contains("LOP_OBCHOD"));
        QVERIFY(!pages().contains("LOP_BANKA"));
        // lite hides these four pages even though kjVisible is still 1.
        c.lite = 1;
        w.ApplyConfiguration(c);
        for (const char *hidden : {"LOP_BookDrive", "LOP_Revize", "LOP_PRAV_PL", "LOP_JF"})
            QVERIFY(!pages().contains(hidden));
    }

    void optionsSaveOnlyAfterConfirmation() {
        QTemporaryDir dir;
        IniFile ini(dir.filePath("zorva.ini"));
        Configuration config;
        TFormOptions options(&ini, &config);
        options.ShowStoredValues();
        QVERIFY(options.ChB_Menu[0]->isChecked());  // a missing KJ/visible shows checked
        QVERIFY(!options.BT_SaveIni->isEnabled());    // only an administrator
        FakePrompt prompt;
        // FakePrompt answers questions from this queue in order; false declines the confirmation,
        // whose text is 1106.
        prompt.answers << false;
        QVERIFY(!options.SaveMenuTab());
        QCOMPARE(prompt.questions, QStringList{LangText(1106)});
        // Declining writes nothing to the ini file.
        QVERIFY(!ini.valueExists("KJ", "visible"));
        // One confirmation for each of the next two saves.
        prompt.answers << true << true;
        options.RB_Years->setChecked(true);
        QVERIFY(options.SaveMenuTab());
        QCOMPARE(ini.readString("KJ", "visible"), QStringLiteral("1"));
        QVERIFY(options.SaveRevizeTab());
        QCOMPARE(config.revizePeriodType, QStringLiteral("R"));  // at once, without a restart
        // Not an administrator yet, so the ini tab is not saved.
        QVERIFY(!options.SaveIniTab());
        Session::setAdministrator(true);
        options.ShowStoredValues();
        QVERIFY(options.BT_SaveIni->isEnabled());
        QVERIFY(options.ChB_TimeAuto->isEnabled() && options.Edit_SntpServer->isEnabled());
        prompt.answers << true;
        options.RB_Login2->setChecked(true);
        QVERIFY(options.SaveIniTab());
        // RB_Login2 stores login mode 2.
        QCOMPARE(ini.readInteger("MAIN", "login"), 2);
    }

    // A settings file that cannot be written is reported, never taken as saved.
    void optionsSaveFailureIsShown() {
        QTemporaryDir dir;
        // The folder chybí does not exist, so the ini file cannot be written.
        IniFile ini(dir.filePath("chybí/zorva.ini"));
        Configuration config;
        TFormOptions options(&ini, &config);
        options.ShowStoredValues();
        FakePrompt prompt;
        prompt.answers << true;
        // Confirmed, yet the save fails and exactly one message names the ini path.
        QVERIFY(!options.SaveMenuTab());
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY2(prompt.messages[0].contains(ini.path()), qPrintable(prompt.messages[0]));
        QVERIFY(!ini.valueExists("KJ", "visible"));
    }

    // "Nastavení zobrazení": the list look (settings 40, 41, 45) and the calendar colours in the
    // order of the user settings.
    // The network entries open their windows instead of saying that they are not there.
    void networkEntriesWork() {
        FakePrompt prompt;
        Tmainform w;
        w.findChild<QAction *>(QStringLiteral("Menu_SetTimeFromInternet"))->trigger();
        // The time window is not modal, so it can be looked up right after trigger() returns.
        auto *clock = w.findChild<QWidget *>(QStringLiteral("Form_Synchronizacecasu"));
        QVERIFY(clock && clock->isVisible());
        bool listShown = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            // The computer list is modal; the timer closes it so trigger() can return.
            if (QWidget *d = QApplication::activeModalWidget(); d && d->objectName() == QLatin1String("Form_PREHLED_PC")) {
                listShown = true;
                d->close();
            }
        });
        poll.start(20);
        w.findChild<QAction *>(QStringLiteral("Menu_BrowseComputerInNet"))->trigger();
        QVERIFY(listShown);
        w.findChild<QAction *>(QStringLiteral("Menu_MonitorClipboard"))->trigger();
        QWidget *monitor = nullptr;
        // The clipboard monitor is a top-level window, not a child of the main form.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("Form_ClipboardMonitor"))
                monitor = top;
        QVERIFY(monitor && monitor->isVisible());
        // The tray entries run without any message.
        for (const char *tray : {"Menu_SaveToNetClipboard", "Menu_GetFromNetClipboard", "Menu_ConvertClipboardToText"})
            w.findChild<QAction *>(QLatin1String(tray))->trigger();
        QCOMPARE(prompt.messages, QStringList());
    }

    void displaySettings() {
        FakePrompt prompt;
        Tmainform w;
        TFormNastaveni *dialog = nullptr;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<TFormNastaveni *>(QApplication::activeModalWidget())) {
                dialog = d;
                // Inside the modal dialog: set the odd-row colour and row height, apply the list
                // settings, then close without confirming.
                TFormNastaveni::SetColour(d->JvCB_ODD_ROW, 0xDDEEFF);
                d->SE_ROW_HEIGHT->setValue(26);
                d->findChild<QPushButton *>(QStringLiteral("BT_AplikujPrehledy"))->click();
                d->reject();
            }
        });
        poll.start(20);
        w.findChild<QAction *>(QStringLiteral("Menu_Color"))->trigger();
        QVERIFY(dialog);
        QCOMPARE(prompt.messages, QStringList());
        // Applied values reach the user settings although the dialog was rejected afterwards; the
        // even-row colour keeps its default 16777215.
        QCOMPARE(CurrentUserSettings().oddRowColour, 0xDDEEFF);
        QCOMPARE(CurrentUserSettings().evenRowColour, 16777215);
        QCOMPARE(CurrentUserSettings().listRowHeight, 26);

        QSignalSpy calendar(dialog, &TFormNastaveni::calendarApplied);
        QCOMPARE(TFormNastaveni::ColourOf(dialog->CalendarColours[8]), 16777215);  // 20: background of an empty day
        QCOMPARE(TFormNastaveni::ColourOf(dialog->CalendarColours[9]), 16711680);  // 21: its text
        TFormNastaveni::SetColour(dialog->CalendarColours[13], 255);
        // ApplyCalendar writes the colours and emits calendarApplied; index 13 lands in
        // yearColours[0].
        dialog->ApplyCalendar(false);
        QCOMPARE(CurrentUserSettings().yearColours[0], 255);
        // BT_Tovarni restores the default 0 for that colour and emits the signal again, two
        // emissions in all.
        dialog->findChild<QPushButton *>(QStringLiteral("BT_Tovarni"))->click();
        QCOMPARE(CurrentUserSettings().yearColours[0], 0);
        QCOMPARE(calendar.count(), 2);

        SetLanguageIndex(2);
        dialog->TranslateWindow();
        SetLanguageIndex(0);
        QCOMPARE(dialog->TabbedNotebook1->tabText(0), QStringLiteral("Calendar - Color"));
        QCOMPARE(dialog->TabbedNotebook1->tabText(1), QStringLiteral("Přehledy"));
        // Translating again at index 0 brings back the Czech captions before the screenshots.
        dialog->TranslateWindow();
        dialog->show();
        screenshot(*dialog, "display-settings");
        dialog->TabbedNotebook1->setCurrentIndex(1);
        screenshot(*dialog, "display-settings-lists");
        // A period dialog given a start and no end reports an invalid To().
        TForm_Obdobi period(QStringLiteral("Seznam faktur za období"), QDate(2026, 1, 1), {});
        period.show();
        QCOMPARE(period.From(), QDate(2026, 1, 1));
        QVERIFY(!period.To().isValid());
        screenshot(period, "period");
    }

    // The notes page shows the tree of the database; its notes open in editors of the pool,
    // each taking its own record lock in network mode and giving back only that one.
    void notesViewAndItsEditors() {
        FakePrompt prompt;
        TempDatabase tdb;
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema database");
        TSQLDATA db;
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        QList<int> keys;
        // parent is a 1-based position in keys: Porady goes under Práce, and 0 means top level.
        for (const auto &[name, parent] : QList<QPair<QString, int>>{{"Práce", 0}, {"Porady", 1}, {"Domácnost", 0}}) {
            NoteEditorCore note(db);
            note.Load(0, parent ? keys.value(parent - 1) : 0, QString(), 1);
            note.SetContent(name, QString(), QByteArray("{\\rtf1 text}"));
            QVERIFY(note.Save());
            keys << note.Key();
        }
        // Set after the notes are created, so only the editors opened below work in network mode
        // 1.
        db.SetNetMode(1);
        {
            Tmainform w;
            w.resize(1024, 700);
            w.show();
            w.ShowPanel("Poznamky");
            TFrame_POZNAMKY *notes = w.NotesView();
            QVERIFY(notes);
            QVERIFY(notes->isVisible());
            // The expected order puts Domácnost before Práce, and Porady after its parent.
            QCOMPARE(notes->Keys(), (QList<int>{keys[2], keys[0], keys[1]}));
            screenshot(w, QStringLiteral("notes"));

            notes->TreeView1->setCurrentItem(notes->ItemOf(keys[1]));
            notes->OpenSelected();
            notes->TreeView1->setCurrentItem(notes->ItemOf(keys[2]));
            notes->OpenSelected();
            QList<TEdit_POZNAMKY *> editors;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *e = qobject_cast<TEdit_POZNAMKY *>(top); e && e->isVisible())
                    editors << e;
            QCOMPARE(editors.size(), 2);
            // Editors come from a pool; sorting by slot gives the numbers shown in their titles.
            std::sort(editors.begin(), editors.end(), [](auto *a, auto *b) { return a->Core().Slot() < b->Core().Slot(); });
            // The first editor shows Porady, whose parent is Práce.
            QCOMPARE(editors[0]->windowTitle(), QStringLiteral("Zorva - editace záznamu (1)"));
            QCOMPARE(editors[0]->Label_NazevParent->text(), QStringLiteral("Práce"));
            QCOMPARE(editors[1]->windowTitle(), QStringLiteral("Zorva - editace záznamu (2)"));
            QVERIFY(editors[0]->SB_Odemknout->isVisibleTo(editors[0]));  // network mode 1: view first
            // Each open editor holds one POZNAMKY row in mista.
            QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from mista where misto='POZNAMKY'")), 2);
            editors[0]->close();
            // Closing the first editor frees only its own lock; the one left belongs to the other
            // editor's note, keys[2].
            QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from mista where misto='POZNAMKY' and zaznam=") + QString::number(keys[2])), 1);
            QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from mista where misto='POZNAMKY'")), 1);
            editors[1]->close();

            // A new note under the selected one, saved, appears in the tree.
            notes->TreeView1->setCurrentItem(notes->ItemOf(keys[0]));
            // SB_VlozDoChild opens an editor for a new child of the selected note.
            notes->SB_VlozDoChild->click();
            TEdit_POZNAMKY *fresh = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *e = qobject_cast<TEdit_POZNAMKY *>(top); e && e->isVisible())
                    fresh = e;
            QVERIFY(fresh);
            QCOMPARE(fresh->Label_NazevParent->text(), QStringLiteral("Práce"));
            fresh->Edit_NAZEV->setText(QStringLiteral("Zápis"));
            QVERIFY(fresh->SaveAndClose(false));
            // The three notes plus the new one.
            QCOMPARE(notes->Keys().size(), 4);
            QVERIFY(prompt.messages.isEmpty());
        }
        SQLDATA = nullptr;
    }

    // The whole start on a real database, the options dialog, and the end.
    void startOnARealDatabase() {
        FakePrompt prompt;
        FakeSystemInfo system;
        TempDatabase tdb;
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema database");
        QTemporaryDir dir;
        const QString program = dir.filePath("zorva");
        {
            IniFile ini(dir.filePath("zorva.ini"));
            ini.writeString("DB-IB", "pathname", tdb.connectionString());
            ini.writeString("DB-IB", "username", tdb.user());
            ini.writeString("DB-IB", "password", tdb.password());
            // The OBCHOD page is switched on for this start.
            ini.writeString("OBCHOD", "visible", "1");
        }
        {
            TSQLDATA db;
            QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
            db.ExecSQL("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values (1,\"Práce\",255)");
            db.ExecSQL("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values (2,\"Rodina\",65280)");
            db.ExecSQL("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values (3,\"Svátky\",16711680)");
            // The setting string starts with the unchecked categories T,2, and holds, among other
            // fields, the panel and page to restore, which Start() is expected to apply.
            db.ExecSQL("update uzivatel set nastaveni=\"T,2,;;0;T;1;YearPanel;LOP_ZBOZI;\" where uzivatel_id=1");
            db.ExecSQL("insert into kj_auto(kj_auto_id,spz,popis,f_cist) values (1,\"1A2 3456\",\"Octavia\",0)");
            db.ExecSQL("insert into kj(kj_id,kj_auto_id,datum,poradi,vzdalenost) values (1,1,\"1.3.2026\",1,10)");
            db.ExecSQL("insert into kj(kj_id,kj_auto_id,datum,poradi,vzdalenost) values (2,1,\"2.3.2026\",1,20)");
        }
        AcceptingLoginUi ui;
        FakeSingleInstance instance;
        Tmainform w;
        // A file given on the command line is handed to the single-instance helper.
        QVERIFY(w.Start(program, ParseCommandLine({"/tmp/polozka.zorva"}), ui, &instance));
        QCOMPARE(Session::currentUserId(), 1);
        QCOMPARE(w.CurrentPanel(), QStringLiteral("YearPanel"));
        QCOMPARE(w.CurrentPage(), QStringLiteral("LOP_ZBOZI"));
        // Category 2 was stored unchecked, so the filter holds 1 and 3.
        QCOMPARE(w.CategoryStrip().filter(), QStringLiteral("1,3"));
        QCOMPARE(instance.file, QStringLiteral("/tmp/polozka.zorva"));
        QVERIFY(w.JvLookOut1->indexOf(w.findChild<QWidget *>("LOP_Setting")) >= 0);  // administrator
        QVERIFY(w.Timer_ZIVOT->isActive());
        // Who is logged in stays in the status bar while hints come and go.
        auto *who = w.findChild<QLabel *>(QStringLiteral("Label_Prihlasen"));
        w.StatusBar1->showMessage(QStringLiteral("hint"));
        w.StatusBar1->clearMessage();
        QCOMPARE(who->text(), QStringLiteral("Přihlášen: Administrátor"));
        w.resize(1200, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The item file waits for the first activation; there is no such file, so the opener asks
        // whether to show what it found.
        QTRY_VERIFY(prompt.questions.contains(LangText(1028)));
        screenshot(w, "year");
        w.ShowPanel("MonthPanel");
        screenshot(w, "month");
        w.SelectPageByKey("LOP_ADRESAR");
        w.ShowPanel("BrowseAdresarZakladni");
        screenshot(w, "addresses");
        // A box of the strip filters the task list that is open.
        w.ShowPanel("BrowseUkoly");
        // The task list's condition takes the checked category ids.
        QVERIFY2(w.StringGrid()->core().WhereText.contains(QStringLiteral("in (1,3)")), qPrintable(w.StringGrid()->core().WhereText));
        // Index 3 is the third box, category 3.
        w.SetCategoryChecked(3, false);
        QVERIFY2(w.StringGrid()->core().WhereText.contains(QStringLiteral("in (1)")), qPrintable(w.StringGrid()->core().WhereText));
        w.SetCategoryChecked(3, true);
        w.SelectPageByKey("LOP_JF");
        // The second argument adds a condition to the list's query.
        w.ShowPanel("Browse_JF", "DATUM_VYSTAVENI>=\"1.1.2026\"");
        screenshot(w, "invoices");
        w.SelectPageByKey("LOP_PRAV_PL");
        w.ShowPanel("Browse_C_DRUH_PLATBY");
        QVERIFY(w.StringGrid()->isVisible());
        // At least five payment kinds come with the schema.
        QVERIFY(w.StringGrid()->core().RowCount() >= 5);
        // With a list shown the window still fits a 1024x768 screen (its caption included).
        QVERIFY2(w.minimumSizeHint().width() <= 1024 && w.minimumSizeHint().height() <= 738,
                 qPrintable(QStringLiteral("%1x%2").arg(w.minimumSizeHint().width()).arg(w.minimumSizeHint().height())));
        screenshot(w, "payment-kinds");
        // The list's new-record button and a double-click open the record editor of its definition.
        auto shownEditor = [] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *e = qobject_cast<TFormEdit *>(top); e && e->isVisible())
                    return e;
            }
            return static_cast<TFormEdit *>(nullptr);
        };
        w.StringGrid()->NewRecord();
        QVERIFY(shownEditor());
        QCOMPARE(shownEditor()->windowTitle(), QStringLiteral("Zorva - Editace Druh platby (1)"));
        QVERIFY(shownEditor()->core().isNew());
        // Release() gives the editor back to the pool, so the next one takes the same slot and its
        // title again ends in (1).
        shownEditor()->Release();
        w.StringGrid()->OpenRow(1);
        QVERIFY(shownEditor() && !shownEditor()->core().isNew());
        screenshot(*shownEditor(), "payment-kind-editor");
        QCOMPARE(shownEditor()->windowTitle(), QStringLiteral("Zorva - Editace Druh platby (1)"));
        shownEditor()->Release();

        // A language chosen in the dialog stays when a list opens, although the stored one differs.
        QVERIFY(SaveUserSettings(*SQLDATA, 1, CurrentUserSettings()).isEmpty());
        {
            auto *language = CreateLocalised<TForm_Jazyk>(&w, &w);
            language->RB_Anglicky->setChecked(true);
            language->Confirm();
            w.ShowPanel("Browse_C_MENA");
            QCOMPARE(LanguageIndex(), 2);
            // The toolbar tooltip shows that the chosen language held when the list opened.
            QCOMPARE(w.Adressar->toolTip(), QStringLiteral("Address - Browse"));
            language->RB_Cesky->setChecked(true);
            language->Confirm();
            delete language;
        }

        // A statement import says how many lines it wrote.
        QVERIFY(SQLDATA->ExecSQL("insert into BU(BU_ID,BU_UCET,BU_BANKA,POPIS) values(1,\"0000001234567890\",\"0300\",\"Hlavní\")").isEmpty());
        prompt.messages.clear();
        // The GPC fixture from the source tree is imported directly, without a file dialog.
        QVERIFY(RunGpcImportOf(&w, *SQLDATA, {QDir(qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR")).filePath("tests/fixtures/gpc/statement.gpc")}));
        const int lines = SQLDATA->SelectInt("select count(*) from bu_vypis");
        QVERIFY(lines > 0);
        // One message, carrying the number of rows now in bu_vypis.
        QCOMPARE(prompt.messages, QStringList{QStringLiteral("Importováno řádků výpisů: %1.").arg(lines)});

        // The trips of one car: no car chosen says so under the list's caption.
        w.AskCar = [](int *, QDate *, QDate *) { return false; };
        w.ShowPanel("KJPrehledJizdKonkretni");
        QVERIFY(w.BrowseGrid()->isVisible());
        // Without a car the BrowseGrid shows a note instead of the list.
        QVERIFY(!w.StringGrid()->isVisible());
        QCOMPARE(w.BrowseGrid()->title(), QStringLiteral("Přehled jízd pro konkrétní vůz"));
        QVERIFY(w.BrowseGrid()->detail().contains(QStringLiteral("auto")));
        w.AskCar = [](int *car, QDate *from, QDate *) {
            *car = 1;
            *from = QDate(2026, 3, 2);
            return true;
        };
        w.ShowPanel("KJPrehledJizdKonkretni");
        QVERIFY(w.StringGrid()->isVisible());
        // Starting the period at the second trip's day leaves one of the two trips.
        QCOMPARE(w.StringGrid()->core().RowCount(), 1);
        {
            TForm_DialogKJTisk cars(*SQLDATA);
            // The car dialog lists the only car by its description.
            QCOMPARE(cars.CB_Auto->count(), 1);
            QCOMPARE(cars.CB_Auto->itemText(0), QStringLiteral("Octavia"));
            QCOMPARE(cars.CarId(), 1);
        }
        // The car list's message opens the car editor; a car that is gone says 1050.
        QVERIFY(DispatchEditorMessage(w, 1230, 1, 0));
        auto *carEditor = w.findChild<Tedit_KJ_AUTO *>();
        QVERIFY(carEditor && carEditor->isVisible());
        QCOMPARE(carEditor->Edit_POPIS->text(), QStringLiteral("Octavia"));
        carEditor->close();
        prompt.messages.clear();
        w.OpenCar(77);
        QCOMPARE(prompt.messages, QStringList{LangText(1050)});

        w.SelectPageByKey("LOP_PRAV_PL");
        w.ShowPanel("Browse_C_DRUH_PLATBY");
        // The options dialog edits the window's own configuration, hence the const_cast.
        auto *options = CreateLocalised<TFormOptions>(nullptr, const_cast<Configuration *>(&w.Config()), &w);
        options->ShowStoredValues();
        QVERIFY(options->RB_NetMode0->isChecked());
        QVERIFY(options->ChB_Menu[0]->isChecked());
        options->show();
        screenshot(*options, "options");
        delete options;

        // Shutdown logs the user out and stores the panel and page shown last in the setting
        // string.
        w.Shutdown();
        TSQLDATA check;
        QVERIFY(check.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        QCOMPARE(check.SelectInt("select prihlasen from uzivatel where uzivatel_id=1"), 0);
        const QString stored = check.SelectStr("select nastaveni from uzivatel where uzivatel_id=1");
        // The fields before them keep their stored values; the panel and page are now the last
        // ones shown.
        QVERIFY2(stored.startsWith(QStringLiteral("T,2,;;0;T;1;Browse_C_DRUH_PLATBY;LOP_PRAV_PL;")), qPrintable(stored));
    }
};

QTEST_MAIN(TestMainform)
#include "tst_mainform.moc"
