#include "data/session.h"
#include "security/passwords.h"
#include "security/rights.h"

#include <QtTest>

class TestRights : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
