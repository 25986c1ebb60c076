/*
 * Tests the web export end to end against a MariaDB server that the test starts itself.
 * initTestCase starts the server, creates a web user and three shop databases, and fills the
 * schema database with fixture goods. It also starts an FTP server and a tunnel script on
 * loopback. Each test builds the export from the schema database, sends it directly or through the
 * tunnel, and reads the web side back with the server's own client. The slots share the fixture
 * rows and the web databases, and they depend on running in order. For example, directExport's
 * second run and refusedStatementsAreReported rely on shop already holding the first export.
 */
#include "data/inifile.h"
#include "data/sqldata.h"
#include "exchange/webexport/widgets/formexport.h"
#include "text/win1250.h"
#include "tests/support/fakeprompt.h"
#include "exchange/webexport/datamodulemysql.h"
#include "exchange/webexport/ftptunnel.h"
#include "exchange/webexport/webexport.h"
#include "mariadbserver.h"
#include "tests/support/schemadatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QProcess>
#include <QtTest>

// The export into a real MariaDB server that the test starts on loopback, directly and through
// the FTP tunnel (a pyftpdlib server and a stand-in of the web server's script), and from zorva-cli.
namespace {

// Both the FTP server module and the tunnel script run under this interpreter.
const char *const kPython = "/usr/bin/python3";  // Debian's, which has pyftpdlib
const char *const kUser = "zorva";
// Holds both quote characters, so each path that carries it must pass it unchanged: the SQL
// literal, the connection and the command line.
const char *const kPassword = "tajne'\"heslo";

// The shop's tables as a web content system would have them, in UTF-8.
QString webTables(const QString &p) {
    QString sql;
    // Nine code tables share one shape, with the ID column named after the table in upper case.
    // For example, zb_barva with prefix v_ gives v_zb_barva(ZB_BARVA_ID, POPIS, PRIORITA).
    for (const char *t : {"zb_velikost", "zb_urceni", "zb_stav", "zb_sklad", "zb_mj", "zb_material", "zb_kategorie", "zb_druh", "zb_barva"})
        sql += QStringLiteral("create table %1%2 (%3_ID int primary key, POPIS varchar(50), PRIORITA int);")
                   .arg(p, QLatin1String(t), QString::fromLatin1(t).toUpper());
    sql += QStringLiteral("create table %1zb_vyrobce (ZB_VYROBCE_ID int primary key, POPIS varchar(255));").arg(p);
    // ZB_CISLO is unique, so a goods row sent twice would be refused. Statement order matters:
    // section(';', 2, 2) elsewhere picks the third statement, which creates zb_stav.
    sql += QStringLiteral(
               "create table %1clanek (ID int auto_increment primary key, ZB_CISLO varchar(15) not null unique, NAZEV varchar(50), "
               "ZB_VYROBCE_ID int, ZB_MJ_ID int, ZB_URCENI_ID int, ZB_MATERIAL_ID int, ZB_BARVA_ID int, ZB_KATEGORIE_ID int, ZB_DRUH_ID int, "
               "ZB_VELIKOST_ID int, ZB_STAV_ID int, ZB_SKLAD_ID int, ZB_POCET int, ZB_POPIS_ZBOZI varchar(255), ZB_HMOTNOST decimal(15,3), "
               "ZB_ZARUKA int, ZB_CENA decimal(15,2), ZB_CENA_S_DPH decimal(15,2), TEXT_ZACATEK text, ZB int, LINK varchar(50), "
               "DAT_VYDANI datetime);")
               .arg(p);
    return sql;
}

// Mixes Czech letters, single and doubled double quotes, backslashes and a non-ASCII symbol, so it
// tests escaping and character-set conversion together.
const QString kTrickyText = QStringLiteral("Žluťoučký kůň \"17\"\" O'Brien C:\\cesta\\n ¤");

}  // namespace

// Slots run in declaration order. Those that change the fixture rows in db put them back, but the
// web databases keep what each export wrote.
class TestWebExport : public QObject {
    Q_OBJECT
    MariaDbServer server;
    // Temporary schema database. db connects to it in initTestCase and becomes the global SQLDATA.
    TempDatabase tdb;
    TSQLDATA db;
    QTemporaryDir ftpRoot;
    // The FTP server and the tunnel script, both killed in cleanupTestCase.
    QProcess ftp, stub;
    int ftpPort = 0, stubPort = 0;

    // A failing QVERIFY2 inside a helper returns only from the helper. The calling slot keeps
    // running, though the test is already marked failed.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    void root(const QString &sql, const QString &database = {}) {
        const QString e = server.rootSql(sql, nullptr, database);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // Rows as the server's own client prints them (UTF-8, tab-separated).
    QStringList rows(const QString &sql, const QString &database) {
        QByteArray out;
        const QString e = server.rootSql(sql, &out, database);
        // An error becomes a single row, so the comparison against the expected rows fails and
        // shows the message.
        if (!e.isEmpty())
            return {QStringLiteral("error: ") + e};
        // The client runs with utf8mb4, hence the UTF-8 decoding. SkipEmptyParts drops the final
        // newline, so an empty result is an empty list.
        return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void makeShop(const QString &database, const QString &prefix) {
        // Czech collation in utf8mb4. The grant names the user that initTestCase creates before
        // the first call.
        root(QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_czech_ci;"
                            "grant all on %1.* to 'zorva'@'127.0.0.1';")
                 .arg(database));
        // The tables are created inside database, which is passed as the client's positional
        // argument.
        root(webTables(prefix), database);
    }
    WebTargetSettings direct(const QString &database, const QString &prefix = QStringLiteral("v_")) {
        WebTargetSettings t;
        // The host string carries the port, because the server listens on a port chosen at start.
        t.host = QStringLiteral("127.0.0.1:%1").arg(server.port());
        t.database = database;
        t.username = kUser;
        t.password = kPassword;
        t.prefix = prefix;
        return t;
    }
    WebTargetSettings tunnel(const QString &path = QStringLiteral("/run")) {
        // The tunnel always reaches shop2, the database the tunnel script was started for.
        WebTargetSettings t = direct(QStringLiteral("shop2"));
        t.ftpHost = QStringLiteral("127.0.0.1:%1").arg(ftpPort);
        t.ftpUser = QStringLiteral("web");
        t.ftpPassword = QStringLiteral("ftpheslo");
        // Written with a backslash and a trailing slash. tunnelLogIn shows that backslash paths
        // open too.
        t.ftpDir = QStringLiteral("/www\\in/");
        // path selects the script's answer: /run executes the upload, and /fail serves an error
        // page in tunnelFailures.
        t.ftpUrl = QStringLiteral("http://127.0.0.1:%1%2").arg(stubPort).arg(path);
        return t;
    }
    // Follows the real flow: open, build (reading the web's keys through the connection), send,
    // close. A failed open becomes a result with one error and no steps.
    WebExportResult exportTo(const WebTargetSettings &target, bool throughTunnel, bool compact = true) {
        auto c = MakeWebConnection(target, throughTunnel);
        if (!c->open()) {
            WebExportResult r;
            r.ok = false;
            r.errors << c->failureMessage() + " " + c->lastError();
            return r;
        }
        WebExportOptions options;
        options.prefix = target.prefix;
        options.compact = compact;
        // A fixed day makes DAT_VYDANI predictable in checkShop.
        options.exportDay = QDate(2026, 12, 13);
        WebExportResult r = BuildWebScript(db, options, c.get());
        // Per-step failures and error texts are recorded into r.
        SendWebScript(r, *c);
        c->close();
        return r;
    }
    // What the web holds after the first export of the fixture, read by the server's client.
    void checkShop(const QString &database) {
        // Texts are compared as hex of their UTF-8 bytes, so a wrong conversion cannot hide behind
        // the client's own output conversion. A-3 is missing because it has an invoice ID. A-2 has
        // POCET 0, so its ZB_POCET is not null while A-1's is.
        QCOMPARE(rows("select ZB_CISLO, hex(convert(NAZEV using utf8mb4)), hex(convert(ZB_POPIS_ZBOZI using utf8mb4)), ZB_HMOTNOST is null, "
                      "ZB_POCET is null, ZB_CENA, ZB_CENA_S_DPH, ZB, LINK, DAT_VYDANI, ZB_VYROBCE_ID from v_clanek order by ZB_CISLO",
                      database),
                 (QStringList{QStringLiteral("A-1\t%1\t%2\t1\t1\t1234.50\t1234.50\t1\tA-1\t2026-12-13 00:00:00\t101")
                                  .arg(QString::fromLatin1(QStringLiteral("Žluťoučký kůň").toUtf8().toHex().toUpper()),
                                       QString::fromLatin1(kTrickyText.toUtf8().toHex().toUpper())),
                              QStringLiteral("A-2\t%1\t\t1\t0\t0.50\t0.50\t1\tA-2\t2026-12-13 00:00:00\t101")
                                  .arg(QString::fromLatin1(QStringLiteral("Druhý").toUtf8().toHex().toUpper()))}));
        QCOMPARE(rows("select ZB_VYROBCE_ID, POPIS from v_zb_vyrobce order by 1", database), QStringList{"101\tVýrobce \"Á\""});
        // Row 1 comes with the schema database. The backslash shows doubled because the client in
        // batch mode escapes it; the stored text has one.
        QCOMPARE(rows("select POPIS from v_zb_barva order by ZB_BARVA_ID", database), (QStringList{"Neurčeno", "Modrá \\\\ \"tmavá\" 'noc'"}));
        // The fixture knows only store 1.
        QCOMPARE(rows("select count(*) from v_zb_sklad", database), QStringList{"1"});
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(server.start(), qPrintable(server.error()));
        // The password is quoted by MySqlLiteral, the code under test, so its quotes must reach
        // the server intact.
        root(QStringLiteral("create user 'zorva'@'127.0.0.1' identified by ") + MySqlLiteral(QString::fromUtf8(kPassword), false, {}));
        // shop is for direct export, shop2 for the tunnel, and shop3, without a prefix, for the
        // command line.
        makeShop("shop", "v_");
        makeShop("shop2", "v_");
        makeShop("shop3", "");

        const QString e = CreateSchemaDatabase(tdb);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        // Made the global connection for code that uses SQLDATA.
        SQLDATA = &db;
        // The schema database takes double-quoted literals, so inner double quotes are doubled
        // while the backslash stays single.
        exec("insert into ZB_BARVA(ZB_BARVA_ID,POPIS,PRIORITA) values(2,\"Modrá \\ \"\"tmavá\"\" 'noc'\",NULL)");
        exec("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV_ZKRACENY,NAZEV) values(101,\"VYR\",\"Výrobce \"\"Á\"\"\")");
        QString tricky = kTrickyText;
        // Doubles the double quotes for the double-quoted literal below.
        tricky.replace('"', "\"\"");
        exec(QStringLiteral("insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,VYROBCE_ID,ZB_SKLAD_ID,P_CENA,POPIS_ZBOZI) "
                            "values(1,\"A-1\",\"Žluťoučký kůň\",101,1,1234.5,\"%1\")")
                 .arg(tricky));
        // A-2 has an empty description and a count of 0, which checkShop sees as an empty text and
        // a non-null ZB_POCET.
        exec("insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,VYROBCE_ID,ZB_SKLAD_ID,P_CENA,POPIS_ZBOZI,POCET) values(2,\"A-2\",\"Druhý\",101,1,0.5,\"\",0)");
        // A-3 carries an invoice ID, which keeps it off the web.
        exec("insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,ZB_SKLAD_ID,JF_ID) values(3,\"A-3\",\"Prodané\",1,9)");

        // The tunnel: FTP into a folder, the web script reading its upload from there.
        QVERIFY(QDir(ftpRoot.path()).mkpath("www/in"));
        ftpPort = FreeLoopbackPort();
        ftp.setStandardErrorFile(QProcess::nullDevice());  // it logs every session
        // -w allows uploads, -d sets the served folder, and -u with -P defines the only login.
        ftp.start(kPython, {"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", QString::number(ftpPort), "-w", "-d", ftpRoot.path(), "-u", "web", "-P",
                            "ftpheslo"});
        QVERIFY2(ftp.waitForStarted(), qPrintable(ftp.errorString()));
        // waitForStarted only means the interpreter runs, so the port is polled until the server
        // listens.
        QVERIFY2(WaitForPort(ftpPort, 30000), "pyftpdlib (python3-pyftpdlib) did not start");
        // The script's errors appear in the test output, while stdout stays free for the port
        // line.
        stub.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The script reads uploads from the folder the FTP server writes into and runs them on
        // shop2 as the test user.
        stub.start(kPython, {qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + "/tests/exchange/webexport/tunnelstub.py", "--dir",
                             ftpRoot.filePath("www/in"), "--mysql-port", QString::number(server.port()), "--user", kUser, "--password",
                             QString::fromUtf8(kPassword), "--database", "shop2"});
        QVERIFY2(stub.waitForStarted(), qPrintable(stub.errorString()));
        // The script prints its HTTP port as the first line of stdout.
        QVERIFY(stub.waitForReadyRead(30000));
        stubPort = stub.readLine().trimmed().toInt();
        QVERIFY(stubPort > 0);
    }
    void cleanupTestCase() {
        for (QProcess *p : {&ftp, &stub}) {
            p->kill();
            p->waitForFinished(10000);
        }
        db.Disconnect();
        server.stop();
    }

    // Our escaping without a connection is what the server's client library does in cp1250,
    // and the server reads every literal back as the text it came from.
    void escapingAgreesWithTheServer_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes and backslashes") << kTrickyText;
        QTest::newRow("backslash at the end") << "C:\\";
        // Includes NUL and Ctrl+Z, which MySQL escaping writes as \0 and \Z.
        QTest::newRow("controls") << QString("a\r\nb\tc") + QChar(0) + QChar(0x1a);
        QTest::newRow("Czech") << "Příliš žluťoučký kůň úpěl ďábelské ódy ŠČŘŽÝÁÍÉ";
        QTest::newRow("empty") << "";
    }
    void escapingAgreesWithTheServer() {
        QFETCH(QString, text);
        TDataModuleMYSQL mysql;
        // Connects over TCP as the test user, with the host string that direct() builds.
        QVERIFY2(mysql.Connect(direct("shop").host, kUser, QString::fromUtf8(kPassword), "shop"), qPrintable(mysql.LastError()));
        // Escape goes through the connection, while MySqlEscapeSingleByte needs none; the two must
        // give the same text.
        QCOMPARE(mysql.Escape(text), MySqlEscapeSingleByte(text));
        QStringList back;
        // The literal is selected back, so the server's reading of it is compared with the
        // original.
        QVERIFY2(mysql.SelectColumn("select " + MySqlLiteral(text, false, {}), &back), qPrintable(mysql.LastError()));
        QCOMPARE(back, QStringList{text});
        // Strict mode: an empty text is no number, NULL is.
        QVERIFY(!mysql.ExecSQL("insert into v_zb_mj(ZB_MJ_ID,POPIS,PRIORITA) values(99,'x','')").isEmpty());
        QCOMPARE(mysql.ExecSQL("insert into v_zb_mj(ZB_MJ_ID,POPIS,PRIORITA) values(99,'x',NULL)"), QString());
        // Leaves v_zb_mj as makeShop created it.
        QCOMPARE(mysql.ExecSQL("delete from v_zb_mj"), QString());
    }

    void directExport() {
        WebExportResult r = exportTo(direct("shop"), false);
        QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
        checkShop("shop");

        // Again, with A-1 changed and a new A-4: code tables are replaced (not doubled), only the
        // new goods are added, the changed one is left as the web has it.
        exec("update ZB_ZBOZI set P_CENA=99, NAZEV=\"Změněný\" where CISLO=\"A-1\"");
        exec("insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,ZB_SKLAD_ID,HMOTNOST) values(4,\"A-4\",\"Nový\",1,0.125)");
        // The second export runs row by row, since compact is false.
        r = exportTo(direct("shop"), false, false);
        QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
        // Step 10 is the goods step, and only A-4 is new.
        QCOMPARE(r.steps.at(10).rows, 1);
        // A-1 keeps the web's price 1234.50, not the changed 99. A-4 arrives with weight 0.125 and
        // no price.
        QCOMPARE(rows("select ZB_CISLO, ZB_CENA, ZB_HMOTNOST from v_clanek order by ZB_CISLO", "shop"),
                 (QStringList{"A-1\t1234.50\tNULL", "A-2\t0.50\tNULL", "A-4\tNULL\t0.125"}));
        // Two rows, not four, because each code table is deleted before it is filled again.
        QCOMPARE(rows("select count(*) from v_zb_barva", "shop"), QStringList{"2"});
        exec("update ZB_ZBOZI set P_CENA=1234.5, NAZEV=\"Žluťoučký kůň\" where CISLO=\"A-1\"");
        exec("delete from ZB_ZBOZI where CISLO=\"A-4\"");
    }

    // A refused statement is reported with its error; the others still run.
    void refusedStatementsAreReported() {
        // Without v_zb_stav, both its delete and its insert fail, while the rest of the export
        // still runs.
        root("drop table v_zb_stav", "shop");
        const WebExportResult r = exportTo(direct("shop"), false);
        QVERIFY(!r.ok);
        QCOMPARE(r.steps.size(), qsizetype(kWebExportStepCount));
        QCOMPARE(r.steps.at(2).failed, 2);  // its delete and its insert
        QCOMPARE(r.errors.size(), 2);
        QVERIFY2(r.errors.first().startsWith("Chyba při exportu !\r\n") && r.errors.first().contains("v_zb_stav"), qPrintable(r.errors.first()));
        // zb_velikost, an earlier step of the same export, still holds its row.
        QCOMPARE(rows("select count(*) from v_zb_velikost", "shop"), QStringList{"1"});
        // Recreates v_zb_stav from the third statement of webTables so later tests find it.
        root(webTables("v_").section(';', 2, 2), "shop");
    }

    void connectionFailures() {
        WebTargetSettings t = direct("shop");
        t.password = "wrong";
        auto c = MakeWebConnection(t, false);
        QVERIFY(!c->open());
        QCOMPARE(c->failureMessage(), QStringLiteral("Připojení k databázi se nepodařilo!"));
        // lastError carries the server's access-denied text.
        QVERIFY(c->lastError().contains("denied"));
        // A target left unconfigured ("-") has no host: it fails rather than reach a local server.
        QVERIFY(!MakeWebConnection(WebTargetSettings{}, false)->open());
        // Built without the web's keys, the goods are left out, never sent whole.
        WebExportOptions options;
        // c never opened, so the web's keys cannot be read. Step 10 is therefore not written,
        // while step 0's code table still has its one row.
        const WebExportResult r = BuildWebScript(db, options, c.get());
        QCOMPARE(r.steps.size(), qsizetype(kWebExportStepCount));
        QVERIFY(!r.steps.at(10).written);
        QCOMPARE(r.steps.at(0).rows, 1);
    }

    void throughTheTunnel() {
        WebExportResult r = exportTo(tunnel(), true);
        QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
        // The upload lands in the folder served over FTP.
        QVERIFY(QFile::exists(ftpRoot.filePath("www/in/vstup.txt")));
        checkShop("shop2");
        // The keys come back through the tunnel: nothing new, nothing sent twice.
        r = exportTo(tunnel(), true, false);
        QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
        // The keys read back through the tunnel hold A-1 and A-2, so no goods row goes out.
        QCOMPARE(r.steps.at(10).rows, 0);
        QCOMPARE(rows("select count(*) from v_clanek", "shop2"), QStringList{"2"});
    }

    void tunnelFailures_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("web server error page") << "500";
        QTest::newRow("no web server") << "down";
        QTest::newRow("statement refused") << "sql";
    }
    void tunnelFailures() {
        QFETCH(QString, what);
        // /fail makes the script answer with an error page. For down, the URL points at a free
        // port where nothing listens.
        WebTargetSettings t = tunnel(what == "500" ? "/fail" : "/run");
        if (what == "down")
            t.ftpUrl = QStringLiteral("http://127.0.0.1:%1/run").arg(FreeLoopbackPort());
        if (what == "sql")
            root("drop table v_zb_stav", "shop2");
        const WebExportResult r = exportTo(t, true);
        QVERIFY(!r.ok);
        QCOMPARE(r.steps.size(), qsizetype(kWebExportStepCount));
        if (what == "sql") {
            // Through the tunnel, one refused statement gives one error: the statement text first,
            // then the server's message.
            QCOMPARE(r.errors.size(), 1);
            QVERIFY2(r.errors.first().startsWith("Chyba při komunikace přes FTP tunel:\r\nDelete from v_zb_stav;"), qPrintable(r.errors.first()));
            QVERIFY(r.errors.first().contains("v_zb_stav' doesn't exist"));
            QCOMPARE(r.steps.at(2).failed, 1);
            root(webTables("v_").section(';', 2, 2), "shop2");
        } else {
            // Neither the keys nor any statement may pass for answered: every step failed.
            QVERIFY(!r.steps.at(10).written);
            // The login message comes first, followed by ten tunnel errors.
            QCOMPARE(r.errors.size(), 1 + 10);
            QVERIFY2(r.errors.first().startsWith("Nepodařilo se přihlásit k FTP !"), qPrintable(r.errors.first()));
            QVERIFY2(r.errors.at(1).startsWith("Chyba při komunikace přes FTP tunel:"), qPrintable(r.errors.at(1)));
        }
    }

    void tunnelLogIn_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << "ftpheslo" << "www/in" << true;
        QTest::newRow("backslashes") << "ftpheslo" << "\\www\\in" << true;
        QTest::newRow("wrong password") << "x" << "www/in" << false;
        // www/out does not exist under the FTP root.
        QTest::newRow("no such folder") << "ftpheslo" << "www/out" << false;
    }
    void tunnelLogIn() {
        QFETCH(QString, password);
        QFETCH(QString, dir);
        WebTargetSettings t = tunnel();
        t.ftpPassword = password;
        t.ftpDir = dir;
        auto c = MakeWebConnection(t, true);
        QTEST(c->open(), "opens");
        // failureMessage is the same on every row; only open's result differs.
        QCOMPARE(c->failureMessage(), QStringLiteral("Nepodařilo se přihlásit k FTP !"));
    }

    // The window on the same export: targets from the configuration, the tunnel box following the
    // target, the store choice, sending, saving the script, and a tunnel that lets nobody in.
    void exportWindow() {
        // A database of its own, so the expected rows do not depend on the other tests.
        makeShop("shop4", "v_");
        QTemporaryDir dir;
        IniFile ini(dir.filePath("zorva.ini"));
        const WebTargetSettings web = direct("shop4");
        const WebTargetSettings tun = tunnel();
        // Target 1 is direct and target 2 is a tunnel with a wrong FTP password. Keys end in the
        // target's number, in section VESTO.
        for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QString>>{
                 {"name1", "Obchod"}, {"host1", web.host}, {"database1", web.database}, {"username1", web.username}, {"password1", web.password},
                 {"predpona1", "v_"}, {"name2", "Přes tunel"}, {"ftp_tunnel_host2", tun.ftpHost}, {"ftp_tunnel_username2", tun.ftpUser},
                 {"ftp_tunnel_password2", "wrong"}, {"ftp_tunnel_dir2", tun.ftpDir}, {"ftp_tunnel_url2", tun.ftpUrl}})
            QVERIFY(ini.writeString("VESTO", QLatin1String(key), value));
        // Messages the form shows are collected in prompt.messages.
        FakePrompt prompt;
        TFormExport form(db, ini);
        QCOMPARE(form.windowTitle(), QStringLiteral("Export dat"));
        QCOMPARE(form.CB_Cil->count(), 2);
        QCOMPARE(form.CB_Cil->itemText(1), QStringLiteral("Přes tunel"));
        // Defaults are export to the web and compact statements, with btn1 and btn3 disabled.
        QVERIFY(form.RB_NaWeb->isChecked() && form.ChB_Zkracene->isChecked() && !form.btn1->isEnabled() && !form.btn3->isEnabled());
        QVERIFY(!form.CB_POUZIT_FTP_TUNNEL->isChecked());
        // Choosing the tunnel target ticks the tunnel box, and going back clears it.
        form.CB_Cil->setCurrentIndex(1);
        QVERIFY(form.CB_POUZIT_FTP_TUNNEL->isChecked());
        form.CB_Cil->setCurrentIndex(0);
        QVERIFY(!form.CB_POUZIT_FTP_TUNNEL->isChecked());

        form.btnTestSpojeni->click();
        QCOMPARE(prompt.messages, QStringList{"Připojení k databázi se podařilo. "});

        QList<QPair<int, QString>> offered;
        // Stands in for the store dialog: it records what is offered and chooses none, which means
        // all stores.
        form.chooseStores = [&](const QList<QPair<int, QString>> &stores) {
            offered = stores;
            return QList<int>{};
        };
        form.btn4->click();
        QCOMPARE(offered, (QList<QPair<int, QString>>{{1, "Sklad 1"}}));
        // shop4 started empty, so both publishable fixture goods arrive.
        QCOMPARE(rows("select ZB_CISLO from v_clanek order by 1", "shop4"), (QStringList{"A-1", "A-2"}));
        QCOMPARE(prompt.messages.size(), 2);
        QVERIFY2(prompt.messages.last().startsWith("Příprava exportu trvala "), qPrintable(prompt.messages.last()));
        // The progress bar ends at the step count.
        QCOMPARE(form.pbCelkem->value(), kWebExportStepCount);
        QCOMPARE(form.windowTitle(), QStringLiteral("Export dat"));

        const QString path = dir.filePath("export.sql");
        form.RB_DoSkriptu->setChecked(true);
        form.chooseScriptFile = [&] { return path; };
        // A-5 exists only for this run, so the saved script has one new goods row to show; it is
        // removed right after.
        exec("insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,ZB_SKLAD_ID) values(5,\"A-5\",\"Šťovík\",1)");
        form.btn4->click();
        exec("delete from ZB_ZBOZI where CISLO=\"A-5\"");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The saved script declares cp1250, uses CRLF line ends and starts with the first step's
        // delete.
        QVERIFY(bytes.startsWith("SET NAMES cp1250;\r\nDelete from v_zb_velikost;\r\n"));
        // Only the goods the web does not have, in Windows-1250.
        QVERIFY(bytes.contains(Win1250::encode("values('A-5','Šťovík',")));
        // A-1 is already on shop4 since the previous send, so it is left out.
        QVERIFY(!bytes.contains("'A-1'"));
        QVERIFY(!form.Memo->isHidden());
        QVERIFY(form.Memo->toPlainText().contains("values('A-5','Šťovík',"));
        // Saving to a file sends nothing, so shop4 still holds two goods.
        QCOMPARE(rows("select count(*) from v_clanek", "shop4"), QStringList{"2"});

        prompt.messages.clear();
        form.RB_NaWeb->setChecked(true);
        // The tunnel target has the wrong FTP password and yields one login-failure message.
        form.CB_Cil->setCurrentIndex(1);
        form.btn4->click();
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY2(prompt.messages.first().startsWith("Nepodařilo se přihlásit k FTP !"), qPrintable(prompt.messages.first()));
    }

    void cli() {
        // The connection is closed while the command-line program runs and reopened at the end.
        db.Disconnect();
        const QStringList base = {"--db", tdb.connectionString(), "--db-user", tdb.user(), "--db-password", tdb.password(), "webexport"};
        // Returns the exit code. stdout always goes to out, and stderr only when err is given.
        auto run = [&](const QStringList &args, QString *out, QString *err = nullptr) {
            QProcess p;
            p.start(ZORVA_CLI_PATH, base + args);
            p.waitForFinished(120000);
            *out = QString::fromUtf8(p.readAllStandardOutput());
            if (err)
                *err = QString::fromUtf8(p.readAllStandardError());
            return p.exitCode();
        };
        // The database follows the host after a slash. shop3 has no prefix, so its tables are
        // plain zb_ tables and clanek.
        const QStringList mysql = {"--mysql", QStringLiteral("127.0.0.1:%1/shop3").arg(server.port()), "--mysql-user", kUser, "--mysql-password",
                                   QString::fromUtf8(kPassword)};
        QString out, err;
        QCOMPARE(run(mysql + QStringList{"--compact"}, &out, &err), 0);
        // One line per step with its table and the rows sent. zb_barva has 2: the schema's row and
        // the fixture's.
        QCOMPARE(out, QStringLiteral("zb_velikost\t1\nzb_urceni\t1\nzb_stav\t1\nzb_sklad\t1\nzb_mj\t1\nzb_material\t1\nzb_kategorie\t1\n"
                                     "zb_druh\t1\nzb_barva\t2\nzb_vyrobce\t1\nclanek\t2\n"));
        QCOMPARE(run(mysql, &out), 0);
        // The second run adds nothing, because both goods are already in clanek.
        QVERIFY(out.endsWith("zb_vyrobce\t1\nclanek\t0\n"));
        QCOMPARE(rows("select NAZEV from clanek order by ZB_CISLO", "shop3"), (QStringList{"Žluťoučký kůň", "Druhý"}));

        // Without --mysql the script goes to stdout, declaring utf8 with LF line ends, unlike the
        // form's saved file.
        QCOMPARE(run({"--script", "--compact"}, &out), 0);
        QVERIFY(out.startsWith("SET NAMES utf8;\nDelete from zb_velikost;\ninsert into zb_velikost(ZB_VELIKOST_ID,POPIS,PRIORITA) values('1','Neurčeno','1');\n"));
        QVERIFY(out.contains("\ninsert into clanek(ZB_CISLO,"));
        // Compact mode: A-2 continues the insert that A-1 begins.
        QVERIFY(out.contains("),\n('A-2','Druhý',"));

        // A wrong password exits with 1 and puts the connection message on stderr.
        QCOMPARE(run(QStringList{"--mysql", QStringLiteral("127.0.0.1:%1/shop3").arg(server.port()), "--mysql-user", kUser, "--mysql-password", "x"}, &out, &err), 1);
        QVERIFY2(err.startsWith("Připojení k databázi se nepodařilo!"), qPrintable(err));
        // Exit code 2 covers these argument sets: --script together with --mysql, no target at
        // all, and a target without a database.
        QCOMPARE(run({"--script", "--mysql", "127.0.0.1:1/x"}, &out), 2);
        QCOMPARE(run({}, &out), 2);
        QCOMPARE(run({"--mysql", "127.0.0.1"}, &out), 2);
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
    }
};

QTEST_MAIN(TestWebExport)
#include "tst_webexport.moc"
