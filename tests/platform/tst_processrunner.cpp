/*
 * Runs real programs through LinuxProcessRunner and checks that arguments arrive unchanged, plus
 * the exit code, the LC_ALL setting, a program that cannot start and a timeout.
 */
#include "platform/process.h"

#include <QElapsedTimer>
#include <QtTest>

class TestProcessRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Arguments reach the program as they are: no shell reads blanks, quotes or "$(...)".
    void argumentsPassVerbatim() {
        LinuxProcessRunner runner;
        // printf repeats "%s|" for every argument, so the empty last argument shows as a bare "|".
        const ProcessResult r = runner.run({"printf", {"%s|", "a b", "$(id) `id` ; rm x", "'\"", ""}, 10000, false});
        QVERIFY(r.started);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.output, QByteArray("a b|$(id) `id` ; rm x|'\"||"));
    }

    void exitCodeLocaleAndFailures() {
        LinuxProcessRunner runner;
        // With the last field true, the child sees LC_ALL set to C, which printf echoes back.
        ProcessResult r = runner.run({"sh", {"-c", "printf %s \"$LC_ALL\"; exit 3"}, 10000, true});
        QCOMPARE(r.exitCode, 3);
        QCOMPARE(r.output, QByteArray("C"));

        r = runner.run({"/nonexistent/program", {}, 10000, false});
        QVERIFY(!r.started);

        QElapsedTimer t;
        t.start();
        // Sleep runs 20 s but the limit is 300 ms. The run must report a timeout with exit code −1
        // and return well within 10 s, without waiting for the child to end.
        r = runner.run({"sleep", {"20"}, 300, false});
        QVERIFY(r.started);
        QVERIFY(r.timedOut);
        QCOMPARE(r.exitCode, -1);
        QVERIFY(t.elapsed() < 10000);
    }
};

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_processrunner.moc"
