/*
 * Dialog that asks for the car and period of a trip overview and, in the printed-book mode, also
 * two title lines, an odometer reading and five reasons to total. The constructor builds the form
 * and ends with Reload, which fills the car list from CarChoiceQuery and the reason lists from the
 * reasons already used in trips. OK goes through confirm, which stops only on a date that is
 * filled in but invalid. Callers then read CarId, From, To or Options, and Confirmed tells an OK
 * from a cancel.
 */
#include "dialogkjtisk.h"

#include "data/prompt.h"
#include "data/sqldata.h"
#include "framework/widgets/mkeditdc.h"
#include "security/rights.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The edit holds a day count from 30.12.1899, so 1 is 31.12.1899 and 2 is 1.1.1900; an empty or
// invalid edit gives an invalid QDate.
QDate dateOf(const TMKEDITDC *edit) {
    if (edit->IsEmptyValue() || !edit->IsValid())
        return {};
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(edit->Value()));
}

}

// The text ReadFilter gives for KJ_AUTO sits between the table and the ordering, so the cars are
// narrowed first and then sorted by description.
QString CarChoiceQuery() {
    return QStringLiteral("Select kj_auto_id as ID,POPIS from kj_auto ") + ReadFilter(QStringLiteral("KJ_AUTO"), true)
           + QStringLiteral(" order by popis;");
}

TForm_DialogKJTisk::TForm_DialogKJTisk(TSQLDATA &db, Mode mode, QWidget *parent) : TFormLokalizace<QDialog>(parent), m_db(db) {
    setObjectName(QStringLiteral("Form_DialogKJTisk"));
    setWindowTitle(mode == Mode::CarAndPeriod ? QStringLiteral("Přehled jízd pro konkrétní vůz") : QStringLiteral("Tisk přehledu jízd"));
    auto *form = new QFormLayout(this);
    CB_Auto = new QComboBox(this);
    CB_Auto->setObjectName(QStringLiteral("CB_Auto"));
    Edit_Od = new TMKEDITDC(3, this);
    Edit_Od->setObjectName(QStringLiteral("Edit_Od"));
    Edit_Do = new TMKEDITDC(3, this);
    Edit_Do->setObjectName(QStringLiteral("Edit_Do"));
    Edit_Titulek1 = new QLineEdit(this);
    Edit_Titulek1->setObjectName(QStringLiteral("Edit_Titulek1"));
    Edit_Titulek2 = new QLineEdit(this);
    Edit_Titulek2->setObjectName(QStringLiteral("Edit_Titulek2"));
    Edit_Tachometr = new QLineEdit(this);
    Edit_Tachometr->setObjectName(QStringLiteral("Edit_Tachometr"));
    Edit_Tachometr->setValidator(new QIntValidator(0, 99999999, Edit_Tachometr));
    form->addRow(QStringLiteral("Auto"), CB_Auto);
    form->addRow(QStringLiteral("Od"), Edit_Od);
    form->addRow(QStringLiteral("Do"), Edit_Do);
    form->addRow(QStringLiteral("Titulek"), Edit_Titulek1);
    form->addRow(QString(), Edit_Titulek2);
    form->addRow(QStringLiteral("Stav tachometru"), Edit_Tachometr);
    auto *reasons = new QGroupBox(QStringLiteral("Vyčíslit důvody "), this);
    reasons->setObjectName(QStringLiteral("GroupBox_Duvody"));
    auto *reasonLayout = new QVBoxLayout(reasons);
    for (int i = 0; i < 5; ++i) {
        CB_Duvod[i] = new QComboBox(reasons);
        CB_Duvod[i]->setObjectName(QStringLiteral("CB_Duvod") + QString::number(i + 1));
        CB_Duvod[i]->setEditable(true);
        CB_Duvod[i]->setInsertPolicy(QComboBox::NoInsert);
        reasonLayout->addWidget(CB_Duvod[i]);
    }
    form->addRow(reasons);
    // The hidden rows still exist and stay empty, so Options keeps reading them in this mode too.
    if (mode == Mode::CarAndPeriod) {
        // The list of one car's trips also takes its period from here.
        for (QWidget *w : {static_cast<QWidget *>(Edit_Titulek1), static_cast<QWidget *>(Edit_Titulek2), static_cast<QWidget *>(Edit_Tachometr),
                           static_cast<QWidget *>(reasons)})
            form->setRowVisible(w, false);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TForm_DialogKJTisk::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setMinimumWidth(380);
    Reload();
}

void TForm_DialogKJTisk::Reload() {
    // Cleared so that a dialog shown again counts as cancelled until OK is pressed again.
    m_confirmed = false;
    // The chosen car is read before the combo is cleared and is picked again by its id; when it is
    // no longer listed, the combo keeps the first car, because adding to an empty QComboBox
    // selects item 0.
    const int car = CarId();
    CB_Auto->clear();
    TMKDATASET cars;
    m_db.FillDataset(CarChoiceQuery(), cars);
    for (int row = 1; row <= cars.RecordCount(); ++row)
        CB_Auto->addItem(cars.ValueByName(row, QStringLiteral("POPIS")), cars.ValueByName(row, QStringLiteral("ID")).toInt());
    if (const int index = CB_Auto->findData(car); car > 0 && index >= 0)
        CB_Auto->setCurrentIndex(index);
    QStringList used;
    m_db.SelectList(QStringLiteral("Select duvod from kj group by duvod order by duvod;"), false, used, QStringLiteral("\t"));
    for (QComboBox *c : CB_Duvod) {
        const QString typed = c->currentText();
        c->clear();
        // The blank first entry lets a reason slot stay unused; the typed text is put back even
        // when the new list lacks it, since the combos are editable.
        c->addItem(QString());
        c->addItems(used);
        c->setCurrentText(typed);
    }
}

void TForm_DialogKJTisk::confirm() {
    for (const TMKEDITDC *e : {Edit_Od, Edit_Do})
        if (!e->IsEmptyValue() && !e->IsValid()) {
            prompt().message(QStringLiteral("Zadaný údaj není platný !"), Prompt::Kind::Error);
            return;
        }
    m_confirmed = true;
    accept();
}

// Index -1, an empty list, maps to car 0.
int TForm_DialogKJTisk::CarId() const { return CB_Auto->currentIndex() < 0 ? 0 : CB_Auto->currentData().toInt(); }
QDate TForm_DialogKJTisk::From() const { return dateOf(Edit_Od); }
QDate TForm_DialogKJTisk::To() const { return dateOf(Edit_Do); }

LogBookOptions TForm_DialogKJTisk::Options() const {
    LogBookOptions o;
    o.carId = CarId();
    o.from = From();
    o.to = To();
    o.titles = {Edit_Titulek1->text(), Edit_Titulek2->text()};
    // Kept apart from the number, because an empty field and a typed 0 both give odometer 0.
    o.odometerGiven = !Edit_Tachometr->text().trimmed().isEmpty();
    o.odometer = Edit_Tachometr->text().trimmed().toInt();
    for (const QComboBox *c : CB_Duvod)
        o.reasons << c->currentText();
    return o;
}
