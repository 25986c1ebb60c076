/*
 * Tests the address-to-template filling functions against one sample address and small RTF
 * fragments. AddressTemplateValue resolves a single placeholder key. FillAddressTemplate scans RTF
 * bytes for placeholder marks and replaces each with the RTF-escaped value.
 * AddressTemplateInsertFields lists the placeholders offered for insertion along with their
 * current values, and AddressTemplateRefusal checks a template path before use. The data-driven
 * slots pair each input with its exact expected output, so any change to escaping or key parsing
 * shows up as a byte difference.
 */
#include "records/address/addresstemplate.h"
#include "text/win1250.h"

#include <QTemporaryDir>
#include <QtTest>

// Filling of RTF print templates with the fields of an address.
class TestAddressTemplate : public QObject {
    Q_OBJECT

    static AddressData sample() {
        // The values hold RTF-special characters (braces, a backslash), a comma-separated street
        // for piece selection, a value that looks like a placeholder and a CR LF line break, so
        // each escaping rule is exercised.
        AddressData a;
        a.setField("NAZEV", "Pekárna {U Nováků} \\ s.r.o.");
        a.setField("ULICE", "Hlavní 1,dvůr,vlevo");
        a.setField("MESTO", "Ústí nad Labem");
        a.setField("BU_BANKA", "0100");
        a.setField("ICO", "25596641");
        a.setField("FUNKCE", "\\#n-ICO;");
        a.setField("JMENO", "Jiří\r\nml.");
        return a;
    }

private Q_SLOTS:
    // Keys are a prefix letter and a dash, then a field name (n), field number (c) or caption (p),
    // optionally followed by a comma and a 1-based piece index. Unknown names, numbers and
    // captions give back the text after the prefix; an unknown prefix gives empty.
    void placeholderValues_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("name") << "n-MESTO" << "Ústí nad Labem";
        QTest::newRow("name in any case") << "n-mesto" << "Ústí nad Labem";
        QTest::newRow("second comma piece") << "n-ULICE,2" << "dvůr";
        QTest::newRow("first comma piece") << "n-ULICE,1" << "Hlavní 1";
        // The street has only three pieces, so piece 7 yields an empty string rather than the
        // whole value.
        QTest::newRow("piece past the end") << "n-ULICE,7" << "";
        QTest::newRow("number 25 is the bank code") << "c-25" << "0100";
        // Number 9 resolves to the street here: piece 3 of "Hlavní 1,dvůr,vlevo" is "vlevo".
        QTest::newRow("number with a piece") << "c-9,3" << "vlevo";
        QTest::newRow("caption, Czech capitals") << "p-MĚSTO" << "Ústí nad Labem";
        QTest::newRow("caption with diacritics") << "p-IČO" << "25596641";
        QTest::newRow("unknown name") << "n-ULICE2" << "ULICE2";
        QTest::newRow("unknown number") << "c-26" << "26";
        QTest::newRow("unknown caption") << "p-Obec,2" << "Obec,2";
        QTest::newRow("unknown prefix") << "x-NAZEV" << "";
        QTest::newRow("capital prefix") << "N-MESTO" << "Ústí nad Labem";
    }
    void placeholderValues() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(AddressTemplateValue(sample(), key), value);
    }

    // As a word processor saves what the user typed: the backslash escaped, Czech letters as
    // RTF escapes; values go in as RTF text and are not searched again.
    void fillsAnRtfTemplate_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArray>("filled");
        // Both the doubly escaped mark and a caption written with an RTF hex escape resolve. The
        // value's braces and backslash come out escaped and its non-ASCII letters as hex escapes,
        // the second street piece included through the replace call on the expected bytes.
        QTest::newRow("escaped key, RTF value")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Firma: \\\\#n-NAZEV;\\par Obec: \\\\#p-M\\'ecsto; (\\\\#n-ULICE,2;)}")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Firma: Pek\\'e1rna \\{U Nov\\'e1k\\'f9\\} \\\\ s.r.o.\\par "
                          "Obec: \\'dast\\'ed nad Labem (dvur)}")
                   .replace("dvur", "dv\\'f9r");
        // A bare single-backslash mark is filled too. CR LF in the value becomes a paragraph mark,
        // and the placeholder-like value is emitted escaped and is not filled.
        QTest::newRow("bare mark, line break, no second expansion")
            << QByteArray("\\#n-JMENO; \\#n-FUNKCE;!") << QByteArray("Ji\\'f8\\'ed\\par ml. \\\\#n-ICO;!");
        // Without a closing ";" the rest stays as it is, and the filling ends.
        QTest::newRow("missing semicolon") << QByteArray("A \\#c-25; B \\#n-MESTO C \\#c-25") << QByteArray("A 0100 B \\#n-MESTO C \\#c-25");
        // Semicolons outside a mark are ordinary text.
        QTest::newRow("no placeholders") << QByteArray("{\\rtf1 x;y}") << QByteArray("{\\rtf1 x;y}");
        // The insert field's form; a "#" of ordinary text is left alone.
        QTest::newRow("hash form") << QByteArray("Faktura #12; #N-MESTO;, #x-ICO;") << QByteArray("Faktura #12; \\'dast\\'ed nad Labem, #x-ICO;");
        // Filling stops at the first hash mark lacking a closing semicolon, as it does for
        // backslash marks.
        QTest::newRow("hash form without semicolon") << QByteArray("#c-25; #p-Banka") << QByteArray("0100 #p-Banka");
    }
    void fillsAnRtfTemplate() {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArray, filled);
        QCOMPARE(FillAddressTemplate(rtf, sample()), filled);
    }

    // Every button's placeholder, as the saved document holds it, fills in its own field.
    void insertFieldsFillBack() {
        // Starts empty so each field's value afterwards comes only from the loop.
        AddressData a;
        const QList<AddressTemplateInsertField> fields = AddressTemplateInsertFields(a);
        QCOMPARE(fields.size(), 25);
        QCOMPARE(fields.first().caption, QString("Zkratka"));
        QCOMPARE(fields.last().placeholder, QString("#n-BU_BANKA;"));
        QByteArray rtf;
        QStringList values;
        for (int i = 0; i < fields.size(); ++i) {
            // Placeholders have the form "#n-NAME;", so mid(3) drops "#n-" and chopped(1) drops
            // ";", leaving the field name. Each field gets a distinct value v1 to v25.
            a.setField(QString(fields.at(i).placeholder).mid(3).chopped(1), "v" + QString::number(i + 1));
            rtf += fields.at(i).placeholder.toLatin1() + "|";
            values << "v" + QString::number(i + 1);
        }
        // Entry 21 takes its value from the data filled in above, so values are read when the list
        // is built.
        QCOMPARE(AddressTemplateInsertFields(a).at(21).value, QString("v22"));
        // All values are ASCII, so toLatin1 gives exactly the bytes the filling writes.
        QCOMPARE(FillAddressTemplate(rtf, a), (values.join('|') + "|").toLatin1());
    }

    // An empty string means the path is accepted. The extension test ignores case, and a missing
    // path and a directory both count as not found.
    void refusals() {
        QTemporaryDir dir;
        for (const char *name : {"a.rtf", "b.DOC", "c.dot"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(AddressTemplateRefusal(dir.filePath("a.rtf")), QString());
        QCOMPARE(AddressTemplateRefusal(dir.filePath("b.DOC")), QString("Word neni k dispozici."));
        QCOMPARE(AddressTemplateRefusal(dir.filePath("c.dot")), QString("Word neni k dispozici."));
        QCOMPARE(AddressTemplateRefusal(dir.filePath("chybi.rtf")), QString("Dokument nebyl nalezen."));
        QCOMPARE(AddressTemplateRefusal(dir.path()), QString("Dokument nebyl nalezen."));
    }
};

// Nothing here needs widgets, so a core application suffices.
QTEST_GUILESS_MAIN(TestAddressTemplate)
#include "tst_addresstemplate.moc"
