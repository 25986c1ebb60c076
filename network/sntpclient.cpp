/*
 * Runs one SNTP exchange on the Qt event loop. start takes a literal address or resolves the name,
 * send writes a request with a random transmit value on a new UDP socket, readAnswers checks the
 * datagrams and computes offset and delay, and fail and finish end the exchange. The timer started
 * in start bounds the whole exchange, lookup included. Every path ends in finish, whose m_done
 * check lets finished() go out once per start. QueryServerTime wraps this into a blocking call.
 */
#include "sntpclient.h"

#include "platform/clock.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QUdpSocket>

qint64 SntpResult::offsetMs() const {
    // Rounds half away from zero in both signs: 1500000 ns gives 2, −1500000 ns gives −2, and
    // 1499999 ns gives 1.
    return offsetNs >= 0 ? (offsetNs + 500000) / 1000000 : -((-offsetNs + 500000) / 1000000);
}

SntpClient::SntpClient(QObject *parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // If an answer with another originate came in, the timeout names that rather than silence.
        if (m_discarded == SntpResult::Failure::OriginateMismatch)
            fail(m_discarded, QStringLiteral("Server %1 poslal jen odpovědi, které nepatří k tomuto dotazu").arg(m_server));
        else
            fail(SntpResult::Failure::Timeout,
                 QStringLiteral("Server %1 neodpověděl do %2 ms").arg(m_server, QString::number(m_timeoutMs)));
    });
}

SntpClient::~SntpClient() {
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
}

void SntpClient::start(const QString &server, quint16 port, int timeoutMs) {
    m_server = server.trimmed();
    m_port = port;
    m_timeoutMs = timeoutMs;
    // Clearing m_done arms finish for this run, and m_discarded goes back to plain Timeout.
    m_done = false;
    m_discarded = SntpResult::Failure::Timeout;
    if (m_server.isEmpty()) {
        // The timer is not started on this path: finished() is emitted inside start itself.
        fail(SntpResult::Failure::Resolve, QStringLiteral("Není zadán žádný server"));
        return;
    }
    // The timer starts before any lookup, so a slow resolver uses up the same timeout.
    m_timer.start(timeoutMs);
    QHostAddress literal;
    if (literal.setAddress(m_server)) {
        send(literal);
        return;
    }
    m_lookupId = QHostInfo::lookupHost(m_server, this, [this](const QHostInfo &info) {
        m_lookupId = -1;
        // A lookup result that arrives after the timeout has already finished the query is
        // ignored.
        if (m_done)
            return;
        // The first IPv4 address where there is one: it is what the other stations reach too.
        QHostAddress chosen;
        for (const QHostAddress &a : info.addresses()) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                chosen = a;
                break;
            }
        }
        // With no IPv4 address at all, the first address of any kind is used.
        if (chosen.isNull() && !info.addresses().isEmpty())
            chosen = info.addresses().first();
        if (chosen.isNull())
            fail(SntpResult::Failure::Resolve, QStringLiteral("Název %1 nelze přeložit na adresu").arg(m_server));
        else
            send(chosen);
    });
}

void SntpClient::send(const QHostAddress &address) {
    m_address = address;
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &SntpClient::readAnswers);
    NtpPacket request;
    request.version = 4;
    request.mode = 3;
    // The transmit value is 64 random bits, not the local time; the answer must echo it back as
    // originate.
    m_sent = NtpTimestamp::fromRaw(QRandomGenerator::system()->generate64());
    request.transmit = m_sent;
    // t1 is read just before the write, so building the packet is not counted in the delay.
    m_t1 = systemClock().utcNowNs();
    if (m_socket->writeDatagram(request.encode(), address, m_port) != 48)
        fail(SntpResult::Failure::Network, QStringLiteral("Dotaz na server %1 nelze odeslat: %2").arg(m_server, m_socket->errorString()));
}

void SntpClient::readAnswers() {
    while (!m_done && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const qint64 t4 = systemClock().utcNowNs();
        // Datagrams from any other address or port are skipped and the wait goes on.
        if (!datagram.senderAddress().isEqual(m_address) || datagram.senderPort() != m_port)
            continue;
        NtpPacket answer;
        if (!NtpPacket::decode(datagram.data(), &answer))
            continue;
        // An answer to some other request (a late one to an earlier query, or forged) is
        // dropped and the wait goes on; only if nothing else comes is it named.
        if (answer.originate != m_sent) {
            m_discarded = SntpResult::Failure::OriginateMismatch;
            continue;
        }
        SntpResult result;
        result.stratum = answer.stratum;
        // Once originate matches, the checks run in order (mode, kiss-o'-death, not synchronised,
        // no time), and the first that fails ends the query, unlike a mismatched originate.
        if (answer.mode != 4)
            return fail(SntpResult::Failure::WrongMode,
                        QStringLiteral("Odpověď serveru %1 má režim %2 místo 4").arg(m_server, QString::number(answer.mode)));
        if (answer.stratum == 0) {
            // The four-byte code loses its NUL bytes and surrounding blanks before it is shown.
            result.kissCode = QString::fromLatin1(answer.referenceId).remove(QChar(0)).trimmed();
            result.failure = SntpResult::Failure::KissOfDeath;
            result.error = QStringLiteral("Server %1 dotaz odmítl (kiss-o'-death %2)").arg(m_server, result.kissCode);
            return finish(result);
        }
        if (answer.leap == 3 || answer.stratum > 15)
            return fail(SntpResult::Failure::NotSynchronised,
                        QStringLiteral("Server %1 nemá seřízený čas (stratum %2, indikátor přestupné sekundy %3)")
                            .arg(m_server, QString::number(answer.stratum), QString::number(answer.leap)));
        if (answer.transmit.isZero())
            return fail(SntpResult::Failure::NoTime, QStringLiteral("Odpověď serveru %1 neobsahuje čas").arg(m_server));
        const qint64 t2 = NtpToUnixNs(answer.receive);
        const qint64 t3 = NtpToUnixNs(answer.transmit);
        result.failure = SntpResult::Failure::None;
        // With t1 = 0, t2 = 105, t3 = 106 and t4 = 11 (in ms): offset = (105 + 95) / 2 = 100 and
        // delay = 11 − 1 = 10.
        result.offsetNs = ((t2 - m_t1) + (t3 - t4)) / 2;
        result.delayNs = (t4 - m_t1) - (t3 - t2);
        result.serverTimeNs = t3;
        return finish(result);
    }
}

void SntpClient::fail(SntpResult::Failure failure, const QString &error) {
    SntpResult result;
    result.failure = failure;
    result.error = error;
    finish(result);
}

void SntpClient::finish(const SntpResult &result) {
    if (m_done)
        return;
    m_done = true;
    // Stopping the timer keeps a later timeout from calling fail after a result.
    m_timer.stop();
    if (m_lookupId >= 0) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    if (m_socket) {
        m_socket->close();
        // deleteLater rather than delete, because finish may run inside the socket's own readyRead
        // handler.
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    // The signal is emitted only after the timer, the lookup and the socket have been cleared.
    Q_EMIT finished(result);
}

SntpResult QueryServerTime(const QString &server, quint16 port, int timeoutMs) {
    SntpClient client;
    SntpResult result;
    bool done = false;
    QEventLoop loop;
    QObject::connect(&client, &SntpClient::finished, &loop, [&](const SntpResult &r) {
        result = r;
        done = true;
        loop.quit();
    });
    client.start(server, port, timeoutMs);
    // start may already have emitted finished() (no server, or a send that failed); without this
    // check exec would wait for a quit that never comes.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}
