/*
 * Builds the options dialog and moves values between its controls and two stores. ShowStoredValues
 * fills the first three tabs from an IniOptions loaded out of the configuration file and the rest
 * from CurrentUserSettings. The configuration tabs are written back only by their own "Uložit"
 * buttons: each collects the controls through ValuesShown, asks for confirmation and hands the
 * values to the matching IniOptions save method. The position, "Různé" and e-mail tabs reach the
 * user's settings only through ApplyUserSettings on OK. The "Periody" tab is stored apart from
 * both: "Nastavit" converts its inputs into the text kept in the settings and emits periodsChanged
 * at once.
 */
#include "formoptions.h"

#include "app/core/windowrules.h"
#include "calendar/dayperiods.h"
#include "framework/inputrules.h"
#include "framework/widgets/framestringgrid.h"
#include "framework/widgets/mkeditdc.h"
#include "data/configuration.h"
#include "data/inifile.h"
#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Places a line edit and a "…" button side by side. The dialog opens at the edit's current text
// and writes back only a non-empty choice, so cancelling keeps the old path. A file is picked with
// a save dialog that does not confirm overwriting, so either an existing file or a new name can be
// chosen.
QWidget *withBrowse(QLineEdit *edit, bool folder, QWidget *parent) {
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edit, 1);
    auto *b = new QToolButton(w);
    b->setText(QStringLiteral("…"));
    QObject::connect(b, &QToolButton::clicked, w, [edit, folder, w] {
        const QString chosen = folder ? QFileDialog::getExistingDirectory(w, QString(), edit->text())
                                      : QFileDialog::getSaveFileName(w, QString(), edit->text(), QString(), nullptr, QFileDialog::DontConfirmOverwrite);
        if (!chosen.isEmpty())
            edit->setText(chosen);
    });
    l->addWidget(b);
    return w;
}

// Each radio joins a button group owned by the dialog, which keeps just one button of the set
// checked.
QRadioButton *radio(const QString &text, QVBoxLayout *layout, QButtonGroup *group, QWidget *parent) {
    auto *r = new QRadioButton(text, parent);
    layout->addWidget(r);
    group->addButton(r);
    return r;
}
}

TFormOptions::TFormOptions(IniFile *ini, Configuration *config, QWidget *parent)
    : TFormLokalizace<QDialog>(parent), m_ini(ini), m_config(config) {
    setObjectName(QStringLiteral("FormOptions"));
    setWindowTitle(QStringLiteral("Nastavení"));
    auto *outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1);

    // --- INI Soubor
    auto *ini1 = new QWidget;
    auto *l1 = new QVBoxLayout(ini1);
    l1->addWidget(new QLabel(QStringLiteral("Zde se mění základní nastavení programu - soubor zorva.ini."), ini1));
    l1->addWidget(new QLabel(QStringLiteral("Změny se projeví až po dalším spuštění programu. "), ini1));
    auto *link = new QLabel(QStringLiteral("<a href=\"%1/zorva/zorva_ini.php\">Popis souboru zorva.ini na internetu</a>").arg(QLatin1String(kProductWebHost)), ini1);
    link->setOpenExternalLinks(true);
    l1->addWidget(link);
    auto *gLogin = new QGroupBox(QStringLiteral("Přihlášení"), ini1);
    auto *lLogin = new QVBoxLayout(gLogin);
    auto *loginGroup = new QButtonGroup(this);
    // RB_Login0 to RB_Login2 stand for the stored login values 0 to 2, both when ShowStoredValues
    // reads them and when ValuesShown writes them; any other stored value shows as RB_Login0. The
    // net-mode set follows the same scheme.
    RB_Login0 = radio(QStringLiteral("pokud není nastaveno heslo, tak se přihlásí první jméno v seznamu uživatelů bez vyvolání dialogu"), lLogin, loginGroup, gLogin);
    RB_Login1 = radio(QStringLiteral("pokud jméno odpovída přihlašovacímu do windows a zaroveň není nastaveno heslo, tak se přihlásí bez vyvolání dialogu"), lLogin, loginGroup, gLogin);
    RB_Login2 = radio(QStringLiteral("při spuštění programu vyžaduje jméno a heslo"), lLogin, loginGroup, gLogin);
    l1->addWidget(gLogin);
    auto *form = new QFormLayout;
    ChB_TimeAuto = new QCheckBox(QStringLiteral("Nastavit čas při spuštění programu"), ini1);
    form->addRow(ChB_TimeAuto);
    Edit_SntpServer = new QLineEdit(ini1);
    form->addRow(QStringLiteral("IP adresa serveru z kterého se nastavuje čas"), Edit_SntpServer);
    Edit_Clipboard = new QLineEdit(ini1);
    form->addRow(QStringLiteral("Soubor síťové schránky"), withBrowse(Edit_Clipboard, false, ini1));
    ChB_Removable = new QCheckBox(QStringLiteral("program je nainstalován na výměném disku"), ini1);
    form->addRow(ChB_Removable);
    CB_DefaultGroup = new QComboBox(ini1);
    form->addRow(QStringLiteral("Standardní skupina práv"), CB_DefaultGroup);
    ChB_DisplayTitleCategory = new QCheckBox(QStringLiteral("Zobrazovat názvy kategorií v horní řadě"), ini1);
    form->addRow(ChB_DisplayTitleCategory);
    Edit_BitmapPath = new QLineEdit(ini1);
    form->addRow(QStringLiteral("Cesta k ikonkám, které mohou být zobrazeny u událostí v kalendáři"), withBrowse(Edit_BitmapPath, true, ini1));
    l1->addLayout(form);
    auto *gNet = new QGroupBox(QStringLiteral("Blokování záznamů "), ini1);
    auto *lNet = new QVBoxLayout(gNet);
    auto *netGroup = new QButtonGroup(this);
    RB_NetMode0 = radio(QStringLiteral("nehlídá konflikty záznamů - vhodné pro nesíťovou verzi "), lNet, netGroup, gNet);
    RB_NetMode1 = radio(QStringLiteral("režim kdy všechny záznamy jsou pouze pro čtení a je nutné je odemykat pro editaci"), lNet, netGroup, gNet);
    RB_NetMode2 = radio(QStringLiteral("režim kdy všechny záznamy jsou otevřeny pro editaci, ale nejdou otevřít další stanicí"), lNet, netGroup, gNet);
    l1->addWidget(gNet);
    BT_SaveIni = new QPushButton(QStringLiteral("Uložit"), ini1);
    BT_SaveIni->setObjectName(QStringLiteral("BT_SaveIni"));
    // The button is a child of the first tab, so ShowStoredValues disables it for
    // non-administrators, and SaveIniTab checks the role again.
    connect(BT_SaveIni, &QPushButton::clicked, this, [this] { SaveIniTab(); });
    l1->addWidget(BT_SaveIni, 0, Qt::AlignRight);
    l1->addStretch();
    PageControl1->addTab(ini1, QStringLiteral("INI Soubor"));

    // --- Modul Revize
    auto *rev = new QWidget;
    auto *l2 = new QVBoxLayout(rev);
    auto *gPeriod = new QGroupBox(QStringLiteral("Lhůta"), rev);
    auto *lPeriod = new QVBoxLayout(gPeriod);
    auto *periodGroup = new QButtonGroup(this);
    RB_Months = radio(QStringLiteral("V měsících"), lPeriod, periodGroup, gPeriod);
    RB_Years = radio(QStringLiteral("V rocích"), lPeriod, periodGroup, gPeriod);
    l2->addWidget(gPeriod);
    ChB_NextPeriodEdit = new QCheckBox(QStringLiteral("Povolena přímá editace datumu příští revize "), rev);
    l2->addWidget(ChB_NextPeriodEdit);
    auto *f2 = new QFormLayout;
    Edit_RevizePathPrint = new QLineEdit(rev);
    f2->addRow(QStringLiteral("Soubory pro tisk nabízí ve složce"), withBrowse(Edit_RevizePathPrint, true, rev));
    l2->addLayout(f2);
    ChB_RevizeVisible = new QCheckBox(QStringLiteral("Zobrazovat modul v menu  -  (je nutno restartovat program, aby se volba projevila)"), rev);
    l2->addWidget(ChB_RevizeVisible);
    auto *bRev = new QPushButton(QStringLiteral("Uložit"), rev);
    bRev->setObjectName(QStringLiteral("BT_SaveRevize"));
    connect(bRev, &QPushButton::clicked, this, [this] { SaveRevizeTab(); });
    l2->addWidget(bRev, 0, Qt::AlignRight);
    l2->addStretch();
    PageControl1->addTab(rev, QStringLiteral("Modul Revize"));

    // --- Zobrazovaní v menu
    auto *menu = new QWidget;
    auto *l3 = new QVBoxLayout(menu);
    l3->addWidget(new QLabel(QStringLiteral("Zde se mění zobrazování položek menu - nastavení je společné pro všechny uživatele."), menu));
    l3->addWidget(new QLabel(QStringLiteral(" Změny se projeví až při dalším spuštění programu."), menu));
    auto *grid = new QGridLayout;
    // The checkboxes fill the grid column by column, seven to a column: i % 7 is the row and i / 7
    // the column, so box 9 lands in row 2 of the second column. The list order is the index into
    // IniOptions::menuVisible.
    for (int i = 0; i < kMenuVisibilityCount; ++i) {
        auto *c = new QCheckBox(MenuVisibilityCaption(i), menu);
        c->setObjectName(QStringLiteral("ChB_Menu_%1").arg(QLatin1String(MenuVisibilitySection(i))));
        ChB_Menu << c;
        grid->addWidget(c, i % 7, i / 7);
    }
    l3->addLayout(grid);
    auto *bMenu = new QPushButton(QStringLiteral("Uložit"), menu);
    bMenu->setObjectName(QStringLiteral("BT_SaveMenu"));
    connect(bMenu, &QPushButton::clicked, this, [this] { SaveMenuTab(); });
    l3->addWidget(bMenu, 0, Qt::AlignRight);
    l3->addStretch();
    PageControl1->addTab(menu, QStringLiteral("Zobrazovaní v menu"));

    // --- Poloha
    auto *pos = new QWidget;
    auto *f4 = new QFormLayout(pos);
    auto spin = [pos](int max) {
        auto *s = new QSpinBox(pos);
        s->setRange(0, max);
        return s;
    };
    // Degrees run to 90 for latitude and 180 for longitude, while minutes and seconds run to 59;
    // none of the boxes goes below 0.
    SE_LatDeg = spin(90), SE_LatMin = spin(59), SE_LatSec = spin(59);
    SE_LonDeg = spin(180), SE_LonMin = spin(59), SE_LonSec = spin(59);
    auto row = [pos](QSpinBox *a, QSpinBox *b, QSpinBox *c) {
        auto *w = new QWidget(pos);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        l->addWidget(new QLabel(QStringLiteral("°"), w));
        l->addWidget(b);
        l->addWidget(new QLabel(QStringLiteral("′"), w));
        l->addWidget(c);
        l->addWidget(new QLabel(QStringLiteral("″"), w));
        l->addStretch();
        return w;
    };
    f4->addRow(QStringLiteral("Zeměpisná šířka"), row(SE_LatDeg, SE_LatMin, SE_LatSec));
    f4->addRow(QStringLiteral("Zeměpisná délka"), row(SE_LonDeg, SE_LonMin, SE_LonSec));
    PageControl1->addTab(pos, QStringLiteral("Poloha"));

    // --- Různé
    auto *misc = new QWidget;
    auto *f5 = new QFormLayout(misc);
    CB_OverviewAtStart = new QComboBox(misc);
    // The item index is stored as overviewAtStart, so the order of these three entries is the 0,
    // 1, 2 that the setting holds.
    CB_OverviewAtStart->addItems({QStringLiteral("nikdy"), QStringLiteral("jen do 10 minut po spuštění počítače"), QStringLiteral("vždy")});
    f5->addRow(QStringLiteral("Přehled událostí při spuštění"), CB_OverviewAtStart);
    SE_OverviewDays = new QSpinBox(misc);
    SE_OverviewDays->setRange(1, 366);
    f5->addRow(QStringLiteral("Počet dnů přehledu"), SE_OverviewDays);
    ChB_NotesExpanded = new QCheckBox(QStringLiteral("Poznámky zobrazovat rozbalené"), misc);
    f5->addRow(ChB_NotesExpanded);
    PageControl1->addTab(misc, QStringLiteral("Různé"));

    // --- Periody
    // One day period: its days and up to three parts of a cycle, painted in the month view.
    auto *periods = new QWidget;
    auto *l6 = new QVBoxLayout(periods);
    l6->addWidget(new QLabel(QStringLiteral("Opakující se cyklus dnů (např. směny): každý den období dostane barvu a text své části."), periods));
    auto *days = new QHBoxLayout;
    MKEDITDC_PeriodaOd = new TMKEDITDC(3, periods);
    MKEDITDC_PeriodaOd->setObjectName(QStringLiteral("MKEDITDC_PeriodaOd"));
    MKEDITDC_PeriodaDo = new TMKEDITDC(3, periods);
    MKEDITDC_PeriodaDo->setObjectName(QStringLiteral("MKEDITDC_PeriodaDo"));
    MKEDITDC_PeriodaOd->setFixedWidth(120);
    MKEDITDC_PeriodaDo->setFixedWidth(120);
    days->addWidget(new QLabel(QStringLiteral("Od"), periods));
    days->addWidget(MKEDITDC_PeriodaOd);
    days->addSpacing(12);
    days->addWidget(new QLabel(QStringLiteral("Do"), periods));
    days->addWidget(MKEDITDC_PeriodaDo);
    days->addStretch();
    l6->addLayout(days);
    auto *parts = new QGridLayout;
    // The default chooser opens the dialog at the current value, converted by WindowsColour, and
    // packs the result with red in the low byte. A cancelled dialog returns false and leaves
    // *colour untouched.
    chooseColour = [this](int *colour) {
        const QColor c = QColorDialog::getColor(WindowsColour(*colour), this);
        if (!c.isValid())
            return false;
        *colour = c.red() | (c.green() << 8) | (c.blue() << 16);
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        SE_Delka[i] = new QSpinBox(periods);
        SE_Delka[i]->setObjectName(QStringLiteral("SE_Delka") + n);
        SE_Delka[i]->setRange(0, 366);
        Edit_Text[i] = new QLineEdit(periods);
        Edit_Text[i]->setObjectName(QStringLiteral("Edit_Text") + n);
        Edit_Text[i]->setMaxLength(30);
        BT_Barva[i] = new QToolButton(periods);
        BT_Barva[i]->setObjectName(QStringLiteral("BT_Barva") + n);
        BT_Barva[i]->setFixedSize(48, 22);
        BT_Barva[i]->setToolTip(QStringLiteral("Barva ") + n);
        // Each part's button edits a copy of its stored colour and commits it through
        // SetPeriodColour only when a chooser is set and reports a choice. i is captured by value,
        // so each button keeps its own part.
        connect(BT_Barva[i], &QToolButton::clicked, this, [this, i] {
            int colour = m_periodColours[i];
            if (chooseColour && chooseColour(&colour))
                SetPeriodColour(i, colour);
        });
        parts->addWidget(new QLabel(QStringLiteral("Délka ") + n, periods), i, 0);
        parts->addWidget(SE_Delka[i], i, 1);
        parts->addWidget(new QLabel(QStringLiteral("Text ") + n, periods), i, 2);
        parts->addWidget(Edit_Text[i], i, 3);
        parts->addWidget(new QLabel(QStringLiteral("Barva ") + n, periods), i, 4);
        parts->addWidget(BT_Barva[i], i, 5);
        // Every part starts white (all three bytes 0xFF) until showPeriods puts in the stored
        // colours.
        SetPeriodColour(i, 0xFFFFFF);
    }
    parts->setColumnStretch(3, 1);
    l6->addLayout(parts);
    auto *periodButtons = new QHBoxLayout;
    periodButtons->addStretch();
    BT_Nastavit = new QPushButton(QStringLiteral("Nastavit"), periods);
    BT_Nastavit->setObjectName(QStringLiteral("BT_Nastavit"));
    BT_Zrusit = new QPushButton(QStringLiteral("Zrušit"), periods);
    BT_Zrusit->setObjectName(QStringLiteral("BT_Zrusit"));
    periodButtons->addWidget(BT_Nastavit);
    periodButtons->addWidget(BT_Zrusit);
    l6->addLayout(periodButtons);
    l6->addStretch();
    connect(BT_Nastavit, &QPushButton::clicked, this, [this] { SetPeriods(); });
    connect(BT_Zrusit, &QPushButton::clicked, this, [this] { ClearPeriods(); });
    PageControl1->addTab(periods, QStringLiteral("Periody"));

    // --- Emailové upozorňování
    auto *mail = new QWidget;
    auto *f7 = new QFormLayout(mail);
    Edit_ReminderAddress = new QLineEdit(mail);
    Edit_ReminderPassword = new QLineEdit(mail);
    Edit_ReminderPassword->setEchoMode(QLineEdit::Password);
    f7->addRow(QStringLiteral("Adresa"), Edit_ReminderAddress);
    f7->addRow(QStringLiteral("Heslo"), Edit_ReminderPassword);
    PageControl1->addTab(mail, QStringLiteral("Emailové upozorňování"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK copies the user-settings tabs into CurrentUserSettings before closing, and Cancel closes
    // without doing so. Neither touches the configuration file or the periods, which their own
    // buttons have already stored.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        ApplyUserSettings();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
}

void TFormOptions::ShowStoredValues() {
    // Re-reading the file makes the tabs show what is on disk now, rather than what was loaded the
    // last time the dialog was shown. Without a file the IniOptions defaults are shown; otherwise
    // the machine's netMode, or 0 when there is no configuration, is passed to the load.
    if (m_ini)
        m_ini->reload();
    const IniOptions o = m_ini ? IniOptions::load(*m_ini, m_config ? m_config->netMode : 0) : IniOptions();
    (o.login == 2 ? RB_Login2 : o.login == 1 ? RB_Login1 : RB_Login0)->setChecked(true);
    ChB_TimeAuto->setChecked(o.timeAuto);
    Edit_SntpServer->setText(o.sntpServer);
    Edit_Clipboard->setText(o.clipboardPath);
    ChB_Removable->setChecked(o.removableDisk);
    // The list is rebuilt on each show: an empty first item stands for no group and is followed by
    // the group descriptions from the database, but only while it is connected.
    CB_DefaultGroup->clear();
    CB_DefaultGroup->addItem(QString());
    if (SQLDATA && SQLDATA->Connected()) {
        QStringList groups;
        SQLDATA->SelectList(QStringLiteral("Select popis from uzivskupina order by popis;"), false, groups, QStringLiteral("|"));
        CB_DefaultGroup->addItems(groups);
    }
    // A stored group missing from the list is appended and selected, so saving without touching
    // the box writes the same name back. With groups A and B and a stored C, for example, the box
    // holds "", A, B, C with C current. An empty stored group matches the empty first item.
    int at = CB_DefaultGroup->findText(o.defaultGroup);
    if (at < 0) {
        CB_DefaultGroup->addItem(o.defaultGroup);
        at = CB_DefaultGroup->count() - 1;
    }
    CB_DefaultGroup->setCurrentIndex(at);
    ChB_DisplayTitleCategory->setChecked(o.displayTitleCategory);
    Edit_BitmapPath->setText(o.categoryBitmapPath);
    (o.netMode == 2 ? RB_NetMode2 : o.netMode == 1 ? RB_NetMode1 : RB_NetMode0)->setChecked(true);
    // Only an administrator changes the machine's configuration.
    const bool admin = Session::isAdministrator();
    // Tab 0 is "INI Soubor", the first one added. Every child widget except labels, including its
    // "Uložit" button, follows the administrator flag; labels stay enabled, so the text and the
    // link remain readable and usable.
    for (QWidget *w : PageControl1->widget(0)->findChildren<QWidget *>())
        if (!qobject_cast<QLabel *>(w))
            w->setEnabled(admin);

    (o.periodInYears ? RB_Years : RB_Months)->setChecked(true);
    ChB_NextPeriodEdit->setChecked(o.nextPeriodEdit);
    Edit_RevizePathPrint->setText(o.revizePathPrint);
    ChB_RevizeVisible->setChecked(o.revizeVisible);
    for (int i = 0; i < kMenuVisibilityCount; ++i)
        ChB_Menu[i]->setChecked(o.menuVisible[i]);

    // The remaining tabs read the user's settings instead of the file.
    const UserSettings &s = CurrentUserSettings();
    SE_LatDeg->setValue(s.latitudeDegrees);
    SE_LatMin->setValue(s.latitudeMinutes);
    SE_LatSec->setValue(s.latitudeSeconds);
    SE_LonDeg->setValue(s.longitudeDegrees);
    SE_LonMin->setValue(s.longitudeMinutes);
    SE_LonSec->setValue(s.longitudeSeconds);
    // A stored value outside 0-2 is clamped to the nearest item rather than passed on as an index
    // the box has no item for.
    CB_OverviewAtStart->setCurrentIndex(qBound(0, s.overviewAtStart, 2));
    SE_OverviewDays->setValue(s.overviewDays);
    ChB_NotesExpanded->setChecked(s.notesExpanded);
    Edit_ReminderAddress->setText(s.reminderAddress);
    Edit_ReminderPassword->setText(s.reminderPassword);
    // showPeriods runs last so the period inputs match the stored text as well, discarding
    // anything typed there but not set.
    showPeriods();
}

void TFormOptions::SetPeriodColour(int part, int colour) {
    // Only the low 24 bits are kept, so 0x01FF0000 becomes 0xFF0000. The button is painted through
    // WindowsColour, and the kept value is what SetPeriods stores.
    m_periodColours[part] = colour & 0xFFFFFF;
    BT_Barva[part]->setStyleSheet(QStringLiteral("background-color: %1;").arg(WindowsColour(m_periodColours[part]).name()));
}

void TFormOptions::showPeriods() {
    // PeriodInputsFromText splits the stored text into days, lengths, texts and colours. The days
    // are widened with the same 3 the date controls were created with.
    const PeriodInputs in = PeriodInputsFromText(CurrentUserSettings().dayPeriods);
    MKEDITDC_PeriodaOd->setText(MkEditWiden(in.firstDay, 3));
    MKEDITDC_PeriodaDo->setText(MkEditWiden(in.lastDay, 3));
    for (int i = 0; i < 3; ++i) {
        SE_Delka[i]->setValue(in.lengths[size_t(i)]);
        Edit_Text[i]->setText(in.texts[size_t(i)]);
        // A part of length 0 shows white whatever colour the text holds, which matches the state
        // ClearPeriods leaves.
        SetPeriodColour(i, in.lengths[size_t(i)] > 0 ? in.colours[size_t(i)] : 0xFFFFFF);
    }
}

// The days are read back through MkEditSplit and the parts as shown. The colours come from
// m_periodColours, not from the buttons' style sheets.
bool TFormOptions::SetPeriods() {
    PeriodInputs in;
    in.firstDay = MkEditSplit(MKEDITDC_PeriodaOd->text(), 3).date;
    in.lastDay = MkEditSplit(MKEDITDC_PeriodaDo->text(), 3).date;
    for (int i = 0; i < 3; ++i) {
        in.lengths[size_t(i)] = SE_Delka[i]->value();
        in.colours[size_t(i)] = m_periodColours[i];
        in.texts[size_t(i)] = Edit_Text[i]->text();
    }
    QString text, error;
    // When the inputs are rejected, the error text from PeriodTextFromInputs is shown and nothing
    // is stored or signalled, so the previous periods stay in force.
    if (!PeriodTextFromInputs(in, &text, &error)) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    // Only a converted text replaces the stored periods, and periodsChanged follows so the views
    // repaint with it.
    CurrentUserSettings().dayPeriods = text;
    Q_EMIT periodsChanged();
    return true;
}

// Resets every input to the look of an empty setting and empties the stored text; it asks for no
// confirmation and always emits periodsChanged.
void TFormOptions::ClearPeriods() {
    MKEDITDC_PeriodaOd->clear();
    MKEDITDC_PeriodaDo->clear();
    for (int i = 0; i < 3; ++i) {
        SE_Delka[i]->setValue(0);
        Edit_Text[i]->clear();
        SetPeriodColour(i, 0xFFFFFF);
    }
    CurrentUserSettings().dayPeriods.clear();
    Q_EMIT periodsChanged();
}

// The inverse of the configuration part of ShowStoredValues. The user-settings tabs are not part
// of IniOptions; ApplyUserSettings reads them instead.
IniOptions TFormOptions::ValuesShown() const {
    IniOptions o;
    // A set with none checked yields 0, though ShowStoredValues always checks one.
    o.login = RB_Login2->isChecked() ? 2 : RB_Login1->isChecked() ? 1 : 0;
    o.timeAuto = ChB_TimeAuto->isChecked();
    o.sntpServer = Edit_SntpServer->text();
    o.clipboardPath = Edit_Clipboard->text();
    o.removableDisk = ChB_Removable->isChecked();
    // The empty first item gives an empty group name.
    o.defaultGroup = CB_DefaultGroup->currentText();
    o.displayTitleCategory = ChB_DisplayTitleCategory->isChecked();
    o.categoryBitmapPath = Edit_BitmapPath->text();
    o.netMode = RB_NetMode2->isChecked() ? 2 : RB_NetMode1->isChecked() ? 1 : 0;
    o.periodInYears = RB_Years->isChecked();
    o.nextPeriodEdit = ChB_NextPeriodEdit->isChecked();
    o.revizePathPrint = Edit_RevizePathPrint->text();
    o.revizeVisible = ChB_RevizeVisible->isChecked();
    for (int i = 0; i < kMenuVisibilityCount; ++i)
        o.menuVisible[i] = ChB_Menu[i]->isChecked();
    return o;
}

bool TFormOptions::confirmSave() { return prompt().ask(LangText(1106), Prompt::Kind::Confirmation); }

bool TFormOptions::SaveIniTab() {
    // The quick checks come first, so the user is asked only when a save can happen. The
    // administrator check repeats the one that disables the tab, so a direct call by a
    // non-administrator writes nothing.
    if (!m_ini || !Session::isAdministrator() || !confirmSave())
        return false;
    return saved(ValuesShown().saveIniTab(*m_ini));
}

// The message names the file's path and its errorString. Every caller checks m_ini before reaching
// this point, so the file object exists here.
bool TFormOptions::saved(bool ok) {
    if (!ok)
        prompt().message(QStringLiteral("Nastavení nelze uložit do souboru ") + m_ini->path() + QStringLiteral("\r\n")
                             + m_ini->errorString(),
                         Prompt::Kind::Error);
    return ok;
}

// Unlike the INI tab, this tab needs no administrator.
bool TFormOptions::SaveRevizeTab() {
    if (!m_ini || !confirmSave())
        return false;
    const IniOptions o = ValuesShown();
    if (!saved(o.saveRevizeTab(*m_ini)))
        return false;
    // The running configuration takes the values only after the file was written, so a failed save
    // leaves the configuration as it was. The period type becomes "R" for years and "M" for
    // months, and the edit flag becomes 1 or 0.
    if (m_config) {
        m_config->revizePeriodType = o.periodInYears ? QStringLiteral("R") : QStringLiteral("M");
        m_config->revizeNextPeriodEdit = o.nextPeriodEdit ? 1 : 0;
        m_config->revizePathPrint = o.revizePathPrint;
    }
    return true;
}

// Only the file changes here; nothing in the running configuration is updated.
bool TFormOptions::SaveMenuTab() {
    if (!m_ini || !confirmSave())
        return false;
    return saved(ValuesShown().saveMenuTab(*m_ini));
}

// Writes straight into the shared settings object and emits no change signal. Every number stays
// within its spin box's range, and the address and password are copied as typed.
void TFormOptions::ApplyUserSettings() {
    UserSettings &s = CurrentUserSettings();
    s.latitudeDegrees = SE_LatDeg->value();
    s.latitudeMinutes = SE_LatMin->value();
    s.latitudeSeconds = SE_LatSec->value();
    s.longitudeDegrees = SE_LonDeg->value();
    s.longitudeMinutes = SE_LonMin->value();
    s.longitudeSeconds = SE_LonSec->value();
    s.overviewAtStart = CB_OverviewAtStart->currentIndex();
    s.overviewDays = SE_OverviewDays->value();
    s.notesExpanded = ChB_NotesExpanded->isChecked();
    s.reminderAddress = Edit_ReminderAddress->text();
    s.reminderPassword = Edit_ReminderPassword->text();
}
