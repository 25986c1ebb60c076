#pragma once
#include "network/ntptime.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

class QUdpSocket;

// The answer of one time server, or why there is none.
struct SntpResult {
    enum class Failure {
        None,
        Resolve,            // the name gives no address
        Network,            // the request could not be sent
        Timeout,            // no usable answer in time
        WrongMode,          // the answer is not a server's (mode 4)
        KissOfDeath,        // stratum 0: the server tells us to go away; kissCode says why
        NotSynchronised,    // leap indicator 3 or stratum 16 and above
        OriginateMismatch,  // only answers to other requests came back
        NoTime,             // the answer carries no transmit time
    };
    Failure failure = Failure::Timeout;
    QString error;          // the user's text of the failure; empty on success

    qint64 offsetNs = 0;       // server minus local clock: add it to the local clock
    qint64 delayNs = 0;        // round trip without the server's own time
    qint64 serverTimeNs = 0;   // the server's transmit time, UTC, Unix nanoseconds
    int stratum = 0;
    QString kissCode;

    bool ok() const { return failure == Failure::None; }
    qint64 offsetMs() const;   // rounded to the nearest millisecond
};

// One SNTP request over UDP and the checks of its answer. The local clock is read through
// systemClock(), so a test can fix it. The answer is taken only from the server's address and
// port and only when it carries back our request's transmit value, which is random rather than
// the local time: nobody off the path can guess it, and the request does not tell our clock.
class SntpClient : public QObject {
    Q_OBJECT
public:
    explicit SntpClient(QObject *parent = nullptr);
    ~SntpClient() override;

    // Resolves and asks; finished() follows exactly once (already within start() when the
    // request cannot even be sent).
    void start(const QString &server, quint16 port = 123, int timeoutMs = 3000);

Q_SIGNALS:
    void finished(const SntpResult &result);

private:
    void send(const QHostAddress &address);
    void readAnswers();
    void fail(SntpResult::Failure failure, const QString &error);
    void finish(const SntpResult &result);

    QString m_server;
    quint16 m_port = 123;
    int m_timeoutMs = 3000;
    QHostAddress m_address;
    QUdpSocket *m_socket = nullptr;
    QTimer m_timer;
    int m_lookupId = -1;
    bool m_done = true;
    NtpTimestamp m_sent;      // the transmit value of our request
    qint64 m_t1 = 0;          // local time when it was sent
    SntpResult::Failure m_discarded = SntpResult::Failure::Timeout;  // why the last datagram was ignored
};

// One blocking request: waits in a local event loop that takes no user input.
SntpResult QueryServerTime(const QString &server, quint16 port = 123, int timeoutMs = 3000);
