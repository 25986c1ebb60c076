/*
 * A loopback UDP time server for tests, steered entirely by its public fields, which the test sets
 * before the client sends. Every datagram that arrives is counted and decoded into request. Only a
 * 48-byte datagram, and only while answer is true, gets a reply built by reply() from the
 * request's transmit timestamp. With straysFirst set, three decoy datagrams are written at once,
 * ahead of the good reply, which waits for the event loop through a single-shot timer.
 */
#pragma once
#include "network/ntptime.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

// Nanoseconds since the Unix epoch for a UTC wall time. The milliseconds are scaled by 1000000, so
// utcNs(..., 0, 400) ends in 400000000.
inline qint64 utcNs(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC).toMSecsSinceEpoch() * 1000000LL;
}

// A time server on loopback that answers each request as the test tells it.
struct FakeNtpServer {
    QUdpSocket socket;
    QUdpSocket stranger;     // a second sender on another port
    qint64 serverNs = 0;     // what the server's clock says (receive and transmit time)
    int mode = 4, stratum = 2, leap = 0;
    QByteArray referenceId = "GPS\0";
    bool answer = true;
    int delayMs = 0;
    bool wrongOriginate = false;
    bool zeroTransmit = false;
    bool straysFirst = false;  // junk, a foreign answer, and a good answer from another port go first
    NtpPacket request;
    int requests = 0;

    FakeNtpServer() {
        socket.bind(QHostAddress::LocalHost, 0);
        stranger.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = socket.receiveDatagram();
                ++requests;
                // The decode result is not checked. The length check comes after it, so requests
                // and request are updated even for datagrams that get no answer.
                NtpPacket::decode(d.data(), &request);
                if (d.data().size() != 48 || !answer)
                    continue;
                const QHostAddress to = d.senderAddress();
                const quint16 port = quint16(d.senderPort());
                if (straysFirst) {
                    socket.writeDatagram(QByteArray(20, 'x'), to, port);
                    NtpPacket foreign = reply(request.transmit);
                    // Flipping the lowest bit of the echoed timestamp makes a packet whose
                    // originate no longer matches the client's transmit. Its transmit is also
                    // shifted by 0.777 s, so a client that took it would report a different time.
                    foreign.originate = NtpTimestamp::fromRaw(request.transmit.raw() ^ 1);
                    foreign.transmit = UnixNsToNtp(serverNs + 777000000LL);
                    socket.writeDatagram(foreign.encode(), to, port);
                    NtpPacket fromElsewhere = reply(request.transmit);
                    fromElsewhere.transmit = UnixNsToNtp(serverNs + 999000000LL);
                    // This one is sent from the stranger socket's port. Its originate matches, so
                    // only the sender's port sets it apart from the real answer.
                    stranger.writeDatagram(fromElsewhere.encode(), to, port);
                }
                const QByteArray bytes = reply(request.transmit).encode();
                // The socket is the timer's context, so the reply is dropped if the server is
                // destroyed first. Even with delayMs 0 the reply waits for the event loop, while
                // the strays above were already written.
                QTimer::singleShot(delayMs, &socket, [this, bytes, to, port] {
                    // The stray datagrams must be read before the good one.
                    socket.writeDatagram(bytes, to, port);
                });
            }
        });
    }
    quint16 port() const { return socket.localPort(); }
    NtpPacket reply(NtpTimestamp originate) const {
        NtpPacket p;
        p.leap = leap;
        p.version = 4;
        p.mode = mode;
        p.stratum = stratum;
        p.referenceId = referenceId;
        // Adding 1 to the raw value breaks the originate match by the smallest possible step.
        p.originate = wrongOriginate ? NtpTimestamp::fromRaw(originate.raw() + 1) : originate;
        p.receive = UnixNsToNtp(serverNs);
        // A default-constructed timestamp stands for a transmit time the server left unset.
        p.transmit = zeroTransmit ? NtpTimestamp{} : UnixNsToNtp(serverNs);
        return p;
    }
};

