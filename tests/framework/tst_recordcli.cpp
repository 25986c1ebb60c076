// zorva-cli record: the generic editor without its window, on a database made by "db create".
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the binary at ZORVA_CLI_PATH as a child process against a database file in a temporary
// folder. initTestCase creates that file and every other slot works on it, so rows added by one
// slot stay for the next.
class TestRecordCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString db;

    // Puts --db and the file before the given arguments and waits up to 60 seconds. It returns -1
    // if the process has not finished, otherwise the exit code, with stdout and stderr decoded as
    // UTF-8 when asked for.
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, QStringList{"--db", db} + args);
        if (!p.waitForFinished(60000))
            return -1;
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    // Returns stdout on exit code 0. On any other code it logs the arguments, the code and stderr,
    // and returns "exit N"; that text matches none of the expected outputs, so the calling check
    // fails and shows the code.
    QString ok(const QStringList &args) {
        QString out, err;
        const int rc = run(args, &out, &err);
        if (rc != 0)
            qWarning() << args << rc << err;
        return rc == 0 ? out : QStringLiteral("exit %1").arg(rc);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        db = dir.filePath("zaznamy.fdb");
        QProcess p;
        // Creating the database gets 120 seconds, twice the limit of the other commands.
        p.start(ZORVA_CLI_PATH, {"db", "create", db});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // Group 5 and user 2, who is not an administrator, give the right refusals a user to
        // refuse.
        QVERIFY(ok({"sql", "insert into uzivskupina(uzivskupina_id,popis) values(5,\"Jiná\")"}).isEmpty());
        QVERIFY(ok({"sql", "insert into uzivatel(uzivatel_id,login,popis,administrator,pravo_prihlaseni,prihlasen) values(2,\"eva\",\"Eva\",\"0\",\"1\",0)"}).isEmpty());
        // Payment header 7 gets item 8, so the refusals expect header 7 to be undeletable.
        // Revision 301 carries group 5 in its edit, delete and administer fields, and user 2 is
        // expected to be refused both edit and delete. Category 401 is locked just after.
        for (const char *sql : {"insert into PRAV_PL_H(PRAV_PL_H_ID,TEXT) values(7,\"Nájem\")", "insert into PRAV_PL_R(PRAV_PL_R_ID,PRAV_PL_H_ID,TEXT) values(8,7,\"Leden\")",
                                "insert into EVIDENCE_REVIZI(EVIDENCE_REVIZI_ID,CISLO,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT) values(301,\"R1\",0,5,5,5)",
                                "insert into KATEGORIE_ZARIZENI(KATEGORIE_ZARIZENI_ID,NAZEV) values(401,\"Elektro\")"})
            QVERIFY(ok({"sql", QString::fromUtf8(sql)}).isEmpty());
        // Another user has the category open for editing.
        QCOMPARE(ok({"lock", "--user", "2", "KATEGORIE_ZARIZENI", "401", "2"}), QString());
    }

    void defs() {
        // Each line holds a number, a caption and a table separated by tabs, and 34 definitions
        // are expected.
        const QStringList lines = ok({"record", "defs"}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 34);
        QVERIFY(lines.contains(QStringLiteral("24\tPravidelné platby\tPRAV_PL_H")));
        QVERIFY(lines.contains(QStringLiteral("61\tBankovní účty\tBU")));
    }

    void newGetSetDelete() {
        // Values are given as NAME=value. Text may hold quotes, and a decimal may use a space and
        // a comma, read back as 1234.50.
        const QString key = ok({"record", "new", "48", "--user", "1", "NAZEV=Šroub \"M6\"", "POCET=12", "N_CENA=1 234,5", "N_DATUM=5.3.2024",
                                "SLUZBY=1"})
                                .trimmed();
        QVERIFY(key.toInt() > 0);
        const QString shown = ok({"record", "get", "48", key, "--user", "1"});
        // The first six lines of get come in a fixed field order, with unset fields shown empty or
        // as 0.
        QCOMPARE(shown.section(QLatin1Char('\n'), 0, 5), QStringLiteral("CISLO=\nEAN=\nSTAV=0\nSLUZBY=1\nNAZEV=Šroub \"M6\"\nPOCET=12"));
        QVERIFY(shown.contains(QLatin1String("\nN_CENA=1234.50\n")));
        QVERIFY(shown.contains(QLatin1String("\nN_DATUM=5.3.2024\n")));
        QVERIFY(shown.contains(QLatin1String("\nHMOTNOST=0.000\n")));
        // Numbers are stored as numbers: an emptied one is NULL.
        QCOMPARE(ok({"record", "set", "48", key, "--user", "1", "POCET=", "NAZEV=Matice"}), QString());
        // The sql output's first line is skipped and the second holds the value; -1 from coalesce
        // shows that POCET is NULL.
        QCOMPARE(ok({"sql", "select coalesce(POCET,-1)||\"/\"||NAZEV from ZB_ZBOZI where ZB_ZBOZI_ID=" + key}).section('\n', 1, 1), QStringLiteral("-1/Matice"));
        QCOMPARE(ok({"record", "delete", "48", key, "--user", "1"}), QString());
        QString err;
        // After a delete, get exits with 1 and prints the message on stderr.
        QCOMPARE(run({"record", "get", "48", key, "--user", "1"}, nullptr, &err), 1);
        QCOMPARE(err.trimmed(), QStringLiteral("Záznam již neexistuje !"));
    }

    // Refused values and rights exit with 1 and an exactly checked message, with the field name
    // after a newline. Usage errors (unknown field or definition, no --user) exit with 2, and
    // their message is not checked.
    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("invalid number") << QStringList{"record", "new", "48", "--user", "1", "POCET=12 ks"} << 1
                                        << "Data obsahují nepovolené údaje !\nPOCET: není číslo";
        QTest::newRow("invalid date") << QStringList{"record", "new", "25", "--user", "1", "--parent", "7", "DATUM_PREDPISU=30.2.2024"} << 1
                                      << "Data obsahují nepovolené údaje !\nDATUM_PREDPISU: není platné datum";
        QTest::newRow("text too long") << QStringList{"record", "new", "21", "--user", "1", "MENA=CZKX"} << 1
                                       << "Data obsahují nepovolené údaje !\nMENA: text je delší než 3 znaků";
        QTest::newRow("read-only field") << QStringList{"record", "new", "27", "--user", "1", "S_DPH_CELKEM=5"} << 1
                                         << "Data obsahují nepovolené údaje !\nS_DPH_CELKEM: jen pro čtení";
        QTest::newRow("no such field") << QStringList{"record", "new", "22", "--user", "1", "NAZEV=x"} << 2 << "";
        QTest::newRow("no such definition") << QStringList{"record", "new", "13", "--user", "1"} << 2 << "";
        QTest::newRow("no user") << QStringList{"record", "new", "22", "POPIS=x"} << 2 << "";
        QTest::newRow("unknown user") << QStringList{"record", "new", "22", "--user", "9", "POPIS=x"} << 1 << "no user 9";
        QTest::newRow("edit right") << QStringList{"record", "set", "11", "301", "--user", "2", "CISLO=R2"} << 1 << "Nemáte právo měnit záznam !";
        QTest::newRow("delete right") << QStringList{"record", "delete", "11", "301", "--user", "2"} << 1 << "Nemáte právo smazat záznam !";
        QTest::newRow("dependent record") << QStringList{"record", "delete", "24", "7", "--user", "1"} << 1
                                          << "Záznam nelze smazat, protože je na něm závislý jiný záznam !";
        QTest::newRow("locked by another user") << QStringList{"record", "set", "12", "401", "--user", "1", "NAZEV=y"} << 1
                                                << "Záznam blokován jiným uživatelem.";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Builds one line from several table counts and revision 301's number, before and after
        // the command. Equal lines show that the refusal changed nothing.
        const QString before = ok({"sql", "select (select count(*) from ZB_ZBOZI)||\"/\"||(select count(*) from PRAV_PL_R)||\"/\"||(select count(*) from C_MENA)"
                                          "||\"/\"||(select CISLO from EVIDENCE_REVIZI where EVIDENCE_REVIZI_ID=301)||\"/\"||(select count(*) from JF) from rdb$database"});
        QString err;
        QCOMPARE(run(args, nullptr, &err), exitCode);
        if (!message.isEmpty())
            QCOMPARE(err.trimmed(), message);
        QCOMPARE(ok({"sql", "select (select count(*) from ZB_ZBOZI)||\"/\"||(select count(*) from PRAV_PL_R)||\"/\"||(select count(*) from C_MENA)"
                            "||\"/\"||(select CISLO from EVIDENCE_REVIZI where EVIDENCE_REVIZI_ID=301)||\"/\"||(select count(*) from JF) from rdb$database"}),
                 before);
    }

    void paymentItemOfItsParent() {
        // Header 9 gets its own variable symbol, 123.
        ok({"sql", "insert into PRAV_PL_H(PRAV_PL_H_ID,TEXT,VAR_SYM) values(9,\"Pojistka\",\"123\")"});
        // The item is created under header 9. get must show the parent's VAR_SYM and PREDPIS 12,50
        // as 12.50, and the stored row must point to 9.
        const QString key = ok({"record", "new", "25", "--user", "1", "--parent", "9", "PREDPIS=12,50"}).trimmed();
        QVERIFY(key.toInt() > 0);
        const QString shown = ok({"record", "get", "25", key, "--user", "1"});
        QVERIFY(shown.contains(QLatin1String("\nVAR_SYM=123\n")));
        QVERIFY(shown.contains(QLatin1String("\nPREDPIS=12.50\n")));
        QCOMPARE(ok({"sql", "select PRAV_PL_H_ID from PRAV_PL_R where PRAV_PL_R_ID=" + key}).section('\n', 1, 1), QStringLiteral("9"));
    }
};

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestRecordCli)
#include "tst_recordcli.moc"
