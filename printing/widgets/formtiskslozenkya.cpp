/*
 * Builds the postal order A dialog (a choice of kind, a grid of line edits and a row of buttons),
 * creating and naming every widget in the constructor. Data() reads all the edits into one
 * PostalOrderData and SetData() writes one back, so saving and loading a file both pass through
 * these two methods. kindChanged() keeps the captions and the message fields in step with the
 * chosen kind. Printing checks the amount, fills the template into a file in the private folder,
 * hands that file to showPage and deletes it once showPage returns.
 */
#include "formtiskslozenkya.h"

#include "htmlprintwindow.h"
#include "data/prompt.h"
#include "platform/privatefolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormTiskSlozenkyA::TFormTiskSlozenkyA(QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("FormTiskSlozenkyA"));
    setWindowTitle(QStringLiteral("ZORVA - Tisk  složenky A"));
    auto *layout = new QVBoxLayout(this);
    RB_PoukazkaA = new QRadioButton(QStringLiteral("Poštovní poukázka A"), this);
    RB_PoukazkaA->setObjectName(QStringLiteral("RB_PoukazkaA"));
    RB_DobirkovaA = new QRadioButton(QStringLiteral("Poštovní dobírková poukázka A"), this);
    RB_DobirkovaA->setObjectName(QStringLiteral("RB_DobirkovaA"));
    // Poukázka A is the starting kind; the kindChanged() call at the end of the constructor fills
    // the captions for it.
    RB_PoukazkaA->setChecked(true);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(RB_PoukazkaA);
    kinds->addWidget(RB_DobirkovaA);
    kinds->addStretch();
    layout->addLayout(kinds);

    auto *grid = new QGridLayout;
    int row = 0;
    // Creates the edit into the member passed by reference and returns it, so one call both sets
    // the field and supplies the widget to line().
    auto edit = [&](QLineEdit *&e, const char *name) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    // Only captions that are used later get an object name; the others stay unnamed.
    auto label = [&](const QString &caption, const char *name = nullptr) {
        auto *l = new QLabel(caption, this);
        if (name)
            l->setObjectName(QLatin1String(name));
        return l;
    };
    // Adds one grid row: the caption in column 0, then either a alone spanning columns 1 and 2, or
    // a in column 1 and b in column 2. Each call advances row, so rows appear in call order.
    auto line = [&](QLabel *l, QLineEdit *a, QLineEdit *b = nullptr) {
        grid->addWidget(l, row, 0);
        grid->addWidget(a, row, 1, 1, b ? 1 : 2);
        if (b)
            grid->addWidget(b, row, 2);
        ++row;
    };
    line(label(QStringLiteral("Účel platby")), edit(Edit_ucel_platby, "Edit_ucel_platby"));
    // These captions start empty because kindChanged() sets their text from the chosen kind.
    Label_prijmeni = label({}, "Label_prijmeni");
    line(Label_prijmeni, edit(Edit_odesilatel_prijmeni, "Edit_odesilatel_prijmeni"));
    Label_jmeno = label({}, "Label_jmeno");
    line(Label_jmeno, edit(Edit_odesilatel_jmeno, "Edit_odesilatel_jmeno"));
    Label_adresa = label({}, "Label_adresa");
    line(Label_adresa, edit(Edit_odesilatel_adresa_01, "Edit_odesilatel_adresa_01"),
         edit(Edit_odesilatel_adresa_02, "Edit_odesilatel_adresa_02"));
    Label_zprava = label(QStringLiteral("Zpráva pro příjemce"), "Label_zprava");
    line(Label_zprava, edit(Edit_zprava_pro_prijemce_01, "Edit_zprava_pro_prijemce_01"),
         edit(Edit_zprava_pro_prijemce_02, "Edit_zprava_pro_prijemce_02"));
    line(label(QStringLiteral("Adresa majitele účtu")), edit(Edit_adresa_majitele_uctu_01, "Edit_adresa_majitele_uctu_01"));
    // Blank captions make the second and third owner address lines read as a continuation of the
    // row above.
    line(label({}), edit(Edit_adresa_majitele_uctu_02, "Edit_adresa_majitele_uctu_02"));
    line(label({}), edit(Edit_adresa_majitele_uctu_03, "Edit_adresa_majitele_uctu_03"));
    line(label(QStringLiteral("Číslo účtu")), edit(Edit_cislo_uctu, "Edit_cislo_uctu"));
    line(label(QStringLiteral("Kód banky")), edit(Edit_kod_banky, "Edit_kod_banky"));
    line(label(QStringLiteral("V.symbol")), edit(Edit_v_symbol, "Edit_v_symbol"));
    line(label(QStringLiteral("S.symbol")), edit(Edit_s_symbol, "Edit_s_symbol"));
    line(label(QStringLiteral("K.symbol")), edit(Edit_k_symbol, "Edit_k_symbol"));
    line(label(QStringLiteral("Částka")), edit(Edit_castka, "Edit_castka"));
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Not auto-default, so pressing Enter in an edit does not fire one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton *preview = button("BitBtn_Nahled", QStringLiteral("Náhled"));
    QPushButton *print = button("BitBtn_Tisk", QStringLiteral("Tisk"));
    QPushButton *save = button("BitBtn_Ulozit", QStringLiteral("Uložit"));
    QPushButton *load = button("BitBtn_Nacist", QStringLiteral("Načíst"));
    buttons->addStretch();
    QPushButton *close = button("BitBtn_Zavrit", QStringLiteral("Zavřít"));
    layout->addLayout(buttons);
    connect(preview, &QPushButton::clicked, this, [this] { PrintForm(false); });
    connect(print, &QPushButton::clicked, this, [this] { PrintForm(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(save, &QPushButton::clicked, this, [this] {
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit složenku"), {}, QStringLiteral("*.ini"));
        if (path.isEmpty())
            return;
        // A name without a suffix gets ".ini": "slozenka" becomes "slozenka.ini", while "a.txt" is
        // kept as it is.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".ini");
        SaveTo(path);
    });
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Načíst složenku"), {}, QStringLiteral("*.ini"));
        if (!path.isEmpty())
            LoadFrom(path);
    });
    // Only RB_PoukazkaA is connected. Because the two buttons are exclusive, choosing either kind
    // changes its checked state and emits toggled.
    connect(RB_PoukazkaA, &QRadioButton::toggled, this, &TFormTiskSlozenkyA::kindChanged);
    // The default target is the modal print window; a test can replace showPage after
    // construction.
    showPage = [this](const QString &path, bool immediate) { ShowHtmlPrintWindow(path, immediate, this); };
    kindChanged();
}

// The payer is called "Odesílatel" for Poukázka A and "Plátce" for the dobírková kind. The two
// message lines are shown only for Poukázka A.
void TFormTiskSlozenkyA::kindChanged() {
    const bool order = RB_PoukazkaA->isChecked();
    const QString who = order ? QStringLiteral("Odesílatel") : QStringLiteral("Plátce");
    Label_prijmeni->setText(who + QStringLiteral(" Příjmení"));
    Label_jmeno->setText(who + QStringLiteral(" Jméno"));
    Label_adresa->setText(who + QStringLiteral(" Adresa"));
    Label_zprava->setVisible(order);
    Edit_zprava_pro_prijemce_01->setVisible(order);
    Edit_zprava_pro_prijemce_02->setVisible(order);
}

PostalOrderData TFormTiskSlozenkyA::Data() const {
    PostalOrderData d;
    d.ucelPlatby = Edit_ucel_platby->text();
    d.odesilatelJmeno = Edit_odesilatel_jmeno->text();
    d.odesilatelPrijmeni = Edit_odesilatel_prijmeni->text();
    d.adresa01 = Edit_odesilatel_adresa_01->text();
    d.adresa02 = Edit_odesilatel_adresa_02->text();
    d.zpravaProPrijemce01 = Edit_zprava_pro_prijemce_01->text();
    d.zpravaProPrijemce02 = Edit_zprava_pro_prijemce_02->text();
    d.adresaMajiteleUctu01 = Edit_adresa_majitele_uctu_01->text();
    d.adresaMajiteleUctu02 = Edit_adresa_majitele_uctu_02->text();
    d.adresaMajiteleUctu03 = Edit_adresa_majitele_uctu_03->text();
    d.vSymbol = Edit_v_symbol->text();
    d.sSymbol = Edit_s_symbol->text();
    d.kSymbol = Edit_k_symbol->text();
    d.cisloUctu = Edit_cislo_uctu->text();
    d.kodBanky = Edit_kod_banky->text();
    d.castka = Edit_castka->text();
    // The kind is stored as 1 for Poukázka A and 2 for the dobírková kind.
    d.typ = RB_PoukazkaA->isChecked() ? 1 : 2;
    return d;
}

void TFormTiskSlozenkyA::SetData(const PostalOrderData &d) {
    Edit_ucel_platby->setText(d.ucelPlatby);
    Edit_odesilatel_jmeno->setText(d.odesilatelJmeno);
    Edit_odesilatel_prijmeni->setText(d.odesilatelPrijmeni);
    Edit_odesilatel_adresa_01->setText(d.adresa01);
    Edit_odesilatel_adresa_02->setText(d.adresa02);
    Edit_zprava_pro_prijemce_01->setText(d.zpravaProPrijemce01);
    Edit_zprava_pro_prijemce_02->setText(d.zpravaProPrijemce02);
    Edit_adresa_majitele_uctu_01->setText(d.adresaMajiteleUctu01);
    Edit_adresa_majitele_uctu_02->setText(d.adresaMajiteleUctu02);
    Edit_adresa_majitele_uctu_03->setText(d.adresaMajiteleUctu03);
    Edit_v_symbol->setText(d.vSymbol);
    Edit_s_symbol->setText(d.sSymbol);
    Edit_k_symbol->setText(d.kSymbol);
    Edit_cislo_uctu->setText(d.cisloUctu);
    Edit_kod_banky->setText(d.kodBanky);
    Edit_castka->setText(d.castka);
    (d.typ == 2 ? RB_DobirkovaA : RB_PoukazkaA)->setChecked(true);
    // Called explicitly because setChecked on a button that is already checked emits no toggled,
    // and the captions would then stay as they were.
    kindChanged();
}

bool TFormTiskSlozenkyA::SaveTo(const QString &path) {
    if (SavePostalOrder(path, Data()))
        return true;
    // Failure is reported here, so callers such as the save button need not check the result.
    prompt().message(QStringLiteral("Soubor nelze uložit: ") + path, Prompt::Kind::Error);
    return false;
}

bool TFormTiskSlozenkyA::LoadFrom(const QString &path) {
    PostalOrderData d;
    if (!LoadPostalOrder(path, d)) {
        prompt().message(QStringLiteral("Soubor nelze načíst: ") + path, Prompt::Kind::Error);
        return false;
    }
    // The form is changed only after the whole file has loaded, so a failed load leaves the
    // current entries untouched.
    SetData(d);
    return true;
}

QString TFormTiskSlozenkyA::TemplatePath() const {
    // An empty m_templatePath means the template next to the program.
    return m_templatePath.isEmpty() ? PostalOrderTemplatePath(QCoreApplication::applicationDirPath()) : m_templatePath;
}

void TFormTiskSlozenkyA::PrintForm(bool immediate) {
    const PostalOrderData d = Data();
    const QString amountError = PostalAmountError(d.castka);
    // A non-empty text from PostalAmountError stops printing before any file is written, and the
    // cursor goes to the amount.
    if (!amountError.isEmpty()) {
        prompt().message(amountError, Prompt::Kind::Error);
        Edit_castka->setFocus();
        return;
    }
    // A page set-up warning is only shown; printing still continues.
    const QString warning = PageSetupWarning(LoadPageSetup());
    if (!warning.isEmpty())
        prompt().message(warning, Prompt::Kind::Warning);
    QString error;
    const QString path = WriteFilledPostalOrder(d, TemplatePath(), PrivateFolder(), &error);
    // An empty path is how the writer reports failure, with the reason in error.
    if (path.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    showPage(path, immediate);
    // The default showPage runs the print window modally, so the file is removed only after that
    // window closes.
    QFile::remove(path);
}

void PrintPostalOrder(QWidget *parent) {
    // The window is deleted on close, so each call starts with empty fields.
    auto *window = CreateLocalised<TFormTiskSlozenkyA>(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}
