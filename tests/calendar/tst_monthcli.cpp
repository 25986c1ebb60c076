/*
 * Runs the command-line program as a child process against a database file it creates itself, then
 * checks what the month-html, year-counts and dayinfo sub-commands print and which exit codes they
 * return. initTestCase must run first: it creates the database and adds one category and three
 * events whose keys and days the later checks rely on. Every check compares standard output, and
 * wrong arguments must leave it empty.
 */
#include <QDir>
#include <QProcess>
#include <QtTest>

// The sub-commands of the month and year views and of the day information bar, on a database made
// by "db create" and filled through the event commands.
class TestMonthCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Path of the database file inside dir, passed with --db to each command.
    QString db;

    int run(const QStringList &args, QString *out, QString *err = nullptr) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, args);
        // A child that does not finish within a minute gives -1, which no expected exit code
        // matches, and out is then left untouched.
        if (!p.waitForFinished(60000))
            return -1;
        *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    QString ok(const QStringList &args) {
        QString out, err;
        const int rc = run(args, &out, &err);
        if (rc != 0)
            qWarning() << args << rc << err;
        // On failure the text "exit N" replaces the output, so a comparison shows the exit code,
        // and the error output goes to the warning log.
        return rc == 0 ? out : QString("exit %1").arg(rc);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        db = dir.filePath("kalendar.fdb");
        QString out;
        QCOMPARE(run({"db", "create", db}, &out), 0);
        // Each add prints the new key: the category gets 1, and the events get 1, 2 and 3 in this
        // order.
        QCOMPARE(ok({"--db", db, "category", "add", "Práce", "--colour", "FF0000"}), QString("1\n"));
        QCOMPARE(ok({"--db", db, "event", "add", "--user", "1", "--date", "3.5.2027", "--from", "9:00", "--title", "Porada <vedení> & spol.",
                     "--category", "1", "--main"}),
                 QString("1\n"));
        QCOMPARE(ok({"--db", db, "event", "add", "--user", "1", "--date", "3.5.2027", "--whole-day", "--title", "Dovolená"}), QString("2\n"));
        // An inactive event on the leap day; year-counts still counts it.
        QCOMPARE(ok({"--db", db, "event", "add", "--user", "1", "--date", "29.2.2028", "--title", "Přestupný den", "--inactive"}), QString("3\n"));
    }

    void monthHtml() {
        const QString page = ok({"--db", db, "month-html", "2027", "5", "--user", "1", "--today", "12.5.2027", "--width", "1000"});
        QVERIFY2(page.startsWith("<!DOCTYPE html>\r\n<html><head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
                 qPrintable(page.left(200)));
        QVERIFY(page.contains("<TABLE width=\"1000\""));
        // The weeks of 1 and of 31 May.
        QVERIFY(page.contains("<b>17.&nbsp;týden</b>"));
        QVERIFY(page.contains("<b>22.&nbsp;týden</b>"));
        QVERIFY(!page.contains("<b>23.&nbsp;týden</b>"));
        QVERIFY(page.contains("<font color=\"#FF0000\"><b>12.5.2027</b>"));
        QVERIFY(page.contains("<font color=\"#008000\"><b>8.5.2027</b>"));
        // The whole-day event comes before the timed one. The timed title is HTML-escaped, its
        // spaces become &nbsp; and it takes its category's colour.
        QVERIFY(page.contains("Dovolená<br>\r\n<font color=\"#FF0000\">9:00&nbsp;Porada&nbsp;&lt;vedení&gt;&nbsp;&amp;&nbsp;spol.</font><br>\r\n"));
        const QString details = ok({"--db", db, "month-html", "2027", "5", "--user", "1", "--details"});
        // With --details each event links to a file named by its key, and a style class gives that
        // link the category's colour.
        QVERIFY(details.contains("<div class=\"zorvab255\"><a href=\"./zorva/1.zorva\">9:00&nbsp;Porada"));
        QVERIFY(details.contains(".zorvab255 a:link, .zorvab255 a:visited, .zorvab255 a:hover {color:#FF0000;text-decoration: none}"));
    }

    void yearCounts() {
        const QStringList lines = ok({"--db", db, "year-counts", "2028", "--user", "1"}).split('\n', Qt::SkipEmptyParts);
        // One line per month: its number, a tab, then 31 per-day counts, with x for days the month
        // does not have.
        QCOMPARE(lines.size(), 12);
        // February 2028 has 29 days, so two x; the 1 on the 29th is the inactive event.
        QCOMPARE(lines.at(1), QString("2\t0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,x,x"));
        QCOMPARE(lines.at(3), QString("4\t0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,x"));
        const QStringList y2027 = ok({"--db", db, "year-counts", "2027", "--user", "1"}).split('\n', Qt::SkipEmptyParts);
        // February 2027 has 28 days, hence three x.
        QCOMPARE(y2027.at(1), QString("2\t0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,x,x,x"));
        // Both events added for 3 May count on that day.
        QVERIFY(y2027.at(4).startsWith("5\t0,0,2,0,"));
    }

    void wrongArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("month 13") << QStringList{"month-html", "2027", "13", "--user", "1"} << 2;
        QTest::newRow("no user option") << QStringList{"month-html", "2027", "5"} << 2;
        // An unknown user exits with 1, while malformed or unsupported arguments exit with 2.
        QTest::newRow("no such user") << QStringList{"year-counts", "2027", "--user", "77"} << 1;
        QTest::newRow("year as text") << QStringList{"year-counts", "rok", "--user", "1"} << 2;
        QTest::newRow("31 April") << QStringList{"dayinfo", "31.4.2027"} << 2;
        QTest::newRow("country") << QStringList{"dayinfo", "1.1.2027", "--country", "AT"} << 2;
    }
    void wrongArguments() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QString out;
        QCOMPARE(run(QStringList{"--db", db} + args, &out), exitCode);
        // Nothing may reach standard output on any of these failures.
        QCOMPARE(out, QString());
    }

    void dayInfo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("31 March 2002, to summer time")
            << QStringList{"dayinfo", "31.3.2002"}
            << "date\t31.3.2002\nholiday\t\nnamedays\tKvido\nmoon\t0.599\nsunrise\t6:41\nsunset\t19:31\nregime\tZimní na letní čas\n";
        QTest::newRow("27 October 2002, to winter time")
            << QStringList{"dayinfo", "27.10.2002"}
            << "date\t27.10.2002\nholiday\t\nnamedays\tŠarlota, Zoe\nmoon\t0.695\nsunrise\t6:42\nsunset\t16:47\nregime\tLetní na zimní čas\n";
        QTest::newRow("1995: no regime and no sun") << QStringList{"dayinfo", "15.6.1995"}
                                                    << "date\t15.6.1995\nholiday\t\nnamedays\tVít\nmoon\t0.586\nsunrise\t\nsunset\t\nregime\t\n";
        // The empty --db value is replaced by the test database in dayInfo, and this row's holiday
        // is read from that database.
        QTest::newRow("Christmas Eve, from the database")
            << QStringList{"--db", "", "dayinfo", "24.12.2026"}
            << "date\t24.12.2026\nholiday\tŠtědrý den\nnamedays\tAdam, Eva\nmoon\t0.516\nsunrise\t7:59\nsunset\t16:03\nregime\tZimní čas (GMT+1)\n";
        // Lower-case sk is accepted, while AT is rejected in wrongArguments.
        QTest::newRow("Slovak New Year")
            << QStringList{"dayinfo", "1.1.2027", "--country", "sk"}
            << "date\t1.1.2027\nholiday\tDeň vzniku Slovenskej republiky\nnamedays\tNový rok\nmoon\t0.803\nsunrise\t8:00\nsunset\t16:09\n"
               "regime\tZimní čas (GMT+1)\n";
    }
    void dayInfo() {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // Only the row that names --db gets the path; the other rows run without a database.
        if (args.first() == "--db")
            args[1] = db;
        QCOMPARE(ok(args), expected);
    }
};

QTEST_GUILESS_MAIN(TestMonthCli)
#include "tst_monthcli.moc"
