/*
 * Runs the zorva-cli executable as a child process against a fresh schema database and checks its
 * exit codes and printed output for group and user creation, listing, login and read filters.
 * Every call goes through run(), which puts the temporary database's connection options before the
 * sub-command. The groups and users made early in usersGroupsAndLogin are therefore what its later
 * calls list, log in with and filter by.
 */
#include "tests/support/schemadatabase.h"

#include <QProcess>
#include <QtTest>

// The user sub-commands of zorva-cli, as scripts call them.
class TestSecurityCli : public QObject {
    Q_OBJECT
    TempDatabase tdb;

    // Waits up to 60 seconds, then collects stdout and stderr only when asked. The tests read exit
    // code 0 as success, 1 as a refused request and 2 as a missing required option.
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, QStringList{"--db", tdb.connectionString(), "--db-user", tdb.user(), "--db-password", tdb.password()} + args);
        p.waitForFinished(60000);
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema"); }

    void usersGroupsAndLogin() {
        QString out;
        QCOMPARE(run({"group", "add", "Účtárna"}, &out), 0);
        const QString group = out.trimmed();
        QCOMPARE(run({"group", "add", "Účtárna"}), 1);
        QCOMPARE(run({"user", "add", "Šárka", "--password", "Řízek", "--group", "Účtárna", "--group", "Uživatelé"}, &out), 0);
        const QString user = out.trimmed();
        QCOMPARE(run({"user", "add", "Šárka"}), 1);
        QCOMPARE(run({"user", "add", "x", "--group", "Nikdo"}), 1);
        QCOMPARE(run({"user", "add", "boss", "--admin"}), 0);
        QCOMPARE(run({"user", "list"}, &out), 0);
        // Groups in Czech order: Ú sorts with U, and c comes before ž.
        QCOMPARE(out, QStringLiteral("1\tadmin\t1\tUživatelé\n%1\tŠárka\t0\tÚčtárna,Uživatelé\n%2\tboss\t1\t\n").arg(user).arg(user.toInt() + 1));
        // Name and password match without regard to case, Czech letters included, but the next
        // call shows that accents still count.
        QCOMPARE(run({"login", "šÁRKA", "--password", "řÍZEK"}, &out), 0);
        QCOMPARE(run({"login", "Šárka", "--password", "Rizek"}, &out), 1);
        QVERIFY(out.contains("wrong name or password"));
        QCOMPARE(run({"login", "admin", "--password", ""}), 0);
        QCOMPARE(run({"readfilter", "--user", user, "KU"}, &out), 0);
        // Rows pass when their read group is empty, 0, or one of the user's groups: group 1 and
        // the new one.
        QCOMPARE(out, QStringLiteral(" where ((KU.f_cist is null) or (KU.f_cist=0) or (KU.f_cist in (1,%1)))\n").arg(group));
        QCOMPARE(run({"readfilter", "KU"}), 2);
        QCOMPARE(run({"login", "admin"}), 2);
    }

    void failedUserAddShowsNoPasswordHash() {
        // Too long for the column: the insert fails and its statement is shown.
        QString out, err;
        // The 2000-character name overflows the column, so the failure comes from the insert
        // itself.
        QCOMPARE(run({"user", "add", QString(2000, 'x'), "--password", "tajne"}, &out, &err), 1);
        QVERIFY2(err.contains("insert into uzivatel"), qPrintable(err));
        QVERIFY2(!err.contains("pbkdf2"), qPrintable(err));
        QVERIFY(err.contains("***"));
    }
};

QTEST_GUILESS_MAIN(TestSecurityCli)
#include "tst_securitycli.moc"
