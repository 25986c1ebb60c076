/*
 * Tests the clock-synchronisation functions. They cover the conversion from UTC serial dates to
 * Central European local time, checked row by row and against the system time-zone database, and
 * the parsing of "host[:port]" server text. They also cover the Czech offset sentence and
 * ReportQuery, which builds the window's labels and asks a FakeSystemClock to set the time.
 * SynchroniseClockAtStart runs against a FakeNtpServer on loopback, with a FakePrompt catching its
 * messages. Each test creates its own fakes before calling the code under test.
 */
#include "calendar/calendardates.h"
#include "data/configuration.h"
#include "localisation/langtext.h"
#include "network/clocksync.h"
#include "tests/network/fakentpserver.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeprompt.h"

#include <QTimeZone>
#include <QtTest>

class TestClockSync : public QObject {
    Q_OBJECT
    static double serial(int y, int mo, int d, int h, int mi) { return dateTimeToSerial(QDate(y, mo, d), QTime(h, mi)); }
    static QString text(double s) { return serialToDateTime(s).toString(QStringLiteral("d.M.yyyy H:mm")); }

private Q_SLOTS:
    // Summer time begins and ends at 1:00 UTC; the hours around it on both change days.
    void localFromUtc_data() {
        QTest::addColumn<double>("utc");
        QTest::addColumn<QString>("local");
        // Summer time is UTC+2: 10:00 UTC reads 12:00. In winter it is UTC+1, so the same hour
        // reads 11:00.
        QTest::newRow("summer") << serial(2024, 7, 1, 10, 0) << "1.7.2024 12:00";
        QTest::newRow("winter") << serial(2024, 1, 1, 10, 0) << "1.1.2024 11:00";
        QTest::newRow("March change day, before") << serial(2024, 3, 31, 0, 30) << "31.3.2024 1:30";
        // At 1:00 UTC the local clock jumps from 2:00 to 3:00, so no local 2:xx appears on this
        // day.
        QTest::newRow("March change day, at once after") << serial(2024, 3, 31, 1, 0) << "31.3.2024 3:00";
        QTest::newRow("March change day, 2:30") << serial(2024, 3, 31, 2, 30) << "31.3.2024 4:30";
        QTest::newRow("March change day, 4:00") << serial(2024, 3, 31, 4, 0) << "31.3.2024 6:00";
        // 0:30 UTC still falls under +2 and 1:30 UTC already under +1, so both show 2:30 local.
        QTest::newRow("October change day, first 2:30") << serial(2024, 10, 27, 0, 30) << "27.10.2024 2:30";
        QTest::newRow("October change day, second 2:30") << serial(2024, 10, 27, 1, 30) << "27.10.2024 2:30";
        QTest::newRow("October change day, 2:30") << serial(2024, 10, 27, 2, 30) << "27.10.2024 3:30";
        QTest::newRow("October change day, 4:00") << serial(2024, 10, 27, 4, 0) << "27.10.2024 5:00";
        // The +1 offset carries 23:30 UTC into the next day and the next year.
        QTest::newRow("late on New Year's Eve") << serial(2024, 12, 31, 23, 30) << "1.1.2025 0:30";
    }
    void localFromUtc() {
        QFETCH(double, utc);
        QFETCH(QString, local);
        QCOMPARE(text(LocalFromUtc(utc)), local);
    }

    // Against the time-zone database: every half hour of both change days, 1996 to 2037.
    void agreesWithTimeZoneDatabase() {
        const QTimeZone prague("Europe/Prague");
        if (!prague.isValid())
            QSKIP("no time-zone database here");
        for (int year = 1996; year <= 2037; ++year) {
            for (const double day : {SummerTimeStart(year), SummerTimeEnd(year)}) {
                // half/48 of a day is 30 minutes, so the loop runs from one hour before the
                // returned serial to 25.5 hours after it.
                for (int half = -2; half < 52; ++half) {
                    const double utc = day + half / 48.0;
                    const QDateTime at = serialToDateTime(utc);
                    // The moment is rebuilt with an explicit UTC spec before it is passed to
                    // QTimeZone. offsetFromUtc returns seconds, hence the factor of 3600 on the
                    // offset in hours.
                    const QDateTime utcMoment(at.date(), at.time(), Qt::UTC);
                    QCOMPARE(CentralEuropeanOffsetAtUtc(utc) * 3600, prague.offsetFromUtc(utcMoment));
                }
            }
        }
    }

    void parseTimeServer_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // Surrounding spaces are trimmed, and a missing port becomes 123.
        QTest::newRow("name") << " tik.cesnet.cz " << true << "tik.cesnet.cz" << 123;
        QTest::newRow("name and port") << "127.0.0.1:1123" << true << "127.0.0.1" << 1123;
        // An address with several colons and no brackets is taken whole as the host. A port is
        // read after a bracketed IPv6 address only.
        QTest::newRow("IPv6") << "2001:db8::1" << true << "2001:db8::1" << 123;
        QTest::newRow("IPv6 and port") << "[::1]:1123" << true << "::1" << 1123;
        QTest::newRow("empty") << "  " << false << "" << 0;
        // Port 0, a port that is not a number, and an empty host are all refused.
        QTest::newRow("port 0") << "host:0" << false << "" << 0;
        QTest::newRow("port not a number") << "host:ntp" << false << "" << 0;
        QTest::newRow("no host") << ":123" << false << "" << 0;
    }
    void parseTimeServer() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, host);
        QFETCH(int, port);
        QString h;
        quint16 p = 0;
        // The host and port are compared only on success. Their values after a refusal are not
        // asserted.
        QCOMPARE(ParseTimeServer(text, &h, &p), ok);
        if (ok) {
            QCOMPARE(h, host);
            QCOMPARE(int(p), port);
        }
    }

    void offsetText_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("exact") << 0LL << "Místní hodiny jdou přesně.";
        // A positive offset means the local clock is behind the server, a negative one that it is
        // ahead.
        QTest::newRow("behind") << 9999LL << "Místní hodiny se zpožďují o 9999 ms.";
        QTest::newRow("ahead") << -250LL << "Místní hodiny jdou napřed o 250 ms.";
        // 2 d 1 h 0 min 5 s 700 ms: the zero minutes are left out, and the 700 ms remainder is
        // dropped once whole seconds are shown.
        QTest::newRow("far ahead") << -((2 * 86400 + 3600 + 5) * 1000LL + 700) << "Místní hodiny jdou napřed o 2 d 1 h 5 s.";
    }
    void offsetText() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(OffsetText(ms), text);
    }

    // The window's labels, and the clock set from UTC: now plus the offset, never the local
    // time of the labels.
    void report_data() {
        QTest::addColumn<bool>("setClock");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("clockSet");
        QTest::addColumn<QString>("noteHas");
        // The fake clock reads 2:29:55 UTC on the March change day, and the server's time is
        // 2:30:00.400. The labels show that server time cut to whole seconds, as 2:30:00 UTC and
        // 4:30:00 local (+2).
        QTest::newRow("query only") << false << int(SystemClock::SetResult::Set) << false << "se zpožďují o 5250 ms.";
        QTest::newRow("set") << true << int(SystemClock::SetResult::Set) << true << "Systémový čas byl nastaven.";
        // The advice for a clock that may not be set includes a timedatectl command and, as
        // checked below, a server line naming the queried host.
        QTest::newRow("no right") << true << int(SystemClock::SetResult::NotPermitted) << false << "timedatectl set-ntp true";
        QTest::newRow("failed") << true << int(SystemClock::SetResult::Failed) << false << "Systémový čas nelze nastavit";
    }
    void report() {
        QFETCH(bool, setClock);
        QFETCH(int, answer);
        QFETCH(bool, clockSet);
        QFETCH(QString, noteHas);
        FakeSystemClock clock;
        clock.nowNs = utcNs(2024, 3, 31, 2, 29, 55);
        clock.answer = SystemClock::SetResult(answer);
        SntpResult r;
        r.failure = SntpResult::Failure::None;
        r.offsetNs = 5250000000LL;
        r.serverTimeNs = utcNs(2024, 3, 31, 2, 30, 0, 400);
        const ClockReport report = ReportQuery(QStringLiteral("tik.cesnet.cz"), r, setClock, clock);
        QCOMPARE(report.utcLabel, QStringLiteral("31.3.2024 2:30:00 UTC"));
        QCOMPARE(report.localLabel, QStringLiteral("31.3.2024 4:30:00 Lokální čas"));
        QCOMPARE(report.clockSet, clockSet);
        QVERIFY2(report.note.contains(noteHas), qPrintable(report.note));
        // The value set is the fake's now plus the offset: 2:29:55 + 5.25 s = 2:30:00.250, not the
        // server's 2:30:00.400. setTo records each set request whatever the fake answers, so the
        // "no right" and "failed" rows still hold one entry.
        QCOMPARE(clock.setTo, setClock ? QList<qint64>{utcNs(2024, 3, 31, 2, 29, 55) + 5250000000LL} : QList<qint64>{});
        if (answer == int(SystemClock::SetResult::NotPermitted))
            QVERIFY(report.note.contains("server tik.cesnet.cz iburst"));
    }

    void reportOfFailure() {
        FakeSystemClock clock;
        SntpResult r;
        r.failure = SntpResult::Failure::Timeout;
        r.error = QStringLiteral("Server x neodpověděl do 3000 ms");
        // setClock is true here, yet the failure must prevent any set request.
        const ClockReport report = ReportQuery(QStringLiteral("x"), r, true, clock);
        QCOMPARE(report.utcLabel, QStringLiteral("Nepodařilo se navázat spojení !"));
        QVERIFY(report.localLabel.isEmpty());
        // On failure, the note is the result's error text unchanged.
        QCOMPARE(report.note, r.error);
        QVERIFY(clock.setTo.isEmpty());
    }

    // At start: text 1054 on failure, nothing to do for a small offset, the advice when the
    // clock may not be set.
    void atStart_data() {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<qint64>("offsetMs");
        QTest::addColumn<int>("clockAnswer");
        QTest::addColumn<int>("sets");
        QTest::addColumn<QString>("message");
        // PORT is replaced with the server's real port before the comparison. The message must
        // start with the server address given in the configuration.
        QTest::newRow("no answer") << false << 0LL << int(SystemClock::SetResult::Set) << 0
                                   << "Čas ze nepodařilo ze SNTP serveru 127.0.0.1:PORT nastavit!";
        // An offset of 400 ms leads to no set request and no message, even though the fake would
        // refuse.
        QTest::newRow("clock right") << true << 400LL << int(SystemClock::SetResult::NotPermitted) << 0 << "";
        QTest::newRow("clock off, set") << true << -90000LL << int(SystemClock::SetResult::Set) << 1 << "";
        // 90000 ms makes the offset sentence "1 min 30 s". The rights advice follows on a new
        // line, after a set request that was refused.
        QTest::newRow("clock off, no right") << true << 90000LL << int(SystemClock::SetResult::NotPermitted) << 1
                                             << "Místní hodiny se zpožďují o 1 min 30 s.\nProgram nemá právo";
    }
    void atStart() {
        QFETCH(bool, answers);
        QFETCH(qint64, offsetMs);
        QFETCH(int, clockAnswer);
        QFETCH(int, sets);
        QFETCH(QString, message);
        FakePrompt prompt;
        FakeSystemClock clock;
        clock.nowNs = utcNs(2024, 7, 1, 10, 0, 0);
        clock.answer = SystemClock::SetResult(clockAnswer);
        FakeNtpServer server;
        server.answer = answers;
        // The server's clock leads the fake clock by offsetMs. Multiplying by 1000000 turns
        // milliseconds into nanoseconds.
        server.serverNs = clock.nowNs + offsetMs * 1000000;
        const QString address = QStringLiteral("127.0.0.1:") + QString::number(server.port());
        Configuration config;
        config.timeAuto = 1;
        config.sntpServer = address;
        // requests is already 1 when this call returns, so the call itself lets the server's
        // readyRead run while it waits.
        SynchroniseClockAtStart(config);
        // Exactly one request, even in the row with no answer: the start-up check does not retry.
        QCOMPARE(server.requests, 1);
        QCOMPARE(clock.setTo.size(), sets);
        if (sets)
            QCOMPARE(clock.setTo.first(), utcNs(2024, 7, 1, 10, 0, 0) + offsetMs * 1000000);
        message.replace("PORT", QString::number(server.port()));
        if (message.isEmpty())
            QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('|')));
        else
            QVERIFY2(prompt.messages.size() == 1 && prompt.messages.first().startsWith(message), qPrintable(prompt.messages.join('|')));
    }

    void notAtStartUnlessConfigured() {
        FakePrompt prompt;
        FakeSystemClock clock;
        FakeNtpServer server;
        Configuration config;
        config.sntpServer = QStringLiteral("127.0.0.1:") + QString::number(server.port());
        // timeAuto keeps its default here, and no request may be sent.
        SynchroniseClockAtStart(config);   // TIME/auto 0
        config.timeAuto = 1;
        // A blank server name stops the check even with timeAuto set.
        config.sntpServer = QStringLiteral("  ");
        SynchroniseClockAtStart(config);
        // Pending events are processed so that a datagram sent by either call would have been
        // counted before the check.
        QCoreApplication::processEvents();
        QCOMPARE(server.requests, 0);
        QVERIFY(prompt.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestClockSync)
#include "tst_clocksync.moc"
