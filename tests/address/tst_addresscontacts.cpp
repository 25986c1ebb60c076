/*
 * Table-driven tests, with no database, of how the address editor checks IČO, DIČ and account
 * numbers into links and colours, how it builds a dialling command, and how it forms a mailto
 * target. Each check is a pure function of its text inputs and its link or command patterns.
 */
#include "localisation/langtext.h"
#include "records/address/addresscontacts.h"

#include <QtTest>

// What the address editor shows for its identifiers and how it dials.
class TestAddressContacts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void identifiers_data() {
        QTest::addColumn<QString>("ico");
        QTest::addColumn<QString>("dic");
        QTest::addColumn<QString>("account");
        // The link pattern's %s receives the checked identifier; "-" in the table marks an invalid
        // value.
        QTest::addColumn<QString>("icoLink");  // "-" = invalid, red
        QTest::addColumn<QString>("dicLink");
        QTest::addColumn<bool>("accountValid");
        // The DIČ is trimmed and its CZ prefix dropped before it fills the pattern.
        QTest::newRow("firm") << "12345679" << " CZ12345679 " << "19-123" << "I=12345679" << "D=12345679" << true;
        // A blank after the IČO is shown red; the DIČ check trims both and passes.
        QTest::newRow("trailing blank") << "12345679 " << "CZ12345679" << "0000190000000123" << "-" << "D=12345679" << true;
        // Empty inputs are invalid for all three identifiers.
        QTest::newRow("empty") << "" << "" << "" << "-" << "-" << false;
        // A DIČ of ten digits after CZ, with no IČO, is accepted.
        QTest::newRow("person") << "" << "CZ7801011230" << "123" << "-" << "D=7801011230" << true;
        // This ten-digit DIČ is rejected, and so is the account 19-124.
        QTest::newRow("old birth number with 10 digits") << "" << "CZ5301011234" << "19-124" << "-" << "-" << false;
    }
    void identifiers() {
        QFETCH(QString, ico);
        QFETCH(QString, dic);
        QFETCH(QString, account);
        QFETCH(QString, icoLink);
        QFETCH(QString, dicLink);
        QFETCH(bool, accountValid);
        const AddressIdentifierStates s = CheckAddressIdentifiers(ico, dic, account, "I=%s", "D=%s");
        QCOMPARE(s.ico.valid ? s.ico.link : QString("-"), icoLink);
        QCOMPARE(s.dic.valid ? s.dic.link : QString("-"), dicLink);
        // The test expects 0x0000FF for an invalid IČO and 0x008000 for a valid one.
        QCOMPARE(s.ico.colour(), icoLink == "-" ? 0x0000FF : 0x008000);
        QCOMPARE(s.account.valid, accountValid);
        // An account number never gets a link, whether valid or not.
        QVERIFY(s.account.link.isEmpty());
    }

    void dialling_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("skype");
        QTest::addColumn<QStringList>("command");  // program, arguments; empty = text 1148
        // The pattern is split on blanks into arguments and %s becomes the trimmed number as one
        // argument. No shell is involved, so the number's blanks and ';' stay inside that
        // argument.
        QTest::newRow("number with blanks stays one argument")
            << " 602 111 222 " << "/opt/dial" << "--call %s --now" << "" << QStringList{"/opt/dial", "--call", "602 111 222", "--now"};
        QTest::newRow("a \"; rm\" in the number is only text")
            << "1; rm -rf x" << "/opt/dial" << "%s" << "" << QStringList{"/opt/dial", "1; rm -rf x"};
        // An "S:" number goes to the internet phone program as "/callto:" plus the rest. Per the
        // last row, lower-case "s:" is treated the same way, and it fails when no such program is
        // set.
        QTest::newRow("internet phone") << "S:jan.novak" << "" << "" << "/opt/skype" << QStringList{"/opt/skype", "/callto:jan.novak"};
        // Without the S: prefix the internet phone program is not used, so an empty program is an
        // error. A blank pattern and a blank number are errors too.
        QTest::newRow("no program") << "602" << "" << "%s" << "/opt/skype" << QStringList{};
        QTest::newRow("no pattern") << "602" << "/opt/dial" << " " << "" << QStringList{};
        QTest::newRow("no number") << "  " << "/opt/dial" << "%s" << "" << QStringList{};
        QTest::newRow("no internet phone") << "s:jan" << "/opt/dial" << "%s" << "" << QStringList{};
    }
    void dialling() {
        QFETCH(QString, number);
        QFETCH(QString, program);
        QFETCH(QString, parameter);
        QFETCH(QString, skype);
        QFETCH(QStringList, command);
        const DialCommand d = DialNumber(number, program, parameter, skype);
        if (command.isEmpty()) {
            QCOMPARE(d.error, LangText(1148));
            QVERIFY(d.program.isEmpty());
        } else {
            QCOMPARE(d.error, QString());
            QCOMPARE(QStringList{d.program} + d.arguments, command);
        }
    }

    void mailTo() {
        // The address is trimmed; a blank address gives an empty target rather than a bare
        // "mailto:".
        QCOMPARE(MailToTarget("  jan@firma.cz "), QString("mailto:jan@firma.cz"));
        QCOMPARE(MailToTarget("  "), QString());
    }
};

QTEST_GUILESS_MAIN(TestAddressContacts)
#include "tst_addresscontacts.moc"
