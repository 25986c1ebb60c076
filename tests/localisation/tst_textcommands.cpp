/*
 * Starts the command-line program as a child process, feeds it bytes on standard input, and checks
 * its standard output and exit code for the convert and langtext subcommands. The run helper does
 * the starting, waiting and reading for each call.
 */
#include "text/win1250.h"

#include <QProcess>
#include <QTest>

class TestTextCommands : public QObject {
    Q_OBJECT
    static QByteArray run(const QStringList &args, const QByteArray &input, int *exitCode) {
        QProcess p;
        p.start(QStringLiteral(ZORVA_CLI_PATH), args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(30000);
        *exitCode = p.exitCode();
        return p.readAllStandardOutput();
    }

private Q_SLOTS:
    void convert() {
        int rc = -1;
        const QByteArray w = Win1250::encode(QStringLiteral("Čeština\r\nŽluťoučký kůň\x01"));
        // WK converts the Windows-1250 bytes. The result is then converted back with KW and must
        // equal the input byte for byte.
        QByteArray k = run({QStringLiteral("convert"), QStringLiteral("WK")}, w, &rc);
        QCOMPARE(rc, 0);
        QCOMPARE(k.left(2), QByteArray("\x80" "e"));
        QCOMPARE(k.size(), w.size()); // line ends and control bytes pass as they are
        QCOMPARE(run({QStringLiteral("convert"), QStringLiteral("KW")}, k, &rc), w);
        // WB drops the diacritics and keeps the line ends and the control byte.
        QCOMPARE(run({QStringLiteral("convert"), QStringLiteral("WB")}, w, &rc), QByteArray("Cestina\r\nZlutoucky kun\x01"));
        // An unknown code pair passes the input through unchanged.
        QCOMPARE(run({QStringLiteral("convert"), QStringLiteral("XX")}, w, &rc), w);
        // A missing code pair ends with exit code 2.
        run({QStringLiteral("convert")}, w, &rc);
        QCOMPARE(rc, 2);
    }

    void langtext() {
        int rc = -1;
        QCOMPARE(QString::fromUtf8(run({QStringLiteral("langtext"), QStringLiteral("S"), QStringLiteral("Název")}, {}, &rc)),
                 QStringLiteral("Názov\n"));
        QCOMPARE(rc, 0);
        QCOMPARE(QString::fromUtf8(run({QStringLiteral("langtext"), QStringLiteral("A"), QStringLiteral("1001")}, {}, &rc)),
                 QStringLiteral("Toto pole nelze sečíst EN!\n"));
        // An unknown number is printed as given, followed by a newline.
        QCOMPARE(run({QStringLiteral("langtext"), QStringLiteral("A"), QStringLiteral("1999")}, {}, &rc), QByteArray("1999\n"));
        // E is no language letter, so the program exits with 2.
        run({QStringLiteral("langtext"), QStringLiteral("E"), QStringLiteral("1001")}, {}, &rc);
        QCOMPARE(rc, 2);
    }
};

QTEST_APPLESS_MAIN(TestTextCommands)
#include "tst_textcommands.moc"
