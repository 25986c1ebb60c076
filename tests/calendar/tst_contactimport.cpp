/*
 * Reads vCard text into PimAddress lists and writes them into the address book of a temporary
 * schema database. Each parsed contact is reduced to a sorted "column=value" line. One test
 * compares those lines with expected files for two real-world formats. Another feeds damaged
 * quoted-printable, base64 and line-ending cases and expects either one contact or none. The last
 * test imports the same file three times, with the default, Skip and Replace handling of entries
 * that already exist, and checks the report text and the tables.
 */
#include "calendar/pim/contactexchange.h"
#include "calendar/pim/vcardformat.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"
#include "text/win1250.h"

#include <QtTest>

// vCard files of other programs read into address-book entries: the columns each contact fills,
// and the import with its three ways of treating an entry that is already there.
class TestContactImport : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    // Reads from the source tree named by ZORVA_TEST_SOURCE_DIR; a missing file gives empty bytes,
    // which then fails the comparison.
    static QByteArray fixture(const QString &name) {
        QFile f(qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + "/tests/fixtures/vcard/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Sorts the keys and leaves out empty values, so the line does not depend on map order or on
    // unused columns; for example "JMENO=Jan|PRIJMENI=Novák".
    static QString line(const PimAddress &a) {
        QStringList keys = a.fields.keys();
        keys.sort();
        QStringList parts;
        for (const QString &k : keys)
            if (!a.fields.value(k).isEmpty())
                parts << k + "=" + a.fields.value(k);
        return parts.join('|');
    }
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    void filesOfOtherPrograms_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("vCard 2.1, Windows-1250, quoted-printable") << "outlook21";
        QTest::newRow("vCard 3.0, UTF-8, TYPE parameters") << "contacts30";
    }
    // The expected file ends with a newline, hence the one added to the joined lines.
    void filesOfOtherPrograms() {
        QFETCH(QString, name);
        QString error;
        const auto contacts = ParseVCards(fixture(name + ".vcf"), &error);
        QVERIFY2(contacts, qPrintable(error));
        QStringList lines;
        for (const PimAddress &a : *contacts)
            lines << line(a);
        QCOMPARE(lines.join('\n') + '\n', QString::fromUtf8(fixture(name + ".expected")));
        QString notAContact;
        // A calendar with no card is a failure with an error text, not an empty list.
        QVERIFY(!ParseVCards("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", &notAContact));
        QVERIFY(!notAContact.isEmpty());
    }

    // Values that made libical's parser allocate until the memory ran out; they read as their
    // writer meant them. Each was found by fuzzing the reader.
    void damagedQuotedPrintable_data() {
        QTest::addColumn<QByteArray>("text");
        // An empty expected value means the parser returns no card or a failure; value_or turns
        // both into an empty string.
        QTest::addColumn<QString>("expected");  // empty: no card in the text
        const QByteArray begin = "BEGIN:VCARD\r\nVERSION:2.1\r\n";
        const QByteArray end = "END:VCARD\r\n";
        QTest::newRow("lower-case escape") << begin + "N;CHARSET=Windows-1250;ENCODING=QUOTED-PRINTABLE:Nov=e1k;Jan\r\n" + end
                                           << "JMENO=Jan|PRIJMENI=Novák";
        QTest::newRow("bare =") << begin + "ORG;ENCODING=QUOTED-PRINTABLE:Stavby A=Z\r\n" + end << "NAZEV=Stavby A=Z";
        QTest::newRow("= before the line break of a non-hex byte")
            << begin + "ORG;QUOTED-PRINTABLE:Stavby =:\r\n" + end << "NAZEV=Stavby =:";
        QTest::newRow("any parameter naming the encoding") << begin + "ORG;X=quoted-printable:Stavby A=Z\r\n" + end << "NAZEV=Stavby A=Z";
        QTest::newRow("byte 0xFF") << begin + "N;QUOTED-PRINTABLE:Nov\xe1k\xff;Jan\r\n" + end << "JMENO=Jan|PRIJMENI=Novák˙";
        QTest::newRow("soft line break at the end") << begin + "N;ENCODING=QUOTED-PRINTABLE:Nov=E1k;Jan=" << "";
        QTest::newRow("value at the end") << begin + "N;ENCODING=QUOTED-PRINTABLE:Nov=E1k;Jan" << "";
        QTest::newRow("empty value, the next line taken for it")
            << begin + "NOTE;QUOTED-PRINTABLE:\r\nStavby A=Z\r\nN:Novák;Jan\r\n" + end << "JMENO=Jan|PRIJMENI=Novák";
        QTest::newRow("parameters over two lines") << begin + "ORG;ENCODING=QUOTED-PRINTABLE;X\r\nY:Stavby Nov\xe1k\xff A=Z\r\n" + end
                                                   << "";
        // The explicit length keeps the two NUL bytes: 21 characters of name and parameter, 2 NULs
        // and CR LF make 25.
        QTest::newRow("NUL in the last value") << begin + QByteArray("ADR;QUOTED-PRINTABLE:\0\0\r\n", 25) << "";
        QTest::newRow("photo without the blank line after it")
            << begin + "N:Novák;Jan\r\nPHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQ\r\n SkZJRg==\r\nTEL;CELL:603 123 456\r\n" + end
            << "JMENO=Jan|MOBIL1=603 123 456|PRIJMENI=Novák";
        QTest::newRow("empty base64 value") << begin + "PHOTO;BASE64:\r\n\r\nN:Novák;Jan\r\n" + end << "JMENO=Jan|PRIJMENI=Novák";
        // Lone CR ends lines here just as CR LF does.
        QTest::newRow("lone CR line ends") << QByteArray("BEGIN:VCARD\rN;QUOTED-PRINTABLE:Nov=E1k;Jan\rLOGO;BASE64:AAAA\rEND:VCARD\r")
                                           << "JMENO=Jan|PRIJMENI=Novák";
    }
    void damagedQuotedPrintable() {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        QString error;
        const auto contacts = ParseVCards(text, &error);
        QStringList lines;
        for (const PimAddress &a : contacts.value_or(QList<PimAddress>()))
            lines << line(a);
        QCOMPARE(lines.join('\n'), expected);
    }

    void importTwiceThreeWays() {
        QString error;
        const auto contacts = ParseVCards(fixture("contacts30.vcf"), &error);
        QVERIFY(contacts);
        ContactImportOptions o;
        o.userId = 1;
        // All four groups are 1, the group the session holds.
        o.readGroup = o.editGroup = o.deleteGroup = o.adminGroup = 1;
        exec("insert into adresar_c_kat(adresar_c_kat_id,adresar_c_kat_nazev) values(5,\"Lékaři\")");
        // Category 5 is attached as the main category, which the hlavni check below confirms.
        o.categories = {{5, true}};
        EventImportReport r = ImportContacts(db, *contacts, o);
        QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join('\n')));
        QCOMPARE(r.keys.size(), 2);
        // Selects one row joined with "|"; f_cist 1 is the read flag the import sets.
        QCOMPARE(db.SelectRow(QString("select nazev,jmeno,prijmeni,titul,ulice,mesto,psc,stat,email1,mobil1,f_cist from adresar_zakl where adresar_zakl_id=%1")
                                  .arg(r.keys.at(0)),
                              "|"),
                 QString("Poliklinika Šumava|Marie|Dvořáková|MUDr.|Na Výsluní 12|Český Krumlov|381 01|Česko|marie@poliklinika.cz|+420 777 000 222|1"));
        QCOMPARE(db.SelectInt(QString("select hlavni from adresar_zakl_kat where adresar_c_kat_id=5 and adresar_zakl_id=%1").arg(r.keys.at(0))), 1);
        // The note blob is stored in Windows-1250 and carries fields with no column of their own,
        // such as NICKNAME.
        QVERIFY(Win1250::decode(db.LoadBlob(QString("select poznamka from adresar_zakl where adresar_zakl_id=%1").arg(r.keys.at(0)), "POZNAMKA"))
                    .contains("NICKNAME=Maruška"));

        o.existing = ExistingEvent::Skip;
        // Skip reads both cards but neither overwrites nor writes.
        QCOMPARE(ImportReportText(ImportContacts(db, *contacts, o)), QString("Načteno: 2\nPřepsáno: 0\nZapsáno: 0\n"));

        // Replacing takes the old entry's categories and the links to it with it.
        exec(QString("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(%1,77)").arg(r.keys.at(1)));
        o.existing = ExistingEvent::Replace;
        const EventImportReport again = ImportContacts(db, *contacts, o);
        QCOMPARE(ImportReportText(again), QString("Načteno: 2\nPřepsáno: 2\nZapsáno: 2\n"));
        // Replacing leaves two entries, not four, and no category row points at a removed entry.
        QCOMPARE(db.SelectInt("select count(*) from adresar_zakl"), 2);
        QCOMPARE(db.SelectInt("select count(*) from spoj_adresar_zakl_ku"), 0);
        QCOMPARE(db.SelectInt("select count(*) from adresar_zakl_kat where adresar_zakl_id not in (select adresar_zakl_id from adresar_zakl)"), 0);
    }
};

QTEST_GUILESS_MAIN(TestContactImport)
#include "tst_contactimport.moc"
