/*
 * Checks the note export helpers without a database. The checks cover file-name sanitising, the
 * plain-text and HTML export forms, and hand-over files written to the private folder. They also
 * cover splitting the send-program pattern into arguments, the choices offered when a field is
 * inserted, and empty ODF packages. Data-driven slots pair a _data function that fills rows with a
 * slot that fetches them. The ODF check also opens the package with Python's zipfile module and
 * skips that part when python3 is absent.
 */
#include "records/insertfield.h"
#include "records/noteexport.h"
#include "records/odfpackage.h"

#include "exchange/rtf/rtfwriter.h"
#include "platform/privatefolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestNoteExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void safeName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        // Diacritics are dropped and every other character that is not a letter, digit or
        // underscore becomes one underscore. For example ": \"" after kůň gives three underscores,
        // and the closing "\"?" gives two.
        QTest::newRow("diacritics and punctuation") << "Příliš žluťoučký kůň: \"ódy\"?" << "Prilis_zlutoucky_kun___ody__";
        QTest::newRow("path and shell characters") << "../a/b;rm -rf $(x)|`y`" << "___a_b_rm__rf___x___y_";
        QTest::newRow("digits and underscore stay") << "Zápis_2024_01" << "Zapis_2024_01";
        // Each of the six characters, the spaces included, becomes one underscore, so the length
        // is kept even when no letter survives.
        QTest::newRow("outside the code page") << "€ → 日本" << "______";
    }
    void safeName() {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(NoteSafeName(name), safe);
    }

    void textAndHtmlForms() {
        const QByteArray rtf = Rtf::fromPlainText(QStringLiteral("Řádek jedna\nřádek dvě"));
        // The title comes first without diacritics, then the body lines, all joined by CR LF with
        // no line end after the last one.
        QCOMPARE(NoteTextExport(QStringLiteral("Účet"), rtf), QByteArray("Ucet\r\nRadek jedna\r\nradek dve"));
        const QString html = QString::fromUtf8(NoteHtmlExport(QStringLiteral("Účet <1>"), rtf));
        // The title is HTML-escaped inside <title>, while the body keeps its diacritics as UTF-8.
        QVERIFY(html.contains(QStringLiteral("<title>Účet &lt;1&gt;</title>")));
        QVERIFY(html.contains(QStringLiteral("řádek dvě")));
    }

    // Files handed to other programs: in the private folder, a name nobody can guess, never a
    // fixed "~" name in the shared temporary folder.
    void handOverFiles() {
        QString error;
        const QString a = WriteHandOverFile(QStringLiteral("Poznamka"), QStringLiteral(".html"), "obsah", &error);
        const QString b = WriteHandOverFile(QStringLiteral("Poznamka"), QStringLiteral(".html"), "obsah", &error);
        QVERIFY2(!a.isEmpty() && !b.isEmpty(), qPrintable(error));
        // Two calls with the same name and suffix must give different paths, so the random part is
        // not fixed.
        QVERIFY(a != b);
        QCOMPARE(QFileInfo(a).absolutePath(), QFileInfo(PrivateFolder()).absoluteFilePath());
        QVERIFY(QFileInfo(a).fileName().startsWith(QLatin1String("Poznamka-")));
        QVERIFY(a.endsWith(QLatin1String(".html")));
        // The length must equal prefix, dash, six characters and suffix, so the random part is
        // exactly six characters long.
        QCOMPARE(QFileInfo(a).fileName().size(), QStringLiteral("Poznamka-XXXXXX.html").size());
        QFile f(a);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("obsah"));
        QFile::remove(a);
        QFile::remove(b);
    }

    void sendApplicationArguments_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("arguments");
        const QString path = QStringLiteral("/home/u/my notes/a \"b\"; rm.txt");
        // The pattern is split into words and %s is replaced by the whole path as one argument.
        // The spaces, quotes and semicolon in the path therefore neither split it nor reach a
        // shell.
        QTest::newRow("configured default") << "action=upload files=%s" << QStringList{"action=upload", "files=" + path};
        QTest::newRow("path alone") << "%s" << QStringList{path};
        // With no %s in the pattern, the path is appended as the last argument.
        QTest::newRow("no placeholder: path last") << "--send" << QStringList{"--send", path};
        // A quoted word stays one argument with its inner space, and the placeholder inside it is
        // still replaced.
        QTest::newRow("quoted word with the placeholder") << "\"--file %s\" -q" << QStringList{"--file " + path, "-q"};
    }
    void sendApplicationArguments() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, arguments);
        QCOMPARE(SendApplicationArguments(pattern, QStringLiteral("/home/u/my notes/a \"b\"; rm.txt")), arguments);
    }

    void insertFieldChoices() {
        const RichEditField field{QStringLiteral("Adresa"), QStringLiteral("#n-ADRESA;"), QStringLiteral("Dlouhá 5,Praha,110 00")};
        // The value choices are two entries: the print mark and the field's actual value, each
        // shown in parentheses.
        QCOMPARE(FieldValueChoices(field), (QStringList{QStringLiteral("Značka pro tisk (#n-ADRESA;)"),
                                                        QStringLiteral("Skutečná hodnota pole (Dlouhá 5,Praha,110 00)")}));
        // Two commas, three pieces: one entry per comma.
        QCOMPARE(FieldPartChoices(field), (QStringList{QStringLiteral("Celé pole(#n-ADRESA;)"), QStringLiteral("Parametr 1 (Dlouhá 5)"),
                                                       QStringLiteral("Parametr 2 (Praha)")}));
        // Part 0 keeps the placeholder as is; part n inserts ",n" before the closing semicolon, so
        // part 2 of "#n-ADRESA;" gives "#n-ADRESA,2;".
        QCOMPARE(FieldPartText(field.placeholder, 0), QStringLiteral("#n-ADRESA;"));
        QCOMPARE(FieldPartText(field.placeholder, 2), QStringLiteral("#n-ADRESA,2;"));
    }

    void emptyOdfFiles_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("mime");
        QTest::newRow("text") << int(OdfKind::Text) << QByteArray("application/vnd.oasis.opendocument.text");
        QTest::newRow("spreadsheet") << int(OdfKind::Spreadsheet) << QByteArray("application/vnd.oasis.opendocument.spreadsheet");
    }
    void emptyOdfFiles() {
        QFETCH(int, kind);
        QFETCH(QByteArray, mime);
        const QByteArray zip = EmptyOdfPackage(OdfKind(kind));
        // The first entry is "mimetype", stored, with no extra field: its text stands at byte 38.
        QVERIFY(zip.startsWith("PK\x03\x04"));
        // A zip local file header has 30 fixed bytes, so the first entry's name starts at byte 30
        // and its eight letters end at 38.
        QCOMPARE(zip.mid(30, 8), QByteArray("mimetype"));
        QCOMPARE(zip.mid(38, mime.size()), mime);
        QTemporaryDir dir;
        // The file name holds a non-ASCII letter so that writing to such a path is exercised.
        const QString path = dir.filePath(QStringLiteral("nový.odx"));
        QVERIFY(WriteEmptyOdf(path, OdfKind(kind)).isEmpty());
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 is not installed to check the zip");
        // An independent zip reader: every entry's checksum, and the XML parses.
        QProcess p;
        p.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import sys,zipfile,xml.dom.minidom as m\n"
                                        "z=zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None\n"
                                        "assert z.namelist()[0]=='mimetype' and z.getinfo('mimetype').compress_type==0\n"
                                        "[m.parseString(z.read(n)) for n in z.namelist() if n.endswith('.xml')]\n"
                                        "print(z.read('mimetype').decode())"),
                         path});
        QVERIFY(p.waitForFinished(30000));
        // Any failed assert in the script writes to standard error, so an empty error stream means
        // every check passed. The printed mimetype must then equal the expected one.
        QCOMPARE(p.readAllStandardError(), QByteArray());
        QCOMPARE(p.readAllStandardOutput().trimmed(), mime);
    }
};

QTEST_GUILESS_MAIN(TestNoteExport)
#include "tst_noteexport.moc"
