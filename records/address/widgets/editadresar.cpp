/*
 * A dialog that edits one special address. The constructor builds a form with one length-limited
 * line edit per column, a type combo, a send-information check box and the buttons. Load fills the
 * inputs from the database, or leaves them at default values for key 0. Save and Delete write
 * back, emit addressChanged and then close the dialog with accept. The inputs are kept in edits by
 * column name, and Load and Save both walk that map, while m_key carries the key from Load to Save
 * and Delete.
 */
#include "editadresar.h"

#include "data/prompt.h"
#include "localisation/langtext.h"
#include "platform/shell.h"
#include "records/address/addresscontacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TEditadresar::TEditadresar(TSQLDATA &db, QWidget *parent) : TFormLokalizace<QDialog>(parent), m_db(db) {
    setObjectName(QStringLiteral("Editadresar"));
    setWindowTitle(QStringLiteral("Edit Adresáře"));
    // Column, caption, length of the column.
    struct Input {
        const char *column;
        const char *caption;
        int length;
    };
    // Each entry makes one form row, in this order; length becomes the edit's maximum length, so
    // typing stops at 10 characters for PSČ.
    static const Input inputs[] = {{"NAZEV", "Název:", 100},     {"JMENO", "Jméno:", 50},        {"PRIJMENI", "Příjmení:", 50},
                                   {"ULICE", "Ulice:", 100},     {"PSC", "PSČ:", 10},            {"MESTO", "Město:", 50},
                                   {"STAT", "Stát:", 50},        {"TELEFON1", "Telefon 1:", 30}, {"TELEFON2", "Telefon 2:", 30},
                                   {"EMAIL", "Email:", 100},     {"POZNAMKA", "Poznámka:", 255}};
    auto *form = new QFormLayout;
    CB_TYP = new QComboBox(this);
    CB_TYP->setObjectName(QStringLiteral("CB_TYP"));
    CB_TYP->addItems(SpecAddressTypeNames());
    form->addRow(QStringLiteral("Typ:"), CB_TYP);
    // The mail button is created before the loop because the EMAIL row places it beside its edit.
    SB_SendMail = new QToolButton(this);
    SB_SendMail->setObjectName(QStringLiteral("SB_SendMail"));
    SB_SendMail->setText(QStringLiteral("@"));
    SB_SendMail->setToolTip(QStringLiteral("Napíše e-mail"));
    for (const Input &in : inputs) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit_") + QLatin1String(in.column));
        e->setMaxLength(in.length);
        edits.insert(QLatin1String(in.column), e);
        if (QLatin1String(in.column) == QLatin1String("EMAIL")) {
            auto *row = new QHBoxLayout;
            row->addWidget(e, 1);
            row->addWidget(SB_SendMail);
            form->addRow(QString::fromUtf8(in.caption), row);
        } else {
            form->addRow(QString::fromUtf8(in.caption), e);
        }
    }
    ChB_ZASILAT_INFORMACE = new QCheckBox(QStringLiteral("Zasílat informace"), this);
    ChB_ZASILAT_INFORMACE->setObjectName(QStringLiteral("ChB_ZASILAT_INFORMACE"));
    form->addRow(QString(), ChB_ZASILAT_INFORMACE);
    BT_Ulozit = new QPushButton(QStringLiteral("Uložit"), this);
    BT_Smazat = new QPushButton(QStringLiteral("Smazat"), this);
    BT_Zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    BT_Ulozit->setObjectName(QStringLiteral("BT_Ulozit"));
    BT_Smazat->setObjectName(QStringLiteral("BT_Smazat"));
    BT_Zavrit->setObjectName(QStringLiteral("BT_Zavrit"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BT_Smazat);
    buttons->addStretch();
    buttons->addWidget(BT_Ulozit);
    buttons->addWidget(BT_Zavrit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(460, sizeHint().height());
    BT_Ulozit->setDefault(true);
    // clicked ignores the bool results; Save and Delete close the dialog themselves only on
    // success, so a failed save leaves it open with the inputs intact.
    connect(BT_Ulozit, &QPushButton::clicked, this, &TEditadresar::Save);
    connect(BT_Smazat, &QPushButton::clicked, this, &TEditadresar::Delete);
    connect(BT_Zavrit, &QPushButton::clicked, this, &QDialog::reject);
    connect(SB_SendMail, &QToolButton::clicked, this, &TEditadresar::SendMail);
}

bool TEditadresar::Load(int key) {
    SpecAddressData a;
    QString error;
    // Key 0 means a new address: nothing is read, and the inputs get the values of a
    // default-initialised SpecAddressData.
    if (key != 0 && !LoadSpecAddress(m_db, key, a, &error)) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    // m_key changes only after a successful read, so a failed load keeps the previous key.
    m_key = key;
    for (auto it = edits.cbegin(); it != edits.cend(); ++it)
        it.value()->setText(a.field(it.key()));
    CB_TYP->setCurrentIndex(a.type);
    ChB_ZASILAT_INFORMACE->setChecked(a.sendInformation);
    // A new address has nothing to delete, so its delete button is hidden.
    BT_Smazat->setVisible(key != 0);
    return true;
}

bool TEditadresar::Save() {
    SpecAddressData a;
    a.id = m_key;
    for (auto it = edits.cbegin(); it != edits.cend(); ++it)
        a.setField(it.key(), it.value()->text());
    a.type = CB_TYP->currentIndex();
    a.sendInformation = ChB_ZASILAT_INFORMACE->isChecked();
    const SpecAddressResult r = SaveSpecAddress(m_db, a);
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    // r.key replaces m_key before the signal, so for a new address the listeners and any later
    // Delete use the key returned by the save.
    m_key = r.key;
    Q_EMIT addressChanged(m_key);
    accept();
    return true;
}

bool TEditadresar::Delete() {
    // An unsaved address (key 0) or a refused question 1026 returns false without touching the
    // database.
    if (m_key == 0 || !prompt().ask(LangText(1026)))
        return false;
    const SpecAddressResult r = DeleteSpecAddress(m_db, m_key);
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    Q_EMIT addressChanged(m_key);
    accept();
    return true;
}

void TEditadresar::SendMail() {
    // When MailToTarget returns an empty string, nothing is opened.
    const QString target = MailToTarget(edits.value(QStringLiteral("EMAIL"))->text());
    if (!target.isEmpty())
        desktopShell().open(target);
}
