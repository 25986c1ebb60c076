/*
 * Edits the colour of one day in KU_BARVA. The constructor reads the stored colour, first the row
 * of the current user and then the row of user 0, and checks "Pro všechny" only when just the
 * latter exists; the colour is kept in m_colour as a Windows value (red in the low byte) and shown
 * on Shape_Barva. Save and Delete act on the row of user 0 or of the current user, as the check
 * box stands when they run.
 */
#include "daycolourdialog.h"

#include "calendar/calendardates.h"
#include "calendar/monthgriddata.h"
#include "calendar/widgets/monthviewpaint.h"
#include "data/prompt.h"
#include "data/sqldata.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <optional>

TForm_NastaveniBarvy::TForm_NastaveniBarvy(TSQLDATA &db, double day, int userId, QWidget *parent)
    : QDialog(parent), m_db(db), m_day(day), m_user(userId) {
    setObjectName(QStringLiteral("Form_NastaveniBarvy"));
    setWindowTitle(QStringLiteral("ZORVA - Nastavení barvy"));
    auto *layout = new QGridLayout(this);
    Label_Datum = new QLabel(FormatDate(DateForm::CzechDate, day), this);
    layout->addWidget(Label_Datum, 0, 0, 1, 2);
    Shape_Barva = new QPushButton(this);
    Shape_Barva->setObjectName(QStringLiteral("Shape_Barva"));
    Shape_Barva->setFixedSize(60, 40);
    layout->addWidget(Shape_Barva, 1, 0);
    ChB_ProVsechny = new QCheckBox(QStringLiteral("Pro všechny "), this);
    ChB_ProVsechny->setObjectName(QStringLiteral("ChB_ProVsechny"));
    ChB_ProVsechny->setToolTip(QStringLiteral("Určuje jestli se má nastavení použít pro všechny uživatele"));
    layout->addWidget(ChB_ProVsechny, 1, 1);
    BT_Ulozit = new QPushButton(QStringLiteral("&Uložit"), this);
    BT_Smazat = new QPushButton(QStringLiteral("&Smazat"), this);
    layout->addWidget(BT_Ulozit, 2, 0);
    layout->addWidget(BT_Smazat, 2, 1);

    // The user's own colour, or else the one for everybody with "Pro všechny" checked.
    auto stored = [this](int who) -> std::optional<int> {
        // Only the first row found counts; a value that is not a number reads as 0.
        QStringList rows;
        m_db.SelectList(QStringLiteral("Select BARVA from KU_BARVA where (datum=") + DateTextToSQL(ShortDateText(m_day))
                            + QStringLiteral(") and (ADRESAR_ZAKL_ID=") + QString::number(who) + QLatin1Char(')'),
                        false, rows, QStringLiteral("\t"));
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first().trimmed().toInt();
    };
    std::optional<int> colour = stored(m_user);
    // A colour of the user's own leaves "Pro všechny" unchecked even when a row for everybody
    // exists too.
    if (!colour) {
        colour = stored(0);
        ChB_ProVsechny->setChecked(colour.has_value());
    }
    // With no row at all the square shows the same default m_colour starts with.
    SetColour(colour.value_or(16777215));

    connect(Shape_Barva, &QPushButton::clicked, this, [this] {
        // A cancelled colour dialog returns an invalid colour and nothing changes; otherwise the
        // value is packed red-low, so red 255 and green 128 give 33023.
        const QColor c = QColorDialog::getColor(CalendarColour(m_colour), this);
        if (c.isValid())
            SetColour(c.red() | (c.green() << 8) | (c.blue() << 16));
    });
    connect(BT_Ulozit, &QPushButton::clicked, this, [this] { Save(); });
    connect(BT_Smazat, &QPushButton::clicked, this, [this] { Delete(); });
}

void TForm_NastaveniBarvy::SetColour(int colour) {
    m_colour = colour;
    Shape_Barva->setStyleSheet(QStringLiteral("background-color: ") + CalendarColour(colour).name() + QLatin1Char(';'));
}

bool TForm_NastaveniBarvy::Save() {
    // Saving for everybody writes the row of user 0 and leaves the user's own row in place, which
    // the constructor still prefers next time.
    const QString error = SaveDayColour(m_db, m_day, ChB_ProVsechny->isChecked() ? 0 : m_user, m_colour);
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    accept();
    return true;
}

bool TForm_NastaveniBarvy::Delete() {
    // Deletes one row only: after deleting the user's own colour, a colour for everybody shows the
    // next time the dialog opens.
    const QString error = DeleteDayColour(m_db, m_day, ChB_ProVsechny->isChecked() ? 0 : m_user);
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    accept();
    return true;
}
