/*
 * Checks VCardText, which turns an AddressData and a note into vCard 2.1 bytes, and SendVCard,
 * which writes those bytes to a file in a folder and hands a command line for it to the desktop
 * shell. The exact output is compared first; where python3-vobject is installed, a script reads
 * the same card back field by field. The test reads the command lines that were requested from
 * FakeDesktopShell::opened.
 */
#include "records/address/vcard.h"
#include "tests/support/fakeplatform.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The vCard of an address: the exact bytes, and the same card read by an independent parser.
class TestVCard : public QObject {
    Q_OBJECT

    static AddressData full() {
        AddressData a;
        // Quotes, a comma and accents test escaping and the plain ASCII output.
        a.setField("NAZEV", "Pekárna \"U Nováků\", s.r.o.");
        a.setField("TITUL", "Ing.");
        a.setField("JMENO", "Jiří");
        a.setField("PRIJMENI", "Šťastný; st.");
        a.setField("MOBIL1", "602 111 222");
        a.setField("TELEFON1", "+420 5 4321");
        a.setField("TELEFON2", "475 333");
        a.setField("FAX1", "475 444");
        a.setField("EMAIL1", "jiri@pekarna.cz");
        a.setField("ULICE", "Náměstí Míru 12, dvůr");
        a.setField("MESTO", "Ústí nad Labem");
        a.setField("PSC", "400 01");
        a.setField("STAT", "Česká republika");
        a.setField("TELEFON2", "475 333");
        return a;
    }
    // Holds a CRLF inside the text, a trailing CRLF, a semicolon, a comma, an equals sign and a
    // backslash.
    static QString note() { return "Pečivo; rozvoz denně,\r\nčesky \"přesně\" = 100 %\\\r\n"; }

private Q_SLOTS:
    void bytesOfAFullAddress() {
        // Commas and semicolons in values get a backslash and a backslash is doubled. The note's
        // inner line break forces quoted-printable: CRLF becomes =0D=0A, = becomes =3D, and the
        // soft break "=\r\n" keeps the line short. The note's trailing CRLF is dropped. TEL lines
        // come from MOBIL1, TELEFON1, TELEFON2 and FAX1 as CELL, WORK, HOME and FAX.
        QCOMPARE(VCardText(full(), note()),
                 QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                            "ORG:Pekarna \"U Novaku\"\\, s.r.o.\r\n"
                            "TITLE:Ing.\r\n"
                            "N:Stastny\\; st.;Jiri\r\n"
                            "NOTE;ENCODING=QUOTED-PRINTABLE:Pecivo\\; rozvoz denne\\,=0D=0Acesky \"presne\" =\r\n=3D 100 %\\\\\r\n"
                            "TEL;CELL:602 111 222\r\nTEL;WORK:+420 5 4321\r\nTEL;HOME:475 333\r\nTEL;FAX:475 444\r\n"
                            "EMAIL:jiri@pekarna.cz\r\n"
                            "ADR;HOME:;;Namesti Miru 12\\, dvur;Usti nad Labem;;400 01;Ceska republika\r\n"
                            "END:VCARD\r\n"));
    }

    void emptyAndLongNotes_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QByteArray>("line");
        // An empty note still writes the NOTE line, with no value.
        QTest::newRow("empty") << QString() << QByteArray("NOTE:\r\n");
        // A trailing line break alone does not switch the note to quoted-printable.
        QTest::newRow("one line, trailing break") << QString("Jen řádek\r\n") << QByteArray("NOTE:Jen radek\r\n");
        // Soft line breaks keep every line of the property within 76 characters.
        QTest::newRow("long") << QString(40, 'a') + "\n" + QString(60, 'b')
                              << QByteArray("NOTE;ENCODING=QUOTED-PRINTABLE:" + QByteArray(40, 'a') + "=0D=\r\n=0A" + QByteArray(60, 'b') + "\r\n");
    }
    // For the long row: the 31 characters of "NOTE;ENCODING=QUOTED-PRINTABLE:", the 40 letters and
    // =0D make 74; adding =0A would reach 77, so the soft-break "=" ends the line as its 75th
    // character.
    void emptyAndLongNotes() {
        QFETCH(QString, note);
        QFETCH(QByteArray, line);
        // An empty AddressData still writes "N:;", with empty family and given names.
        const QByteArray card = VCardText(AddressData{}, note);
        // The match also fixes NOTE's place, between N and the first TEL line.
        QVERIFY2(card.contains("\r\nN:;\r\n" + line + "TEL;CELL:"), card.constData());
    }

    // python3-vobject reads back every field as written; the test needs Debian's package and
    // is skipped where it is not installed.
    void independentParserReadsTheSameFields() {
        const QString python = "/usr/bin/python3";
        if (QProcess::execute(python, {"-c", "import vobject"}) != 0)
            QSKIP("python3-vobject is not installed");
        QTemporaryDir dir;
        QFile file(dir.filePath("adresa.vcf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(VCardText(full(), note()));
        file.close();
        QProcess p;
        // vcard_fields.py is looked up under ZORVA_TEST_SOURCE_DIR and prints one name=value line
        // for each field.
        p.start(python, {QString(qgetenv("ZORVA_TEST_SOURCE_DIR")) + "/tests/address/vcard_fields.py", file.fileName()});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        // The parser undoes the escaping: the note's line break comes back as a newline, printed
        // here as \n, and the doubled backslash as one.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 QStringList({"ORG=Pekarna \"U Novaku\", s.r.o.", "TITLE=Ing.", "N.family=Stastny; st.", "N.given=Jiri",
                              "NOTE=Pecivo; rozvoz denne,\\ncesky \"presne\" = 100 %\\", "TEL.CELL=602 111 222", "TEL.WORK=+420 5 4321",
                              "TEL.HOME=475 333", "TEL.FAX=475 444", "EMAIL=jiri@pekarna.cz", "ADR.box=", "ADR.extended=",
                              "ADR.street=Namesti Miru 12, dvur", "ADR.city=Usti nad Labem", "ADR.region=", "ADR.code=400 01",
                              "ADR.country=Ceska republika"}));
    }

    void sendToPrograms() {
        QTemporaryDir dir;
        FakeDesktopShell shell;
        const QString program = QCoreApplication::applicationFilePath();
        const QByteArray text = VCardText(full(), "");
        // The two spaces in the parameter template shrink to one in the command line, and %s
        // becomes the file, named zorva-adrzakl plus the record key 12.
        QCOMPARE(SendVCard(AddressSend::Application, 12, text, program, "action=upload  files=%s", dir.path()), QString());
        const QString file = dir.filePath("zorva-adrzakl12.vcf");
        QCOMPARE(shell.opened, QStringList{program + " action=upload files=" + file});
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), text);
        shell.opened.clear();
        // Infrared adds infra- to the file name and passes the file as the only argument.
        QCOMPARE(SendVCard(AddressSend::Infrared, 12, text, program, "", dir.path()), QString());
        QCOMPARE(shell.opened, QStringList{program + " " + dir.filePath("zorva-infra-adrzakl12.vcf")});
        shell.opened.clear();
        // A program that does not exist gives an error, opens nothing and leaves no file behind.
        QVERIFY(!SendVCard(AddressSend::Infrared, 13, text, dir.filePath("chybi"), "", dir.path()).isEmpty());
        QVERIFY(shell.opened.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("zorva-infra-adrzakl13.vcf")));
    }
};

QTEST_GUILESS_MAIN(TestVCard)
#include "tst_vcard.moc"
