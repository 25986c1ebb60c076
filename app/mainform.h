#pragma once
#include "app/core/categorystrip.h"
#include "app/core/editorpool.h"
#include "app/core/mainmessages.h"
#include "app/core/panels.h"
#include "app/core/programentry.h"
#include "app/core/shelltables.h"
#include "app/workview.h"
#include "data/configuration.h"
#include "localisation/widgets/formlokalizace.h"

#include <QFrame>
#include <QMainWindow>
#include <QPointer>
#include <QStyle>

#include <functional>
#include <map>
#include <memory>

class QAction;
class TFrame_POZNAMKY;
class TFrameZadavaniJizd;
class TEdit_POZNAMKY;
class TFrame_MonthView;
class TFrame_YearView;
class AddressEditors;
struct MailFileDialogs;
class QCheckBox;
class QDialog;
class QLabel;
class QMenu;
class QScrollArea;
class QStatusBar;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class QToolBox;
class QVBoxLayout;
class AlarmScheduler;
class JuAlarmWindows;
class JuDelivery;
class AlarmWindows;
class ClockWatch;
class WallpaperSetter;
class NetworkWindows;
class IniFile;
class LoginUi;
class SingleInstance;
class StartupController;
class DatabaseStartupServices;
class TFormAbout;
class TFormNastaveni;
class TFormOptions;
class TForm_Jazyk;
class TForm_PasswordMD5;
class TSQLDATA;
class TFrameStringGrid;
class OverviewWindows;
class TBrowsePanel;
class TFormPrehledUdalosti;

// The main window: tool bar, navigation bar, the work area with one view at a time, the
// category strip, the menus, the tray icon, the timers and the switchboard of editors.
class Tmainform : public TFormLokalizace<QMainWindow>, public EditorSwitchboard {
    Q_OBJECT
public:
    // Builds the window; nothing reaches the database until Start().
    explicit Tmainform(QWidget *parent = nullptr);
    ~Tmainform() override;

    // Start-up: configuration, connection (creating the database on the first run), schema
    // gate, log-in, the work area, tray icon and timers. False when no user is logged in: the
    // program then ends. programPath names the configuration file (its path with ".ini").
    bool Start(const QString &programPath, const StartupCommand &command, LoginUi &loginUi, SingleInstance *instance);
    // The orderly end: settings, record locks, log-out, disconnect. Runs once.
    void Shutdown();

    // The view switch: hides every view, shows the one for name (a fixed view or the name of a
    // browse definition) with the category strip it needs.
    void ShowPanel(const QString &name, const QString &condition = {});
    QString CurrentPanel() const { return m_currentPanel; }
    QString CurrentCondition() const { return m_currentCondition; }

    // Asks for a period (title, starting values in *from and *to); false when cancelled. The
    // dialog, unless a test answers in its place.
    std::function<bool(const QString &title, QDate *from, QDate *to)> AskPeriod;
    // Asks for a car and an optional period (the trips of one car); false when cancelled.
    std::function<bool(int *carId, QDate *from, QDate *to)> AskCar;

    // 1125: another station (or this one) changed the database.
    void DbChanged();
    // 1175: a parameter waits in the hand-over file (text as read; ok false when unreadable).
    void ParamHandOver(const QString &text, bool ok);
    // An item file opened as its kind's new record: shown in a new editor, or (silent) saved at
    // once without any window. False when the file was refused or nothing could be opened; the
    // reason has been said. withRtf takes the note from the ".rtf" side file of the copies.
    bool OpenItemFile(const QString &path, bool withRtf, bool silent);
    // "Import více položek najednou ze souborů typu ZORVA" for a chosen folder: asks text 1123,
    // then imports every file silently; returns how many were saved.
    int ImportItemFolder(const QString &folder);
    // The dialogs of the two menu entries, unless a test answers in their place (empty cancels).
    std::function<QString()> AskItemFile;
    std::function<QString()> AskItemFolder;
    // 1176: the events overview at start, as the user's settings say.
    void StartOverview();

    // The editor messages.
    void ShowBrowseRange(const QDate &from, const QDate &to) override;
    void OpenNewEvent(const QDate &date, const QTime &time) override;
    void OpenEvent(int key) override;
    void OpenAddressSpec(int key) override;
    void OpenCar(int key) override;
    void OpenUser(int key) override;
    void OpenUserGroup(int key) override;
    void OpenAddressCategory(int key) override;
    void OpenAddress(int key) override;
    void OpenTask(int key) override;
    void OpenJu(int key) override;
    void OpenCalendarCategory(int key) override;
    void OpenGenericEditor(int key, int editDefinition) override;
    // A new record of an edit definition in a modal editor (the main window's buttons).
    void OpenNewRecord(int editDefinition);

    // The pooled editor kinds; the parts that build the editors register their factories.
    enum class EditorKind { Event, Address, Task, Note, Ju, Overview, Generic };
    void RegisterEditorFactory(EditorKind kind, EditorPool::Factory factory);
    // The notes view (made when the page is first shown with a database) and its editors: a
    // note by key with the path of its parent, or a new note under parentKey (0: top level).
    TFrame_POZNAMKY *NotesView() const { return m_notes; }
    TFrameZadavaniJizd *TripEntryView() const { return m_tripEntry; }
    // The month and the year view inside their work views.
    TFrame_MonthView *MonthView() const { return m_monthView; }
    TFrame_YearView *YearView() const { return m_yearView; }
    // False when no window could be had (a full pool, a refused record lock).
    bool OpenNote(int key, int parentKey, const QString &parentPath);
    // The events overview in a free window of its pool: the days from first on (today and the
    // days after it at start), or one address-book entry. Null when the pool is full (1022).
    TFormPrehledUdalosti *ShowOverviewOfDays(const QDate &first, int days);
    TFormPrehledUdalosti *ShowAddressOverview(int address);
    TFormPrehledUdalosti *ShowOrderOverview(const QString &order);
    // The From–To list inside its work view.
    TBrowsePanel *FromToList() const { return m_browsePanel; }
    // The calendar's exchange with the personal-information store (text 1015 when none is
    // configured: MAIN/pim_calendar, with the contacts in MAIN/pim_contacts, in the INI file), the
    // other organiser and the reminder service.
    void ImportFromPimStore();
    void ClearPimStore();
    void ExportToPimStore();
    void ExportOrganiserCsv();
    void UploadToReminderService();

    // The navigation page shown (its object name), and the one for a stored page key.
    QString CurrentPage() const;
    void SelectPageByKey(const QString &key);

    // What a test or the category strip needs to see.
    TFrameWorkView *View(ViewKind kind) const;
    TFrameWorkView *BrowseGrid() const { return m_grid; }
    TFrameStringGrid *StringGrid() const { return m_stringGrid; }
    QList<QWidget *> WorkViews() const;
    const CategoryStripState &CategoryStrip() const { return m_strip; }
    void SetCategoryStrip(const CategoryStripState &state);
    void SetCategoryChecked(int index, bool checked);
    void BulkCategoryChange(CategoryStripState::Bulk change);
    const Configuration &Config() const { return m_config; }
    // The alarm scheduler of the logged-in user (null before Start) and its windows.
    AlarmScheduler *Alarms() const { return m_alarms.get(); }
    AlarmWindows *AlarmWindowsSink() const { return m_alarmWindows.get(); }
    // The delivery of JU messages of the logged-in user (null before Start) and its window.
    JuDelivery *JuMessages() const { return m_juDelivery.get(); }
    JuAlarmWindows *JuWindows() const { return m_juWindows.get(); }
    // TimerJU's work: the due JUs one after another, the timer off meanwhile.
    void TimerJUTimer();
    // VYGENERUJ_JU_Z_HROMADNYCH for the logged-in user, then the lists reload.
    void GenerateJu();
    // The last delivery error shown in the status bar (empty after a good run).
    QString LastJuError() const { return m_lastJuError; }
    // The calendar categories were changed (the categories dialog): the strip is built anew.
    void ReloadCategoryStrip();

Q_SIGNALS:
    // The chosen categories of the strip changed: every view that shows events or tasks reloads
    // with the keys (joined by ",", "0" when none is chosen) and the mode (true: any category,
    // false: the main category only).
    void categoryFilterChanged(const QString &categoryKeys, bool anyCategoryMode);

public:
    // Applies the page visibility of a configuration (tests; Start does it from the file).
    void ApplyConfiguration(const Configuration &config);

    QToolBar *JvSpeedBar1 = nullptr;
    QToolBox *JvLookOut1 = nullptr;
    QWidget *Panel1 = nullptr;
    QScrollArea *Panel2 = nullptr;
    QWidget *Panel_kategorie = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QMenu *PopupMenu1 = nullptr, *PopupMenuKategorie = nullptr, *PopupMenu_JF = nullptr;
    QMenu *menu_Special = nullptr, *Menu_Tools = nullptr, *Menu_Options = nullptr, *Menu_Help = nullptr;
    QTimer *Timer1 = nullptr, *Timer_ZIVOT = nullptr, *TimerJU = nullptr, *Timer_POZADI = nullptr;
    QAction *Adressar = nullptr, *Calendar = nullptr, *Month = nullptr, *Schedule = nullptr, *Year = nullptr,
            *Notes = nullptr, *CalendarNewItem = nullptr, *AdressarNew = nullptr, *ScheduleNew = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildActions();
    void buildToolBar();
    void buildNavigation();
    void buildWorkArea();
    void buildMenus();
    void buildTray();
    void buildTimers();
    // What a table entry does when it is used.
    std::function<void()> commandFor(const ShellEntry &entry);
    static QStyle::StandardPixmap standardIcon(ShellIcon icon);
    void setPageVisible(const QString &pageName, bool visible);
    void rebuildCategoryStrip(CategoryStripState::Kind kind);
    void layoutCategoryBoxes();
    void categoryChanged();
    void refreshStripViews();
    void describeCalendarViews();
    // The strip's choice into the month and year views, and a rebuild of the visible ones.
    void refreshCalendarViews();
    void buildCalendarViews();
    bool openList(const QString &name, const QString &condition);
    void storeCategorySelection();
    void applyAdministratorRights();
    void keepOnScreen();
    void firstActivation();
    void onActivated();
    void bringToFront();
    void timer1Tick();
    void heartbeat();
    PooledEditor *openPooled(EditorKind kind, const QString &lockTable, const EditorRequest &request, const QString &what);
    // A new event or task editor (today), as opened for a copy or a linked address; null when the
    // pool gave none.
    class TItemEditor *openNewItem(EditorKind kind, const QDate &date);
    // OpenNote's window (null when the pool gave none; not in use when the note could not be loaded).
    TEdit_POZNAMKY *openNoteWindow(int key, int parentKey, const QString &parentPath);
    bool openNewLinked(EditorKind kind, int addressId);
    void notAvailable(const QString &what);
    void showListForPeriod(const QString &name);
    void showInspectionsDue(const QString &caption);
    void toggleBookDrive();
    void runAtStartup(bool on);
    void associateExtension();
    void showOptions();
    void showDisplaySettings();
    void showLanguage();
    void showPasswordGenerator();
    void showAbout();
    void showCalculator();
    void printCalendar();
    void ensureNotesView();
    void ensureTripEntryView();
    void reloadAddressCategories();
    MailFileDialogs mailFileDialogs();
    void showTextEditor();
    NetworkWindows &network();
    void openHelp();
    void openWebPage(const QString &path);

    Configuration m_config;
    std::unique_ptr<IniFile> m_ini;
    QString m_programPath;
    std::unique_ptr<TSQLDATA> m_db;
    std::unique_ptr<DatabaseStartupServices> m_services;
    std::unique_ptr<StartupController> m_controller;
    std::unique_ptr<ClockWatch> m_clockWatch;
    std::unique_ptr<AlarmWindows> m_alarmWindows;
    std::unique_ptr<AlarmScheduler> m_alarms;
    std::unique_ptr<JuAlarmWindows> m_juWindows;
    std::unique_ptr<JuDelivery> m_juDelivery;
    QString m_lastJuError;
    // "Zobraz" of a JU: the editor of its source record; false when none could be opened.
    bool openJuSource(int kind, int key);
    std::unique_ptr<NetworkWindows> m_network;
    QPointer<SingleInstance> m_instance;
    bool m_started = false;
    bool m_shutDown = false;
    bool m_paramPending = false;
    bool m_firstActivationDone = false;

    std::map<ViewKind, TFrameWorkView *> m_views;
    TFrameWorkView *m_grid = nullptr;
    TFrameStringGrid *m_stringGrid = nullptr;
    QLabel *m_loggedInLabel = nullptr;
    QVBoxLayout *m_workLayout = nullptr;
    QString m_currentPanel;
    QString m_currentCondition;
    QList<QWidget *> m_pages;  // every navigation page in its order, shown or not
    std::map<QString, QString> m_pageCaptions;

    CategoryStripState m_strip;
    QList<QCheckBox *> m_boxes;
    bool m_bulkChange = false;

    std::map<EditorKind, std::unique_ptr<EditorPool>> m_pools;
    TFrame_POZNAMKY *m_notes = nullptr;
    TFrameZadavaniJizd *m_tripEntry = nullptr;
    TFrame_MonthView *m_monthView = nullptr;
    TFrame_YearView *m_yearView = nullptr;
    std::unique_ptr<AddressEditors> m_addressEditors;
    QSystemTrayIcon *m_tray = nullptr;
    TFormAbout *m_about = nullptr;
    QDialog *m_help = nullptr;
    QWidget *m_calculator = nullptr;
    std::unique_ptr<WallpaperSetter> m_wallpaperSetter;
    WallpaperSetter &wallpaperSetter();
    void restartWallpaperTimer();
    void showWallpaperSettings();
    void nextWallpaper(bool askedFor);
    void showSqlConsole();
    TFormOptions *m_options = nullptr;
    TFormNastaveni *m_display = nullptr;
    TForm_Jazyk *m_language = nullptr;
    TForm_PasswordMD5 *m_passwordGenerator = nullptr;
    QDate m_browseFrom, m_browseTo;
    std::unique_ptr<OverviewWindows> m_overviews;
    TBrowsePanel *m_browsePanel = nullptr;
    void buildFromToList();
    void openOverviewItem(int kind, int key);
};
