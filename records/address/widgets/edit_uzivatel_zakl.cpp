/*
 * The window that edits one address. It builds the inputs, loads the address through m_core, shows
 * it, gathers it back from the inputs, and drives saving, deleting, unlocking and the export,
 * dial, mail and template actions. edits maps each column name to its line edit, with combos
 * adding their own line edit, so showAddress and CurrentAddress each copy every field by column in
 * one loop. m_loading is true while the window fills its own widgets, so the change handlers
 * ignore those fills. Open must come before use, and Release or closeEvent closes the core and
 * emits released for the pool.
 */
#include "edit_uzivatel_zakl.h"

#include "data/mkdataset.h"
#include "data/prompt.h"
#include "data/sqldata.h"
#include "exchange/itemfiles/itemkinds.h"
#include "exchange/itemfiles/itemopen.h"
#include "exchange/rtf/rtfreader.h"
#include "localisation/langtext.h"
#include "platform/shell.h"
#include "records/address/addresscontacts.h"
#include "records/address/vcard.h"
#include "records/ju/jusend.h"
#include "records/widgets/form_richedit.h"
#include "records/widgets/frame_richedit.h"
#include "records/widgets/frame_souboryb.h"
#include "security/widgets/frameprava.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include "printing/widgets/htmlprintwindow.h"

#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Auto-raised, so the toolbar buttons stay flat until the pointer is over them.
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// A sunken vertical line between the toolbar's groups.
QFrame *separator(QWidget *parent) {
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The same byte order as the category colours: red in the low byte, so 0x0000FF is pure red.
QColor fromWindowsColour(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Some web addresses are written without their scheme ("www.firma.cz"); the desktop's opener
// would take that for a file.
QString webTarget(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.contains(QLatin1String("://")))
        return t;
    return QStringLiteral("http://") + t;
}

const QStringList &titlesBefore() {
    // The first entry is empty so the title can be cleared from the list; the combo is editable,
    // so titles not in the list can still be typed.
    static const QStringList t{QString(),        QStringLiteral("Ing."), QStringLiteral("Mgr."),  QStringLiteral("bc."),
                               QStringLiteral("Dr."), QStringLiteral("ThDr."), QStringLiteral("Dr.Ing."), QStringLiteral("MUDr."),
                               QStringLiteral("JUDr."), QStringLiteral("PhDr."), QStringLiteral("RnDr."), QStringLiteral("Doc."),
                               QStringLiteral("Prof."), QStringLiteral("MvDr."), QStringLiteral("RsDr.")};
    return t;
}

} // namespace

Tedit_UZIVATEL_ZAKL::Tedit_UZIVATEL_ZAKL(TSQLDATA &db, QWidget *parent) : TFormLokalizace<QWidget>(parent, Qt::Window), m_db(db) {
    setObjectName(QStringLiteral("edit_UZIVATEL_ZAKL"));
    // The pool reuses the window, so closing only hides it and never deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    SB_Save = button(this, "SB_Save", QStringLiteral("Uložit"), QStringLiteral("Uložit (Ctrl+S)"));
    SB_SaveAndJU = button(this, "SB_SaveAndJU", QStringLiteral("Uložit a JU"), QStringLiteral("Uložit a poslat JU (Ctrl+Shift+S)"));
    SB_delete = button(this, "SB_delete", QStringLiteral("Smazat"), QStringLiteral("Smazat"));
    SB_ZnovuNacist = button(this, "SB_ZnovuNacist", QStringLiteral("Načíst znovu"), QStringLiteral("Znovu načtení záznamu"));
    SB_Odemknout = button(this, "SB_Odemknout", QStringLiteral("Odemknout"), QStringLiteral("Odemkne záznam a umožní změny"));
    SB_NewKU = button(this, "SB_NewKU", QStringLiteral("Nová událost"), QStringLiteral("Nová kalendářní událost s touto adresou"));
    SB_NewUkol = button(this, "SB_NewUkol", QStringLiteral("Nový úkol"), QStringLiteral("Nový úkol s touto adresou"));
    SB_PrehledUdalosti = button(this, "SB_PrehledUdalosti", QStringLiteral("Přehled akcí"), QStringLiteral("Zobrazí přehled o akcích s touto adresou"));
    SB_SAVE_ZORVA = button(this, "SB_SAVE_ZORVA", QStringLiteral("ZORVA"), QStringLiteral("Uloží záznam do souboru typu ZORVA"));
    SB_SEND_ZORVA = button(this, "SB_SEND_ZORVA", QStringLiteral("ZORVA @"), QStringLiteral("Odešle záznam ve tvaru .zorva emailem"));
    SB_SAVE_VCS = button(this, "SB_SAVE_VCS", QStringLiteral("vCard"), QStringLiteral("Uloží záznam do souboru typu VCF"));
    SB_SAVE_VCF_TO_INFRA = button(this, "SB_SAVE_VCF_TO_INFRA", QStringLiteral("vCard IrDA"), QStringLiteral("Odešle záznam typu VCF přes infra port"));
    SB_SEND_TO_APPLICATION = button(this, "SB_SEND_TO_APPLICATION", QStringLiteral("vCard odeslat"),
                                    QStringLiteral("Odešle data prostřednictvím nastavené aplikace"));
    SB_PRINT = button(this, "SB_PRINT", QStringLiteral("Náhled"), QStringLiteral("Náhled tisknu dle šablony"));
    SB_PRINT_AND_EXIT = button(this, "SB_PRINT_AND_EXIT", QStringLiteral("Tisk"), QStringLiteral("Tiskne dle šablony"));
    SB_RTF_PRINT_EDIT = button(this, "SB_RTF_PRINT_EDIT", QStringLiteral("Šablona"),
                               QStringLiteral("Vyvolá editor s možností definovat formulář pro tisk"));
    // Only the three main buttons get standard icons and show their text beside them.
    SB_Save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SB_delete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    SB_ZnovuNacist->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    for (QToolButton *b : {SB_Save, SB_delete, SB_ZnovuNacist})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(1);
    for (QToolButton *b : {SB_Save, SB_SaveAndJU, SB_delete, SB_ZnovuNacist, SB_Odemknout})
        bar->addWidget(b);
    bar->addWidget(separator(this));
    for (QToolButton *b : {SB_NewKU, SB_NewUkol, SB_PrehledUdalosti})
        bar->addWidget(b);
    bar->addWidget(separator(this));
    for (QToolButton *b : {SB_SAVE_ZORVA, SB_SEND_ZORVA, SB_SAVE_VCS, SB_SAVE_VCF_TO_INFRA, SB_SEND_TO_APPLICATION})
        bar->addWidget(b);
    bar->addWidget(separator(this));
    for (QToolButton *b : {SB_PRINT, SB_PRINT_AND_EXIT, SB_RTF_PRINT_EDIT})
        bar->addWidget(b);
    bar->addStretch();

    // Creates the inputs the layout below places, so it must run before the layout is built.
    buildInputs();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    auto *top = new QHBoxLayout;
    // Left: who and where; middle: how to reach them and the identifiers; right: categories,
    // rights and the stamps.
    auto *name = new QGroupBox(QStringLiteral("Firma / osoba"), this);
    auto *nameForm = new QGridLayout(name);
    nameForm->addWidget(new QLabel(QStringLiteral("Zkratka:"), name), 0, 0);
    nameForm->addWidget(Edit_NAZEV_ZKRACENY, 0, 1);
    nameForm->addWidget(new QLabel(QStringLiteral("Název:"), name), 1, 0);
    nameForm->addWidget(Edit_NAZEV, 1, 1, 1, 3);
    nameForm->addWidget(new QLabel(QStringLiteral("Název 2:"), name), 2, 0);
    nameForm->addWidget(Edit_NAZEV2, 2, 1, 1, 3);
    nameForm->addWidget(new QLabel(QStringLiteral("Titul:"), name), 3, 0);
    nameForm->addWidget(CB_TITUL, 3, 1);
    nameForm->addWidget(new QLabel(QStringLiteral("Titul za:"), name), 3, 2);
    nameForm->addWidget(CB_ZA_PRIJMENIM, 3, 3);
    nameForm->addWidget(new QLabel(QStringLiteral("Jméno:"), name), 4, 0);
    nameForm->addWidget(Edit_JMENO, 4, 1);
    nameForm->addWidget(new QLabel(QStringLiteral("Příjmení:"), name), 4, 2);
    nameForm->addWidget(Edit_PRIJMENI, 4, 3);
    nameForm->addWidget(new QLabel(QStringLiteral("Funkce:"), name), 5, 0);
    nameForm->addWidget(Edit_Funkce, 5, 1, 1, 3);
    nameForm->setColumnMinimumWidth(0, 64);
    nameForm->setColumnStretch(1, 1);
    nameForm->setColumnStretch(3, 1);

    auto *place = new QGroupBox(QStringLiteral("Adresa"), this);
    auto *placeForm = new QGridLayout(place);
    placeForm->addWidget(new QLabel(QStringLiteral("Ulice:"), place), 0, 0);
    placeForm->addWidget(Edit_ULICE, 0, 1, 1, 3);
    placeForm->addWidget(new QLabel(QStringLiteral("PSČ:"), place), 1, 0);
    placeForm->addWidget(Edit_PSC, 1, 1);
    placeForm->addWidget(new QLabel(QStringLiteral("Město:"), place), 1, 2);
    placeForm->addWidget(Edit_MESTO, 1, 3);
    placeForm->addWidget(new QLabel(QStringLiteral("Stát:"), place), 2, 0);
    placeForm->addWidget(CB_STAT, 2, 1, 1, 3);
    placeForm->setColumnMinimumWidth(0, 64);
    placeForm->setColumnStretch(3, 1);
    Edit_PSC->setMaximumWidth(90);

    auto *left = new QVBoxLayout;
    left->addWidget(name);
    left->addWidget(place);
    left->addStretch();

    auto *contact = new QGroupBox(QStringLiteral("Spojení"), this);
    auto *contactForm = new QGridLayout(contact);
    int row = 0;
    // row is captured by reference, so each call fills the next grid row. A null action leaves the
    // third column empty, as the Fax row does.
    const auto contactRow = [&](const QString &label, QLineEdit *edit, QToolButton *action) {
        contactForm->addWidget(new QLabel(label, contact), row, 0);
        contactForm->addWidget(edit, row, 1);
        if (action)
            contactForm->addWidget(action, row, 2);
        ++row;
    };
    // Parented to the contact group box, in which they are laid out.
    SB_Telefon1 = button(contact, "SB_Telefon1", QStringLiteral("☎"), QStringLiteral("Vytočí číslo"));
    SB_Telefon2 = button(contact, "SB_Telefon2", QStringLiteral("☎"), QStringLiteral("Vytočí číslo"));
    SB_Mobil1 = button(contact, "SB_Mobil1", QStringLiteral("☎"), QStringLiteral("Vytočí číslo"));
    SB_Mobil2 = button(contact, "SB_Mobil2", QStringLiteral("☎"), QStringLiteral("Vytočí číslo"));
    SB_SENDMAIL1 = button(contact, "SB_SENDMAIL1", QStringLiteral("@"), QStringLiteral("Napíše e-mail"));
    SB_SENDMAIL2 = button(contact, "SB_SENDMAIL2", QStringLiteral("@"), QStringLiteral("Napíše e-mail"));
    SB_WWW1 = button(contact, "SB_WWW1", QStringLiteral("www"), QStringLiteral("Otevře stránku"));
    SB_WWW2 = button(contact, "SB_WWW2", QStringLiteral("www"), QStringLiteral("Otevře stránku"));
    contactRow(QStringLiteral("Telefon 1:"), Edit_TELEFON1, SB_Telefon1);
    contactRow(QStringLiteral("Telefon 2:"), Edit_TELEFON2, SB_Telefon2);
    contactRow(QStringLiteral("Mobil 1:"), Edit_MOBIL1, SB_Mobil1);
    contactRow(QStringLiteral("Mobil 2:"), Edit_MOBIL2, SB_Mobil2);
    contactRow(QStringLiteral("Fax:"), Edit_FAX1, nullptr);
    contactRow(QStringLiteral("Email 1:"), Edit_EMAIL1, SB_SENDMAIL1);
    contactRow(QStringLiteral("Email 2:"), Edit_EMAIL2, SB_SENDMAIL2);
    contactRow(QStringLiteral("WWW 1:"), Edit_WWW1, SB_WWW1);
    contactRow(QStringLiteral("WWW 2:"), Edit_WWW2, SB_WWW2);

    auto *ids = new QGroupBox(QStringLiteral("Identifikace a účet"), this);
    auto *idsForm = new QGridLayout(ids);
    SB_ICO_INFO = button(ids, "SB_ICO_INFO", QStringLiteral("i"), QStringLiteral("Údaje o firmě v obchodním rejstříku"));
    SB_DIC_INFO = button(ids, "SB_DIC_INFO", QStringLiteral("i"), QStringLiteral("Údaje o plátci DPH v registru"));
    idsForm->addWidget(new QLabel(QStringLiteral("IČO:"), ids), 0, 0);
    idsForm->addWidget(Edit_ICO, 0, 1);
    idsForm->addWidget(SB_ICO_INFO, 0, 2);
    idsForm->addWidget(new QLabel(QStringLiteral("DIČ:"), ids), 1, 0);
    idsForm->addWidget(Edit_DIC, 1, 1);
    idsForm->addWidget(SB_DIC_INFO, 1, 2);
    idsForm->addWidget(new QLabel(QStringLiteral("Účet:"), ids), 2, 0);
    auto *account = new QHBoxLayout;
    account->addWidget(Edit_BU_UCET, 1);
    account->addWidget(new QLabel(QStringLiteral("/"), ids));
    account->addWidget(Edit_BU_BANKA);
    Edit_BU_BANKA->setMaximumWidth(60);
    idsForm->addLayout(account, 2, 1);

    auto *middle = new QVBoxLayout;
    middle->addWidget(contact);
    middle->addWidget(ids);
    middle->addStretch();

    auto *categories = new QGroupBox(QStringLiteral("Kategorie"), this);
    categories->setToolTip(QStringLiteral("Dvojklik označí hlavní kategorii"));
    auto *categoriesLayout = new QVBoxLayout(categories);
    categoriesLayout->addWidget(CheckListBox_Kategorie);
    auto *rights = new QGroupBox(QStringLiteral("Práva"), this);
    auto *rightsLayout = new QVBoxLayout(rights);
    rightsLayout->addWidget(Frame_Prava1);
    auto *stamps = new QFormLayout;
    stamps->addRow(QStringLiteral("Vytvořil:"), Label_Vytvoril);
    stamps->addRow(QStringLiteral("Změnil:"), Label_Zmenil);
    rightsLayout->addLayout(stamps);
    auto *right = new QVBoxLayout;
    right->addWidget(categories, 1);
    right->addWidget(rights);

    top->addLayout(left, 5);
    top->addLayout(middle, 4);
    top->addLayout(right, 3);
    layout->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(Frame_Richedit1, QStringLiteral("Poznámka"));
    PageControl1->addTab(Frame_SouboryB1, QStringLiteral("Soubory"));
    layout->addWidget(PageControl1, 1);
    resize(1180, 760);

    // What the buttons do.
    connect(SB_Save, &QToolButton::clicked, this, [this] { SaveAndClose(false); });
    connect(SB_SaveAndJU, &QToolButton::clicked, this, [this] { SaveAndClose(true); });
    // The shortcuts click the buttons, and a disabled button ignores click(), so in view mode
    // Ctrl+S does nothing as well.
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this), &QShortcut::activated, SB_Save, &QToolButton::click);
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")), this), &QShortcut::activated, SB_SaveAndJU, &QToolButton::click);
    connect(SB_delete, &QToolButton::clicked, this, &Tedit_UZIVATEL_ZAKL::DeleteAddress);
    connect(SB_ZnovuNacist, &QToolButton::clicked, this, &Tedit_UZIVATEL_ZAKL::ReRead);
    connect(SB_Odemknout, &QToolButton::clicked, this, &Tedit_UZIVATEL_ZAKL::UnlockAddress);
    // A link needs the address's key: a new address is saved first.
    const auto newLinked = [this](const std::function<bool(int)> *open, const QString &missing) {
        return [this, open, missing] {
            if (m_core.IsNew()) {
                prompt().message(QStringLiteral("Adresu nejprve uložte, teprve potom ji lze připojit k nové položce."), Prompt::Kind::Information);
                return;
            }
            if (!*open)
                prompt().message(missing, Prompt::Kind::Information);
            else
                (*open)(m_core.address.id);
        };
    };
    connect(SB_NewKU, &QToolButton::clicked, this,
            newLinked(&openNewLinkedEvent, QStringLiteral("Editor kalendářních událostí zde není k dispozici.")));
    connect(SB_NewUkol, &QToolButton::clicked, this, newLinked(&openNewLinkedTask, QStringLiteral("Editor úkolů zde není k dispozici.")));
    connect(SB_PrehledUdalosti, &QToolButton::clicked, this, newLinked(&openOverview, QStringLiteral("Přehled událostí zde není k dispozici.")));
    connect(SB_SAVE_ZORVA, &QToolButton::clicked, this, [this] {
        // Save mode with "zorva" as the default suffix; an empty path means the dialog was
        // cancelled.
        const QString path = askFileName(true, QStringLiteral("*.zorva;;*.zrv"), QStringLiteral("zorva"));
        if (!path.isEmpty())
            SaveItemFile(path);
    });
    connect(SB_SEND_ZORVA, &QToolButton::clicked, this, [this] { SendItemFile(); });
    connect(SB_SAVE_VCS, &QToolButton::clicked, this, [this] {
        const QString path = askFileName(true, QStringLiteral("*.vcf"), QStringLiteral("vcf"));
        if (!path.isEmpty())
            SaveVCard(path);
    });
    connect(SB_SAVE_VCF_TO_INFRA, &QToolButton::clicked, this, [this] { SendVCard(false); });
    connect(SB_SEND_TO_APPLICATION, &QToolButton::clicked, this, [this] { SendVCard(true); });
    connect(SB_PRINT, &QToolButton::clicked, this, [this] {
        // The preview also accepts .dot templates; printing only accepts .rtf and .doc.
        const QString path = askFileName(false, QStringLiteral("*.rtf;;*.doc;;*.dot"), {});
        if (!path.isEmpty())
            PrintTemplate(path, true);
    });
    connect(SB_PRINT_AND_EXIT, &QToolButton::clicked, this, [this] {
        const QString path = askFileName(false, QStringLiteral("*.rtf;;*.doc"), {});
        if (!path.isEmpty())
            PrintTemplate(path, false);
    });
    connect(SB_RTF_PRINT_EDIT, &QToolButton::clicked, this, [this] {
        const QString path = askFileName(false, QStringLiteral("*.rtf"), QStringLiteral("rtf"));
        if (!path.isEmpty())
            EditTemplate(path);
    });
    connect(SB_SENDMAIL1, &QToolButton::clicked, this, [this] { SendMail(1); });
    connect(SB_SENDMAIL2, &QToolButton::clicked, this, [this] { SendMail(2); });
    connect(SB_WWW1, &QToolButton::clicked, this, [this] { OpenWeb(1); });
    connect(SB_WWW2, &QToolButton::clicked, this, [this] { OpenWeb(2); });
    connect(SB_Telefon1, &QToolButton::clicked, this, [this] { Dial(Edit_TELEFON1->text()); });
    connect(SB_Telefon2, &QToolButton::clicked, this, [this] { Dial(Edit_TELEFON2->text()); });
    connect(SB_Mobil1, &QToolButton::clicked, this, [this] { Dial(Edit_MOBIL1->text()); });
    connect(SB_Mobil2, &QToolButton::clicked, this, [this] { Dial(Edit_MOBIL2->text()); });
    connect(SB_ICO_INFO, &QToolButton::clicked, this, [this] { OpenRegister(false); });
    connect(SB_DIC_INFO, &QToolButton::clicked, this, [this] { OpenRegister(true); });
    // textChanged also fires on setText while the address is filled in, so the identifier colours
    // and register links follow loaded values as well as typed ones.
    for (QLineEdit *e : {Edit_ICO, Edit_DIC, Edit_BU_UCET})
        connect(e, &QLineEdit::textChanged, this, &Tedit_UZIVATEL_ZAKL::CheckIdentifiers);
    // textEdited fires only on the user's typing, so filling the inputs does not mark the address
    // changed; edited also checks m_loading.
    for (QLineEdit *e : std::as_const(edits))
        connect(e, &QLineEdit::textEdited, this, &Tedit_UZIVATEL_ZAKL::edited);
    // activated fires only on the user's choice from the list, not on setText.
    for (QComboBox *c : {CB_TITUL, CB_ZA_PRIJMENIM, CB_STAT})
        connect(c, &QComboBox::activated, this, &Tedit_UZIVATEL_ZAKL::edited);
    connect(Frame_Prava1, &TFrame_Prava::changed, this, &Tedit_UZIVATEL_ZAKL::edited);
    // itemChanged also fires while showCategories rebuilds the items; showCategories sets
    // m_loading, so the rebuild does not feed back into m_categories.
    connect(CheckListBox_Kategorie, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_loading)
            return;
        m_categories.SetChecked(CheckListBox_Kategorie->row(item), item->checkState() == Qt::Checked);
        m_categoriesChanged = true;
        showCategories();
    });
    // A double-click sets the main category in m_categories; it is ignored while loading and while
    // the list is disabled in view mode.
    connect(CheckListBox_Kategorie, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (m_loading || !CheckListBox_Kategorie->isEnabled())
            return;
        m_categories.DoubleClick(CheckListBox_Kategorie->row(item));
        m_categoriesChanged = true;
        showCategories();
    });

    // Replaceable file question. It returns an empty string on cancel. Save mode accepts new names
    // and adds the suffix when none is typed, while open mode needs an existing file.
    askFileName = [this](bool save, const QString &filter, const QString &suffix) {
        QFileDialog dialog(this);
        dialog.setNameFilter(filter);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!suffix.isEmpty())
            dialog.setDefaultSuffix(suffix);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
    };
    // The preview shows the filled RTF in a modal rich edit form titled with the window caption.
    previewTemplate = [this](const QByteArray &rtf) {
        TForm_RichEdit form(this);
        form.setWindowTitle(caption());
        form.Frame_Richedit1->LoadRtf(rtf);
        form.resize(800, 700);
        form.exec();
    };
    // Printing converts the RTF into a QTextDocument and shows its HTML in the print window.
    printTemplate = [this](const QByteArray &rtf, const QString &) {
        QTextDocument document;
        Rtf::read(rtf, &document);
        ShowHtmlPage(document.toHtml(), this);
    };
    // The insert fields are registered before the modal form runs and cleared after it closes, so
    // the frame does not keep this address's values.
    editTemplate = [this](const QByteArray &rtf, const QList<AddressTemplateInsertField> &fields) {
        TForm_RichEdit form(this);
        form.Frame_Richedit1->LoadRtf(rtf);
        for (const AddressTemplateInsertField &f : fields)
            form.Frame_Richedit1->RegisterField(f.caption, f.placeholder, f.value);
        form.Frame_Richedit1->SetSendPrograms(m_config.irdaPathname, m_config.sendApplicationPathname, m_config.sendApplicationCommand);
        form.resize(800, 700);
        form.exec();
        form.Frame_Richedit1->ClearFields();
    };
    // An empty configuration disables the IrDA and send buttons until the pool supplies the real
    // one.
    SetConfiguration(Configuration{});
}

void Tedit_UZIVATEL_ZAKL::buildInputs() {
    // Each line edit is registered under its column, which is how showAddress and CurrentAddress
    // find it.
    const auto edit = [this](const char *name, const QString &column, int length) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        edits.insert(column, e);
        return e;
    };
    // The combo's maximum length is set on its line edit, and that line edit is what is registered
    // under the column.
    const auto combo = [this](const char *name, const QString &column, int length, const QStringList &items) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->addItems(items);
        c->lineEdit()->setMaxLength(length);
        edits.insert(column, c->lineEdit());
        return c;
    };
    // The lengths of the columns: a longer text would make the whole save fail.
    Edit_NAZEV_ZKRACENY = edit("Edit_NAZEV_ZKRACENY", QStringLiteral("NAZEV_ZKRACENY"), kShortNameLength);
    Edit_NAZEV = edit("Edit_NAZEV", QStringLiteral("NAZEV"), 100);
    Edit_NAZEV2 = edit("Edit_NAZEV2", QStringLiteral("NAZEV2"), 100);
    CB_TITUL = combo("CB_TITUL", QStringLiteral("TITUL"), 30, titlesBefore());
    Edit_JMENO = edit("Edit_JMENO", QStringLiteral("JMENO"), 50);
    Edit_PRIJMENI = edit("Edit_PRIJMENI", QStringLiteral("PRIJMENI"), 50);
    CB_ZA_PRIJMENIM = combo("CB_ZA_PRIJMENIM", QStringLiteral("ZA_PRIJMENIM"), 30, {QString(), QStringLiteral("CSc."), QStringLiteral("DrSc.")});
    Edit_Funkce = edit("Edit_Funkce", QStringLiteral("FUNKCE"), 50);
    Edit_ULICE = edit("Edit_ULICE", QStringLiteral("ULICE"), 100);
    Edit_MESTO = edit("Edit_MESTO", QStringLiteral("MESTO"), 50);
    Edit_PSC = edit("Edit_PSC", QStringLiteral("PSC"), 10);
    CB_STAT = combo("CB_STAT", QStringLiteral("STAT"), 50, {QString(), QStringLiteral("Česká republika")});
    Edit_EMAIL1 = edit("Edit_EMAIL1", QStringLiteral("EMAIL1"), 100);
    Edit_EMAIL2 = edit("Edit_EMAIL2", QStringLiteral("EMAIL2"), 100);
    Edit_TELEFON1 = edit("Edit_TELEFON1", QStringLiteral("TELEFON1"), 30);
    Edit_TELEFON2 = edit("Edit_TELEFON2", QStringLiteral("TELEFON2"), 30);
    Edit_MOBIL1 = edit("Edit_MOBIL1", QStringLiteral("MOBIL1"), 30);
    Edit_MOBIL2 = edit("Edit_MOBIL2", QStringLiteral("MOBIL2"), 30);
    Edit_FAX1 = edit("Edit_FAX1", QStringLiteral("FAX1"), 30);
    Edit_WWW1 = edit("Edit_WWW1", QStringLiteral("WWW1"), 100);
    Edit_WWW2 = edit("Edit_WWW2", QStringLiteral("WWW2"), 100);
    Edit_ICO = edit("Edit_ICO", QStringLiteral("ICO"), 15);
    Edit_DIC = edit("Edit_DIC", QStringLiteral("DIC"), 20);
    Edit_BU_UCET = edit("Edit_BU_UCET", QStringLiteral("BU_UCET"), 17);
    Edit_BU_BANKA = edit("Edit_BU_BANKA", QStringLiteral("BU_BANKA"), 4);
    Edit_BU_UCET->setToolTip(QStringLiteral("Předčíslí-číslo účtu, bez kódu banky"));

    Label_Vytvoril = new QLabel(QStringLiteral("?"), this);
    Label_Vytvoril->setObjectName(QStringLiteral("Label_Vytvoril"));
    Label_Zmenil = new QLabel(QStringLiteral("?"), this);
    Label_Zmenil->setObjectName(QStringLiteral("Label_Zmenil"));
    CheckListBox_Kategorie = new QListWidget(this);
    CheckListBox_Kategorie->setObjectName(QStringLiteral("CheckListBox_Kategorie"));
    CheckListBox_Kategorie->setMinimumHeight(90);
    Frame_Prava1 = new TFrame_Prava(this);
    Frame_Prava1->setObjectName(QStringLiteral("Frame_Prava1"));
    Frame_Richedit1 = new TFrame_Richedit(this);
    Frame_Richedit1->setObjectName(QStringLiteral("Frame_Richedit1"));
    Frame_SouboryB1 = new TFrame_SouboryB(m_db, this);
    Frame_SouboryB1->setObjectName(QStringLiteral("Frame_SouboryB1"));
}

// The IrDA and send buttons are enabled only for a non-blank program path; SendVCard still checks
// that the path is a file. CheckIdentifiers runs again because the register links depend on the
// configured look-up addresses.
void Tedit_UZIVATEL_ZAKL::SetConfiguration(const Configuration &config) {
    m_config = config;
    SB_SAVE_VCF_TO_INFRA->setEnabled(!config.irdaPathname.trimmed().isEmpty());
    SB_SEND_TO_APPLICATION->setEnabled(!config.sendApplicationPathname.trimmed().isEmpty());
    Frame_Richedit1->SetSendPrograms(config.irdaPathname, config.sendApplicationPathname, config.sendApplicationCommand);
    CheckIdentifiers();
}

// Text 1072 followed by the slot, e.g. " (3)" for slot 3, so windows of the same kind can be told
// apart.
QString Tedit_UZIVATEL_ZAKL::caption() const { return LangText(1072) + QStringLiteral(" (") + QString::number(m_slot) + QLatin1Char(')'); }

// The slot is stored before loading, so the caption is right once the address is shown. A new
// address (key 0) always loads in mode 0. The error text is not used here; the pool shows text
// 1050 on false, and m_inUse is set only on success.
bool Tedit_UZIVATEL_ZAKL::Open(int key, int slot, int openMode) {
    m_slot = slot;
    QString error;
    if (!m_core.Load(m_db, key, key != 0 ? openMode : 0, &error))
        return false;
    m_inUse = true;
    showAddress();
    return true;
}

void Tedit_UZIVATEL_ZAKL::showAddress() {
    // Held true for the whole fill so no handler marks the address changed.
    m_loading = true;
    const AddressData &a = m_core.address;
    for (auto it = edits.cbegin(); it != edits.cend(); ++it)
        it.value()->setText(a.field(it.key()));
    Label_Vytvoril->setText(a.createdLabel);
    Label_Zmenil->setText(a.editedLabel);
    Frame_Prava1->ShowRights(a.readGroup, a.editGroup, 0, a.adminGroup, a.deleteGroup, false);
    // The rights frame and the note start unmodified, so Modified() reflects only what the user
    // changes afterwards.
    Frame_Prava1->SetModified(false);
    Frame_Richedit1->LoadRtf(a.note);
    Frame_Richedit1->SetModified(false);

    // Every category, the address's own ones ticked, in the order of the code list.
    m_categories = EventCategoryList();
    TMKDATASET rows;
    m_db.FillDataset(QStringLiteral("select ADRESAR_C_KAT_ID,ADRESAR_C_KAT_NAZEV,ADRESAR_C_KAT_BARVA from adresar_c_kat "
                                    "order by ADRESAR_C_KAT_PORADI,ADRESAR_C_KAT_NAZEV;"),
                     rows);
    for (int r = 1; r <= rows.RecordCount() && r <= EventCategoryList::kMaxEntries; ++r) {
        EventCategoryList::Entry e;
        e.id = rows.AsInteger(r, QStringLiteral("ADRESAR_C_KAT_ID"));
        e.name = rows.ValueByName(r, QStringLiteral("ADRESAR_C_KAT_NAZEV"));
        e.colour = rows.AsInteger(r, QStringLiteral("ADRESAR_C_KAT_BARVA"));
        // The tick and the main flag come from the address's own category links.
        for (const AddressCategoryLink &l : a.categories)
            if (l.categoryId == e.id) {
                e.checked = true;
                e.main = l.main;
            }
        m_categories.Add(e);
    }
    // The fresh list counts as unchanged.
    m_categoriesChanged = false;
    showCategories();

    // The files frame is read-only whenever the inputs are disabled.
    Frame_SouboryB1->Load(1, a.id, !m_core.InputsEnabled());
    setWindowTitle(caption());
    applyInputs();
    CheckIdentifiers();
    // Cleared only after applyInputs and CheckIdentifiers, which may still trigger handlers.
    m_loading = false;
}

void Tedit_UZIVATEL_ZAKL::showCategories() {
    // The previous m_loading is restored rather than cleared, so a call from inside showAddress
    // keeps the fill guarded. Rebuilding the items fires itemChanged, and that handler returns at
    // once.
    const bool wasLoading = m_loading;
    m_loading = true;
    // The current row survives the rebuild; -1 means no current row.
    const int current = CheckListBox_Kategorie->currentRow();
    CheckListBox_Kategorie->clear();
    const QList<EventCategoryList::Entry> &entries = m_categories.Entries();
    for (int i = 0; i < entries.size(); ++i) {
        auto *item = new QListWidgetItem(m_categories.DisplayText(i), CheckListBox_Kategorie);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(entries.at(i).checked ? Qt::Checked : Qt::Unchecked);
        item->setBackground(fromWindowsColour(entries.at(i).colour));
        // White text on the category colour as background; the main category is also bold.
        item->setForeground(Qt::white);
        if (entries.at(i).main) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
    CheckListBox_Kategorie->setCurrentRow(current);
    m_loading = wasLoading;
}

// Inputs follow the rights and the open mode: view mode (1) disables everything but the unlock
// button and what only looks (contacts, exports, templates); without the edit right the same.
void Tedit_UZIVATEL_ZAKL::applyInputs() {
    // InputsEnabled decides everything below: line edits become read-only rather than disabled, so
    // their text can still be selected and copied.
    const bool editable = m_core.InputsEnabled();
    for (QLineEdit *e : std::as_const(edits))
        e->setReadOnly(!editable);
    for (QComboBox *c : {CB_TITUL, CB_ZA_PRIJMENIM, CB_STAT})
        c->setEnabled(editable);
    for (QWidget *w : std::initializer_list<QWidget *>{SB_Save, SB_SaveAndJU, SB_ZnovuNacist, CheckListBox_Kategorie})
        w->setEnabled(editable);
    SB_delete->setEnabled(editable && m_core.MayDelete());
    // Delete is hidden for a new address and only disabled when editing or the delete right is
    // missing.
    SB_delete->setVisible(!m_core.IsNew());
    Frame_Prava1->setEnabled(m_core.RightsBoxEnabled());
    Frame_Richedit1->SetReadOnly(!editable);
    SB_Odemknout->setVisible(m_core.UnlockVisible());
}

void Tedit_UZIVATEL_ZAKL::edited() {
    // Programmatic fills do not count as changes.
    if (!m_loading)
        m_core.MarkChanged();
}

bool Tedit_UZIVATEL_ZAKL::Modified() const {
    // The core gets the note's modified flag as well; rights and categories are tracked outside
    // the core and added here.
    return m_core.Changed(Frame_Richedit1->Modified()) || Frame_Prava1->Modified() || m_categoriesChanged;
}

AddressData Tedit_UZIVATEL_ZAKL::CurrentAddress() const {
    // Starts from the core's copy, so fields without an input keep their loaded values. Then the
    // column inputs, the four rights groups and the category links are taken from the screen.
    AddressData a = m_core.address;
    for (auto it = edits.cbegin(); it != edits.cend(); ++it)
        a.setField(it.key(), it.value()->text());
    a.readGroup = Frame_Prava1->ReadGroup();
    a.editGroup = Frame_Prava1->EditGroup();
    a.deleteGroup = Frame_Prava1->DeleteGroup();
    a.adminGroup = Frame_Prava1->AdminGroup();
    a.categories.clear();
    for (const EventCategoryLink &l : m_categories.Links())
        a.categories << AddressCategoryLink{l.categoryId, l.main};
    // The note is read from the editor only when it changed, or always for a new address (id 0),
    // so an unchanged note is not rewritten.
    a.noteModified = Frame_Richedit1->Modified() || a.id == 0;
    if (a.noteModified)
        a.note = Frame_Richedit1->SaveRtf();
    return a;
}

void Tedit_UZIVATEL_ZAKL::takeInputs() { m_core.address = CurrentAddress(); }

bool Tedit_UZIVATEL_ZAKL::saveWithMessages() {
    // The screen is copied into the core first, so Save writes what is shown. On failure the
    // specific error (if any) comes first and then text 1024. The modified flags are reset only
    // after a successful save.
    takeInputs();
    const AddressWriteResult r = m_core.Save(m_db);
    if (!r.ok) {
        if (!r.error.isEmpty())
            prompt().message(r.error, Prompt::Kind::Error);
        prompt().message(LangText(1024), Prompt::Kind::Error);
        return false;
    }
    Frame_Richedit1->SetModified(false);
    Frame_Prava1->SetModified(false);
    m_categoriesChanged = false;
    Q_EMIT addressChanged(r.key);
    return true;
}

bool Tedit_UZIVATEL_ZAKL::SaveAndClose(bool notice) {
    if (!saveWithMessages())
        return false;
    // The notice uses the core's title, source, read group and id as they stand after the save.
    if (notice)
        AnnounceJuUpdate(m_db, m_core.JuTitle(), m_core.JuSource(), m_core.address.readGroup, m_core.address.id);
    closeAfter();
    return true;
}

void Tedit_UZIVATEL_ZAKL::closeAfter() {
    // The flag stops closeEvent from asking to save what was just saved; it is reset once close()
    // returns.
    m_closingAfterSave = true;
    close();
    m_closingAfterSave = false;
}

void Tedit_UZIVATEL_ZAKL::DeleteAddress() {
    // The key is taken before Delete, so the signal carries it whatever Delete leaves in the core.
    const int key = m_core.address.id;
    const AddressWriteResult r = m_core.Delete(m_db, [](const QString &question) { return prompt().ask(question); });
    // An error text means the delete failed; ok false without a text means the user declined the
    // question, and then nothing is shown.
    if (!r.error.isEmpty()) {
        prompt().message(r.error, Prompt::Kind::Error);
        return;
    }
    if (!r.ok)
        return;
    Q_EMIT addressChanged(key);
    closeAfter();
}

void Tedit_UZIVATEL_ZAKL::ReRead() {
    // A new address has nothing stored to read again.
    if (m_core.IsNew())
        return;
    QString error;
    // Reloaded in the same open mode; a failed load without its own text shows text 1050.
    if (!m_core.Load(m_db, m_core.address.id, m_core.OpenMode(), &error)) {
        prompt().message(error.isEmpty() ? LangText(1050) : error, Prompt::Kind::Error);
        return;
    }
    showAddress();
}

void Tedit_UZIVATEL_ZAKL::UnlockAddress() {
    // An empty result means the address is now editable: the inputs are re-applied and the files
    // frame is reloaded with its new read-only flag.
    const QString error = m_core.Unlock(m_db);
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    applyInputs();
    Frame_SouboryB1->Load(1, m_core.address.id, !m_core.InputsEnabled());
}

void Tedit_UZIVATEL_ZAKL::Release() {
    // The core is closed only once per opening; hide() sends no close event, so closeEvent does
    // not run here. released is emitted either way.
    if (m_inUse)
        m_core.Close(m_db);
    m_inUse = false;
    hide();
    Q_EMIT released();
}

void Tedit_UZIVATEL_ZAKL::CheckIdentifiers() {
    // Colours and register links come from the check; each info button is enabled only when its
    // link is not empty.
    m_identifiers = CheckAddressIdentifiers(Edit_ICO->text(), Edit_DIC->text(), Edit_BU_UCET->text(), m_config.wwwInfoIco, m_config.wwwInfoDic);
    const auto paint = [](QLineEdit *e, const IdentifierState &s) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, fromWindowsColour(s.colour()));
        e->setPalette(p);
    };
    paint(Edit_ICO, m_identifiers.ico);
    paint(Edit_DIC, m_identifiers.dic);
    paint(Edit_BU_UCET, m_identifiers.account);
    SB_ICO_INFO->setEnabled(!m_identifiers.ico.link.isEmpty());
    SB_DIC_INFO->setEnabled(!m_identifiers.dic.link.isEmpty());
}

void Tedit_UZIVATEL_ZAKL::SendMail(int which) {
    // The second button uses EMAIL2, any other number EMAIL1. An empty mail target opens nothing.
    const QString target = MailToTarget((which == 2 ? Edit_EMAIL2 : Edit_EMAIL1)->text());
    if (!target.isEmpty())
        desktopShell().open(target);
}

void Tedit_UZIVATEL_ZAKL::OpenWeb(int which) {
    const QString target = webTarget((which == 2 ? Edit_WWW2 : Edit_WWW1)->text());
    if (!target.isEmpty())
        desktopShell().open(target);
}

void Tedit_UZIVATEL_ZAKL::Dial(const QString &number) {
    // A configuration problem reported by DialNumber is shown, and no program is started.
    const DialCommand d = DialNumber(number, m_config.phoneProgram, m_config.phoneParameter, m_config.phoneSkype);
    if (!d.error.isEmpty()) {
        prompt().message(d.error, Prompt::Kind::Error);
        return;
    }
    if (!desktopShell().startProgram(d.program, d.arguments))
        prompt().message(QStringLiteral("Program se nepodařilo spustit: ") + d.program, Prompt::Kind::Error);
}

void Tedit_UZIVATEL_ZAKL::OpenRegister(bool dic) {
    const QString link = dic ? m_identifiers.dic.link : m_identifiers.ico.link;
    if (!link.isEmpty())
        desktopShell().open(link);
}

bool Tedit_UZIVATEL_ZAKL::ReadItemFile(const QString &path) {
    // The file is read into a copy, so a failed read leaves the core untouched. After success,
    // every part is marked changed, so closing asks to save what was read.
    AddressData a = m_core.address;
    const ItemKinds::ReadResult r = ItemKinds::ReadAddress(m_db, path, a);
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    m_core.address = a;
    showAddress();
    Frame_Richedit1->SetModified(true);
    m_categoriesChanged = true;
    m_core.MarkChanged();
    return true;
}

bool Tedit_UZIVATEL_ZAKL::SaveItemFile(const QString &path) {
    AddressData a = CurrentAddress();
    // The note is always taken from the editor here, unlike CurrentAddress, which keeps the loaded
    // note when it is unchanged.
    a.note = Frame_Richedit1->SaveRtf();
    QString error;
    if (!ItemKinds::WriteAddress(m_db, a, path, &error)) {
        // The message shows the path on its own line, above the error.
        prompt().message(path + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
        return false;
    }
    return true;
}

bool Tedit_UZIVATEL_ZAKL::SendItemFile() {
    // An empty mail file path gives false without a message.
    const QString path = ItemOpen::MailFilePath(QStringLiteral("zorva-a"), m_core.address.id);
    if (path.isEmpty() || !SaveItemFile(path))
        return false;
    // The mail is titled with the name, or with the short name when the name is empty.
    const QString error = ItemOpen::MailFile(path, Edit_NAZEV->text().isEmpty() ? Edit_NAZEV_ZKRACENY->text() : Edit_NAZEV->text());
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
    return error.isEmpty();
}

void Tedit_UZIVATEL_ZAKL::SaveVCard(const QString &path) {
    // The :: calls the free functions from vcard.h, which the members of the same name would
    // otherwise hide.
    const QString error = ::SaveVCard(path, VCardText(CurrentAddress(), Frame_Richedit1->PlainText()));
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
}

void Tedit_UZIVATEL_ZAKL::SendVCard(bool toApplication) {
    const QByteArray text = VCardText(CurrentAddress(), Frame_Richedit1->PlainText());
    // The application gets its command pattern; the infrared transfer gets an empty one, since
    // only the file is passed to it.
    const QString error = toApplication ? ::SendVCard(AddressSend::Application, m_core.address.id, text, m_config.sendApplicationPathname,
                                                      m_config.sendApplicationCommand)
                                        : ::SendVCard(AddressSend::Infrared, m_core.address.id, text, m_config.irdaPathname, QString());
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
}

void Tedit_UZIVATEL_ZAKL::PrintTemplate(const QString &path, bool preview) {
    // The template is refused before it is read when AddressTemplateRefusal gives a text.
    const QString refusal = AddressTemplateRefusal(path);
    if (!refusal.isEmpty()) {
        prompt().message(refusal, Prompt::Kind::Error);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompt().message(QStringLiteral("Dokument nebyl nalezen."), Prompt::Kind::Error);
        return;
    }
    const QByteArray filled = FillAddressTemplate(file.readAll(), CurrentAddress());
    if (preview)
        previewTemplate(filled);
    else
        printTemplate(filled, caption());
}

void Tedit_UZIVATEL_ZAKL::EditTemplate(const QString &path) {
    QFile file(path);
    // An unreadable file gives an empty template, so the editor still opens and a new one can be
    // written.
    const QByteArray rtf = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    editTemplate(rtf, AddressTemplateInsertFields(CurrentAddress()));
}

void Tedit_UZIVATEL_ZAKL::closeEvent(QCloseEvent *event) {
    // The question is asked only for an editable, changed address that is not being closed after a
    // save. Yes followed by a failed save keeps the window open; No closes it and discards the
    // changes.
    if (!m_closingAfterSave && m_inUse && m_core.InputsEnabled() && Modified()) {
        if (prompt().ask(LangText(1045)) && !saveWithMessages()) {
            event->ignore();
            return;
        }
    }
    // As in Release: the core is closed once and released tells the pool the slot is free; the
    // window is only hidden, because delete-on-close is off.
    if (m_inUse)
        m_core.Close(m_db);
    m_inUse = false;
    event->accept();
    Q_EMIT released();
}
