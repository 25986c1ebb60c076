/*
 * Tests item files end to end between two temporary schema databases whose keys for the same
 * groups, categories and addresses differ on purpose. initTestCase fills both sides with matching
 * names under different keys. Each travel test then saves a record on src, exports it with
 * ItemOpen::ExportRecord and imports it into dst with ItemOpen::ImportFile. It then checks that
 * the loaded record carries the target's keys. Other slots test the file format through ItemFile,
 * the version and type checks, address-link lookup, refusals that must leave row counts unchanged,
 * type dispatch and folder import. All slots rely on initTestCase's rows and on src being the
 * global SQLDATA.
 */
#include "exchange/itemfiles/itemfile.h"
#include "exchange/itemfiles/itemkinds.h"
#include "exchange/itemfiles/itemopen.h"
#include "exchange/itemfiles/itemsections.h"

#include "calendar/eventstore.h"
#include "calendar/taskstore.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "exchange/rtf/rtftext.h"
#include "framework/editdefinition.h"
#include "framework/editrecord.h"
#include "localisation/langtext.h"
#include "records/address/addressstore.h"
#include "records/noteeditor.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"
#include "text/win1250.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Item files between two real databases whose keys differ: groups, categories and linked
// addresses travel by name, and a refused file changes nothing.
class TestItemFiles : public QObject {
    Q_OBJECT
    TempDatabase sourceDb, targetDb;
    // In every travel test, src is the exporting side and dst the importing side.
    TSQLDATA src, dst;
    QTemporaryDir dir;

    static void exec(TSQLDATA &db, const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Writes raw bytes and returns the same path, so a call can be nested inside ImportFile or
    // Classify.
    static QString write(const QString &path, const QByteArray &bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Sums the five tables an import can add to in one query against rdb$database; an equal sum
    // before and after means nothing was written.
    static int rows(TSQLDATA &db) {
        return db.SelectInt("select (select count(*) from ku)+(select count(*) from ukoly)+(select count(*) from poznamky)"
                            "+(select count(*) from adresar_zakl)+(select count(*) from evidence_revizi) from rdb$database");
    }
    // An address whose display text carries an apostrophe, the same in both databases.
    static QString obrienInsert(int key) {
        // Used with key 800 on the source and 900 on the target, so a link that arrives as 900 was
        // found by its text, not by its key.
        return QString("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,prijmeni,mesto,f_cist,f_editovat,f_smazat,f_administrovat) "
                       "values(%1,\"OBR\",\"O'Brien & syn\",\"O'Brien\",\"Plzeň\",1,1,1,1)").arg(key);
    }
    // Orders category links by id, so comparisons do not depend on the order in which the store
    // returns them.
    static QList<EventCategoryLink> sorted(QList<EventCategoryLink> l) {
        std::sort(l.begin(), l.end(), [](auto a, auto b) { return a.categoryId < b.categoryId; });
        return l;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY2(CreateSchemaDatabase(sourceDb).isEmpty(), "source schema");
        QVERIFY2(CreateSchemaDatabase(targetDb).isEmpty(), "target schema");
        QVERIFY2(src.ConnectQuiet(sourceDb.connectionString(), sourceDb.user(), sourceDb.password()), qPrintable(src.LastConnectError()));
        QVERIFY2(dst.ConnectQuiet(targetDb.connectionString(), targetDb.user(), targetDb.password()), qPrintable(dst.LastConnectError()));
        SQLDATA = &src;
        Session::setCurrentUserId(1);
        Session::setGroups({1, 5, 6, 9, 10});
        Session::setDefaultGroupId(1);
        // The same names under other keys (and another case) on the target.
        exec(src, "insert into uzivskupina(uzivskupina_id,popis) values(5,\"Účetní\")");
        exec(src, "insert into uzivskupina(uzivskupina_id,popis) values(6,\"Vedení\")");
        // These names differ from the source's only in letter case, e.g. Účetní and ÚČETNÍ, yet
        // addressTravels expects 5 to arrive as 9 and 6 as 10.
        exec(dst, "insert into uzivskupina(uzivskupina_id,popis) values(9,\"ÚČETNÍ\")");
        exec(dst, "insert into uzivskupina(uzivskupina_id,popis) values(10,\"vedení\")");
        exec(src, "insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(3,\"Práce\",255)");
        exec(src, "insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(4,\"Rodina\",65280)");
        // This category exists only on the source, so a link to 5 must drop out on import.
        exec(src, "insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(5,\"Jen tady\",1)");
        exec(dst, "insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(7,\"Rodina\",65280)");
        exec(dst, "insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(8,\"Práce\",255)");
        exec(src, "insert into adresar_c_kat(adresar_c_kat_id,adresar_c_kat_nazev) values(2,\"Dodavatelé\")");
        exec(dst, "insert into adresar_c_kat(adresar_c_kat_id,adresar_c_kat_nazev) values(6,\"Dodavatelé\")");
        exec(src, obrienInsert(800));
        exec(dst, obrienInsert(900));
        // Key 801 has no counterpart on the target; it is the linked address that must drop out.
        exec(src, "insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,f_cist) values(801,\"NIKDO\",\"Jen ve zdroji\",1)");
    }
    void cleanupTestCase() {
        // Clears the global pointer before src is destroyed together with the test object.
        SQLDATA = nullptr;
        Session::clear();
    }

    // The private-profile reading rules and the version and type checks of every reader.
    void fileRules_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");  // the type the reader wants
        QTest::addColumn<QString>("error");
        // A valid version-1 header up to the type value, which each row completes.
        const QByteArray head = "[FILE]\r\ntype=1\r\n[DATATYPE]\r\ntype=";
        QTest::newRow("good") << head + "A\r\n" << "A" << "";
        // Version 0 and bare LF line ends are both accepted.
        QTest::newRow("version 0") << QByteArray("[FILE]\ntype=0\n[DATATYPE]\ntype=KU\n") << "KU" << "";
        // A newer version, a missing FILE section, a non-numeric version and an empty file all
        // give text 1028; a type mismatch gives 1029 instead.
        QTest::newRow("newer version") << QByteArray("[FILE]\r\ntype=2\r\n[DATATYPE]\r\ntype=A\r\n") << "A" << LangText(1028);
        QTest::newRow("no FILE section") << QByteArray("[DATATYPE]\r\ntype=A\r\n") << "A" << LangText(1028);
        QTest::newRow("version no number") << QByteArray("[FILE]\r\ntype=jedna\r\n[DATATYPE]\r\ntype=A\r\n") << "A" << LangText(1028);
        QTest::newRow("empty file") << QByteArray() << "A" << LangText(1028);
        // CheckFile compares the type case-sensitively, so a does not match A.
        QTest::newRow("lower case type") << head + "a\r\n" << "A" << LangText(1029);
        QTest::newRow("other type") << head + "U\r\n" << "KU" << LangText(1029);
    }
    void fileRules() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QFETCH(QString, error);
        ItemFile f;
        f.parse(bytes);
        // Only the header is examined; ok must be true exactly when the error is empty.
        const ItemKinds::ReadResult r = ItemKinds::CheckFile(f, expected);
        QCOMPARE(r.error, error);
        QCOMPARE(r.ok, error.isEmpty());
    }

    void valuesAsTheProfileFunctionsReadThem() {
        ItemFile f;
        // The input is encoded to Windows-1250 first, as files on disk are.
        f.parse(Win1250::encode(QString("[DATA]\r\n  title =  Žluťoučký kůň  \r\nq=\"v uvozovkách\"\r\na='O'Brien,'\r\nhalf=\"jen začátek\r\nTITLE=druhý klíč\r\n"
                                        "[DATAMEMO]\r\nCount=2\r\n0=  odsazený řádek  \r\n1=druhý\r\n")));
        // Section and key names match regardless of case and values lose their outer blanks. Of
        // the two keys title and TITLE, the first one's value wins.
        QCOMPARE(f.value("data", "TITLE"), QString("Žluťoučký kůň"));
        // One pair of outer double or single quotes is removed, even when the value itself
        // contains an apostrophe.
        QCOMPARE(f.value("DATA", "q"), QString("v uvozovkách"));
        QCOMPARE(f.value("DATA", "a"), QString("O'Brien,"));
        // An opening quote without a closing one stays part of the value.
        QCOMPARE(f.value("DATA", "half"), QString("\"jen začátek"));
        QCOMPARE(f.value("DATA", "missing"), QString());
        // A note's lines lose their outer blanks on the way.
        QCOMPARE(ItemFiles::MemoText(f), QString("odsazený řádek\ndruhý"));
        // A count far beyond the lines there are (a damaged file) once built two thousand
        // million empty lines; a missing line inside the count still reads as empty.
        ItemFile huge;
        huge.parse(Win1250::encode(QString("[DATAMEMO]\r\nCount=2000000000\r\n0=první\r\n2=třetí\r\n")));
        // Index 1 is absent and reads as an empty line, and the line at index 2 is not reached, so
        // the result is the first line followed by a newline.
        QCOMPARE(ItemFiles::MemoText(huge), QString("první\n"));
        // A line break in a value would start a key of its own.
        ItemFile w;
        // CRLF and LF inside the value are both written as single spaces, so the round trip gives
        // one key with the three words joined.
        w.set("DATA", "title", "první\r\ndruhý\ntřetí");
        ItemFile back;
        back.parse(w.bytes());
        QCOMPARE(back.value("DATA", "title"), QString("první druhý třetí"));
        QCOMPARE(back.keys("DATA"), QStringList{"title"});
        QVERIFY(w.bytes().contains("prvn\xed"));  // Windows-1250 on disk
    }

    // Saves a full address on the source, exports it as type A, imports it on the target, and
    // compares every text column along with the translated groups, categories and note.
    void addressTravels() {
        AddressData a;
        a.setField("NAZEV", "Žluťoučký \"kůň\" s.r.o.");
        a.setField("JMENO", "Jiří");
        a.setField("PRIJMENI", "Šťastný");
        a.setField("TITUL", "Ing.");
        a.setField("ZA_PRIJMENIM", "CSc.");
        a.setField("MESTO", "Ústí nad Labem");
        a.setField("PSC", "400 01");
        a.setField("MOBIL2", "777 888 999");
        a.setField("BU_BANKA", "0100");
        a.setField("NAZEV_ZKRACENY", "KUN");
        a.readGroup = 1;
        a.editGroup = 5;
        a.deleteGroup = 6;
        a.adminGroup = 1;
        // Category 2, marked main, must arrive as the target's 6, which has the same name.
        a.categories = {{2, true}};
        // The note is RTF with hex escapes for the Czech letters; after import only its plain text
        // is compared.
        a.note = "{\\rtf1\\ansi\\ansicpg1250 \\b Tu\\'e8n\\'fd\\b0  \\'f8\\'e1dek\\par druh\\'fd\\par}";
        const AddressWriteResult saved = SaveAddress(src, a, true);
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QString error;
        QVERIFY2(ItemOpen::ExportRecord(src, "A", saved.key, path("a.zorva"), &error), qPrintable(error));

        const ItemOpen::ImportResult r = ItemOpen::ImportFile(dst, path("a.zorva"));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.kind, ItemOpen::Kind::Address);
        AddressData b;
        QVERIFY(LoadAddress(dst, r.key, b, &error));
        for (const QString &c : AddressTextColumns())
            QCOMPARE(b.field(c), a.field(c));
        // Read and admin group 1 has the same key on both sides; edit 5 and delete 6 are found by
        // name as 9 and 10.
        QCOMPARE(QList<int>({b.readGroup, b.editGroup, b.deleteGroup, b.adminGroup}), QList<int>({1, 9, 10, 1}));
        QCOMPARE(b.categories, QList<AddressCategoryLink>({{6, true}}));
        QCOMPARE(Rtf::plainText(b.note), QString("Tučný řádek\ndruhý"));
        QVERIFY(QFile::exists(path("a.zorva")));  // reading never deletes the file
    }

    // The sample of an event and of a task: Czech text, a formatted note, two linked addresses of
    // which only O'Brien exists on the target, a category only the source knows.
    void eventTravels() {
        EventData e;
        e.date = "24.12.2026";
        e.timeFrom = "18:00";
        e.timeTo = "22:30";
        e.orderCode = "Z-1";
        e.title = "Štědrý večer u \"babičky\"";
        e.active = true;
        e.alarm = true;
        e.alarmDate = "24.12.2026";
        e.alarmTime = "17:00";
        e.alarmType = 1;
        e.alarmFile = "zvon.wav";
        e.readGroup = e.alarmGroup = e.adminGroup = 1;
        e.editGroup = 5;
        e.deleteGroup = 6;
        // Categories 3 and 4 match the target's 8 and 7 by name, with 4 as main; 5 has no
        // counterpart.
        e.categories = {{3, false}, {4, true}, {5, false}};
        // Address 800 matches the target's 900 by its text; 801 has no match.
        e.addressLinks = {800, 801};
        e.note = Win1250::encode("{\\rtf1\\ansi\\ansicpg1250 \\b Dárky\\b0 : kapr\\par   bramborový salát  \\par}");
        const EventWriteResult saved = SaveEvent(src, e, true);
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QString error;
        QVERIFY2(ItemOpen::ExportRecord(src, "KU", saved.key, path("ku.zorva"), &error), qPrintable(error));
        ItemFile file;
        QVERIFY(file.load(path("ku.zorva")));
        // Linked addresses are written under numbered keys starting at c00001, each as
        // comma-separated address fields with empty slots kept.
        QCOMPARE(file.value("ADDRESSLINK", "c00001"), QString("OBR,O'Brien & syn,,,O'Brien,,,,Plzeň,,,,,"));
        // The main category is written by name, not by key.
        QCOMPARE(file.value("CATEGORY", "main"), QString("Rodina"));

        const ItemOpen::ImportResult r = ItemOpen::ImportFile(dst, path("ku.zorva"));
        QVERIFY2(r.ok, qPrintable(r.error));
        EventData b;
        QVERIFY(LoadEvent(dst, r.key, b, &error));
        QCOMPARE(b.title, e.title);
        QCOMPARE(b.date, QString("24.12.2026"));
        // Only the hh:mm part of the times is compared.
        QCOMPARE(b.timeFrom.left(5), QString("18:00"));
        QCOMPARE(b.timeTo.left(5), QString("22:30"));
        QCOMPARE(b.orderCode, QString("Z-1"));
        QVERIFY(b.active && b.alarm && !b.wholeDay);
        QCOMPARE(b.alarmTime.left(5), QString("17:00"));
        QCOMPARE(b.alarmType, 1);
        QCOMPARE(b.alarmFile, QString("zvon.wav"));
        QCOMPARE(QList<int>({b.readGroup, b.editGroup, b.deleteGroup, b.adminGroup, b.alarmGroup}), QList<int>({1, 9, 10, 1, 1}));
        // The main flag travels with the name: 4 becomes 7 and stays main, and 3 becomes 8.
        QCOMPARE(sorted(b.categories), QList<EventCategoryLink>({{7, true}, {8, false}}));
        QCOMPARE(b.addressLinks, QList<int>{900});
        QCOMPARE(Rtf::plainText(b.note), QString("Dárky: kapr\nbramborový salát"));
    }

    void taskTravels() {
        TaskData t;
        t.date = "5.3.2027";
        t.timeTo = "16:00";
        // The literal %1 in the title must arrive unchanged.
        t.title = "Odevzdat výkaz 100%1";
        t.orderCode = "Z-2";
        t.active = true;
        t.readGroup = t.alarmGroup = t.adminGroup = t.deleteGroup = 1;
        t.editGroup = 5;
        t.categories = {{3, true}};
        t.addressLinks = {800};
        t.note = Win1250::encode("{\\rtf1 Příliš žluťoučký kůň\\par}");
        const EventWriteResult saved = SaveTask(src, t, true);
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QString error;
        // Tasks travel under the type U.
        QVERIFY2(ItemOpen::ExportRecord(src, "U", saved.key, path("u.zorva"), &error), qPrintable(error));
        const ItemOpen::ImportResult r = ItemOpen::ImportFile(dst, path("u.zorva"));
        QVERIFY2(r.ok, qPrintable(r.error));
        TaskData b;
        QVERIFY(LoadTask(dst, r.key, b, &error));
        QCOMPARE(b.title, t.title);
        QCOMPARE(b.date, t.date);
        QCOMPARE(b.timeTo.left(5), QString("16:00"));
        QVERIFY(b.active);
        // No alarm was set on the source, so none may appear on the target.
        QVERIFY(!b.alarm);
        QCOMPARE(b.editGroup, 9);
        QCOMPARE(b.categories, QList<EventCategoryLink>({{8, true}}));
        QCOMPARE(b.addressLinks, QList<int>{900});
    }

    void noteTravels() {
        NoteEditorCore n(src);
        QVERIFY(n.Load(0, 0, {}, 1));
        n.SetContent("Porada \"%1\" – Plzeň", "Z-3", Win1250::encode("{\\rtf1\\ansi \\i kurzíva\\i0\\par}"));
        n.editGroup = 5;
        // Called with the new key at save time; it adds an SQL statement that links the note to
        // address 800, so the export has a link to translate.
        n.linkStatements = [](int key) { return QStringList{QString("insert into spoj_adresar_zakl_poznamky(adresar_zakl_id,poznamky_id) values(800,%1);").arg(key)}; };
        QVERIFY(n.Save());
        QString error;
        QVERIFY2(ItemOpen::ExportRecord(src, "P", n.Key(), path("p.zorva"), &error), qPrintable(error));
        const ItemOpen::ImportResult r = ItemOpen::ImportFile(dst, path("p.zorva"));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(dst.SelectStr(QString("select nazev||\"|\"||zakazka||\"|\"||f_editovat from poznamky where poznamky_id=%1").arg(r.key)),
                 QString("Porada \"%1\" – Plzeň|Z-3|9"));
        QCOMPARE(dst.SelectInt(QString("select adresar_zakl_id from spoj_adresar_zakl_poznamky where poznamky_id=%1").arg(r.key)), 900);
        QCOMPARE(Rtf::plainText(dst.LoadBlob(QString("select poznamka from poznamky where poznamky_id=%1").arg(r.key), "POZNAMKA")), QString("kurzíva"));
    }

    // A missing address drops out; an apostrophe in the text is quoted, not SQL.
    void addressLinkLookUp() {
        ItemFile f;
        ItemFiles::WriteHeader(f, "KU");
        // Values carry outer single quotes, as in the files, and the reader strips them before
        // matching.
        f.set("ADDRESSLINK", "c00001", "'NIKDO,Jen ve zdroji,,,,,,,,,,,,'");
        f.set("ADDRESSLINK", "c00002", "'OBR,O'Brien & syn,,,O'Brien,,,,Plzeň,,,,,'");
        // A value shaped like SQL is matched as literal text, so it finds no address.
        f.set("ADDRESSLINK", "c00003", "'x\" or 1=1 or \"'");
        f.set("ADDRESSLINK", "c00005", "'OBR,O'Brien & syn,,,O'Brien,,,,Plzeň,,,,,'");  // after the gap: not read
        // On the target only the apostrophe address exists, and c00005 follows the missing c00004,
        // so it is never read.
        QCOMPARE(ItemSections::ReadAddressLinks(f, dst), QList<int>{900});
        // On the source both of the first two links match, in file order: 801, then 800.
        QCOMPARE(ItemSections::ReadAddressLinks(f, src), QList<int>({801, 800}));
    }

    void refusedFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("newer") << QByteArray("[FILE]\r\ntype=2\r\n[DATATYPE]\r\ntype=A\r\n[DATA]\r\ntitle=X\r\n") << LangText(1028);
        QTest::newRow("no FILE") << QByteArray("[DATATYPE]\r\ntype=A\r\n[DATA]\r\ntitle=X\r\n") << LangText(1028);
        // Twelve raw bytes including NUL and 0xFF are refused with the same text as a bad version.
        QTest::newRow("damaged") << QByteArray("\x00\x01\xff garbage", 12) << LangText(1028);
        // An unknown type gives 1017, the same text Classify reports for Kind::None.
        QTest::newRow("unknown type") << QByteArray("[FILE]\r\ntype=1\r\n[DATATYPE]\r\ntype=FAKTURA\r\n") << LangText(1017);
        // The lower-case rows are refused with 1029 on import, although Classify in openerDispatch
        // accepts a and p.
        QTest::newRow("lower case a") << QByteArray("[FILE]\r\ntype=1\r\n[DATATYPE]\r\ntype=a\r\n[DATA]\r\ntitle=X\r\n") << LangText(1029);
        QTest::newRow("lower case ku") << QByteArray("[FILE]\r\ntype=1\r\n[DATATYPE]\r\ntype=ku\r\n[DATA]\r\ntitle=X\r\n") << LangText(1029);
    }
    void refusedFilesChangeNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        // Every row writes to the same file name; the target's row sum must stay unchanged, and
        // the refused file must remain on disk.
        const QString file = write(path("refused.zorva"), bytes);
        const int before = rows(dst);
        const ItemOpen::ImportResult r = ItemOpen::ImportFile(dst, file);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, error);
        QCOMPARE(rows(dst), before);
        QVERIFY(QFile::exists(file));
    }

    void openerDispatch_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("definition");
        QTest::newRow("KU") << "KU" << int(ItemOpen::Kind::Event) << 0;
        QTest::newRow("a") << "a" << int(ItemOpen::Kind::Address) << 0;
        QTest::newRow("U") << "U" << int(ItemOpen::Kind::Task) << 0;
        QTest::newRow("p") << "p" << int(ItemOpen::Kind::Note) << 0;
        // Generic kinds also report their edit definition number: revize_1 gives 11, the
        // definition genericRecord uses.
        QTest::newRow("revize_1") << "revize_1" << int(ItemOpen::Kind::Generic) << 11;
        QTest::newRow("JF_PF") << "JF_PF" << int(ItemOpen::Kind::Generic) << 29;
        QTest::newRow("JF") << "JF" << int(ItemOpen::Kind::Generic) << 27;
        QTest::newRow("JF_FADO") << "JF_FADO" << int(ItemOpen::Kind::Generic) << 30;
        // A type without a reader gives Kind::None, definition 0 and error 1017.
        QTest::newRow("PRAV_PL_H") << "PRAV_PL_H" << int(ItemOpen::Kind::None) << 0;
    }
    void openerDispatch() {
        QFETCH(QString, type);
        QFETCH(int, kind);
        QFETCH(int, definition);
        const ItemOpen::Target t = ItemOpen::Classify(write(path("t.zorva"), "[FILE]\r\ntype=1\r\n[DATATYPE]\r\ntype=" + type.toLatin1() + "\r\n"));
        QCOMPARE(int(t.kind), kind);
        QCOMPARE(t.definition, definition);
        QCOMPARE(t.error, kind == int(ItemOpen::Kind::None) ? LangText(1017) : QString());
        const QString info = ItemOpen::FileInformation(path("t.zorva"));
        // The information text starts with the path and a line saying that the file exists, then
        // its size, with CRLF between lines.
        QVERIFY(info.startsWith("Soubor: " + path("t.zorva") + "\r\nSoubor existuje\r\nVelikost souboru:"));
        QVERIFY(ItemOpen::FileInformation(path("nic.zorva")).contains("Soubor neexistuje"));
    }

    // More items than an editor pool has windows: each is saved without any window.
    void folderOfHundredFifty() {
        QTemporaryDir folder;
        for (int i = 0; i < 150; ++i) {
            ItemFile f;
            const char *types[] = {"KU", "U", "P", "A"};
            // The types cycle through KU, U, P and A by i % 4.
            ItemFiles::WriteHeader(f, types[i % 4]);
            f.set("DATA", "title", QString("Položka č. %1").arg(i));
            f.set("DATA", "date", "1.2.2027");
            f.set("ADDRESSLINK", "c00001", "'OBR,O'Brien & syn,,,O'Brien,,,,Plzeň,,,,,'");
            // Names are zero-padded to three digits, item000 to item149.
            QVERIFY(f.save(folder.filePath(QString("item%1.zorva").arg(i, 3, 10, QChar('0')))));
        }
        // The dot-named file, the .txt file and the directory named like an item file are all left
        // out, so exactly 150 files are listed.
        write(folder.filePath(".skryty.zorva"), "[FILE]\r\ntype=1\r\n[DATATYPE]\r\ntype=KU\r\n");
        write(folder.filePath("jiny.txt"), "[FILE]\r\ntype=1\r\n[DATATYPE]\r\ntype=KU\r\n");
        QDir(folder.path()).mkdir("podslozka.zorva");
        const QStringList files = ItemOpen::FolderFiles(folder.path());
        QCOMPARE(files.size(), 150);
        const int events = dst.SelectInt("select count(*) from ku");
        QSet<int> keys;
        for (const QString &file : files) {
            const ItemOpen::ImportResult r = ItemOpen::ImportFile(dst, file);
            QVERIFY2(r.ok, qPrintable(file + ": " + r.error));
            // kind * 100000 + key keeps keys from different tables apart, so 150 distinct values
            // mean that each file produced its own record.
            keys.insert(int(r.kind) * 100000 + r.key);
        }
        QCOMPARE(keys.size(), 150);
        // i % 4 == 0 for i = 0, 4, ..., 148 gives 38 event files.
        QCOMPARE(dst.SelectInt("select count(*) from ku") - events, 38);
        QCOMPARE(dst.SelectInt("select count(*) from ku where nazev='Položka č. 148'"), 1);
        // The last event, i = 148, has its link translated to 900.
        QCOMPARE(dst.SelectInt("select count(*) from spoj_adresar_zakl_ku s join ku on ku.ku_id=s.ku_id where ku.nazev='Položka č. 148' and s.adresar_zakl_id=900"), 1);
    }

    // The copy of a task into an event: written as "KU" with the side file, read with it.
    void taskIntoEventKeepsFormatting() {
        TaskData t;
        t.date = "12.4.2024";
        t.timeTo = "14:30";
        t.title = "Zavolat dodavateli";
        t.orderCode = "Z-1";
        t.active = true;
        t.alarm = true;
        t.alarmDate = "12.4.2024";
        t.alarmTime = "14:00";
        t.alarmType = 2;
        t.readGroup = t.alarmGroup = t.adminGroup = t.deleteGroup = 1;
        t.editGroup = 5;
        t.categories = {{3, true}, {4, false}};
        t.addressLinks = {800};
        t.note = "{\\rtf1\\ansi\\ansicpg1250 \\b tu\\'e8n\\'e9\\b0\\par}";
        // The file name starts with ~ and ends in .zorva.
        const QString file = ItemOpen::TemporaryItemPath();
        QVERIFY(QFileInfo(file).fileName().startsWith('~'));
        QVERIFY(file.endsWith(".zorva"));
        QString error;
        // With the KU override, the task is written as an event-typed file plus a side file next
        // to it.
        QVERIFY2(ItemKinds::WriteTask(src, t, file, true, &error, "KU"), qPrintable(error));
        QVERIFY(QFile::exists(ItemFiles::SideFilePath(file)));
        EventData e;
        // true matches the flag given to WriteTask, so the side file is read as well and the RTF
        // note comes back unchanged.
        QCOMPARE(ItemKinds::ReadEvent(src, file, true, e).error, QString());
        QCOMPARE(e.date, t.date);
        QCOMPARE(e.timeTo, t.timeTo);
        // The task has no start time, so the event's start time stays empty and the event is not
        // whole-day.
        QVERIFY(e.timeFrom.isEmpty());
        QVERIFY(!e.wholeDay);
        QCOMPARE(e.title, t.title);
        QCOMPARE(e.orderCode, t.orderCode);
        QVERIFY(e.alarm && e.active);
        QCOMPARE(e.alarmTime, QString("14:00"));
        QCOMPARE(e.alarmType, 2);
        QCOMPARE(e.editGroup, 5);
        QCOMPARE(e.categories, t.categories);
        QCOMPARE(e.addressLinks, t.addressLinks);
        QCOMPARE(e.note, t.note);  // formatting kept
        QVERIFY(QFile::exists(file));  // only the copy that made it deletes it
        // Deletes the item file and its side file together.
        ItemOpen::RemoveWithSideFile(file);
        QVERIFY(!QFile::exists(file) && !QFile::exists(ItemFiles::SideFilePath(file)));
    }

    // Generic records: list fields by their display text, memos with "|", the fill-empty-only
    // switch, rights and note; and a copy button's mapping into an event.
    void genericRecord() {
        FakePrompt prompt;
        // Elektro has key 3 on the source and 8 on the target, so the list field must travel as
        // its display text.
        exec(src, "insert into kategorie_zarizeni(kategorie_zarizeni_id,nazev) values(3,\"Elektro\")");
        exec(dst, "insert into kategorie_zarizeni(kategorie_zarizeni_id,nazev) values(8,\"Elektro\")");
        EditOpening opening;
        opening.number = 11;
        EditRecordCore rec(src);
        rec.SetDefinition(ApplyEditDefinition(src, opening));
        QString error;
        QVERIFY(rec.Load(0, &error));
        rec.setText(rec.fieldIndex("CISLO"), "R-7");
        rec.setText(rec.fieldIndex("REVIDOVANE_ZARIZENI"), "Rozvaděč \"A\"");
        rec.setText(rec.fieldIndex("DATUM_REVIZE"), "1.3.2026");
        rec.setText(rec.fieldIndex("DATUM_DALSI_REVIZE"), "1.3.2027");
        rec.setText(rec.fieldIndex("KATEGORIE_ZARIZENI_ID"), "3");
        // The value is entered with a decimal comma; the target stores 1250.50.
        rec.setText(rec.fieldIndex("CENA"), "1250,5");
        // The orderer field holds an address key and is exported as address text, like an address
        // link.
        rec.setText(rec.fieldIndex("OBJEDNAL_FIRMA_ID"), "800");
        rec.setRightsGroup(1, 5);
        rec.setNote(Win1250::encode("{\\rtf1 Kontrola \\b hotova\\b0\\par}"));
        QVERIFY2(rec.Save(&error), qPrintable(error));
        QVERIFY2(ItemOpen::ExportRecord(src, "11", rec.recordId(), path("rev.zorva"), &error), qPrintable(error));
        ItemFile file;
        file.load(path("rev.zorva"));
        // The definition's type is written upper-cased.
        QCOMPARE(ItemFiles::Type(file), QString("REVIZE_1"));
        QCOMPARE(file.value("DATA", "KATEGORIE_ZARIZENI_ID"), QString("Elektro"));
        QCOMPARE(file.value("DATA", "OBJEDNAL_FIRMA_ID"), QString("OBR,O'Brien & syn,,,O'Brien,,,,Plzeň,,,,,"));

        const ItemOpen::ImportResult r = ItemOpen::ImportFile(dst, path("rev.zorva"));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(dst.SelectStr(QString("select cislo||\"|\"||revidovane_zarizeni||\"|\"||kategorie_zarizeni_id||\"|\"||objednal_firma_id||\"|\"||"
                                       "f_editovat||\"|\"||cena from evidence_revizi where evidence_revizi_id=%1").arg(r.key)),
                 QString("R-7|Rozvaděč \"A\"|8|900|9|1250.50"));
        QCOMPARE(Rtf::plainText(dst.LoadBlob(QString("select poznamka from evidence_revizi where evidence_revizi_id=%1").arg(r.key), "POZNAMKA")),
                 QString("Kontrola hotova"));

        // Memo lines and the fill-empty-only switch.
        EditRecordCore into(dst);
        opening = EditOpening();
        opening.number = 11;
        into.SetDefinition(ApplyEditDefinition(dst, opening));
        QVERIFY(into.Load(0, &error));
        const int note = into.fieldIndex("POZNAMKA_KRATKA");
        // These two changes affect only the in-memory definition: the short note becomes a memo
        // field and the record fills empty fields only.
        into.definition().fields[note].kind = "memo";
        into.definition().fillEmptyOnly = true;
        into.setText(into.fieldIndex("CISLO"), "VLASTNÍ");
        // 0 counts as empty here: the file's Sklep replaces it, while CISLO keeps its own text.
        into.setText(into.fieldIndex("UMISTENI_ZARIZENI"), "0");
        file.set("DATA", "POZNAMKA_KRATKA", "první|druhý");
        file.set("DATA", "UMISTENI_ZARIZENI", "Sklep");
        QVERIFY(ItemKinds::ReadGeneric(dst, file, into).ok);
        // In a memo field, | separates lines.
        QCOMPARE(into.text(note), QString("první\ndruhý"));
        QCOMPARE(into.text(into.fieldIndex("CISLO")), QString("VLASTNÍ"));
        QCOMPARE(into.text(into.fieldIndex("UMISTENI_ZARIZENI")), QString("Sklep"));
        ItemFile other = file;
        other.set("DATATYPE", "type", "jf");
        // jf is another definition's type and is refused with the mismatch text 1029.
        QCOMPARE(ItemKinds::ReadGeneric(dst, other, into).error, LangText(1029));
        other.set("DATATYPE", "type", "revize_1");  // compared upper-cased
        QVERIFY(ItemKinds::ReadGeneric(dst, other, into).ok);

        // Copy button 1: the next inspection becomes an event with the orderer linked.
        ItemFile copy = ItemKinds::GenericFile(src, rec, "KU");
        ItemKinds::ApplyMapping(src, copy, rec.definition().copyButtons.at(0).mapping);
        QVERIFY(copy.save(path("copy.zorva")));
        EventData e;
        QCOMPARE(ItemKinds::ReadEvent(dst, path("copy.zorva"), false, e).error, QString());
        // The next-inspection date becomes the event date, the device name the title, and orderer
        // 800 the target's link 900.
        QCOMPARE(e.date, QString("1.3.2027"));
        QCOMPARE(e.title, QString("Rozvaděč \"A\""));
        QCOMPARE(e.addressLinks, QList<int>{900});
        // No prompt message may have been shown at any point in this slot.
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestItemFiles)
#include "tst_itemfiles.moc"
