/*
 * Runs the command-line tool at ZORVA_CLI_PATH as a child process and checks its exit codes and
 * output. initTestCase creates one database file with "db create", and every later call runs
 * against that file through the --db option. addListCopyExportDelete builds on the keys that a
 * fresh database hands out (categories 1 and 2, events 1 to 7), so its steps only pass in the
 * written order. badArguments expects exit code 2 and no standard output for each kind of bad
 * call.
 */
#include "data/sqldata.h"
#include "tests/support/tempdatabase.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

// The event sub-commands of zorva-cli on one database made by "db create", in the order a user
// would run them.
class TestEventCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Path of the database inside the temporary directory; it is created once and shared by all
    // tests.
    QString db;

    // Returns -1 when the tool does not finish within 60 seconds, leaving out untouched. Otherwise
    // it stores standard output and, when asked for, standard error, and returns the exit code.
    int run(const QStringList &args, QByteArray *out, QString *err = nullptr) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, args);
        if (!p.waitForFinished(60000))
            return -1;
        *out = p.readAllStandardOutput();
        const QString e = QString::fromUtf8(p.readAllStandardError());
        if (err)
            *err = e;
        return p.exitCode();
    }
    // Prepends the database option and returns the output on exit 0. On any other exit code it
    // returns "exit N" so that a test can compare the failure code as text, and it logs standard
    // error.
    QString ok(const QStringList &args) {
        QByteArray out;
        QString err;
        const int rc = run(QStringList{"--db", db} + args, &out, &err);
        if (rc != 0)
            qWarning() << args << rc << err;
        return rc == 0 ? QString::fromUtf8(out) : QString("exit %1").arg(rc);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        db = dir.filePath("udalosti.fdb");
        QByteArray out;
        QString err;
        QCOMPARE(run({"db", "create", db}, &out, &err), 0);
    }

    void addListCopyExportDelete() {
        // The add command prints the new key, which is 1 for the first category of a fresh
        // database.
        QCOMPARE(ok({"category", "add", "Práce", "--colour", "FF0000", "--order", "2"}), QString("1\n"));
        QCOMPARE(ok({"category", "add", "Doma", "--colour", "00FF00"}), QString("2\n"));
        // The event gets categories 2 and 1. The listing below shows category 1, "Práce", for it,
        // with the colour FF0000 listed as 255.
        QCOMPARE(ok({"event", "add", "--user", "1", "--date", "1.1.2024", "--from", "9:00", "--to", "10:30", "--title", "Porada; pan Novák, paní Nová",
                     "--category", "2", "--category", "1", "--main", "--note-text", "První\nDruhý"}),
                 QString("1\n"));
        // The note is stored as RTF, as the editor's rich-text frame stores it.
        const QString stored = ok({"sql", "select poznamka from ku where ku_id=1"});
        QVERIFY2(stored.contains("{\\rtf1") && stored.contains("\\pard Prvn\\u237\\'ed\\par"), qPrintable(stored));
        QCOMPARE(ok({"event", "add", "--user", "1", "--date", "1.1.2024", "--whole-day", "--title", "Bez kategorie", "--inactive"}), QString("2\n"));
        // The whole-day event 2 is listed before the timed event 1, with empty colour and category
        // fields and a date without a time.
        QCOMPARE(ok({"events", "31.12.2023", "2.1.2024", "--user", "1"}),
                 QString("1.1.2024\t2 ¦  ¦  ¦ Bez kategorie ¦ 1.1.2024 ¦ 0 ¦ 0 ¦ 0\n"
                         "1.1.2024\t1 ¦ 255 ¦ Práce ¦ Porada; pan Novák, paní Nová ¦ 1.1.2024 9:00:00 ¦ 0 ¦ 0 ¦ 1\n"));
        // Event 1 has category 2, but not as its main category, so --main-only leaves nothing.
        QCOMPARE(ok({"events", "1.1.2024", "1.1.2024", "--user", "1", "--categories", "2", "--main-only", "--hide-inactive"}), QString());
        // Without --main-only, event 1 matches through category 2, and --hide-inactive drops event
        // 2.
        QCOMPARE(ok({"events", "1.1.2024", "1.1.2024", "--user", "1", "--categories", "2", "--hide-inactive"}),
                 QString("1.1.2024\t1 ¦ 255 ¦ Práce ¦ Porada; pan Novák, paní Nová ¦ 1.1.2024 9:00:00 ¦ 0 ¦ 0 ¦ 1\n"));

        QByteArray vcal;
        // run is called directly so that the raw bytes, with CR LF endings, can be compared.
        QCOMPARE(run({"--db", db, "event", "vcal", "1"}, &vcal), 0);
        // Semicolons and commas in the summary are escaped with a backslash, letters lose their
        // diacritics, the RTF note becomes plain quoted-printable text with =0D=0A for its line
        // break, and nothing follows the last END line.
        QCOMPARE(vcal, QByteArray("BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nDTSTART:20240101T090000\r\nDTEND:20240101T103000\r\n"
                                  "SUMMARY:Porada\\; pan Novak\\, pani Nova\r\nDESCRIPTION;ENCODING=QUOTED-PRINTABLE:Prvni=0D=0ADruhy\r\n"
                                  "END:VEVENT\r\nEND:VCALENDAR"));

        // Mondays and Wednesdays from 1.1 to 14.1.2024 are 1, 3, 8 and 10 January, which become
        // keys 3 to 6. The source's own day is also copied.
        QCOMPARE(ok({"event", "copy", "1", "--from", "1.1.2024", "--until", "14.1.2024", "--weekdays", "1,3", "--user", "1"}),
                 QString("3\n4\n5\n6\n"));
        // The move of event 6 from 10.1 to 11.1 creates key 7 and removes 6.
        QCOMPARE(ok({"event", "copy", "6", "--to", "11.1.2024", "--move"}), QString("7\n"));
        // Only events 5 and 7 are left in the range; event 6 is gone after the move.
        QCOMPARE(ok({"events", "8.1.2024", "11.1.2024", "--user", "1", "--categories", "1", "--main-only"}),
                 QString("8.1.2024\t5 ¦ 255 ¦ Práce ¦ Porada; pan Novák, paní Nová ¦ 8.1.2024 9:00:00 ¦ 0 ¦ 0 ¦ 1\n"
                         "11.1.2024\t7 ¦ 255 ¦ Práce ¦ Porada; pan Novák, paní Nová ¦ 11.1.2024 9:00:00 ¦ 0 ¦ 0 ¦ 1\n"));

        // Category 2 is still used by events, so the delete fails with exit 1.
        QCOMPARE(ok({"category", "delete", "2"}), QString("exit 1"));
        // These are the remaining events that carry category 2; event 2 has no category and event
        // 6 was moved away.
        for (const QString &key : {"1", "3", "4", "5", "7"})
            QCOMPARE(ok({"event", "delete", key}), QString());
        QCOMPARE(ok({"category", "delete", "2"}), QString());
        // Event 1 is already deleted, so a second delete fails.
        QCOMPARE(ok({"event", "delete", "1"}), QString("exit 1"));
    }

    void periodMarks() {
        QByteArray out;
        // This command needs no database. 3.1.2024 is offset 2 in the 3-day cycle, which falls in
        // part B.
        QCOMPARE(run({"periods", "marks", "01.01.2024,31.12.2024#2,255,A#1,65280,B#|", "3.1.2024"}, &out), 0);
        QCOMPARE(out, QByteArray("65280,B|\n"));
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("events without user") << QStringList{"events", "1.1.2024", "2.1.2024"};
        QTest::newRow("events with a word for a category") << QStringList{"events", "1.1.2024", "2.1.2024", "--user", "1", "--categories", "3,x"};
        QTest::newRow("add with an impossible date") << QStringList{"event", "add", "--user", "1", "--date", "30.2.2024", "--title", "x"};
        QTest::newRow("add with --main alone") << QStringList{"event", "add", "--user", "1", "--date", "1.2.2024", "--title", "x", "--main"};
        QTest::newRow("copy with both forms") << QStringList{"event", "copy", "1", "--to", "1.1.2024", "--from", "1.1.2024"};
        QTest::newRow("copy with weekday 8") << QStringList{"event", "copy", "1", "--from", "1.1.2024", "--until", "2.1.2024", "--weekdays", "8"};
        QTest::newRow("colour of five digits") << QStringList{"category", "add", "X", "--colour", "FF000"};
    }
    // Bad arguments end with exit 2, unlike the exit 1 of the refused delete above, and print
    // nothing on standard output.
    void badArguments() {
        QFETCH(QStringList, args);
        QByteArray out;
        QCOMPARE(run(QStringList{"--db", db} + args, &out), 2);
        QVERIFY(out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEventCli)
#include "tst_eventcli.moc"
