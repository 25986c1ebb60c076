/*
 * Runs the program's main window. The constructor builds the actions, tool bar, navigation pages,
 * menus and timers from the Shell* tables, turning each entry into a callable through commandFor,
 * and it registers one editor pool per EditorKind whose factories build editors only while SQLDATA
 * is set. Start must follow construction: it creates the database module, points SQLDATA at it and
 * lets StartupController log the user in, and only then applies the configuration, fills the
 * views, creates the alarm and JU machinery and starts the timers. ShowPanel shows one work view
 * at a time, and the category strip state m_strip is shared by the lists, the calendar views, the
 * From–To list and the exports. DbChanged is the common refresh after any change, and Shutdown,
 * guarded by m_shutDown so it runs once, stops the timers, stores the window's place for the
 * logged-in user and logs out through the controller.
 */
#include "mainform.h"

#include "app/notespool.h"
#include "calendar/widgets/monthview.h"
#include "printing/widgets/htmlprintwindow.h"
#include "calendar/widgets/yearview.h"
#include "framework/editdefinition.h"
#include "framework/widgets/formedit.h"
#include "app/eventspool.h"
#include "app/taskspool.h"
#include "calendar/widgets/itemeditor.h"
#include "records/address/widgets/edit_uzivatel_zakl.h"
#include "records/address/widgets/frameadresar.h"
#include "calendar/widgets/editukol.h"
#include "calendar/widgets/editudalost.h"
#include "calendar/widgets/formkategorie.h"
#include "calendar/widgets/formkopieudalost.h"
#include "records/address/widgets/addresscategorydialog.h"
#include "records/address/widgets/addresspool.h"
#include "records/address/widgets/editadresar.h"
#include "records/address/widgets/mailfilewindows.h"
#include "records/widgets/edit_poznamky.h"
#include "records/widgets/form_richedit.h"
#include "records/widgets/frame_poznamky.h"
#include "records/widgets/frame_richedit.h"

#include "exchange/webexport/widgets/formexport.h"
#include "exchange/widgets/filedialogs.h"
#include "business/bank/widgets/bankactions.h"

#include "app/aboutdialog.h"
#include "app/core/startup.h"
#include "app/cardialog.h"
#include "vehiclelog/widgets/edit_kj_auto.h"
#include "vehiclelog/widgets/framezadavanijizd.h"
#include "vehiclelog/widgets/logbookprint.h"
#include "app/navbutton.h"
#include "app/perioddialog.h"
#include "app/core/windowrules.h"
#include "app/formnastaveni.h"
#include "app/formoptions.h"
#include "data/inifile.h"
#include "exchange/itemfiles/itemopen.h"
#include "exchange/itemfiles/widgets/itemfiledialogs.h"
#include <QProgressDialog>
#include <QScopeGuard>
#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "framework/browsedefinitions.h"
#include "framework/widgets/framestringgrid.h"
#include "localisation/langtext.h"
#include "localisation/widgets/formjazyk.h"
#include "localisation/widgets/qttranslations.h"
#include "network/clocksync.h"
#include "network/widgets/networkwindows.h"
#include "platform/autostart.h"
#include "platform/clockwatch.h"
#include "calendar/alarmscheduler.h"
#include "calendar/widgets/alarmwindow.h"
#include "records/ju/judelivery.h"
#include "records/ju/jugeneration.h"
#include "records/ju/widgets/editju.h"
#include "records/ju/widgets/formjualarm.h"
#include "calendar/widgets/browsepanel.h"
#include "calendar/widgets/importku.h"
#include "calendar/widgets/overviewwindow.h"
#include "calendar/organiserexport.h"
#include "calendar/reminderupload.h"
#include "calendar/pim/eventexchange.h"
#include "calendar/pim/pimstore.h"
#include "business/goods/widgets/goodsactions.h"
#include "business/invoicing/summaryreport.h"
#include "business/invoicing/widgets/formnastavenivypoctu.h"
#include "platform/clock.h"
#include "platform/notification.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/fileassociation.h"
#include "platform/shell.h"
#include "platform/singleinstance.h"
#include "platform/systeminfo.h"
#include "security/login.h"
#include "security/widgets/edituzivatel.h"
#include "security/widgets/edituzivskupina.h"
#include "security/widgets/passwordtools.h"
#include "tools/widgets/mkkalk.h"
#include "printing/calendarprint.h"
#include "printing/widgets/calendarprintjob.h"
#include "printing/widgets/formnastavenistitku.h"
#include "printing/widgets/formtiskslozenkya.h"
#include "tools/widgets/formpozadi.h"
#include "tools/widgets/sqlmanager.h"
#include "tools/sqlconsole.h"
#include "data/session.h"
#include "tools/wallpaper.h"
#include "platform/wallpaper.h"
#include "text/savefile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBrowser>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The absolute folder of the program file, with the file name dropped. Start uses it for the local
// engine configuration and openHelp uses it to find help/index.html beside the program.
QString ProgramFolder(const QString &programPath) { return QFileInfo(programPath).absolutePath(); }
}

// ---------------------------------------------------------------------------------------------

Tmainform::Tmainform(QWidget *parent) : TFormLokalizace<QMainWindow>(parent) {
    setObjectName(QStringLiteral("mainform"));
    setWindowTitle(QStringLiteral("ZORVA"));
    // The size before login; Start later replaces it with the geometry stored in the user's
    // settings.
    resize(1024, 700);
    // Czech until a user's language is known: the log-in dialog's buttons too.
    InstallQtTranslations(LanguageIndex());
    // Both dialogs are kept as std::function members so lists (through BrowseContext::chooseCar)
    // and the period commands can ask with this window as parent.
    AskCar = [this](int *car, QDate *from, QDate *to) { return AskCarDialog(this, car, from, to); };
    AskPeriod = [this](const QString &title, QDate *from, QDate *to) { return AskPeriodDialog(this, title, from, to); };
    // The order of the builders matters. buildToolBar looks up actions by object name for its tool
    // tips, so buildActions comes first. buildNavigation fills JvLookOut1, which buildWorkArea
    // creates. ApplyConfiguration reaches menu_Special, which only exists once buildMenus has run.
    buildActions();
    buildToolBar();
    buildWorkArea();
    buildNavigation();
    buildMenus();
    buildTimers();
    // m_config still holds its default values here. Pages and the special menu are set from them
    // until Start applies the configuration that is actually loaded.
    ApplyConfiguration(m_config);
    // Each factory checks SQLDATA when the pool asks it for an editor, not when it is registered.
    // Before Start connects the database, every pool therefore gets nullptr and opens nothing.
    RegisterEditorFactory(EditorKind::Note, [](int) -> std::unique_ptr<PooledEditor> {
        return SQLDATA ? std::make_unique<PooledNoteEditor>(*SQLDATA) : nullptr;
    });
    RegisterEditorFactory(EditorKind::Generic, [this](int slot) -> std::unique_ptr<PooledEditor> {
        if (!SQLDATA)
            return nullptr;
        // The slot the pool hands over goes to the editor, so several generic editors can be open
        // at once, each in its own slot.
        auto editor = std::make_unique<PooledFormEdit>(*SQLDATA, slot, this);
        // Rows of its detail list open through the switchboard like any list's.
        editor->notifyHandler = [this](int message, int first, int second) { return DispatchEditorMessage(*this, message, first, second); };
        // The order editor's "Přehled" shows the events overview of its order.
        editor->orderOverview = [this](const QString &order) { ShowOrderOverview(order); };
        return editor;
    });
    RegisterEditorFactory(EditorKind::Event, [this](int) -> std::unique_ptr<PooledEditor> {
        if (!SQLDATA)
            return nullptr;
        auto editor = std::make_unique<PooledEventEditor>(*SQLDATA);
        // This runs once, when the pool builds the editor. An editor that is reused from the pool
        // keeps the send programs of that moment.
        editor->window()->SetSendPrograms(m_config.irdaPathname, m_config.sendApplicationPathname, m_config.sendApplicationCommand);
        // A saved or deleted event shows in the views at once, before the change notice comes back.
        connect(editor->window(), &TItemEditor::itemChanged, this, [this] { DbChanged(); });
        return editor;
    });
    RegisterEditorFactory(EditorKind::Task, [this](int) -> std::unique_ptr<PooledEditor> {
        if (!SQLDATA)
            return nullptr;
        auto editor = std::make_unique<PooledTaskEditor>(*SQLDATA);
        editor->window()->SetSendPrograms(m_config.irdaPathname, m_config.sendApplicationPathname, m_config.sendApplicationCommand);
        connect(editor->window(), &TItemEditor::itemChanged, this, [this] { DbChanged(); });
        return editor;
    });
    // Static hooks on the editor classes point back at this window. The destructor sets each of
    // them to nullptr, so no hook outlives it.
    TItemEditor::openItemFile = [this](const QString &path, bool withRtf) { return OpenItemFile(path, withRtf, false); };
    TFormEdit::openItemFile = [this](const QString &path) { return OpenItemFile(path, false, false); };
    // Opens a new event or task dated today and fills it from a note: the name becomes the title,
    // all five group fields get the session's default group, and the RTF becomes the item's note.
    // It returns false when the pool gave no window in use.
    TEdit_POZNAMKY::copyToItem = [this](bool event, const QString &name, const QByteArray &rtf) {
        TItemEditor *window = openNewItem(event ? EditorKind::Event : EditorKind::Task, QDate::currentDate());
        if (!window)
            return false;
        ItemCopy copy;
        // The date is written day.month.year without leading zeros; for example, the 5th day of
        // the 3rd month gives "5.3." followed by the four-digit year.
        copy.date = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
        copy.fields.title = name;
        copy.fields.readGroup = copy.fields.editGroup = copy.fields.deleteGroup = copy.fields.alarmGroup = copy.fields.adminGroup =
            Session::defaultGroupId();
        copy.note = rtf;
        window->FillFromCopy(copy);
        return true;
    };
    AskItemFile = [this] { return AskItemFileOpenPath(this); };
    AskItemFolder = [this] { return ::AskItemFolder(this); };
    // Both hooks go through openNewLinked, which opens a new item dated today and links the given
    // address to it.
    Tedit_UZIVATEL_ZAKL::openNewLinkedEvent = [this](int id) { return openNewLinked(EditorKind::Event, id); };
    Tedit_UZIVATEL_ZAKL::openNewLinkedTask = [this](int id) { return openNewLinked(EditorKind::Task, id); };
    RegisterEditorFactory(EditorKind::Ju, [this](int) -> std::unique_ptr<PooledEditor> {
        if (!SQLDATA)
            return nullptr;
        auto editor = std::make_unique<PooledJuEditor>(*SQLDATA);
        connect(editor->window(), &TEditJU::juChanged, this, [this] { DbChanged(); });
        return editor;
    });
    // The hook reports true only when the overview pool actually gave a window.
    Tedit_UZIVATEL_ZAKL::openOverview = [this](int id) { return ShowAddressOverview(id) != nullptr; };
    // Overview windows come from their own pool. Each one opens the rows it lists through
    // openOverviewItem, which maps the kind of the row to the matching editor.
    m_overviews = std::make_unique<OverviewWindows>([this](int slot) -> std::unique_ptr<TFormPrehledUdalosti> {
        if (!SQLDATA)
            return nullptr;
        auto w = std::make_unique<TFormPrehledUdalosti>(*SQLDATA, slot, this);
        w->openItem = [this](OverviewKind kind, int key) { openOverviewItem(int(kind), key); };
        return w;
    });
    RegisterEditorFactory(EditorKind::Address, [this](int) -> std::unique_ptr<PooledEditor> {
        // The address editor receives a lambda that returns m_config by value on each call, so it
        // reads the configuration as it is whenever it asks, not as it was when the editor was
        // built.
        return SQLDATA ? std::make_unique<PooledAddressEditor>(*SQLDATA, [this] { return m_config; }) : nullptr;
    });
    // The address-link frames of other editors open addresses from the same pool.
    m_addressEditors = std::make_unique<AddressEditors>(*m_pools[EditorKind::Address]);
    setAddressEditorOpener(m_addressEditors.get());
    // Before login m_started is false, so this choice is not stored as the user's last view, and
    // list panels only show their placeholder.
    ShowPanel(QStringLiteral("MonthPanel"));
}

// The hooks are cleared first so nothing calls into a window that is being destroyed. The address
// opener and SQLDATA are reset only when they still point at this window's objects. Shutdown
// returns at once if main already called it.
Tmainform::~Tmainform() {
    TItemEditor::openItemFile = nullptr;
    TFormEdit::openItemFile = nullptr;
    TEdit_POZNAMKY::copyToItem = nullptr;
    Tedit_UZIVATEL_ZAKL::openNewLinkedEvent = nullptr;
    Tedit_UZIVATEL_ZAKL::openNewLinkedTask = nullptr;
    Tedit_UZIVATEL_ZAKL::openOverview = nullptr;
    if (addressEditorOpener() == m_addressEditors.get())
        setAddressEditorOpener(nullptr);
    Shutdown();
    if (SQLDATA == m_db.get())
        SQLDATA = nullptr;
}

// Maps the icon codes of the shell tables to Qt's standard pixmaps. ShellIcon::None, and any value
// not listed, gives SP_CustomBase.
QStyle::StandardPixmap Tmainform::standardIcon(ShellIcon icon) {
    switch (icon) {
    case ShellIcon::Panel: return QStyle::SP_FileDialogListView;
    case ShellIcon::Month: return QStyle::SP_FileDialogDetailedView;
    case ShellIcon::Address: return QStyle::SP_DirHomeIcon;
    case ShellIcon::Tasks: return QStyle::SP_DialogApplyButton;
    case ShellIcon::FromTo: return QStyle::SP_ArrowRight;
    case ShellIcon::Notes: return QStyle::SP_FileIcon;
    case ShellIcon::Calculator: return QStyle::SP_ComputerIcon;
    case ShellIcon::Year: return QStyle::SP_FileDialogContentsView;
    case ShellIcon::DayInfo: return QStyle::SP_MessageBoxInformation;
    case ShellIcon::Passwords: return QStyle::SP_DialogOkButton;
    case ShellIcon::None: break;
    }
    return QStyle::SP_CustomBase;
}

// Turns one table entry into the callable that its button, menu item or action runs. The argument
// is split at spaces: the first word is the table and the second is the code, so "ABC 12" gives
// table "ABC" and code "12". The caption is trimmed and loses its '&' accelerator marks, so "
// &Print " becomes "Print".
std::function<void()> Tmainform::commandFor(const ShellEntry &e) {
    const QString argument = e.argument ? QString::fromUtf8(e.argument) : QString();
    const QString table = argument.section(QLatin1Char(' '), 0, 0);
    const QString code = argument.section(QLatin1Char(' '), 1, 1);
    QString caption = QString::fromUtf8(e.caption).trimmed();
    caption.remove(QLatin1Char('&'));
    switch (e.command) {
    case ShellCommand::NotAvailable: return [this, caption] { notAvailable(caption); };
    case ShellCommand::Panel: return [this, argument] { ShowPanel(argument); };
    case ShellCommand::Action:
        return [this, argument] {
            // The action is looked up by object name when the entry is triggered, not when the
            // callable is made. The target therefore only has to exist by then, and nothing
            // happens if no action has that name.
            if (QAction *a = findChild<QAction *>(argument))
                a->trigger();
        };
    case ShellCommand::PeriodList: return [this, argument] { showListForPeriod(argument); };
    case ShellCommand::DuePeriodList: return [this, caption] { showInspectionsDue(caption); };
    case ShellCommand::Submenu:
    // Submenus and separators run nothing, so they get an empty callable.
    case ShellCommand::Separator: return {};
    // The menu opens 10 pixels right of and below the cursor, so the pointer does not land on its
    // first item.
    case ShellCommand::JfSumsMenu: return [this] { PopupMenu_JF->popup(QCursor::pos() + QPoint(10, 10)); };
    // These commands dereference SQLDATA when they run, so they rely on Start having connected the
    // database module first.
    case ShellCommand::ImportCsv: return [this, table, code] { RunCsvImport(this, *SQLDATA, table, code); };
    case ShellCommand::ImportDbf: return [this, table, code] { RunDbfImport(this, *SQLDATA, table, code); };
    case ShellCommand::ExportCsv: return [this, table, code] { RunCsvExport(this, *SQLDATA, table, code); };
    case ShellCommand::ImportViran: return [this] { RunViranImport(this, *SQLDATA); };
    case ShellCommand::GpcPreview: return [this] { ShowGpcPreview(this); };
    case ShellCommand::GpcImport: return [this] { RunGpcImport(this, *SQLDATA); };
    case ShellCommand::GpcPairing: return [this] { RunGpcPairing(this, *SQLDATA); };
    case ShellCommand::StatementPairing: return [this] { RunStatementPairing(this, *SQLDATA); };
    case ShellCommand::BalanceRecalculation: return [this] { RunBalanceRecalculation(this, *SQLDATA); };
    case ShellCommand::StatementOverview: return [this] { ShowStatementOverview(this, *SQLDATA); };
    case ShellCommand::Outlook:
        return [] { prompt().message(QStringLiteral("Program Outlook není na tomto počítači k dispozici."), Prompt::Kind::Information); };
    case ShellCommand::ToggleNavigation:
        return [this] {
            // The new state goes into the user's settings. Start and onActivated apply it to the
            // navigation again, so it survives both a restart and a reactivation of the window.
            const bool shown = !JvLookOut1->isVisible();
            JvLookOut1->setVisible(shown);
            CurrentUserSettings().navigationBarShown = shown;
        };
    case ShellCommand::Calculator: return [this] { showCalculator(); };
    case ShellCommand::TextEditor: return [this] { showTextEditor(); };
    case ShellCommand::PasswordGenerator: return [this] { showPasswordGenerator(); };
    case ShellCommand::Scramble: return [this] { ShowScrambleDialog(this); };
    case ShellCommand::ToggleBookDrive: return [this] { toggleBookDrive(); };
    case ShellCommand::RunAtStartup: return [this] { runAtStartup(true); };
    case ShellCommand::NotRunAtStartup: return [this] { runAtStartup(false); };
    case ShellCommand::AssociateExtension: return [this] { associateExtension(); };
    case ShellCommand::ImportItemFile:
        return [this] {
            // An empty path means the dialog was cancelled or there was no asker, so nothing is
            // imported.
            if (const QString path = AskItemFile ? AskItemFile() : QString(); !path.isEmpty())
                OpenItemFile(path, false, false);
        };
    case ShellCommand::ImportItemFolder:
        return [this] {
            if (const QString folder = AskItemFolder ? AskItemFolder() : QString(); !folder.isEmpty())
                ImportItemFolder(folder);
        };
    case ShellCommand::DisplaySettings: return [this] { showDisplaySettings(); };
    case ShellCommand::Options: return [this] { showOptions(); };
    case ShellCommand::Language: return [this] { showLanguage(); };
    case ShellCommand::Help: return [this] { openHelp(); };
    // Both pages use the same web address prefix; openWebPage appends the schema version and the
    // language.
    case ShellCommand::HomePage: return [this] { openWebPage(QStringLiteral("/zorva/fromzorva.php?")); };
    case ShellCommand::NewVersion: return [this] { openWebPage(QStringLiteral("/zorva/verze.php?")); };
    case ShellCommand::About: return [this] { showAbout(); };
    case ShellCommand::NewEvent: return [this] { OpenNewEvent(QDate::currentDate(), QTime()); };
    case ShellCommand::NewAddress: return [this] { OpenAddress(0); };
    case ShellCommand::NewTask: return [this] { OpenTask(0); };
    case ShellCommand::NewJu: return [this] { OpenJu(0); };
    case ShellCommand::NewRecord: return [this, argument] { OpenNewRecord(argument.toInt()); };
    case ShellCommand::Maximize: return [this] { bringToFront(); };
    case ShellCommand::Quit: return [this] { close(); };
    case ShellCommand::CheckAllCategories: return [this] { BulkCategoryChange(CategoryStripState::Bulk::CheckAll); };
    case ShellCommand::UncheckAllCategories: return [this] { BulkCategoryChange(CategoryStripState::Bulk::UncheckAll); };
    case ShellCommand::InvertCategories: return [this] { BulkCategoryChange(CategoryStripState::Bulk::Invert); };
    case ShellCommand::ClockSynchronisation: return [this] { network().ShowClockSynchronisation(); };
    case ShellCommand::ComputerList: return [this] { network().ShowComputerList(); };
    case ShellCommand::ClipboardMonitor: return [this] { network().ShowClipboardMonitor(); };
    case ShellCommand::SaveToNetClipboard: return [this] { network().SaveToNetClipboard(); };
    case ShellCommand::LoadFromNetClipboard: return [this] { network().LoadFromNetClipboard(); };
    case ShellCommand::ConvertClipboardToText: return [this] { network().ConvertClipboardToText(); };
    case ShellCommand::PrintCalendar: return [this] { printCalendar(); };
    case ShellCommand::PrintLabels: return [this] { PrintLabels(this, nullptr); };
    case ShellCommand::PrintPostalOrder: return [this] { PrintPostalOrder(this); };
    case ShellCommand::PrintLogBook: return [this] { PrintLogBook(*SQLDATA, m_ini.get(), this); };
    case ShellCommand::PimImport: return [this] { ImportFromPimStore(); };
    case ShellCommand::PimClear: return [this] { ClearPimStore(); };
    case ShellCommand::PimExport: return [this] { ExportToPimStore(); };
    case ShellCommand::OrganiserExport: return [this] { ExportOrganiserCsv(); };
    case ShellCommand::ReminderUpload: return [this] { UploadToReminderService(); };
    case ShellCommand::WallpaperSettings: return [this] { showWallpaperSettings(); };
    case ShellCommand::NextWallpaper: return [this] { nextWallpaper(true); };
    case ShellCommand::SqlConsole: return [this] { showSqlConsole(); };
    case ShellCommand::AssignMailFile: return [this] { AssignOneMailFile(*SQLDATA, mailFileDialogs()); };
    case ShellCommand::AssignMailFolder: return [this] { AssignMailFolder(*SQLDATA, mailFileDialogs()); };
    case ShellCommand::FetchMailbox: return [this] { FetchMailbox(*SQLDATA, m_config, mailFileDialogs()); };
    case ShellCommand::InvoiceSummary:
        return [this, caption] {
            // The suggested period starts on 1 January of this year and has no end. An invalid
            // bound goes to the report as an empty string, which leaves that side of the period
            // open.
            QDate from(QDate::currentDate().year(), 1, 1), to;
            if (AskPeriod(caption, &from, &to))
                ShowHtmlPage(SummaryReportHtml(*SQLDATA, from.isValid() ? from.toString(QStringLiteral("d.M.yyyy")) : QString(),
                                               to.isValid() ? to.toString(QStringLiteral("d.M.yyyy")) : QString(), QDate::currentDate()),
                             this);
        };
    case ShellCommand::InvoiceFormulas: return [this] { ShowFormulaSettings(*SQLDATA, this); };
    case ShellCommand::GoodsAssignment: return [this] { RunGoodsAssignment(this, *SQLDATA); };
    case ShellCommand::PostalReport: return [this] { ShowPostalReport(this, *SQLDATA, m_ini.get()); };
    case ShellCommand::WebExport: return [this] { ShowWebExport(this, *SQLDATA, *m_ini); };
    }
    return {};
}

// Each ShellActions entry becomes an action of the window, named after the entry, so commandFor,
// the tool bar and ApplyConfiguration can find it with findChild.
void Tmainform::buildActions() {
    for (const ShellEntry &e : ShellActions()) {
        auto *action = new QAction(QString::fromUtf8(e.caption), this);
        action->setObjectName(QLatin1String(e.name));
        if (e.shortcut)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(e.shortcut)));
        // With an application-wide context the shortcut also works while an editor or another
        // top-level window has the focus.
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this, commandFor(e));
        // Adding the action to the window keeps its shortcut active even when no menu or tool bar
        // shows the action.
        addAction(action);
    }
    // Only direct children are searched, so a same-named object deeper in the window cannot be
    // picked. A name that is missing from the table leaves its member null.
    auto action = [this](const char *name) { return findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly); };
    Adressar = action("Adressar");
    Calendar = action("Calendar");
    Month = action("Month");
    Schedule = action("Schedule");
    Year = action("Year");
    Notes = action("Notes");
    CalendarNewItem = action("CalendarNewItem");
    AdressarNew = action("AdressarNew");
    ScheduleNew = action("ScheduleNew");
}

// The tool bar takes its buttons from ShellToolBar in table order, and separator entries become
// bar separators.
void Tmainform::buildToolBar() {
    JvSpeedBar1 = addToolBar(QStringLiteral("Nástroje"));
    JvSpeedBar1->setObjectName(QStringLiteral("JvSpeedBar1"));
    JvSpeedBar1->setMovable(false);
    JvSpeedBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ShellEntry &e : ShellToolBar()) {
        if (e.command == ShellCommand::Separator) {
            JvSpeedBar1->addSeparator();
            continue;
        }
        auto *b = new QToolButton(JvSpeedBar1);
        b->setObjectName(QLatin1String(e.name));
        b->setText(QString::fromUtf8(e.caption));
        b->setIcon(style()->standardIcon(standardIcon(e.icon)));
        QString hint = e.hint ? QString::fromUtf8(e.hint) : QString();
        // A button that only triggers a named action and has no hint of its own takes the action's
        // text as its tool tip.
        if (hint.isEmpty() && e.command == ShellCommand::Action)
            if (QAction *a = findChild<QAction *>(QLatin1String(e.argument)))
                hint = a->text();
        b->setToolTip(hint);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, commandFor(e));
        QAction *placed = JvSpeedBar1->addWidget(b);
        // A widget on a QToolBar is hidden through the action that addWidget returns, not through
        // the widget itself. Hidden entries are still built, so they can be shown later.
        placed->setVisible(!(e.flags & kHidden));
    }
}

// Builds the split between the navigation and the work column. The work column holds the category
// strip Panel2 above Panel1, and Panel1 stacks every work view in one layout, hidden until
// ShowPanel picks one.
void Tmainform::buildWorkArea() {
    auto *central = new QWidget(this);
    auto *outer = new QHBoxLayout(central);
    outer->setContentsMargins(2, 2, 2, 2);
    // The navigation and the work area share the width: on a 1024 pixel screen a list with
    // its tool row needs most of it, and the navigation gives way down to its minimum.
    auto *split = new QSplitter(Qt::Horizontal, central);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->setChildrenCollapsible(false);
    outer->addWidget(split);
    JvLookOut1 = new QToolBox(split);
    JvLookOut1->setObjectName(QStringLiteral("JvLookOut1"));
    JvLookOut1->setMinimumWidth(160);
    split->addWidget(JvLookOut1);

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    Panel2 = new QScrollArea(right);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The strip keeps a fixed height of 28 pixels and scrolls sideways. A long row of category
    // boxes then scrolls instead of widening the window.
    Panel2->setFixedHeight(28);
    Panel2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Panel2->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Panel2->setFrameShape(QFrame::NoFrame);
    Panel_kategorie = new QWidget;
    Panel_kategorie->setObjectName(QStringLiteral("Panel_kategorie"));
    Panel2->setWidget(Panel_kategorie);
    Panel2->setContextMenuPolicy(Qt::CustomContextMenu);
    // PopupMenuKategorie is created later, in buildMenus. The lambda reads the member when the
    // menu is requested, so by then the member is set.
    connect(Panel2, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { PopupMenuKategorie->popup(Panel2->mapToGlobal(p)); });
    rightLayout->addWidget(Panel2);

    Panel1 = new QWidget(right);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    m_workLayout = new QVBoxLayout(Panel1);
    m_workLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(Panel1, 1);
    split->addWidget(right);
    // Only the work column takes extra width. The starting sizes, 230 plus 790, equal the
    // 1024-pixel window less the 2-pixel margins on both sides: 1024 - 4 = 1020.
    split->setStretchFactor(1, 1);
    split->setSizes({230, 790});
    setCentralWidget(central);

    // Every view is created hidden in the same layout and recorded under its kind in m_views;
    // View() and ShowPanel find it there.
    auto addView = [this](ViewKind kind, const char *name, const QString &title) {
        auto *v = new TFrameWorkView(QLatin1String(name), title, Panel1);
        v->hide();
        m_workLayout->addWidget(v);
        m_views[kind] = v;
    };
    addView(ViewKind::Month, "MonthPanel", QStringLiteral("Kalendář – měsíc"));
    addView(ViewKind::Year, "YearPanel", QStringLiteral("Kalendář – rok"));
    addView(ViewKind::Memo, "MemoPanel", QStringLiteral("Testovací memo"));
    addView(ViewKind::BrowsePanel, "BrowsePanel", QStringLiteral("Události v období"));
    addView(ViewKind::TripEntry, "ZadavaniJizd", QStringLiteral("Zadávání jízd"));
    addView(ViewKind::GoodsReceipt, "ZB_Naskladneni", QStringLiteral("Naskladnění zboží"));
    addView(ViewKind::InvoiceIssue, "ZB_VystaveniFaktury", QStringLiteral("Vystavení faktury"));
    addView(ViewKind::Notes, "Poznamky", QStringLiteral("Poznámky"));
    buildCalendarViews();
    // The list view is kept apart from m_views. View(ViewKind::List) returns it, and WorkViews
    // adds it to the rest.
    m_grid = new TFrameWorkView(QStringLiteral("FrameStringGrid"), QStringLiteral("Přehled"), Panel1);
    m_grid->hide();
    m_stringGrid = new TFrameStringGrid(m_grid);
    m_stringGrid->setObjectName(QStringLiteral("FrameStringGrid1"));
    m_stringGrid->hide();
    // Opening a row or asking for a new record comes back here as an editor message.
    m_stringGrid->notifyHandler = [this](int message, int first, int second) {
        // A zero message is dropped and reported as not handled, without reaching the dispatcher.
        return message != 0 && DispatchEditorMessage(*this, message, first, second);
    };
    m_workLayout->addWidget(m_grid);

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_loggedInLabel = new QLabel(StatusBar1);
    m_loggedInLabel->setObjectName(QStringLiteral("Label_Prihlasen"));
    StatusBar1->addPermanentWidget(m_loggedInLabel);
}

// The pages are made first and indexed by name, then each navigation entry is put on the page
// named by its place. pages.at throws when a place names no page from ShellPages.
void Tmainform::buildNavigation() {
    std::map<QString, QWidget *> pages;
    for (const ShellEntry &e : ShellPages()) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(e.name));
        auto *layout = new QVBoxLayout(page);
        layout->setSpacing(0);
        layout->setContentsMargins(2, 2, 2, 2);
        // The stretch is the page's only item at first. Buttons are inserted just before it, so
        // they stack at the top in table order.
        layout->addStretch();
        m_pages << page;
        // The caption is kept by page name so that setPageVisible can put a removed page back with
        // its text.
        m_pageCaptions[page->objectName()] = QString::fromUtf8(e.caption);
        JvLookOut1->addItem(page, QString::fromUtf8(e.caption));
        pages[page->objectName()] = page;
    }
    for (const ShellEntry &e : ShellNavigation()) {
        QWidget *page = pages.at(QLatin1String(e.place));
        auto *b = new TNavButton(QString::fromUtf8(e.caption), page);
        b->setObjectName(QLatin1String(e.name));
        connect(b, &QPushButton::clicked, this, commandFor(e));
        auto *layout = static_cast<QVBoxLayout *>(page->layout());
        layout->insertWidget(layout->count() - 1, b);
        b->setVisible(!(e.flags & kHidden));
    }
}

// The three pop-up menus are made first so the table's entries can go into them. "MainMenu1" as a
// place means the menu bar itself. Submenus are registered as they appear, so an entry can only go
// into a submenu defined earlier in the table.
void Tmainform::buildMenus() {
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    std::map<QString, QMenu *> menus;
    auto popup = [&](QMenu *&member, const char *name) {
        member = new QMenu(this);
        member->setObjectName(QLatin1String(name));
        menus[member->objectName()] = member;
    };
    popup(PopupMenu1, "PopupMenu1");
    popup(PopupMenuKategorie, "PopupMenuKategorie");
    popup(PopupMenu_JF, "PopupMenu_JF");
    for (const ShellEntry &e : ShellMenus()) {
        const QString place = QLatin1String(e.place);
        // menus.at throws when the place names no menu made so far.
        QMenu *parent = place == QLatin1String("MainMenu1") ? nullptr : menus.at(place);
        const QString caption = QString::fromUtf8(e.caption);
        if (e.command == ShellCommand::Separator) {
            parent->addSeparator();
            continue;
        }
        QAction *action = nullptr;
        if (e.command == ShellCommand::Submenu) {
            QMenu *menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(QLatin1String(e.name));
            menus[menu->objectName()] = menu;
            action = menu->menuAction();
        } else {
            action = parent->addAction(caption);
            action->setObjectName(QLatin1String(e.name));
            connect(action, &QAction::triggered, this, commandFor(e));
        }
        // Hidden entries are still created, and only their action is hidden.
        action->setVisible(!(e.flags & kHidden));
    }
    // These four menus must be present in ShellMenus, or at() throws. ApplyConfiguration and other
    // callers use the members directly.
    menu_Special = menus.at(QStringLiteral("menu_Special"));
    Menu_Tools = menus.at(QStringLiteral("Menu_Tools"));
    Menu_Options = menus.at(QStringLiteral("Menu_Options"));
    Menu_Help = menus.at(QStringLiteral("Menu_Help"));
}

// Runs once per window and only when the desktop offers a tray. Without a window icon the tray
// falls back to the style's computer icon. A plain click on the tray icon restores the window, and
// its context menu is PopupMenu1.
void Tmainform::buildTray() {
    if (m_tray || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : QApplication::windowIcon(), this);
    m_tray->setToolTip(QApplication::applicationDisplayName());
    m_tray->setContextMenu(PopupMenu1);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            bringToFront();
    });
    m_tray->show();
}

// Builds the four timers without starting them; Start starts them after login. The intervals are 2
// s for the alarm tick, 60 s for the login heartbeat and 10 s for JU delivery. The 60 s of the
// wallpaper timer is replaced by restartWallpaperTimer.
void Tmainform::buildTimers() {
    auto make = [this](QTimer *&t, const char *name, int ms) {
        t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
    };
    make(Timer1, "Timer1", 2000);
    make(Timer_ZIVOT, "Timer_ZIVOT", 60000);
    make(TimerJU, "TimerJU", 10000);
    make(Timer_POZADI, "Timer_POZADI", 60000);
    connect(Timer1, &QTimer::timeout, this, [this] { timer1Tick(); });
    connect(Timer_ZIVOT, &QTimer::timeout, this, [this] { heartbeat(); });
    connect(Timer_POZADI, &QTimer::timeout, this, [this] { nextWallpaper(false); });
    connect(TimerJU, &QTimer::timeout, this, &Tmainform::TimerJUTimer);
    // A function-local static lives for the whole run, so the reference held by ClockWatch stays
    // valid.
    static SystemClockSource systemClock;
    m_clockWatch = std::make_unique<ClockWatch>(systemClock);
}

// ---------------------------------------------------------------------------------------------

void Tmainform::ApplyConfiguration(const Configuration &config) {
    // A copy is stored for later use. lite == 1 hides several pages whatever their own flags say.
    // kjVisible, obchodVisible, lite and superadmin count as on only when they equal 1.
    m_config = config;
    const bool lite = config.lite == 1;
    setPageVisible(QStringLiteral("LOP_Calendar"), config.calendarVisible);
    setPageVisible(QStringLiteral("LOP_Alarm"), config.alarmVisible);
    setPageVisible(QStringLiteral("LOP_BookDrive"), config.kjVisible == 1 && !lite);
    setPageVisible(QStringLiteral("LOP_Address"), config.addressVisible);
    // The settings page also needs administrator rights. applyAdministratorRights works this out
    // again after login, when the rights are known.
    setPageVisible(QStringLiteral("LOP_Setting"), config.settingVisible && Session::isAdministrator());
    setPageVisible(QStringLiteral("LOP_Schedule"), config.scheduleVisible);
    setPageVisible(QStringLiteral("LOP_Notes"), config.notesVisible);
    setPageVisible(QStringLiteral("LOP_JU"), config.juVisible);
    setPageVisible(QStringLiteral("LOP_Revize"), config.revizeVisible && !lite);
    setPageVisible(QStringLiteral("LOP_JF"), config.jfVisible && !lite);
    setPageVisible(QStringLiteral("LOP_PRAV_PL"), config.pravPlVisible && !lite);
    setPageVisible(QStringLiteral("LOP_ZBOZI"), config.goodsVisible);
    setPageVisible(QStringLiteral("LOP_OBCHOD"), config.obchodVisible == 1);
    setPageVisible(QStringLiteral("LOP_BANKA"), config.bankVisible);
    setPageVisible(QStringLiteral("LOP_ZAKAZKY"), config.orderVisible);
    menu_Special->menuAction()->setVisible(config.superadmin == 1);
    // The toggle of the book-drive page is hidden in lite mode, where that page cannot be shown
    // anyway.
    if (QAction *toggle = findChild<QAction *>(QStringLiteral("Menu_ZobrazovatKnihuJizd")))
        toggle->setVisible(!lite);
}

// Shows or hides a navigation page while keeping the table order of m_pages. order counts the
// pages before this one that are in the tool box now. For example, with pages A, B and C and only
// B hidden, showing B counts A, inserts B at 1, and gives A, B, C again. An unknown name is
// ignored.
void Tmainform::setPageVisible(const QString &pageName, bool visible) {
    QWidget *page = nullptr;
    int order = 0;
    for (QWidget *p : m_pages) {
        if (p->objectName() == pageName) {
            page = p;
            break;
        }
        if (JvLookOut1->indexOf(p) >= 0)
            ++order;
    }
    if (!page)
        return;
    const int index = JvLookOut1->indexOf(page);
    if (visible && index < 0) {
        JvLookOut1->insertItem(order, page, m_pageCaptions[pageName]);
    } else if (!visible && index >= 0) {
        // The caption may have been translated; keep it for when the page comes back.
        m_pageCaptions[pageName] = JvLookOut1->itemText(index);
        JvLookOut1->removeItem(index);
        // QToolBox::removeItem does not delete the page. Giving it back to the window keeps it
        // owned and deleted with the window, and hiding it keeps it off the screen.
        page->setParent(this);
        page->hide();
    }
}

// The object name of the open navigation page, or an empty string when the tool box shows none.
QString Tmainform::CurrentPage() const {
    QWidget *w = JvLookOut1->currentWidget();
    return w ? w->objectName() : QString();
}

// PageForKey turns a stored key into a page name. An unknown key, or a page that is hidden now,
// leaves the current page as it is.
void Tmainform::SelectPageByKey(const QString &key) {
    const QString page = PageForKey(key);
    if (page.isEmpty())
        return;
    for (int i = 0; i < JvLookOut1->count(); ++i)
        if (JvLookOut1->widget(i)->objectName() == page)
            JvLookOut1->setCurrentIndex(i);
}

// Called after login, when the session knows the user's rights. Menus flagged kAdministrator are
// found by object name and are only disabled, not hidden, for other users.
void Tmainform::applyAdministratorRights() {
    const bool admin = Session::isAdministrator();
    setPageVisible(QStringLiteral("LOP_Setting"), m_config.settingVisible && admin);
    for (const ShellEntry &e : ShellMenus())
        if (e.flags & kAdministrator)
            if (QMenu *m = findChild<QMenu *>(QLatin1String(e.name)))
                m->menuAction()->setEnabled(admin);
}

// ---------------------------------------------------------------------------------------------

bool Tmainform::Start(const QString &programPath, const StartupCommand &command, LoginUi &loginUi, SingleInstance *instance) {
    // Returns false when login did not end in a working session; main then exits without showing
    // the window.
    m_programPath = programPath;
    m_instance = instance;
    const QString folder = ProgramFolder(programPath);
    // The configuration file sits beside the program. Its path comes from
    // Configuration::iniPathFor, which TFormEdit also receives on the next lines.
    m_ini = std::make_unique<IniFile>(Configuration::iniPathFor(programPath));
    // The record editor keeps its layouts per table in the same file.
    TFormEdit::SetLayoutFile(Configuration::iniPathFor(programPath));
    if (command.kind == StartupCommand::Kind::SetupLocal)
        WriteLocalFirebirdConf(folder);
    else if (command.kind == StartupCommand::Kind::SetupNet)
        SetupNetFirebird(*m_ini, systemInfo().computerName(), programPath);

    // SQLDATA is set before login because the controller, the editor factories and most commands
    // reach the database through it.
    m_db = std::make_unique<TSQLDATA>();
    SQLDATA = m_db.get();
    // Queued, so DbChanged runs from the event loop after the module's own call has returned, and
    // never inside it.
    connect(m_db.get(), &TDataModuleIb::databaseChanged, this, [this] { DbChanged(); }, Qt::QueuedConnection);

    // The file is read again so that the configuration below reflects its current contents.
    m_ini->reload();
    const Configuration config = Configuration::load(*m_ini, programPath);
    if (config.disk == QLatin1String("removable"))
        WriteLocalFirebirdConf(folder);

    m_services = std::make_unique<DatabaseStartupServices>(*m_db);
    m_controller = std::make_unique<StartupController>(*m_services, loginUi);
    // Logs in with the configuration and the operating-system user name. A cancelled or failed
    // login ends in a result other than Working; the controller is then shut down, and m_started
    // stays false.
    const StartupController::Result result = m_controller->start(config, systemInfo().userName());
    if (result != StartupController::Result::Working) {
        m_controller->shutdown();
        return false;
    }
    // From here on, ShowPanel stores the last view, and event() and onActivated react to
    // activation.
    m_started = true;
    // The window speaks the user's language from here on, Qt's own dialogs too.
    InstallQtTranslations(LanguageIndex());
    TranslateWindow();
    ApplyConfiguration(config);
    applyAdministratorRights();

    UserSettings &settings = CurrentUserSettings();
    m_monthView->Setup(m_db.get());
    m_monthView->SetIconFolder(config.displayCategoryBitmapPath);
    // Colours of single days have no setting of their own in the user's settings: a station
    // switches them on in its configuration file.
    m_monthView->SetDayColoursEnabled(m_ini->readInteger(QStringLiteral("MAIN"), QStringLiteral("day_colours"), 0) == 1);
    m_yearView->Setup(m_db.get());
    m_yearView->SetIconFolder(config.displayCategoryBitmapPath);
    // The strip was made before anybody logged in; the user's categories and selection now.
    m_strip.kind = CategoryStripState::Kind::None;
    // The last view the user had, or the month calendar when nothing has been stored yet.
    const QString firstPanel = settings.lastView.isEmpty() ? QStringLiteral("MonthPanel") : settings.lastView;
    ShowPanel(firstPanel);
    SelectPageByKey(settings.lastPage);

    // The two navigation buttons are hidden unless their JF_CONF flag is exactly 1. findChild must
    // find them, since its result is used without a check.
    if (m_db->SelectInt(QStringLiteral("Select ZOBRAZOVAT_PF from JF_CONF")) != 1)
        findChild<QWidget *>(QStringLiteral("LookOutButtonBrowsePF"))->hide();
    if (m_db->SelectInt(QStringLiteral("Select ZOBRAZOVAT_FADO from JF_CONF")) != 1)
        findChild<QWidget *>(QStringLiteral("LookOutButtonBrowseFADO"))->hide();

    // RestoredGeometry places the window from the stored left, top, height and width, and falls
    // back to the current geometry as it decides.
    setGeometry(RestoredGeometry(geometry(), settings.windowLeft, settings.windowTop, settings.windowHeight, settings.windowWidth));
    JvLookOut1->setVisible(settings.navigationBarShown);

    buildTray();
    // The alarms of the user: Timer1 also watches the clock, so it runs whether an alarm is
    // pending or not; the scheduler's tick does nothing while none is.
    m_alarmWindows = std::make_unique<AlarmWindows>(*m_db);
    // Persists the last fired alarm of the current user. m_alarms is checked because the windows
    // exist before the scheduler is made two lines below.
    m_alarmWindows->storeLastFired = [this] {
        if (m_alarms)
            m_alarms->StoreLastFired(Session::currentUserId());
    };
    // An alarm from the table "ku" opens its event; an alarm from any other table opens a task.
    m_alarmWindows->openItem = [this](const QString &table, int key) {
        if (table == QLatin1String("ku"))
            OpenEvent(key);
        else
            OpenTask(key);
    };
    // The scheduler takes the alarm windows by reference, so it is created after them and must not
    // outlive them.
    m_alarms = std::make_unique<AlarmScheduler>(*m_db, systemClock(), *m_alarmWindows, soundPlayer(), desktopNotifier(), desktopShell());
    m_alarms->SetProgramPath(programPath);
    // The last fired alarm is loaded before the first Reschedule, so an alarm that has already
    // fired is not treated as due again.
    m_alarms->LoadLastFired(Session::currentUserId());
    m_alarms->Reschedule();
    // JU messages: today's from the mass definitions, then whatever is due, every 10 seconds.
    m_juWindows = std::make_unique<JuAlarmWindows>();
    m_juDelivery = std::make_unique<JuDelivery>(*m_db, systemClock(), *m_juWindows, desktopNotifier());
    // windowHidden is true while the window is hidden or minimized. keepGoing turns false once
    // Shutdown has run, so a delivery that is in progress can stop early.
    m_juDelivery->openSource = [this](int kind, int key) { return openJuSource(kind, key); };
    m_juDelivery->windowHidden = [this] { return !isVisible() || isMinimized(); };
    m_juDelivery->keepGoing = [this] { return !m_shutDown; };
    // Today's JU are generated once before the delivery timer starts, so the first delivery can
    // already find them.
    GenerateJu();
    Timer1->start();
    Timer_ZIVOT->start();
    TimerJU->start();
    restartWallpaperTimer();
    // keepOnScreen pulls a window restored from another screen layout back into the available
    // area.
    keepOnScreen();
    SynchroniseClockAtStart(config);

    // A file given on the command line is not opened yet. It is written to the hand-over file and
    // read back by onActivated once the window is active. Without a single-instance helper, or
    // when the write fails, an error is shown instead.
    if (command.kind == StartupCommand::Kind::ItemFile) {
        if (instance && instance->writeHandOverFile(command.parameter))
            m_paramPending = true;
        else
            prompt().message(LangText(1013), Prompt::Kind::Error);
    }
    if (instance) {
        // A second copy of the program only asks for activation, or hands over a file that is then
        // opened like one given on the command line.
        connect(instance, &SingleInstance::activationRequested, this, [this] { bringToFront(); });
        connect(instance, &SingleInstance::handedOver, this, [this](const QString &text, bool ok) {
            bringToFront();
            ParamHandOver(text, ok);
        });
    }
    // A permanent part of the status bar: hints of menus and buttons pass by without taking it.
    m_loggedInLabel->setText(LangText(QStringLiteral("Přihlášen")) + QStringLiteral(": ")
                             + m_db->SelectStr(QStringLiteral("Select popis from uzivatel where uzivatel_id=") + QString::number(Session::currentUserId())));
    return true;
}

// main and closeEvent may both call this; the flag makes the second call return at once.
void Tmainform::Shutdown() {
    if (m_shutDown)
        return;
    m_shutDown = true;
    Timer1->stop();
    Timer_ZIVOT->stop();
    TimerJU->stop();
    Timer_POZADI->stop();
    if (m_controller) {
        // The geometry and the page are stored only while a user is logged in, because the
        // settings belong to that user.
        if (m_controller->loggedIn()) {
            UserSettings &settings = CurrentUserSettings();
            const QRect g = geometry();
            settings.windowLeft = g.left();
            settings.windowTop = g.top();
            settings.windowHeight = g.height();
            settings.windowWidth = g.width();
            // When the open page has no key, the previously stored lastPage is kept.
            const QString key = KeyForPage(CurrentPage());
            if (!key.isEmpty())
                settings.lastPage = key;
        }
        m_controller->shutdown();
    }
    if (m_tray)
        m_tray->hide();
}

// main sets setQuitOnLastWindowClosed(false), so closing the window has to end the event loop
// itself. The later Shutdown in main then returns at once.
void Tmainform::closeEvent(QCloseEvent *event) {
    Shutdown();
    event->accept();
    QApplication::quit();
}

// Passes the window's geometry with the available width, and the available height enlarged by the
// style's title bar height, to KeepOnScreen. For example, an area 1280 by 984 with a 30-pixel
// title bar gives 1280 by 1014. The geometry changes only if KeepOnScreen moved it.
void Tmainform::keepOnScreen() {
    QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect placed = KeepOnScreen(geometry(), area.width(), area.height() + caption);
    if (placed != geometry())
        setGeometry(placed);
}

// Becoming the active window runs onActivated. Minimizing while the tray icon is visible hides the
// window on the next turn of the event loop, after the state change has been handled, so the
// window lives only in the tray.
void Tmainform::changeEvent(QEvent *event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        onActivated();
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_tray && m_tray->isVisible())
        QTimer::singleShot(0, this, [this] { hide(); });
    TFormLokalizace<QMainWindow>::changeEvent(event);
}

// The first Show after login schedules onActivated, so the start work runs even if the window
// never receives an activation change. onActivated then sets m_firstActivationDone, which stops
// this.
bool Tmainform::event(QEvent *event) {
    if (event->type() == QEvent::Show && m_started && !m_firstActivationDone)
        QTimer::singleShot(0, this, [this] { onActivated(); });
    return TFormLokalizace<QMainWindow>::event(event);
}

// Runs on each activation after login. It reads a pending hand-over once, applies the navigation
// bar setting, reschedules the alarms, refreshes a visible year view, and on the first call
// schedules StartOverview.
void Tmainform::onActivated() {
    if (!m_started || m_shutDown)
        return;
    // Without a logged-in user the window closes, which runs Shutdown and ends the program.
    if (Session::currentUserId() == 0) {
        close();
        return;
    }
    if (m_paramPending) {
        m_paramPending = false;
        bool ok = false;
        // Without a single-instance helper, ok stays false, and ParamHandOver reports an error.
        const QString text = m_instance ? m_instance->readHandOverFile(&ok) : QString();
        ParamHandOver(text, ok);
    }
    JvLookOut1->setVisible(CurrentUserSettings().navigationBarShown);
    if (m_alarms)
        m_alarms->Reschedule();
    if (TFrameWorkView *year = View(ViewKind::Year); year && year->isVisible())
        year->refresh();
    if (!m_firstActivationDone) {
        m_firstActivationDone = true;
        // Queued so the overview opens after the activation has finished, not in the middle of it.
        QTimer::singleShot(0, this, [this] { StartOverview(); });
    }
}

void Tmainform::bringToFront() {
    // showNormal also brings the window back from the tray, where it was hidden when minimized.
    showNormal();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------------------------------------

TFrameWorkView *Tmainform::View(ViewKind kind) const {
    if (kind == ViewKind::List)
        return m_grid;
    auto it = m_views.find(kind);
    return it == m_views.end() ? nullptr : it->second;
}

QList<QWidget *> Tmainform::WorkViews() const {
    QList<QWidget *> all;
    for (const auto &v : m_views)
        all << v.second;
    all << m_grid;
    return all;
}

// Hides every view, records the panel and its condition, sets up the category strip the panel asks
// for, prepares the view it needs, and shows it. DescribePanel decides the view kind, the strip
// mode and whether the condition is passed on.
void Tmainform::ShowPanel(const QString &name, const QString &condition) {
    for (QWidget *v : WorkViews())
        v->hide();
    m_currentPanel = name;
    m_currentCondition = condition;
    // Stored only after login, so the panel shown during construction does not overwrite the
    // user's last view.
    if (m_started)
        CurrentUserSettings().lastView = name;

    const PanelSpec panel = DescribePanel(name);
    switch (panel.strip) {
    case StripMode::Hidden: Panel2->hide(); break;
    case StripMode::Calendar: rebuildCategoryStrip(CategoryStripState::Kind::Calendar); Panel2->show(); break;
    case StripMode::Address: rebuildCategoryStrip(CategoryStripState::Kind::Address); Panel2->show(); break;
    // Unchanged keeps whatever categories the strip holds now and only shows it again.
    case StripMode::Unchanged: Panel2->show(); break;
    }

    TFrameWorkView *view = View(panel.view);
    // A list that opens is shown at once. When openList returns false (no connection, or no browse
    // definition of that name), the placeholder text below is shown instead.
    if (panel.view == ViewKind::List && openList(name, panel.passCondition ? condition : QString())) {
        view->show();
        return;
    }
    if (panel.view == ViewKind::List) {
        m_grid->setContent(nullptr);
        view->setTitle(CaptionForPanel(name));
        view->setDetail(QStringLiteral("Tento seznam zatím není k dispozici."));
    }
    if (panel.view == ViewKind::Notes)
        ensureNotesView();
    if (panel.view == ViewKind::TripEntry)
        ensureTripEntryView();
    // The goods frames need the connection, and without one the view is shown without that
    // content.
    if ((panel.view == ViewKind::GoodsReceipt || panel.view == ViewKind::InvoiceIssue) && SQLDATA && SQLDATA->Connected())
        view->setContent(GoodsFrameIn(view, panel.view == ViewKind::GoodsReceipt, *SQLDATA, m_ini.get()));
    if (panel.view == ViewKind::Month)
        m_monthView->PositionByStartSetting();
    if (panel.view == ViewKind::BrowsePanel) {
        buildFromToList();
        if (m_browsePanel)
            m_browsePanel->Reload();
    }
    // Only these kinds are refreshed here. The month and year views get their category filter from
    // refreshCalendarViews after they are shown.
    if (panel.view == ViewKind::BrowsePanel || panel.view == ViewKind::TripEntry || panel.view == ViewKind::Notes || panel.view == ViewKind::List)
        view->refresh();
    describeCalendarViews();
    view->show();
    if (panel.view == ViewKind::Month || panel.view == ViewKind::Year)
        refreshCalendarViews();
}

// Returns false only when there is no connection or no browse definition of that name. A
// definition that refuses to open still returns true with its own message, so ShowPanel does not
// show its placeholder over it.
bool Tmainform::openList(const QString &name, const QString &condition) {
    if (!SQLDATA || !SQLDATA->Connected() || !FindBrowseDefinition(name))
        return false;
    BrowseContext context = BrowseContextForUser(*SQLDATA, Session::currentUserId());
    // The categories as the strip shows them now, not as they were last saved.
    const QString chosen = m_strip.filter() == QLatin1String("0") ? QString() : m_strip.filter();
    if (m_strip.kind == CategoryStripState::Kind::Calendar)
        context.calendarCategories = chosen;
    else if (m_strip.kind == CategoryStripState::Kind::Address)
        context.addressCategories = chosen;
    // Only the first character of the configured period type is used, and an empty type gives "M";
    // for example, "W2" gives "W".
    context.periodType = m_config.revizePeriodType.left(1).isEmpty() ? QStringLiteral("M") : m_config.revizePeriodType.left(1);
    context.chooseCar = AskCar;
    m_grid->setContent(m_stringGrid);
    // The car question travels in context.chooseCar, so only the list that needs a car asks for
    // one.
    if (!m_stringGrid->OpenDefinition(name, condition, context)) {
        // Only the trips of one car can come back unshown: no car was chosen.
        m_grid->setContent(nullptr);
        m_grid->setTitle(CaptionForPanel(name));
        m_grid->setDetail(QStringLiteral("Nebylo vybráno žádné auto, jízdy se proto nezobrazují."));
        return true;
    }
    m_grid->refresh();
    return true;
}

// The suggested period runs from 1 January of this year with no end, and the list filters on
// DATUM_VYSTAVENI.
void Tmainform::showListForPeriod(const QString &name) {
    QDate from(QDate::currentDate().year(), 1, 1), to;
    // Cancelled, the list shows the whole time.
    const bool chosen = AskPeriod(CaptionForPanel(name), &from, &to);
    ShowPanel(name, chosen ? PeriodCondition(QStringLiteral("DATUM_VYSTAVENI"), from, to) : QString());
}

// Unlike showListForPeriod, a cancelled question shows nothing at all. The condition is on
// DATUM_DALSI_REVIZE, with the extra flag set.
void Tmainform::showInspectionsDue(const QString &caption) {
    QDate from(QDate::currentDate().year(), 1, 1), to;
    if (AskPeriod(caption, &from, &to))
        ShowPanel(QStringLiteral("BrowseElektroRevize"), PeriodCondition(QStringLiteral("DATUM_DALSI_REVIZE"), from, to, true));
}

// The common refresh after any change, whether it was made here or reported by the database
// module. Without a logged-in user it does nothing.
void Tmainform::DbChanged() {
    if (Session::currentUserId() == 0)
        return;
    // The transaction is restarted before the views read again, so the refreshes below read in a
    // new transaction.
    if (SQLDATA && SQLDATA->Connected())
        SQLDATA->RestartTransaction();
    // Only visible views refresh. A hidden view reads when ShowPanel shows it again.
    for (ViewKind kind : {ViewKind::BrowsePanel, ViewKind::Month, ViewKind::Year, ViewKind::List, ViewKind::Notes})
        if (TFrameWorkView *v = View(kind); v && v->isVisible())
            v->refresh();
    if (m_tripEntry && m_tripEntry->isVisible())
        m_tripEntry->ReloadLists();
    if (m_browsePanel && View(ViewKind::BrowsePanel)->isVisible())
        m_browsePanel->Reload();
    if (m_grid->isVisible() && m_stringGrid->isVisible())
        m_stringGrid->Refresh();
    if (m_notes && m_notes->isVisible())
        m_notes->Load();
    // The calendar colours may have changed too (the display settings send this).
    if (m_monthView->isVisible())
        m_monthView->Rebuild();
    if (m_yearView->isVisible())
        m_yearView->Rebuild();
    // A saved alarm, here or at another station, may come sooner than the one awaited.
    if (m_alarms)
        m_alarms->Reschedule();
}

// A failed read of the hand-over file and an empty path report the same error. Otherwise the path
// is opened as an item file in a window.
void Tmainform::ParamHandOver(const QString &text, bool ok) {
    if (!ok || text.trimmed().isEmpty()) {
        prompt().message(LangText(1018), Prompt::Kind::Error);
        return;
    }
    OpenItemFile(text.trimmed(), false, false);
}

// Returns true when the file became an open editor window or, when silent, an imported record.
// Without a connection it opens nothing.
bool Tmainform::OpenItemFile(const QString &path, bool withRtf, bool silent) {
    if (!SQLDATA || !SQLDATA->Connected())
        return false;
    if (silent) {
        // No window at all: a folder of any size imports, whatever the pools hold.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ItemOpen::ImportResult r = ItemOpen::ImportFile(*SQLDATA, path, withRtf);
        QApplication::restoreOverrideCursor();
        // Each failing file shows its own message, also during a folder import.
        if (!r.ok)
            prompt().message(r.error, Prompt::Kind::Error);
        return r.ok;
    }
    const ItemOpen::Target target = ItemOpen::Classify(path);
    // A refused version asks first, and shows the file's information only when the user says yes.
    // The file is not opened either way.
    if (target.versionRefused) {
        if (prompt().ask(target.error, Prompt::Kind::Confirmation))
            prompt().message(ItemOpen::FileInformation(path), Prompt::Kind::Information);
        return false;
    }
    if (!target.error.isEmpty()) {
        prompt().message(target.error, Prompt::Kind::Error);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every return below, including the early ones.
    const auto busyOff = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    EditorRequest r;
    r.isNew = true;
    switch (target.kind) {
    case ItemOpen::Kind::Event:
    case ItemOpen::Kind::Task: {
        // A new event or task dated today is filled from the file. When reading fails, the window
        // is closed, so no half-filled item stays open.
        TItemEditor *window = openNewItem(target.kind == ItemOpen::Kind::Event ? EditorKind::Event : EditorKind::Task, QDate::currentDate());
        if (!window)
            return false;
        if (window->ReadItemFile(path, withRtf))
            return true;
        window->close();
        return false;
    }
    case ItemOpen::Kind::Address: {
        auto *editor = dynamic_cast<PooledAddressEditor *>(openPooled(EditorKind::Address, QString(), r, QStringLiteral("Editor adresáře")));
        // A pooled address editor that is not in use was not opened for this request, and nothing
        // is read into it.
        if (!editor || !editor->window()->InUse())
            return false;
        if (editor->window()->ReadItemFile(path))
            return true;
        // Release gives the address editor back to its pool instead of leaving it open and empty.
        editor->window()->Release();
        return false;
    }
    case ItemOpen::Kind::Note: {
        TEdit_POZNAMKY *window = openNoteWindow(0, 0, QString());
        if (!window || !window->InUse())
            return false;
        if (window->ReadItemFile(path))
            return true;
        window->close();
        return false;
    }
    case ItemOpen::Kind::Generic: {
        // The definition comes from the file's classification, so the generic editor opens the
        // matching record layout.
        r.definition = target.definition;
        auto *editor = dynamic_cast<PooledFormEdit *>(openPooled(EditorKind::Generic, QString(), r, QStringLiteral("Editor záznamu")));
        if (!editor || !editor->window()->inUse())
            return false;
        if (editor->window()->ReadItemFile(path))
            return true;
        editor->window()->Release();
        return false;
    }
    case ItemOpen::Kind::None:
        break;
    }
    return false;
}

// Asks with the file count put in place of "%d" in text 1123. It then imports every file silently,
// showing the progress in the dialog and in the window title, for example "3 - file.ext". It
// returns how many files were saved.
int Tmainform::ImportItemFolder(const QString &folder) {
    const QStringList files = ItemOpen::FolderFiles(folder);
    if (!prompt().ask(LangText(1123).replace(QLatin1String("%d"), QString::number(files.size())), Prompt::Kind::Confirmation))
        return 0;
    const QString caption = windowTitle();
    QProgressDialog progress(this);
    progress.setMaximum(int(files.size()));
    // With no cancel button the loop always runs to the end. The dialog appears only when the
    // import takes longer than 500 ms.
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(500);
    int saved = 0;
    for (int i = 0; i < files.size(); ++i) {
        progress.setValue(i + 1);
        setWindowTitle(QString::number(i + 1) + QStringLiteral(" - ") + QFileInfo(files.at(i)).fileName());
        saved += OpenItemFile(files.at(i), false, true) ? 1 : 0;
    }
    setWindowTitle(caption);
    progress.close();
    // One refresh for the whole folder, and only when at least one file was saved.
    if (saved > 0)
        DbChanged();
    return saved;
}

// OpenOverviewAtStart decides from the user's setting and the system uptime whether an overview of
// overviewDays days opens, starting today.
void Tmainform::StartOverview() {
    const UserSettings &settings = CurrentUserSettings();
    if (OpenOverviewAtStart(settings.overviewAtStart, systemInfo().uptimeMs()))
        ShowOverviewOfDays(QDate::currentDate(), settings.overviewDays);
}

// ---------------------------------------------------------------------------------------------

void Tmainform::rebuildCategoryStrip(CategoryStripState::Kind kind) {
    if (kind == m_strip.kind)
        return;
    m_strip = CategoryStripState();
    m_strip.kind = kind;
    if (SQLDATA && SQLDATA->Connected()) {
        TMKDATASET data;
        SQLDATA->FillDataset(CategoryQuery(kind), data);
        const bool calendar = kind == CategoryStripState::Kind::Calendar;
        const QString prefix = calendar ? QStringLiteral("KU_C_KAT_") : QStringLiteral("ADRESAR_C_KAT_");
        // Rows are numbered from 1. At most kMaxCategoryBoxes categories get a box, and the rest
        // are left out of the strip.
        for (int row = 1; row <= data.RecordCount() && m_strip.boxes.size() < kMaxCategoryBoxes; ++row) {
            CategoryBox box;
            // The columns carry the table's prefix, for example KU_C_KAT_ID, KU_C_KAT_NAZEV and
            // KU_C_KAT_BARVA for the calendar.
            box.id = data.ValueByName(row, prefix + QStringLiteral("ID")).toInt();
            box.name = data.ValueByName(row, prefix + QStringLiteral("NAZEV"));
            box.colour = data.ValueByName(row, prefix + QStringLiteral("BARVA")).toInt();
            m_strip.boxes << box;
        }
        const UserSettings &settings = CurrentUserSettings();
        // The selection stored for this kind of strip checks the boxes that were checked last
        // time.
        m_strip.applySelection(calendar ? settings.calendarCategories : settings.addressCategories);
    }
    // Without a connection the strip is still laid out, with box 0 alone.
    layoutCategoryBoxes();
}

void Tmainform::SetCategoryStrip(const CategoryStripState &state) {
    m_strip = state;
    layoutCategoryBoxes();
}

// Deletes the old check boxes and builds new ones from m_strip. Box 0 sits at x 25, and category
// box i sits at (i + 1) * 35 + 25. Three categories give boxes at 60, 95 and 130, x ends at 165,
// and the strip is 165 wide. It is never narrower than 100.
void Tmainform::layoutCategoryBoxes() {
    qDeleteAll(m_boxes);
    m_boxes.clear();
    const bool titles = m_config.displayTitleCategory == 1;
    auto *box0 = new QCheckBox(Panel_kategorie);
    box0->setToolTip(LangText(1079));
    box0->setGeometry(25, 2, 25, 22);
    box0->setChecked(m_strip.box0);
    m_boxes << box0;
    int x = 25 + 35;
    for (int i = 0; i < m_strip.boxes.size(); ++i) {
        const CategoryBox &c = m_strip.boxes[i];
        auto *b = new QCheckBox(Panel_kategorie);
        b->setToolTip(c.name);
        b->setChecked(c.checked);
        b->setAutoFillBackground(true);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Window, WindowsColour(c.colour));
        b->setPalette(pal);
        // With titles shown, each box is as wide as its caption, and the next one starts 10 pixels
        // after it.
        if (titles) {
            b->setText(c.name);
            b->adjustSize();
            b->move(x, 2);
            x += b->width() + 10;
        } else {
            b->setGeometry((i + 1) * 35 + 25, 2, 25, 22);
            x = (i + 1) * 35 + 25 + 35;
        }
        m_boxes << b;
    }
    for (int i = 0; i < m_boxes.size(); ++i) {
        // Index 0 is box 0, and index i is category i - 1. During a bulk change the handler only
        // records the state, and BulkCategoryChange refreshes once at the end.
        connect(m_boxes[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (i == 0)
                m_strip.box0 = on;
            else
                m_strip.boxes[i - 1].checked = on;
            if (!m_bulkChange)
                categoryChanged();
        });
        m_boxes[i]->show();
    }
    Panel_kategorie->resize(qMax(x, 100), 26);
}

// Index 0 is box 0. An index outside the boxes is ignored.
void Tmainform::SetCategoryChecked(int index, bool checked) {
    if (index >= 0 && index < m_boxes.size())
        m_boxes[index]->setChecked(checked);
}

void Tmainform::BulkCategoryChange(CategoryStripState::Bulk change) {
    // One refresh for the whole change, not one per box.
    CategoryStripState target = m_strip;
    // applyBulk works out the new state on a copy. The boxes are then set to match it while
    // m_bulkChange holds back the per-box refresh.
    target.applyBulk(change);
    m_bulkChange = true;
    for (int i = 0; i < target.boxes.size(); ++i)
        m_boxes[i + 1]->setChecked(target.boxes[i].checked);
    m_bulkChange = false;
    m_strip = target;
    categoryChanged();
}

// The selection is stored in the user's settings only while a view that uses the strip is visible.
// The signal goes out only for the calendar strip, and the views refresh in either case.
void Tmainform::categoryChanged() {
    const bool stripView = View(ViewKind::BrowsePanel)->isVisible() || View(ViewKind::Month)->isVisible()
                           || View(ViewKind::Year)->isVisible() || m_grid->isVisible();
    if (stripView)
        storeCategorySelection();
    if (m_strip.kind == CategoryStripState::Kind::Calendar)
        Q_EMIT categoryFilterChanged(m_strip.filter(), m_strip.anyCategoryMode());
    refreshStripViews();
}

void Tmainform::storeCategorySelection() {
    if (m_strip.kind == CategoryStripState::Kind::Calendar)
        CurrentUserSettings().calendarCategories = m_strip.selectionText();
    else if (m_strip.kind == CategoryStripState::Kind::Address)
        CurrentUserSettings().addressCategories = m_strip.selectionText();
}

// Refreshes the visible views that depend on the strip's selection.
void Tmainform::refreshStripViews() {
    for (ViewKind kind : {ViewKind::BrowsePanel, ViewKind::Month, ViewKind::Year, ViewKind::TripEntry})
        if (TFrameWorkView *v = View(kind); v && v->isVisible())
            v->refresh();
    // The address list of the trip entry follows the strip's categories.
    if (m_tripEntry && m_tripEntry->isVisible())
        m_tripEntry->ReloadLists();
    // The address and task lists filter by the strip: they are composed again with its choice.
    if (m_grid->isVisible() && m_stringGrid->isVisible()) {
        const PanelSpec panel = DescribePanel(m_currentPanel);
        // Opening the list again composes its query with the current choice; a plain refresh would
        // keep the old filter.
        openList(m_currentPanel, panel.passCondition ? m_currentCondition : QString());
    } else if (m_grid->isVisible()) {
        m_grid->refresh();
    }
    refreshCalendarViews();
    describeCalendarViews();
}

void Tmainform::describeCalendarViews() {
    // The strip's boxes carry no captions unless the configuration asks for them: the views say
    // in words what they show.
    const QString chosen = m_strip.describe();
    m_monthView->SetFilterDescription(QStringLiteral("Zobrazeny: ") + chosen);
    m_yearView->SetFilterDescription(QStringLiteral("Zobrazeny: ") + chosen);
}

// The year view shares the month view's callbacks: copies of the three std::function objects are
// taken as they are set here.
void Tmainform::buildCalendarViews() {
    m_monthView = new TFrame_MonthView(View(ViewKind::Month));
    m_monthView->newEvent = [this](const QDate &date) { OpenNewEvent(date, QTime()); };
    m_monthView->openEvent = [this](int key) { OpenEvent(key); };
    m_monthView->dayList = [this](const QDate &from, const QDate &to) { ShowBrowseRange(from, to); };
    m_monthView->copyDialog = [this](int key) {
        if (SQLDATA && ShowEventCopyDialog(*SQLDATA, key, this))
            DbChanged();
    };
    m_monthView->overview = [this](const QDate &day) { ShowOverviewOfDays(day, 1); };
    m_monthView->changed = [this] { DbChanged(); };
    m_monthView->printPage = [this](const QString &html) { ShowHtmlPage(html, this); };
    View(ViewKind::Month)->setContent(m_monthView);
    m_yearView = new TFrame_YearView(View(ViewKind::Year));
    m_yearView->newEvent = m_monthView->newEvent;
    m_yearView->openEvent = m_monthView->openEvent;
    m_yearView->dayList = m_monthView->dayList;
    View(ViewKind::Year)->setContent(m_yearView);
    // The categories dialog builds the strip anew and says so here.
    connect(this, &Tmainform::categoryFilterChanged, m_monthView, &TFrame_MonthView::SetCategoryFilter);
    connect(this, &Tmainform::categoryFilterChanged, m_yearView, &TFrame_YearView::SetCategoryFilter);
}

void Tmainform::refreshCalendarViews() {
    // Box 0 checked: any-category mode.
    // The views read only when painted, so the hidden one costs nothing here.
    if (m_strip.kind != CategoryStripState::Kind::Calendar)
        return;
    // The second argument is box 0 itself, while the signal elsewhere passes anyCategoryMode().
    m_monthView->SetCategoryFilter(m_strip.filter(), m_strip.box0);
    m_yearView->SetCategoryFilter(m_strip.filter(), m_strip.box0);
}

// ---------------------------------------------------------------------------------------------

void Tmainform::timer1Tick() {
    // The timer stays stopped during the tick, so a tick that opens alarm windows or dialogs is
    // not entered a second time before it ends.
    Timer1->stop();
    // A changed system time moves every alarm moment; the schedule is read again.
    if (m_clockWatch->check()) {
        // The notice stays in the status bar for 10 seconds.
        StatusBar1->showMessage(QStringLiteral("Systémový čas byl změněn."), 10000);
        if (m_alarms)
            m_alarms->Reschedule();
    }
    // Alarms are checked only while a user is logged in.
    if (m_alarms && Session::currentUserId() != 0)
        m_alarms->Tick();
    Timer1->start();
}

void Tmainform::heartbeat() {
    // Runs every 60 seconds while a user is logged in, and passes the configured network waiting
    // time to the login service.
    if (m_services && Session::currentUserId() != 0)
        m_services->login().Heartbeat(true, m_config.netWaitTime);
}

// Delivers the JU that are due for the current user every 10 seconds. The timer is stopped during
// the delivery and started again after it.
void Tmainform::TimerJUTimer() {
    if (!m_juDelivery || m_shutDown || Session::currentUserId() == 0)
        return;
    TimerJU->stop();
    const JuDelivery::Result r = m_juDelivery->DeliverDueJU(Session::currentUserId());
    // Shutdown may have run during the delivery. The timer then stays stopped.
    if (m_shutDown)
        return;
    // A refused update is not asked about every 10 seconds: the status bar says it once.
    if (!r.error.isEmpty() && r.error != m_lastJuError)
        StatusBar1->showMessage(QStringLiteral("Zprávy JU: ") + r.error, 60000);
    // The last error is stored even when it is empty. The same error after a good round is
    // therefore shown again.
    m_lastJuError = r.error;
    // Only a delivery that showed messages changes what the views display.
    if (r.shown > 0)
        DbChanged();
    TimerJU->start();
}

// Makes today's JU from the mass definitions for the current user, at the local time read from the
// system clock. The views are refreshed whether or not it reported an error.
void Tmainform::GenerateJu() {
    if (!SQLDATA || Session::currentUserId() == 0)
        return;
    const JuGenerationResult r = GenerateJuFromMassDefinitions(*SQLDATA, Session::currentUserId(), JuLocalNow(systemClock()));
    if (!r.error.isEmpty())
        prompt().message(r.message(), Prompt::Kind::Plain);
    DbChanged();
}

// Opens the record that a JU message refers to. Kinds 3 and 4 open an address, 5 and 6 an event, 7
// and 8 a task, and 9 and 10 a note, each locked by its table where one is given. Any other kind
// has nothing to open and counts as done.
bool Tmainform::openJuSource(int kind, int key) {
    EditorRequest r;
    r.key = key;
    switch (kind) {
    case 3:
    case 4: return openPooled(EditorKind::Address, QStringLiteral("ADRESAR_ZAKL"), r, QStringLiteral("Editor adresáře")) != nullptr;
    case 5:
    case 6: return openPooled(EditorKind::Event, QStringLiteral("KU"), r, QStringLiteral("Editor událostí")) != nullptr;
    case 7:
    case 8: return openPooled(EditorKind::Task, QStringLiteral("UKOLY"), r, QStringLiteral("Editor úkolů")) != nullptr;
    case 9:
    case 10: return OpenNote(key, 0, QString());
    default: return true;
    }
}

void Tmainform::notAvailable(const QString &what) {
    prompt().message(QStringLiteral("%1: tato část programu zatím není k dispozici.").arg(what), Prompt::Kind::Information);
}

// The notes frame is made once, on the first showing with a connection, and it takes the user's
// stored expanded state.
void Tmainform::ensureNotesView() {
    if (m_notes || !SQLDATA || !SQLDATA->Connected())
        return;
    m_notes = new TFrame_POZNAMKY(*SQLDATA);
    m_notes->SetExpandedSetting(CurrentUserSettings().notesExpanded);
    connect(m_notes, &TFrame_POZNAMKY::openNoteRequested, this, [this](int key, const QString &path) { OpenNote(key, 0, path); });
    connect(m_notes, &TFrame_POZNAMKY::newNoteRequested, this, [this](int parent, const QString &path) { OpenNote(0, parent, path); });
    View(ViewKind::Notes)->setContent(m_notes);
}

bool Tmainform::OpenNote(int key, int parentKey, const QString &parentPath) { return openNoteWindow(key, parentKey, parentPath) != nullptr; }

// Gives the note editor window, or nullptr. An existing note (key not 0) is taken from the pool
// with a lock on its POZNAMKY row, asked for in the current net mode; a new note takes any free
// slot. The pool writes the slot, and the note opens with it.
TEdit_POZNAMKY *Tmainform::openNoteWindow(int key, int parentKey, const QString &parentPath) {
    auto it = m_pools.find(EditorKind::Note);
    if (it == m_pools.end() || !SQLDATA)
        return nullptr;
    int slot = 0;
    const int netMode = SQLDATA->NetMode();
    PooledEditor *editor = key != 0 ? it->second->acquireForRecord(QStringLiteral("POZNAMKY"), key, netMode,
                                                                   [](const QString &table, int k, int mode) { return SQLDATA->LockRecordAsk(table, k, mode); },
                                                                   &slot)
                                    : it->second->acquire(&slot);
    auto *note = dynamic_cast<PooledNoteEditor *>(editor);
    if (!note)
        return nullptr;
    // The send programs are set each time a note opens, so a reused window gets the current
    // configuration.
    note->window()->SetSendPrograms(m_config.irdaPathname, m_config.sendApplicationPathname, m_config.sendApplicationCommand);
    // Pooled windows are reused, and UniqueConnection keeps the notes frame from being connected
    // to the same window twice.
    if (m_notes)
        connect(note->window(), &TEdit_POZNAMKY::noteChanged, m_notes, &TFrame_POZNAMKY::Load, Qt::UniqueConnection);
    note->openNote(key, parentKey, parentPath, slot, netMode);
    return note->window();
}

void Tmainform::showTextEditor() {
    // A modal text editor that lives only for this call.
    TForm_RichEdit form(this);
    form.Frame_Richedit1->SetSendPrograms(m_config.irdaPathname, m_config.sendApplicationPathname, m_config.sendApplicationCommand);
    form.exec();
}

// A second registration for the same kind replaces the earlier pool.
void Tmainform::RegisterEditorFactory(EditorKind kind, EditorPool::Factory factory) {
    m_pools[kind] = std::make_unique<EditorPool>(std::move(factory));
}

// Opens an editor of the given kind. Without a pool it says the part is not available and returns
// nullptr. A request for an existing record with a lock table is locked through LockRecordAsk; a
// new record, or one without a lock table, takes a free slot. The slot is written into a copy of
// the request before the editor opens with it.
PooledEditor *Tmainform::openPooled(EditorKind kind, const QString &lockTable, const EditorRequest &request, const QString &what) {
    auto it = m_pools.find(kind);
    if (it == m_pools.end()) {
        notAvailable(what);
        return nullptr;
    }
    EditorRequest r = request;
    PooledEditor *editor = nullptr;
    if (!r.isNew && !lockTable.isEmpty() && SQLDATA)
        editor = it->second->acquireForRecord(lockTable, r.key, SQLDATA->NetMode(),
                                              [](const QString &table, int key, int mode) { return SQLDATA->LockRecordAsk(table, key, mode); }, &r.slot);
    else
        editor = it->second->acquire(&r.slot);
    if (editor)
        editor->open(r);
    return editor;
}

// Only an editor that is actually in use counts. A pool that gave nothing, or an editor that did
// not open, yields nullptr.
TItemEditor *Tmainform::openNewItem(EditorKind kind, const QDate &date) {
    EditorRequest r;
    r.isNew = true;
    r.date = date;
    PooledEditor *editor = openPooled(kind, QString(), r, kind == EditorKind::Event ? QStringLiteral("Editor událostí") : QStringLiteral("Editor úkolů"));
    TItemEditor *window = nullptr;
    if (kind == EditorKind::Event) {
        if (auto *e = dynamic_cast<PooledEventEditor *>(editor))
            window = e->window();
    } else if (auto *t = dynamic_cast<PooledTaskEditor *>(editor)) {
        window = t->window();
    }
    return window && window->InUse() ? window : nullptr;
}

bool Tmainform::openNewLinked(EditorKind kind, int addressId) {
    TItemEditor *window = openNewItem(kind, QDate::currentDate());
    if (!window)
        return false;
    // The new item is linked to the address. A linking error is shown, but the call still reports
    // success because the window is open.
    const QString error = window->FrameAdresar1->Add(addressId);
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
    return true;
}

// The range is stored before ShowPanel, so a From–To list that is built for the first time inside
// ShowPanel already starts with it. An existing list gets it through SetRange.
void Tmainform::ShowBrowseRange(const QDate &from, const QDate &to) {
    m_browseFrom = from;
    m_browseTo = to;
    ShowPanel(QStringLiteral("BrowsePanel"));
    buildFromToList();
    if (m_browsePanel)
        m_browsePanel->SetRange(from, to);
}

void Tmainform::OpenNewEvent(const QDate &date, const QTime &time) {
    EditorRequest r;
    r.isNew = true;
    r.date = date;
    r.time = time;
    openPooled(EditorKind::Event, QString(), r, QStringLiteral("Editor událostí"));
}

void Tmainform::OpenEvent(int key) {
    EditorRequest r;
    r.key = key;
    openPooled(EditorKind::Event, QStringLiteral("KU"), r, QStringLiteral("Editor událostí"));
}

void Tmainform::OpenAddress(int key) {
    EditorRequest r;
    r.key = key;
    // Key 0 means a new address, so nothing is locked.
    r.isNew = key == 0;
    openPooled(EditorKind::Address, QStringLiteral("ADRESAR_ZAKL"), r, QStringLiteral("Editor adresáře"));
}

void Tmainform::OpenTask(int key) {
    EditorRequest r;
    r.key = key;
    r.isNew = key == 0;
    openPooled(EditorKind::Task, QStringLiteral("UKOLY"), r, QStringLiteral("Editor úkolů"));
}

void Tmainform::OpenJu(int key) {
    EditorRequest r;
    r.key = key;
    r.isNew = key == 0;
    openPooled(EditorKind::Ju, QString(), r, QStringLiteral("Editor JU"));
}

void Tmainform::OpenAddressSpec(int key) {
    if (!SQLDATA)
        return;
    // A separate editor that deletes itself when closed. When Load fails, it is deleted at once
    // and never shown.
    auto *editor = CreateLocalised<TEditadresar>(*SQLDATA, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (!editor->Load(key)) {
        delete editor;
        return;
    }
    editor->show();
}

void Tmainform::OpenAddressCategory(int key) {
    if (!SQLDATA)
        return;
    auto *editor = CreateLocalised<TFormEditCiselnikAdresarKategorie>(*SQLDATA, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (!editor->Load(key)) {
        delete editor;
        return;
    }
    // Saving or deleting a category rebuilds the address strip at once.
    connect(editor, &TFormEditCiselnikAdresarKategorie::categoriesChanged, this, &Tmainform::reloadAddressCategories);
    editor->show();
}

// A category was saved or deleted: the strip of the address list shows the new set at once.
void Tmainform::reloadAddressCategories() {
    if (m_strip.kind != CategoryStripState::Kind::Address)
        return;
    m_strip.kind = CategoryStripState::Kind::None;
    rebuildCategoryStrip(CategoryStripState::Kind::Address);
    if (m_grid->isVisible() && m_stringGrid->isVisible())
        m_stringGrid->Refresh();
}

// Mail imports report progress in the window title: the title is taken when the dialogs are made,
// the text is appended to it, and empty text restores it.
MailFileDialogs Tmainform::mailFileDialogs() {
    MailFileDialogs dialogs = DefaultMailFileDialogs(this);
    const QString title = windowTitle();
    dialogs.showProgress = [this, title](const QString &text) { setWindowTitle(text.isEmpty() ? title : title + QStringLiteral(" ") + text); };
    return dialogs;
}
void Tmainform::OpenCar(int key) {
    if (!SQLDATA)
        return;
    // Deletes itself when closed; when Open fails it is deleted at once.
    auto *editor = CreateLocalised<Tedit_KJ_AUTO>(*SQLDATA, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (!editor->Open(key)) {
        delete editor;
        return;
    }
    // A saved car shows in the trip entry's list of cars at once.
    connect(editor, &Tedit_KJ_AUTO::saved, this, [this] {
        if (m_tripEntry && m_tripEntry->isVisible())
            m_tripEntry->ReloadLists();
    });
    editor->show();
}

// The trip entry is made once, on its first showing with a connection.
void Tmainform::ensureTripEntryView() {
    if (m_tripEntry || !SQLDATA || !SQLDATA->Connected())
        return;
    m_tripEntry = new TFrameZadavaniJizd(*SQLDATA, m_ini.get());
    // The filter is worked out on each call from the strip as it is then. Only positive ids count:
    // "3, 0,7" gives categories 3 and 7 with the category filter on, and an empty choice or a
    // calendar strip gives no category filter.
    m_tripEntry->addressFilter = [this] {
        AddressFilter filter;
        filter.readFilter = true;
        filter.groups = Session::groupListText();
        const QString chosen = m_strip.kind == CategoryStripState::Kind::Address ? m_strip.filter() : QString();
        for (const QString &id : chosen.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (id.trimmed().toInt() > 0)
                filter.categories << id.trimmed().toInt();
        filter.categoryFilter = !filter.categories.isEmpty();
        return filter;
    };
    View(ViewKind::TripEntry)->setContent(m_tripEntry);
}
// QDialog::open shows the dialog window-modal and returns at once. A failed Open closes the
// dialog, which deletes it.
void Tmainform::OpenCalendarCategory(int key) {
    if (!SQLDATA)
        return;
    auto *dialog = CreateLocalised<TForm_KategorieKalendare>(*SQLDATA, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (!dialog->Open(key)) {
        dialog->close();
        return;
    }
    connect(dialog, &TForm_KategorieKalendare::categoriesChanged, this, [this] {
        ReloadCategoryStrip();
        DbChanged();
    });
    dialog->open();
}

// Rebuilds the strip of whatever kind it shows, and tells the calendar views when it is the
// calendar strip. Without a strip it does nothing.
void Tmainform::ReloadCategoryStrip() {
    const CategoryStripState::Kind kind = m_strip.kind;
    if (kind == CategoryStripState::Kind::None)
        return;
    m_strip.kind = CategoryStripState::Kind::None;
    rebuildCategoryStrip(kind);
    if (kind == CategoryStripState::Kind::Calendar)
        Q_EMIT categoryFilterChanged(m_strip.filter(), m_strip.anyCategoryMode());
}
// Opens a record through the generic editor. A positive key is locked in the table of its edit
// definition, and an unknown definition opens without a lock.
void Tmainform::OpenGenericEditor(int key, int editDefinition) {
    EditorRequest r;
    r.key = key;
    r.isNew = key == 0;
    r.definition = editDefinition;
    const EditCatalogueEntry *e = FindEditDefinition(editDefinition);
    // A negative key is a new row of that parent: nothing to lock yet.
    openPooled(EditorKind::Generic, e && key > 0 ? QString::fromLatin1(e->table) : QString(), r, QStringLiteral("Editor záznamu"));
    // The mass definitions may have changed: today's JUs are made anew (the editor of
    // definition 2 is modal, so it has closed by now).
    if (editDefinition == 2)
        GenerateJu();
}

void Tmainform::OpenNewRecord(int editDefinition) {
    EditorRequest r;
    r.isNew = true;
    r.definition = editDefinition;
    // The new-record editor is modal, so the JU generation below runs only after it has closed.
    r.modal = true;
    openPooled(EditorKind::Generic, QString(), r, QStringLiteral("Editor záznamu"));
    if (editDefinition == 2)
        GenerateJu();
}

void Tmainform::OpenUser(int key) {
    if (!SQLDATA)
        return;
    // A separate editor that deletes itself when closed; it is shown even when Load fails.
    auto *editor = CreateLocalised<Tedit_UZIVATEL>(*SQLDATA, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->Load(key);
    editor->show();
}

void Tmainform::OpenUserGroup(int key) {
    if (!SQLDATA)
        return;
    auto *editor = CreateLocalised<Tedit_UZIVSKUPINA>(*SQLDATA, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->Load(key);
    editor->show();
}

// ---------------------------------------------------------------------------------------------

void Tmainform::toggleBookDrive() {
    // Any value other than 1 counts as hidden, so the toggle makes it 1; a 1 becomes 0. The page
    // also stays hidden in lite mode.
    const bool show = m_config.kjVisible != 1;
    m_config.kjVisible = show ? 1 : 0;
    setPageVisible(QStringLiteral("LOP_BookDrive"), show && m_config.lite != 1);
    // Written to [KJ] visible in the program's configuration file. A failed write shows the file's
    // path and the error, but the new state still holds for this run.
    if (m_ini && !m_ini->writeInteger(QStringLiteral("KJ"), QStringLiteral("visible"), show ? 1 : 0))
        prompt().message(QStringLiteral("Nastavení nelze uložit do souboru ") + m_ini->path() + QStringLiteral("\r\n")
                             + m_ini->errorString(),
                         Prompt::Kind::Error);
}

void Tmainform::runAtStartup(bool on) {
    XdgAutostart autostart;
    // Enabling registers the program's own path. A failure names the autostart entry it tried.
    const bool ok = on ? autostart.enable(QApplication::applicationFilePath()) : autostart.disable();
    if (!ok)
        prompt().message(QStringLiteral("Automatické spouštění se nepodařilo nastavit (%1).").arg(autostart.entryPath()), Prompt::Kind::Error);
}

void Tmainform::associateExtension() {
    XdgFileAssociation association;
    if (association.associate(QApplication::applicationFilePath()))
        prompt().message(LangText(1020), Prompt::Kind::Information);
    else
        prompt().message(LangText(1021), Prompt::Kind::Error);
}

// The options dialog is made once and kept. ShowStoredValues fills it afresh before each showing.
// A change of periods refreshes the views.
void Tmainform::showOptions() {
    if (!m_options) {
        m_options = CreateLocalised<TFormOptions>(m_ini.get(), &m_config, this);
        connect(m_options, &TFormOptions::periodsChanged, this, [this] { DbChanged(); });
    }
    m_options->ShowStoredValues();
    m_options->exec();
}

void Tmainform::showDisplaySettings() {
    if (!m_display) {
        m_display = CreateLocalised<TFormNastaveni>(this);
        connect(m_display, &TFormNastaveni::calendarApplied, this, [this] { DbChanged(); });
        // A change to the lists reopens the visible list so that its query and colours are made
        // again.
        connect(m_display, &TFormNastaveni::listsApplied, this, [this] {
            // The trips of one car would ask for the car again; that list keeps its own colours.
            if (m_grid->isVisible() && m_stringGrid->isVisible() && m_currentPanel != QLatin1String("KJPrehledJizdKonkretni"))
                openList(m_currentPanel, DescribePanel(m_currentPanel).passCondition ? m_currentCondition : QString());
        });
    }
    m_display->ShowStoredValues();
    m_display->exec();
}

void Tmainform::showLanguage() {
    // Made once and kept. After it closes the views are refreshed, so they redraw in the language
    // that was chosen.
    if (!m_language)
        m_language = CreateLocalised<TForm_Jazyk>(this, this);
    m_language->exec();
    DbChanged();
}

void Tmainform::showPasswordGenerator() {
    if (!m_passwordGenerator)
        m_passwordGenerator = CreateLocalised<TForm_PasswordMD5>(this);
    // Not modal: the generator stays open beside the main window and is only raised when asked for
    // again.
    m_passwordGenerator->show();
    m_passwordGenerator->raise();
}

// The network windows are made on first use and kept for the run. Without a configuration file the
// computer list gets default settings.
NetworkWindows &Tmainform::network() {
    // With the configuration as it was read at start: a new clipboard path takes effect at the
    // next start.
    if (!m_network)
        m_network = std::make_unique<NetworkWindows>(this, m_config.sntpServer, m_config.clipboardPathname,
                                                     m_ini ? ComputerListSettings::read(*m_ini) : ComputerListSettings{});
    return *m_network;
}

void Tmainform::printCalendar() {
    // The suggested period is four weeks: today plus 27 days gives 28 days, both ends included.
    QDate from = QDate::currentDate();
    QDate to = from.addDays(27);
    if (!AskPeriod(QStringLiteral("Tisk kalendáře"), &from, &to))
        return;
    const UserSettings &settings = CurrentUserSettings();
    const QString categories = m_strip.kind == CategoryStripState::Kind::Calendar ? m_strip.filter() : QString();
    // PrintCalendar calls back with the range to print. The events are read for the calendar
    // strip's choice (none for another strip), and the page is composed with the user's holidays,
    // language and first day of the week.
    PrintCalendar(this, from, to, [&](const QDate &f, const QDate &t) {
        QString error;
        const QList<PrintedEvent> events = ReadPrintedEvents(*SQLDATA, f, t, categories, true, true, &error);
        if (!error.isEmpty())
            prompt().message(error, Prompt::Kind::Error);
        CalendarPrintOptions options;
        options.today = QDate::currentDate();
        options.holidayCountry = settings.holidays;
        // Only the first letter of the language is passed on, and 'C' is used when none is set.
        options.language = settings.language.isEmpty() ? QLatin1Char('C') : settings.language.at(0);
        // A first day of the week of 1 means Sunday, and any other value does not.
        options.weekStartsOnSunday = settings.firstDayOfWeek == 1;
        return CalendarPrintHtml(f, t, events, options);
    });
}

// The setter is made on first use and kept for the run.
WallpaperSetter &Tmainform::wallpaperSetter() {
    if (!m_wallpaperSetter)
        m_wallpaperSetter = CreateWallpaperSetter();
    return *m_wallpaperSetter;
}

// The interval is in minutes: 15 gives 900000 ms. Zero or less stops the timer.
void Tmainform::restartWallpaperTimer() {
    const int minutes = CurrentUserSettings().wallpaperInterval;
    if (minutes > 0) {
        Timer_POZADI->setInterval(minutes * 60000);
        Timer_POZADI->start();
    } else {
        Timer_POZADI->stop();
    }
}

void Tmainform::showWallpaperSettings() {
    UserSettings &settings = CurrentUserSettings();
    // The dialog receives the user's folder and interval and may use the setter while it is open.
    TFormPozadi dialog(settings.wallpaperFolder, settings.wallpaperInterval, wallpaperSetter(), this);
    dialog.exec();
    // The values are read back however the dialog was closed, then saved. Restarting the timer
    // also resumes one that a refusal had stopped.
    settings.wallpaperFolder = dialog.folder();
    settings.wallpaperInterval = dialog.interval();
    SaveUserSettings();
    restartWallpaperTimer();
}

// askedFor is true for the menu command and false for the timer. An empty error means the picture
// was changed, and nothing is said.
void Tmainform::nextWallpaper(bool askedFor) {
    QString error;
    const QString folder = CurrentUserSettings().wallpaperFolder;
    const QString file = Wallpaper::next(folder, wallpaperSetter(), &error);
    if (error.isEmpty())
        return;
    // The timer would repeat a refusal every few minutes: it stops until the settings change.
    if (!askedFor)
        Timer_POZADI->stop();
    QMessageBox::warning(this, QStringLiteral("Zorva"),
                         askedFor ? error : error + QStringLiteral("\n\nAutomatická změna obrázku je vypnuta do další změny nastavení plochy."));
}

void Tmainform::showSqlConsole() {
    // SqlConsole::MayOpen decides from the superadmin setting and the administrator right;
    // everyone else gets a warning.
    if (!SqlConsole::MayOpen(m_config.superadmin, Session::isAdministrator())) {
        QMessageBox::warning(this, QStringLiteral("Zorva"), QStringLiteral("Přímý přístup do databáze má jen správce."));
        return;
    }
    TPagesDlgSQLMANAGER console(*SQLDATA, {m_config.dbUsername, m_config.dbPassword}, this);
    // A row of any table opens in the generic editor, by the table's INI layout or its columns.
    console.openRecord = [&console](const QString &table, int key) {
        TFormEdit editor(*SQLDATA, 0, &console);
        if (editor.OpenTable(table, key))
            editor.exec();
        return true;
    };
    console.exec();
}

void Tmainform::showCalculator() {
    // One calculator for the run, kept with its history between uses.
    if (!m_calculator) {
        // The calculator has no parent and does not count as a window that ends the program. It is
        // deleted later, when the main window is destroyed.
        m_calculator = new TForm_MKKALK(nullptr);
        m_calculator->setAttribute(Qt::WA_QuitOnClose, false);
        connect(this, &QObject::destroyed, m_calculator, &QObject::deleteLater);
    }
    m_calculator->show();
    m_calculator->raise();
    m_calculator->activateWindow();
}

void Tmainform::showAbout() {
    if (!m_about) {
        // The wait cursor covers the dialog's construction, which only happens on first use.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_about = new TFormAbout(this);
        QApplication::restoreOverrideCursor();
    }
    m_about->exec();
}

void Tmainform::openHelp() {
    // The help page is help/index.html in the program's folder. Before Start the path of the
    // running executable stands in for the program path.
    const QString path = QDir(ProgramFolder(m_programPath.isEmpty() ? QApplication::applicationFilePath() : m_programPath))
                             .filePath(QStringLiteral("help/index.html"));
    if (QFileInfo::exists(path) && desktopShell().open(path))
        return;
    // Without the file, or without a program to show it, the help built into the program.
    if (!m_help) {
        // The built-in help is made once from the page in the program's resources and kept for
        // later calls.
        m_help = new QDialog(this);
        m_help->setObjectName(QStringLiteral("Form_Napoveda"));
        m_help->setWindowTitle(QStringLiteral("ZORVA - Nápověda"));
        auto *layout = new QVBoxLayout(m_help);
        auto *text = new QTextBrowser(m_help);
        text->setObjectName(QStringLiteral("TB_Napoveda"));
        QFile page(QStringLiteral(":/zorva/help/index.html"));
        page.open(QIODevice::ReadOnly);
        text->setHtml(QString::fromUtf8(page.readAll()));
        layout->addWidget(text);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, m_help);
        connect(buttons, &QDialogButtonBox::rejected, m_help, &QDialog::close);
        layout->addWidget(buttons);
        m_help->resize(700, 560);
    }
    m_help->show();
    m_help->raise();
}

void Tmainform::openWebPage(const QString &path) {
    // Without a connection the schema version sent is 0.
    const int version = SQLDATA && SQLDATA->Connected() ? SQLDATA->SchemaVersion() : 0;
    const QString url = QLatin1String(kProductWebHost) + path + VersionText(version, CurrentUserSettings().language);
    if (!desktopShell().open(url))
        prompt().message(QStringLiteral("Adresu %1 se nepodařilo otevřít.").arg(url), Prompt::Kind::Error);
}

// ---------------------------------------------------------------------------------------------
// The events overview, the From–To list and the calendar's exchange with other programs.

TFormPrehledUdalosti *Tmainform::ShowOverviewOfDays(const QDate &first, int days) {
    TFormPrehledUdalosti *w = m_overviews ? m_overviews->acquire() : nullptr;
    if (!w)
        return nullptr;
    for (int i = 0; i < qMax(1, days); ++i)
        w->ShowDay(i == 0, first.addDays(i));
    w->show();
    w->raise();
    return w;
}

TFormPrehledUdalosti *Tmainform::ShowAddressOverview(int address) {
    TFormPrehledUdalosti *w = m_overviews ? m_overviews->acquire() : nullptr;
    if (!w)
        return nullptr;
    w->ShowAddress(address);
    w->show();
    w->raise();
    return w;
}

TFormPrehledUdalosti *Tmainform::ShowOrderOverview(const QString &order) {
    TFormPrehledUdalosti *w = m_overviews ? m_overviews->acquire() : nullptr;
    if (!w)
        return nullptr;
    w->ShowOrder(order);
    w->show();
    w->raise();
    return w;
}

// Each kind opens its own editor; the invoice, inspection, statement and goods rows use the
// generic editor with a fixed edit definition for each. Trips and rows without a kind open
// nothing.
void Tmainform::openOverviewItem(int kind, int key) {
    switch (OverviewKind(kind)) {
    case OverviewKind::Address: OpenAddress(key); break;
    case OverviewKind::Event: OpenEvent(key); break;
    case OverviewKind::Task: OpenTask(key); break;
    case OverviewKind::Note: OpenNote(key, 0, QString()); break;
    case OverviewKind::Inspection: OpenGenericEditor(key, 11); break;
    case OverviewKind::IssuedInvoice: OpenGenericEditor(key, 27); break;
    case OverviewKind::ReceivedInvoice: OpenGenericEditor(key, 30); break;
    case OverviewKind::StatementLine: OpenGenericEditor(key, 63); break;
    case OverviewKind::Goods: OpenGenericEditor(key, 48); break;
    case OverviewKind::None:
    case OverviewKind::Trip: break;
    }
}

// The From–To list is made once, with the strip's current filter and any range stored by
// ShowBrowseRange. Later filter changes reach it through categoryFilterChanged.
void Tmainform::buildFromToList() {
    if (m_browsePanel || !SQLDATA)
        return;
    m_browsePanel = new TBrowsePanel(*SQLDATA, View(ViewKind::BrowsePanel));
    m_browsePanel->SetCategoryFilter(m_strip.filter(), m_strip.anyCategoryMode());
    // A start without an end gives a range of that one day.
    if (m_browseFrom.isValid())
        m_browsePanel->SetRange(m_browseFrom, m_browseTo.isValid() ? m_browseTo : m_browseFrom);
    m_browsePanel->openEvent = [this](int key) { OpenEvent(key); };
    m_browsePanel->newEvent = [this](const QDate &date, const QTime &time) { OpenNewEvent(date, time); };
    m_browsePanel->copyEvent = [this](int key) {
        if (SQLDATA && ShowEventCopyDialog(*SQLDATA, key, this))
            DbChanged();
    };
    connect(this, &Tmainform::categoryFilterChanged, m_browsePanel, &TBrowsePanel::SetCategoryFilter);
    View(ViewKind::BrowsePanel)->setContent(m_browsePanel);
}

namespace {

// The store the configuration names; text 1015 when there is none.
std::unique_ptr<PimStore> configuredStore(IniFile *ini) {
    // The file may have been named since start.
    if (ini)
        ini->reload();
    std::unique_ptr<PimStore> store = ini ? ConfiguredPimStore(ini->readString(QStringLiteral("MAIN"), QStringLiteral("pim_calendar")),
                                                               ini->readString(QStringLiteral("MAIN"), QStringLiteral("pim_contacts")))
                                          : nullptr;
    if (!store)
        prompt().message(LangText(1015), Prompt::Kind::Error);
    return store;
}

// Text number text with "%s" replaced by the count; for example, 12 puts "12" in its place.
QString countText(int text, int count) { return LangText(text).replace(QStringLiteral("%s"), QString::number(count)); }

}  // namespace

void Tmainform::ImportFromPimStore() {
    std::unique_ptr<PimStore> store = configuredStore(m_ini.get());
    if (!store || !SQLDATA)
        return;
    TImportKU dialog(*SQLDATA, *store, this);
    dialog.exec();
    // The views are refreshed only when the import wrote at least one event.
    if (dialog.lastReport().written > 0)
        DbChanged();
}

void Tmainform::ClearPimStore() {
    std::unique_ptr<PimStore> store = configuredStore(m_ini.get());
    // Nothing is cleared unless the user agrees to text 1016.
    if (!store || !prompt().ask(LangText(1016)))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const int removed = store->ClearEvents(&error);
    QApplication::restoreOverrideCursor();
    // A negative count means the store failed, and its error is shown; otherwise the number of
    // removed events is reported.
    if (removed < 0)
        prompt().message(error, Prompt::Kind::Error);
    else
        prompt().message(countText(1003, removed), Prompt::Kind::Information);
}

void Tmainform::ExportToPimStore() {
    std::unique_ptr<PimStore> store = configuredStore(m_ini.get());
    if (!store || !SQLDATA)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every event the user may read, inactive ones too, whatever the strip shows.
    const QList<PimEvent> events = ReadEventsForExport(*SQLDATA, QDate(1, 1, 1), QDate(9999, 12, 31));
    QString error;
    const bool ok = store->AddEvents(events, &error);
    QApplication::restoreOverrideCursor();
    if (!ok)
        prompt().message(error, Prompt::Kind::Error);
    else
        prompt().message(countText(1004, int(events.size())), Prompt::Kind::Information);
}

void Tmainform::ExportOrganiserCsv() {
    if (!SQLDATA)
        return;
    QDate from, to;
    // A cancelled date range or an empty file name stops before anything is read.
    if (!AskDateRange(this, from, to))
        return;
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("*.csv"));
    if (path.isEmpty())
        return;
    const QString caption = windowTitle();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString keys = m_strip.filter();
    // The events are read for the strip's current keys, by main category unless the strip is in
    // any-category mode.
    const QList<ExportedEvent> events = ReadExportedEvents(*SQLDATA, keys, !m_strip.anyCategoryMode(), from, to, false);
    // While the file is written the title starts with the number of events, and afterwards it is
    // restored.
    setWindowTitle(QString::number(events.size()) + QStringLiteral(" - ") + caption);
    QSaveFile file(path);
    const QByteArray bytes = OrganiserCsv(events);
    // QSaveFile writes to a temporary file. Success needs every byte written and CommitWhole to
    // succeed; when any step fails, the error goes to the user.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && CommitWhole(file);
    setWindowTitle(caption);
    QApplication::restoreOverrideCursor();
    if (!ok)
        prompt().message(path + QStringLiteral(": ") + file.errorString(), Prompt::Kind::Error);
    else
        prompt().message(countText(1006, int(events.size())), Prompt::Kind::Information);
}

void Tmainform::UploadToReminderService() {
    if (!SQLDATA)
        return;
    const UserSettings &settings = CurrentUserSettings();
    ReminderUploadSettings s;
    s.address = settings.reminderAddress;
    s.password = settings.reminderPassword;
    // The login is made from the installation id in the configuration file and the current user's
    // login in uzivatel.
    s.login = ReminderLogin(m_ini ? m_ini->readString(QStringLiteral("MAIN"), QStringLiteral("installation_id")) : QString(),
                            SQLDATA->SelectStr(QStringLiteral("Select login from uzivatel where (uzivatel_id=") + QString::number(Session::currentUserId())
                                               + QStringLiteral(");")));
    s.categoryList = m_strip.filter();
    s.mainCategoryMode = !m_strip.anyCategoryMode();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each message from the upload is shown with the normal cursor, and the wait cursor comes back
    // afterwards, so the user is never asked under a busy cursor.
    const ReminderUploadResult r = UploadReminders(*SQLDATA, s, QDate::currentDate(), [this](const QStringList &lines) {
        QApplication::restoreOverrideCursor();
        prompt().message(lines.join(QLatin1Char('\n')), Prompt::Kind::Plain);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    });
    QApplication::restoreOverrideCursor();
    // The result is shown after the wait cursor is gone: text 1149 with the error on failure, text
    // 1150 on success.
    if (!r.ok)
        prompt().message(LangText(1149) + QLatin1Char('\n') + r.error, Prompt::Kind::Error);
    else
        prompt().message(LangText(1150), Prompt::Kind::Information);
}
