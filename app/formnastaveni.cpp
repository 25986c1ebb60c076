/*
 * Edits the calendar colours and the list look held in the current user's settings, in a dialog of
 * two tabs. Each colour lives on a push button: SetColour stores the packed value in the button's
 * "colour" property and paints the button, and ColourOf reads the value back. The buttons are
 * therefore the only copy between ShowStoredValues, which fills them, and ApplyCalendar or
 * ApplyLists, which write them into CurrentUserSettings. The apply methods emit their signal when
 * forced or when a value changed, and every way of closing the dialog runs both of them through
 * done.
 */
#include "formnastaveni.h"

#include "data/usersettings.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// In the order of the user settings: positions 12-24, then 31-33.
const char *const kCalendarColours[][2] = {
    {"JvCB_COLOR_CALEND_PISMO_BEZ_KATEGORIE", "Základní písmo události"},
    {"JvCB_COLOR_CALEND_CARA_POKUD_SE_NEVEJDE", "Čára pokud se úkoly nevejdou"},
    {"JvCB_COLOR_CALEND_PISMO_PRVNI_RADEK", "Písmo první řádek"},
    {"JvCB_COLOR_CALEND_POZADI_PRVNI_RADEK", "Pozadí první řádek"},
    {"JvCB_COLOR_CALEND_PISMO_PRVNI_SLOUPEC", "Písmo první sloupec"},
    {"JvCB_COLOR_CALEND_POZADI_PRVNI_SLOUPEC", "Pozadí první sloupec"},
    {"JvCB_COLOR_CALEND_PISMO_AKTUALNI_DEN", "Písmo aktuální den"},
    {"JvCB_COLOR_CALEND_POZADI_AKTUALNI_DEN", "Pozadí aktuální den"},
    {"JvCB_COLOR_CALEND_POZADI_PRAZDNY_DEN", "Pozadí prázdný den"},
    {"JvCB_COLOR_CALEND_POPREDI_PRAZDNY_DEN", "Popředí prázdný den"},
    {"JvCB_COLOR_CALEND_POZADI_SVATEK_DEN", "Pozadí svátek"},
    {"JvCB_COLOR_CALEND_POPREDI_SVATEK_DEN", "Popředí svátek"},
    {"JvCB_COLOR_CALEND_POZADI_POUZITY_DEN", "Pozadí použitý den"},
    {"JvCB_COLOR_CALEND_POPREDI_NEXISTUJICI_DEN", "Popředí prázdné místo v roce"},
    {"JvCB_COLOR_CALEND_POZADI_NEXISTUJICI_DEN", "Pozadí prázdné místo v roce"},
    {"JvCB_COLOR_CALEND_PISMO_VIKEND_ROK", "Písmo víkendu v roce"},
};
// The first 13 entries of kCalendarColours go to calendarColours[i] and the other 3 of the 16 go
// to yearColours[i - 13]; for example, entry 14 is yearColours[1].
constexpr int kMonthColours = 13;

// Unpacks a value with red in the low byte, green in the next byte and blue in the third, ignoring
// the top byte; 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor toQColor(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The inverse of toQColor, with the top byte left zero, so a colour from the dialog round-trips
// through toQColor unchanged.
int fromQColor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The button is the connection's context, so the handler goes away with the button. The dialog
// opens on the button's own stored colour, and a cancelled dialog returns an invalid colour, which
// leaves the stored value alone.
QPushButton *colourButton(const char *name, QWidget *parent) {
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(60, 22);
    QObject::connect(b, &QPushButton::clicked, b, [b] {
        const QColor chosen = QColorDialog::getColor(toQColor(TFormNastaveni::ColourOf(b)), b->window());
        if (chosen.isValid())
            TFormNastaveni::SetColour(b, fromQColor(chosen));
    });
    return b;
}
}

// A button whose property was never set reads as 0, because an empty QVariant converts to 0.
int TFormNastaveni::ColourOf(const QPushButton *button) { return button->property("colour").toInt(); }

// The property is what the apply methods read; the style sheet only shows it, using the colour's
// "#rrggbb" name.
void TFormNastaveni::SetColour(QPushButton *button, int colour) {
    button->setProperty("colour", colour);
    button->setStyleSheet(QStringLiteral("background-color: ") + toQColor(colour).name() + QLatin1Char(';'));
}

TFormNastaveni::TFormNastaveni(QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("Form_Nastaveni"));
    setWindowTitle(QStringLiteral("ZORVA - Nastavení"));
    auto *outer = new QVBoxLayout(this);
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    outer->addWidget(TabbedNotebook1);

    auto *calendar = new QWidget;
    auto *calendarLayout = new QVBoxLayout(calendar);
    auto *columns = new QHBoxLayout;
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    // 13 / 2 + 1 = 7, so entries 0-6 fill the left column and 7-15 the right one. The buttons are
    // appended to CalendarColours in table order, which the index mapping in the other methods
    // relies on.
    for (int i = 0; i < int(std::size(kCalendarColours)); ++i) {
        QPushButton *b = colourButton(kCalendarColours[i][0], calendar);
        CalendarColours << b;
        (i < kMonthColours / 2 + 1 ? left : right)->addRow(QString::fromUtf8(kCalendarColours[i][1]), b);
    }
    columns->addLayout(left);
    columns->addSpacing(20);
    columns->addLayout(right);
    calendarLayout->addLayout(columns);
    auto *calendarButtons = new QHBoxLayout;
    auto *factory = new QPushButton(QStringLiteral("Tovární nastavení"), calendar);
    factory->setObjectName(QStringLiteral("BT_Tovarni"));
    // Factory values reach only the buttons, so ApplyCalendar follows at once to store them and,
    // being forced, emits calendarApplied.
    connect(factory, &QPushButton::clicked, this, [this] {
        FactorySettings();
        ApplyCalendar();
    });
    auto *applyCalendar = new QPushButton(QStringLiteral("Aplikuj"), calendar);
    applyCalendar->setObjectName(QStringLiteral("BT_AplikujKalendar"));
    connect(applyCalendar, &QPushButton::clicked, this, [this] { ApplyCalendar(); });
    calendarButtons->addWidget(factory);
    calendarButtons->addStretch();
    calendarButtons->addWidget(applyCalendar);
    calendarLayout->addStretch();
    calendarLayout->addLayout(calendarButtons);
    TabbedNotebook1->addTab(calendar, QStringLiteral("Kalendář - Barvy"));

    auto *lists = new QWidget;
    auto *listsLayout = new QVBoxLayout(lists);
    auto *form = new QFormLayout;
    JvCB_ODD_ROW = colourButton("JvCB_ODD_ROW", lists);
    JvCB_EVEN_ROW = colourButton("JvCB_EVEN_ROW", lists);
    SE_ROW_HEIGHT = new QSpinBox(lists);
    SE_ROW_HEIGHT->setObjectName(QStringLiteral("SE_ROW_HEIGHT"));
    SE_ROW_HEIGHT->setRange(10, 100);
    SE_ROW_HEIGHT->setSuffix(QStringLiteral(" px"));
    form->addRow(QStringLiteral("Pozadí lichých řádků"), JvCB_ODD_ROW);
    form->addRow(QStringLiteral("Pozadí sudých řádků"), JvCB_EVEN_ROW);
    form->addRow(QStringLiteral("Výška řádku"), SE_ROW_HEIGHT);
    listsLayout->addLayout(form);
    listsLayout->addStretch();
    auto *applyLists = new QPushButton(QStringLiteral("Aplikuj"), lists);
    applyLists->setObjectName(QStringLiteral("BT_AplikujPrehledy"));
    connect(applyLists, &QPushButton::clicked, this, [this] { ApplyLists(); });
    listsLayout->addWidget(applyLists, 0, Qt::AlignRight);
    TabbedNotebook1->addTab(lists, QStringLiteral("Přehledy"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected and is routed to accept. done runs for either result,
    // including Escape, so both tabs are applied whichever way the dialog closes.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    outer->addWidget(buttons);
}

// A button index below 13 reads calendarColours[i] and the rest read yearColours[i - 13]; button
// 15, for example, shows yearColours[2].
void TFormNastaveni::ShowStoredValues() {
    const UserSettings &s = CurrentUserSettings();
    for (int i = 0; i < CalendarColours.size(); ++i)
        SetColour(CalendarColours[i], i < kMonthColours ? s.calendarColours[i] : s.yearColours[i - kMonthColours]);
    SetColour(JvCB_ODD_ROW, s.oddRowColour);
    SetColour(JvCB_EVEN_ROW, s.evenRowColour);
    SE_ROW_HEIGHT->setValue(s.listRowHeight);
}

// A default-constructed UserSettings supplies the factory colours. Only the calendar buttons
// change, and nothing is stored until an apply.
void TFormNastaveni::FactorySettings() {
    const UserSettings defaults;
    for (int i = 0; i < CalendarColours.size(); ++i)
        SetColour(CalendarColours[i], i < kMonthColours ? defaults.calendarColours[i] : defaults.yearColours[i - kMonthColours]);
}

void TFormNastaveni::ApplyCalendar(bool always) {
    UserSettings &s = CurrentUserSettings();
    // The copy taken before writing lets the comparison afterwards tell whether any colour really
    // changed, so closing without edits emits nothing.
    const UserSettings before = s;
    for (int i = 0; i < CalendarColours.size(); ++i)
        (i < kMonthColours ? s.calendarColours[i] : s.yearColours[i - kMonthColours]) = ColourOf(CalendarColours[i]);
    if (always || !(s == before))
        Q_EMIT calendarApplied();
}

void TFormNastaveni::ApplyLists(bool always) {
    UserSettings &s = CurrentUserSettings();
    const UserSettings before = s;
    s.oddRowColour = ColourOf(JvCB_ODD_ROW);
    s.evenRowColour = ColourOf(JvCB_EVEN_ROW);
    // The height comes from the spin box, which keeps it within 10-100.
    s.listRowHeight = SE_ROW_HEIGHT->value();
    if (always || !(s == before))
        Q_EMIT listsApplied();
}

// Both applies run with always false, so a signal goes out only for a tab whose values differ from
// the stored ones; the base done then closes the dialog.
void TFormNastaveni::done(int result) {
    ApplyCalendar(false);
    ApplyLists(false);
    TFormLokalizace<QDialog>::done(result);
}
