/*
 * A form for receiving one goods piece onto stock, with export and import of its web shop file.
 * Receipt collects the form into a GoodsReceipt. Naskladnit passes that to ReceiveGoods and then
 * WriteWebShopXml, while VytvoritXml only writes the file, and NacistXml fills the form back from
 * the piece's shop file. xmlFolder and photoMask are set by the caller: an empty folder makes
 * writing succeed silently and reading do nothing. Refresh fills the lists and must run before any
 * list offers a choice.
 */
#include "framezbnaskladneni.h"

#include "business/goods/webshopxml.h"
#include "data/sqldata.h"
#include "framework/editdefinition.h"
#include "framework/widgets/mkcombobox.h"
#include "platform/shell.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Accepts spaces and a decimal comma, so " 1 250,5" gives 1250.5. Text that still does not parse
// gives 0.
double typedNumber(const QLineEdit *e) { return e->text().trimmed().remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

QString codeListSql(const char *table) {
    const QString t = QLatin1String(table);
    // E.g. "ZB_STAV" selects ZB_STAV_ID as ID and POPIS, ordered by PRIORITA then POPIS.
    return QStringLiteral("Select %1_ID as ID, POPIS as POPIS from %1 order by PRIORITA,POPIS;").arg(t);
}

}  // namespace

TFrameZB_naskladneni::TFrameZB_naskladneni(TSQLDATA &db, QWidget *parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("FrameZB_naskladneni"));
    auto edit = [this](const char *name, const QString &text = {}) {
        auto *e = new QLineEdit(text, this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto combo = [this](const char *name) {
        auto *c = new TMKComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    Edit_CISLO = edit("Edit_CISLO");
    // These lengths cap what can be typed: number 15, name 50, description and note 255
    // characters.
    Edit_CISLO->setMaxLength(15);
    Edit_Nazev = edit("Edit_Nazev");
    Edit_Nazev->setMaxLength(50);
    Edit_Popis = edit("Edit_Popis");
    Edit_Popis->setMaxLength(255);
    Edit_Poznamka = edit("Edit_Poznamka");
    Edit_Poznamka->setMaxLength(255);
    Edit_Hmotnost = edit("Edit_Hmotnost", QStringLiteral("0"));
    Edit_NakupniCena = edit("Edit_NakupniCena", QStringLiteral("0"));
    Edit_P_CENA = edit("Edit_P_CENA", QStringLiteral("0"));
    Edit_Cena_Za_Kg = edit("Edit_Cena_Za_Kg", QStringLiteral("0"));
    SpinDph = new QSpinBox(this);
    // VAT rate runs from 0 to 99 and warranty from 0 to 999, whole numbers only.
    SpinDph->setRange(0, 99);
    SpinZaruka = new QSpinBox(this);
    SpinZaruka->setRange(0, 999);
    ComboBox_Zakazka = new QComboBox(this);
    ComboBox_Zakazka->setEditable(true);
    MKCB_Faktura = combo("MKCB_Faktura");
    MKCB_Vyrobce = combo("MKCB_Vyrobce");
    MKCB_Druh = combo("MKCB_Druh");
    MKCB_Kategorie = combo("MKCB_Kategorie");
    MKCB_Velikost = combo("MKCB_Velikost");
    MKCB_Stav = combo("MKCB_Stav");
    MKCB_Sklad = combo("MKCB_Sklad");
    MKCB_MJ = combo("MKCB_MJ");
    MKCB_Barva = combo("MKCB_Barva");
    MKCB_Material = combo("MKCB_Material");
    MKCB_Urceni = combo("MKCB_Urceni");
    BitBtn_Naskladnit = new QPushButton(QStringLiteral("&Naskladnit"), this);
    BitBtn_VytvoritXml = new QPushButton(QStringLiteral("Vytvořit XML"), this);
    BitBtn_NacistXml = new QPushButton(QStringLiteral("Načíst XML"), this);
    BitBtn_Foto = new QPushButton(QStringLiteral("Foto"), this);
    BitBtn_Naskladnit->setObjectName(QStringLiteral("BitBtn_Naskladnit"));

    auto *left = new QFormLayout;
    left->addRow(QStringLiteral("Číslo"), Edit_CISLO);
    left->addRow(QStringLiteral("Název"), Edit_Nazev);
    left->addRow(QStringLiteral("Popis"), Edit_Popis);
    left->addRow(QStringLiteral("Poznámka"), Edit_Poznamka);
    left->addRow(QStringLiteral("Hmotnost"), Edit_Hmotnost);
    left->addRow(QStringLiteral("Cena za kg"), Edit_Cena_Za_Kg);
    left->addRow(QStringLiteral("Nákupní cena"), Edit_NakupniCena);
    left->addRow(QStringLiteral("Prodejní cena"), Edit_P_CENA);
    left->addRow(QStringLiteral("% DPH"), SpinDph);
    left->addRow(QStringLiteral("Záruka"), SpinZaruka);
    left->addRow(QStringLiteral("Zakázka"), ComboBox_Zakazka);
    auto *right = new QFormLayout;
    right->addRow(QStringLiteral("Č.faktury"), MKCB_Faktura);
    right->addRow(QStringLiteral("Výrobce"), MKCB_Vyrobce);
    right->addRow(QStringLiteral("Druh"), MKCB_Druh);
    right->addRow(QStringLiteral("Kategorie"), MKCB_Kategorie);
    right->addRow(QStringLiteral("Velikost"), MKCB_Velikost);
    right->addRow(QStringLiteral("Stav"), MKCB_Stav);
    right->addRow(QStringLiteral("Sklad"), MKCB_Sklad);
    right->addRow(QStringLiteral("MJ"), MKCB_MJ);
    right->addRow(QStringLiteral("Barva"), MKCB_Barva);
    right->addRow(QStringLiteral("Materiál"), MKCB_Material);
    right->addRow(QStringLiteral("Určení"), MKCB_Urceni);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn_Naskladnit, BitBtn_VytvoritXml, BitBtn_NacistXml, BitBtn_Foto})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);

    tell = [this](const QString &t, bool error) {
        if (error)
            QMessageBox::critical(this, QStringLiteral("Zorva"), t);
        else
            QMessageBox::information(this, QStringLiteral("Zorva"), t);
    };
    // openFile hands the path to the desktop shell; Photo does nothing when it is cleared.
    openFile = [](const QString &path) { desktopShell().open(path); };
    connect(BitBtn_Naskladnit, &QPushButton::clicked, this, &TFrameZB_naskladneni::Naskladnit);
    connect(BitBtn_VytvoritXml, &QPushButton::clicked, this, &TFrameZB_naskladneni::VytvoritXml);
    connect(BitBtn_NacistXml, &QPushButton::clicked, this, &TFrameZB_naskladneni::NacistXml);
    connect(BitBtn_Foto, &QPushButton::clicked, this, &TFrameZB_naskladneni::Photo);
    // textEdited fires only on the user's typing, not on setText, so programmatic filling does not
    // recompute the purchase price.
    connect(Edit_Hmotnost, &QLineEdit::textEdited, this, &TFrameZB_naskladneni::WeightChanged);
    // activated is not emitted by setCurrentIndex, so Refresh's resets do not apply a kind to the
    // name and description.
    connect(MKCB_Druh, qOverload<int>(&QComboBox::activated), this, &TFrameZB_naskladneni::KindChosen);
}

void TFrameZB_naskladneni::Refresh() {
    ComboBox_Zakazka->clear();
    QStringList orders;
    try {
        // A failed read leaves only the blank entry, so no order is chosen.
        m_db.SelectList(QStringLiteral("Select ZAKAZKA from ZAKAZKY order by ZAKAZKA;"), false, orders, QStringLiteral("\t"));
    } catch (const SqlReadError &) {
    }
    ComboBox_Zakazka->addItem(QString());
    ComboBox_Zakazka->addItems(orders);
    MKCB_Faktura->NaplnSQL(QStringLiteral("Select JF_FADO_ID as ID, CISLO as CISLO from JF_FADO order by CISLO;"));
    MKCB_Vyrobce->NaplnSQL(AddressListSql());
    const std::pair<TMKComboBox *, const char *> lists[] = {{MKCB_Druh, "ZB_DRUH"},     {MKCB_Kategorie, "ZB_KATEGORIE"}, {MKCB_Velikost, "ZB_VELIKOST"},
                                                            {MKCB_Stav, "ZB_STAV"},     {MKCB_Sklad, "ZB_SKLAD"},         {MKCB_MJ, "ZB_MJ"},
                                                            {MKCB_Barva, "ZB_BARVA"},   {MKCB_Material, "ZB_MATERIAL"},   {MKCB_Urceni, "ZB_URCENI"}};
    for (const auto &[combo, table] : lists) {
        combo->NaplnSQL(codeListSql(table));
        // Nothing is chosen until the user chooses: an unchosen list stores NULL.
        combo->setCurrentIndex(-1);
    }
    // These two lists are reset as well, so the producer and the received invoice start unchosen
    // too.
    MKCB_Faktura->setCurrentIndex(-1);
    MKCB_Vyrobce->setCurrentIndex(-1);
}

GoodsReceipt TFrameZB_naskladneni::Receipt() const {
    GoodsReceipt r;
    r.number = Edit_CISLO->text();
    r.name = Edit_Nazev->text();
    r.description = Edit_Popis->text();
    r.note = Edit_Poznamka->text();
    r.order = ComboBox_Zakazka->currentText().trimmed();
    r.purchasePrice = Edit_NakupniCena->text();
    r.sellingPrice = Edit_P_CENA->text();
    // Weight is parsed here, while both prices are passed on as the typed text.
    r.weight = typedNumber(Edit_Hmotnost);
    r.vatRate = SpinDph->value();
    r.warranty = SpinZaruka->value();
    // qMax turns a negative id into 0.
    auto id = [](const TMKComboBox *c) { return qMax(0, c->VratZvoleneID()); };
    r.receivedInvoiceId = id(MKCB_Faktura);
    r.producerId = id(MKCB_Vyrobce);
    r.kindId = id(MKCB_Druh);
    r.categoryId = id(MKCB_Kategorie);
    r.sizeId = id(MKCB_Velikost);
    r.stateId = id(MKCB_Stav);
    r.storeId = id(MKCB_Sklad);
    r.unitId = id(MKCB_MJ);
    r.colourId = id(MKCB_Barva);
    r.materialId = id(MKCB_Material);
    r.purposeId = id(MKCB_Urceni);
    return r;
}

void TFrameZB_naskladneni::Naskladnit() {
    // The receipt is read once, so the stored piece and its shop file carry the same values. A
    // refused receipt writes no file.
    const GoodsReceipt r = Receipt();
    QString error;
    if (!ReceiveGoods(m_db, r, &error)) {
        tell(error, true);
        return;
    }
    // The shop learns of the piece only once it is on stock.
    if (!WriteWebShopXml(m_db, r, xmlFolder, photoMask, &error))
        tell(error, true);
}

void TFrameZB_naskladneni::VytvoritXml() {
    // Writes the file from the form as it stands, without storing the piece.
    QString error;
    if (!WriteWebShopXml(m_db, Receipt(), xmlFolder, photoMask, &error))
        tell(error, true);
}

void TFrameZB_naskladneni::NacistXml() {
    // Without a folder there is no file to read, and nothing is shown.
    if (xmlFolder.trimmed().isEmpty())
        return;
    WebShopValues v;
    QString error;
    // The file is found by the typed number, through the same path rule used for writing.
    if (!ReadWebShopXml(m_db, WebShopXmlPath(xmlFolder, Edit_CISLO->text()), &v, &error)) {
        tell(error, true);
        return;
    }
    // Only values the file gave are applied: ids of 0 and missing texts leave the form's current
    // choices and texts.
    if (v.kindId)
        MKCB_Druh->ZvolIDInteger(v.kindId);
    if (v.storeId)
        MKCB_Sklad->ZvolIDInteger(v.storeId);
    if (v.purposeId)
        MKCB_Urceni->ZvolIDInteger(v.purposeId);
    if (v.producerId)
        MKCB_Vyrobce->ZvolIDInteger(v.producerId);
    if (v.sizeId)
        MKCB_Velikost->ZvolIDInteger(v.sizeId);
    if (v.hasName)
        Edit_Nazev->setText(v.name);
    if (v.hasDescription)
        Edit_Popis->setText(v.description);
    if (v.hasPrice)
        Edit_P_CENA->setText(v.sellingPrice);
}

void TFrameZB_naskladneni::WeightChanged() {
    // Both fields go through typedNumber. An empty result from GoodsPriceOfWeight leaves the
    // purchase price as it was.
    const QString price = GoodsPriceOfWeight(typedNumber(Edit_Hmotnost), typedNumber(Edit_Cena_Za_Kg));
    if (!price.isEmpty())
        Edit_NakupniCena->setText(price);
}

void TFrameZB_naskladneni::KindChosen() {
    QString name = Edit_Nazev->text(), description = Edit_Popis->text();
    // ApplyGoodsKind receives the current name and description, and both fields take back whatever
    // it leaves in them.
    ApplyGoodsKind(m_db, qMax(0, MKCB_Druh->VratZvoleneID()), &name, &description);
    Edit_Nazev->setText(name);
    Edit_Popis->setText(description);
}

void TFrameZB_naskladneni::Photo() {
    // Nothing opens without a mask or an openFile hook.
    if (photoMask.trimmed().isEmpty() || !openFile)
        return;
    // Uses the same "%s" substitution as the shop file's foto element, so for one number both
    // point at the same file.
    openFile(QString(photoMask).replace(QLatin1String("%s"), Edit_CISLO->text().trimmed()));
}
