#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// NTP timestamps: 32 bits of seconds since 1.1.1900 0:00 UTC and 32 bits of fraction. The
// seconds wrap every 136 years; the first wrap ("era 1") comes on 7.2.2036 6:28:16 UTC.
struct NtpTimestamp {
    quint32 seconds = 0;
    quint32 fraction = 0;

    bool isZero() const { return seconds == 0 && fraction == 0; }
    quint64 raw() const { return (quint64(seconds) << 32) | fraction; }
    static NtpTimestamp fromRaw(quint64 raw) { return {quint32(raw >> 32), quint32(raw)}; }
    friend bool operator==(const NtpTimestamp &, const NtpTimestamp &) = default;
};

// Seconds from 1.1.1900 to 1.1.1970.
inline constexpr qint64 kNtpUnixEpochSeconds = 2208988800LL;

// Which era a timestamp belongs to, by the rule of the simple protocol: with the top bit of the
// seconds set the time lies between 1968 and 2036 (era 0), without it between 2036 and 2104
// (era 1). This needs no local clock, so a machine whose clock has fallen back to 1970 still
// reads the server right.
qint64 NtpSecondsToUnix(quint32 seconds);
qint64 NtpToUnixNs(NtpTimestamp timestamp);
// The era drops out: only the low 32 bits of the seconds are kept.
NtpTimestamp UnixNsToNtp(qint64 unixNs);

// Whole-second UTC date and time "D.M.YYYY H:MM:SS" of a Unix time in nanoseconds (the fraction
// is cut off, as a clock shows it).
QString UtcText(qint64 unixNs);

// The fields of one 48-byte packet that the client uses.
struct NtpPacket {
    int leap = 0;          // 0..3; 3 = the server's clock is not synchronised
    int version = 4;       // 1..7
    int mode = 3;          // 3 client, 4 server
    int stratum = 0;       // 0 = kiss-o'-death, 1..15 synchronised, 16+ not
    QByteArray referenceId;  // four bytes; the kiss code when stratum is 0
    NtpTimestamp originate, receive, transmit;

    QByteArray encode() const;
    // False when the datagram is shorter than 48 bytes.
    static bool decode(const QByteArray &datagram, NtpPacket *packet);
};
