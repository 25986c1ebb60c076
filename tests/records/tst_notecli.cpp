/*
 * Runs the zorva-cli program as a child process and checks its standard output and exit codes for
 * the rtf and note sub-commands. The note commands run against a temporary schema database created
 * once in initTestCase. run() adds the connection options in front of the arguments unless withDb
 * is false, waits for the program and returns its exit code. file() writes fixture bytes into a
 * private temporary directory and returns their path. The tests expect 0 on success, 1 when the
 * input or database refuses the work, and 2 when a required argument is missing.
 */
#include "tests/support/schemadatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The rtf and note sub-commands of zorva-cli, as scripts call them.
class TestNoteCli : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    QTemporaryDir dir;

    // The rtf sub-commands pass withDb false, so they must work with no database options at all;
    // standard output is read only after the process has finished.
    int run(const QStringList &args, QString *out = nullptr, bool withDb = true) {
        QProcess p;
        const QStringList db = withDb ? QStringList{"--db", tdb.connectionString(), "--db-user", tdb.user(), "--db-password", tdb.password()} : QStringList{};
        p.start(ZORVA_CLI_PATH, db + args);
        p.waitForFinished(60000);
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitCode();
    }
    QString file(const QString &name, const QByteArray &content) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return f.fileName();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema"); }

    void rtfCommands() {
        QString out;
        const QString text = file("t.txt", "Příliš žluťoučký\n\n{kůň} \\ €\n");
        QCOMPARE(run({"rtf", "from-text", text}, &out, false), 0);
        // The output must open with the RTF header that declares ANSI code page 1250.
        QVERIFY(out.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
        QVERIFY(out.contains("P\\u345\\'f8\\u237\\'edli\\u353\\'9a \\u382\\'9elu\\u357\\'9dou\\u269\\'e8k\\u253\\'fd\\par"));
        // "\\par" also matches inside "\\pard", so those are subtracted. The three newlines of the
        // input (line, empty line, last line) give exactly three paragraph ends.
        QCOMPARE(out.count("\\par") - out.count("\\pard"), 3);
        const QString rtf = file("t.rtf", out.toUtf8());
        QCOMPARE(run({"rtf", "text", rtf}, &out, false), 0);
        // The round trip must give back the exact input, including braces and a backslash, which
        // are RTF syntax and must be escaped, and the euro sign.
        QCOMPARE(out, QStringLiteral("Příliš žluťoučký\n\n{kůň} \\ €\n"));
        QCOMPARE(run({"rtf", "html", rtf}, &out, false), 0);
        QVERIFY(out.contains(QStringLiteral("{kůň} \\ €</p>")));
        // A missing input file and input the command refuses both give 1, while a missing file
        // argument gives 2.
        QCOMPARE(run({"rtf", "text", dir.filePath("missing.rtf")}, &out, false), 1);
        QCOMPARE(run({"rtf", "from-text", file("bad.txt", "\xff\xfe\x01")}, &out, false), 1);
        QCOMPARE(run({"rtf", "text"}, &out, false), 2);
    }

    void noteCommands() {
        QString out;
        const QString rtf = file("n.rtf", "{\\rtf1\\ansi\\ansicpg1250 \\b Tu\\'e8n\\'fd\\b0  text\\par druh\\'fd \\u345\\'f8\\'e1dek\\par}");
        QCOMPARE(run({"note", "add", "--user", "1", "--title", "Práce"}, &out), 0);
        const QString work = out.trimmed();
        QVERIFY(work.toInt() > 0);
        // The title holds quotes and "%1" so that the test catches any formatting or word
        // splitting of arguments; it must come back verbatim in the tree.
        QCOMPARE(run({"note", "add", "--user", "1", "--title", "Porady \"%1\"", "--parent", work, "--rtf", rtf}, &out), 0);
        const QString meetings = out.trimmed();
        QCOMPARE(run({"note", "add", "--user", "1", "--title", "Leden", "--parent", meetings}, &out), 0);
        QCOMPARE(run({"note", "add", "--user", "1", "--title", "Doma"}, &out), 0);
        QCOMPARE(run({"note", "tree", "--user", "1"}, &out), 0);
        // Doma was added last yet is listed first, so siblings are not in insertion order; each
        // level of depth adds one tab.
        QCOMPARE(out, QStringLiteral("Doma\nPráce\n\tPorady \"%1\"\n\t\tLeden\n"));
        QCOMPARE(run({"note", "text", meetings}, &out), 0);
        // The stored RTF comes back as plain text: bold control words are dropped and the code
        // page and Unicode escapes are decoded.
        QCOMPARE(out, QStringLiteral("Tučný text\ndruhý řádek\n"));

        // Errors change nothing.
        QCOMPARE(run({"note", "add", "--user", "1", "--title", "X", "--parent", "99999"}), 1);
        QCOMPARE(run({"note", "add", "--user", "1", "--title", "X", "--rtf", file("plain.txt", "no rtf")}), 1);
        QCOMPARE(run({"note", "add", "--user", "777", "--title", "X"}), 1);
        QCOMPARE(run({"note", "add", "--title", "X"}), 2);
        QCOMPARE(run({"note", "add", "--user", "1"}), 2);
        QCOMPARE(run({"note", "text", "99999"}), 1);
        QCOMPARE(run({"note", "tree", "--user", "1"}, &out), 0);
        // Four lines are the four notes added above, so none of the failing commands created a
        // row.
        QCOMPARE(out.count(QLatin1Char('\n')), 4);
    }
};

QTEST_GUILESS_MAIN(TestNoteCli)
#include "tst_notecli.moc"
