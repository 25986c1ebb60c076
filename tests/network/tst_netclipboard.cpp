/*
 * Tests the shared-clipboard file functions. The file is written in Windows-1250 with CR LF line
 * ends and read back with LF. Files written elsewhere are read, and errors leave both the file on
 * disk and the caller's string unchanged.
 */
#include "network/netclipboard.h"
#include "text/win1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class TestNetClipboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What one station saves, another reads with the same lines; the file is Windows-1250 with
    // CR LF whatever line ends the text came with.
    void roundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("back");
        const QString czech = QStringLiteral("Příliš žluťoučký kůň\núpěl ďábelské ódy – „Ř“ € §\n\nkonec");
        QTest::newRow("LF") << czech << czech;
        // CR LF input is saved the same way as LF input, and it loads back with LF.
        QTest::newRow("CR LF") << QString(czech).replace("\n", "\r\n") << czech;
        QTest::newRow("no final break") << QStringLiteral("jeden řádek") << QStringLiteral("jeden řádek");
        // Trailing blank lines survive: no line end is added or dropped.
        QTest::newRow("blank lines at the end") << QStringLiteral("a\n\n\n") << QStringLiteral("a\n\n\n");
    }
    void roundTrip() {
        QFETCH(QString, text);
        QFETCH(QString, back);
        QTemporaryDir dir;
        const QString path = dir.filePath("schranka.txt");
        QCOMPARE(SaveNetClipboardFile(path, text), QString());
        QString crlf = back;
        // The expected bytes are the loaded text with LF turned into CR LF, then encoded as
        // Windows-1250.
        crlf.replace("\n", "\r\n");
        QCOMPARE(readFile(path), Win1250::encode(crlf));
        // Pre-filled so the check below shows that a successful load replaces it.
        QString loaded = QStringLiteral("old");
        QCOMPARE(LoadNetClipboardFile(path, &loaded), QString());
        QCOMPARE(loaded, back);
        // Hidden files are listed too, so a leftover temporary file would fail the comparison.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"schranka.txt"}));
    }

    // A file written by a Windows station.
    void readsForeignFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("clip.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x8a" "ekov\xe1 platba\r\nVS 2024\r\n");   // "Šeková platba"
        f.close();
        QString text;
        QCOMPARE(LoadNetClipboardFile(path, &text), QString());
        QCOMPARE(text, QStringLiteral("Šeková platba\nVS 2024\n"));
    }

    // Nothing is half written or changed when the save cannot go through.
    void errors() {
        QTemporaryDir dir;
        const QString path = dir.filePath("clip.txt");
        QCOMPARE(SaveNetClipboardFile(path, QStringLiteral("předchozí")), QString());
        const QByteArray before = readFile(path);
        // The refusal names a character the encoding cannot hold, and the earlier file keeps its
        // bytes.
        const QString refused = SaveNetClipboardFile(path, QStringLiteral("cena 5 € 中文"));
        QVERIFY2(refused.contains("中"), qPrintable(refused));
        QCOMPARE(readFile(path), before);

        QVERIFY(!SaveNetClipboardFile(dir.filePath("no/such/folder/clip.txt"), QStringLiteral("x")).isEmpty());
        QString text = QStringLiteral("kept");
        // A failed load returns an error and leaves the string as it was.
        QVERIFY(!LoadNetClipboardFile(dir.filePath("missing.txt"), &text).isEmpty());
        QCOMPARE(text, QStringLiteral("kept"));
    }
};

QTEST_APPLESS_MAIN(TestNetClipboard)
#include "tst_netclipboard.moc"
