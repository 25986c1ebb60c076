/*
 * Checks Configuration::load for defaults and odd values, IniFile reading and writing, and that an
 * IniOptions save rewrites only changed values while keeping the rest of the file byte for byte.
 * Each test writes zorva.ini into a shared temporary directory beside a program path that never
 * exists, using Windows-1250 text and CR LF line ends. Tests overwrite the file rather than build
 * on one another, and defaults removes it first.
 */
#include "app/core/inioptions.h"
#include "data/configuration.h"
#include "data/inifile.h"
#include "data/scramble.h"
#include "text/win1250.h"

#include <QTemporaryDir>
#include <QtTest>

class TestConfiguration : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // A program path that is never created; the ini path and the default database path come from
    // its directory.
    QString program() const { return dir.path() + "/zorva"; }
    void writeIni(const QByteArray &text) {
        QFile f(dir.path() + "/zorva.ini");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private Q_SLOTS:
    // With no ini file every value takes its default, and dbPathname points to zorva.gdb beside
    // the program.
    void defaults() {
        QFile::remove(dir.path() + "/zorva.ini");
        const Configuration c = Configuration::load(IniFile(Configuration::iniPathFor(program())), program());
        QCOMPARE(Configuration::iniPathFor(program()), dir.path() + "/zorva.ini");
        QCOMPARE(c.only1Copy, 1);
        QCOMPARE(c.disk, QStringLiteral("nonremovable"));
        QCOMPARE(c.netWaitTime, 3);
        QCOMPARE(c.dbPathname, dir.path() + "/zorva.gdb");
        QCOMPARE(c.dbUsername, QStringLiteral("sysdba"));
        QCOMPARE(c.dbPassword, QStringLiteral("plumtrees"));
        QCOMPARE(c.kjVisible, 0);
        QCOMPARE(c.obchodVisible, 0);
        QVERIFY(c.revizeVisible && c.calendarVisible && c.orderVisible && c.bankVisible);
        QCOMPARE(c.login, 0);
        QCOMPARE(c.kjTest, QStringLiteral("0"));
        QCOMPARE(c.netMode, 0);
        QCOMPARE(c.revizePeriodType, QStringLiteral("M"));
        QCOMPARE(c.popPort, 110);
        QCOMPARE(c.sendApplicationPathname, QString()); // the default program does not exist here
        QCOMPARE(c.sendApplicationCommand, QStringLiteral("action=upload files=%s"));
        QVERIFY(c.wwwInfoIco.contains("/cgi-bin/ares/darv_rzp.cgi?ICO=%s&odp=html&jazyk=cz&xml=true"));
        QVERIFY(c.wwwInfoDic.contains("/cgi-bin/adis/idph/int_dp_prij.cgi?id=1&pocet=1&fu=&OK=+Search+&ZPRAC=RDPHI1&dic=%s"));
    }

    // Key names match in any case and blanks around values are trimmed. A non-number keeps the
    // default 3, a path gains a trailing backslash and an empty period_type keeps M. visible=0
    // hides while visible=x keeps the default, and a comma in a URL stays.
    void oddValues() {
        writeIni("[main]\r\nONLY_1_COPY = 0 \r\nnet_wait_time=abc\r\nlogin=2\r\ndisplay_category_bitmap_path=c:\\obr\r\n"
                 "[DB-IB]\r\npathname=server:c:\\data\\zorva.gdb\r\nusername=Uživatel\r\n"
                 "[REVIZE]\r\nperiod_type=\r\nvisible=0\r\n[calendar]\r\nvisible=x\r\n[WWW_INFO]\r\nico=http://a/b?x=1,2\r\n");
        // Windows-1250 on disk.
        QFile f(dir.path() + "/zorva.ini");
        // Windows-1250 is shorter than the UTF-8 just written, so resize drops the leftover tail.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        bytes.replace("Uživatel", Win1250::encode("Uživatel"));
        f.seek(0);
        f.write(bytes);
        f.resize(bytes.size());
        f.close();
        const Configuration c = Configuration::load(IniFile(dir.path() + "/zorva.ini"), program());
        QCOMPARE(c.only1Copy, 0);
        QCOMPARE(c.netWaitTime, 3);
        QCOMPARE(c.login, 2);
        QCOMPARE(c.displayCategoryBitmapPath, QStringLiteral("c:\\obr\\"));
        QCOMPARE(c.dbPathname, QStringLiteral("server:c:\\data\\zorva.gdb"));
        QCOMPARE(c.dbUsername, QStringLiteral("Uživatel"));
        QCOMPARE(c.revizePeriodType, QStringLiteral("M"));
        QVERIFY(!c.revizeVisible);
        QVERIFY(c.calendarVisible);
        QCOMPARE(c.wwwInfoIco, QStringLiteral("http://a/b?x=1,2"));
    }

    // A bare file name is resolved against the program's directory, not the current one.
    void barePathnameIsBesideProgram() {
        writeIni("[DB-IB]\r\npathname=data.gdb\r\n");
        QCOMPARE(Configuration::load(IniFile(dir.path() + "/zorva.ini"), program()).dbPathname, dir.path() + "/data.gdb");
    }

    // The scrambled password# entry wins over the plain password entry.
    void scrambledPassword() {
        writeIni("[DB-IB]\r\npassword=clear\r\npassword#=" + ScrambleText("tajné", "zorva").toLatin1() + "\r\n");
        QCOMPARE(Configuration::load(IniFile(dir.path() + "/zorva.ini"), program()).dbPassword, QStringLiteral("tajné"));
    }

    // The writer lives in the inner block and is gone before the raw bytes are read. Writing
    // MAIN/NET_MODE replaces main/net_mode, since names match in any case, instead of adding a
    // second line.
    void iniWriteAndRead() {
        const QString path = dir.path() + "/w.ini";
        QFile::remove(path);
        {
            IniFile ini(path);
            QVERIFY(ini.writeString("MAIN", "default_group", "Účetní, \"vedení\""));
            QVERIFY(ini.writeInteger("main", "net_mode", 2));
            QVERIFY(ini.writeBool("KJ", "visible", true));
            QVERIFY(ini.writeString("MAIN", "NET_MODE", "1"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        // Lines end with CR LF, and the writes add no blank lines between them.
        QVERIFY(raw.contains("\r\n"));
        QVERIFY(!raw.contains("\n\n"));
        QVERIFY(raw.contains(Win1250::encode("Účetní")));
        QCOMPARE(raw.count("net_mode"), 1);
        IniFile ini(path);
        // Quotes and the comma are stored and read back verbatim.
        QCOMPARE(ini.readString("main", "DEFAULT_GROUP"), QStringLiteral("Účetní, \"vedení\""));
        QCOMPARE(ini.readInteger("MAIN", "net_mode", 0), 1);
        QVERIFY(ini.readBool("kj", "visible", false));
        QVERIFY(ini.valueExists("MAIN", "Net_Mode"));
        QVERIFY(!ini.valueExists("MAIN", "missing"));
        QVERIFY(ini.deleteKey("MAIN", "net_mode"));
        // A new IniFile rereads the disk, so getting the default 7 proves the key is gone from the
        // file.
        QCOMPARE(IniFile(path).readInteger("MAIN", "net_mode", 7), 7);
    }
    void optionsSaveKeepsCommentsAndUnknownLines() {
        // Comments before the first section and between keys, a line the program does not know,
        // blanks around "=", one line ending in LF only and a last line without an end.
        const QString before = QStringLiteral(
            "; Nastavení programu ZORVA – upravil správce\r\n"
            "\r\n"
            "[MAIN]\r\n"
            "; 0 = první uživatel bez hesla\r\n"
            "login = 0\r\n"
            "disk=\r\n"
            "default_group=Účtárna\r\n"
            "tohle není klíč\r\n"
            "display_title_category=0\r\n"
            "display_category_bitmap_path=c:\\obr\n"
            "net_mode=0\r\n"
            "neznamy_klic=ponechat\r\n"
            "\r\n"
            "; hodiny\r\n"
            "[TIME]\r\n"
            "auto=0\r\n"
            "sntpserver=tik.cesnet.cz\r\n"
            "[CLIPBOARD]\r\n"
            "pathname=\\\\server\\schranka\r\n"
            "; konec");
        writeIni(Win1250::encode(before));
        IniFile ini(dir.path() + "/zorva.ini");
        IniOptions o = IniOptions::load(ini, 0);
        QCOMPARE(o.login, 0);
        QCOMPARE(o.defaultGroup, QStringLiteral("Účtárna"));
        o.login = 2;
        QVERIFY(o.saveIniTab(ini));
        QFile f(dir.path() + "/zorva.ini");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must equal the original with only the login line changed: comments, unknown
        // lines, spacing, the lone LF and the unterminated last line all stay.
        QCOMPARE(f.readAll(), Win1250::encode(QString(before).replace("login = 0", "login = 2")));
        QCOMPARE(IniFile(dir.path() + "/zorva.ini").readInteger("MAIN", "login"), 2);
    }

    // A new key goes after the section's last key, before its blank line. A new section is
    // appended after a blank line, and the unterminated last line gains its CR LF. deleteKey
    // matches in any case, removes both b lines and keeps the comment.
    void newKeysGoIntoTheirSection() {
        writeIni("[A]\r\na=1\r\n\r\n; about B\r\n[B]\r\nb=2\r\nb=3\r\n; after b\r\nx=4");
        IniFile ini(dir.path() + "/zorva.ini");
        QVERIFY(ini.writeString("A", "new", "5"));
        QVERIFY(ini.writeString("c", "k", "6"));
        QVERIFY(ini.deleteKey("b", "B"));
        QFile f(dir.path() + "/zorva.ini");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[A]\r\na=1\r\nnew=5\r\n\r\n; about B\r\n[B]\r\n; after b\r\nx=4\r\n\r\n[c]\r\nk=6\r\n"));
        QCOMPARE(IniFile(dir.path() + "/zorva.ini").readString("B", "x"), QStringLiteral("4"));
    }
};

// No application object is created; IniFile and Configuration are used without one.
QTEST_APPLESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
