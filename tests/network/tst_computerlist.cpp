/*
 * Tests the computer list. Settings are read from the ini file, and the round-trip time is taken
 * from ping output. ComputerList fills its lines in three modes and sends messages by running the
 * configured command once per computer. MessageCommand splits that command into a program and
 * arguments. Processes go through a FakeProcessRunner, whose answer callback decides each result
 * and whose runs list records each request. Name resolution uses the local resolve function.
 */
#include "data/inifile.h"
#include "localisation/langtext.h"
#include "network/computerlist.h"
#include "tests/support/fakeprocess.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
ComputerListSettings settings(const QStringList &names, const QString &command = {}) {
    ComputerListSettings s;
    s.computers = names;
    s.messageCommand = command;
    return s;
}

// Only pc1 and pc2 resolve. Any other name gets an empty address, which the list shows as "name -
// " and never pings.
QString resolve(const QString &name) {
    if (name == QLatin1String("pc1"))
        return QStringLiteral("10.0.0.5");
    if (name == QLatin1String("pc2"))
        return QStringLiteral("10.0.0.6");
    return {};
}

// pc1 answers in 3.4 ms, pc2 not at all.
ProcessResult ping(const ProcessRequest &r) {
    ProcessResult result;
    result.started = true;
    if (r.arguments.last() == QLatin1String("10.0.0.5")) {
        result.exitCode = 0;
        result.output = "PING 10.0.0.5 (10.0.0.5) 56(84) bytes of data.\n64 bytes from 10.0.0.5: icmp_seq=1 ttl=64 time=3.40 ms\n";
    } else {
        result.exitCode = 1;
        result.output = "1 packets transmitted, 0 received, 100% packet loss, time 0ms\n";
    }
    return result;
}
}  // namespace

class TestComputerList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settingsFromConfiguration() {
        QTemporaryDir dir;
        IniFile ini(dir.filePath("zorva.ini"));
        // Names are split on semicolons, commas and spaces. "PC1" is dropped as a repeat of "pc1"
        // that differs only in case, and the first spelling and order are kept.
        ini.writeString("NETWORK", "computers", " pc1; pc2,pc3  PC1 ;");
        ini.writeString("NETWORK", "message_command", "notify --to %computer% %message%");
        ini.writeInteger("NETWORK", "ping_timeout", 5);
        const ComputerListSettings s = ComputerListSettings::read(ini);
        QCOMPARE(s.computers, QStringList({"pc1", "pc2", "pc3"}));
        QCOMPARE(s.messageCommand, QStringLiteral("notify --to %computer% %message%"));
        // A stored value of 5 comes out as 100 ms, and a missing file gives 1000 ms.
        QCOMPARE(s.pingTimeoutMs, 100);
        QCOMPARE(ComputerListSettings::read(IniFile(dir.filePath("none.ini"))).pingTimeoutMs, 1000);
    }

    void pingTime_data() {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("ms");
        // Fractions of a millisecond are cut, not rounded: 3.91 gives 3 and 0.045 gives 0.
        QTest::newRow("iputils, fraction cut") << QByteArray("64 bytes from 10.0.0.5: icmp_seq=1 ttl=64 time=3.91 ms\n") << 3;
        QTest::newRow("below a millisecond") << QByteArray("64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.045 ms\n") << 0;
        QTest::newRow("whole") << QByteArray("64 bytes from 10.0.0.5: seq=0 ttl=64 time=120 ms\n") << 120;
        // Output without a reply time gives no value, which value_or turns into -1 here.
        QTest::newRow("no answer") << QByteArray("1 packets transmitted, 0 received, 100% packet loss, time 0ms\n") << -1;
        QTest::newRow("nothing") << QByteArray() << -1;
    }
    void pingTime() {
        QFETCH(QByteArray, output);
        QFETCH(int, ms);
        QCOMPARE(PingTimeMs(output).value_or(-1), ms);
    }

    // The three refreshes of the list; the names beside it stay bare.
    void fillList() {
        FakeProcessRunner runner;
        runner.answer = ping;
        ComputerList list(settings({"pc1", "pc2", "ghost"}), resolve);
        // With both flags, each line shows the address and the reply time, or "neodpovídá" when
        // there is no reply. names() keeps the bare names in the same order.
        list.FillList(true, true);
        QCOMPARE(list.lines(), QStringList({"pc1 - 10.0.0.5 - 3 ms", "pc2 - 10.0.0.6 neodpovídá", "ghost -  neodpovídá"}));
        QCOMPARE(list.names(), QStringList({"pc1", "pc2", "ghost"}));
        QCOMPARE(runner.runs.size(), 2);   // a name without an address is not pinged
        QCOMPARE(runner.runs.first().program, QStringLiteral("ping"));
        // One packet and a wait of 1. The C locale keeps the output in the form PingTimeMs reads,
        // as in the pingTime rows.
        QCOMPARE(runner.runs.first().arguments, QStringList({"-n", "-c", "1", "-W", "1", "10.0.0.5"}));
        QVERIFY(runner.runs.first().cLocale);
        QVERIFY(list.note().isEmpty());

        list.FillList(true, false);
        QCOMPARE(list.lines(), QStringList({"pc1 - 10.0.0.5", "pc2 - 10.0.0.6", "ghost - "}));
        // Still two runs: without the second flag no ping is started.
        QCOMPARE(runner.runs.size(), 2);
        list.FillList(false, false);
        QCOMPARE(list.lines(), QStringList({"pc1", "pc2", "ghost"}));
    }

    void fillListWithoutPing() {
        FakeProcessRunner runner;
        // A default ProcessResult counts as not started.
        runner.answer = [](const ProcessRequest &) { return ProcessResult{}; };   // not started
        ComputerList list(settings({"pc1", "pc2"}), resolve);
        list.FillList(true, true);
        QCOMPARE(list.lines(), QStringList({"pc1 - 10.0.0.5 neodpovídá", "pc2 - 10.0.0.6 neodpovídá"}));
        // Only one run: after a ping fails to start, the remaining computers are not pinged. Every
        // line then shows no reply, and the note mentions ping.
        QCOMPARE(runner.runs.size(), 1);
        QVERIFY(list.note().contains("ping"));

        ComputerList none(settings({}), resolve);
        none.FillList(true, true);
        QVERIFY(none.lines().isEmpty());
        // An empty list fills no lines and gives a note naming the computers key.
        QVERIFY(none.note().contains("computers"));
    }

    // Each message is one argument list; the user's text is never read as a command, and
    // placeholders inside it stay as typed.
    void messageCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        // The quoted part stays one argument, with %message% replaced inside it.
        QTest::newRow("placeholders") << "notify --to %computer% \"ZORVA: %message%\"" << "Oběd ve 12"
                                      << "notify" << QStringList({"--to", "pc1", "ZORVA: Oběd ve 12"});
        QTest::newRow("shell characters and placeholders in the text")
            << "notify %computer% %message%" << "%computer% $(rm -rf ~); `id` > x \"'"
            << "notify" << QStringList({"pc1", "%computer% $(rm -rf ~); `id` > x \"'"});
        // A command without placeholders gets the computer and the message appended as two
        // arguments.
        QTest::newRow("no placeholders") << "/usr/local/bin/send-note" << "Ahoj"
                                         << "/usr/local/bin/send-note" << QStringList({"pc1", "Ahoj"});
        // A blank command gives an empty program and no arguments.
        QTest::newRow("nothing configured") << "  " << "Ahoj" << "" << QStringList();
    }
    void messageCommand() {
        QFETCH(QString, command);
        QFETCH(QString, message);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QString p;
        // The program comes back through the pointer, and the arguments as the result.
        QCOMPARE(MessageCommand(command, "pc1", message, &p), arguments);
        QCOMPARE(p, program);
    }

    void sending() {
        FakeProcessRunner runner;
        runner.answer = [](const ProcessRequest &r) {
            ProcessResult result;
            result.started = true;
            // Only pc2 fails, with exit code 1.
            result.exitCode = r.arguments.first() == QLatin1String("pc2") ? 1 : 0;
            return result;
        };
        ComputerList list(settings({"pc1", "pc2", "pc3", "pc4"}, "notify %computer% %message%"), resolve);
        list.FillList(true, false);   // the lines show addresses; the messages go to bare names
        // Indexes 0, 2 and 3 select pc1, pc3 and pc4. The message goes out untrimmed, and an empty
        // result means every send succeeded.
        QCOMPARE(list.SendToSelected({0, 2, 3}, "  Porada v 10  "), QString());
        QCOMPARE(runner.runs.size(), 3);
        QCOMPARE(runner.runs.at(0).arguments, QStringList({"pc1", "  Porada v 10  "}));
        QCOMPARE(runner.runs.at(1).arguments, QStringList({"pc3", "  Porada v 10  "}));
        QCOMPARE(runner.runs.at(2).arguments, QStringList({"pc4", "  Porada v 10  "}));

        runner.runs.clear();
        const QString error = list.SendToAll("Konec");
        QCOMPARE(runner.runs.size(), 4);
        // All four computers are tried despite the failure. The error names only the failing one,
        // with its exit code.
        QVERIFY2(error.contains("pc2 (kód 1)") && !error.contains("pc1"), qPrintable(error));

        runner.runs.clear();
        // A message of only spaces or tabs returns this text and starts nothing.
        QCOMPARE(list.SendToSelected({0}, "   "), LangText(1055));
        QCOMPARE(list.SendToAll("\t "), LangText(1055));
        QVERIFY(runner.runs.isEmpty());

        ComputerList unconfigured(settings({"pc1"}), resolve);
        unconfigured.FillList(false, false);
        // Without message_command, sending reports that key and runs nothing.
        QVERIFY(unconfigured.SendToAll("Ahoj").contains("message_command"));
        QVERIFY(runner.runs.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestComputerList)
#include "tst_computerlist.moc"
