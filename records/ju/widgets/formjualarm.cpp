/*
 * TFormJUAlarm shows one JU and records which button closed it. JuAlarmWindows creates the window
 * once, fills it, centres it on the primary screen and runs it modally, returning the recorded
 * choice. Because showEvent resets the choice to Ok on every show, closing from the title bar
 * counts as Ok. Fill decides from the JU which of the source and postpone buttons are visible.
 */
#include "formjualarm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFormJUAlarm::TFormJUAlarm(QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("FormJUAlarm"));
    setWindowTitle(QStringLiteral("Zorva"));
    // Seen even while the main window sits in the tray.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    resize(371, 290);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Every label lets the user select its text with the mouse, so it can be copied.
    auto label = [this](const char *name) {
        auto *l = new QLabel(GroupBox1);
        l->setObjectName(QLatin1String(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    LabelPopisOkna = label("LabelPopisOkna");
    LabelDatum = label("LabelDatum");
    LabelCas = label("LabelCas");
    LabelNazev = label("LabelNazev");
    QFont bold = LabelPopisOkna->font();
    bold.setBold(true);
    for (QLabel *l : {LabelPopisOkna, LabelDatum, LabelCas})
        l->setFont(bold);
    LabelPopisOkna->setStyleSheet(QStringLiteral("color: navy;"));
    LabelNazev->setWordWrap(true);
    LabelNazev->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text label keeps this minimum, so long wrapped text has room before the window has to
    // grow.
    LabelNazev->setMinimumSize(329, 105);
    auto *box = new QVBoxLayout(GroupBox1);
    box->addWidget(LabelPopisOkna);
    auto *moment = new QHBoxLayout;
    moment->addWidget(LabelDatum);
    moment->addWidget(LabelCas);
    moment->addStretch();
    box->addLayout(moment);
    // Stretch 1 gives the text label all extra height when the window is resized.
    box->addWidget(LabelNazev, 1);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Button10Minut = button("Button10Minut", QStringLiteral("za 10 minut"));
    Button1Hodina = button("Button1Hodina", QStringLiteral("za 1 hodinu"));
    ButtonZitra = button("ButtonZitra", QStringLiteral("zítra"));
    ButtonZobraz = button("ButtonZobraz", QStringLiteral("Zobraz"));
    ButtonZobraz->setToolTip(QStringLiteral("Zobrazí událost která vyvolala tuto hlášku"));
    ButtonOK = button("ButtonOK", QStringLiteral("OK"));
    // As the default button, OK is pressed by Enter.
    ButtonOK->setDefault(true);

    auto *buttons = new QGridLayout;
    buttons->addWidget(Button10Minut, 0, 0);
    buttons->addWidget(Button1Hodina, 1, 0);
    buttons->addWidget(ButtonZitra, 2, 0);
    buttons->addWidget(ButtonZobraz, 0, 2);
    buttons->addWidget(ButtonOK, 2, 2);
    // The empty middle column takes the spare width, pushing the postpone buttons left and Zobraz
    // and OK right.
    buttons->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);

    // Every button goes through choose, which stores the choice and then accepts, so exec returns
    // after any of them.
    connect(Button10Minut, &QPushButton::clicked, this, [this] { choose(JuChoice::In10Minutes); });
    connect(Button1Hodina, &QPushButton::clicked, this, [this] { choose(JuChoice::In1Hour); });
    connect(ButtonZitra, &QPushButton::clicked, this, [this] { choose(JuChoice::Tomorrow); });
    connect(ButtonZobraz, &QPushButton::clicked, this, [this] { choose(JuChoice::ShowSource); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { choose(JuChoice::Ok); });
}

void TFormJUAlarm::Fill(const JuShown &ju) {
    LabelPopisOkna->setText(ju.heading);
    // The day is shown without leading zeros.
    LabelDatum->setText(ju.date.toString(QStringLiteral("d.M.yyyy")));
    LabelCas->setText(ju.time);
    LabelNazev->setText(ju.text);
    // A hidden button cannot be chosen, so a JU without a source or postpone option never returns
    // that choice.
    ButtonZobraz->setVisible(ju.canShowSource());
    Button10Minut->setVisible(ju.canPostpone());
    Button1Hodina->setVisible(ju.canPostpone());
    ButtonZitra->setVisible(ju.canPostpone());
}

void TFormJUAlarm::showEvent(QShowEvent *event) {
    // The window is reused, so without this a close from the title bar, which does not go through
    // choose, would return the previous JU's choice.
    m_choice = JuChoice::Ok;
    TFormLokalizace<QDialog>::showEvent(event);
    // Enter confirms; a postpone is always a deliberate click.
    ButtonOK->setFocus();
}

void TFormJUAlarm::choose(JuChoice choice) {
    m_choice = choice;
    accept();
}

// The window is created without a parent, so this object deletes it itself.
JuAlarmWindows::~JuAlarmWindows() { delete m_window; }

JuChoice JuAlarmWindows::ShowJu(const JuShown &ju) {
    if (!m_window)
        m_window = CreateLocalised<TFormJUAlarm>(nullptr);
    m_window->Fill(ju);
    // availableGeometry leaves out the taskbar. Subtracting the window's own centre from the
    // screen's centre puts the window in the middle.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        m_window->move(screen->availableGeometry().center() - m_window->rect().center());
    // exec blocks until a button or the close button ends the dialog.
    m_window->exec();
    return m_window->Choice();
}
