/*
 * Edits one row of the address category list and supplies the colour square it shows. ColourSquare
 * keeps a Windows colour integer and paints it as its background; a double-click runs chooseColour
 * and emits colourChanged only when the colour really changed. The dialog needs Load before it is
 * shown: Load fills the inputs and sets m_key, while Save and Delete call the category store with
 * m_key. On success they emit categoriesChanged and then accept.
 */
#include "addresscategorydialog.h"

#include "data/prompt.h"
#include "localisation/langtext.h"
#include "records/address/addressstore.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// A Windows colour keeps red in the low byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor fromWindows(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The inverse of fromWindows; the alpha channel is dropped.
int toWindows(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
}

ColourSquare::ColourSquare(QWidget *parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFixedSize(48, 24);
    setToolTip(QStringLiteral("Dvojklikem změníte barvu"));
    // The default chooser opens the colour dialog on the current colour. A cancelled dialog
    // returns an invalid colour, so false comes back and *colour is left as it was.
    chooseColour = [this](int *colour) {
        const QColor c = QColorDialog::getColor(fromWindows(*colour), this);
        if (!c.isValid())
            return false;
        *colour = toWindows(c);
        return true;
    };
    // Starts at 0 so the painted background matches m_colour before Load sets the real value.
    SetColour(0);
}

void ColourSquare::SetColour(int colour) {
    m_colour = colour;
    QPalette p = palette();
    // With autoFillBackground on, the Window role is what fills the frame's inside.
    p.setColor(QPalette::Window, fromWindows(colour));
    setPalette(p);
}

// A disabled square ignores double-clicks, so a read-only dialog cannot change the colour.
void ColourSquare::mouseDoubleClickEvent(QMouseEvent *) {
    if (!isEnabled())
        return;
    int colour = m_colour;
    // chooseColour may have been replaced or emptied; the check keeps an empty std::function from
    // being called. Choosing the same colour again emits nothing.
    if (chooseColour && chooseColour(&colour) && colour != m_colour) {
        SetColour(colour);
        Q_EMIT colourChanged();
    }
}

TFormEditCiselnikAdresarKategorie::TFormEditCiselnikAdresarKategorie(TSQLDATA &db, QWidget *parent)
    : TFormLokalizace<QDialog>(parent), m_db(db) {
    setObjectName(QStringLiteral("FormEditCiselnikAdresarKategorie"));
    setWindowTitle(QStringLiteral("Zorva - Edtitace kategorií v adresáři"));
    Edit_NAZEV = new QLineEdit(this);
    Edit_NAZEV->setObjectName(QStringLiteral("Edit_NAZEV"));
    Edit_NAZEV->setMaxLength(50);
    SpinEdit_PORADI = new QSpinBox(this);
    SpinEdit_PORADI->setObjectName(QStringLiteral("SpinEdit_PORADI"));
    // The display order accepts 0 to 99999.
    SpinEdit_PORADI->setRange(0, 99999);
    Shape_BARVA = new ColourSquare(this);
    Shape_BARVA->setObjectName(QStringLiteral("Shape_BARVA"));
    BT_Ulozit = new QPushButton(QStringLiteral("Uložit"), this);
    BT_Ulozit->setObjectName(QStringLiteral("BT_Ulozit"));
    BT_Smazat = new QPushButton(QStringLiteral("Smazat"), this);
    BT_Smazat->setObjectName(QStringLiteral("BT_Smazat"));
    BT_Zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    BT_Zavrit->setObjectName(QStringLiteral("BT_Zavrit"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Název:"), Edit_NAZEV);
    form->addRow(QStringLiteral("Pořadí:"), SpinEdit_PORADI);
    form->addRow(QStringLiteral("Barva:"), Shape_BARVA);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BT_Smazat);
    buttons->addStretch();
    buttons->addWidget(BT_Ulozit);
    buttons->addWidget(BT_Zavrit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(380, sizeHint().height());
    // Enter in the dialog triggers Save.
    BT_Ulozit->setDefault(true);
    connect(BT_Ulozit, &QPushButton::clicked, this, &TFormEditCiselnikAdresarKategorie::Save);
    connect(BT_Smazat, &QPushButton::clicked, this, &TFormEditCiselnikAdresarKategorie::Delete);
    // Close only rejects; nothing is written.
    connect(BT_Zavrit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormEditCiselnikAdresarKategorie::Load(int key) {
    AddressCategory category;
    // Key 0 skips the database, and the inputs show a default-constructed AddressCategory. A
    // failed load returns before m_key is touched.
    if (key != 0 && !LoadAddressCategory(m_db, key, category)) {
        prompt().message(LangText(1050), Prompt::Kind::Error);
        return false;
    }
    m_key = key;
    Edit_NAZEV->setText(category.name);
    SpinEdit_PORADI->setValue(category.order);
    Shape_BARVA->SetColour(category.colour);
    // Only an existing category can be deleted.
    BT_Smazat->setVisible(key != 0);
    return true;
}

bool TFormEditCiselnikAdresarKategorie::Save() {
    // m_key 0 asks the store to create a row; the key it returns is kept in m_key, so Key()
    // reports the new key after the dialog closes.
    const AddressWriteResult r = SaveAddressCategory(m_db, m_key, Edit_NAZEV->text(), Shape_BARVA->Colour(), SpinEdit_PORADI->value());
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    m_key = r.key;
    Q_EMIT categoriesChanged();
    accept();
    return true;
}

bool TFormEditCiselnikAdresarKategorie::Delete() {
    // A new category returns at once without asking. Declining the confirmation (text 1026) also
    // returns false, with no message.
    if (m_key == 0 || !prompt().ask(LangText(1026)))
        return false;
    const AddressWriteResult r = DeleteAddressCategory(m_db, m_key);
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    // Emitted before accept, so receivers reload while the dialog is still open and before exec
    // returns.
    Q_EMIT categoriesChanged();
    accept();
    return true;
}
