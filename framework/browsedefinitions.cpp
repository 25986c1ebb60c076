// The catalogue of the record lists: one entry per list. The composer (browsecomposer.cpp)
// reads an entry; what an entry cannot say as data is a named hook below the catalogue.
#include "browsedefinitions.h"

#include "stringgridcore.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "security/rights.h"

// Entries name only what they set; every other member keeps its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using K = BrowseEditorKind;
using Del = BrowseDelete;

// Columns: T for a caption the language table translates, P for one shown as it stands.
BrowseColumn T(const char *field, const char *caption, const char *type = "", int width = 0, bool summable = false) {
    // The members are, in order: field, caption with its translate flag, type, width and summable.
    // Field and caption are read as UTF-8 and type as Latin-1. By default the width is 0 and the
    // column is not summed.
    return {QString::fromUtf8(field), {QString::fromUtf8(caption), true}, QString::fromLatin1(type), width, summable};
}
// P has the same shape as T with the translate flag off, so captions such as "%1" or "DPH_1" are
// shown exactly as written.
BrowseColumn P(const char *field, const char *caption, const char *type = "", int width = 0, bool summable = false) {
    return {QString::fromUtf8(field), {QString::fromUtf8(caption), false}, QString::fromLatin1(type), width, summable};
}
// The field stays empty, and the composer calls the expression instead when it fills the grid, so
// the SQL text can depend on the context. Because the column is built through T, its caption is
// translated.
BrowseColumn computed(QString (*expression)(const BrowseContext &), const char *caption, const char *type) {
    BrowseColumn c = T("", caption, type);
    c.expression = expression;
    return c;
}

// An invoice column showing a whole address of alias A as one text.
BrowseColumn address(const char *alias, const char *caption) {
    // These are the thirteen columns of alias A, in the order they appear in the joined text.
    static const char *const columns[] = {"nazev_zkraceny", "nazev", "titul", "jmeno", "prijmeni", "za_prijmenim", "ulice",
                                          "psc", "mesto", "stat", "ico", "dic", "nazev2"};
    QStringList parts;
    // Each column becomes coalesce(A.col,"")||",", so a null part turns into an empty text that
    // still keeps its comma. For A_ODB, the first part reads
    // coalesce(A_ODB.nazev_zkraceny,"")||",". The parts are then chained with ||, so every value
    // keeps its position in the text.
    for (const char *c : columns)
        parts << QStringLiteral("coalesce(") + QLatin1String(alias) + QLatin1Char('.') + QLatin1String(c) + QStringLiteral(",\"\")||\",\"");
    // The whole concatenation is the field. The caption is untranslated, with no type or width and
    // no summing.
    return {parts.join(QStringLiteral("||")), {QString::fromUtf8(caption), false}, {}, 0, false};
}

// The inspection period in whole months, or in whole years with period_type "R".
QString inspectionPeriod(const BrowseContext &ctx) {
    // The day difference divided by 30.44 gives months, and a further division by 12 gives years;
    // the result is then cast to an integer. The period type is trimmed and upper-cased, so " r"
    // also selects years. For example, 730 days give about 23.98 months before the cast, or about
    // 2.0 years.
    return ctx.periodType.trimmed().toUpper() == QLatin1String("R")
               ? QStringLiteral("(CAST(((DATUM_DALSI_REVIZE-DATUM_REVIZE)/30.44/12) AS INTEGER))")
               : QStringLiteral("(CAST(((DATUM_DALSI_REVIZE-DATUM_REVIZE)/30.44) AS INTEGER))");
}

// Months 1 to 3 give quarter 1, 4 to 6 give 2, 7 to 9 give 3, and 10 to 12 give 4.
// Browse_JF_CTVRTLETI uses the same text both as a column and in its group by, so the grouped
// expression matches the selected one.
const char *const kQuarter =
    "CASE EXTRACT(MONTH from DATUM_VYSTAVENI) when 1 then 1 when 2 then 1 when 3 then 1 when 4 then 2 when 5 then 2 when 6 "
    "then 2 when 7 then 3 when 8 then 3 when 9 then 3 when 10 then 4 when 11 then 4 when 12 then 4 end";

// Shapes shared by several lists.
QList<BrowseColumn> popis() { return {T("POPIS", "Popis", "", 50)}; }
// Each call returns a fresh list, so entries can concatenate these shapes with other columns.
QList<BrowseColumn> popisPriorita() { return {T("POPIS", "Popis", "", 50), T("PRIORITA", "Priorita", "integer")}; }

// These dates are shared by issued and received invoices, and follow the address columns in both.
QList<BrowseColumn> invoiceDates() {
    return {P("DATUM_VYSTAVENI", "Vystavení", "date"), P("DATUM_ZDANITELNEHO_PLNENI", "Zdaň.pln.", "date"),
            P("DATUM_SPLATNOSTI", "Splatnost", "date")};
}
// Two of these columns read C_FORMA_UHRADY and C_ZPUSOB_PLATBY. Any list using them must join both
// tables, as kIssuedInvoiceJoins and Browse_JF_FADO do.
QList<BrowseColumn> invoiceAmounts() {
    return {P("TEXT_FAKTURY", "Text"),         P("PROCENTO_1", "%1", "decimal"),        P("PROCENTO_2", "%2", "decimal"),
            P("ZAKLAD_1", "Zákl.1", "decimal"), P("ZAKLAD_2", "Zákl.2", "decimal"),        P("ZAKLAD_0", "Zákl.0", "decimal"),
            P("ZAKLAD_CELKEM", "Zákl.celkem ", "decimal"), P("DPH_1", "DPH_1", "decimal"), P("DPH_2", "DPH_2", "decimal"),
            P("DPH_CELKEM", "DPH Celkem", "decimal"), P("S_DPH_CELKEM", "S DPH celkem ", "decimal"),
            P("C_FORMA_UHRADY.POPIS", "Forma úhrady"), P("POZNAMKA_OBECNA", "Poznámka obecná"),
            P("DATUM_ZAPLACENI", "Datum zaplacení", "date"), P("C_ZPUSOB_PLATBY.POPIS", "Způsob platby"),
            P("POZNAMKA_ZAPLACENI", "Poznámka zaplacení")};
}
// The address columns use the aliases A_ODB, A_ODB_K, A_ODB_S, A_DODAVATEL and A_PROVIZE defined
// by kIssuedInvoiceJoins. Browse_JF and Browse_JF_PF share this list and differ only in editor
// number and type condition.
QList<BrowseColumn> issuedInvoiceColumns() {
    return QList<BrowseColumn>{T("CISLO", "Číslo", "", 50), T("ZAKAZKA", "Zakázka", "", 50), address("A_ODB", "Odběratel"),
                               address("A_ODB_K", "Odb.koresp."), address("A_ODB_S", "Odb.středisko"), address("A_DODAVATEL", "Dodavatel")}
           + invoiceDates() + invoiceAmounts()
           + QList<BrowseColumn>{P("NAKLADY", "Náklady", "decimal"), P("ZISK_CASTKA", "Zisk", "decimal"), P("ZISK_PROC", "Zisk %", "decimal"),
                                 P("POZNAMKA_NAKLADY", "Poznámka náklady"), P("PROVIZE_CASTKA", "Provize", "decimal"),
                                 P("POZNAMKA_PROVIZE", "Poznámka provize"), address("A_PROVIZE", "Provize kdo")};
}
// These columns hold aggregates only. Each summary entry puts its group columns before them, and
// its group by must name exactly those group columns.
QList<BrowseColumn> summaryColumns() {
    return {P("count(*)", "Počet dokladů", "decimal"),   P("sum(ZAKLAD_1)", "Zákl.1", "decimal"),
            P("sum(ZAKLAD_2)", "Zákl.2", "decimal"),      P("sum(ZAKLAD_0)", "Zákl.0", "decimal"),
            P("sum(ZAKLAD_CELKEM)", "Zákl.celkem ", "decimal"), P("sum(DPH_1)", "DPH 1", "decimal"),
            P("sum(DPH_2)", "DPH 2", "decimal"),          P("sum(DPH_CELKEM)", "DPH Celkem", "decimal"),
            P("sum(S_DPH_CELKEM)", "S DPH celkem ", "decimal"), P("sum(NAKLADY)", "Náklady", "decimal"),
            P("sum(ZISK_CASTKA)", "Zisk", "decimal"),     P("sum(PROVIZE_CASTKA)", "Provize", "decimal")};
}
// With the car, KJ_AUTO.POPIS comes first and every later column moves one place right. Without
// it, DATUM is 0, PORADI 1, OD_NAZEV 2, OD_PRIJMENI 3, DO_NAZEV 4 and DO_PRIJMENI 5. These are the
// indices tripChain passes to MarkChain, and only the list without the car uses tripChain.
QList<BrowseColumn> tripColumns(bool withCar) {
    QList<BrowseColumn> c;
    if (withCar)
        c << T("KJ_AUTO.POPIS", "Auto", "", 12);
    // PORADI is 2 wide when the car column is present and 10 without it.
    c << T("DATUM", "Datum", "", 10) << T("PORADI", "Pořadí", "integer", withCar ? 2 : 10) << T("OD_NAZEV", "Od Název", "", 20)
      << T("OD_PRIJMENI", "Od Příjmení", "", 20) << T("DO_NAZEV", "Do Název", "", 20) << T("DO_PRIJMENI", "Do Příjmení", "", 20)
      << T("VZDALENOST", "Vzdálenost", "integer", 10, true) << T("DUVOD", "Důvod", "", 20);
    return c;
}

// Left joins keep invoices that lack a partner, payment form or payment method. The text holds no
// where, so composeWhere opens one with the type condition, unless the caller's extra text brings
// its own where.
const char *const kIssuedInvoiceJoins =
    "left join adresar_zakl A_ODB on jf.odberatel_id=A_ODB.adresar_zakl_id left join adresar_zakl A_ODB_K on "
    "jf.ODBERATEL_KORESP_ID=A_ODB_K.adresar_zakl_id left join adresar_zakl A_ODB_S on "
    "jf.ODBERATEL_STREDISKO_ID=A_ODB_S.adresar_zakl_id left join adresar_zakl A_DODAVATEL on "
    "jf.DODAVATEL_ID=A_DODAVATEL.adresar_zakl_id left join adresar_zakl A_PROVIZE on "
    "jf.PROVIZE_ADRESA_ID=A_PROVIZE.adresar_zakl_id left join C_FORMA_UHRADY on "
    "jf.C_FORMA_UHRADY_ID=C_FORMA_UHRADY.C_FORMA_UHRADY_ID left join C_ZPUSOB_PLATBY on "
    "jf.C_ZPUSOB_PLATBY_ID=C_ZPUSOB_PLATBY.C_ZPUSOB_PLATBY_ID ";

// Hooks: what depends on the context in ways a text cannot say.
bool addressCategories(StringGridCore &, const BrowseContext &, BrowseLoad &);
// These are declared ahead so the catalogue can name them. A false return stops the list from
// loading.
bool taskCategories(StringGridCore &, const BrowseContext &, BrowseLoad &);
bool eventAlarms(StringGridCore &, const BrowseContext &, BrowseLoad &);
bool taskAlarms(StringGridCore &, const BrowseContext &, BrowseLoad &);
bool chooseCar(StringGridCore &, const BrowseContext &, BrowseLoad &);
// This colouring hook is called after loading, in place of the odd-even bands.
void tripChain(StringGridCore &);

// A summary lists issued invoices of type 0 without an editor. The group columns come first, then
// the aggregates, and the composer appends groupBy after every condition. Expression keys such as
// the year pass keyWithoutTable as true. A plain column key such as ODBERATEL_ID passes false.
BrowseDefinition summary(const char *name, QList<BrowseColumn> groupColumns, const char *key, bool keyWithoutTable, const char *join,
                         const QString &groupBy) {
    // The join text here is all the where holds, so an empty join leaves the type condition to
    // open the where clause itself.
    return {.name = name, .table = "JF", .kind = K::None, .columns = groupColumns + summaryColumns(), .key = key,
            .keyWithoutTable = keyWithoutTable, .where = join, .acceptsExtra = true, .typeCondition = "(JF.TYP_DOKLADU=0)",
            .groupBy = groupBy};
}

// This makes an editable code list for one table. Its editor is chosen by number and deletion is
// allowed only outside network mode. It shows a Popis column, with Priorita when asked.
BrowseDefinition popisList(const char *name, const char *table, int number, bool priorita) {
    return {.name = name, .table = table, .kind = K::EditDefinition, .number = number, .deleting = Del::OutsideNetwork,
            .columns = priorita ? popisPriorita() : popis()};
}

// BrowseDefinitions builds this once. Names must differ, or FindBrowseDefinition reaches only the
// first entry with a given name. The same table and number may appear twice: BrowseUkoly and
// BrowseUkolyAlarm both use UKOLY and 1236.
QList<BrowseDefinition> catalogue() {
    // Designated initializers must follow the order in which the members are declared, so a member
    // added to an entry has to be placed in that order. In BrowseJU and BrowseHromadneJU, the
    // composer replaces {user} with the current user's id. KJ_AUTO in extraTables is tied in by
    // the condition in the where text, not by a join.
    return {
        {.name = "Browse_BU", .table = "BU", .kind = K::EditDefinition, .number = 61, .deleting = Del::OutsideNetwork,
         .columns = {P("BU.BU_UCET", "Účet", "", 15), P("BU.BU_BANKA", "Kód banky", "", 5), P("BU.POPIS", "Popis"),
                     P("BU.ZALOZENI_DATUM", "Založeno", "date"), P("BU.ZRUSENI_DATUM", "Zrušeno", "date"), P("BU.POZNAMKA", "Poznámka"),
                     P("BU.POCATECNI_STAV", "Poč.stav.", "decimal"), P("BU.AKTUALNI_STAV", "Akt.stav.", "decimal"),
                     P("BU.CELKEM_DEBET", "Celkem debet", "decimal"), P("BU.CELKEM_KREDIT", "Celkem kredit", "decimal"),
                     P("C_ZPUSOB_PLATBY.POPIS", "Způs.platby.FA"), P("BU.PAROVAT", "Párovat", "boolean")},
         .where = " left join C_ZPUSOB_PLATBY on C_ZPUSOB_PLATBY.C_ZPUSOB_PLATBY_ID=BU.C_ZPUSOB_PLATBY_ID "},
        {.name = "Browse_BU_CISELNIK_BANK", .table = "BU_CISELNIK_BANK", .kind = K::EditDefinition, .number = 64,
         .deleting = Del::OutsideNetwork, .columns = {P("NAZEV", "Název", "", 15), P("KOD", "Kód banky", "", 5)}},
        {.name = "Browse_BU_DRUH_PLATBY", .table = "BU_DRUH_PLATBY", .kind = K::EditDefinition, .number = 62,
         .deleting = Del::OutsideNetwork, .columns = {P("POPIS", "Název", "", 15)}},
        {.name = "Browse_BU_VYPIS", .table = "BU_VYPIS", .kind = K::EditDefinition, .number = 63, .deleting = Del::OutsideNetwork,
         .columns = {P("BU.POPIS", "Účet"), P("DATUM", "Datum", "date"), P("UCET", "Účet", "", 15), P("BANKA", "Kód banky", "", 5),
                     P("DOPLNUJICI_UDAJ", "Doplň.údaj"), P("VARIABILNI", "Variabilní"), P("SPECIFICKY", "Specifický"),
                     P("KONSTANTNI", "Konstantní"), P("CASTKA", "Částka", "decimal"), P("CASTKA_DEBET", "Debet", "decimal"),
                     P("CASTKA_KREDIT", "Kredit", "decimal"), P("CASTKA_ZUSTATEK", "Zůstatek", "decimal"),
                     P("PORADOVE_CISLO", "Pořadové č.", "integer"), P("PORADOVE_CISLO_V_DAVCE", "Č.v dávce", "integer"),
                     P("BU_VYPIS.POZNAMKA", "Poznámka"), P("KOD_UCTOVANI", "Kód účtování", "integer"), P("BU_DRUH_PLATBY.POPIS", "DRUH"),
                     P("ADRESAR_ZAKL_1.NAZEV_ZKRACENY", "Adresář"), P("ADRESAR_ZAKL_Z_UCTU.NAZEV_ZKRACENY", "Adresář dle ´čtu"),
                     P("BU_CISELNIK_BANK.NAZEV", "Banka")},
         .where = " left join BU_DRUH_PLATBY on BU_DRUH_PLATBY.BU_DRUH_PLATBY_ID=BU_VYPIS.BU_DRUH_PLATBY_ID  left join BU on "
                  "BU.BU_ID=BU_VYPIS.BU_ID left join adresar_zakl ADRESAR_ZAKL_Z_UCTU on (ADRESAR_ZAKL_Z_UCTU.BU_UCET=BU_VYPIS.UCET) and "
                  "(ADRESAR_ZAKL_Z_UCTU.BU_BANKA=BU_VYPIS.BANKA)  left join adresar_zakl ADRESAR_ZAKL_1 on "
                  "ADRESAR_ZAKL_1.ADRESAR_ZAKL_ID=BU_VYPIS.ADRESAR_ZAKL_ID  left join bu_ciselnik_bank on "
                  "BU_VYPIS.BANKA=BU_CISELNIK_BANK.KOD ",
         .sort = 2},
        {.name = "CiselnikKalendarKategorie", .table = "KU_C_KAT", .kind = K::Dedicated, .number = 1255,
         .columns = {P("KU_C_KAT_NAZEV", "Název", "", 40), P("KU_C_KAT_PORADI", "Pořadí", "integer")},
         .backColourField = "KU_C_KAT_BARVA", .defaultTextColour = 0xFFFFFF, .oddEven = false},
        {.name = "CiselnikAdresarKategorie", .table = "ADRESAR_C_KAT", .kind = K::Dedicated, .number = 1234,
         .columns = {T("ADRESAR_C_KAT_NAZEV", "Název", "", 40), T("ADRESAR_C_KAT_PORADI", "Pořadí", "integer")},
         .backColourField = "ADRESAR_C_KAT_BARVA", .defaultTextColour = 0xFFFFFF, .oddEven = false},
        {.name = "BrowseAdresarZakladni", .table = "ADRESAR_ZAKL", .kind = K::Dedicated, .number = 1235,
         .columns = {T("NAZEV_ZKRACENY", "Zkratka"), T("NAZEV", "Název"), T("TITUL", "Titul"), T("JMENO", "Jméno"),
                     T("PRIJMENI", "Příjmení"), T("ZA_PRIJMENIM", "Titul za"), T("EMAIL1", "Email 1"), T("ULICE", "Ulice"),
                     T("MESTO", "Město"), T("PSC", "PSČ"), T("STAT", "Stát"), T("EMAIL2", "Email 2"), T("TELEFON1", "Telefon 1"),
                     T("TELEFON2", "Telefon 2"), T("MOBIL1", "Mobil 1"), T("MOBIL2", "Mobil 2"), T("FAX1", "Fax"), T("WWW1", "WWW 1"),
                     T("WWW2", "WWW 2"), T("NAZEV2", "Název 2"), T("ICO", "IČO"), T("DIC", "DIČ"), T("BU_UCET", "Účet"),
                     T("BU_BANKA", "Banka")},
         .defaultVisible = 7, .textColourField = "ADRESAR_C_KAT_BARVA", .hook = {"address categories", addressCategories}},
        {.name = "BrowseUkoly", .table = "UKOLY", .kind = K::Dedicated, .number = 1236, .deleting = Del::OutsideNetwork,
         .columns = {T("AKTIVNI", "Aktivní", "boolean"), T("NAZEV", "Název", "", 25), T("DATUM", "Datum", "date"), T("CAS_DO", "Čas", "time"),
                     T("ALARM", "Alarm", "boolean"), T("ALARM_DATUM", "Alarm datum", "date"), T("ALARM_CAS", "Alarm čas", "time"),
                     T("ALARM_AKCE", "Alarm akce")},
         .defaultVisible = 4, .textColourField = "KU_C_KAT_BARVA", .strikeField = "AKTIVNI", .hook = {"task categories", taskCategories}},
        {.name = "BrowseAdresarPanel", .table = "ADRESAR_SPEC", .kind = K::Dedicated, .number = 1229, .deleting = Del::On,
         .columns = {T("NAZEV", "Název"), T("JMENO", "Jméno"), T("PRIJMENI", "Příjmení"), T("TELEFON1", "Telefon1"),
                     T("TELEFON2", "Telefon2"), T("ULICE", "Ulice"), T("MESTO", "Město"), T("PSC", "PSČ"), T("STAT", "Stát"),
                     T("POZNAMKA", "Poznámka")}},
        {.name = "BrowseAlarm", .table = "KU", .kind = K::Dedicated, .number = 1228,
         .columns = {T("ALARM_DATUM", "Datum", "date"), T("ALARM_CAS", "Čas", "time"), T("NAZEV", "Popis", "", 30)},
         .defaultVisible = 3, .notifyParam = -11, .hook = {"event alarms", eventAlarms}},
        {.name = "BrowseElektroRevize", .table = "EVIDENCE_REVIZI", .kind = K::EditDefinition, .number = 11,
         .deleting = Del::OutsideNetwork,
         .columns = {T("CISLO", "Číslo"), T("DATUM_REVIZE", "Datum revize", "mkdate"), T("ADRESAR_ZAKL.NAZEV", "Objednal"),
                     T("ADRESAR_ZAKL.MESTO", "Město"), T("ADRESAR_ZAKL.ULICE", "Ulice"), T("REVIDOVANE_ZARIZENI", "Zařízení"),
                     T("DATUM_DALSI_REVIZE", "Datum další revize", "mkdate"), computed(inspectionPeriod, "Lhůta", "decimal"),
                     T("CENA", "Cena", "decimal", 0, true), T("UMISTENI_ZARIZENI", "Umístění"), T("AKTIVNI", "Aktivní", "boolean"),
                     T("OBJEDNAL", "Objednal"), T("OBJEDNAL_KONTAKT", "Objednal kontakt"), T("OBJEDNAL_OBJEDNAVKA", "Objednávka"),
                     T("REVIZNI_TECHNIK", "Rev.technik"), T("REVIZNI_TECHNIK_KONTAKT", "RT kontakt"), T("ZHOTOVITEL_ZAKAZKA", "Zakázka"),
                     T("POZNAMKA_KRATKA", "Poznámka")},
         .defaultVisible = 9, .where = " LEFT JOIN ADRESAR_ZAKL ON EVIDENCE_REVIZI.OBJEDNAL_FIRMA_ID=ADRESAR_ZAKL.ADRESAR_ZAKL_ID ",
         .acceptsExtra = true, .strikeField = "AKTIVNI"},
        {.name = "BrowseKategorieZarizeni", .table = "KATEGORIE_ZARIZENI", .kind = K::EditDefinition, .number = 12,
         .deleting = Del::OutsideNetwork, .columns = {T("NAZEV", "Popis", "", 50)}},
        popisList("Browse_ZB_BARVA", "ZB_BARVA", 41, true),
        popisList("Browse_ZB_DRUH", "ZB_DRUH", 42, true),
        popisList("Browse_ZB_KATEGORIE", "ZB_KATEGORIE", 43, true),
        popisList("Browse_ZB_MJ", "ZB_MJ", 44, true),
        popisList("Browse_ZB_SKLAD", "ZB_SKLAD", 45, true),
        popisList("Browse_ZB_STAV", "ZB_STAV", 46, true),
        popisList("Browse_ZB_VELIKOST", "ZB_VELIKOST", 47, true),
        {.name = "Browse_ZB_ZBOZI", .table = "ZB_ZBOZI", .kind = K::EditDefinition, .number = 48, .deleting = Del::OutsideNetwork,
         .columns = {T("ZB_ZBOZI.STAV", "Stav", "integer"), T("ZB_ZBOZI.CISLO", "Číslo", "", 20), T("ZB_ZBOZI.NAZEV", "Název", "", 50),
                     P("ZB_ZBOZI.EAN", "EAN"), P("ZB_ZBOZI.POCET", "Počet", "integer"), P("ZB_MJ.POPIS", "Měrná j.", "", 5),
                     P("ZB_ZBOZI.N_CENA", "N.cena", "decimal"), P("ZB_ZBOZI.N_DPH_PROC", "N DPH", "integer"),
                     P("ZB_ZBOZI.N_AUTORSKY", "N Autorský popl.", "decimal"), P("ZB_ZBOZI.N_RECYKLACNI", "N Recykl. popl.", "decimal"),
                     P("ZB_ZBOZI.VYR_CISLO", "Výr.č.", "", 20), P("ZB_ZBOZI.N_DATUM", "Nák.Datum", "mkdate"), P("JF_FADO.CISLO", "Fak.Dod."),
                     P("A_DODAVATEL.NAZEV", "Dodavatel", "", 20), P("A_ODB.NAZEV", "Odběratel", "", 20), P("A_VYROBCE.NAZEV", "Výrobce", "", 20),
                     P("ZB_URCENI.POPIS", "Určení", "", 20), P("ZB_MATERIAL.POPIS", "Materiál"), P("ZB_ZBOZI.N_ZARUKA", "N.Záruka", "integer"),
                     P("ZB_BARVA.POPIS", "Barva", "", 30), P("ZB_ZBOZI.POPIS_ZBOZI", "Popis", "", 80), P("ZB_ZBOZI.POZNAMKA", "Poznamka", "", 80),
                     P("ZB_KATEGORIE.POPIS", "Kategorie"), P("ZB_DRUH.POPIS", "Druh"), P("ZB_VELIKOST.POPIS", "Velikost"),
                     P("ZB_ZBOZI.HMOTNOST", "Hmotnost", "decimal"), P("ZB_STAV.POPIS", "Stav", "", 100),
                     P("ZB_ZBOZI.P_DATUM", "Prod.Datum", "mkdate"), P("ZB_ZBOZI.P_ZARUKA", "P.Záruka", "integer"),
                     P("ZB_ZBOZI.P_CENA", "P.cena", "decimal"), P("ZB_ZBOZI.P_DPH_PROC", "P DPH", "integer"),
                     P("ZB_ZBOZI.ZISK_PROC", "Zisk.%", "decimal"), P("ZB_ZBOZI.ZISK", "Zisk.Kč", "decimal"), P("ZB_SKLAD.POPIS", "Sklad", "", 80),
                     P("ZB_ZBOZI.ZAKAZKA", "Zakázka", "", 80), P("JF.CISLO", "Fak.Odb."), P("JF_PF.CISLO", "PF Odb."),
                     P("ZB_ZBOZI.SLUZBY", "Služby", "checkbox")},
         .where = "left join adresar_zakl A_ODB on ZB_ZBOZI.odberatel_id=A_ODB.adresar_zakl_id left join adresar_zakl A_VYROBCE on "
                  "ZB_ZBOZI.VYROBCE_ID=A_VYROBCE.adresar_zakl_id left join JF_FADO on ZB_ZBOZI.JF_FADO_ID=JF_FADO.JF_FADO_ID left join "
                  "ZB_SKLAD on ZB_ZBOZI.ZB_SKLAD_ID=ZB_SKLAD.ZB_SKLAD_ID left join ZB_DRUH on ZB_ZBOZI.ZB_DRUH_ID=ZB_DRUH.ZB_DRUH_ID left "
                  "join ZB_KATEGORIE on ZB_ZBOZI.ZB_KATEGORIE_ID=ZB_KATEGORIE.ZB_KATEGORIE_ID left join ZB_MATERIAL on "
                  "ZB_ZBOZI.ZB_MATERIAL_ID=ZB_MATERIAL.ZB_MATERIAL_ID left join ZB_BARVA on ZB_ZBOZI.ZB_BARVA_ID=ZB_BARVA.ZB_BARVA_ID left "
                  "join ZB_MJ on ZB_ZBOZI.ZB_MJ_ID=ZB_MJ.ZB_MJ_ID left join ZB_STAV on ZB_ZBOZI.ZB_STAV_ID=ZB_STAV.ZB_STAV_ID left join "
                  "ZB_URCENI on ZB_ZBOZI.ZB_URCENI_ID=ZB_URCENI.ZB_URCENI_ID left join ZB_VELIKOST on "
                  "ZB_ZBOZI.ZB_VELIKOST_ID=ZB_VELIKOST.ZB_VELIKOST_ID left join JF on ZB_ZBOZI.JF_ID=JF.JF_ID left join JF JF_PF on "
                  "ZB_ZBOZI.JF_PF_ID=JF_PF.JF_ID left join adresar_zakl A_DODAVATEL on ZB_ZBOZI.DODAVATEL_ID=A_DODAVATEL.adresar_zakl_id "},
        popisList("Browse_ZB_URCENI", "ZB_URCENI", 49, true),
        popisList("Browse_ZB_MATERIAL", "ZB_MATERIAL", 50, true),
        {.name = "Browse_C_MENA", .table = "C_MENA", .kind = K::EditDefinition, .number = 21, .deleting = Del::OutsideNetwork,
         .columns = {T("MENA", "Měna", "", 50)}},
        popisList("Browse_C_ZPUSOB_PLATBY", "C_ZPUSOB_PLATBY", 22, false),
        {.name = "Browse_C_DRUH_PLATBY", .table = "C_DRUH_PLATBY", .kind = K::EditDefinition, .number = 23, .deleting = Del::OutsideNetwork,
         .columns = popis() + QList<BrowseColumn>{T("VRATNA_ZALOHA", "Vratná záloha", "boolean"), T("PENALE", "Penále", "boolean"),
                                                  T("POKUTA", "Pokuta", "boolean")}},
        popisList("Browse_C_FORMA_UHRADY", "C_FORMA_UHRADY", 26, false),
        popisList("Browse_C_TYP_FADO", "C_TYP_FADO", 31, false),
        {.name = "Browse_JF", .table = "JF", .kind = K::EditDefinition, .number = 27, .deleting = Del::OutsideNetwork,
         .columns = issuedInvoiceColumns(), .where = kIssuedInvoiceJoins, .acceptsExtra = true, .typeCondition = "(JF.TYP_DOKLADU=0)"},
        {.name = "Browse_JF_PF", .table = "JF", .kind = K::EditDefinition, .number = 29, .deleting = Del::OutsideNetwork,
         .columns = issuedInvoiceColumns(), .where = kIssuedInvoiceJoins, .acceptsExtra = true, .typeCondition = "(JF.TYP_DOKLADU=1)"},
        {.name = "Browse_JF_FADO", .table = "JF_FADO", .kind = K::EditDefinition, .number = 30, .deleting = Del::OutsideNetwork,
         .columns = QList<BrowseColumn>{T("CISLO", "Číslo", "", 50), T("ZAKAZKA", "Zakázka", "", 50),
                                        T("CISLO_DODAVATELE", "Číslo dodavatele", "", 50), address("A_DODAVATEL", "Dodavatel"),
                                        address("A_DODAVATEL_S", "Dod.středisko"), address("A_ODB", "Odběratel")}
                    + invoiceDates() + QList<BrowseColumn>{P("C_TYP_FADO.POPIS", "Typ faktury")} + invoiceAmounts(),
         .where = "left join adresar_zakl A_ODB on jf_fado.ODBERATEL_ID=A_ODB.adresar_zakl_id left join adresar_zakl "
                  "A_DODAVATEL_S on jf_fado.DODAVATEL_STREDISKO_ID=A_DODAVATEL_S.adresar_zakl_id left join adresar_zakl "
                  "A_DODAVATEL on jf_fado.DODAVATEL_ID=A_DODAVATEL.adresar_zakl_id left join C_FORMA_UHRADY on "
                  "jf_fado.C_FORMA_UHRADY_ID=C_FORMA_UHRADY.C_FORMA_UHRADY_ID left join C_TYP_FADO on "
                  "jf_fado.C_TYP_FADO_ID=C_TYP_FADO.C_TYP_FADO_ID left join C_ZPUSOB_PLATBY on "
                  "jf_fado.C_ZPUSOB_PLATBY_ID=C_ZPUSOB_PLATBY.C_ZPUSOB_PLATBY_ID ",
         .acceptsExtra = true},
        summary("Browse_JF_ODBERATEL", {P("A_ODB.nazev", "Název"), P("A_ODB.prijmeni", "Příjmení")}, "ODBERATEL_ID", false,
                "left join adresar_zakl A_ODB on jf.odberatel_id=A_ODB.adresar_zakl_id ", " group by odberatel_id,A_ODB.nazev,A_ODB.prijmeni"),
        summary("Browse_JF_DEN", {P("JF.DATUM_VYSTAVENI", "Vystavení", "date")}, "DATUM_VYSTAVENI", false, "",
                " group by JF.DATUM_VYSTAVENI"),
        summary("Browse_JF_MESIC",
                {P("EXTRACT(YEAR from DATUM_VYSTAVENI)", "Rok", "integer"), P("EXTRACT(MONTH from DATUM_VYSTAVENI)", "Měsíc", "integer")},
                "EXTRACT(YEAR from DATUM_VYSTAVENI)", true, "",
                " group by EXTRACT(YEAR from DATUM_VYSTAVENI),EXTRACT(MONTH from DATUM_VYSTAVENI)"),
        summary("Browse_JF_CTVRTLETI", {P("EXTRACT(YEAR from DATUM_VYSTAVENI)", "Rok", "integer"), P(kQuarter, "Čtvrtletí", "integer")},
                "EXTRACT(YEAR from DATUM_VYSTAVENI)", true, "",
                QStringLiteral(" group by EXTRACT(YEAR from DATUM_VYSTAVENI),") + QLatin1String(kQuarter)),
        summary("Browse_JF_ROK", {P("EXTRACT(YEAR from DATUM_VYSTAVENI)", "Vystavení", "integer")}, "EXTRACT(YEAR from DATUM_VYSTAVENI)", true,
                "", " group by EXTRACT(YEAR from DATUM_VYSTAVENI)"),
        {.name = "Browse_ZAKAZKY", .table = "ZAKAZKY", .kind = K::EditDefinition, .number = 65, .deleting = Del::OutsideNetwork,
         .columns = {T("ZAKAZKA", "Zakázka", "", 50), T("ZAKAZKY_ROZLISENI.POPIS", "Rozlišení", "", 50), P("A_ODB.NAZEV", "Odběratel", "", 20),
                     P("ZAKAZKY.POPIS", "Popis", "", 50), T("ZAKAZKY_STAV.POPIS", "Stav", "", 50), P("CASTKA_NABIDKA", "Nabídka", "decimal"),
                     P("CASTKA_FAKTURACE", "Fakturace", "decimal"), P("CASTKA_MATERIAL", "Materiál", "decimal"),
                     P("HODINY", "Hodiny", "decimal"), P("DOPRAVA", "Doprava", "integer"), P("CASTKA_ZISK", "Zisk", "decimal"),
                     T("ZAKAZKY_STAV_FAKTURACE.POPIS", "Stav fakturace", "", 50)},
         .where = "left join adresar_zakl A_ODB on ZAKAZKY.ODBERATEL=A_ODB.adresar_zakl_id left join ZAKAZKY_STAV on "
                  "ZAKAZKY.ZAKAZKY_STAV_ID=ZAKAZKY_STAV.ZAKAZKY_STAV_ID left join ZAKAZKY_STAV_FAKTURACE on "
                  "ZAKAZKY.ZAKAZKY_STAV_FAKTURACE_ID=ZAKAZKY_STAV_FAKTURACE.ZAKAZKY_STAV_FAKTURACE_ID left join ZAKAZKY_ROZLISENI on "
                  "ZAKAZKY.ZAKAZKY_ROZLISENI_ID=ZAKAZKY_ROZLISENI.ZAKAZKY_ROZLISENI_ID"},
        popisList("Browse_ZAKAZKY_ROZLISENI", "ZAKAZKY_ROZLISENI", 66, false),
        popisList("Browse_ZAKAZKY_STAV", "ZAKAZKY_STAV", 67, false),
        popisList("Browse_ZAKAZKY_STAV_FAKTURACE", "ZAKAZKY_STAV_FAKTURACE", 68, false),
        {.name = "Browse_PRAV_PL_H", .table = "PRAV_PL_H", .kind = K::EditDefinition, .number = 24, .deleting = Del::OutsideNetwork,
         .columns = {P("AKTIVNI", "Aktivní", "boolean"), T("TEXT", "Popis", "", 50), P("DATUM_VZNIKU", "Datum vzniku", "date"),
                     P("DATUM_UKONCENI", "Datum ukončení", "date"), P("VAR_SYM", "Variabilní s."), P("SPEC_SYM", "Specifický s."),
                     P("KONST_SYM", "Konstantní s."), P("BU_DODAVATELE", "BÚ dodavatele"), P("DPH_AN", "DPH", "boolean")},
         .defaultVisible = 4, .strikeField = "AKTIVNI"},
        {.name = "BrowseJU", .table = "JU", .kind = K::EditDefinition, .number = 1, .deleting = Del::OutsideNetwork,
         .columns = {T("DATUM", "Datum", "date"), T("CAS", "Čas", "time"), T("NAZEV", "Popis", "", 30), T("PRACOVNI", "Pracovní", "boolean")},
         .where = "where (uzivatel_id={user}) and (vyreseno=0)"},
        {.name = "BrowseHromadneJU", .table = "JU_ZADANI", .kind = K::EditDefinition, .number = 2, .deleting = Del::OutsideNetwork,
         .columns = {T("PLATNOST_OD", "Od", "date"), T("PLATNOST_DO", "Do", "date"), T("CAS", "Čas", "time"), T("NAZEV", "Popis", "", 30),
                     T("EVERY", "Každých", "integer"), T("DEN", "Den", "integer"), T("MESIC", "Měsíc", "integer")},
         .where = "where (uzivatel_id={user})"},
        {.name = "BrowseUkolyAlarm", .table = "UKOLY", .kind = K::Dedicated, .number = 1236,
         .columns = {T("ALARM_DATUM", "Datum", "date"), T("ALARM_CAS", "Čas", "time"), T("NAZEV", "Popis", "", 30)}, .notifyParam = -11,
         .hook = {"task alarms", taskAlarms}},
        {.name = "Uzivatel", .table = "UZIVATEL", .kind = K::Dedicated, .number = 1232,
         .columns = {T("LOGIN", "Login"), T("POPIS", "Popis"), T("ADMINISTRATOR", "Administrátor", "boolean"),
                     T("PRIHLASEN", "Přihlášen", "boolean")},
         .defaultTextColour = 0xFF0000, .colourCondition = {"PRIHLASEN", "Ano", 0x0000FF, 0xFFFFFF}},
        {.name = "UzivSkupina", .table = "UZIVSKUPINA", .kind = K::Dedicated, .number = 1233, .columns = {T("POPIS", "Popis")}},
        {.name = "KJPrehledAut", .table = "KJ_AUTO", .kind = K::Dedicated, .number = 1230, .columns = {T("SPZ", "SPZ"), T("POPIS", "Popis")},
         .rightsAlias = "KJ_AUTO"},
        // Both trip lists name the car table in the FROM list: their condition joins it.
        {.name = "KJPrehledJizd", .table = "KJ", .kind = K::None, .deleting = Del::On, .columns = tripColumns(true), .extraTables = "KJ_AUTO",
         .where = "where (KJ.KJ_AUTO_ID=KJ_AUTO.KJ_AUTO_ID) ", .rightsAlias = "KJ_AUTO"},
        {.name = "KJPrehledJizdKonkretni", .table = "KJ", .kind = K::None, .deleting = Del::On, .columns = tripColumns(false),
         .extraTables = "KJ_AUTO", .where = "where (KJ.KJ_AUTO_ID=KJ_AUTO.KJ_AUTO_ID) ", .rightsAlias = "KJ_AUTO",
         .fixedOrder = "DATUM, PORADI", .oddEven = false, .hook = {"choose a car", chooseCar}, .colouring = {"trip chain", tripChain}},
    };
}

// --- Hooks ---

bool addressCategories(StringGridCore &g, const BrowseContext &ctx, BrowseLoad &) {
    // Distinct is on when all categories count. Joining every category row of an address would
    // otherwise repeat the address once per category.
    g.Distinct = ctx.allCategories;
    const bool chosen = !ctx.addressCategories.trimmed().isEmpty();
    // The hook replaces the composed text entirely; this entry has no where of its own.
    if (!ctx.allCategories) {
        // Only the main category counts.
        g.WhereText = QStringLiteral("left join adresar_zakl_kat on (adresar_zakl.adresar_zakl_id=adresar_zakl_kat.adresar_zakl_id) "
                                     "and (adresar_zakl_kat.hlavni=1) "
                                     "left join adresar_c_kat on (adresar_zakl_kat.adresar_c_kat_id=adresar_c_kat.adresar_c_kat_id) ");
        // Addresses without a main category always stay. The others need their main category in
        // the chosen list, such as "1,2,4".
        if (chosen)
            g.WhereText += QStringLiteral(" where ((adresar_zakl_kat.adresar_c_kat_id is null) or (adresar_zakl_kat.adresar_c_kat_id in (")
                           + ctx.addressCategories + QStringLiteral(")))");
        // The flag is true only when no category condition precedes it, matching the composer's
        // rule of passing whether the text so far is blank.
        g.WhereText += ReadFilter(QStringLiteral("adresar_zakl"), !chosen);
        return true;
    }
    // kat1 reaches every category of an address for filtering. kat2 keeps only the main category,
    // so adresar_c_kat, and the colour field with it, comes from the main category.
    g.WhereText = QStringLiteral(
        "left join adresar_zakl_kat adresar_zakl_kat1 on (adresar_zakl.adresar_zakl_id=adresar_zakl_kat1.adresar_zakl_id) "
        "left join adresar_zakl_kat adresar_zakl_kat2 on (adresar_zakl.adresar_zakl_id=adresar_zakl_kat2.adresar_zakl_id) and "
        "(adresar_zakl_kat2.hlavni=1) "
        "left join adresar_c_kat on (adresar_zakl_kat2.adresar_c_kat_id=adresar_c_kat.adresar_c_kat_id) ");
    // The conditions are gathered here and joined with "and" under a single where.
    QStringList parts;
    if (chosen)
        parts << QStringLiteral(" ((adresar_zakl_kat1.adresar_c_kat_id is null) or (adresar_zakl_kat1.adresar_c_kat_id in (")
                     + ctx.addressCategories + QStringLiteral(")))");
    // ReadFilter starts with " where "; keep only its condition.
    const QString rights = ReadFilter(QStringLiteral("adresar_zakl"), true).trimmed();
    // For example, " where (x)" trims to "where (x)", and the text after its first space is "(x)".
    // An empty filter adds nothing.
    if (!rights.isEmpty())
        parts << QLatin1Char(' ') + rights.mid(rights.indexOf(QLatin1Char(' ')) + 1);
    // With no condition at all, no where is added and every address is listed.
    if (!parts.isEmpty())
        g.WhereText += QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
    return true;
}

bool taskCategories(StringGridCore &g, const BrowseContext &ctx, BrowseLoad &) {
    g.Distinct = ctx.allCategories;
    // With no chosen calendar category, the list becomes "0", so the IN list is never empty. Only
    // tasks without a category then pass, unless some category has id 0.
    const QString cats = ctx.calendarCategories.trimmed().isEmpty() ? QStringLiteral("0") : ctx.calendarCategories;
    // With all categories, the filter checks any linked category through ukoly_kat1. Otherwise it
    // checks the main category through ku_c_kat, which also supplies the colour.
    const QString alias = ctx.allCategories ? QStringLiteral("ukoly_kat1") : QStringLiteral("ku_c_kat");
    const QString joins = ctx.allCategories
                              ? QStringLiteral(" left join ukoly_kat ukoly_kat1 on (ukoly.ukoly_id=ukoly_kat1.ukoly_id) left join ukoly_kat "
                                               "ukoly_kat2 on (ukoly.ukoly_id=ukoly_kat2.ukoly_id) and (ukoly_kat2.hlavni=1)"
                                               " left join ku_c_kat on (ukoly_kat2.ku_c_kat_id=ku_c_kat.ku_c_kat_id) where ")
                              : QStringLiteral(" left join ukoly_kat on (ukoly.ukoly_id=ukoly_kat.ukoly_id) and (ukoly_kat.hlavni=1)"
                                               " left join ku_c_kat on (ukoly_kat.ku_c_kat_id=ku_c_kat.ku_c_kat_id) where ");
    // Both join texts end in " where ", so the category condition follows directly. ReadFilter
    // gets false because a where is already present.
    g.WhereText = joins + QStringLiteral(" ((") + alias + QStringLiteral(".ku_c_kat_id is null) or (") + alias
                  + QStringLiteral(".ku_c_kat_id in (") + cats + QStringLiteral("))) ") + ReadFilter(QStringLiteral("ukoly"), false);
    return true;
}

// Alarms after the user's last handled alarm moment, limited by the alarm group.
QString alarmCondition(const BrowseContext &ctx, const QString &alias) {
    // A user who never handled an alarm sees every pending one.
    QString date = ctx.lastAlarmDate.trimmed();
    // A blank or unreadable date or time falls back to the code's earliest values, so every alarm
    // from then on passes.
    if (!ParseDateText(date).isValid())
        date = QStringLiteral("1.1.1900");
    QString time = ctx.lastAlarmTime.trimmed();
    if (!ParseTimeText(time).isValid())
        time = QStringLiteral("0:00:00");
    // An alarm passes if its date is later, or if its date is the same and its time is later. For
    // example, with the last handled alarm at 10:00 on some day, alarms after 10:00 that day and
    // all alarms on later days pass.
    const QString D = DateTextToSQL(date);
    QString out = QStringLiteral("((alarm_datum>") + D + QStringLiteral(") or ((alarm_datum=") + D + QStringLiteral(") and (alarm_cas>")
                  + DateTimeToSQL(date, time) + QStringLiteral("))) ");
    const QString groups = Session::groupListText();
    // The group limit applies only when the session has groups. Rows whose group is null or 0
    // always pass, and the others need a group from the list.
    if (!groups.trimmed().isEmpty())
        out += QStringLiteral(" and ((") + alias + QStringLiteral(".f_alarm is null) or (") + alias + QStringLiteral(".f_alarm=0) or (")
               + alias + QStringLiteral(".f_alarm in (") + groups + QStringLiteral(")))");
    return out;
}

// The entry has no where, so the hook writes the whole condition. The alias ku names the table
// whose f_alarm is checked.
bool eventAlarms(StringGridCore &g, const BrowseContext &ctx, BrowseLoad &) {
    g.WhereText = QStringLiteral("where (alarm=1) and ") + alarmCondition(ctx, QStringLiteral("ku"));
    return true;
}

// Tasks also need aktivni=1. Both alarm lists share alarmCondition and differ only in their table
// alias.
bool taskAlarms(StringGridCore &g, const BrowseContext &ctx, BrowseLoad &) {
    g.WhereText = QStringLiteral("where (aktivni=1) and (alarm=1) and ") + alarmCondition(ctx, QStringLiteral("ukoly"));
    return true;
}

bool chooseCar(StringGridCore &g, const BrowseContext &ctx, BrowseLoad &) {
    int car = 0;
    QDate from, to;
    // A missing chooser in the context, a cancelled choice or a car id below 1 returns false, and
    // the list is then not loaded.
    if (!ctx.chooseCar || !ctx.chooseCar(&car, &from, &to) || car < 1)
        return false;
    // The conditions start with " and " because the entry's text already begins with where.
    g.WhereText += QStringLiteral(" and (KJ.KJ_AUTO_ID=") + QString::number(car) + QLatin1Char(')');
    // An invalid date leaves that side of the period open.
    if (from.isValid())
        g.WhereText += QStringLiteral(" and (KJ.DATUM>=") + DateToSQL(from) + QLatin1Char(')');
    if (to.isValid())
        g.WhereText += QStringLiteral(" and (KJ.DATUM<=") + DateToSQL(to) + QLatin1Char(')');
    return true;
}

// Days alternate white and grey; a trip that does not start where the previous one ended is
// red, one that agrees in the name or the surname only is green.
void tripChain(StringGridCore &g) {
    // The list also sets oddEven to false, and the composer calls this hook in place of the
    // odd-even bands.
    g.BandRows(0, 0xDBDBDB, 0xFFFFFF, false, true);
    g.FillRowColours(true, false, 0);
    // In the layout of tripColumns without the car, columns 2 to 5 are the name and surname of the
    // start and of the end.
    g.MarkChain(2, 3, 4, 5, 0x0000FF, 0x008000, true, false);
}

} // namespace

// This is a function-local static, built once on the first call and never changed. The pointers
// FindBrowseDefinition returns therefore stay valid for the whole run.
const QList<BrowseDefinition> &BrowseDefinitions() {
    static const QList<BrowseDefinition> definitions = catalogue();
    return definitions;
}

// The names come in catalogue order.
QStringList BrowseDefinitionNames() {
    QStringList names;
    for (const BrowseDefinition &d : BrowseDefinitions())
        names << d.name;
    return names;
}

// The search is linear and case-sensitive, and the first entry with the name wins. An unknown name
// gives nullptr, which ApplyBrowseDefinition turns into false.
const BrowseDefinition *FindBrowseDefinition(const QString &name) {
    for (const BrowseDefinition &d : BrowseDefinitions()) {
        if (d.name == name)
            return &d;
    }
    return nullptr;
}

// An invalid lower bound falls back to the first day of year 1, and an invalid upper bound to the
// first of January 2099. Both bounds are inclusive.
QString PeriodCondition(const QString &column, const QDate &from, const QDate &to, bool activeOnly) {
    const QString f = DateToSQL(from.isValid() ? from : QDate(1, 1, 1));
    const QString t = DateToSQL(to.isValid() ? to : QDate(2099, 1, 1));
    // The text always starts with " where ", so it must open the condition it is used in.
    QString out = QStringLiteral(" where (") + column + QStringLiteral(">=") + f + QStringLiteral(") and (") + column + QStringLiteral("<=") + t
                  + QLatin1Char(')');
    // AKTIVNI is not qualified by a table name.
    if (activeOnly)
        out += QStringLiteral(" and (AKTIVNI=1)");
    return out;
}
