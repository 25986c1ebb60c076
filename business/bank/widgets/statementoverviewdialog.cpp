/*
 * Collects the choices for the statement overview report and hands them back through accessors
 * that read the widgets after the dialog closes. The constructor fills the account list from
 * OverviewAccounts and stores each account's id on its item. From and To turn the date inputs into
 * QDate values, Accounts reads back the ids of selected items, and Kind maps the radio buttons to
 * a report kind. OK is checked here, so an accepted dialog never holds a filled but invalid date.
 */
#include "statementoverviewdialog.h"

#include "data/prompt.h"
#include "framework/widgets/mkeditdc.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The inputs count days from 30 December 1899; an empty one is no limit.
QDate dateOf(const TMKEDITDC *edit) {
    if (edit->IsEmptyValue() || !edit->IsValid())
        return {};
    // The input value is a day count: 1 gives 31 December 1899 and 2 gives 1 January 1900.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(edit->Value()));
}
}  // namespace

TFormPrehledVypisu::TFormPrehledVypisu(TSQLDATA &db, const QDate &from, QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("FormPrehledVypisu"));
    setWindowTitle(QStringLiteral("Přehled výpisů"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Edit_Od = new TMKEDITDC(3, this);
    Edit_Od->setObjectName(QStringLiteral("Edit_Od"));
    Edit_Do = new TMKEDITDC(3, this);
    Edit_Do->setObjectName(QStringLiteral("Edit_Do"));
    // An invalid from leaves Od empty, so the period has no lower limit.
    if (from.isValid())
        Edit_Od->setText(from.toString(QStringLiteral("dd.MM.yyyy")));
    form->addRow(QStringLiteral("Od"), Edit_Od);
    form->addRow(QStringLiteral("Do"), Edit_Do);
    layout->addLayout(form);
    ListBox_Ucty = new QListWidget(this);
    ListBox_Ucty->setObjectName(QStringLiteral("ListBox_Ucty"));
    ListBox_Ucty->setSelectionMode(QAbstractItemView::MultiSelection);
    // Every account starts selected, so pressing OK without touching the list reports on all of
    // them.
    for (const auto &[id, popis] : OverviewAccounts(db)) {
        auto *item = new QListWidgetItem(popis, ListBox_Ucty);
        item->setData(Qt::UserRole, id);
        item->setSelected(true);
    }
    layout->addWidget(ListBox_Ucty);
    auto *box = new QGroupBox(QStringLiteral("Sestava"), this);
    auto *boxLayout = new QVBoxLayout(box);
    RB_Obe = new QRadioButton(QStringLiteral("Obě sestavy"), box);
    RB_DleDruhu = new QRadioButton(QStringLiteral("Sestava sumarizovaná dle druhu platby"), box);
    RB_DleData = new QRadioButton(QStringLiteral("Sestava podle data"), box);
    RB_Obe->setObjectName(QStringLiteral("RB_Obe"));
    RB_DleDruhu->setObjectName(QStringLiteral("RB_DleDruhu"));
    RB_DleData->setObjectName(QStringLiteral("RB_DleData"));
    // Kind also falls back to Both when neither of the other two buttons is checked.
    RB_Obe->setChecked(true);
    for (QRadioButton *b : {RB_Obe, RB_DleDruhu, RB_DleData})
        boxLayout->addWidget(b);
    layout->addWidget(box);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The dialog stays open on the first filled but invalid date, while empty inputs pass.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        for (const TMKEDITDC *e : {Edit_Od, Edit_Do})
            if (!e->IsEmptyValue() && !e->IsValid()) {
                prompt().message(QStringLiteral("Zadaný údaj není platný !"), Prompt::Kind::Error);
                return;
            }
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

QDate TFormPrehledVypisu::From() const { return dateOf(Edit_Od); }
QDate TFormPrehledVypisu::To() const { return dateOf(Edit_Do); }

// The ids come back in list order, skipping items that are not selected; the result is empty when
// none are selected.
QList<int> TFormPrehledVypisu::Accounts() const {
    QList<int> ids;
    for (int i = 0; i < ListBox_Ucty->count(); ++i)
        if (ListBox_Ucty->item(i)->isSelected())
            ids << ListBox_Ucty->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

StatementOverviewKind TFormPrehledVypisu::Kind() const {
    return RB_DleDruhu->isChecked() ? StatementOverviewKind::ByKind
           : RB_DleData->isChecked() ? StatementOverviewKind::ByDate
                                     : StatementOverviewKind::Both;
}
