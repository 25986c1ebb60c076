/*
 * Holds the main window's entries as five static tables of ShellEntry rows and gives read-only
 * access to them. Each accessor wraps one array as a begin/end range, and FindShellEntry and
 * CaptionForPanel walk several of those ranges in a fixed order, returning the first row that
 * matches. Rows refer to each other only by strings: an Action row's argument is a name in
 * kActions, a navigation row's place is a name in kPages, and a menu row's place is a top-level
 * place or the name of a Submenu row. Renaming any of these names means updating every row that
 * spells it.
 */
#include "shelltables.h"

#include <iterator>

namespace {

using C = ShellCommand;
using I = ShellIcon;

// Actions that other rows trigger by name: tool bar and navigation rows with command Action carry
// one of these names as their argument, so "Month" here is what both SB_MonthPanel and LOB_Month
// fire, and "CalendarNewItem" is fired by LookOutButton1 and LookOutButton3. The eighth field is
// the shortcut letter used with Ctrl+Alt, so 'A' gives Ctrl+Alt+A for the address list; a row that
// stops after its command has no shortcut. The three New rows carry no argument, because their
// commands already say what to create.
const ShellEntry kActions[] = {
    {"ActionList1", "Adressar", "Adresář - Přehled", C::Panel, "BrowseAdresarZakladni", 0, nullptr, 'A'},
    {"ActionList1", "Calendar", "Kalendář - Od Do", C::Panel, "BrowsePanel", 0, nullptr, 'C'},
    {"ActionList1", "Month", "Kalendář - Měsíc", C::Panel, "MonthPanel", 0, nullptr, 'M'},
    {"ActionList1", "Schedule", "Úkoly - Přehled", C::Panel, "BrowseUkoly", 0, nullptr, 'U'},
    {"ActionList1", "Year", "Kalendář - Rok", C::Panel, "YearPanel", 0, nullptr, 'Y'},
    {"ActionList1", "Notes", "Poznámky - přehled", C::Panel, "Poznamky", 0, nullptr, 'N'},
    // Ctrl+Alt+M belongs to the month view alone: a key shared by two actions fires neither.
    {"ActionList1", "CalendarNewItem", "Nová událost", C::NewEvent},
    {"ActionList1", "AdressarNew", "Nová položka", C::NewAddress, nullptr, 0, nullptr, 'P'},
    {"ActionList1", "ScheduleNew", "Nová položka", C::NewTask, nullptr, 0, nullptr, 'X'},
};

// The navigation pages, in the order ShellPages promises. Each row names a page, and kNavigation
// rows use that name as their place, so a button whose place matches no row here belongs to no
// listed page. Only LOP_Setting carries a flag, kAdministrator, which the header defines as
// enabled only for an administrator; its command is written out as NotAvailable, the same value
// every other page gets by default.
const ShellEntry kPages[] = {
    {"JvLookOut1", "LOP_Calendar", "Kalendář"},
    {"JvLookOut1", "LOP_Alarm", "Alarmy"},
    {"JvLookOut1", "LOP_BookDrive", "Kniha jízd"},
    {"JvLookOut1", "LOP_Address", "Adresář"},
    {"JvLookOut1", "LOP_Setting", "Číselníky", C::NotAvailable, nullptr, kAdministrator},
    {"JvLookOut1", "LOP_Schedule", "Úkoly"},
    {"JvLookOut1", "LOP_Notes", "Poznámky"},
    {"JvLookOut1", "LOP_JU", "JU"},
    {"JvLookOut1", "LOP_Revize", "Revize"},
    {"JvLookOut1", "LOP_JF", "Fakturace"},
    {"JvLookOut1", "LOP_PRAV_PL", "Pravidelné platby"},
    {"JvLookOut1", "LOP_ZBOZI", "Zboží"},
    {"JvLookOut1", "LOP_OBCHOD", "Obchod"},
    {"JvLookOut1", "LOP_BANKA", "Banka"},
    {"JvLookOut1", "LOP_ZAKAZKY", "Zakázky"},
};

// Buttons of the navigation pages, grouped by the page name in the first field. Action rows fire a
// kActions entry, Panel rows name a view, and NewRecord rows pass an edit definition number as
// text, the same "1" and "3" the tray menu passes. Four rows carry kHidden: LookOutButton4,
// LookOutButton5, LookOutButton3 and LookOutButtonNewPF. LOB_ZAKAZKY_PREHLED stops after its
// caption, so its command is NotAvailable. Row order matters to CaptionForPanel: Browse_JF is
// opened by both LookOutButtonBrowseJF and LOB_JF_Obdobi, and the earlier row supplies the
// caption.
const ShellEntry kNavigation[] = {
    {"LOP_Calendar", "LOB_Month", "Měsíc", C::Action, "Month"},
    {"LOP_Calendar", "LOB_MonthFromTo", "Od Do", C::Action, "Calendar"},
    {"LOP_Calendar", "LookOutButton1", "Nová událost", C::Action, "CalendarNewItem"},
    {"LOP_Calendar", "LookOutButton2", "Rok", C::Action, "Year"},
    {"LOP_Calendar", "LookOutButton4", "Testovací memo", C::Panel, "MemoPanel", kHidden},
    {"LOP_Calendar", "LookOutButton5", "Den s rozvrhem", C::NotAvailable, nullptr, kHidden},
    {"LOP_Calendar", "LookOutButton3", "Nová událost", C::Action, "CalendarNewItem", kHidden},

    {"LOP_Alarm", "LOB_ListCalendarAlarm", "Kalendář přehled alarmů", C::Panel, "BrowseAlarm"},
    {"LOP_Alarm", "LOB_ListScheduleAlarm", "Úkoly přehled alarmů", C::Panel, "BrowseUkolyAlarm"},

    {"LOP_BookDrive", "LookOutButton13", "Přehled aut", C::Panel, "KJPrehledAut"},
    {"LOP_BookDrive", "LookOutButton14", "Přehled jízd", C::Panel, "KJPrehledJizd"},
    {"LOP_BookDrive", "LookOutButton15", "Zadávání jízd", C::Panel, "ZadavaniJizd"},
    {"LOP_BookDrive", "JvLookOutButton1", "Přehled jízd pro konkrétní vůz", C::Panel, "KJPrehledJizdKonkretni"},
    {"LOP_BookDrive", "LookOutButton7", "Tisk přehledu jízd", C::PrintLogBook},

    {"LOP_Address", "LOB_NewItem", "Nová položka", C::Action, "AdressarNew"},
    {"LOP_Address", "LOB_List", "Přehled", C::Action, "Adressar"},

    {"LOP_Setting", "LOB_CalendarCategory", "Kalendář kategorie", C::Panel, "CiselnikKalendarKategorie"},
    {"LOP_Setting", "LOB_User", "Uživatelé", C::Panel, "Uzivatel"},
    {"LOP_Setting", "LOB_GroupUser", "Skupiny uživatelů", C::Panel, "UzivSkupina"},
    {"LOP_Setting", "LOB_AddressCategory", "Adresář kategorie", C::Panel, "CiselnikAdresarKategorie"},

    {"LOP_Schedule", "LOB_NewItem3", "Nová položka", C::Action, "ScheduleNew"},
    {"LOP_Schedule", "LOB_List3", "Přehled", C::Action, "Schedule"},

    {"LOP_Notes", "LOB_List4", "Přehled", C::Action, "Notes"},

    {"LOP_JU", "LOB_NewJU", "Nová položka JU", C::NewRecord, "1"},
    {"LOP_JU", "LOB_NewHromadneJU", "Nová položka hromadných JU", C::NewRecord, "2"},
    {"LOP_JU", "LOB_SendMessage", "Odeslat zprávu", C::NewRecord, "3"},
    {"LOP_JU", "LOB_BrowseJU", "Přehled JU", C::Panel, "BrowseJU"},
    {"LOP_JU", "LOB_BrowseHromadneJU", "Přehled hromadných JU", C::Panel, "BrowseHromadneJU"},

    {"LOP_Revize", "LOB_Revize", "Seznam revizí", C::Panel, "BrowseElektroRevize"},
    {"LOP_Revize", "LOB_KategorieZarizeni", "Typ kontroly", C::Panel, "BrowseKategorieZarizeni"},
    {"LOP_Revize", "LOB_KonecPlatnosti", "Konec platnosti", C::DuePeriodList},

    {"LOP_JF", "LOB_C_FORMA_UHRADY", "Číselník forem úhrady ", C::Panel, "Browse_C_FORMA_UHRADY"},
    {"LOP_JF", "LookOutButtonBrowseJF", "Seznam faktur", C::Panel, "Browse_JF"},
    {"LOP_JF", "LookOutButtonBrowsePF", "Seznam zálohových faktur", C::Panel, "Browse_JF_PF"},
    {"LOP_JF", "LookOutButtonBrowseFADO", "Seznam přijatých faktur", C::Panel, "Browse_JF_FADO"},
    {"LOP_JF", "LOB_C_TYP_FADO", "Číselník druhů přijatých faktur", C::Panel, "Browse_C_TYP_FADO"},
    {"LOP_JF", "LOB_C_DRUH_PLATBY_JF", "Číselník druhů platby", C::Panel, "Browse_C_DRUH_PLATBY"},
    {"LOP_JF", "LOB_JF_Obdobi", "Seznam faktur za období", C::PeriodList, "Browse_JF"},
    {"LOP_JF", "LOB_JF_Soucty", "Přehled faktur za období - součty", C::JfSumsMenu},
    {"LOP_JF", "LookOutButtonNewJF", "Nová faktura", C::NewRecord, "27"},
    {"LOP_JF", "LookOutButtonNewPF", "Nová zálohová faktura", C::NewRecord, "29", kHidden},
    {"LOP_JF", "LOB_JF_Nastaveni", "Nastavení", C::NewRecord, "28"},
    {"LOP_JF", "LOB_JF_Souhrn", "Souhrnné informace", C::InvoiceSummary},
    {"LOP_JF", "LOB_JF_Vypocty", "Nastavení výpočtů", C::InvoiceFormulas},

    {"LOP_PRAV_PL", "LOB_PRAV_PL_H", "Seznam", C::Panel, "Browse_PRAV_PL_H"},
    {"LOP_PRAV_PL", "LOB_C_DRUH_PLATBY", "Číselník druhů platby", C::Panel, "Browse_C_DRUH_PLATBY"},
    {"LOP_PRAV_PL", "LOB_C_ZPUSOB_PLATBY", "Číselník způsobů platby", C::Panel, "Browse_C_ZPUSOB_PLATBY"},
    {"LOP_PRAV_PL", "LOB_C_MENA", "Číselník měn", C::Panel, "Browse_C_MENA"},

    {"LOP_ZBOZI", "LOB_ZB_SKLAD", "Sklad", C::Panel, "Browse_ZB_SKLAD"},
    {"LOP_ZBOZI", "LOB_ZB_BARVA", "Barva", C::Panel, "Browse_ZB_BARVA"},
    {"LOP_ZBOZI", "LOB_ZB_DRUH", "Druh", C::Panel, "Browse_ZB_DRUH"},
    {"LOP_ZBOZI", "LOB_ZB_KATEGORIE", "Kategorie", C::Panel, "Browse_ZB_KATEGORIE"},
    {"LOP_ZBOZI", "LOB_ZB_MJ", "Měrná jednotka", C::Panel, "Browse_ZB_MJ"},
    {"LOP_ZBOZI", "LOB_ZB_STAV", "Stav", C::Panel, "Browse_ZB_STAV"},
    {"LOP_ZBOZI", "LOB_ZB_VELIKOST", "Velikost", C::Panel, "Browse_ZB_VELIKOST"},
    {"LOP_ZBOZI", "LOB_ZB_ZBOZI", "Zboží", C::Panel, "Browse_ZB_ZBOZI"},
    {"LOP_ZBOZI", "LOB_ZB_URCENI", "Určení", C::Panel, "Browse_ZB_URCENI"},
    {"LOP_ZBOZI", "LOB_ZB_MATERIAL", "Materiál", C::Panel, "Browse_ZB_MATERIAL"},

    {"LOP_OBCHOD", "LOB_VystaveniFaktury", "Vystavení faktury", C::Panel, "ZB_VystaveniFaktury"},
    {"LOP_OBCHOD", "LOB_Naskladneni", "Naskladnění zboží", C::Panel, "ZB_Naskladneni"},
    {"LOP_OBCHOD", "LOB_ExportVesto", "Export do VESTO", C::WebExport},
    {"LOP_OBCHOD", "LOB_CeskaPosta", "Tisk sestavy pro Českou Poštu", C::PostalReport},
    {"LOP_OBCHOD", "LOB_PrirazeniZbozi", "Přiřazení zboží", C::GoodsAssignment},

    {"LOP_BANKA", "LookOutButton_BU_NACTENI", "Načtení bankovních výpisů", C::GpcPreview},
    {"LOP_BANKA", "LookOutButton_BU_IMPORT", "Import bankovních výpisů", C::GpcImport},
    {"LOP_BANKA", "LookOutButton_BU_PAROVANI_GPC", "Párování výpisů ve tvaru GPC s fakturami", C::GpcPairing},
    {"LOP_BANKA", "LookOutButton_BU_PAROVANI", "Párování výpisů", C::StatementPairing},
    {"LOP_BANKA", "LookOutButton_BU_PREPOCET", "Přepočet všech zůstatků", C::BalanceRecalculation},
    {"LOP_BANKA", "LookOutButton_BU_PREHLED", "Přehled výpisů", C::StatementOverview},
    {"LOP_BANKA", "LookOutButton_BU_DRUH_PLATBY", "Čísleník druhů platby", C::Panel, "Browse_BU_DRUH_PLATBY"},
    {"LOP_BANKA", "LookOutButton_BU_CISELNIK_BANK", "Číselník bank", C::Panel, "Browse_BU_CISELNIK_BANK"},
    {"LOP_BANKA", "LookOutButton_BU", "Bankovní účty", C::Panel, "Browse_BU"},
    {"LOP_BANKA", "LookOutButton_BU_VYPIS", "Bankovní výpisy", C::Panel, "Browse_BU_VYPIS"},

    {"LOP_ZAKAZKY", "LOB_ZAKAZKY", "Zakázky", C::Panel, "Browse_ZAKAZKY"},
    {"LOP_ZAKAZKY", "LOB_ZAKAZKY_ROZLISENI", "Rozlišení", C::Panel, "Browse_ZAKAZKY_ROZLISENI"},
    {"LOP_ZAKAZKY", "LOB_ZAKAZKY_STAV", "Stav", C::Panel, "Browse_ZAKAZKY_STAV"},
    {"LOP_ZAKAZKY", "LOB_ZAKAZKY_STAV_FAKTURACE", "Stav fakturace", C::Panel, "Browse_ZAKAZKY_STAV_FAKTURACE"},
    {"LOP_ZAKAZKY", "LOB_ZAKAZKY_PREHLED", "Přehled"},
};

// The tool bar rows. Every row except the separator sets an icon in the ninth field; the
// separator's empty name and caption keep it out of FindShellEntry. Action rows reuse kActions
// names, so the Month button and Ctrl+Alt+M run the same action. Only SB_Panel, SB_MKCALC,
// SB_DAYINFO and SB_PasswordMD5 carry a hint in the seventh field; the rest pass nullptr.
// SB_DAYINFO is NotAvailable, so it only reports that its part is not there.
const ShellEntry kToolBar[] = {
    {"JvSpeedBar1", "SB_Panel", "Panel", C::ToggleNavigation, nullptr, 0, "Zapíná / vypíná zobrazení levého panelu", 0, I::Panel},
    {"JvSpeedBar1", "", "", C::Separator},
    {"JvSpeedBar1", "SB_MonthPanel", "Měsíc", C::Action, "Month", 0, nullptr, 0, I::Month},
    {"JvSpeedBar1", "SB_Addressar", "Adresář", C::Action, "Adressar", 0, nullptr, 0, I::Address},
    {"JvSpeedBar1", "SB_Schedule", "Úkoly", C::Action, "Schedule", 0, nullptr, 0, I::Tasks},
    {"JvSpeedBar1", "SB_CalendarFromTo", "Od Do", C::Action, "Calendar", 0, nullptr, 0, I::FromTo},
    {"JvSpeedBar1", "SB_Notes", "Poznámky", C::Action, "Notes", 0, nullptr, 0, I::Notes},
    {"JvSpeedBar1", "SB_MKCALC", "Kalkulátor", C::Calculator, nullptr, 0, "Kalkulátor", 0, I::Calculator},
    {"JvSpeedBar1", "SB_YearPanel", "Rok", C::Action, "Year", 0, nullptr, 0, I::Year},
    {"JvSpeedBar1", "SB_DAYINFO", "Přehled dnů", C::NotAvailable, nullptr, 0, "Přehled událostí na dnešek a další dny", 0, I::DayInfo},
    {"JvSpeedBar1", "SB_PasswordMD5", "Hesla", C::PasswordGenerator, nullptr, 0, "Generátor hesel", 0, I::Passwords},
};

// Every menu in one table. A Submenu row creates a menu named by its second field inside its
// place, and the rows after it use that name as their place; Menu_ImportToAddress sits in
// Menu_Tools, which sits in MainMenu1. Import and export rows pass "TABLE CODE": the table is
// ADRESAR_ZAKL, KU or UKOLY and the code W, L or K, matching the Windows, Latin2 and Kamenický
// captions. Separator rows all share the empty name and differ only by place and position. The six
// import and export submenus, and Menu_SQL, carry kAdministrator.
const ShellEntry kMenus[] = {
    {"MainMenu1", "menu_Special", "Special", C::Submenu},
    {"menu_Special", "Menu_SQL", "Přístup do DB", C::SqlConsole, nullptr, kAdministrator},
    {"menu_Special", "Menu_Scramble", "Zakódování řetezce", C::Scramble},

    {"MainMenu1", "Menu_Tools", "Ná&stroje", C::Submenu},
    {"Menu_Tools", "Menu_ImportToAddress", "Import do adresáře", C::Submenu, nullptr, kAdministrator},
    {"Menu_ImportToAddress", "Menu_FromFileTypeCSVWindows1", "ze souboru typu CSV v kódování Windows", C::ImportCsv, "ADRESAR_ZAKL W"},
    {"Menu_ImportToAddress", "Menu_FromFileTypeCSVLatin1", "ze souboru typu CSV v kódování Latin2", C::ImportCsv, "ADRESAR_ZAKL L"},
    {"Menu_ImportToAddress", "Menu_FromFileTypeCSVKamenicky1", "ze souboru typu CSV v kódování Kamenický", C::ImportCsv, "ADRESAR_ZAKL K"},
    {"Menu_ImportToAddress", "Menu_FromFileTypeDBFWindows1", "ze souboru typu DBF v kódování Windows", C::ImportDbf, "ADRESAR_ZAKL W"},
    {"Menu_ImportToAddress", "Menu_FromFileTypeDBFLatin1", "ze souboru typu DBF v kódování Latin2", C::ImportDbf, "ADRESAR_ZAKL L"},
    {"Menu_ImportToAddress", "Menu_FromFileTypeDBFKamenicky1", "ze souboru typu DBF v kódování Kamenický", C::ImportDbf, "ADRESAR_ZAKL K"},
    {"Menu_ImportToAddress", "menu_FromProgramVIRAN", "z programu VIRAN", C::ImportViran},
    {"Menu_Tools", "Menu_ImportToCalendar", "Import do kalendáře", C::Submenu, nullptr, kAdministrator},
    {"Menu_ImportToCalendar", "Menu_FromFileTypeCSVWindows2", "ze souboru typu CSV v kódování Windows", C::ImportCsv, "KU W"},
    {"Menu_ImportToCalendar", "Menu_FromFileTypeCSVLatin2", "ze souboru typu CSV v kódování Latin2", C::ImportCsv, "KU L"},
    {"Menu_ImportToCalendar", "Menu_FromFileTypeCSVKamenicky2", "ze souboru typu CSV v kódování Kamenický", C::ImportCsv, "KU K"},
    {"Menu_ImportToCalendar", "Menu_FromFileTypeDBFWindows2", "ze souboru typu DBF v kódování Windows", C::ImportDbf, "KU W"},
    {"Menu_ImportToCalendar", "Menu_FromFileTypeDBFLatin2", "ze souboru typu DBF v kódování Latin2", C::ImportDbf, "KU L"},
    {"Menu_ImportToCalendar", "Menu_FromFileTypeDBFKamenicky2", "ze souboru typu DBF v kódování Kamenický", C::ImportDbf, "KU K"},
    {"Menu_Tools", "Menu_ImportToSchedule", "Import do úkolů", C::Submenu, nullptr, kAdministrator},
    {"Menu_ImportToSchedule", "Menu_FromFileTypeCSVWindows3", "ze souboru typu CSV v kódování Windows", C::ImportCsv, "UKOLY W"},
    {"Menu_ImportToSchedule", "Menu_FromFileTypeCSVLatin3", "ze souboru typu CSV v kódování Latin2", C::ImportCsv, "UKOLY L"},
    // The window table spells this key with a small k; it must match.
    {"Menu_ImportToSchedule", "Menu_FromFileTypeCSVkamenicky3", "ze souboru typu CSV v kódování Kamenický", C::ImportCsv, "UKOLY K"},
    {"Menu_ImportToSchedule", "Menu_FromFileTypeDBFWindows3", "ze souboru typu DBF v kódování Windows", C::ImportDbf, "UKOLY W"},
    {"Menu_ImportToSchedule", "Menu_FromFileTypeDBFLatin3", "ze souboru typu DBF v kódování Latin2", C::ImportDbf, "UKOLY L"},
    {"Menu_ImportToSchedule", "Menu_FromFileTypeDBFKamenicky3", "ze souboru typu DBF v kódování Kamenický", C::ImportDbf, "UKOLY K"},
    {"Menu_Tools", "Menu_ExportFromAddress", "Export adresáře", C::Submenu, nullptr, kAdministrator},
    {"Menu_ExportFromAddress", "Menu_ToFileTypeCSVWindows1", "do souboru typu CSV v kódování Windows", C::ExportCsv, "ADRESAR_ZAKL W"},
    {"Menu_ExportFromAddress", "Menu_ToFileTypeCSVLatin1", "do souboru typu CSV v kódování Latin2", C::ExportCsv, "ADRESAR_ZAKL L"},
    {"Menu_ExportFromAddress", "Menu_ToFileTypeCSVKamenicky1", "do souboru typu CSV v kódování Kamenický", C::ExportCsv, "ADRESAR_ZAKL K"},
    {"Menu_Tools", "Menu_ExportFromCalendar", "Export kalendáře", C::Submenu, nullptr, kAdministrator},
    {"Menu_ExportFromCalendar", "Menu_ToFileTypeCSVWindows2", "do souboru typu CSV v kódování Windows", C::ExportCsv, "KU W"},
    {"Menu_ExportFromCalendar", "Menu_ToFileTypeCSVLatin2", "do souboru typu CSV v kódování Latin2", C::ExportCsv, "KU L"},
    {"Menu_ExportFromCalendar", "Menu_ToFileTypeCSVKamenicky2", "do souboru typu CSV v kódování Kamenický", C::ExportCsv, "KU K"},
    {"Menu_Tools", "Menu_ExportFromSchedule", "Export úkolů", C::Submenu, nullptr, kAdministrator},
    {"Menu_ExportFromSchedule", "Menu_ToFileTypeCSVWindows3", "do souboru typu CSV v kódování Windows", C::ExportCsv, "UKOLY W"},
    {"Menu_ExportFromSchedule", "Menu_ToFileTypeCSVLatin3", "do souboru typu CSV v kódování Latin2", C::ExportCsv, "UKOLY L"},
    {"Menu_ExportFromSchedule", "Menu_ToFileTypeCSVKamenicky3", "do souboru typu CSV v kódování Kamenický", C::ExportCsv, "UKOLY K"},
    {"Menu_Tools", "", "", C::Separator},
    {"Menu_Tools", "Menu_ImportFromOutlook", "Import z &Outlooku", C::PimImport},
    {"Menu_Tools", "Menu_DeleteCalendarInOutlook", "&Výmaz kalendáře v Outlooku", C::PimClear},
    {"Menu_Tools", "Menu_ExportCalendarToOutlook", "&Export kalendáře do Outlooku", C::PimExport},
    {"Menu_Tools", "Menu_ExportCalendarToOrganiser", "E&xport kalendáře pro organizér", C::OrganiserExport},
    {"Menu_Tools", "", "", C::Separator},
    {"Menu_Tools", "menu_ImportFromFileOfTypeZorva", "Import položky ze souboru typu ZORVA", C::ImportItemFile},
    {"Menu_Tools", "menu_ImportMoreFilesOfTypeZorva", "Import více položek najednou ze souborů typu ZORVA", C::ImportItemFolder},
    {"Menu_Tools", "Menu_AssignOneFile", "Přiřazení jednoho souboru do adresáře dle obsažených mailů", C::AssignMailFile},
    {"Menu_Tools", "Menu_AssignMoreFiles", "Přiřazení více souborů do adresáře dle obsažených mailů", C::AssignMailFolder},
    {"Menu_Tools", "Menu_GetFilesFromMailbox", "Načtení souborů z poštovního účtu", C::FetchMailbox},
    {"Menu_Tools", "", "", C::Separator},
    {"Menu_Tools", "Menu_SetTimeFromInternet", "&Nastavení času z internetu", C::ClockSynchronisation},
    {"Menu_Tools", "Menu_BrowseComputerInNet", "&Přehled počítačů v síti", C::ComputerList},
    {"Menu_Tools", "Menu_MonitorClipboard", "&Monitorování schránky (Clipboard)", C::ClipboardMonitor},
    {"Menu_Tools", "Menu_BackgroundDesktop", "Poz&adí plochy", C::WallpaperSettings},
    {"Menu_Tools", "Menu_TextEditor", "Textový editor", C::TextEditor},
    {"Menu_Tools", "", "", C::Separator},
    {"Menu_Tools", "Menu_PrintCalendar", "Tisk kalendáře", C::PrintCalendar},
    {"Menu_Tools", "Menu_PrintLabels", "Tisk štítků", C::PrintLabels},
    {"Menu_Tools", "Menu_PrintPostalOrderA", "Tisk složenky A", C::PrintPostalOrder},
    {"Menu_Tools", "", "", C::Separator},
    {"Menu_Tools", "Menu_PasswordMD5", "Generátor hesel", C::PasswordGenerator},
    {"Menu_Tools", "Menu_ExportToMailReminder", "Export událostí do emailového upozorňovače", C::ReminderUpload},

    {"MainMenu1", "Menu_Options", "N&astavení", C::Submenu},
    {"Menu_Options", "Menu_ZobrazovatKnihuJizd", "&Zobrazovat/Nezobrazovat knihu jízd v levém panelu", C::ToggleBookDrive},
    {"Menu_Options", "Menu_RunStartup", "A&utomaticky spuštět po startu", C::RunAtStartup},
    {"Menu_Options", "Menu_NotRunStartup", "Z&rušení automatického spouštění po startu", C::NotRunAtStartup},
    {"Menu_Options", "Menu_AsociateExtensionZORVA", "Asociovat příponu ZORVA", C::AssociateExtension},
    {"Menu_Options", "", "", C::Separator},
    {"Menu_Options", "Menu_Color", "&Nastavení zobrazení", C::DisplaySettings},
    {"Menu_Options", "Menu_Setting", "Nastavení", C::Options},
    {"Menu_Options", "Menu_Language", "&Jazyk", C::Language},

    {"MainMenu1", "Menu_Help", "&Nápověda", C::Submenu},
    {"Menu_Help", "Menu_Help2", "&Nápověda", C::Help},
    {"Menu_Help", "Menu_ZorvaHomePage", "Zorva na &internetu", C::HomePage},
    {"Menu_Help", "Menu_NewVersion", "&Je na internetu dostupná nová verze ?", C::NewVersion},
    {"Menu_Help", "Menu_About", "&O programu", C::About},

    {"PopupMenu1", "Menu_NewSimpleEvent", "&Vložit novou jednoduchou událost", C::NewRecord, "1"},
    {"PopupMenu1", "Menu_SendMessage", "&Odeslat zprávu jiné stanici", C::NewRecord, "3"},
    {"PopupMenu1", "Menu_NextPictureToDesktop", "&Další obrázek na plochu", C::NextWallpaper},
    {"PopupMenu1", "Menu_ConvertClipboardToText", "&Převést obsah schránky na text", C::ConvertClipboardToText},
    {"PopupMenu1", "Menu_SaveToNetClipboard", "&Uložit do síťové schránky", C::SaveToNetClipboard},
    {"PopupMenu1", "Menu_GetFromNetClipboard", "&Načíst ze síťové schránky", C::LoadFromNetClipboard},
    {"PopupMenu1", "", "", C::Separator},
    {"PopupMenu1", "Menu_Maximize", "&Maximalizovat", C::Maximize},
    {"PopupMenu1", "Menu_Quit", "&Ukončit program", C::Quit},

    {"PopupMenuKategorie", "Menu_SelectAllCategory", "Označit všechny kategorie", C::CheckAllCategories},
    {"PopupMenuKategorie", "Menu_UnselectAllCategory", "Odoznačit všechny kategorie", C::UncheckAllCategories},
    {"PopupMenuKategorie", "Menu_InvertSelectAllCategory", "Obrátit označení všech", C::InvertCategories},

    {"PopupMenu_JF", "Menu_JF_Odberatel", "Součet za odběratele", C::PeriodList, "Browse_JF_ODBERATEL"},
    {"PopupMenu_JF", "Menu_JF_Den", "Součet po dnech", C::PeriodList, "Browse_JF_DEN"},
    {"PopupMenu_JF", "Menu_JF_Mesic", "Součet po měsících", C::PeriodList, "Browse_JF_MESIC"},
    {"PopupMenu_JF", "Menu_JF_Ctvrtleti", "Součet po čtvrtletí", C::PeriodList, "Browse_JF_CTVRTLETI"},
    {"PopupMenu_JF", "Menu_JF_Rok", "Součet po rocích", C::PeriodList, "Browse_JF_ROK"},
};

// Turns a table array into a ShellTable range; N is deduced from the array type, so adding or
// removing a row needs no count kept anywhere. The arrays have static storage duration and live
// for the whole run, so the ranges and the entry pointers FindShellEntry hands out stay valid.
template <std::size_t N>
ShellTable table(const ShellEntry (&entries)[N]) {
    return {entries, entries + N};
}

}  // namespace

// Each accessor returns a fresh range over the same array; the rows themselves are not copied, so
// calling an accessor repeatedly is cheap.
ShellTable ShellActions() { return table(kActions); }
ShellTable ShellPages() { return table(kPages); }
ShellTable ShellNavigation() { return table(kNavigation); }
ShellTable ShellToolBar() { return table(kToolBar); }
ShellTable ShellMenus() { return table(kMenus); }

// Searches actions, pages, navigation, tool bar and menus in that order and returns the first row
// whose name equals the argument, so if two tables ever held the same name the earlier table would
// win. The *e.name test skips the empty-named separator rows, so an empty name yields null rather
// than a separator. The comparison is case-sensitive, which is why Menu_FromFileTypeCSVkamenicky3
// must keep its small k. The pointer refers into a static array and needs no freeing.
const ShellEntry *FindShellEntry(const QString &name) {
    for (ShellTable t : {ShellActions(), ShellPages(), ShellNavigation(), ShellToolBar(), ShellMenus()})
        for (const ShellEntry &e : t)
            if (*e.name && name == QLatin1String(e.name))
                return &e;
    return nullptr;
}

// Looks only at actions, navigation buttons and menu items, in that order, and only at rows whose
// command opens a view by name: Panel, PeriodList or DuePeriodList. Rows without an argument are
// skipped, including LOB_KonecPlatnosti, the one DuePeriodList row. kHidden is not checked, so
// "MemoPanel" gives the hidden button's "Testovací memo". Examples: "BrowseUkoly" gives "Úkoly -
// Přehled" from kActions; "Browse_JF" gives "Seznam faktur" from the earlier of its two navigation
// rows; "Browse_JF_ROK" gives "Součet po rocích" from PopupMenu_JF.
QString CaptionForPanel(const QString &panel) {
    // An action's caption names its area ("Adresář - Přehled"); a button's caption is read
    // beside its page's caption, so it comes second.
    for (ShellTable t : {ShellActions(), ShellNavigation(), ShellMenus()})
        for (const ShellEntry &e : t)
            if (e.argument && panel == QLatin1String(e.argument)
                && (e.command == ShellCommand::Panel || e.command == ShellCommand::PeriodList || e.command == ShellCommand::DuePeriodList)) {
                // Captions are decoded as UTF-8, so this file's Czech text must stay in that
                // encoding; trimmed() then drops surrounding blanks, turning "Číselník forem
                // úhrady " from LOB_C_FORMA_UHRADY into "Číselník forem úhrady".
                QString caption = QString::fromUtf8(e.caption).trimmed();
                // Every ampersand goes, since in a caption it marks the accelerator letter;
                // "&Přehled" would read "Přehled".
                caption.remove(QLatin1Char('&'));
                return caption;
            }
    // Nothing opens this name, so it is returned as given; a non-empty name therefore never yields
    // an empty caption.
    return panel;
}
