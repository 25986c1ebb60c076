/*
 * Converts between NTP timestamps and Unix nanoseconds and packs the 48-byte packet. encode writes
 * the header byte, the stratum, the reference id and three timestamps at fixed offsets, and decode
 * reads the same fields back. Every multi-byte value is big-endian.
 */
#include "ntptime.h"

#include <QDateTime>
#include <QtEndian>

namespace {
constexpr qint64 kNs = 1000000000LL;

quint64 readBig64(const char *p) { return qFromBigEndian<quint64>(p); }
void writeBig64(char *p, quint64 v) { qToBigEndian<quint64>(v, p); }
}  // namespace

qint64 NtpSecondsToUnix(quint32 seconds) {
    // With the top bit clear the seconds belong to era 1 and gain 2^32: seconds 0 gives 4294967296
    // − 2208988800 = 2085978496.
    const qint64 era = (seconds & 0x80000000u) ? 0 : 1;
    return qint64(seconds) + (era << 32) - kNtpUnixEpochSeconds;
}

qint64 NtpToUnixNs(NtpTimestamp t) {
    // The fraction in nanoseconds, rounded: 2^32 parts of a second.
    const qint64 fractionNs = qint64((quint64(t.fraction) * kNs + (1ULL << 31)) >> 32);
    return NtpSecondsToUnix(t.seconds) * kNs + fractionNs;
}

NtpTimestamp UnixNsToNtp(qint64 unixNs) {
    qint64 seconds = unixNs / kNs;
    // Division truncates toward zero, so −1 ns first gives seconds 0 and ns −1; the correction
    // turns that into seconds −1 and ns 999999999.
    qint64 ns = unixNs % kNs;
    if (ns < 0) {
        ns += kNs;
        --seconds;
    }
    NtpTimestamp t;
    t.seconds = quint32(quint64(seconds + kNtpUnixEpochSeconds));
    t.fraction = quint32((quint64(ns) << 32) / kNs);
    return t;
}

QString UtcText(qint64 unixNs) {
    qint64 seconds = unixNs / kNs;
    // The same floor applies here: −0.5 s shows 31.12.1969 23:59:59, not the epoch.
    if (unixNs < 0 && unixNs % kNs != 0)
        --seconds;
    const QDateTime dt = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return dt.toString(QStringLiteral("d.M.yyyy H:mm:ss"));
}

QByteArray NtpPacket::encode() const {
    QByteArray out(48, '\0');
    // Byte 0 holds leap in 2 bits, version in 3 bits and mode in 3 bits: version 4 with mode 3
    // gives 0x23.
    out[0] = char(((leap & 3) << 6) | ((version & 7) << 3) | (mode & 7));
    out[1] = char(stratum);
    // The reference id takes bytes 12..15. A shorter id leaves the rest zero and a longer one is
    // cut to four bytes.
    const QByteArray id = referenceId.left(4);
    for (int i = 0; i < id.size(); ++i)
        out[12 + i] = id[i];
    writeBig64(out.data() + 24, originate.raw());
    writeBig64(out.data() + 32, receive.raw());
    writeBig64(out.data() + 40, transmit.raw());
    return out;
}

bool NtpPacket::decode(const QByteArray &datagram, NtpPacket *packet) {
    if (datagram.size() < 48)
        return false;
    const auto *d = reinterpret_cast<const unsigned char *>(datagram.constData());
    packet->leap = d[0] >> 6;
    packet->version = (d[0] >> 3) & 7;
    packet->mode = d[0] & 7;
    packet->stratum = d[1];
    packet->referenceId = datagram.mid(12, 4);
    packet->originate = NtpTimestamp::fromRaw(readBig64(datagram.constData() + 24));
    packet->receive = NtpTimestamp::fromRaw(readBig64(datagram.constData() + 32));
    packet->transmit = NtpTimestamp::fromRaw(readBig64(datagram.constData() + 40));
    return true;
}
