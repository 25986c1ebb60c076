#include "exchange/rtf/rtfreader.h"
#include "exchange/rtf/rtftext.h"
#include "exchange/rtf/rtfwriter.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// The attributes of the run that holds `text`, in a short form the tables can state:
// "b i u s" for the styles, "fs=" points, "c=" colour, "f=" font, "a=" link.
QString describe(const QTextDocument &doc, const QString &text) {
    // Only the first fragment whose text contains the probe is described, so a probe must be
    // unique enough to hit the intended run before any earlier match.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().text().contains(text))
                continue;
            const QTextCharFormat f = it.fragment().charFormat();
            QStringList parts;
            // Any weight from DemiBold up counts as bold, so a reader that maps \b to Bold or to
            // DemiBold gives the same "b".
            if (f.fontWeight() >= QFont::DemiBold)
                parts << QStringLiteral("b");
            if (f.fontItalic())
                parts << QStringLiteral("i");
            if (f.fontUnderline())
                parts << QStringLiteral("u");
            if (f.fontStrikeOut())
                parts << QStringLiteral("s");
            // Size and colour are listed only when explicitly set on the format, so text with no
            // \fs or \cf gives an empty string rather than a default value.
            if (f.hasProperty(QTextFormat::FontPointSize))
                parts << QStringLiteral("fs=") + QString::number(f.fontPointSize());
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                parts << QStringLiteral("c=") + f.foreground().color().name();
            const QStringList families = f.fontFamilies().toStringList();
            // Arial is left out of the description, so rows whose only font is Arial need not
            // state it.
            if (!families.isEmpty() && families.first() != QLatin1String("Arial"))
                parts << QStringLiteral("f=") + families.first();
            if (f.isAnchor())
                parts << QStringLiteral("a=") + f.anchorHref();
            // No attributes at all gives an empty string, which is what most rows expect.
            return parts.join(QLatin1Char(' '));
        }
    }
    // Reached only when no fragment in any block contains the text, so a wrong probe fails the
    // comparison visibly.
    return QStringLiteral("<missing>");
}

QTextDocument *readDoc(const QByteArray &rtf, QObject *parent) {
    // The document is a child of the given parent, so it is deleted with the test object and tests
    // need not free it.
    auto *doc = new QTextDocument(parent);
    Rtf::read(rtf, doc);
    return doc;
}

// Fixtures are found through the environment variable; if it is unset the path starts at
// "/tests/..." and fileBytes returns empty.
QString fixture(const QString &name) { return qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + QStringLiteral("/tests/fixtures/rtf/") + name; }

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    // An unreadable or missing file gives an empty array instead of an error, which
    // otherWordProcessors catches with its isEmpty check.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Czech text with accented letters in both cases, used where the writer's Unicode and 1250
// fallback output must round-trip.
const QString kCzech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY. Ťukání, Ňadro, Ďas, ůÚ");

}

class TestRtf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each document is read, written back and read again: both readings must give the same
    // text and, for the probed run, the same attributes.
    void readAndWriteBack_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("attributes");

        // "tune" as one word checks that \b0 ends bold without adding any character; the next row
        // probes the same source for the plain half.
        QTest::newRow("bold and its 0 form") << QByteArray("{\\rtf1 \\b tu\\b0 ne}") << "tune" << "tu" << "b";
        QTest::newRow("back to plain after b0") << QByteArray("{\\rtf1 \\b tu\\b0 ne}") << "tune" << "ne" << "";
        QTest::newRow("italic") << QByteArray("{\\rtf1 a\\i kurz\\i0 b}") << "akurzb" << "kurz" << "i";
        QTest::newRow("underline, ulnone ends it") << QByteArray("{\\rtf1 \\ul pod\\ulnone x}") << "podx" << "pod" << "u";
        QTest::newRow("ul0 ends underline") << QByteArray("{\\rtf1 \\ul pod\\ul0 x}") << "podx" << "x" << "";
        QTest::newRow("double underline counts") << QByteArray("{\\rtf1 \\uldb dvoj}") << "dvoj" << "dvoj" << "u";
        // The literal is split only so that "prycz" and "de" join into "pryczde".
        QTest::newRow("strike and strike0") << QByteArray("{\\rtf1 \\strike pryc\\strike0 zde}") << "prycz" "de" << "pryc" << "s";
        QTest::newRow("all four styles at once") << QByteArray("{\\rtf1 \\b\\i\\ul\\strike v\\'9ae}") << "vše" << "vše" << "b i u s";
        QTest::newRow("plain resets styles") << QByteArray("{\\rtf1 \\b\\i x\\plain y}") << "xy" << "y" << "";
        QTest::newRow("colour from the table")
            << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\cf2 zelena\\cf0 auto}") << "zelenaauto" << "zelena" << "c=#008000";
        QTest::newRow("cf0 is automatic")
            << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 r\\cf0 auto}") << "rauto" << "auto" << "";
        // \cf9 points past a table of two entries, so no foreground is set and the expected
        // description is empty.
        QTest::newRow("colour index past the table") << QByteArray("{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf9 x}") << "x" << "x" << "";
        QTest::newRow("size in half points") << QByteArray("{\\rtf1 \\fs28 velke}") << "velke" << "velke" << "fs=14";
        // \fs counts half points, so 21 becomes 10.5 points.
        QTest::newRow("odd half points") << QByteArray("{\\rtf1 \\fs21 x}") << "x" << "x" << "fs=10.5";
        QTest::newRow("font from the table")
            << QByteArray("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset238 Times New Roman CE;}}\\f1 pismo}") << "pismo" << "pismo" << "f=Times New Roman CE";
        QTest::newRow("font table without inner groups")
            << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fmodern Courier;}\\f1 kod}") << "kod" << "kod" << "f=Courier";
        QTest::newRow("Czech through \\'xx in 1250")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'e8\\'ec\\'9a\\'f8\\'9e\\'fd\\'e1\\'ed\\'e9\\'f9\\'fa\\'9d\\'ef\\'f2\\'c8\\'d8\\'8a\\'8e}") << "čěšřžýáíéůúťďňČŘŠŽ" << "č" << "";
        // The same byte \'f8 gives ø under the 1252 font f0 and ř under f1, whose \fcharset238
        // switches that run to 1250.
        QTest::newRow("a 238 font makes \\'xx 1250 in a 1252 document")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}\\f0 \\'f8 \\f1 \\'f8}") << "ø ř" << "ř" << "f=Arial CE";
        QTest::newRow("\\u with its fallback skipped") << QByteArray("{\\rtf1\\uc1 \\u345\\'f8\\u269?x}") << "řčx" << "x" << "";
        QTest::newRow("\\uc2 skips two") << QByteArray("{\\rtf1\\uc2 \\u345??x}") << "řx" << "x" << "";
        QTest::newRow("\\uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 \\u345 x}") << "řx" << "x" << "";
        QTest::newRow("negative \\u") << QByteArray("{\\rtf1 \\u-3913?}") << QString(QChar(0xF0B7)) << QString(QChar(0xF0B7)) << "";
        // The group closes before three fallback characters have passed, so skipping stops there
        // and "ab" survives.
        QTest::newRow("fallback ends at the group's end") << QByteArray("{\\rtf1 {\\uc3\\u345}ab}") << "řab" << "ab" << "";
        QTest::newRow("\\uc is scoped to its group") << QByteArray("{\\rtf1 {\\uc0 a}\\u345?b}") << "ařb" << "b" << "";
        QTest::newRow("nested groups restore") << QByteArray("{\\rtf1 a{\\b b{\\i c}d}e}") << "abcde" << "c" << "b i";
        QTest::newRow("nested groups restore outer") << QByteArray("{\\rtf1 a{\\b b{\\i c}d}e}") << "abcde" << "d" << "b";
        QTest::newRow("ignorable destinations")
            << QByteArray("{\\rtf1{\\*\\generator Riched20;}{\\*\\neznamy tajne{\\b x}}te{\\*\\bkmkstart a}xt}") << "text" << "te" << "";
        QTest::newRow("known destinations without star")
            << QByteArray("{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}{\\pict\\pngblip 89504e47}{\\header hlava}ok}") << "ok" << "ok" << "";
        // \bin4 takes the four bytes "{}\}" after its space as raw data, so they neither open nor
        // close groups; the following brace then closes the blob group.
        QTest::newRow("binary data skipped") << QByteArray("{\\rtf1{\\*\\blob\\bin4 {}\\}}ok}") << "ok" << "ok" << "";
        QTest::newRow("unknown words keep the text") << QByteArray("{\\rtf1 \\foo123 text \\bar{\\baz more}\\qux-5 !}") << "text more!" << "more" << "";
        QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}b}") << "ab" << "b" << "";
        // The unclosed groups still apply at the end of input, so "b" keeps both bold and italic.
        QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 {\\b a{\\i b") << "ab" << "b" << "b i";
        QTest::newRow("paragraphs, line, tab") << QByteArray("{\\rtf1 a\\par b\\line c\\tab d\\par}") << "a\nb\nc\td" << "d" << "";
        QTest::newRow("empty paragraph kept") << QByteArray("{\\rtf1 a\\par\\par b\\par}") << "a\n\nb" << "b" << "";
        QTest::newRow("backslash before a line end") << QByteArray("{\\rtf1 a\\\nb}") << "a\nb" << "b" << "";
        QTest::newRow("escaped characters") << QByteArray("{\\rtf1 \\\\ \\{ \\} a\\~b}") << "\\ { } a b" << "{" << "";
        QTest::newRow("named characters")
            << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}") << "—–•‘’“”" << "—" << "";
        QTest::newRow("hyperlink field")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"http://www.zorva.cz/\"}}{\\fldrslt{\\ul web}}}x}") << "webx" << "web" << "u a=http://www.zorva.cz/";
        QTest::newRow("centred paragraph") << QByteArray("{\\rtf1\\pard\\qc stred\\par\\pard vlevo\\par}") << "stred\nvlevo" << "stred" << "";
        QTest::newRow("cut-off escape at the end") << QByteArray("{\\rtf1 ab\\'f") << "ab" << "ab" << "";
        // An overlong parameter and a negative colour index must leave "x" readable with no size
        // or colour set.
        QTest::newRow("huge parameter") << QByteArray("{\\rtf1 \\fs99999999999999999 \\cf-5 x}") << "x" << "x" << "";
        // Input that does not start with an RTF header is read as 1250 text, and its CRLF becomes
        // one paragraph break.
        QTest::newRow("not RTF: plain Windows-1250 text") << QByteArray("P\xf8\xedli\x9a\r\nk\xf9\xf2") << "Příliš\nkůň" << "kůň" << "";
    }

    void readAndWriteBack() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(QString, probe);
        QFETCH(QString, attributes);

        QTextDocument *first = readDoc(rtf, this);
        QCOMPARE(first->toPlainText(), text);
        // Rows probed with "{" have only their text compared; their attributes are not checked on
        // either reading.
        if (probe != QLatin1String("{"))
            QCOMPARE(describe(*first, probe), attributes);

        // The written bytes are read by the same reader, so this checks that writer and reader
        // agree, not the exact RTF produced.
        const QByteArray written = Rtf::write(*first);
        QTextDocument *second = readDoc(written, this);
        QCOMPARE(second->toPlainText(), text);
        if (probe != QLatin1String("{"))
            QCOMPARE(describe(*second, probe), attributes);
        // Equal block counts make empty paragraphs, as in "empty paragraph kept", survive the
        // round trip and not merely the text.
        QCOMPARE(second->blockCount(), first->blockCount());
    }

    void alignmentSurvives() {
        QTextDocument *doc = readDoc("{\\rtf1\\pard\\qc stred\\par\\pard\\qr vpravo\\par\\pard vlevo\\par}", this);
        QTextDocument *again = readDoc(Rtf::write(*doc), this);
        for (QTextDocument *d : {doc, again}) {
            // Masking to the horizontal bits keeps any vertical alignment flag from affecting the
            // comparison; the third paragraph has no \qc or \qr and must come out left.
            QCOMPARE(d->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(d->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            QCOMPARE(d->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        }
    }

    // What we write is ASCII only; every other character is \uN with the 1250 byte after it, so
    // a reader that ignores \u gets the same Czech text from the fallbacks alone.
    void writerUsesUnicodeWithFallback() {
        QTextDocument doc;
        const QString text = kCzech + QStringLiteral(" € → \\{x} \U0001F600");
        doc.setPlainText(text);
        const QByteArray rtf = Rtf::write(doc);
        for (const char c : rtf)
            QVERIFY2(static_cast<unsigned char>(c) < 0x80, rtf.constData());
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
        QVERIFY(rtf.contains("\\uc1"));
        QVERIFY(rtf.contains("\\u345\\'f8"));   // ř
        QVERIFY(rtf.contains("\\u367\\'f9"));   // ů
        QVERIFY(rtf.contains("\\u8364\\'80"));  // €
        QVERIFY(rtf.contains("\\u8594\\'3f"));      // → has no 1250 byte
        QVERIFY(rtf.contains("\\u-10179\\'3f\\u-8704\\'3f")); // a character beyond 16 bits: both halves
        QVERIFY(rtf.contains("\\\\\\{x\\}"));

        // Rtf::plainText must give back the exact text, including the braces, backslash and the
        // character beyond 16 bits.
        QCOMPARE(Rtf::plainText(rtf), text);

        // An older reader: \uN unknown, the fallback read in 1250.
        QString stripped = QString::fromLatin1(rtf);
        stripped.remove(QRegularExpression(QStringLiteral("\\\\u-?[0-9]+(?=[\\\\?])")));
        stripped.replace(QStringLiteral("\\uc1"), QString());
        const QString expectedOld = kCzech + QStringLiteral(" € ? \\{x} ??");
        QCOMPARE(Rtf::plainText(stripped.toLatin1()), expectedOld);
    }

    // Readers take 12 points for text without a size; the frame's own default is written out.
    void defaultSizeIsWritten() {
        QTextDocument *doc = readDoc("{\\rtf1 bez{\\fs32 velke}}", this);
        // The second argument gives the size written for text without its own, so "bez" reads back
        // as 10 points while "velke" keeps \fs32, that is 16.
        QTextDocument *again = readDoc(Rtf::write(*doc, 10), this);
        QCOMPARE(describe(*again, QStringLiteral("bez")), QStringLiteral("fs=10"));
        QCOMPARE(describe(*again, QStringLiteral("velke")), QStringLiteral("fs=16"));
        // Without that argument, no \fs20 appears for "bez", since 10 points is not written by
        // default.
        QVERIFY(!Rtf::write(*doc).contains("\\fs20"));
    }

    void fromPlainTextWritesOneParagraphPerLine() {
        const QByteArray rtf = Rtf::fromPlainText(QStringLiteral("první\r\n\r\ndruhý\n"));
        // count("\\par") also counts each "\\pard", so subtracting those leaves the paragraph
        // marks: three, one for each of "první", the empty line and "druhý"; the final newline
        // starts no fourth.
        QCOMPARE(rtf.count("\\par"), 3 + rtf.count("\\pard"));
        QVERIFY(rtf.contains("prvn\\u237\\'ed\\par"));
        QCOMPARE(Rtf::plainText(rtf), QStringLiteral("první\n\ndruhý"));
        // An empty string must round-trip to an empty string and not to a lone paragraph break.
        QCOMPARE(Rtf::plainText(Rtf::fromPlainText(QString())), QString());
    }

    void htmlKeepsTextStylesAndTitle() {
        const QString html = Rtf::html("{\\rtf1\\ansicpg1250{\\colortbl;\\red255\\green0\\blue0;} \\b tu\\'e8n\\'e9\\b0 \\cf1 rud\\'e1 <a&b>}", QStringLiteral("Poznámka <&>"));
        // The title argument is HTML-escaped, as is the body text "<a&b>" checked below.
        QVERIFY(html.contains(QStringLiteral("<title>Poznámka &lt;&amp;&gt;</title>")));
        QVERIFY(html.contains(QStringLiteral("font-weight:700;\">tučné</span>")));
        QVERIFY(html.contains(QStringLiteral("color:#ff0000;\">rudá &lt;a&amp;b&gt;</span>")));
    }

    // A note of a megabyte, mixed styles and Czech letters: read, written, read again.
    void largeNote() {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250{\\colortbl;\\red0\\green0\\blue255;}";
        QString expected;
        int i = 0;
        // Lines are appended until the RTF reaches one megabyte; every third line, where i % 3 is
        // 0, is bold and in colour 1, the others italic.
        while (rtf.size() < 1024 * 1024) {
            rtf += (i % 3 == 0) ? "{\\b\\cf1 " : "{\\i ";
            rtf += "\\'f8\\'e1dek \\u269\\'e8\\'edslo " + QByteArray::number(i) + "}\\par\r\n";
            expected += QStringLiteral("řádek číslo ") + QString::number(i) + QLatin1Char('\n');
            ++i;
        }
        rtf += "}";
        // Each line added a '\n' for its \par, but the read text ends without one, so the last one
        // is removed.
        expected.chop(1);
        QTextDocument *doc = readDoc(rtf, this);
        QCOMPARE(doc->toPlainText(), expected);
        QCOMPARE(describe(*doc, QStringLiteral("slo 3")), QStringLiteral("b c=#0000ff"));
        QCOMPARE(Rtf::plainText(Rtf::write(*doc)), expected);
    }

    void otherWordProcessors_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("WordPad") << "wordpad";
        QTest::newRow("word processor with everything") << "word";
        QTest::newRow("LibreOffice") << "libreoffice";
        QTest::newRow("Cocoa text editor") << "textedit";
    }

    void otherWordProcessors() {
        QFETCH(QString, name);
        const QByteArray rtf = fileBytes(fixture(name + QStringLiteral(".rtf")));
        QVERIFY(!rtf.isEmpty());
        QString expected = QString::fromUtf8(fileBytes(fixture(name + QStringLiteral(".txt"))));
        // The final character of the .txt fixture, taken to be its closing newline, is dropped to
        // match the reader's output.
        expected.chop(1);
        QCOMPARE(Rtf::plainText(rtf), expected);
        // And what we write of it reads the same.
        QTextDocument *doc = readDoc(rtf, this);
        QCOMPARE(Rtf::plainText(Rtf::write(*doc)), expected);
    }

    void otherWordProcessorsStyles() {
        QTextDocument *wordpad = readDoc(fileBytes(fixture(QStringLiteral("wordpad.rtf"))), this);
        // These styles come from the fixture files, so changing those files changes the expected
        // descriptions here.
        QCOMPARE(describe(*wordpad, QStringLiteral("žluťoučký")), QStringLiteral("b fs=11 f=Calibri"));
        QCOMPARE(describe(*wordpad, QStringLiteral("úpěl")), QStringLiteral("i fs=11 c=#ff0000 f=Calibri"));
        QCOMPARE(describe(*wordpad, QStringLiteral("přeškrtnuté")), QStringLiteral("s fs=11 f=Calibri"));
        QTextDocument *word = readDoc(fileBytes(fixture(QStringLiteral("word.rtf"))), this);
        QCOMPARE(describe(*word, QStringLiteral("Zápis z porady")), QStringLiteral("b fs=16"));
        QCOMPARE(describe(*word, QStringLiteral("www.example.cz")), QStringLiteral("u fs=11 c=#0563c1 a=https://www.example.cz/"));
        // The first paragraph of that fixture must be read as centred.
        QCOMPARE(word->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    // An independent reader must get the same text from what we write.
    void independentReader_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("Czech plain text") << Rtf::fromPlainText(kCzech + QStringLiteral("\nDruhý řádek: 1 + 1 = 2 {závorky} \\ zpětné lomítko\n"));
        QTest::newRow("styled document") << fileBytes(fixture(QStringLiteral("wordpad.rtf")));
        QTest::newRow("document with a field") << fileBytes(fixture(QStringLiteral("word.rtf")));
    }

    void independentReader() {
        QFETCH(QByteArray, source);
        const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
        // The test is skipped, not failed, where pandoc cannot be found on the PATH.
        if (pandoc.isEmpty())
            QSKIP("pandoc is not installed");
        QTextDocument *doc = readDoc(source, this);
        const QByteArray ours = Rtf::write(*doc);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("note.rtf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ours);
        file.close();
        QProcess p;
        p.start(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"), QStringLiteral("plain"), QStringLiteral("--wrap=none"), file.fileName()});
        // pandoc gets 60 seconds; a timeout fails the test before the exit code is checked.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // pandoc puts an empty line between paragraphs and shows a line break as a new line.
        QStringList theirs = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList mine = doc->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Its plain-text writer marks struck-out text with "~~"; that is no text of ours.
        for (QString &line : theirs)
            line = line.remove(QStringLiteral("~~")).trimmed();
        // Tabs become spaces and ends are trimmed on both sides, so whitespace that pandoc renders
        // differently does not count as a mismatch.
        for (QString &line : mine)
            line = line.replace(QLatin1Char('\t'), QLatin1Char(' ')).trimmed();
        for (QString &line : theirs)
            line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        QCOMPARE(theirs, mine);
    }
};

// The tests need no GUI, so they run under a non-GUI application object and can run headless.
QTEST_GUILESS_MAIN(TestRtf)
#include "tst_rtf.moc"
