/*
 * Copies or moves one calendar event to other days in a dialog. Prepare loads the source through
 * PrepareEventCopy into m_source and puts its date into every date input. Then a single date, a
 * range of days filtered by weekday, or one of six quick buttons builds an EventCopyRequest and
 * passes it to Run. Run hands the request and two question callbacks to CopyEvent; on success it
 * emits eventsCopied with the new keys and accepts. Prepare must run before any button is used,
 * since every request takes its source from m_source.
 */
#include "formkopieudalost.h"

#include "calendar/calendardates.h"
#include "data/prompt.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "framework/inputrules.h"
#include "framework/widgets/mkeditdc.h"
#include "localisation/langtext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QPushButton *pushButton(QWidget *parent, const char *name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // With auto-default off, a button does not become the dialog's default when it gets focus, so
    // Enter in a date input starts no copy or move.
    b->setAutoDefault(false);
    return b;
}

// The day of a date input, 0 when it holds no valid day.
double dayOf(const TMKEDITDC *edit) {
    // The text is split with the same kind 3 the input was created with, and only the date part is
    // parsed.
    const QDate d = ParseDateText(MkEditSplit(edit->text(), 3).date);
    return d.isValid() ? dateToSerial(d) : 0;
}
}

TForm_Kopie_Udalost::TForm_Kopie_Udalost(TSQLDATA &db, QWidget *parent) : TFormLokalizace<QDialog>(parent), m_db(db) {
    setObjectName(QStringLiteral("Form_Kopie_Udalost"));
    setWindowTitle(QStringLiteral("Zorva - Kopie položky"));
    Label_Nazev = new QLabel(this);
    Label_Nazev->setObjectName(QStringLiteral("Label_Nazev"));
    QFont bold = Label_Nazev->font();
    bold.setBold(true);
    Label_Nazev->setFont(bold);
    Label_Datum = new QLabel(this);
    Label_Datum->setObjectName(QStringLiteral("Label_Datum"));
    Label_Varovani = new QLabel(this);
    Label_Varovani->setObjectName(QStringLiteral("Label_Varovani"));
    Label_Varovani->setStyleSheet(QStringLiteral("color: #b00000;"));
    Label_Varovani->setWordWrap(true);

    RB_JednotlivyZaznam = new QRadioButton(QStringLiteral("Jednotlivý záznam"), this);
    RB_JednotlivyZaznam->setObjectName(QStringLiteral("RB_JednotlivyZaznam"));
    RB_VicenasobnaKopie = new QRadioButton(QStringLiteral("Vícenásobná kopie"), this);
    RB_VicenasobnaKopie->setObjectName(QStringLiteral("RB_VicenasobnaKopie"));
    auto *modes = new QButtonGroup(this);
    modes->addButton(RB_JednotlivyZaznam);
    modes->addButton(RB_VicenasobnaKopie);
    RB_JednotlivyZaznam->setChecked(true);
    MKEDITDC = new TMKEDITDC(3, this);
    MKEDITDC->setObjectName(QStringLiteral("MKEDITDC"));
    MKEDITDC_OD = new TMKEDITDC(3, this);
    MKEDITDC_OD->setObjectName(QStringLiteral("MKEDITDC_OD"));
    MKEDITDC_DO = new TMKEDITDC(3, this);
    MKEDITDC_DO->setObjectName(QStringLiteral("MKEDITDC_DO"));
    const QStringList dayNames{QStringLiteral("Po"), QStringLiteral("Út"), QStringLiteral("St"), QStringLiteral("Čt"),
                               QStringLiteral("Pá"), QStringLiteral("So"), QStringLiteral("Ne")};
    // Pointers to the members let one loop create the seven boxes Monday first, ChB_D1 to ChB_D7;
    // rangeCopy reads them back in that order into weekdays[0] to weekdays[6].
    QList<QCheckBox **> days{&ChB_D1, &ChB_D2, &ChB_D3, &ChB_D4, &ChB_D5, &ChB_D6, &ChB_D7};
    for (int i = 0; i < 7; ++i) {
        *days[i] = new QCheckBox(dayNames.at(i), this);
        (*days[i])->setObjectName(QStringLiteral("ChB_D") + QString::number(i + 1));
        (*days[i])->setChecked(true);
    }
    CB_Ponechat = new QCheckBox(QStringLiteral("Ponechat původní"), this);
    CB_Ponechat->setObjectName(QStringLiteral("CB_Ponechat"));
    CB_Ponechat->setToolTip(QStringLiteral("Určuje jestli má ponechat původní záznam"));
    // Checked by default, so a range operation keeps the source unless the user clears the box.
    CB_Ponechat->setChecked(true);

    BT_Kopiruj = pushButton(this, "BT_Kopiruj", QStringLiteral("Kopíruj"));
    BT_Presun = pushButton(this, "BT_Presun", QStringLiteral("Přesuň"));
    BT_KopirujRozsah = pushButton(this, "BT_KopirujRozsah", QStringLiteral("Kopíruj"));
    BT_PresunNasledujici = pushButton(this, "BT_PresunNasledujici", QStringLiteral("Přesuň na následující den"));
    BT_KopirujNasledujici = pushButton(this, "BT_KopirujNasledujici", QStringLiteral("Kopíruj na následující den"));
    BT_PresunPredchozi = pushButton(this, "BT_PresunPredchozi", QStringLiteral("Přesuň na předchozí den"));
    BT_KopirujPredchozi = pushButton(this, "BT_KopirujPredchozi", QStringLiteral("Kopíruj na předchozí den"));
    BT_PresunTyden = pushButton(this, "BT_PresunTyden", QStringLiteral("Přesuň následující týden"));
    BT_KopirujTyden = pushButton(this, "BT_KopirujTyden", QStringLiteral("Kopíruj následující týden"));
    BT_Cancel = pushButton(this, "BT_Cancel", QStringLiteral("&Cancel"));

    auto *singleBox = new QGroupBox(this);
    auto *singleLayout = new QGridLayout(singleBox);
    singleLayout->addWidget(RB_JednotlivyZaznam, 0, 0, 1, 3);
    singleLayout->addWidget(new QLabel(QStringLiteral("Nový datum"), singleBox), 1, 0);
    singleLayout->addWidget(MKEDITDC, 1, 1);
    singleLayout->addWidget(BT_Kopiruj, 1, 2);
    singleLayout->addWidget(BT_Presun, 1, 3);

    auto *rangeBox = new QGroupBox(this);
    auto *rangeLayout = new QGridLayout(rangeBox);
    rangeLayout->addWidget(RB_VicenasobnaKopie, 0, 0, 1, 4);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Od"), rangeBox), 1, 0);
    rangeLayout->addWidget(MKEDITDC_OD, 1, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Do"), rangeBox), 1, 2);
    rangeLayout->addWidget(MKEDITDC_DO, 1, 3);
    auto *dayRow = new QHBoxLayout;
    for (QCheckBox **d : days)
        dayRow->addWidget(*d);
    dayRow->addStretch();
    rangeLayout->addLayout(dayRow, 2, 0, 1, 4);
    rangeLayout->addWidget(CB_Ponechat, 3, 0, 1, 3);
    rangeLayout->addWidget(BT_KopirujRozsah, 3, 3);

    auto *quick = new QGridLayout;
    quick->addWidget(BT_KopirujPredchozi, 0, 0);
    quick->addWidget(BT_KopirujNasledujici, 0, 1);
    quick->addWidget(BT_KopirujTyden, 0, 2);
    quick->addWidget(BT_PresunPredchozi, 1, 0);
    quick->addWidget(BT_PresunNasledujici, 1, 1);
    quick->addWidget(BT_PresunTyden, 1, 2);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BT_Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_Nazev);
    layout->addWidget(Label_Datum);
    layout->addWidget(singleBox);
    layout->addWidget(rangeBox);
    layout->addLayout(quick);
    layout->addWidget(Label_Varovani);
    layout->addLayout(bottom);

    // The two radio buttons are exclusive, so switching either way toggles this one, and one
    // connection is enough.
    connect(RB_JednotlivyZaznam, &QRadioButton::toggled, this, [this] { applyMode(); });
    connect(BT_Kopiruj, &QPushButton::clicked, this, [this] { single(false); });
    connect(BT_Presun, &QPushButton::clicked, this, [this] { single(true); });
    connect(BT_KopirujRozsah, &QPushButton::clicked, this, &TForm_Kopie_Udalost::rangeCopy);
    // Each button gets its own closure with offset and move copied in, while m_source is read
    // through this at click time, so the source set by Prepare is the one used. Offset 1 is the
    // next day, -1 the previous one, and 7 the same weekday a week later.
    const auto quickButton = [this](int offset, bool move) { return [this, offset, move] { Run(QuickCopyRequest(m_source, offset, move)); }; };
    connect(BT_KopirujNasledujici, &QPushButton::clicked, this, quickButton(1, false));
    connect(BT_PresunNasledujici, &QPushButton::clicked, this, quickButton(1, true));
    connect(BT_KopirujPredchozi, &QPushButton::clicked, this, quickButton(-1, false));
    connect(BT_PresunPredchozi, &QPushButton::clicked, this, quickButton(-1, true));
    connect(BT_KopirujTyden, &QPushButton::clicked, this, quickButton(7, false));
    connect(BT_PresunTyden, &QPushButton::clicked, this, quickButton(7, true));
    connect(BT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    applyMode();
}

bool TForm_Kopie_Udalost::Prepare(int key) {
    QString error;
    // On failure the reason is shown, and ShowEventCopyDialog returns false without opening the
    // dialog.
    if (!PrepareEventCopy(m_db, key, &m_source, &error)) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    Label_Nazev->setText(m_source.title);
    Label_Datum->setText(QStringLiteral("Datum: ") + m_source.date);
    Label_Varovani->setText(m_source.warning);
    // All three date inputs start at the source date, so a single copy defaults to the same day
    // and a range to that one day.
    const QString date = MkEditWiden(m_source.date, 3);
    for (TMKEDITDC *e : {MKEDITDC, MKEDITDC_OD, MKEDITDC_DO})
        e->setText(date);
    RB_JednotlivyZaznam->setChecked(true);
    applyMode();
    return true;
}

void TForm_Kopie_Udalost::applyMode() {
    // The two modes enable disjoint sets of inputs; the quick buttons and Cancel stay enabled in
    // both.
    const bool range = RB_VicenasobnaKopie->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{MKEDITDC, BT_Kopiruj, BT_Presun})
        w->setEnabled(!range);
    for (QWidget *w : std::initializer_list<QWidget *>{MKEDITDC_OD, MKEDITDC_DO, ChB_D1, ChB_D2, ChB_D3, ChB_D4, ChB_D5, ChB_D6, ChB_D7,
                                                       CB_Ponechat, BT_KopirujRozsah})
        w->setEnabled(range);
}

bool TForm_Kopie_Udalost::single(bool move) {
    // A date that does not parse gives 0 and stops here with a message, before any request is
    // built.
    const double day = dayOf(MKEDITDC);
    if (day == 0) {
        prompt().message(QStringLiteral("Zadaný údaj není platný !"), Prompt::Kind::Error);
        return false;
    }
    EventCopyRequest r;
    r.sourceId = m_source.key;
    // Single mode has no keep option: Copy keeps the source and Move does not. The chosen day is
    // both the first and the last day, a range of one day.
    r.keepSource = !move;
    r.firstDay = r.lastDay = day;
    return Run(r);
}

bool TForm_Kopie_Udalost::rangeCopy() {
    EventCopyRequest r;
    r.sourceId = m_source.key;
    r.rangeMode = true;
    r.keepSource = CB_Ponechat->isChecked();
    r.firstDay = dayOf(MKEDITDC_OD);
    r.lastDay = dayOf(MKEDITDC_DO);
    // Both ends must parse, but their order is not checked here.
    if (r.firstDay == 0 || r.lastDay == 0) {
        prompt().message(QStringLiteral("Zadaný údaj není platný !"), Prompt::Kind::Error);
        return false;
    }
    const QList<QCheckBox *> days{ChB_D1, ChB_D2, ChB_D3, ChB_D4, ChB_D5, ChB_D6, ChB_D7};
    for (int i = 0; i < 7; ++i)
        r.weekdays[size_t(i)] = days.at(i)->isChecked();
    return Run(r);
}

bool TForm_Kopie_Udalost::Run(const EventCopyRequest &request) {
    EventCopyQuestions q;
    // The warning about an alarm turned off and the confirmation for many copies are asked only if
    // CopyEvent calls them.
    q.alarmTurnedOff = [](const QString &text) { return prompt().ask(text, Prompt::Kind::Warning); };
    q.manyCopies = [](int count) { return prompt().ask(ManyCopiesQuestion(count), Prompt::Kind::Confirmation); };
    m_result = CopyEvent(m_db, request, q);
    // A cancelled run shows nothing and leaves the dialog open for another choice.
    if (m_result.cancelled)
        return false;
    if (!m_result.ok) {
        // The dialog stays open with the reason.
        prompt().message(m_result.error, Prompt::Kind::Error);
        return false;
    }
    // The signal carries the keys in m_result.newKeys and is emitted before accept closes the
    // dialog.
    Q_EMIT eventsCopied(m_result.newKeys);
    accept();
    return true;
}

bool ShowEventCopyDialog(TSQLDATA &db, int key, QWidget *parent) {
    TForm_Kopie_Udalost dialog(db, parent);
    dialog.FinishCreation();
    if (!dialog.Prepare(key))
        return false;
    // Only a successful Run accepts the dialog, while Cancel and closing the window reject it, so
    // true means a copy or move was made.
    return dialog.exec() == QDialog::Accepted;
}
