/*
 * A form that assembles a quick invoice from goods on stock and leaves its creation to
 * QuickInvoiceCore, which holds the chosen items, memo and totals. The widgets only mirror the
 * core: Pridat and RemoveRow change the core, then showTotals redraws the totals and the goods
 * list from it. Vytvorit gathers the header from the widgets and calls Create. Refresh must run
 * before the lists offer anything, and it ends by offering the next number of the checked type.
 * The memo editor is copied into the core before each add and before creating, so the user's own
 * edits are kept.
 */
#include "framevystavenifaktury.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "framework/editdefinition.h"
#include "framework/widgets/mkcombobox.h"
#include "framework/widgets/mklistbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Two decimals with a dot, e.g. 1234.5 gives "1234.50".
QString money(double v) { return QString::number(v, 'f', 2); }
}  // namespace

TFrameVystaveniFaktury::TFrameVystaveniFaktury(TSQLDATA &db, QWidget *parent) : QWidget(parent), m_db(db), m_core(db) {
    setObjectName(QStringLiteral("FrameVystaveniFaktury"));
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    Edit_CisloFA = new QLineEdit(this);
    named(Edit_CisloFA, "Edit_CisloFA");
    ComboBox_Zakazka = new QComboBox(this);
    ComboBox_Zakazka->setEditable(true);
    named(ComboBox_Zakazka, "ComboBox_Zakazka");
    MKCB_ODBERATEL = new TMKComboBox(this);
    named(MKCB_ODBERATEL, "MKCB_ODBERATEL");
    MKEDITDC_DATUM_VYSTAVENI = new QDateEdit(QDate::currentDate(), this);
    MKEDITDC_DATUM_SPLATNOSTI = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *d : {MKEDITDC_DATUM_VYSTAVENI, MKEDITDC_DATUM_SPLATNOSTI}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    }
    named(MKEDITDC_DATUM_VYSTAVENI, "MKEDITDC_DATUM_VYSTAVENI");
    named(MKEDITDC_DATUM_SPLATNOSTI, "MKEDITDC_DATUM_SPLATNOSTI");
    MKCB_FormaUhrady = new TMKComboBox(this);
    named(MKCB_FormaUhrady, "MKCB_FormaUhrady");
    RadioZalohova = new QRadioButton(QStringLiteral("Zálohová f."), this);
    RadioFaktura = new QRadioButton(QStringLiteral("Faktura"), this);
    // Proforma starts checked, so a new form offers type 1 until the user switches.
    RadioZalohova->setChecked(true);
    MKCB_SKLAD = new TMKComboBox(this);
    named(MKCB_SKLAD, "MKCB_SKLAD");
    MKCB_ZB_CISLO = new TMKComboBox(this);
    named(MKCB_ZB_CISLO, "MKCB_ZB_CISLO");
    Memo1 = new QPlainTextEdit(this);
    named(Memo1, "Memo1");
    MKListBox_ZBOZI = new TMKListBox(this);
    named(MKListBox_ZBOZI, "MKListBox_ZBOZI");
    Edit_P_CENA = new QLineEdit(QStringLiteral("0"), this);
    Edit_N_CENA = new QLineEdit(QStringLiteral("0"), this);
    Edit_ZISK_CASTKA = new QLineEdit(QStringLiteral("0"), this);
    Edit_ZISK_PROC = new QLineEdit(QStringLiteral("0"), this);
    for (QLineEdit *e : {Edit_P_CENA, Edit_N_CENA, Edit_ZISK_CASTKA, Edit_ZISK_PROC})
        e->setReadOnly(true);
    named(Edit_P_CENA, "Edit_P_CENA");
    named(Edit_N_CENA, "Edit_N_CENA");
    named(Edit_ZISK_CASTKA, "Edit_ZISK_CASTKA");
    named(Edit_ZISK_PROC, "Edit_ZISK_PROC");
    BitBtn_Pridat = new QPushButton(QStringLiteral("&Přidat"), this);
    named(BitBtn_Pridat, "BitBtn_Pridat");
    BitBtn_Vytvorit = new QPushButton(QStringLiteral("&Vytvořit"), this);
    named(BitBtn_Vytvorit, "BitBtn_Vytvorit");

    auto *typeBox = new QGroupBox(this);
    auto *typeLayout = new QHBoxLayout(typeBox);
    typeLayout->addWidget(RadioZalohova);
    typeLayout->addWidget(RadioFaktura);
    auto *form = new QFormLayout;
    form->addRow(typeBox);
    form->addRow(QStringLiteral("Číslo Fa"), Edit_CisloFA);
    form->addRow(QStringLiteral("Zakázka"), ComboBox_Zakazka);
    form->addRow(QStringLiteral("Odběratel"), MKCB_ODBERATEL);
    form->addRow(QStringLiteral("Vystaveno"), MKEDITDC_DATUM_VYSTAVENI);
    form->addRow(QStringLiteral("Splatnost"), MKEDITDC_DATUM_SPLATNOSTI);
    form->addRow(QStringLiteral("Forma úhrady"), MKCB_FormaUhrady);
    form->addRow(QStringLiteral("Zboží na sklad"), MKCB_SKLAD);
    auto *pick = new QHBoxLayout;
    pick->addWidget(MKCB_ZB_CISLO, 1);
    pick->addWidget(BitBtn_Pridat);
    form->addRow(QStringLiteral("Zboží"), pick);
    form->addRow(QStringLiteral("Text ve faktuře"), Memo1);
    form->addRow(QStringLiteral("Vybrané zboží"), MKListBox_ZBOZI);
    form->addRow(QStringLiteral("Celková prodejní cena"), Edit_P_CENA);
    form->addRow(QStringLiteral("Celková nákupní cena"), Edit_N_CENA);
    auto *profit = new QHBoxLayout;
    profit->addWidget(Edit_ZISK_CASTKA);
    profit->addWidget(new QLabel(QStringLiteral("Kč"), this));
    profit->addWidget(Edit_ZISK_PROC);
    profit->addWidget(new QLabel(QStringLiteral("%"), this));
    form->addRow(QStringLiteral("Zisk"), profit);
    form->addRow(BitBtn_Vytvorit);
    setLayout(form);

    // confirm and tell are public hooks that default to message boxes; replacing them lets the
    // form run without dialogs.
    confirm = [this](const QString &q) { return QMessageBox::question(this, QStringLiteral("Zorva"), q) == QMessageBox::Yes; };
    tell = [this](const QString &t) { QMessageBox::information(this, QStringLiteral("Zorva"), t); };
    // Switching the type fires toggled on both buttons, once off and once on. Reacting only to on
    // runs TypeChosen once per switch.
    connect(RadioZalohova, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            TypeChosen();
    });
    connect(RadioFaktura, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            TypeChosen();
    });
    connect(BitBtn_Pridat, &QPushButton::clicked, this, &TFrameVystaveniFaktury::Pridat);
    connect(BitBtn_Vytvorit, &QPushButton::clicked, this, &TFrameVystaveniFaktury::Vytvorit);
    connect(MKListBox_ZBOZI, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { RemoveRow(MKListBox_ZBOZI->row(item)); });
}

// Issued invoice is type 0 and proforma is 1, matching Header::type.
int TFrameVystaveniFaktury::type() const { return RadioFaktura->isChecked() ? 0 : 1; }

void TFrameVystaveniFaktury::Refresh() {
    ComboBox_Zakazka->clear();
    QStringList orders;
    try {
        // A failed read leaves the order list empty. The blank first entry is added either way, so
        // no order is the default.
        m_db.SelectList(QStringLiteral("Select ZAKAZKA from ZAKAZKY order by ZAKAZKA;"), false, orders, QStringLiteral("\t"));
    } catch (const SqlReadError &) {
    }
    ComboBox_Zakazka->addItem(QString());
    ComboBox_Zakazka->addItems(orders);
    MKCB_ODBERATEL->NaplnSQL(AddressListSql());
    MKCB_FormaUhrady->NaplnSQL(QStringLiteral("Select C_FORMA_UHRADY_ID as ID, POPIS as POPIS from C_FORMA_UHRADY order by POPIS;"));
    MKCB_SKLAD->NaplnSQL(QStringLiteral("Select ZB_SKLAD_ID as ID, POPIS as POPIS from ZB_SKLAD order by PRIORITA,POPIS;"));
    MKCB_ZB_CISLO->NaplnSQL(QStringLiteral("Select ZB_ZBOZI_ID as ID, CISLO as CISLO from ZB_ZBOZI order by CISLO;"));
    // Runs last, so the offered number matches the type checked now.
    TypeChosen();
}

void TFrameVystaveniFaktury::TypeChosen() { Edit_CisloFA->setText(m_core.NextNumber(type())); }

void TFrameVystaveniFaktury::showTotals() {
    Edit_P_CENA->setText(money(m_core.sellingTotal()));
    Edit_N_CENA->setText(money(m_core.purchaseTotal()));
    Edit_ZISK_CASTKA->setText(money(m_core.profit()));
    Edit_ZISK_PROC->setText(money(m_core.profitPercent()));
    // The list is rebuilt from the core's items, so row n of the list is item n of the core, which
    // RemoveRow relies on. For example, selling 150 and purchase 100 show a profit of 50.00 and
    // 50.00 percent.
    MKListBox_ZBOZI->MKCLEAR();
    for (const QuickInvoiceCore::Item &i : m_core.items())
        MKListBox_ZBOZI->Pridej(i.goodsId, i.text);
}

void TFrameVystaveniFaktury::Pridat() {
    // The editor's text goes into the core first, because AddItem appends its line to the core's
    // memo. The editor is rewritten only on success, and the totals are redrawn either way.
    m_core.setMemo(Memo1->toPlainText());
    if (m_core.AddItem(MKCB_ZB_CISLO->VratZvoleneID()))
        Memo1->setPlainText(m_core.memo());
    showTotals();
}

void TFrameVystaveniFaktury::RemoveRow(int row) {
    if (row < 0 || row >= m_core.items().size())
        return;
    // Without a confirm hook the item is removed without asking.
    if (confirm && !confirm(QStringLiteral("Opravdu chcete vymazat položku %1 ?").arg(m_core.items().at(row).text)))
        return;
    m_core.RemoveItem(row);
    showTotals();
}

void TFrameVystaveniFaktury::Vytvorit() {
    QuickInvoiceCore::Header h;
    h.type = type();
    h.number = Edit_CisloFA->text();
    h.order = ComboBox_Zakazka->currentText().trimmed();
    // qMax turns a negative id into 0.
    h.customerId = qMax(0, MKCB_ODBERATEL->VratZvoleneID());
    h.paymentFormId = qMax(0, MKCB_FormaUhrady->VratZvoleneID());
    h.storeId = qMax(0, MKCB_SKLAD->VratZvoleneID());
    h.issued = MKEDITDC_DATUM_VYSTAVENI->date();
    h.due = MKEDITDC_DATUM_SPLATNOSTI->date();
    // All four rights take the session's default group.
    for (int &r : h.rights)
        r = Session::defaultGroupId();
    m_core.setMemo(Memo1->toPlainText());
    QString used, next;
    // On failure the core keeps its items, memo and totals, so the user can retry with the form
    // unchanged.
    const QString error = m_core.Create(h, &used, &next);
    if (!error.isEmpty()) {
        if (tell)
            tell(error);
        return;
    }
    // Read again, so a second invoice never gets the number just written.
    Edit_CisloFA->setText(next);
    Memo1->clear();
    showTotals();
    // used differs from the typed number when another station took it meanwhile and Create drew
    // the next free one, e.g. 105 typed and 106 written. The typed text is trimmed before
    // comparing, so surrounding spaces alone do not trigger the message.
    if (tell && used != h.number.trimmed())
        tell(QStringLiteral("Číslo ") + h.number.trimmed() + QStringLiteral(" mezitím použila jiná stanice; faktura má číslo ") + used + QStringLiteral("."));
}
