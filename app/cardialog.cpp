#include "cardialog.h"

#include "app/perioddialog.h"
#include "data/prompt.h"
#include "data/sqldata.h"
#include "framework/widgets/mkeditdc.h"
#include "security/rights.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>


QString CarChoiceQuery() {
    return QStringLiteral("Select kj_auto_id as ID,POPIS from kj_auto ") + ReadFilter(QStringLiteral("KJ_AUTO"), true)
           + QStringLiteral(" order by popis;");
}

TForm_DialogKJTisk::TForm_DialogKJTisk(TSQLDATA &db, QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("Form_DialogKJTisk"));
    setWindowTitle(QStringLiteral("Přehled jízd pro konkrétní vůz"));
    auto *form = new QFormLayout(this);
    CB_Auto = new QComboBox(this);
    CB_Auto->setObjectName(QStringLiteral("CB_Auto"));
    TMKDATASET cars;
    db.FillDataset(CarChoiceQuery(), cars);
    for (int row = 1; row <= cars.RecordCount(); ++row)
        CB_Auto->addItem(cars.ValueByName(row, QStringLiteral("POPIS")), cars.ValueByName(row, QStringLiteral("ID")).toInt());
    Edit_Od = new TMKEDITDC(3, this);
    Edit_Od->setObjectName(QStringLiteral("Edit_Od"));
    Edit_Do = new TMKEDITDC(3, this);
    Edit_Do->setObjectName(QStringLiteral("Edit_Do"));
    form->addRow(QStringLiteral("Auto"), CB_Auto);
    form->addRow(QStringLiteral("Od"), Edit_Od);
    form->addRow(QStringLiteral("Do"), Edit_Do);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        for (const TMKEDITDC *e : {Edit_Od, Edit_Do})
            if (!e->IsEmptyValue() && !e->IsValid()) {
                prompt().message(QStringLiteral("Zadaný údaj není platný !"), Prompt::Kind::Error);
                return;
            }
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setMinimumWidth(360);
}

int TForm_DialogKJTisk::CarId() const { return CB_Auto->currentIndex() < 0 ? 0 : CB_Auto->currentData().toInt(); }
QDate TForm_DialogKJTisk::From() const { return DateOfInput(Edit_Od); }
QDate TForm_DialogKJTisk::To() const { return DateOfInput(Edit_Do); }

bool AskCarDialog(QWidget *parent, int *carId, QDate *from, QDate *to) {
    if (!SQLDATA)
        return false;
    auto *dialog = CreateLocalised<TForm_DialogKJTisk>(*SQLDATA, parent);
    const bool ok = dialog->exec() == QDialog::Accepted;
    if (ok) {
        *carId = dialog->CarId();
        *from = dialog->From();
        *to = dialog->To();
    }
    delete dialog;
    return ok;
}
