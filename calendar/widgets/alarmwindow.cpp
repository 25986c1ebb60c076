/*
 * Shows each alarm the scheduler reports as a window of its own. AlarmWindows is the scheduler's
 * sink: for each due item it creates a TForm_ALARM, copies its two callbacks into it, fills it
 * from the database and keeps a guarded pointer to it. The window's buttons then use those
 * callbacks to store the last fired moment and to ask for the item's editor; reports become
 * messages shown once the event loop runs again.
 */
#include "alarmwindow.h"

#include "data/prompt.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TForm_ALARM::TForm_ALARM(QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("Form_ALARM"));
    setWindowTitle(QStringLiteral("Zorva - Alarm"));
    // Closing frees the window; its QPointer in m_windows then turns null, which is why Windows()
    // and the destructor skip closed ones.
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own in the taskbar, with a dialog's border.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *form = new QFormLayout;
    // Every label is mouse-selectable, so key, date and title can be copied out of the window.
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    Label_Klic = label("Label_Klic");
    Label_Datum = label("Label_Datum");
    Label_Cas = label("Label_Cas");
    Label_Nazev = label("Label_Nazev");
    Label_Nazev->setWordWrap(true);
    QFont bold = Label_Nazev->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label_Nazev->setFont(bold);
    Label_Alarm = label("Label_Alarm");
    form->addRow(QString(), Label_Klic);
    form->addRow(QStringLiteral("Datum:"), Label_Datum);
    form->addRow(QStringLiteral("Čas"), Label_Cas);
    form->addRow(QStringLiteral("Událost"), Label_Nazev);
    form->addRow(QStringLiteral("Alarm"), Label_Alarm);
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    BitBtn_Zavrit = button("BitBtn_Zavrit", QStringLiteral("&Zavřít"));
    BitBtn_ZavritUkazat = button("BitBtn_ZavritUkazat", QStringLiteral("Z&avřít a ukázat událost"));
    BitBtn_Ukazat = button("BitBtn_Ukazat", QStringLiteral("&Ukázat událost"));
    // Enter triggers "&Zavřít", which also stores the last fired moment.
    BitBtn_Zavrit->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn_Zavrit);
    buttons->addWidget(BitBtn_ZavritUkazat);
    buttons->addWidget(BitBtn_Ukazat);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(BitBtn_Zavrit, &QPushButton::clicked, this, &TForm_ALARM::CloseAndStore);
    connect(BitBtn_ZavritUkazat, &QPushButton::clicked, this, &TForm_ALARM::CloseAndShow);
    connect(BitBtn_Ukazat, &QPushButton::clicked, this, &TForm_ALARM::ShowItem);
    setMinimumWidth(420);
}

void TForm_ALARM::Fill(TSQLDATA &db, const QString &table, int key) {
    // Table and key are kept before the read, so "Ukázat událost" still has them when the item no
    // longer exists.
    m_table = table;
    m_key = key;
    const AlarmDetails d = ReadAlarmDetails(db, table, key);
    Label_Klic->setText(QString::number(key));
    Label_Datum->setText(d.date);
    Label_Cas->setText(d.time);
    Label_Nazev->setText(d.found ? d.title : QStringLiteral("(položka již neexistuje)"));
    Label_Alarm->setText(d.alarm);
    // The size is fixed first so that rect() is the final one when the window is centred on the
    // primary screen.
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm_ALARM::CloseAndStore() {
    if (storeLastFired)
        storeLastFired();
    close();
}

void TForm_ALARM::CloseAndShow() {
    // Order: store the last fired moment, ask for the item, then close.
    if (storeLastFired)
        storeLastFired();
    ShowItem();
    close();
}

void TForm_ALARM::ShowItem() {
    // Without an openItem callback the button does nothing; the window stays open either way.
    if (openItem)
        openItem(m_table, m_key);
}

AlarmWindows::AlarmWindows(TSQLDATA &db, QObject *parent) : QObject(parent), m_db(db) {}

AlarmWindows::~AlarmWindows() {
    // A closed window's pointer is null here, and deleting null does nothing.
    for (const QPointer<TForm_ALARM> &w : m_windows)
        delete w.data();
}

void AlarmWindows::showAlarm(const AlarmItem &item) {
    // No parent, so each window stands on its own; the callbacks are copied now, so changing
    // AlarmWindows's callbacks later does not reach windows already open.
    auto *w = CreateLocalised<TForm_ALARM>(nullptr);
    w->storeLastFired = storeLastFired;
    w->openItem = openItem;
    w->Fill(m_db, item.table, item.key);
    // Several alarms of one moment: each window a little below the previous one, none hidden.
    const int open = int(Windows().size());
    w->move(w->pos() + QPoint(24, 24) * open);
    m_windows << w;
    w->show();
    w->raise();
    w->activateWindow();
}

void AlarmWindows::report(AlarmReport kind, const QString &text) {
    // Only Error12485 is shown as an error, every other kind as a warning; text and kind are
    // captured by value because the message runs after this call returns.
    const Prompt::Kind how = kind == AlarmReport::Error12485 ? Prompt::Kind::Error : Prompt::Kind::Warning;
    QTimer::singleShot(0, this, [text, how] { prompt().message(text, how); });
}

QList<TForm_ALARM *> AlarmWindows::Windows() const {
    QList<TForm_ALARM *> out;
    for (const QPointer<TForm_ALARM> &w : m_windows)
        if (w)
            out << w.data();
    return out;
}
