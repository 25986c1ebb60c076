/*
 * Checks the NTP time arithmetic, the SNTP client and the command-line tool against a fake local
 * server and a fake system clock. The data rows give each case a client time, a server time and a
 * setup word. The query test turns the setup word into fields on FakeNtpServer before
 * QueryServerTime runs. The failure it expects decides the timeout. Every query must leave the
 * system clock untouched, and the CLI is run as a separate process against the same kind of fake
 * server.
 */
#include "network/ntptime.h"
#include "network/sntpclient.h"
#include "tests/network/fakentpserver.h"
#include "tests/support/fakeclock.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>


// Each private slot is a test; a slot named X_data supplies the rows that QFETCH reads in the slot
// X.
class TestSntp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The era is decided by the top bit of the seconds, so the client reads a server right across
    // the 2036 wrap without trusting its own clock.
    void eraArithmetic_data() {
        QTest::addColumn<quint32>("seconds");
        QTest::addColumn<QString>("utc");
        QTest::newRow("test vector") << 0xEA2CFCA0u << "1.7.2024 10:00:00";
        QTest::newRow("unix epoch") << 0x83AA7E80u << "1.1.1970 0:00:00";
        // Seconds with the top bit set fall in era 0 and those with it clear in era 1, so
        // 0x00000000 is one second after 0xFFFFFFFF rather than before 0x80000000.
        QTest::newRow("earliest of era 0") << 0x80000000u << "20.1.1968 3:14:08";
        QTest::newRow("last second of era 0") << 0xFFFFFFFFu << "7.2.2036 6:28:15";
        QTest::newRow("first second of era 1") << 0x00000000u << "7.2.2036 6:28:16";
        QTest::newRow("last of era 1") << 0x7FFFFFFFu << "26.2.2104 9:42:23";
    }
    void eraArithmetic() {
        QFETCH(quint32, seconds);
        QFETCH(QString, utc);
        // UtcText takes nanoseconds, so the Unix seconds are scaled by 10^9 before formatting.
        QCOMPARE(UtcText(NtpSecondsToUnix(seconds) * 1000000000LL), utc);
        // and back: the timestamp of that moment carries the same seconds
        QCOMPARE(UnixNsToNtp(NtpSecondsToUnix(seconds) * 1000000000LL).seconds, seconds);
    }

    void fractions() {
        // Adds 123456 ns on top of whole parts, so the fraction field carries a value that no
        // whole-millisecond conversion would round-trip.
        const qint64 t = utcNs(2024, 7, 1, 10, 0, 0, 250) + 123456;
        const NtpTimestamp n = UnixNsToNtp(t);
        QCOMPARE(n.seconds, 0xEA2CFCA0u);
        // One NTP fraction step is 2^-32 s, about 0.23 ns, so nanoseconds cannot always survive
        // the round trip exactly; 1 ns is the allowed error.
        QVERIFY(qAbs(NtpToUnixNs(n) - t) <= 1);
        // before 1970 the fraction still counts forward from the whole second
        const qint64 before = -1500000000LL;   // 31.12.1969 23:59:58.5
        // -1.5 s shows as second 58, not 59: the whole second is taken toward the earlier time,
        // and the half second is a positive fraction on top of it.
        QCOMPARE(UtcText(before), QStringLiteral("31.12.1969 23:59:58"));
        QVERIFY(qAbs(NtpToUnixNs(UnixNsToNtp(before)) - before) <= 1);
    }

    void query_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<qint64>("clientNs");
        QTest::addColumn<qint64>("serverNs");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("failure");
        QTest::addColumn<qint64>("offsetMs");
        using F = SntpResult::Failure;
        const qint64 july = utcNs(2024, 7, 1, 10, 0, 0);
        // The expected offset is server minus client: 5 250 000 000 ns is 5250 ms.
        QTest::newRow("good, local clock behind") << "127.0.0.1" << july << july + 5250000000LL << "" << int(F::None) << 5250LL;
        QTest::newRow("good, local clock ahead") << "127.0.0.1" << july << july - 1500000000LL << "" << int(F::None) << -1500LL;
        QTest::newRow("good, by name") << "localhost" << july << july + 1000000LL << "" << int(F::None) << 1LL;
        QTest::newRow("server in era 1") << "127.0.0.1" << utcNs(2040, 1, 1, 0, 0, 0) << utcNs(2040, 1, 1, 0, 0, 1) << ""
                                         << int(F::None) << 1000LL;
        // Client and server straddle the wrap. The result is still +2000 ms because the server's
        // era comes from its own top bit, not from the client's clock.
        QTest::newRow("local before the wrap, server after")
            << "127.0.0.1" << utcNs(2036, 2, 7, 6, 28, 15) << utcNs(2036, 2, 7, 6, 28, 17) << "" << int(F::None) << 2000LL;
        // With the client at 0, the offset is the whole server time, converted from ns to ms by
        // dividing by 10^6.
        QTest::newRow("local clock fell back to 1970") << "127.0.0.1" << 0LL << july << "" << int(F::None) << july / 1000000;
        QTest::newRow("strays are skipped") << "127.0.0.1" << july << july + 3000000000LL << "strays" << int(F::None) << 3000LL;
        // The server waits 600 ms, and query picks a 300 ms timeout for Timeout rows, so the
        // answer arrives too late.
        QTest::newRow("late") << "127.0.0.1" << july << july << "late" << int(F::Timeout) << 0LL;
        QTest::newRow("no answer") << "127.0.0.1" << july << july << "silent" << int(F::Timeout) << 0LL;
        QTest::newRow("wrong mode: client") << "127.0.0.1" << july << july << "mode 3" << int(F::WrongMode) << 0LL;
        QTest::newRow("wrong mode: broadcast") << "127.0.0.1" << july << july << "mode 5" << int(F::WrongMode) << 0LL;
        // A kiss-of-death answer is stratum 0 with leap 3 and a reference id that the client
        // reports as kissCode.
        QTest::newRow("kiss-of-death") << "127.0.0.1" << july << july << "kod" << int(F::KissOfDeath) << 0LL;
        QTest::newRow("stratum 16") << "127.0.0.1" << july << july << "stratum 16" << int(F::NotSynchronised) << 0LL;
        QTest::newRow("leap 3") << "127.0.0.1" << july << july << "leap 3" << int(F::NotSynchronised) << 0LL;
        QTest::newRow("originate mismatch") << "127.0.0.1" << july << july << "originate" << int(F::OriginateMismatch) << 0LL;
        QTest::newRow("no transmit time") << "127.0.0.1" << july << july << "zero" << int(F::NoTime) << 0LL;
        // A blank host cannot be resolved, so the query fails before anything is sent.
        QTest::newRow("no server") << "  " << july << july << "" << int(F::Resolve) << 0LL;
    }
    void query() {
        QFETCH(QString, host);
        QFETCH(qint64, clientNs);
        QFETCH(qint64, serverNs);
        QFETCH(QString, setup);
        QFETCH(int, failure);
        QFETCH(qint64, offsetMs);
        FakeSystemClock clock;
        // The client reads the fake clock, so the row's clientNs is the local time it sees.
        clock.nowNs = clientNs;
        FakeNtpServer server;
        server.serverNs = serverNs;
        server.answer = setup != "silent";
        server.delayMs = setup == "late" ? 600 : 0;
        server.straysFirst = setup == "strays";
        server.wrongOriginate = setup == "originate";
        server.zeroTransmit = setup == "zero";
        if (setup.startsWith("mode "))
            server.mode = setup.mid(5).toInt();
        if (setup == "stratum 16")
            server.stratum = 16;
        if (setup == "leap 3")
            server.leap = 3;
        if (setup == "kod") {
            server.stratum = 0;
            server.leap = 3;
            server.referenceId = "RATE";
        }
        // Short only where the wait is the point: a loaded machine may take a while to answer.
        // The mismatch is only named when the wait ends, so it must have been read by then.
        const int timeout = failure == int(SntpResult::Failure::Timeout) ? 300
                            : failure == int(SntpResult::Failure::OriginateMismatch) ? 2000 : 10000;
        // The call blocks until it has an answer, a failure or the timeout.
        const SntpResult r = QueryServerTime(host, server.port(), timeout);
        QCOMPARE(int(r.failure), failure);
        if (failure == int(SntpResult::Failure::None)) {
            QVERIFY(r.error.isEmpty());
            QCOMPARE(r.offsetMs(), offsetMs);
            QCOMPARE(UtcText(r.serverTimeNs), UtcText(serverNs));
            QCOMPARE(r.stratum, 2);
            // the request: a client's (mode 3, version 4) and it does not tell our clock
            QCOMPARE(server.request.mode, 3);
            QCOMPARE(server.request.version, 4);
            // The request's transmit field must differ from the client's true time converted to
            // NTP, so the packet does not tell the server our clock.
            QVERIFY(server.request.transmit != UnixNsToNtp(clientNs));
        } else {
            QVERIFY(!r.error.isEmpty());
        }
        if (setup == "kod")
            QCOMPARE(r.kissCode, QStringLiteral("RATE"));
        // Queries never set the clock; setTo stays empty in every row, including the failures.
        QVERIFY(clock.setTo.isEmpty());
    }

    // The round trip counts half to each way: a server that took 40 ms to answer, with its
    // clock 2 s ahead, gives the offset 2 s and a delay without the server's own time.
    void offsetAndDelay() {
        // A clock that moves 100 ms between the send and the answer.
        struct Ticking : FakeSystemClock {
            // Each read returns the current value and then moves on 100 ms, so a read at send and
            // a read at the answer are 100 ms apart.
            qint64 utcNowNs() override { const qint64 t = nowNs; nowNs += 100000000LL; return t; }
        } clock;
        const qint64 t1 = utcNs(2024, 1, 1, 12, 0, 0);
        clock.nowNs = t1;
        FakeNtpServer server;
        // With t1 at send, t4 = t1 + 100 ms and the server stamping t1 + 2050 ms both in and out,
        // the offset is ((2050) + (2050 − 100)) / 2 = 2000 ms. The delay is 100 ms − 0 = 100 ms.
        server.serverNs = t1 + 2050000000LL;   // received and sent at local +50 ms, clock +2 s
        const SntpResult r = QueryServerTime(QStringLiteral("127.0.0.1"), server.port(), 10000);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.offsetMs(), 2000);
        QCOMPARE(r.delayNs, 100000000LL);
    }

    void cli() {
        FakeNtpServer server;
        // The server is set 5 s ahead of the real wall clock, because the CLI reads the real clock
        // and not a fake one.
        server.serverNs = QDateTime::currentMSecsSinceEpoch() * 1000000LL + 5000000000LL;
        QProcess p;
        p.start(QStringLiteral(ZORVA_CLI_PATH), {"sntp", "127.0.0.1", "--port", QString::number(server.port()), "--timeout", "5000"});
        // The one spy serves all runs below; each wait() needs a new finished signal from the
        // restarted process.
        QSignalSpy done(&p, &QProcess::finished);
        QVERIFY(done.wait(20000));
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // Standard output must be exactly the offset in milliseconds, a space and the server's
        // time, then one newline.
        const QRegularExpressionMatch m = QRegularExpression("^(-?\\d+) (\\d{1,2}\\.\\d{1,2}\\.\\d{4} \\d{1,2}:\\d\\d:\\d\\d)\n$").match(out);
        QVERIFY2(m.hasMatch(), qPrintable(out));
        // the server's clock stood still while the CLI started: the offset is 5 s less that time
        QVERIFY2(m.captured(1).toLongLong() > 0 && m.captured(1).toLongLong() <= 5000, qPrintable(out));
        QCOMPARE(m.captured(2), UtcText(server.serverNs));

        // Stratum 0 with reference id DENY makes a kiss-of-death answer, which must give exit code
        // 1, nothing on stdout and the code on stderr.
        server.stratum = 0;
        server.referenceId = "DENY";
        p.start(QStringLiteral(ZORVA_CLI_PATH), {"sntp", "127.0.0.1", "--port", QString::number(server.port()), "--timeout", "5000"});
        QVERIFY(done.wait(20000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("DENY"));

        p.start(QStringLiteral(ZORVA_CLI_PATH), {"ntp-time", "0xEA2CFCA0"});
        QVERIFY(done.wait(20000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("1.7.2024 10:00:00\n"));
        // Nine hex digits, non-hex text and an empty argument are all rejected with exit code 2.
        for (const char *bad : {"EA2CFCA0F", "xyz", ""}) {
            p.start(QStringLiteral(ZORVA_CLI_PATH), {"ntp-time", bad});
            QVERIFY(done.wait(20000));
            QCOMPARE(p.exitCode(), 2);
        }
    }
};

// No GUI is needed; QCoreApplication gives the event loop that the sockets and QProcess use.
QTEST_GUILESS_MAIN(TestSntp)
#include "tst_sntp.moc"
