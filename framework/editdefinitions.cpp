// The catalogue of the edit definitions: one entry per number with its fields as data. What a
// definition sets beyond its fields (key mode, optional parts, preparation from the database) is
// a named step below the field lists; the composer (editcomposer.cpp) reads an entry.
#include "editdefinition.h"
#include "editinvoice.h"
#include "business/invoicing/invoicesettings.h"
#include "editrecord.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"

#include <QDate>
#include <QDateTime>

namespace {

using RO = EditReadOnly;

// A field as the definitions write it: column, caption, then what differs from a plain edit.
struct Fd {
    // The field being built. Each setter below writes into it and returns the builder, so calls
    // chain, e.g. Fd(...).w(500).at(10, 10, 80). The conversion operator copies the finished field
    // out when an Fd is placed in a QList<EditField> initializer.
    EditField f;
    // Column and caption are converted from UTF-8 so that captions with Czech letters keep their
    // accents. An empty kind leaves a plain edit. The parameter carries the SQL or the item list
    // for the combo kinds, or, for mktime, the name of the date column the time belongs to.
    Fd(const char *column, const char *caption, const char *kind = "", const QString &parameter = {}) {
        f.column = QString::fromUtf8(column);
        f.caption = QString::fromUtf8(caption);
        f.kind = QString::fromUtf8(kind);
        f.parameter = parameter;
    }
    // Width and height are written only when these setters are called. Fields that never call them
    // keep whatever EditField starts with.
    Fd &w(int width) { f.width = width; return *this; }
    Fd &h(int height) { f.height = height; return *this; }
    // Label and control share one row and differ only in their left edge. Example: at(35, 10, 80)
    // puts the label at x=10 and the control at x=80, both at y=35.
    Fd &at(int top, int labelLeft, int controlLeft) {
        f.labelTop = f.controlTop = top;
        f.labelLeft = labelLeft;
        f.controlLeft = controlLeft;
        return *this;
    }
    // Stores the EditReadOnly level on the field. Fields that never call ro keep EditField's
    // default level.
    Fd &ro(RO level) { f.readOnly = level; return *this; }
    operator EditField() const { return f; }
};

// Turns a UTF-8 SQL literal into the QString form that EditField::parameter needs.
QString lit(const char *sql) { return QString::fromUtf8(sql); }
// Builds the ID/TEXT select used by the comboboxdb kinds for a code table whose key is <table>_ID.
// Example: codeList("C_MENA", "MENA", "MENA") gives "select C_MENA_ID as ID,MENA as TEXT from
// C_MENA order by MENA;". The names go through QLatin1String, so they must be plain ASCII.
QString codeList(const char *table, const char *text = "POPIS", const char *order = "popis") {
    return QStringLiteral("select %1_ID as ID,%2 as TEXT from %1 order by %3;").arg(QLatin1String(table), QLatin1String(text), QLatin1String(order));
}
// The goods code tables sort by PRIORITA before POPIS. Example: goodsList("ZB_MJ") gives "select
// ZB_MJ_ID as ID,POPIS as TEXT from ZB_MJ order by PRIORITA,POPIS;".
QString goodsList(const char *table) { return codeList(table, "POPIS", "PRIORITA,POPIS"); }
// kUsers yields ID/TEXT pairs for the comboboxdb kind. kOrders selects the single ZAKAZKA column,
// matching the other comboboxfromdb parameters in this file, which also select one column.
const char *const kUsers = "select uzivatel_id as ID,popis as TEXT from uzivatel order by popis;";
const char *const kOrders = "select ZAKAZKA from ZAKAZKY order by ZAKAZKA;";

// ---- field lists ----

QList<EditField> popisOnly() { return {Fd("POPIS", "Popis").w(500)}; }
// Only the caption varies; the column stays POPIS. f41 passes "Barva", f50 passes "Materiál", and
// f43 keeps "Popis".
QList<EditField> popisPriorita(const char *caption = "Popis") { return {Fd("POPIS", caption).w(500), Fd("PRIORITA", "Priorita", "integer")}; }

// Entry 1 uses this list. The mktime field names DATUM as its date column. No field calls at(), so
// their positions are left to EditField's defaults.
QList<EditField> f1() {
    return {Fd("DATUM", "Datum", "mkdate"), Fd("CAS", "Čas", "mktime", QStringLiteral("DATUM")), Fd("NAZEV", "Název").w(500),
            Fd("UZIVATEL_ID", "Uživatel", "comboboxdb", lit(kUsers))};
}
// Like f1, but the time is tied to PLATNOST_OD. There is no UZIVATEL_ID field, which is why
// juRepeated supplies the user through its insert columns.
QList<EditField> f2() {
    return {Fd("PLATNOST_OD", "Od", "mkdate"), Fd("PLATNOST_DO", "Do", "mkdate"), Fd("CAS", "Čas", "mktime", QStringLiteral("PLATNOST_OD")),
            Fd("NAZEV", "Název").w(500), Fd("EVERY", "Opakování po", "integer"), Fd("DEN", "Den", "integer"), Fd("MESIC", "Měsíc", "integer")};
}
// Entry 3 uses this list. It writes to the same JU table as entry 1 but shows only the name and
// the user.
QList<EditField> f3() { return {Fd("NAZEV", "Název").w(500), Fd("UZIVATEL_ID", "Uživatel", "comboboxdb", lit(kUsers))}; }
// The rows step by 25 pixels, from 10 to 210. For a new record, inspection() swaps the kind of
// REVIDOVANE_ZARIZENI and REVIZNI_TECHNIK. It also puts its "Lhůta" label and interval control on
// row 60, between the two revision dates.
QList<EditField> f11() {
    return {Fd("CISLO", "Číslo").w(100).at(10, 10, 80),
            Fd("REVIDOVANE_ZARIZENI", "Zařízení").w(330).at(10, 200, 250),
            Fd("UMISTENI_ZARIZENI", "Umístění").w(500).at(35, 10, 80),
            Fd("DATUM_REVIZE", "Datum revize", "mkdate").at(60, 10, 80),
            Fd("DATUM_DALSI_REVIZE", "Datum příští revize", "mkdate").at(60, 350, 450),
            Fd("KATEGORIE_ZARIZENI_ID", "Kategorie", "comboboxdb", lit("select kategorie_zarizeni_id as ID,nazev as TEXT from kategorie_zarizeni order by nazev;"))
                .at(85, 10, 80),
            Fd("AKTIVNI", "Aktivní", "checkbox").at(85, 250, 300),
            Fd("CENA", "Cena", "decimal").at(85, 350, 400),
            Fd("OBJEDNAL_FIRMA_ID", "Objednavatel", "comboboxdb0", AddressListSql()).w(500).at(110, 10, 80),
            Fd("OBJEDNAL", "Objednal").at(135, 10, 80),
            Fd("OBJEDNAL_KONTAKT", "Kontakt").at(135, 220, 260),
            Fd("OBJEDNAL_OBJEDNAVKA", "Objednávka").at(135, 400, 460),
            Fd("ZHOTOVITEL_ID", "Zhotovitel", "comboboxdb0", AddressListSql()).w(500).at(160, 10, 80),
            Fd("REVIZNI_TECHNIK", "Rev.technik").at(185, 10, 80),
            Fd("REVIZNI_TECHNIK_KONTAKT", "Kontakt").at(185, 220, 260),
            Fd("ZHOTOVITEL_ZAKAZKA", "Zakázka").at(185, 400, 460),
            Fd("POZNAMKA_KRATKA", "Poznámka").w(500).at(210, 10, 80)};
}
QList<EditField> f12() { return {Fd("NAZEV", "Název").w(500)}; }
QList<EditField> f21() { return {Fd("MENA", "Měna").w(500)}; }
// The three flags are checkboxes beside the description, with no layout positions.
QList<EditField> f23() {
    return {Fd("POPIS", "Popis").w(500), Fd("PENALE", "Penále", "checkbox"), Fd("POKUTA", "Pokuta", "checkbox"),
            Fd("VRATNA_ZALOHA", "Vratná záloha", "checkbox")};
}
// The header of a regular payment uses rows 10 to 135. regularPayment places its computed sums on
// row 160 and its item list from 185, so they sit below these fields.
QList<EditField> f24() {
    return {Fd("AKTIVNI", "Aktivní", "checkbox").at(10, 10, 50),
            Fd("DATUM_VZNIKU", "Datum vzniku", "mkdate").at(10, 80, 150),
            Fd("DATUM_UKONCENI", "Datum ukončení", "mkdate").at(10, 280, 370),
            Fd("TEXT", "Popis").w(500).at(35, 10, 80),
            Fd("DODAVATEL_ID", "Dodavatel", "comboboxdb0", AddressListSql()).w(500).at(60, 10, 80),
            Fd("ODBERATEL_ID", "Odběratel", "comboboxdb0", AddressListSql()).w(500).at(85, 10, 80),
            Fd("VAR_SYM", "Variabilní s.").w(70).at(110, 10, 80),
            Fd("SPEC_SYM", "Specifický s.").w(70).at(110, 160, 220),
            Fd("KONST_SYM", "Konstantní s.").w(70).at(110, 300, 370),
            Fd("C_MENA_ID", "Měna", "comboboxdb", codeList("C_MENA", "MENA", "MENA")).w(50).at(110, 460, 500),
            Fd("C_ZPUSOB_PLATBY_ID", "Způsob platby", "comboboxdb", codeList("C_ZPUSOB_PLATBY")).at(135, 10, 80),
            Fd("BU_DODAVATELE", "BÚ dodavatele").w(150).at(135, 230, 310),
            Fd("DPH_AN", "DPH", "checkbox").at(135, 490, 530)};
}
// These columns are the ones regularPayment's detail list shows for PRAV_PL_R. When an item is
// created from a header, paymentItem turns TEXT into a combobox of that header's earlier texts.
QList<EditField> f25() {
    return {Fd("TEXT", "Popis").w(500).at(10, 10, 80),
            Fd("DATUM_PREDPISU", "Datum předpisu", "mkdate").at(35, 10, 90),
            Fd("DATUM_SPLATNOSTI", "Datum splatnosti", "mkdate").at(35, 220, 310),
            Fd("PREDPIS", "Předpis", "decimal").at(35, 450, 490),
            Fd("DATUM_ZAPLACENI", "Datum zaplacení", "mkdate").at(60, 220, 310),
            Fd("PLATBA", "Platba", "decimal").at(60, 450, 490),
            Fd("C_DRUH_PLATBY_ID", "Druh platby", "comboboxdb", codeList("C_DRUH_PLATBY")).at(85, 10, 80),
            Fd("C_ZPUSOB_PLATBY_ID", "Způsob platby", "comboboxdb", codeList("C_ZPUSOB_PLATBY")).at(110, 10, 80),
            Fd("DODAVATEL_ID", "Dodavatel", "comboboxdb0", AddressListSql()).w(500).at(135, 10, 80),
            Fd("DOKLAD_DODAVATELE", "Č.dokl. d.").w(80).at(135, 585, 640),
            Fd("ODBERATEL_ID", "Odběratel", "comboboxdb0", AddressListSql()).w(500).at(160, 10, 80),
            Fd("DOKLAD_ODBERATELE", "Č.dokl. o.").w(80).at(160, 585, 640),
            Fd("VAR_SYM", "Variabilní s.").w(70).at(185, 10, 80),
            Fd("SPEC_SYM", "Specifický s.").w(70).at(185, 160, 220),
            Fd("KONST_SYM", "Konstantní s.").w(70).at(185, 300, 370),
            Fd("C_MENA_ID", "Měna", "comboboxdb", codeList("C_MENA", "MENA", "MENA")).w(50).at(185, 460, 500),
            Fd("BU_DODAVATELE", "BÚ dodavatel").w(150).at(210, 10, 80),
            Fd("DPH_PROC", "%DPH", "integer").w(30).at(210, 250, 300),
            Fd("POZNAMKA_KRATKA", "Poznámka").w(500).at(235, 9, 80)};
}

// The amounts block shared by the three invoice definitions; rows from 235 on.
QList<EditField> invoiceAmounts(bool received) {
    // For received invoices the VAT amounts take the same VatBase level as the bases. For issued
    // invoices they are always read-only.
    const RO vatAmounts = received ? RO::VatBase : RO::Always;
    // The rates sit on row 235, the same row as the "% 0" and "Celkem" labels that invoiceCommon
    // adds at x 400 and x 500.
    return {Fd("PROCENTO_1", "%", "decimal").w(30).ro(RO::VatRate).at(235, 100, 120),
            Fd("PROCENTO_2", "%", "decimal").w(30).ro(RO::VatRate).at(235, 240, 260),
            Fd("ZAKLAD_1", "Bez DPH", "decimal").ro(RO::VatBase).at(260, 10, 80),
            Fd("ZAKLAD_2", " ", "decimal").ro(RO::VatBase).at(260, 150, 210),
            Fd("ZAKLAD_0", " ", "decimal").at(260, 350, 340),
            Fd("ZAKLAD_CELKEM", " ", "decimal").ro(RO::Always).at(260, 350, 470),
            Fd("DPH_1", "DPH", "decimal").ro(vatAmounts).at(285, 10, 80),
            Fd("DPH_2", " ", "decimal").ro(vatAmounts).at(285, 150, 210),
            Fd("DPH_CELKEM", " ", "decimal").ro(RO::Always).at(285, 350, 470),
            Fd("S_DPH_CELKEM", " ", "decimal").ro(RO::Always).at(310, 350, 470),
            Fd("C_FORMA_UHRADY_ID", "Forma úhrady", "comboboxdb", codeList("C_FORMA_UHRADY")).at(335, 10, 80),
            Fd("POZNAMKA_OBECNA", "Poznámka").w(500).at(335, 230, 290),
            Fd("DATUM_ZAPLACENI", "Datum zapl.", "mkdate").at(360, 10, 80),
            Fd("C_ZPUSOB_PLATBY_ID", "Způsob pl.", "comboboxdb", codeList("C_ZPUSOB_PLATBY")).at(360, 210, 270),
            Fd("POZNAMKA_ZAPLACENI", "Poznámka").w(310).at(360, 420, 480)};
}

// The regular invoice (proforma false) and the proforma share this layout. The proforma drops
// DATUM_ZDANITELNEHO_PLNENI and Z_PROFORMY_ID and captions the due date "Platnost" instead of
// "Splatnost".
QList<EditField> issuedInvoice(bool proforma) {
    // The number is editable on a new record and locked on an existing one through
    // RO::ExistingRecord.
    QList<EditField> f{Fd("CISLO", "Číslo").w(100).ro(RO::ExistingRecord).at(10, 10, 80),
                       Fd("ZAKAZKA", "Zakázka", "comboboxfromdb", lit(kOrders)).w(100).at(10, 200, 250),
                       Fd("ODBERATEL_ID", "Odběratel", "comboboxdb0", AddressListSql()).w(500).at(35, 10, 80),
                       Fd("ODBERATEL_KORESP_ID", "Odb.koresp.", "comboboxdb0", AddressListSql()).w(500).at(60, 10, 80),
                       Fd("ODBERATEL_STREDISKO_ID", "Odb.středisko", "comboboxdb0", AddressListSql()).w(500).at(85, 10, 80),
                       Fd("DODAVATEL_ID", "Dodavatel", "comboboxdb0", AddressListSql()).w(500).at(110, 10, 80),
                       Fd("DATUM_VYSTAVENI", "Vystavení", "mkdate").at(135, 10, 80)};
    // The taxable-supply date fills the middle of row 135 only on a regular invoice. On a proforma
    // that slot stays empty.
    if (!proforma)
        f << Fd("DATUM_ZDANITELNEHO_PLNENI", "Zdaň.pln.", "mkdate").at(135, 210, 260);
    // The due date keeps its column and position in both variants; only its caption changes.
    f << Fd("DATUM_SPLATNOSTI", proforma ? "Platnost" : "Splatnost", "mkdate").at(135, 400, 450)
      << Fd("TEXT_FAKTURY", "Text", "memo").w(710).h(70).at(160, 10, 80);
    // The shared amounts occupy rows 235 to 360, so the cost and profit block that follows starts
    // at row 385.
    f << invoiceAmounts(false);
    // Profit amount and percentage are always read-only, while costs and commission stay editable.
    f << Fd("NAKLADY", "Náklady", "decimal").at(385, 10, 80) << Fd("ZISK_CASTKA", "Zisk", "decimal").w(100).ro(RO::Always).at(385, 210, 235)
      << Fd("ZISK_PROC", "v %", "decimal").w(50).ro(RO::Always).at(385, 340, 360) << Fd("POZNAMKA_NAKLADY", "Poznámka").w(310).at(385, 420, 480)
      << Fd("PROVIZE_CASTKA", "Provize", "decimal").at(410, 10, 80) << Fd("POZNAMKA_PROVIZE", "Poznámka").w(500).at(410, 230, 290)
      << Fd("PROVIZE_ADRESA_ID", "Provize", "comboboxdb0", AddressListSql()).w(500).at(435, 10, 80);
    // This lists JF rows of TYP_DOKLADU=1, the type that issuedInvoicePrep writes for proformas.
    // The third copy button of the proforma definition maps the proforma's CISLO into this field.
    if (!proforma)
        f << Fd("Z_PROFORMY_ID", "Zál.Fakt.", "comboboxdb0", lit("select JF_ID as ID,CISLO as TEXT from JF where (JF.TYP_DOKLADU=1) order by CISLO;"))
                 .w(100)
                 .at(435, 600, 650);
    return f;
}
// Entry 27 is the regular issued invoice and entry 29 is the proforma. Both point at table JF and
// differ only in this flag.
QList<EditField> f27() { return issuedInvoice(false); }
QList<EditField> f29() { return issuedInvoice(true); }

// The column names here are the keys that invoiceCommon, issuedInvoicePrep and receivedInvoiceDef
// look up in the settings hash, for example NABIZET_CISLO, POCET_DNI_SPLATNOSTI and
// PRIPONA_PRO_TISK.
QList<EditField> f28() {
    QList<EditField> f{Fd("NABIZET_CISLO", "Nabízet č. Fa", "checkbox").at(10, 10, 80),
                       Fd("NABIZET_CISLO_FADO", "Nabízet č. Fa přijaté", "checkbox").at(10, 100, 210),
                       Fd("NABIZET_TEXTY", "Nabízet předdefinované texty", "checkbox").at(10, 240, 390),
                       Fd("ZOBRAZOVAT_PF", "Zobrazovat zálohové Fa", "checkbox").at(10, 420, 540),
                       Fd("ZOBRAZOVAT_FADO", "Zobrazovat Fa přijaté", "checkbox").at(10, 600, 710),
                       Fd("DPH_AN", "Plátce DPH", "checkbox").at(35, 10, 80),
                       Fd("PROCENTO_1", "Procento DPH 1", "decimal").w(40).at(35, 110, 190),
                       Fd("PROCENTO_2", "Procento DPH 2", "decimal").w(40).at(35, 250, 330),
                       Fd("VYPOCET_FADO_AUTO", "Automaticky počítat fa přijaté", "checkbox").at(35, 400, 550),
                       Fd("PRAVO_MENIT_PROC_DPH", "Možnost měnit DPH", "checkbox").at(35, 600, 700),
                       Fd("SLOZKA_PRO_TISK", "Složka s formuláři", "directory_edit").w(400).at(60, 10, 100),
                       Fd("PRIPONA_PRO_TISK", "Typ formulářů", "comboboxid", QStringLiteral("0;Soubor typy RTF|1;Soubor MS Word")).at(60, 550, 630),
                       Fd("C_FORMA_UHRADY_ID", "Forma úhrady", "comboboxdb0", codeList("C_FORMA_UHRADY")).at(85, 10, 100),
                       Fd("POCET_DNI_SPLATNOSTI", "Dnů splatnosti", "integer").at(85, 300, 400),
                       Fd("C_ZPUSOB_PLATBY_ID", "Způsob pl.", "comboboxdb0", codeList("C_ZPUSOB_PLATBY")).at(110, 10, 100),
                       Fd("DODAVATEL_ID", "Dodavatel", "comboboxdb0", AddressListSql()).w(500).at(135, 10, 100)};
    // Adds ten name/text pairs, each on a row 33 pixels below the previous one. Example: k=3 gives
    // suffix "03" and top 160+33*2=226, and k=10 gives "10" at top 457. The two-digit suffix
    // matches the keys issuedInvoicePrep builds with rightJustified(2, '0').
    for (int k = 1; k <= 10; ++k) {
        const QByteArray n = QByteArray::number(k).rightJustified(2, '0');
        const int top = 160 + 33 * (k - 1);
        // The QByteArray temporaries live until the end of the full expression, so their constData
        // pointers stay valid while the Fd constructor copies them into QString.
        Fd name(("NAZEV_FAKTURY_" + n).constData(), ("Název " + QByteArray::number(k)).constData());
        Fd text(("TEXT_FAKTURY_" + n).constData(), ("Text " + QByteArray::number(k)).constData(), "memo");
        f << name.at(top, 10, 70) << text.w(500).h(30).at(top, 200, 250);
    }
    return f;
}

// For the received-invoice header, passing true to invoiceAmounts makes DPH_1 and DPH_2 follow the
// VatBase level instead of being locked.
QList<EditField> f30() {
    QList<EditField> f{Fd("CISLO", "Číslo").w(100).at(10, 10, 80),
                       Fd("CISLO_DODAVATELE", "Číslo dodavatele").w(200).at(10, 200, 300),
                       Fd("C_TYP_FADO_ID", "Typ", "comboboxdb", codeList("C_TYP_FADO")).at(35, 10, 80),
                       Fd("ZAKAZKA", "Zakázka", "comboboxfromdb", lit(kOrders)).w(100).at(35, 240, 300),
                       Fd("DODAVATEL_ID", "Dodavatel", "comboboxdb0", AddressListSql()).w(500).at(60, 10, 80),
                       Fd("DODAVATEL_STREDISKO_ID", "Dod.středisko", "comboboxdb0", AddressListSql()).w(500).at(85, 10, 80),
                       Fd("ODBERATEL_ID", "Odběratel", "comboboxdb0", AddressListSql()).w(500).at(110, 10, 80),
                       Fd("DATUM_VYSTAVENI", "Vystavení", "mkdate").at(135, 10, 80),
                       Fd("DATUM_ZDANITELNEHO_PLNENI", "Zdaň.pln.", "mkdate").at(135, 210, 260),
                       Fd("DATUM_SPLATNOSTI", "Splatnost", "mkdate").at(135, 400, 450),
                       Fd("TEXT_FAKTURY", "Text", "memo").w(710).h(70).at(160, 10, 80)};
    // The amounts block is appended after the header, keeping its fixed rows from 235.
    return f + invoiceAmounts(true);
}

QList<EditField> f41() { return popisPriorita("Barva"); }
// Extends the POPIS/PRIORITA pair with the default goods attributes. Unit and VAT come first, and
// the manufacturer is picked from the address list.
QList<EditField> f42() {
    return {Fd("POPIS", "Popis").w(500), Fd("PRIORITA", "Priorita", "integer"), Fd("NAZEV", "Název").w(500), Fd("POPIS_ZBOZI", "Popis zboží").w(500),
            Fd("ZB_MJ_ID", "Měrná j.", "comboboxdb", goodsList("ZB_MJ")).w(50), Fd("N_DPH_PROC", "DPH", "integer"),
            Fd("N_AUTORSKY", "Autorský popl.", "decimal"), Fd("N_RECYKLACNI", "Recykl. popl.", "decimal"),
            Fd("VYROBCE_ID", "Výrobce", "comboboxdb0", AddressListSql()).w(500), Fd("POZNAMKA", "Poznámka").w(500)};
}
// The same list serves entries 43, 44, 46 and 47; only the catalogue entry decides which table is
// edited.
QList<EditField> f43() { return popisPriorita(); }
QList<EditField> f45() { return {Fd("POPIS", "Popis").w(500), Fd("PRIORITA", "Priorita", "integer"), Fd("POZNAMKA", "Poznámka").w(500)}; }
// Positions are irregular pixel values. JF_PF_ID lists JF rows of TYP_DOKLADU=1 and JF_ID lists
// rows of TYP_DOKLADU=0, matching the types that the proforma and regular invoice definitions
// insert.
QList<EditField> f48() {
    return {Fd("CISLO", "Číslo").w(80).at(4, 20, 60),
            Fd("EAN", "EAN").w(120).at(4, 163, 191),
            Fd("STAV", "Stav", "integer").w(50).at(4, 331, 359),
            Fd("SLUZBY", "Služby", "checkbox").at(4, 450, 490),
            Fd("NAZEV", "Název").w(500).at(28, 19, 60),
            Fd("POCET", "Počet", "integer").w(100).at(54, 22, 60),
            Fd("ZB_MJ_ID", "Měrná j.", "comboboxdb", goodsList("ZB_MJ")).w(50).at(54, 188, 230),
            Fd("HMOTNOST", "Hmotnost", "decimal").w(80).at(54, 297, 360),
            Fd("N_ZARUKA", "N.Záruka", "integer").w(50).at(54, 450, 500),
            Fd("N_CENA", "N.cena", "decimal").w(100).at(79, 11, 60),
            Fd("N_DPH_PROC", "N DPH", "integer").w(50).at(79, 192, 229),
            Fd("N_AUTORSKY", "Autorský p.", "decimal").w(80).at(79, 300, 360),
            Fd("N_RECYKLACNI", "Recykl.p.", "decimal").w(80).at(79, 450, 500),
            Fd("VYR_CISLO", "Výr.č.").w(500).at(105, 17, 60),
            Fd("DODAVATEL_ID", "Dodavatel", "comboboxdb0", AddressListSql()).w(500).at(131, 2, 60),
            Fd("N_DATUM", "Nák.Dat.", "mkdate").w(100).at(163, 4, 60),
            Fd("JF_FADO_ID", "Fak.Dod.", "comboboxdb0", lit("select JF_FADO_ID as ID,CISLO as TEXT from JF_FADO order by CISLO;")).w(100).at(163, 204, 254),
            Fd("VYROBCE_ID", "Výrobce", "comboboxdb0", AddressListSql()).w(500).at(204, 11, 60),
            Fd("ZB_URCENI_ID", "Určení", "comboboxdb", goodsList("ZB_URCENI")).w(200).at(234, 11, 60),
            Fd("ZB_MATERIAL_ID", "Materiál", "comboboxdb", goodsList("ZB_MATERIAL")).w(200).at(234, 315, 360),
            Fd("ZB_KATEGORIE_ID", "Kategorie", "comboboxdb", goodsList("ZB_KATEGORIE")).w(200).at(256, 7, 60),
            Fd("ZB_BARVA_ID", "Barva", "comboboxdb", goodsList("ZB_BARVA")).w(200).at(256, 317, 360),
            Fd("ZB_DRUH_ID", "Druh", "comboboxdb", goodsList("ZB_DRUH")).w(200).at(279, 9, 60),
            Fd("ZB_VELIKOST_ID", "Velikost", "comboboxdb", goodsList("ZB_VELIKOST")).w(200).at(279, 315, 360),
            Fd("ZB_STAV_ID", "Stav", "comboboxdb", goodsList("ZB_STAV")).w(200).at(306, 10, 60),
            Fd("POPIS_ZBOZI", "Popis").w(500).at(332, 4, 60),
            Fd("POZNAMKA", "Poznámka").w(500).at(354, 1, 60),
            Fd("ZB_SKLAD_ID", "Sklad", "comboboxdb", goodsList("ZB_SKLAD")).w(250).at(377, 4, 60),
            Fd("P_DATUM", "Prod.Datum", "mkdate").w(100).at(429, 5, 81),
            Fd("JF_PF_ID", "Zál.Fakt.", "comboboxdb0", lit("select JF_ID as ID,CISLO as TEXT from JF where (JF.TYP_DOKLADU=1) order by CISLO;")).w(100).at(429, 200, 250),
            Fd("JF_ID", "Fakt.", "comboboxdb0", lit("select JF_ID as ID,CISLO as TEXT from JF where (JF.TYP_DOKLADU=0)  order by CISLO;")).w(100).at(429, 370, 400),
            Fd("ODBERATEL_ID", "Odběratel", "comboboxdb0", AddressListSql()).w(500).at(453, 11, 81),
            Fd("P_CENA", "P.cena", "decimal").w(100).at(479, 12, 81),
            Fd("P_ZARUKA", "P.Záruka", "integer").w(100).at(479, 217, 267),
            Fd("P_DPH_PROC", "P DPH", "integer").w(100).at(479, 415, 451),
            Fd("ZAKAZKA", "Zakázka", "comboboxfromdb", lit(kOrders)).w(100).at(505, 12, 81),
            Fd("ZISK_PROC", "Zisk.%", "decimal").w(100).at(537, 18, 60),
            Fd("ZISK", "Zisk.Kč", "decimal").w(100).at(537, 231, 277)};
}
QList<EditField> f49() { return {Fd("POPIS", "Určení").w(500), Fd("PRIORITA", "Priorita", "integer"), Fd("POZNAMKA", "Poznámka").w(500)}; }
QList<EditField> f50() { return popisPriorita("Materiál"); }
// Both code lists pass "POPIS" twice, so they sort by the description itself.
QList<EditField> f61() {
    return {Fd("BU_UCET", "Účet"), Fd("BU_BANKA", "Kód banky"), Fd("BU.POPIS", "Popis").w(500), Fd("ZALOZENI_DATUM", "Založeno", "date"),
            Fd("ZRUSENI_DATUM", "Zrušeno", "date"), Fd("POZNAMKA", "Poznámka").w(500), Fd("POCATECNI_STAV", "Poč.stav.", "decimal"),
            Fd("AKTUALNI_STAV", "Akt.stav.", "decimal"), Fd("CELKEM_DEBET", "Celkem debet", "decimal"), Fd("CELKEM_KREDIT", "Celkem kredit", "decimal"),
            Fd("C_ZPUSOB_PLATBY_ID", "Způs.platby.FA", "comboboxdb", codeList("C_ZPUSOB_PLATBY", "POPIS", "POPIS")).w(300),
            Fd("BU_DRUH_PLATBY_ID", "Výchozí druh platby", "comboboxdb", codeList("BU_DRUH_PLATBY", "POPIS", "POPIS")).w(300),
            Fd("PAROVAT", "Párovat", "checkbox")};
}
// In comboboxid items, each "value;text" pair is separated by "|". The number before the semicolon
// is what goes into DRUH.
QList<EditField> f62() {
    return {Fd("POPIS", "Název"),
            Fd("DRUH", "Druh", "comboboxid", QStringLiteral("0;Nespárováno|1;Nelze párovat|2;Faktura vydaná|3;Zálohová faktura|4;Faktura přijatá"))};
}
// KOD_UCTOVANI stores only the numbers listed before each semicolon: 0, 1, 2, 4 and 5.
QList<EditField> f63() {
    return {Fd("BU_ID", "Účet", "comboboxdb", codeList("BU", "POPIS", "POPIS")).w(150), Fd("DATUM", "Datum", "date"), Fd("UCET", "Účet"),
            Fd("BANKA", "Kód banky"), Fd("DOPLNUJICI_UDAJ", "Doplň.údaj").w(300), Fd("VARIABILNI", "Variabilní"), Fd("SPECIFICKY", "Specifický"),
            Fd("KONSTANTNI", "Konstantní"), Fd("CASTKA", "Částka", "decimal"), Fd("CASTKA_DEBET", "Debet", "decimal"),
            Fd("CASTKA_KREDIT", "Kredit", "decimal"), Fd("CASTKA_ZUSTATEK", "Zůstatek", "decimal"), Fd("PORADOVE_CISLO", "Pořadové č.", "integer"),
            Fd("PORADOVE_CISLO_V_DAVCE", "Č.v dávce", "integer"), Fd("POZNAMKA", "Poznámka").w(300),
            Fd("KOD_UCTOVANI", "Kód účtování", "comboboxid", QStringLiteral("0;Nedefinováno|1;Debet|2;Kredit|4;Storno debet|5;Storno kredit")),
            Fd("BU_DRUH_PLATBY_ID", "Druh.platby", "comboboxdb", codeList("BU_DRUH_PLATBY", "POPIS", "POPIS")).w(150),
            Fd("ADRESAR_ZAKL_ID", "Adresa", "comboboxdb0", AddressListSql()).w(500)};
}
QList<EditField> f64() { return {Fd("NAZEV", "Název"), Fd("KOD", "Kód banky")}; }
// Customer and worker are both picked from the full address list, while the three status fields
// use their own code tables sorted by description.
QList<EditField> f65() {
    return {Fd("ZAKAZKA", "Zakázka").w(500),
            Fd("ZAKAZKY_ROZLISENI_ID", "Rozlišení", "comboboxdb0", codeList("ZAKAZKY_ROZLISENI", "POPIS", "POPIS")).w(500),
            Fd("ZAKAZKY_STAV_ID", "Stav", "comboboxdb0", codeList("ZAKAZKY_STAV", "POPIS", "POPIS")).w(500),
            Fd("ZAKAZKY_STAV_FAKTURACE_ID", "Stav fakturace", "comboboxdb0", codeList("ZAKAZKY_STAV_FAKTURACE", "POPIS", "POPIS")).w(500),
            Fd("ODBERATEL", "Odběratel", "comboboxdb0", AddressListSql()).w(500),
            Fd("PRACOVNIK", "Pracovník", "comboboxdb0", AddressListSql()).w(500),
            Fd("DATUM", "Datum", "mkdate"),
            Fd("AKTIVNI", "Aktivní", "checkbox"),
            Fd("ARCHIVOVANO", "Archivovano", "checkbox"),
            Fd("ZAKAZKY.POPIS", "Popis").w(500),
            Fd("CASTKA_NABIDKA", "Nabídka", "decimal"),
            Fd("CASTKA_FAKTURACE", "Fakturace", "decimal"),
            Fd("CASTKA_MATERIAL", "Materiál", "decimal"),
            Fd("CASTKA_ZISK", "Zisk", "decimal"),
            Fd("HODINY", "Hodiny", "decimal"),
            Fd("DOPRAVA", "Doprava", "integer")};
}

// ---- what definitions set beyond their fields ----

QString today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

// Every preparation step below calls this except invoiceSettingsDef. Entries without a preparation
// step never set showAudit.
void tracked(EditDefinition &d) { d.showAudit = true; }
// The rights block defaults to x 600, y 10. regularPayment moves it to x 590.
void withRights(EditDefinition &d, int left = 600, int top = 10) {
    d.showRights = true;
    d.rightsLeft = left;
    d.rightsTop = top;
}

// insertColumns and insertValues pair up by position: seven column names and seven zeros.
void juReminder(EditDefinition &d, EditOpening &, TSQLDATA &) {
    tracked(d);
    // The inner call adds DATUM (today in dd.MM.yyyy) to the existing defaults, and the outer call
    // adds the current user's id to that result.
    d.defaults = AddDefaultValue(AddDefaultValue(d.defaults, QStringLiteral("DATUM"), today()), QStringLiteral("UZIVATEL_ID"),
                                 QString::number(Session::currentUserId()));
    d.insertColumns = QStringLiteral("typ_zaznamu,typ_akce,odkud,odkud_id,priorita,vyreseno,pracovni");
    d.insertValues = QStringLiteral("0,0,0,0,0,0,0");
}
// f2 has no UZIVATEL_ID field, so the current user is supplied as an insert column rather than a
// field default. Example: user 7 gives insertValues "7,0,0".
void juRepeated(EditDefinition &d, EditOpening &o, TSQLDATA &) {
    tracked(d);
    d.insertColumns = QStringLiteral("uzivatel_id,typ_zaznamu,typ_akce");
    d.insertValues = QString::number(Session::currentUserId()) + QStringLiteral(",0,0");
    d.defaults = AddDefaultValue(d.defaults, QStringLiteral("DATUM"), today());
    // Sets both the definition and the opening to modal in one assignment chain.
    d.modal = o.modal = true;
}
// Nine columns pair with nine values: the date, the date-time, then "2,0,0,0,0,0,0". Here odkud
// gets 2 where juReminder gives it 0.
void juMessage(EditDefinition &d, EditOpening &, TSQLDATA &) {
    tracked(d);
    d.insertColumns = QStringLiteral("datum,cas,odkud,typ_zaznamu,typ_akce,odkud_id,priorita,vyreseno,pracovni");
    // The date and the time come from one currentDateTime call, so both inserted columns describe
    // the same moment even if midnight passes during the call.
    const QDateTime now = QDateTime::currentDateTime();
    d.insertValues = DateToSQL(now.date()) + QLatin1Char(',') + DateTimeToSQL(now.date().toString(QStringLiteral("d.M.yyyy")), now.time().toString(QStringLiteral("H:mm:ss")))
                     + QStringLiteral(",2,0,0,0,0,0,0");
    // f3 has a UZIVATEL_ID field, so here the user is an editable default instead of an insert
    // column.
    d.defaults = AddDefaultValue(d.defaults, QStringLiteral("UZIVATEL_ID"), QString::number(Session::currentUserId()));
}

void inspection(EditDefinition &d, EditOpening &o, TSQLDATA &) {
    tracked(d);
    withRights(d);
    d.showNote = true;
    d.exportType = QStringLiteral("REVIZE_1");
    d.defaults = AddDefaultValue(d.defaults, QStringLiteral("AKTIVNI"), QStringLiteral("1"));
    d.interval.fromColumn = QStringLiteral("DATUM_REVIZE");
    d.interval.toColumn = QStringLiteral("DATUM_DALSI_REVIZE");
    // The unit is "R" only when the period type, trimmed and uppercased, equals "R". For example,
    // " r " gives "R", while an empty or any other value gives "M".
    d.interval.unit = o.inspectionPeriodType.trimmed().toUpper() == QLatin1String("R") ? QStringLiteral("R") : QStringLiteral("M");
    d.interval.directEdit = o.inspectionNextPeriodEdit;
    d.interval.top = 60;
    d.interval.left = 250;
    d.templateFolder = o.inspectionPrintPath;
    // The label sits at y 60, x 220, just left of the interval control set above at top 60, left
    // 250. This is the row of the two revision dates.
    ADD_REC_LABELU(d, 60, 220, {}, 0, QStringLiteral("Lhůta"));
    // A recordId of 0 marks a new record, as in issuedInvoicePrep. Existing inspections keep the
    // plain edits.
    if (o.recordId == 0) {
        // A new inspection offers the last 50 distinct values; a new one may still be typed.
        for (const char *column : {"REVIDOVANE_ZARIZENI", "REVIZNI_TECHNIK"}) {
            // Both column names are present in f11, so fieldIndex finds them, and the reference
            // edits the field in place.
            EditField &f = d.fields[d.fieldIndex(QLatin1String(column))];
            f.kind = QStringLiteral("comboboxfromdb");
            // The column name fills both %1 slots. Empty values are skipped, and ordering by key
            // descending offers the newest 50.
            f.parameter = QStringLiteral("select FIRST 50 DISTINCT %1 from EVIDENCE_REVIZI where %1!=\"\" order by EVIDENCE_REVIZI_ID DESC ;").arg(QLatin1String(column));
            // Only the technician combo is narrowed, to 120 pixels. The device combo keeps the 330
            // set in f11.
            if (QLatin1String(column) == QLatin1String("REVIZNI_TECHNIK"))
                f.width = 120;
        }
    }
    const QString mapping = QStringLiteral(
        "DATA,DATUM_DALSI_REVIZE>DATA,date|DATA,REVIDOVANE_ZARIZENI>DATA,title|DATA,OBJEDNAL_FIRMA_ID>ADDRESSLINK,c00001|DATA,ZHOTOVITEL_ID>ADDRESSLINK,c00002|");
    // Both buttons carry the same mapping; they differ only in their caption and target code, "KU"
    // or "U".
    d.copyButtons << EditCopyButton{QStringLiteral("Kopíruje obsah do kalendářní události"), QStringLiteral("KU"), mapping}
                  << EditCopyButton{QStringLiteral("Kopíruje obsah do úkolů"), QStringLiteral("U"), mapping};
}

// regularPayment is the only preparation besides order that sets keyGenerated. The rights block is
// shifted to x 590.
void regularPayment(EditDefinition &d, EditOpening &, TSQLDATA &) {
    tracked(d);
    d.keyGenerated = true;
    withRights(d, 590, 10);
    d.showNote = true;
    d.exportType = QStringLiteral("PRAV_PL_H");
    d.defaults = AddDefaultValue(d.defaults, QStringLiteral("AKTIVNI"), QStringLiteral("1"));
    // Each of the three labels on row 160 is followed 90 to 100 pixels to its right by a computed
    // field at x 100, 300 and 500.
    ADD_REC_LABELU(d, 160, 10, {}, 0, QStringLiteral("Předpisy"));
    ADD_REC_LABELU(d, 160, 200, {}, 0, QStringLiteral("Platby"));
    ADD_REC_LABELU(d, 160, 400, {}, 0, QStringLiteral("Stav"));
    const int red = 0x0000FF;
    // Each sum query has a %d placeholder for the header key, the same placeholder as
    // detail.whereText. The third gives payments minus prescriptions; for example, prescribed 1000
    // and paid 600 give -400.
    ADD_POCITANE_POLE(d, 160, 100, QStringLiteral("B"), red, QStringLiteral("0"), QStringLiteral("Select sum(PREDPIS) from PRAV_PL_R where PRAV_PL_H_ID=%d;"));
    ADD_POCITANE_POLE(d, 160, 300, QStringLiteral("B"), red, QStringLiteral("0"), QStringLiteral("Select sum(PLATBA) from PRAV_PL_R where PRAV_PL_H_ID=%d;"));
    ADD_POCITANE_POLE(d, 160, 500, QStringLiteral("B"), red, QStringLiteral("0"),
                      QStringLiteral("Select sum(PLATBA)-sum(PREDPIS) from PRAV_PL_R where PRAV_PL_H_ID=%d;"));
    // The item list starts at y 185, below the computed row at 160. Its table and key are those of
    // catalogue entry 25, the same number stored in notifyParam.
    EditDetailList &l = d.detail;
    l.caption = QStringLiteral("Položky");
    l.top = 185;
    l.left = 1;
    l.width = 700;
    l.height = 200;
    l.table = QStringLiteral("PRAV_PL_R");
    l.key = QStringLiteral("PRAV_PL_R_ID");
    l.layoutName = QStringLiteral("PRAV_PL_R");
    l.whereText = QStringLiteral("where PRAV_PL_H_ID=%d");
    l.notifyParam = 25;
    l.deleteOutsideNetwork = true;
    l.columns = {{QStringLiteral("DATUM_PREDPISU"), QStringLiteral("Datum předpisu"), QStringLiteral("date")},
                 {QStringLiteral("TEXT"), QStringLiteral("Popis"), {}},
                 {QStringLiteral("DATUM_SPLATNOSTI"), QStringLiteral("Datum splatnosti"), QStringLiteral("date")},
                 {QStringLiteral("DATUM_ZAPLACENI"), QStringLiteral("Datum zaplacení"), QStringLiteral("date")},
                 {QStringLiteral("PREDPIS"), QStringLiteral("Předpis"), QStringLiteral("decimal"), true},
                 {QStringLiteral("PLATBA"), QStringLiteral("Platba"), QStringLiteral("decimal"), true},
                 {QStringLiteral("POZNAMKA_KRATKA"), QStringLiteral("Poznámka"), {}},
                 {QStringLiteral("DPH_PROC"), QStringLiteral("%DPH"), QStringLiteral("integer")},
                 {QStringLiteral("VAR_SYM"), QStringLiteral("Variabilní symbol"), {}},
                 {QStringLiteral("SPEC_SYM"), QStringLiteral("Specifický symbol"), {}},
                 {QStringLiteral("KONST_SYM"), QStringLiteral("Konstantní symbol"), {}},
                 {QStringLiteral("BU_DODAVATELE"), QStringLiteral("BÚ dodavatele"), {}},
                 {QStringLiteral("DOKLAD_DODAVATELE"), QStringLiteral("Doklad dodavatele"), {}},
                 {QStringLiteral("DOKLAD_ODBERATELE"), QStringLiteral("Doklad odběratele"), {}}};
    l.defaultVisible = 7;
}

// The copy buttons are added for every item. The rest runs only for a negative recordId, whose
// negation is the parent header's key. Example: recordId -42 gives TEXT choices from header 42, an
// insert of PRAV_PL_H_ID=42 and defaults read from header 42, and then recordId becomes 0.
void paymentItem(EditDefinition &d, EditOpening &o, TSQLDATA &db) {
    tracked(d);
    d.exportType = QStringLiteral("PRAV_PL_H");
    const QString mapping =
        QStringLiteral("DATA,DATUM_SPLATNOSTI>DATA,date|DATA,TEXT>DATA,title|DATA,DODAVATEL_ID>ADDRESSLINK,c00001|DATA,ODBERATEL_ID>ADDRESSLINK,c00002|");
    d.copyButtons << EditCopyButton{QStringLiteral("Kopíruje obsah do kalendářní události"), QStringLiteral("KU"), mapping}
                  << EditCopyButton{QStringLiteral("Kopíruje obsah do úkolů"), QStringLiteral("U"), mapping};
    // Zero (new) and positive (existing) ids keep the plain field list and no header defaults.
    if (o.recordId >= 0)
        return;
    const int parent = -o.recordId;
    // f25 has a TEXT field, so the lookup succeeds. The combo offers earlier texts of the same
    // header, newest first.
    EditField &text = d.fields[d.fieldIndex(QStringLiteral("TEXT"))];
    text.kind = QStringLiteral("comboboxfromdb");
    text.parameter = QStringLiteral("select TEXT from PRAV_PL_R where PRAV_PL_H_ID=%1 order by PRAV_PL_R_ID DESC;").arg(parent);
    d.insertColumns = QStringLiteral("PRAV_PL_H_ID");
    d.insertValues = QString::number(parent);
    static const char *const columns[] = {"C_MENA_ID", "DODAVATEL_ID", "ODBERATEL_ID", "VAR_SYM", "SPEC_SYM", "KONST_SYM", "C_ZPUSOB_PLATBY_ID", "BU_DODAVATELE"};
    QList<FieldText> row;
    // A read error is swallowed and leaves row empty. Each row callback overwrites row, so the
    // last row returned is the one used.
    try {
        db.Query(QStringLiteral("Select C_MENA_ID,DODAVATEL_ID,ODBERATEL_ID,VAR_SYM,SPEC_SYM,KONST_SYM,C_ZPUSOB_PLATBY_ID,BU_DODAVATELE from PRAV_PL_H "
                                "where (PRAV_PL_H_ID=%1);")
                     .arg(parent),
                 {}, [&](const QList<FieldText> &r) { row = r; });
    } catch (const SqlReadError &) {
    }
    // The count of 8 matches both the columns array and the select's column order. When row is
    // empty, QList::value returns a default FieldText, so each default gets its empty text.
    for (int i = 0; i < 8; ++i)
        d.defaults = AddDefaultValue(d.defaults, QLatin1String(columns[i]), row.value(i).text.trimmed());
    // Resetting the id makes the rest of the opening treat the item as new once the parent has
    // been used.
    o.recordId = 0;
}

// Each flag is true only when the trimmed setting equals "1". A missing key gives an empty QString
// and so false. For the template extension, "1" gives "doc" and anything else gives "rtf".
void invoiceCommon(EditDefinition &d, const QHash<QString, QString> &s) {
    tracked(d);
    withRights(d);
    d.vatPayer = s.value(QStringLiteral("DPH_AN")).trimmed() == QLatin1String("1");
    d.mayChangeRates = s.value(QStringLiteral("PRAVO_MENIT_PROC_DPH")).trimmed() == QLatin1String("1");
    d.templateFolder = s.value(QStringLiteral("SLOZKA_PRO_TISK")).trimmed();
    d.templateExtension = s.value(QStringLiteral("PRIPONA_PRO_TISK")).trimmed() == QLatin1String("1") ? QStringLiteral("doc") : QStringLiteral("rtf");
    d.fillEmptyOnly = true;
    // These labels share row 235 with the two rate fields of invoiceAmounts.
    ADD_REC_LABELU(d, 235, 400, {}, 0, QStringLiteral("% 0"));
    ADD_REC_LABELU(d, 235, 500, {}, 0, QStringLiteral("Celkem"));
}

// A thin wrapper so the preparation steps can pass plain C column names.
int settingInt(const QHash<QString, QString> &s, const char *column) { return InvoiceSettingInt(s, column); }

// Type 0 is the regular invoice and type 1 the proforma; both write to JF. The settings are read
// once and shared by invoiceCommon, the text choice, the number and the defaults.
void issuedInvoicePrep(EditDefinition &d, EditOpening &o, TSQLDATA &db, int type) {
    const QHash<QString, QString> s = ReadInvoiceSettings(db);
    invoiceCommon(d, s);
    d.exportType = type == 0 ? QStringLiteral("JF") : QStringLiteral("JF_PF");
    const bool isNew = o.recordId == 0;
    QString defaults;
    // The text chooser appears only for a new record opened without a template, with NABIZET_TEXTY
    // set to 1 and a chooser callback present. Each line reads "k - <name k>" for k 1 to 10.
    if (isNew && o.templateName.isEmpty() && settingInt(s, "NABIZET_TEXTY") == 1 && o.chooseText) {
        QStringList lines;
        for (int k = 1; k <= 10; ++k)
            lines << QString::number(k) + QStringLiteral(" - ") + s.value(QStringLiteral("NAZEV_FAKTURY_") + QString::number(k).rightJustified(2, QLatin1Char('0')));
        const int chosen = o.chooseText(lines);
        // A chosen index i selects TEXT_FAKTURY with suffix i+1. For example, 2 gives
        // TEXT_FAKTURY_03. A negative index or one of 10 or more adds no text.
        if (chosen >= 0 && chosen < 10)
            defaults = AddDefaultValue({}, QStringLiteral("TEXT_FAKTURY"),
                                       s.value(QStringLiteral("TEXT_FAKTURY_") + QString::number(chosen + 1).rightJustified(2, QLatin1Char('0'))));
    }
    QString number;
    // Without NABIZET_CISLO the CISLO default is added with an empty number.
    if (settingInt(s, "NABIZET_CISLO") == 1)
        number = NextIssuedNumber(db, type);
    d.formulas = InvoiceFormulaLines(s.value(QStringLiteral("VYPOCET")), QStringLiteral("JF"));
    // The due date is today plus POCET_DNI_SPLATNOSTI days. For example, 14 gives two weeks ahead,
    // formatted dd.MM.yyyy.
    const QDate due = QDate::currentDate().addDays(settingInt(s, "POCET_DNI_SPLATNOSTI"));
    defaults = AddDefaultValue(defaults, QStringLiteral("PROCENTO_1"), QString::number(settingInt(s, "PROCENTO_1")));
    defaults = AddDefaultValue(defaults, QStringLiteral("PROCENTO_2"), QString::number(settingInt(s, "PROCENTO_2")));
    defaults = AddDefaultValue(defaults, QStringLiteral("CISLO"), number);
    defaults = AddDefaultValue(defaults, QStringLiteral("DATUM_VYSTAVENI"), today());
    defaults = AddDefaultValue(defaults, QStringLiteral("DATUM_ZDANITELNEHO_PLNENI"), today());
    defaults = AddDefaultValue(defaults, QStringLiteral("DATUM_SPLATNOSTI"), due.toString(QStringLiteral("dd.MM.yyyy")));
    for (const char *c : {"C_FORMA_UHRADY_ID", "C_ZPUSOB_PLATBY_ID", "DODAVATEL_ID"})
        defaults = AddDefaultValue(defaults, QLatin1String(c), s.value(QLatin1String(c)).trimmed());
    // The defaults prepared here are placed before any that invoiceCommon or earlier steps left in
    // d.defaults.
    d.defaults = defaults + d.defaults;
    d.insertColumns = QStringLiteral("TYP_DOKLADU");
    d.insertValues = QString::number(type);
    // Numbers only have to be unique within one TYP_DOKLADU. Regular invoices and proformas share
    // JF but keep separate number series, and nextNumber draws from the same NextIssuedNumber
    // source as the default.
    d.uniqueNumberColumn = QStringLiteral("CISLO");
    d.uniqueNumberScope = QStringLiteral("TYP_DOKLADU=") + QString::number(type);
    d.nextNumber = [&db, type] { return NextIssuedNumber(db, type); };
    // Two default-constructed buttons come first, so the proforma-to-invoice button is the third
    // in the list. Its mapping copies CISLO into Z_PROFORMY_ID, a field that only the regular
    // invoice list has, and copies the dates into columns ending in 1.
    d.copyButtons << EditCopyButton{} << EditCopyButton{}
                  << EditCopyButton{QStringLiteral("Vytváří fakturu ze zálohové faktury"), QStringLiteral("JF"),
                                    QStringLiteral("DATA,CISLO>DATA,Z_PROFORMY_ID|DATA,DATUM_VYSTAVENI>DATA,DATUM_VYSTAVENI1|DATA,DATUM_ZDANITELNEHO_PLNENI>"
                                                   "DATA,DATUM_ZDANITELNEHO_PLNENI1|DATA,DATUM_SPLATNOSTI>DATA,DATUM_SPLATNOSTI1|DATA,DATUM_ZAPLACENI>DATA,"
                                                   "DATUM_ZAPLACENI1|")};
}
void issuedInvoiceDef(EditDefinition &d, EditOpening &o, TSQLDATA &db) { issuedInvoicePrep(d, o, db, 0); }
void proformaInvoiceDef(EditDefinition &d, EditOpening &o, TSQLDATA &db) { issuedInvoicePrep(d, o, db, 1); }

// The settings edit always opens the JF_CONF row with the smallest key, modally. It adds no audit
// or rights.
void invoiceSettingsDef(EditDefinition &, EditOpening &o, TSQLDATA &db) {
    o.recordId = db.SelectInt(QStringLiteral("Select min(JF_CONF_ID) from JF_CONF;"));
    o.modal = true;
}

// Unlike the issued invoices, there is no due-date default, no insert column and no unique-number
// scope, because JF_FADO is its own table.
void receivedInvoiceDef(EditDefinition &d, EditOpening &, TSQLDATA &db) {
    const QHash<QString, QString> s = ReadInvoiceSettings(db);
    invoiceCommon(d, s);
    d.exportType = QStringLiteral("JF_FADO");
    QString number;
    if (settingInt(s, "NABIZET_CISLO_FADO") == 1)
        number = NextReceivedNumber(db);
    // With VYPOCET_FADO_AUTO set to 1, amounts are recomputed before saving; any other value
    // leaves that off.
    d.recomputeBeforeSave = settingInt(s, "VYPOCET_FADO_AUTO") == 1;
    QString defaults;
    defaults = AddDefaultValue(defaults, QStringLiteral("PROCENTO_1"), QString::number(settingInt(s, "PROCENTO_1")));
    defaults = AddDefaultValue(defaults, QStringLiteral("PROCENTO_2"), QString::number(settingInt(s, "PROCENTO_2")));
    defaults = AddDefaultValue(defaults, QStringLiteral("CISLO"), number);
    defaults = AddDefaultValue(defaults, QStringLiteral("DATUM_VYSTAVENI"), today());
    defaults = AddDefaultValue(defaults, QStringLiteral("DATUM_ZDANITELNEHO_PLNENI"), today());
    // The supplier chosen in the settings, which issuedInvoicePrep uses as DODAVATEL_ID, becomes
    // the customer on a received invoice.
    defaults = AddDefaultValue(defaults, QStringLiteral("ODBERATEL_ID"), s.value(QStringLiteral("DODAVATEL_ID")).trimmed());
    d.defaults = defaults + d.defaults;
    // Formulas come from VYPOCET_FADO for table JF_FADO, where issued invoices use VYPOCET for JF.
    d.formulas = InvoiceFormulaLines(s.value(QStringLiteral("VYPOCET_FADO")), QStringLiteral("JF_FADO"));
}

// Entries 48 and 61 need only the audit display.
void trackedOnly(EditDefinition &d, EditOpening &, TSQLDATA &) { tracked(d); }
// Used by entry 65. ZAKAZKA is named as the overview field, and the key is generated.
void order(EditDefinition &d, EditOpening &, TSQLDATA &) {
    tracked(d);
    d.keyGenerated = true;
    d.showNote = true;
    d.overviewField = QStringLiteral("ZAKAZKA");
}

// ---- the catalogue ----

const QList<EditCatalogueEntry> kCatalogue = {
    {1, "Jednoduchá událost", "JU", "JU_ID", f1, juReminder},
    {2, "Hromadná jednoduchá dálost", "JU_ZADANI", "JU_ZADANI_ID", f2, juRepeated},
    {3, "Poslání zprávy", "JU", "JU_ID", f3, juMessage},
    {11, "Evidence revizí", "EVIDENCE_REVIZI", "EVIDENCE_REVIZI_ID", f11, inspection},
    {12, "Kategorie zařízení", "KATEGORIE_ZARIZENI", "KATEGORIE_ZARIZENI_ID", f12},
    {21, "Číselník měn", "C_MENA", "C_MENA_ID", f21},
    {22, "Způsob platby", "C_ZPUSOB_PLATBY", "C_ZPUSOB_PLATBY_ID", popisOnly},
    {23, "Druh platby", "C_DRUH_PLATBY", "C_DRUH_PLATBY_ID", f23},
    {24, "Pravidelné platby", "PRAV_PL_H", "PRAV_PL_H_ID", f24, regularPayment},
    {25, "Pravidelné platby položky", "PRAV_PL_R", "PRAV_PL_R_ID", f25, paymentItem},
    {26, "Forma úhrady", "C_FORMA_UHRADY", "C_FORMA_UHRADY_ID", popisOnly},
    {27, "Fakturace", "JF", "JF_ID", f27, issuedInvoiceDef},
    {28, "Fakturace nastavení", "JF_CONF", "JF_CONF_ID", f28, invoiceSettingsDef},
    {29, "Zálohová faktura", "JF", "JF_ID", f29, proformaInvoiceDef},
    {30, "Přijaté faktury", "JF_FADO", "JF_FADO_ID", f30, receivedInvoiceDef},
    {31, "Typ faktur přijatých", "C_TYP_FADO", "C_TYP_FADO_ID", popisOnly},
    {41, "Zboží - číselník barev", "ZB_BARVA", "ZB_BARVA_ID", f41},
    {42, "Zboží - číselník druhů", "ZB_DRUH", "ZB_DRUH_ID", f42},
    {43, "Zboží - číselník kategorií", "ZB_KATEGORIE", "ZB_KATEGORIE_ID", f43},
    {44, "Zboží - číselník měrných jednotek", "ZB_MJ", "ZB_MJ_ID", f43},
    {45, "Zboží - číselník skladů", "ZB_SKLAD", "ZB_SKLAD_ID", f45},
    {46, "Zboží - číselník stavů", "ZB_STAV", "ZB_STAV_ID", f43},
    {47, "Zboží - číselník velikostí", "ZB_VELIKOST", "ZB_VELIKOST_ID", f43},
    {48, "Zboží", "ZB_ZBOZI", "ZB_ZBOZI_ID", f48, trackedOnly},
    {49, "Zboží - číselník určení", "ZB_URCENI", "ZB_URCENI_ID", f49},
    {50, "Zboží - číselník materiálů", "ZB_MATERIAL", "ZB_MATERIAL_ID", f50},
    {61, "Bankovní účty", "BU", "BU_ID", f61, trackedOnly},
    {62, "Druh platby", "BU_DRUH_PLATBY", "BU_DRUH_PLATBY_ID", f62},
    {63, "Bankovní účet - výpisy", "BU_VYPIS", "BU_VYPIS_ID", f63},
    {64, "Číselník bank", "BU_CISELNIK_BANK", "BU_CISELNIK_BANK_ID", f64},
    {65, "Zakázky", "ZAKAZKY", "ZAKAZKY_ID", f65, order},
    {66, "Zakázky rozlišení", "ZAKAZKY_ROZLISENI", "ZAKAZKY_ROZLISENI_ID", popisOnly},
    {67, "Zakázky stav", "ZAKAZKY_STAV", "ZAKAZKY_STAV_ID", popisOnly},
    {68, "Zakázky stav fakturace", "ZAKAZKY_STAV_FAKTURACE", "ZAKAZKY_STAV_FAKTURACE_ID", popisOnly},
};

} // namespace

// Each of the 13 columns is wrapped in coalesce so that a NULL column does not turn the whole ||
// concatenation into NULL. Each value is followed by a separator, and the list is ordered by
// nazev_zkraceny.
QString AddressListSql() {
    static const char *const columns[] = {"nazev_zkraceny", "nazev", "titul", "jmeno", "prijmeni", "za_prijmenim", "ulice",
                                          "psc", "mesto", "stat", "ico", "dic", "nazev2"};
    QStringList parts;
    for (const char *c : columns)
        parts << QStringLiteral("coalesce(") + QLatin1String(c) + QStringLiteral(",\"\")||\",\"");
    return QStringLiteral("select adresar_zakl_id as ID,") + parts.join(QStringLiteral("||")) + QStringLiteral(" as TEXT from adresar_zakl order by nazev_zkraceny;");
}

// Returns a reference to the namespace-level list, which lives for the whole program.
const QList<EditCatalogueEntry> &EditCatalogue() { return kCatalogue; }

// Linear search over the catalogue. The numbers in kCatalogue are unique, so at most one entry
// matches. An unknown number such as 13 returns nullptr, and a returned pointer stays valid
// because the list is never changed.
const EditCatalogueEntry *FindEditDefinition(int number) {
    for (const EditCatalogueEntry &e : kCatalogue) {
        if (e.number == number)
            return &e;
    }
    return nullptr;
}
