/*
 * Builds two small dialogs. The about box is a centred title label with the program version, set
 * above a single OK button. The other is a modal check of the text scrambler: it scrambles a typed
 * string with a typed key and then shows the result next to the text that unscrambling it gives
 * back.
 */
#include "aboutdialog.h"

#include "app/core/windowrules.h"
#include "data/prompt.h"
#include "data/scramble.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The label and the OK button sit in a vertical layout owned by the dialog. OK only accepts, so
// what happens after that is up to whoever showed the box.
TFormAbout::TFormAbout(QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("Form_About"));
    setWindowTitle(QStringLiteral("Zorva - O programu"));
    auto *layout = new QVBoxLayout(this);
    // kProgramVersion is wrapped in QLatin1String, so the version text must be Latin-1.
    auto *title = new QLabel(QStringLiteral("<h2>ZORVA</h2><p>Verze %1</p><p>Organizér a evidence malé firmy.</p>").arg(QLatin1String(kProgramVersion)),
                             this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void ShowScrambleDialog(QWidget *parent) {
    // The dialog lives on the stack, and every widget below is parented to it, so all of them are
    // freed when the function returns.
    QDialog dlg(parent);
    dlg.setWindowTitle(QStringLiteral("Zakódování řetezce"));
    auto *form = new QFormLayout(&dlg);
    auto *text = new QLineEdit(&dlg);
    auto *key = new QLineEdit(&dlg);
    form->addRow(QStringLiteral("Řetězec"), text);
    form->addRow(QStringLiteral("Heslo"), key);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    form->addRow(buttons);
    // Cancel or closing the window leaves without scrambling anything.
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QString hex = ScrambleText(text->text(), key->text());
    // The hex text comes first, then on a new line the result of unscrambling it with the same
    // key, so both directions are checked in one message.
    prompt().message(hex + QStringLiteral("\r\nVýsledek: ") + UnscrambleText(hex, key->text()), Prompt::Kind::Information);
}
