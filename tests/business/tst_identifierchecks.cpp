/*
 * Data-driven Qt tests pin down the Czech identifier validators and the command-line tool that
 * wraps them. Each *_data slot builds a table of named rows, each holding an input and the
 * expected answer. The slot of the same name without the suffix fetches one row at a time and
 * compares a single validator call against it, and QtTest runs that pair once per row. The IČO,
 * birth number, DIČ and bank account checks are called directly. The last two slots start the
 * built program as a separate process and compare its exit code and standard output.
 */
#include "business/identifierchecks.h"

#include <QProcess>
#include <QtTest>

class TestIdentifierChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ico_data() {
        QTest::addColumn<QString>("ico");
        QTest::addColumn<bool>("allowEmpty");
        QTest::addColumn<bool>("valid");
        // Under the weighted mod 11 rule these rows refer to, the first seven digits of 12345679
        // weigh 8 down to 2. That gives 8+14+18+20+20+18+14 = 112, and 112 mod 11 = 2, so the
        // eighth digit must be 11 − 2 = 9.
        QTest::newRow("worked example") << "12345679" << false << true;
        QTest::newRow("wrong check digit") << "12345678" << false << false;
        // In 10000071 the weighted sum is 1×8 + 7×2 = 22, remainder 0, so the check digit is 1
        // rather than 11 − 0. The next row, with 0 in that place, must fail.
        QTest::newRow("remainder 0 gives 1") << "10000071" << false << true;
        QTest::newRow("remainder 0 with 0") << "10000070" << false << false;
        // 10000020 sums to 1×8 + 2×2 = 12, remainder 1, so the check digit is 0. Further down,
        // 45678901 sums to 197, remainder 10, so its check digit is 1.
        QTest::newRow("remainder 1 gives 0") << "10000020" << false << true;
        QTest::newRow("remainder 1 with 1") << "10000021" << false << false;
        QTest::newRow("remainder 10 gives 1") << "45678901" << false << true;
        QTest::newRow("another") << "25596641" << false << true;
        // An IČO gets no trimming, unlike the birth number and the DIČ below: a blank on either
        // side fails, and the length must be exactly eight digits.
        QTest::newRow("trailing blank") << "12345679 " << false << false;
        QTest::newRow("leading blank") << " 12345679" << false << false;
        QTest::newRow("seven digits") << "1234567" << false << false;
        QTest::newRow("nine digits") << "123456790" << false << false;
        QTest::newRow("letter") << "1234567a" << false << false;
        QTest::newRow("empty") << "" << false << false;
        // allowEmpty accepts only the truly empty string; a single blank still fails.
        QTest::newRow("empty allowed") << "" << true << true;
        QTest::newRow("blank is not empty") << " " << true << false;
    }
    void ico() {
        QFETCH(QString, ico);
        QFETCH(bool, allowEmpty);
        QFETCH(bool, valid);
        QCOMPARE(IsValidIco(ico, allowEmpty), valid);
    }

    // Blanks around the number and one separator are dropped before the check digit is compared.
    void birthNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        // 710319274 mod 11 is 5, so 7103192745 as a whole is divisible by 11 and passes; ending in
        // 6 instead fails.
        QTest::newRow("man 1971") << "7103192745" << true;
        QTest::newRow("with slash") << "710319/2745" << true;
        QTest::newRow("with blanks around") << "  710319/2745 " << true;
        QTest::newRow("other separator") << "710319-2745" << true;
        QTest::newRow("wrong check digit") << "7103192746" << false;
        // Month offsets of 50, 20 and 70 are each accepted with the year 71, every row carrying
        // its own check digit.
        QTest::newRow("woman +50") << "7153192740" << true;
        QTest::newRow("man +20") << "7123192747" << true;
        QTest::newRow("woman +70") << "7173192741" << true;
        // 710319103 mod 11 is 10; in that case the rows expect a check digit of 0 instead of a
        // rejection.
        QTest::newRow("remainder 10 is 0") << "7103191030" << true;
        // With ten digits a year below 54 stands for the 2000s, so 0501011236 and its woman
        // variant pass.
        QTest::newRow("born 2005") << "0501011236" << true;
        QTest::newRow("born 2005 woman") << "0551011230" << true;
        QTest::newRow("born 2005 wrong check") << "0501011237" << false;
        QTest::newRow("born 1954") << "5401011231" << true;
        // Nine digits without a check digit pass only for years before 54: year 53 passes and year
        // 54 fails.
        QTest::newRow("nine digits 1953") << "530101123" << true;
        QTest::newRow("nine digits 1954") << "540101123" << false;
        QTest::newRow("month 13") << "711319274" << false;
        QTest::newRow("month 0") << "710019274" << false;
        QTest::newRow("month 63") << "716319274" << false;
        QTest::newRow("month 33") << "713319274" << false;
        QTest::newRow("month 83") << "718319274" << false;
        QTest::newRow("day 0") << "710300274" << false;
        QTest::newRow("day 32") << "710332274" << false;
        QTest::newRow("day 31") << "8531120015" << true;
        QTest::newRow("eight digits") << "71031927" << false;
        QTest::newRow("eleven digits") << "71031927450" << false;
        QTest::newRow("letter") << "71031927a5" << false;
        // The slash is accepted only between the sixth and seventh digits.
        QTest::newRow("slash elsewhere") << "71031/92745" << false;
        QTest::newRow("empty") << "" << false;
    }
    void birthNumber() {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(IsValidBirthNumber(number), valid);
    }

    // A DIČ is two letters followed by eight to ten digits. The ico column is the IČO of the same
    // subject, and an empty one skips the comparison.
    void dic_data() {
        QTest::addColumn<QString>("dic");
        QTest::addColumn<QString>("ico");
        QTest::addColumn<bool>("valid");
        QTest::newRow("firm, IČO given") << "CZ12345679" << "12345679" << true;
        QTest::newRow("firm, no IČO") << "CZ12345679" << "" << true;
        QTest::newRow("firm, bad IČO digits") << "CZ12345678" << "12345678" << false;
        // Eight digits must form a valid IČO equal to the given one. A ten-digit personal DIČ is
        // accepted next to any IČO.
        QTest::newRow("firm digits differ from IČO") << "CZ12345679" << "25596641" << false;
        QTest::newRow("person, other IČO") << "CZ7103192745" << "12345679" << true;
        QTest::newRow("person, no IČO") << "CZ7103192745" << "" << true;
        QTest::newRow("person born 2005") << "CZ0501011236" << "" << true;
        QTest::newRow("year below 54, wrong check digit") << "CZ0501011237" << "" << false;
        // Both the DIČ and the IČO are trimmed before they are checked and compared.
        QTest::newRow("blanks trimmed") << " CZ12345679 " << " 12345679 " << true;
        // Any two letters pass the prefix test, accented and lower-case ones included; a digit in
        // the prefix fails.
        QTest::newRow("Slovak prefix") << "SK12345679" << "" << true;
        QTest::newRow("accented prefix") << "ČŽ12345679" << "" << true;
        QTest::newRow("lower case prefix") << "cz12345679" << "" << true;
        QTest::newRow("digit in prefix") << "C112345679" << "" << false;
        QTest::newRow("no prefix") << "12345679" << "" << false;
        QTest::newRow("blank inside") << "CZ1234 5679" << "" << false;
        QTest::newRow("too short") << "CZ12" << "" << false;
        QTest::newRow("prefix only") << "CZ" << "" << false;
        QTest::newRow("empty") << "" << "" << false;
    }
    void dic() {
        QFETCH(QString, dic);
        QFETCH(QString, ico);
        QFETCH(bool, valid);
        QCOMPARE(IsValidDic(dic, ico), valid);
    }

    // Czech account numbers: an optional prefix of up to six digits before a dash, then a number
    // of up to ten digits. Each part must give a weighted sum divisible by 11.
    void account_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("valid");
        // Padded to 000019, the prefix weighs 2×1 + 1×9 = 11. The number 0000000123, with trailing
        // weights 4, 2 and 1, weighs 4 + 4 + 3 = 11. Both sums are divisible by 11.
        QTest::newRow("prefix and number") << "19-123" << true;
        QTest::newRow("number alone") << "123" << true;
        // Sixteen digits without a dash split into a six-digit prefix and a ten-digit number.
        // 0000180000000123 fails because the prefix 18 weighs 2 + 8 = 10.
        QTest::newRow("sixteen digits") << "0000190000000123" << true;
        QTest::newRow("sixteen digits bad prefix") << "0000180000000123" << false;
        QTest::newRow("sixteen with dash") << "000019-000000123" << true;
        // A prefix that is all zeros or empty passes, but an empty number after the dash fails.
        QTest::newRow("zero prefix") << "000000-123" << true;
        QTest::newRow("empty prefix") << "-123" << true;
        // 2700000000 weighs 2×6 + 7×3 = 33, a multiple of 11; a last digit of 1 adds 1 to that sum
        // and fails.
        QTest::newRow("ten digits") << "2700000000" << true;
        QTest::newRow("ten digits wrong") << "2700000001" << false;
        QTest::newRow("bad number") << "19-124" << false;
        QTest::newRow("bad prefix") << "18-123" << false;
        QTest::newRow("empty number") << "19-" << false;
        QTest::newRow("prefix seven digits") << "0000019-123" << false;
        QTest::newRow("number eleven digits") << "12345678901" << false;
        QTest::newRow("letter") << "19-12a" << false;
        QTest::newRow("two dashes") << "19-12-3" << false;
        // As with the IČO, a trailing blank fails.
        QTest::newRow("blank") << "19-123 " << false;
        QTest::newRow("empty") << "" << false;
    }
    void account() {
        QFETCH(QString, account);
        QFETCH(bool, valid);
        QCOMPARE(IsValidBankAccount(account), valid);
    }

    // The command line prints exactly one line per answer.
    void cli_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        // Each check answers 1 or 0 with exit code 0, even for an invalid identifier. Only a bad
        // command line gives exit code 2 and no output.
        QTest::newRow("ico") << QStringList{"check", "ico", "12345679"} << "1\n" << 0;
        QTest::newRow("ico bad") << QStringList{"check", "ico", "12345678"} << "0\n" << 0;
        QTest::newRow("dic") << QStringList{"check", "dic", "CZ12345679"} << "1\n" << 0;
        // --ico supplies the IČO the DIČ is compared with; a personal DIČ passes with any.
        QTest::newRow("dic with ico") << QStringList{"check", "dic", "CZ7103192745", "--ico", "12345679"} << "1\n" << 0;
        QTest::newRow("rc") << QStringList{"check", "rc", "710319/2745"} << "1\n" << 0;
        QTest::newRow("account") << QStringList{"check", "account", "19-123"} << "1\n" << 0;
        QTest::newRow("account bad") << QStringList{"check", "account", ""} << "0\n" << 0;
        QTest::newRow("unknown kind") << QStringList{"check", "iban", "x"} << "" << 2;
        // Formula lines share state: M005=2*3 prints 6 and stores it, so M005+1 gives 7, and the
        // IF condition M005<5 is false, giving 0. A failed line prints its error number and the
        // run continues; 1/3 prints thirteen decimals.
        QTest::newRow("calc") << QStringList{"calc", "M005=2*3", "M005+1", "2*-3", "1/3", "IF{M005<5}1"}
                              << "6\n7\nerror 2\n0.3333333333333\n0\n" << 0;
        // The tool answers FILE_EXIST with error 10 instead of a result.
        QTest::newRow("calc no files") << QStringList{"calc", "!FILE_EXIST(\"/\")"} << "error 10\n" << 0;
        QTest::newRow("calc needs a line") << QStringList{"calc"} << "" << 2;
        // A word of two dashes followed by a digit is taken as a formula and fails as error 4, and
        // -2+5 is a formula too. An unrecognised option such as --help ends with exit 2. After a
        // lone --, every word is a formula, --help included.
        QTest::newRow("calc, formula like an option") << QStringList{"calc", "--1", "-2+5"} << "error 4\n3\n" << 0;
        QTest::newRow("calc, options ended") << QStringList{"calc", "--", "--help", "-2*3"} << "error 4\n-6\n" << 0;
        QTest::newRow("calc, unknown option") << QStringList{"calc", "--help"} << "" << 2;
    }
    void cli() {
        QFETCH(QStringList, args);
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QProcess p;
        // A timed-out wait returns false, so the row fails instead of hanging the test run.
        p.start(QStringLiteral(ZORVA_CLI_PATH), args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), exitCode);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), output);
    }

    void cliUnderCzechLocale() {
        // Qt takes the locale of the process from LANG: a decimal comma must not reach the numbers.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("LC_ALL");
        env.remove("LC_NUMERIC");
        // LC_ALL and LC_NUMERIC are removed because either would override LANG.
        env.insert("LANG", "cs_CZ.UTF-8");
        p.setProcessEnvironment(env);
        // 1000+21% adds 21 % of 1000, giving 1210. 2.5 must parse with a point even though the
        // locale writes a comma, and 1/4 must print 0.25.
        p.start(QStringLiteral(ZORVA_CLI_PATH), {"calc", "2+3", "1000+21%", "2.5*2", "1/4"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("5\n1210\n5\n0.25\n"));
    }
};

QTEST_GUILESS_MAIN(TestIdentifierChecks)
#include "tst_identifierchecks.moc"
