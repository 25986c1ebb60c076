/*
 * Builds the time dialog and runs one SNTP query at a time. ask parses the server field, starts an
 * SntpClient in the background and disables both buttons. showAnswer is called on the client's
 * finished signal; it turns the result into label texts through ReportQuery, which gets the flag
 * that tells it to set the clock when the query came from "Nastav čas". A non-null m_client marks
 * a query in flight. answered is emitted after each attempt, also when the field does not parse.
 */
#include "formsynchronizacecasu.h"

#include "network/clocksync.h"
#include "network/sntpclient.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm_Synchronizacecasu::TForm_Synchronizacecasu(const QString &server, QWidget *parent)
    : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("Form_Synchronizacecasu"));
    setWindowTitle(QStringLiteral("Synchronizace času"));

    Edit_IPAdresa = new QLineEdit(server, this);
    Edit_IPAdresa->setObjectName(QStringLiteral("Edit_IPAdresa"));
    auto *label = new QLabel(QStringLiteral("IP adresa  SNTP serveru"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(Edit_IPAdresa);

    BitBtn_ZjistiCas = new QPushButton(QStringLiteral("&Zjisti čas"), this);
    BitBtn_ZjistiCas->setObjectName(QStringLiteral("BitBtn_ZjistiCas"));
    BitBtn_ZjistiCas->setAutoDefault(false);
    BitBtn_NastavCas = new QPushButton(QStringLiteral("&Nastav čas"), this);
    BitBtn_NastavCas->setObjectName(QStringLiteral("BitBtn_NastavCas"));
    BitBtn_NastavCas->setAutoDefault(false);

    // Result labels are bold, 1.2 times the normal size, and selectable so that the shown times
    // can be copied.
    auto result = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        l->setFont(f);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    Label_UTC = result("Label_UTC");
    Label_Lokalni = result("Label_Lokalni");
    Label_Info = new QLabel(this);
    Label_Info->setObjectName(QStringLiteral("Label_Info"));
    Label_Info->setWordWrap(true);
    Label_Info->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Edit_IPAdresa);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn_ZjistiCas);
    buttons->addWidget(BitBtn_NastavCas);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addSpacing(8);
    layout->addWidget(Label_UTC);
    layout->addWidget(Label_Lokalni);
    layout->addWidget(Label_Info);
    layout->addStretch();
    resize(480, 260);

    connect(BitBtn_ZjistiCas, &QPushButton::clicked, this, &TForm_Synchronizacecasu::BitBtn_ZjistiCasClick);
    connect(BitBtn_NastavCas, &QPushButton::clicked, this, &TForm_Synchronizacecasu::BitBtn_NastavCasClick);
}

void TForm_Synchronizacecasu::ask(bool setClock) {
    // A query in flight is never restarted. The buttons are disabled meanwhile, so this check
    // guards direct calls.
    if (m_client)
        return;
    // Port 123 is the default; ParseTimeServer may replace it when the field holds "server:port".
    quint16 port = 123;
    if (!ParseTimeServer(Edit_IPAdresa->text(), &m_host, &port)) {
        Label_UTC->setText(QStringLiteral("Nepodařilo se navázat spojení !"));
        Label_Lokalni->clear();
        Label_Info->setText(QStringLiteral("Zadejte název nebo IP adresu serveru (případně s portem: server:port)."));
        Q_EMIT answered();
        return;
    }
    // The flag is kept because the answer arrives later, in showAnswer.
    m_setClock = setClock;
    BitBtn_ZjistiCas->setEnabled(false);
    BitBtn_NastavCas->setEnabled(false);
    Label_Info->setText(QStringLiteral("Čekám na odpověď serveru…"));
    // This cursor is restored only in showAnswer, when the client has finished.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // As a child of the dialog, the client is destroyed with it.
    m_client = new SntpClient(this);
    connect(m_client, &SntpClient::finished, this, &TForm_Synchronizacecasu::showAnswer);
    m_client->start(m_host, port, timeoutMs);
}

void TForm_Synchronizacecasu::showAnswer(const SntpResult &result) {
    QApplication::restoreOverrideCursor();
    // deleteLater rather than delete, because this runs inside the client's own finished signal.
    // Clearing m_client lets the next ask start.
    m_client->deleteLater();
    m_client = nullptr;
    // m_host is the host that ParseTimeServer extracted in ask.
    const ClockReport report = ReportQuery(m_host, result, m_setClock);
    Label_UTC->setText(report.utcLabel);
    Label_Lokalni->setText(report.localLabel);
    Label_Info->setText(report.note);
    BitBtn_ZjistiCas->setEnabled(true);
    BitBtn_NastavCas->setEnabled(true);
    Q_EMIT answered();
}
