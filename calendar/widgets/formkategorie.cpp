/*
 * Edits one calendar category in a dialog: a name, a display order and a colour kept as a Windows
 * colour value in m_colour. Open fills the inputs from the ku_c_kat row, or resets them for key 0.
 * A double-click on the colour square goes through eventFilter to the chooseColour callback. Save
 * or Delete pass the inputs to SaveCategory or DeleteCategory, then emit categoriesChanged and
 * close the dialog on success.
 */
#include "formkategorie.h"

#include "calendar/eventstore.h"
#include "data/mkdataset.h"
#include "data/prompt.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"

#include <QColorDialog>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Windows colour values keep red in the low byte and blue in bits 16 to 23: 0xFF0000 becomes
// QColor(0, 0, 255), and toWindows turns that colour back into 0xFF0000.
QColor fromWindows(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
int toWindows(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
}

TForm_KategorieKalendare::TForm_KategorieKalendare(TSQLDATA &db, QWidget *parent) : TFormLokalizace<QDialog>(parent), m_db(db) {
    setObjectName(QStringLiteral("Form_KategorieKalendare"));
    setWindowTitle(QStringLiteral("Zorva - Edtitace kategorií v kalendáři"));
    // QColorDialog::getColor returns an invalid colour when the user cancels; the value is then
    // left unchanged and false is returned.
    chooseColour = [this](int *colour) {
        const QColor c = QColorDialog::getColor(fromWindows(*colour), this);
        if (!c.isValid())
            return false;
        *colour = toWindows(c);
        return true;
    };
    Edit_NAZEV = new QLineEdit(this);
    Edit_NAZEV->setObjectName(QStringLiteral("Edit_NAZEV"));
    Edit_NAZEV->setMaxLength(50);
    SE_PORADI = new QSpinBox(this);
    SE_PORADI->setObjectName(QStringLiteral("SE_PORADI"));
    SE_PORADI->setRange(-99999, 99999);
    Shape_Barva = new QLabel(this);
    Shape_Barva->setObjectName(QStringLiteral("Shape_Barva"));
    Shape_Barva->setFixedSize(60, 24);
    Shape_Barva->setAutoFillBackground(true);
    Shape_Barva->setFrameShape(QFrame::Box);
    Shape_Barva->setToolTip(QStringLiteral("Barvu změníte dvojklikem"));
    // The label reports no double-click of its own, so the dialog watches its events in
    // eventFilter.
    Shape_Barva->installEventFilter(this);
    BT_Ulozit = new QPushButton(QStringLiteral("Uložit"), this);
    BT_Ulozit->setObjectName(QStringLiteral("BT_Ulozit"));
    BT_Ulozit->setDefault(true);
    BT_Smazat = new QPushButton(QStringLiteral("Smazat"), this);
    BT_Smazat->setObjectName(QStringLiteral("BT_Smazat"));
    BT_Storno = new QPushButton(QStringLiteral("Storno"), this);
    BT_Storno->setObjectName(QStringLiteral("BT_Storno"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Název:"), Edit_NAZEV);
    form->addRow(QStringLiteral("Pořadí v jakém se zobrazuje:"), SE_PORADI);
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(Shape_Barva);
    colourRow->addWidget(new QLabel(QStringLiteral("(dvojklikem změníte)"), this));
    colourRow->addStretch();
    form->addRow(QStringLiteral("Zobrazovaná barva:"), colourRow);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BT_Smazat);
    buttons->addStretch();
    buttons->addWidget(BT_Ulozit);
    buttons->addWidget(BT_Storno);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(440, sizeHint().height());

    connect(BT_Ulozit, &QPushButton::clicked, this, &TForm_KategorieKalendare::Save);
    connect(BT_Smazat, &QPushButton::clicked, this, &TForm_KategorieKalendare::Delete);
    connect(BT_Storno, &QPushButton::clicked, this, &QDialog::reject);
    // Every dialog starts with the same colour that Open uses for a new category.
    SetColour(0xFF0000);
}

void TForm_KategorieKalendare::SetColour(int colour) {
    // Bits above the low 24 are dropped, so -1 is kept as 0xFFFFFF.
    m_colour = colour & 0xFFFFFF;
    QPalette p = Shape_Barva->palette();
    p.setColor(QPalette::Window, fromWindows(m_colour));
    Shape_Barva->setPalette(p);
}

bool TForm_KategorieKalendare::Open(int key) {
    m_key = key;
    // Delete is offered only for a stored category.
    BT_Smazat->setVisible(key != 0);
    if (key == 0) {
        Edit_NAZEV->clear();
        SE_PORADI->setValue(0);
        SetColour(0xFF0000);
        return true;
    }
    TMKDATASET row;
    m_db.FillDataset(QStringLiteral("select KU_C_KAT_NAZEV,KU_C_KAT_BARVA,KU_C_KAT_PORADI from ku_c_kat where ku_c_kat_id=")
                         + QString::number(key) + QLatin1Char(';'),
                     row);
    if (row.RecordCount() < 1) {
        prompt().message(LangText(1050), Prompt::Kind::Error);
        return false;
    }
    Edit_NAZEV->setText(row.ValueByName(1, QStringLiteral("KU_C_KAT_NAZEV")));
    // A value that is not a number reads as 0 through QString::toInt.
    SE_PORADI->setValue(row.ValueByName(1, QStringLiteral("KU_C_KAT_PORADI")).trimmed().toInt());
    SetColour(row.ValueByName(1, QStringLiteral("KU_C_KAT_BARVA")).trimmed().toInt());
    return true;
}

bool TForm_KategorieKalendare::Save() {
    if (Edit_NAZEV->text().trimmed().isEmpty()) {
        prompt().message(QStringLiteral("Zadejte název kategorie."), Prompt::Kind::Error);
        return false;
    }
    // Only an empty or blank name is refused here, and the name is passed on untrimmed.
    const EventWriteResult r = SaveCategory(m_db, m_key, Edit_NAZEV->text(), m_colour, SE_PORADI->value());
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    // Keeps the key the store reports, so Key() names the stored record once a new category has
    // been saved.
    m_key = r.key;
    Q_EMIT categoriesChanged();
    accept();
    return true;
}

bool TForm_KategorieKalendare::Delete() {
    // With key 0 the question is never asked, since the key is checked first.
    if (m_key == 0 || !prompt().ask(LangText(1026)))
        return false;
    const EventWriteResult r = DeleteCategory(m_db, m_key);
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    Q_EMIT categoriesChanged();
    accept();
    return true;
}

bool TForm_KategorieKalendare::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Shape_Barva && event->type() == QEvent::MouseButtonDblClick) {
        int colour = m_colour;
        if (chooseColour && chooseColour(&colour))
            SetColour(colour);
        // The double-click is consumed even when the colour dialog is cancelled or no callback is
        // set; all other events go to the base filter.
        return true;
    }
    return TFormLokalizace<QDialog>::eventFilter(watched, event);
}
