#include "data/session.h"
#include "security/passwords.h"
#include "security/rights.h"
#include "text/czechcase.h"
#include "text/win1250.h"

#include <QtTest>

class TestRights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The real count costs about a second per derivation; one test below uses it.
    void initTestCase() { SetPasswordIterations(1000); }

    void readFilter_data() {
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no group sees only open records")
            << QList<int>{} << true << " where ((KU.f_cist is null) or (KU.f_cist=0))";
        QTest::newRow("one group") << QList<int>{3} << true
                                   << " where ((KU.f_cist is null) or (KU.f_cist=0) or (KU.f_cist in (3)))";
        QTest::newRow("several groups, further condition")
            << QList<int>{3, 7, 12} << false << " and ((KU.f_cist is null) or (KU.f_cist=0) or (KU.f_cist in (3,7,12)))";
    }
    void readFilter() {
        QFETCH(QList<int>, groups);
        QFETCH(bool, first);
        QFETCH(QString, expected);
        Session::setGroups(groups);
        QCOMPARE(ReadFilter("KU", first), expected);
    }

    void membershipAndEditorRights() {
        Session::setGroups({2, 5});
        QVERIFY(IsMember(0));
        QVERIFY(IsMember(5));
        QVERIFY(!IsMember(3));
        EditorRights r = RightsForRecord(2, 3, 5);
        QVERIFY(!r.readOnly);
        QVERIFY(!r.canDelete);
        QVERIFY(r.rightsFrameEnabled);
        r = RightsForRecord(3, 0, 0);
        QVERIFY(r.readOnly);
        QVERIFY(r.canDelete);
        QVERIFY(!r.rightsFrameEnabled); // a read-only record never offers its rights
        Session::setGroups({});
        QVERIFY(RightsForRecord(0, 0, 0).rightsFrameEnabled);
    }

    void passwordHashes_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << "tajne" << "tajne" << true;
        QTest::newRow("letter case") << "Tajne" << "TAJNE" << true;
        QTest::newRow("czech letter case") << "šťovík Ř" << "ŠŤOVÍK ř" << true;
        QTest::newRow("wrong") << "tajne" << "tajny" << false;
        QTest::newRow("accent matters") << "kun" << "kůň" << false;
        QTest::newRow("empty typed") << "tajne" << "" << false;
    }
    void passwordHashes() {
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        const QString stored = HashPassword(password);
        QVERIFY(IsPasswordHash(stored));
        QVERIFY(!stored.contains(password));
        QVERIFY(stored.size() <= PasswordHashLength());
        QCOMPARE(VerifyPassword(stored, typed), accepted);
        // A password stored as typed by an earlier version is compared the same way.
        QCOMPARE(VerifyPassword(password, typed), accepted);
        QVERIFY(PasswordNeedsRehash(password));
        QVERIFY(!PasswordNeedsRehash(stored));
    }

    void pbkdf2KnownAnswers_data() {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("expected");
        // Published PBKDF2-HMAC-SHA256 vectors (RFC 7914 section 11 and the widely used
        // "password"/"salt" set).
        QTest::newRow("1 iteration") << QByteArray("password") << QByteArray("salt") << 1
                                     << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QTest::newRow("2 iterations") << QByteArray("password") << QByteArray("salt") << 2
                                      << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("4096 iterations") << QByteArray("password") << QByteArray("salt") << 4096
                                         << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        QTest::newRow("longer than one block") << QByteArray("passwordPASSWORDpassword") << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt")
                                               << 4096
                                               << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
        QTest::newRow("NUL bytes") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
                                   << QByteArray("89b69d0516f829893c696226650a8687");
        QTest::newRow("RFC 7914, 64 bytes") << QByteArray("passwd") << QByteArray("salt") << 1
                                            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                                          "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    }
    void pbkdf2KnownAnswers() {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        QCOMPARE(Pbkdf2Sha256(password, salt, iterations, int(expected.size() / 2)).toHex(), expected);
    }

    void hashUsesTheRealCount() {
        SetPasswordIterations(kPasswordIterations);
        const QString stored = HashPassword("Žluťoučký kůň");
        SetPasswordIterations(1000);
        QVERIFY(kPasswordIterations >= 600000);
        QVERIFY2(stored.contains(QStringLiteral("$%1$").arg(kPasswordIterations)), qPrintable(stored));
        QVERIFY(VerifyPassword(stored, "žLUŤOUČKÝ KŮŇ"));
    }

    void charactersOutsideTheCodePageCount() {
        // Neither Cyrillic nor CJK is in Windows-1250: both must not become "????".
        const QString stored = HashPassword("пароль");
        QVERIFY(VerifyPassword(stored, "пароль"));
        QVERIFY(!VerifyPassword(stored, "шифрик")); // as long: both were "??????"
        QVERIFY(!VerifyPassword(HashPassword("日本"), "中国"));
        // The stored hash is of the UTF-8 form of the upper-cased text.
        const QStringList parts = stored.split('$');
        QCOMPARE(parts.size(), 5);
        const QByteArray salt = QByteArray::fromBase64(parts.at(3).toLatin1(), QByteArray::OmitTrailingEquals);
        const QByteArray hash = QByteArray::fromBase64(parts.at(4).toLatin1(), QByteArray::OmitTrailingEquals);
        QCOMPARE(Pbkdf2Sha256(CzechUpperCase(QStringLiteral("пароль")).toUtf8(), salt, parts.at(2).toInt(), int(hash.size())), hash);
    }

    void olderHashFormStillVerifies() {
        // As earlier versions stored it: the Windows-1250 bytes of the upper-cased text, 40,000
        // iterations in their case (fewer here to stay fast).
        const QByteArray salt("0123456789ab");
        const QByteArray hash = Pbkdf2Sha256(Win1250::encode(CzechUpperCase("Řepa")), salt, 500, 24);
        const QString old = "$pbkdf2-sha256$500$" + QString::fromLatin1(salt.toBase64(QByteArray::OmitTrailingEquals)) + "$"
                            + QString::fromLatin1(hash.toBase64(QByteArray::OmitTrailingEquals));
        QVERIFY(IsPasswordHash(old));
        QVERIFY(VerifyPassword(old, "řEPA"));
        QVERIFY(!VerifyPassword(old, "Repa"));
        QVERIFY(PasswordNeedsRehash(old));
    }

    void rehashWhenTheCountIsLower() {
        const QString stored = HashPassword("tajne");
        QVERIFY(!PasswordNeedsRehash(stored));
        SetPasswordIterations(2000);
        QVERIFY(PasswordNeedsRehash(stored));
        QVERIFY(VerifyPassword(stored, "tajne")); // the stored count is what verifying uses
        SetPasswordIterations(500);
        QVERIFY(!PasswordNeedsRehash(stored)); // a higher stored count is kept
        SetPasswordIterations(1000);
    }

    void emptyPasswordStaysEmpty() {
        QCOMPARE(HashPassword(QString()), QString());
        QVERIFY(VerifyPassword(QString(), QString()));
        QVERIFY(!PasswordNeedsRehash(QString()));
        QVERIFY(HashPassword("x") != HashPassword("x")); // salted
        QVERIFY(!VerifyPassword("$pbkdf2-sha256$garbage", "x"));
    }

    void generator() {
        QCOMPARE(Md5Hex("abc"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        const GeneratedPassword g = GeneratePassword("  ab ", " c ", 3, 5);
        QCOMPARE(g.full, QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        QCOMPARE(g.shortened, QStringLiteral("01509")); // 3rd to 7th digit
        QCOMPARE(GeneratePassword("abc", "", 1, 10).shortened, QStringLiteral("900150983c"));
        QCOMPARE(Md5Bytes("Řeřicha"), QCryptographicHash::hash(QByteArray("\xD8" "e\xF8" "icha"), QCryptographicHash::Md5));
    }

    void addressHost_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::newRow("full") << "https://user:secret@www.example.cz:8443/path/page.php?x=1#top" << "www.example.cz";
        QTest::newRow("plain") << "www.example.cz" << "www.example.cz";
        QTest::newRow("path only") << "mail.example.cz/login" << "mail.example.cz";
        QTest::newRow("query") << "http://example.cz?a=b" << "example.cz";
    }
    void addressHost() {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QCOMPARE(AddressHost(address), host);
    }
};

QTEST_APPLESS_MAIN(TestRights)
#include "tst_rights.moc"
