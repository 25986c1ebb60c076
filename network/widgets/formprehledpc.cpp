/*
 * Builds the computer overview dialog around a ComputerList, which does the listing, address
 * lookup, answer timing and message sending. The dialog only shows the list's lines and note, and
 * passes it the selected rows and the message text. The dialog fills the list with names when the
 * program shows it, with addresses on "IP adresy", and with answer times as well on "Ping". Each
 * long call runs under a wait cursor, and a non-empty error text from a send reaches the user as
 * an error prompt.
 */
#include "formprehledpc.h"

#include "data/prompt.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Makes a named button with a tooltip. Auto-default is off, so a button that takes focus does not
// become the one that Enter presses in the dialog.
QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// Sets the wait cursor for the guard's lifetime and restores it when the scope ends, also when the
// guarded call throws. Override cursors stack, so each guard pushes and pops exactly one.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// The settings and the resolver are moved into the list; the header gives HostAddress as the
// default resolver.
TForm_PREHLED_PC::TForm_PREHLED_PC(ComputerListSettings settings, QWidget *parent, ComputerList::Resolver resolve)
    : TFormLokalizace<QDialog>(parent), m_list(std::move(settings), std::move(resolve)) {
    setObjectName(QStringLiteral("Form_PREHLED_PC"));
    setWindowTitle(QStringLiteral("ZORVA - Přehled počítačů v síti "));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Extended selection lets several computers be marked for "Odeslat vybraným".
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BitBtn_IP = button(this, "BitBtn_IP", QStringLiteral("IP adresy"), QStringLiteral("Doplní ke jménům IP adresy"));
    BitBtn_Ping = button(this, "BitBtn_Ping", QStringLiteral("Ping"), QStringLiteral("Udělá ping na všechny PC"));
    Label_Poznamka = new QLabel(this);
    Label_Poznamka->setObjectName(QStringLiteral("Label_Poznamka"));
    Label_Poznamka->setWordWrap(true);
    // The note stays hidden until FillList gets a non-empty note from the list.
    Label_Poznamka->hide();

    GroupBox1 = new QGroupBox(QStringLiteral("Odeslání zprávy"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit_ZPRAVA = new QLineEdit(GroupBox1);
    Edit_ZPRAVA->setObjectName(QStringLiteral("Edit_ZPRAVA"));
    BitBtn_ODESLE_NETSEND_VYBRANYM = button(GroupBox1, "BitBtn_ODESLE_NETSEND_VYBRANYM", QStringLiteral("Odeslat vybraným"),
                                            QStringLiteral("Odešle zprávu na označené počítače příkazem NET SEND."));
    BitBtn_ODESLE_NETSEND_VSEM = button(GroupBox1, "BitBtn_ODESLE_NETSEND_VSEM", QStringLiteral("Odeslat všem"),
                                        QStringLiteral("Odešle zprávu na všechny počítače příkazem NET SEND. "));
    auto *groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(Edit_ZPRAVA);
    auto *sendRow = new QHBoxLayout;
    sendRow->addWidget(BitBtn_ODESLE_NETSEND_VYBRANYM);
    sendRow->addWidget(BitBtn_ODESLE_NETSEND_VSEM);
    sendRow->addStretch();
    groupLayout->addLayout(sendRow);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(ListBox1, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(BitBtn_IP);
    side->addWidget(BitBtn_Ping);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top, 1);
    layout->addWidget(Label_Poznamka);
    layout->addWidget(GroupBox1);
    resize(520, 420);

    connect(BitBtn_IP, &QPushButton::clicked, this, &TForm_PREHLED_PC::BitBtn_IPClick);
    connect(BitBtn_Ping, &QPushButton::clicked, this, &TForm_PREHLED_PC::BitBtn_PingClick);
    connect(BitBtn_ODESLE_NETSEND_VYBRANYM, &QPushButton::clicked, this, &TForm_PREHLED_PC::BitBtn_ODESLE_NETSEND_VYBRANYMClick);
    connect(BitBtn_ODESLE_NETSEND_VSEM, &QPushButton::clicked, this, &TForm_PREHLED_PC::BitBtn_ODESLE_NETSEND_VSEMClick);
}

void TForm_PREHLED_PC::showEvent(QShowEvent *event) {
    TFormLokalizace<QDialog>::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised dialog is
    // restored. Only a show by the program refills the list, so restoring the window neither
    // reruns the slow listing nor drops the addresses and answer times already gathered.
    if (!event->spontaneous())
        FillList(false, false);
}

void TForm_PREHLED_PC::FillList(bool addresses, bool answerTimes) {
    WaitCursor wait;
    // The widget is cleared and refilled as a whole from lines(), so a row index is the same as a
    // position in the list's lines.
    ListBox1->clear();
    m_list.FillList(addresses, answerTimes);
    ListBox1->addItems(m_list.lines());
    Label_Poznamka->setText(m_list.note());
    Label_Poznamka->setVisible(!m_list.note().isEmpty());
}

void TForm_PREHLED_PC::BitBtn_ODESLE_NETSEND_VYBRANYMClick() {
    // Collects the selected row indices in ascending order. When nothing is selected, the empty
    // list is passed on as it is.
    QList<int> rows;
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected())
            rows << i;
    QString error;
    {
        WaitCursor wait;
        error = m_list.SendToSelected(rows, Edit_ZPRAVA->text());
    }
    report(error);
}

void TForm_PREHLED_PC::BitBtn_ODESLE_NETSEND_VSEMClick() {
    QString error;
    {
        WaitCursor wait;
        error = m_list.SendToAll(Edit_ZPRAVA->text());
    }
    report(error);
}

// An empty text means success, and nothing is shown.
void TForm_PREHLED_PC::report(const QString &error) {
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
}
