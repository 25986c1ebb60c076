#pragma once
#include <QString>

// The main window's actions, navigation pages and buttons, tool bar and menus as tables of plain
// entries. The window composes itself from them; a new entry point is a new row, and an entry
// that is not there yet is a row whose command is NotAvailable.

// What an entry does when it is used.
enum class ShellCommand {
    NotAvailable,      // says that this part of the program is not there yet (with the caption)
    Panel,             // ShowPanel(argument)
    Action,            // triggers the action named argument
    PeriodList,        // asks for a period, then opens the list argument with its condition
    DuePeriodList,     // asks for a period, then the inspections due in it
    Submenu,           // a menu named name inside the place; its items name it as their place
    Separator,
    JfSumsMenu,        // pops up PopupMenu_JF at the cursor
    ImportCsv,         // argument "TABLE CODE"
    ImportDbf,         // argument "TABLE CODE"
    ExportCsv,         // argument "TABLE CODE"
    ImportViran,
    GpcPreview,
    GpcImport,
    Outlook,           // says that Outlook is not on this computer
    ToggleNavigation,
    Calculator,
    TextEditor,        // the rich-text editor window, modal
    PasswordGenerator,
    Scramble,
    ToggleBookDrive,
    RunAtStartup,
    NotRunAtStartup,
    AssociateExtension,
    DisplaySettings,
    Options,
    Language,
    Help,
    HomePage,
    NewVersion,
    About,
    NewEvent,          // a new event today
    NewAddress,
    NewTask,
    NewJu,
    Maximize,
    Quit,
    CheckAllCategories,
    UncheckAllCategories,
    InvertCategories,
    ClockSynchronisation,  // the clock window
    ComputerList,
    ClipboardMonitor,
    SaveToNetClipboard,
    LoadFromNetClipboard,
    ConvertClipboardToText,
    WallpaperSettings,     // the desktop picture window
    NextWallpaper,         // the next random picture of the folder, now
    SqlConsole,            // the administrator's direct access to the database
    AssignMailFile,    // the addresses named in one e-mail file get it attached
    AssignMailFolder,  // the same for every file of a folder
    FetchMailbox,      // the messages of the FILE_POP_GET mailbox, saved and attached
    NewRecord,             // a new record of edit definition argument (a number), modal
    PrintCalendar,         // asks for a period, then the calendar of it in the print window
    PrintLabels,           // blank numbered labels
    PrintPostalOrder,      // the postal order form A
    GpcPairing,            // a GPC file's records paired with invoices one by one in the pairing window
    StatementPairing,      // the imported statement lines paired with invoices automatically
    BalanceRecalculation,  // every bank account's totals and balance from its lines
    StatementOverview,     // the statement overview report
    PimImport,             // the store's events into the calendar (the import window)
    PimClear,              // every event of the store removed, after a question
    PimExport,             // every readable event into the store
    OrganiserExport,       // a date range as the other organiser's CSV file
    ReminderUpload,        // the coming ten days to the e-mail reminder service
    InvoiceSummary,        // asks for a period, then the HTML summary of invoices
    InvoiceFormulas,       // the invoice formula settings
    GoodsAssignment,       // moves the goods of settled proformas onto their invoices
    PostalReport,          // the postal sheet of chosen invoices' customers
    WebExport,             // the goods export to the web shop ("Export dat"), modal
    PrintLogBook,          // the print dialog of the log book, then the book in the print window
    ImportItemFile,        // one ".zorva" item file into its editor, shown
    ImportItemFolder,      // every ".zorva" file of a folder, saved without windows
};

enum ShellFlag : unsigned {
    kHidden = 1,          // made, but not shown
    kAdministrator = 2,   // enabled only for an administrator
};

// Icons of the tool bar, mapped to the style's standard icons by the window.
enum class ShellIcon { None, Panel, Month, Address, Tasks, FromTo, Notes, Calculator, Year, DayInfo, Passwords };

struct ShellEntry {
    const char *place;    // the page, menu, tool bar or action list the entry belongs to
    const char *name;     // object name: the key of the window table
    const char *caption;  // Czech caption (the window table gives the other languages)
    ShellCommand command = ShellCommand::NotAvailable;
    const char *argument = nullptr;
    unsigned flags = 0;
    const char *hint = nullptr;
    char shortcut = 0;     // Ctrl+Alt with this letter
    ShellIcon icon = ShellIcon::None;
};

struct ShellTable {
    const ShellEntry *begin_;
    const ShellEntry *end_;
    const ShellEntry *begin() const { return begin_; }
    const ShellEntry *end() const { return end_; }
};

// Actions with their short-cuts (place "ActionList1").
ShellTable ShellActions();
// The navigation pages in their order (place "JvLookOut1").
ShellTable ShellPages();
// The buttons of the navigation pages (place = the page).
ShellTable ShellNavigation();
// The tool bar (place "JvSpeedBar1").
ShellTable ShellToolBar();
// The main menu (top-level menus have the place "MainMenu1"), the tray menu "PopupMenu1", the
// category menu "PopupMenuKategorie" and the invoice sums "PopupMenu_JF".
ShellTable ShellMenus();

// The caption a user sees for a view or list name: the caption of the navigation button, menu
// item or action that opens it; the name itself only when nothing opens it.
QString CaptionForPanel(const QString &panel);
// The entry of the given object name in any table, or null.
const ShellEntry *FindShellEntry(const QString &name);
