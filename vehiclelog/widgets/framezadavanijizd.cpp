/*
 * Frame for entering log-book trips. It has date, car, reason and order at the top; origin and
 * destination, distances and copy options below; and frequent addresses and the address list at
 * the side. The widgets only mirror a TripEntryCore, which holds the rules: each action copies the
 * widgets into the core with toCore, calls one core method and copies the result back with
 * fromCore. m_updating is set while code fills widgets, so their signals do not count as user
 * edits. load refills every list from the database, keeping what was typed or chosen, and a full
 * Load also reads the settings from the ini file.
 */
#include "framezadavanijizd.h"

#include "data/inifile.h"
#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "dialogkjtisk.h"
#include "framework/widgets/mkcombobox.h"
#include "framework/widgets/mkeditdc.h"
#include "framework/widgets/mklistbox.h"
#include "records/address/widgets/addresseditoropener.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Parallel to TripAddress::fields and kTripAddressLengths: index i names the edit and gives its
// caption and maximum length, so index 4 is PSC, captioned PSČ, with 10 characters.
const char *const kFieldNames[7] = {"NAZEV", "JMENO", "PRIJMENI", "ULICE", "PSC", "MESTO", "STAT"};
const char *const kFieldCaptions[7] = {"Název", "Jméno", "Příjmení", "Ulice", "PSČ", "Město", "Stát"};

// An empty edit gives empty text and an unparsed entry is passed on as typed; a valid date becomes
// d.M.yyyy, the form TripData keeps, so day count 2 from 30.12.1899 gives "1.1.1900".
QString dateTextOf(const TMKEDITDC *edit) {
    if (edit->IsEmptyValue())
        return {};
    if (!edit->IsValid())
        return edit->text();
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(edit->Value())).toString(QStringLiteral("d.M.yyyy"));
}

}

TFrameZadavaniJizd::TFrameZadavaniJizd(TSQLDATA &db, IniFile *ini, QWidget *parent) : QFrame(parent), m_db(db), m_ini(ini) {
    setObjectName(QStringLiteral("FrameZadavaniJizd"));
    // Buttons made here are only named, hinted and iconed; each caller places and connects them.
    auto tool = [this](const char *name, const QString &hint, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setIcon(style()->standardIcon(icon));
        return b;
    };
    auto *main = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    // The entry columns take three parts of the width and the address list one.
    main->addLayout(left, 3);

    // Date, car, reason, order.
    auto *top = new QGridLayout;
    Edit_DATUM = new TMKEDITDC(3, this);
    Edit_DATUM->setObjectName(QStringLiteral("Edit_DATUM"));
    Edit_DATUM->setMaxLength(10);
    SpeedButton1 = tool("SpeedButton1", QStringLiteral("Přidá 1 den k datumu"), QStyle::SP_ArrowRight);
    MKCB_AUTO = new TMKComboBox(this);
    MKCB_AUTO->setObjectName(QStringLiteral("MKCB_AUTO"));
    MKCB_DUVOD = new QComboBox(this);
    MKCB_DUVOD->setObjectName(QStringLiteral("MKCB_DUVOD"));
    MKCB_DUVOD->setEditable(true);
    MKCB_DUVOD->setInsertPolicy(QComboBox::NoInsert);
    MKCB_DUVOD->lineEdit()->setMaxLength(255);
    SB_PRIDAT = tool("SB_PRIDAT", QStringLiteral("Přidá důvod do nabídky důvodů"), QStyle::SP_FileDialogNewFolder);
    SpeedButton2 = tool("SpeedButton2", QStringLiteral("Přidat tento důvod do číselníku adresy DO"), QStyle::SP_FileDialogDetailedView);
    ComboBox_Zakazka = new QComboBox(this);
    ComboBox_Zakazka->setObjectName(QStringLiteral("ComboBox_Zakazka"));
    ComboBox_Zakazka->setEditable(true);
    ComboBox_Zakazka->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Zakazka->lineEdit()->setMaxLength(20);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(Edit_DATUM);
    dateRow->addWidget(SpeedButton1);
    dateRow->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("Datum"), this), 0, 0);
    top->addLayout(dateRow, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Auto"), this), 0, 2);
    top->addWidget(MKCB_AUTO, 0, 3);
    auto *reasonRow = new QHBoxLayout;
    reasonRow->addWidget(MKCB_DUVOD, 1);
    reasonRow->addWidget(SB_PRIDAT);
    reasonRow->addWidget(SpeedButton2);
    top->addWidget(new QLabel(QStringLiteral("Důvod"), this), 1, 0);
    top->addLayout(reasonRow, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Zakázka"), this), 1, 2);
    top->addWidget(ComboBox_Zakazka, 1, 3);
    top->setColumnStretch(1, 2);
    top->setColumnStretch(3, 1);
    left->addLayout(top);

    // Origin and destination.
    auto *sides = new QHBoxLayout;
    // Builds one side with seven labelled edits, the id label and the move and clear buttons,
    // handing them back through the pointers so both sides share this code.
    auto side = [&](const QString &title, const char *prefix, QLineEdit **edits, QLabel **idLabel, QToolButton **move, QToolButton **clear,
                    const char *moveName, const char *clearName) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(QStringLiteral("GroupBox_") + QLatin1String(prefix));
        auto *grid = new QGridLayout(box);
        for (int i = 0; i < 7; ++i) {
            edits[i] = new QLineEdit(box);
            edits[i]->setObjectName(QStringLiteral("Edit_") + QLatin1String(prefix) + QLatin1Char('_') + QLatin1String(kFieldNames[i]));
            edits[i]->setMaxLength(kTripAddressLengths[size_t(i)]);
            grid->addWidget(new QLabel(QString::fromUtf8(kFieldCaptions[i]), box), i, 0);
            grid->addWidget(edits[i], i, 1, 1, 3);
            // Typing in an address enables Ulož, but only outside m_updating, so fills from the
            // core leave the button as the core set it.
            connect(edits[i], &QLineEdit::textEdited, this, [this] {
                if (!m_updating)
                    BitBtn_SAVE->setEnabled(true);
            });
        }
        *idLabel = new QLabel(QStringLiteral("0"), box);
        (*idLabel)->setObjectName(QStringLiteral("Label_") + QLatin1String(prefix) + QStringLiteral("_ID"));
        *move = tool(moveName, QStringLiteral("Přesune adresu Do->Od"), QStyle::SP_ArrowBack);
        *clear = tool(clearName, QStringLiteral("Vymaže formulář"), QStyle::SP_DialogResetButton);
        // The id label starts at 0, the id of an address typed by hand.
        grid->addWidget(new QLabel(QStringLiteral("ID"), box), 7, 0);
        grid->addWidget(*idLabel, 7, 1);
        grid->addWidget(*move, 7, 2);
        grid->addWidget(*clear, 7, 3);
        sides->addWidget(box);
    };
    side(QStringLiteral("Od"), "OD", Edit_OD, &Label_OD_ID, &SB_OD_DO, &SB_OD_VYMAZAT, "SB_OD_DO", "SB_OD_VYMAZAT");
    side(QStringLiteral("Do"), "DO", Edit_DO, &Label_DO_ID, &SB_DO_OD, &SB_DO_VYMAZAT, "SB_DO_OD", "SB_DO_VYMAZAT");
    // Both move buttons got the back arrow in side; the origin's button moves Od to Do, so it gets
    // the forward arrow.
    SB_OD_DO->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    left->addLayout(sides);

    // Distance, copying and shifts.
    auto *bottom = new QHBoxLayout;
    auto *distance = new QGroupBox(QStringLiteral("Vzdálenost"), this);
    distance->setObjectName(QStringLiteral("GroupBox_Vzdalenost"));
    auto *dgrid = new QGridLayout(distance);
    Edit_VZDALENOST = new QSpinBox(distance);
    Edit_VZDALENOST->setObjectName(QStringLiteral("Edit_VZDALENOST"));
    Edit_VZDALENOST_MAX = new QSpinBox(distance);
    Edit_VZDALENOST_MAX->setObjectName(QStringLiteral("Edit_VZDALENOST_MAX"));
    // The upper limit keeps both distances to six digits of kilometres.
    for (QSpinBox *s : {Edit_VZDALENOST, Edit_VZDALENOST_MAX})
        s->setRange(0, 999999);
    ChB_ObaSmery = new QCheckBox(QStringLiteral("Oba směry"), distance);
    ChB_ObaSmery->setObjectName(QStringLiteral("ChB_ObaSmery"));
    // Checked, Do and shift-on-insert match the core's defaults of bothWays, Target::To and
    // shiftOnInsert, so widgets and core agree before any settings are read.
    ChB_ObaSmery->setChecked(true);
    SB_SAVE_VZDALENOST = tool("SB_SAVE_VZDALENOST", QStringLiteral("Uloží tuto cestu se vzdáleností"), QStyle::SP_DialogSaveButton);
    dgrid->addWidget(new QLabel(QStringLiteral("Minimimální"), distance), 0, 0);
    dgrid->addWidget(Edit_VZDALENOST, 0, 1);
    dgrid->addWidget(new QLabel(QStringLiteral("Maximální"), distance), 1, 0);
    dgrid->addWidget(Edit_VZDALENOST_MAX, 1, 1);
    dgrid->addWidget(ChB_ObaSmery, 2, 0);
    dgrid->addWidget(SB_SAVE_VZDALENOST, 2, 1, Qt::AlignRight);
    bottom->addWidget(distance);

    auto *copy = new QGroupBox(QStringLiteral("Kam kopírovat adresu"), this);
    copy->setObjectName(QStringLiteral("RG_KamKopirovat"));
    auto *cl = new QVBoxLayout(copy);
    RB_Od = new QRadioButton(QStringLiteral("Od"), copy);
    RB_Od->setObjectName(QStringLiteral("RB_Od"));
    RB_Do = new QRadioButton(QStringLiteral("Do"), copy);
    RB_Do->setObjectName(QStringLiteral("RB_Do"));
    RB_Do->setChecked(true);
    auto *group = new QButtonGroup(copy);
    group->addButton(RB_Od);
    group->addButton(RB_Do);
    ChB_PosunPriVlozeni = new QCheckBox(QStringLiteral("Posun při vložení"), copy);
    ChB_PosunPriVlozeni->setObjectName(QStringLiteral("ChB_PosunPriVlozeni"));
    ChB_PosunPriVlozeni->setChecked(true);
    ChB_PosunPriUlozeni = new QCheckBox(QStringLiteral("Posun při uložení"), copy);
    ChB_PosunPriUlozeni->setObjectName(QStringLiteral("ChB_PosunPriUlozeni"));
    cl->addWidget(RB_Od);
    cl->addWidget(RB_Do);
    cl->addWidget(ChB_PosunPriVlozeni);
    cl->addWidget(ChB_PosunPriUlozeni);
    bottom->addWidget(copy);

    auto *buttons = new QVBoxLayout;
    BitBtn_SAVE = new QPushButton(QStringLiteral("&Ulož"), this);
    BitBtn_SAVE->setObjectName(QStringLiteral("BitBtn_SAVE"));
    BitBtn_SAVE->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BitBtn_SAVE->setEnabled(false);
    BitBtn_SaveToIni = new QPushButton(QStringLiteral("U&lož nastavení"), this);
    BitBtn_SaveToIni->setObjectName(QStringLiteral("BitBtn_SaveToIni"));
    buttons->addWidget(BitBtn_SAVE);
    buttons->addWidget(BitBtn_SaveToIni);
    buttons->addStretch(1);
    bottom->addLayout(buttons);
    left->addLayout(bottom);

    auto *frequent = new QGroupBox(QStringLiteral("Časté adresy"), this);
    frequent->setObjectName(QStringLiteral("GroupBox_CasteAdresy"));
    auto *fl = new QGridLayout(frequent);
    for (int i = 0; i < 5; ++i) {
        MKCB_Caste_Adresy[i] = new TMKComboBox(frequent);
        MKCB_Caste_Adresy[i]->setObjectName(QStringLiteral("MKCB_Caste_Adresy") + QString::number(i + 1));
        SB_Caste_Adresy[i] = tool("SB_Caste_Adresy", QStringLiteral("Nakopíruje adresu"), QStyle::SP_ArrowUp);
        SB_Caste_Adresy[i]->setObjectName(QStringLiteral("SB_Caste_Adresy") + QString::number(i + 1));
        fl->addWidget(MKCB_Caste_Adresy[i], i, 0);
        fl->addWidget(SB_Caste_Adresy[i], i, 1);
        // i is captured by value, so each button takes the address of its own combo.
        connect(SB_Caste_Adresy[i], &QToolButton::clicked, this, [this, i] { TakeFrequent(i); });
    }
    left->addWidget(frequent);

    // The address list.
    auto *right = new QVBoxLayout;
    auto *listHead = new QHBoxLayout;
    listHead->addWidget(new QLabel(QStringLiteral("Adresy"), this), 1);
    SB_NovaAdresa = tool("SB_NovaAdresa", QStringLiteral("Nová adresa do adresáře"), QStyle::SP_FileIcon);
    SB_REFRESH = tool("SB_REFRESH", QStringLiteral("Znovu načte údaje adresáře atd."), QStyle::SP_BrowserReload);
    listHead->addWidget(SB_NovaAdresa);
    listHead->addWidget(SB_REFRESH);
    right->addLayout(listHead);
    MKLB_ADRESY = new TMKListBox(this);
    MKLB_ADRESY->setObjectName(QStringLiteral("MKLB_ADRESY"));
    right->addWidget(MKLB_ADRESY, 1);
    main->addLayout(right, 1);

    // Same pattern as the move and clear buttons: the core works on the widgets' current state and
    // the widgets then show its result.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        toCore();
        m_core.NextDay();
        fromCore();
    });
    connect(SB_PRIDAT, &QToolButton::clicked, this, &TFrameZadavaniJizd::SB_PRIDATClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrameZadavaniJizd::SpeedButton2Click);
    connect(SB_OD_DO, &QToolButton::clicked, this, [this] { toCore(); m_core.MoveFromToTo(); fromCore(); });
    connect(SB_DO_OD, &QToolButton::clicked, this, [this] { toCore(); m_core.MoveToToFrom(); fromCore(); });
    connect(SB_OD_VYMAZAT, &QToolButton::clicked, this, [this] { toCore(); m_core.ClearFrom(); fromCore(); });
    connect(SB_DO_VYMAZAT, &QToolButton::clicked, this, [this] { toCore(); m_core.ClearTo(); fromCore(); });
    connect(SB_SAVE_VZDALENOST, &QToolButton::clicked, this, &TFrameZadavaniJizd::SB_SAVE_VZDALENOSTClick);
    // Follows ShiftOnInsertEnabled: the shift option is usable only while addresses go to the
    // destination.
    connect(RB_Od, &QRadioButton::toggled, this, [this](bool on) { ChB_PosunPriVlozeni->setEnabled(!on); });
    connect(BitBtn_SAVE, &QPushButton::clicked, this, &TFrameZadavaniJizd::BitBtn_SAVEClick);
    connect(BitBtn_SaveToIni, &QPushButton::clicked, this, &TFrameZadavaniJizd::BitBtn_SaveToIniClick);
    connect(SB_NovaAdresa, &QToolButton::clicked, this, &TFrameZadavaniJizd::SB_NovaAdresaClick);
    connect(SB_REFRESH, &QToolButton::clicked, this, &TFrameZadavaniJizd::Load);
    // Both a click and activation take the address; the row maps back to the stored id.
    connect(MKLB_ADRESY, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { TakeAddress(MKLB_ADRESY->VratID(MKLB_ADRESY->row(item))); });
    connect(MKLB_ADRESY, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { TakeAddress(MKLB_ADRESY->VratID(MKLB_ADRESY->row(item))); });
    // Only user choices are remembered, so refilling the combo in load cannot overwrite the index
    // it is about to restore.
    connect(MKCB_AUTO, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_updating)
            m_carIndex = index;
    });
}

void TFrameZadavaniJizd::showEvent(QShowEvent *event) {
    // Spontaneous events come from the window system and reload only while m_loaded is still
    // false, so the very first show always loads.
    QFrame::showEvent(event);
    // Each time the view comes up, not when the window comes back from the task bar.
    if (!m_loaded || !event->spontaneous())
        Load();
}

// The blank first entry has id 0; when selectId is 0 or no longer listed, the blank entry is
// chosen, so a frequent address missing from the list shows as empty.
void TFrameZadavaniJizd::fillAddressList(TMKComboBox *combo, const QList<QPair<int, QString>> &addresses, int selectId) {
    combo->MKCLEAR();
    combo->Pridej(0, QString());
    for (const auto &[id, text] : addresses)
        combo->Pridej(id, text);
    combo->ZvolIDInteger(selectId);
    if (combo->VratZvoleneID() != selectId)
        combo->ZvolItem(0);
}

void TFrameZadavaniJizd::Load() { load(true); }
void TFrameZadavaniJizd::ReloadLists() { load(false); }

void TFrameZadavaniJizd::load(bool withSettings) {
    m_loaded = true;
    // The widgets are read into the core first, so the frequent choices and other entries survive
    // the refill of the lists below.
    toCore();
    m_updating = true;
    const QString reason = MKCB_DUVOD->currentText();
    MKCB_DUVOD->clear();
    QStringList reasons;
    // Each line is ID and POPIS joined by a tab, and section 1 keeps the reason, so "3\tTankování"
    // shows "Tankování".
    m_db.SelectList(QStringLiteral("Select kj_c_duvod_id as ID,duvod as POPIS from kj_c_duvod order by duvod;"), false, reasons, QStringLiteral("\t"));
    for (const QString &line : reasons)
        MKCB_DUVOD->addItem(line.section(QLatin1Char('\t'), 1));
    MKCB_DUVOD->setCurrentText(reason);

    MKCB_AUTO->MKCLEAR();
    MKCB_AUTO->NaplnSQL(CarChoiceQuery());
    // The car is restored by its position in the list, not by its id; an index out of range takes
    // whatever the refilled combo selected.
    if (m_carIndex >= 0 && m_carIndex < MKCB_AUTO->count())
        MKCB_AUTO->setCurrentIndex(m_carIndex);
    else
        m_carIndex = MKCB_AUTO->currentIndex();

    AddressFilter filter;
    // A caller-supplied filter wins; otherwise the read filter with the session's groups is used.
    if (addressFilter) {
        filter = addressFilter();
    } else {
        filter.readFilter = true;
        filter.groups = Session::groupListText();
    }
    const QList<QPair<int, QString>> addresses = ReadTripAddressList(m_db, filter);
    MKLB_ADRESY->MKCLEAR();
    for (const auto &[id, text] : addresses)
        MKLB_ADRESY->Pridej(id, text);

    const QString order = ComboBox_Zakazka->currentText();
    ComboBox_Zakazka->clear();
    QStringList orders;
    m_db.SelectList(QStringLiteral("Select ZAKAZKA from ZAKAZKY order by ZAKAZKA;"), false, orders, QStringLiteral("\t"));
    ComboBox_Zakazka->addItems(orders);
    ComboBox_Zakazka->setCurrentText(order);

    // Settings are read only on Load, not on ReloadLists, and they replace the frequent ids toCore
    // took above.
    if (m_ini && withSettings) {
        m_core.LoadSettings(*m_ini);
        ChB_PosunPriVlozeni->setChecked(m_core.shiftOnInsert);
        ChB_PosunPriUlozeni->setChecked(m_core.shiftOnSave);
    }
    for (int i = 0; i < 5; ++i)
        fillAddressList(MKCB_Caste_Adresy[i], addresses, m_core.frequent[size_t(i)]);
    m_updating = false;
}

void TFrameZadavaniJizd::toCore() {
    m_core.date = dateTextOf(Edit_DATUM);
    m_core.reason = MKCB_DUVOD->currentText();
    m_core.order = ComboBox_Zakazka->currentText();
    // A negative id from the combo becomes 0, the core's value for no car; the frequent slots
    // below are treated the same way.
    m_core.carId = std::max(0, MKCB_AUTO->VratZvoleneID());
    QStringList od, dor;
    for (int i = 0; i < 7; ++i) {
        od << Edit_OD[i]->text();
        dor << Edit_DO[i]->text();
    }
    m_core.from.setFields(od);
    m_core.to.setFields(dor);
    // The ids come from the labels, which typing never changes, so an edited address keeps the id
    // fromCore last wrote.
    m_core.from.id = Label_OD_ID->text().toInt();
    m_core.to.id = Label_DO_ID->text().toInt();
    m_core.minKm = Edit_VZDALENOST->value();
    m_core.maxKm = Edit_VZDALENOST_MAX->value();
    m_core.bothWays = ChB_ObaSmery->isChecked();
    m_core.shiftOnInsert = ChB_PosunPriVlozeni->isChecked();
    m_core.shiftOnSave = ChB_PosunPriUlozeni->isChecked();
    m_core.target = RB_Od->isChecked() ? TripEntryCore::Target::From : TripEntryCore::Target::To;
    // The core learns whether Ulož is on, so its operations can keep or change that state and
    // fromCore shows it again.
    m_core.saveEnabled = BitBtn_SAVE->isEnabled();
    for (int i = 0; i < 5; ++i)
        m_core.frequent[size_t(i)] = std::max(0, MKCB_Caste_Adresy[i]->VratZvoleneID());
}

void TFrameZadavaniJizd::fromCore() {
    // fromCore writes back the date, both addresses with their ids, the distances, the reason and
    // Ulož; the other widgets keep their own state.
    m_updating = true;
    // The date is rewritten only when it parses, shown as dd.MM.yyyy; an unparsed entry stays as
    // the user typed it.
    const QDate d = ParseDateText(m_core.date.trimmed());
    if (d.isValid())
        Edit_DATUM->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    const QStringList od = m_core.from.fields(), dor = m_core.to.fields();
    for (int i = 0; i < 7; ++i) {
        Edit_OD[i]->setText(od.at(i));
        Edit_DO[i]->setText(dor.at(i));
    }
    Label_OD_ID->setText(QString::number(m_core.from.id));
    Label_DO_ID->setText(QString::number(m_core.to.id));
    Edit_VZDALENOST->setValue(m_core.minKm);
    Edit_VZDALENOST_MAX->setValue(m_core.maxKm);
    MKCB_DUVOD->setCurrentText(m_core.reason);
    BitBtn_SAVE->setEnabled(m_core.saveEnabled);
    m_updating = false;
}

// Core methods return empty text on success, so only a real error is shown.
void TFrameZadavaniJizd::showError(const QString &error) {
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
}

void TFrameZadavaniJizd::TakeAddress(int addressId) {
    // Id 0 is the blank entry of a frequent combo, so its button does nothing then.
    if (addressId <= 0)
        return;
    toCore();
    showError(m_core.TakeAddress(m_db, addressId));
    fromCore();
}

void TFrameZadavaniJizd::TakeFrequent(int which) {
    if (which >= 0 && which < 5)
        TakeAddress(MKCB_Caste_Adresy[which]->VratZvoleneID());
}

void TFrameZadavaniJizd::BitBtn_SAVEClick() {
    toCore();
    const TripSaveResult r = m_core.Save(m_db);
    // fromCore runs even after a failed save, so the Ulož state and any shift the core made are
    // shown.
    fromCore();
    showError(r.error);
    // The new trip's key reaches listeners only after a successful save.
    if (r.ok)
        Q_EMIT tripSaved(r.key);
}

void TFrameZadavaniJizd::SB_SAVE_VZDALENOSTClick() {
    toCore();
    showError(m_core.SaveDistance(m_db, [](const QString &q) { return prompt().ask(q); }));
}

void TFrameZadavaniJizd::SB_PRIDATClick() {
    toCore();
    const QString error = m_core.AddReasonToList(m_db);
    showError(error);
    // The trimmed reason is added to the combo only when it is not listed yet, without a full
    // reload; SpeedButton2 does the same below.
    if (error.isEmpty() && MKCB_DUVOD->findText(m_core.reason.trimmed()) < 0)
        MKCB_DUVOD->addItem(m_core.reason.trimmed());
}

void TFrameZadavaniJizd::SpeedButton2Click() {
    toCore();
    const QString error = m_core.AddReasonForDestination(m_db);
    showError(error);
    if (error.isEmpty() && MKCB_DUVOD->findText(m_core.reason.trimmed()) < 0)
        MKCB_DUVOD->addItem(m_core.reason.trimmed());
}

void TFrameZadavaniJizd::SB_NovaAdresaClick() {
    // Without an opener no editor opens, but the lists are still reloaded.
    if (AddressEditorOpener *opener = addressEditorOpener())
        opener->NewAddressModal(window());
    // Load rather than ReloadLists, so the new address appears and the settings are read again
    // too.
    Load();
}

void TFrameZadavaniJizd::BitBtn_SaveToIniClick() {
    toCore();
    // Without an ini file nothing is written and no message is shown.
    if (m_ini && !m_core.SaveSettings(*m_ini))
        prompt().message(QStringLiteral("Nastavení nelze uložit do souboru ") + m_ini->path(), Prompt::Kind::Error);
}
