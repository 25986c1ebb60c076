/*
 * Builds a two-date period dialog and converts its inputs to dates. Each input starts from its
 * date, or stays empty when that date is invalid. OK closes the dialog only when every filled
 * input holds a valid date. AskPeriodDialog runs the dialog modally, copies From and To back only
 * on acceptance and deletes the dialog itself.
 */
#include "perioddialog.h"

#include "data/prompt.h"
#include "framework/widgets/mkeditdc.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

// The inputs count days from 30 December 1899.
QDate DateOfInput(const TMKEDITDC *edit) {
    if (edit->IsEmptyValue() || !edit->IsValid())
        return {};
    // Example: value 45292 is 30 December 1899 plus 45292 days, which is 1 January 2024.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(edit->Value()));
}

TForm_Obdobi::TForm_Obdobi(const QString &title, const QDate &from, const QDate &to, QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("Form_Obdobi"));
    setWindowTitle(title);
    auto *form = new QFormLayout(this);
    Edit_Od = new TMKEDITDC(3, this);
    Edit_Od->setObjectName(QStringLiteral("Edit_Od"));
    Edit_Do = new TMKEDITDC(3, this);
    Edit_Do->setObjectName(QStringLiteral("Edit_Do"));
    // An invalid starting date leaves the input empty; From or To then read it back as an invalid
    // date.
    if (from.isValid())
        Edit_Od->setText(from.toString(QStringLiteral("dd.MM.yyyy")));
    if (to.isValid())
        Edit_Do->setText(to.toString(QStringLiteral("dd.MM.yyyy")));
    form->addRow(QStringLiteral("Od"), Edit_Od);
    form->addRow(QStringLiteral("Do"), Edit_Do);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Only a filled but invalid input blocks acceptance; an empty one passes.
        for (const TMKEDITDC *e : {Edit_Od, Edit_Do})
            if (!e->IsEmptyValue() && !e->IsValid()) {
                prompt().message(QStringLiteral("Zadaný údaj není platný !"), Prompt::Kind::Error);
                return;
            }
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // The width grows with the title: a 300-pixel title gives 420, and a short one stays at 320.
    setMinimumWidth(qMax(320, fontMetrics().horizontalAdvance(title) + 120));
}

QDate TForm_Obdobi::From() const { return DateOfInput(Edit_Od); }
QDate TForm_Obdobi::To() const { return DateOfInput(Edit_Do); }

bool AskPeriodDialog(QWidget *parent, const QString &title, QDate *from, QDate *to) {
    // Both pointers are dereferenced here for the starting values, so neither may be null.
    auto *dialog = CreateLocalised<TForm_Obdobi>(title, *from, *to, parent);
    const bool ok = dialog->exec() == QDialog::Accepted;
    if (ok) {
        *from = dialog->From();
        *to = dialog->To();
    }
    // The results are read before the dialog is deleted, because From and To read its inputs.
    delete dialog;
    return ok;
}
