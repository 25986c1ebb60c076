/*
 * Integration tests that run the TSQLDATA database layer and its command-line tool against a real
 * Firebird database. TempDatabase creates that database, either embedded or on a server.
 * initTestCase creates the database, connects the shared db object, publishes it through the
 * global SQLDATA, and creates the tables, generator and procedures that the later slots use. QTest
 * runs the slots in declaration order, and there is a hidden dependency: cliSql expects rows 20
 * and 21, which scriptFiles leaves in POKUS. The cross-process tests start the tool through
 * QProcess with the same connection arguments. FakePrompt records messages and questions and
 * returns preset answers.
 */
#include "data/crc32.h"
#include "data/scramble.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "text/win1250.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/tempdatabase.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

// Runs on a real database: embedded by default, through a server on loopback when
// ZORVA_TEST_FB_SERVER is set.
class TestFirebird : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // The connection shared by most slots. It is opened in initTestCase, published as SQLDATA, and
    // closed with SQLDATA reset to null in cleanupTestCase.
    TSQLDATA db;

    // Connection arguments put in front of every tool invocation, so each child process opens the
    // same database and credentials as db.
    QStringList cliBase() const {
        return {"--db", tdb.connectionString(), "--db-user", tdb.user(), "--db-password", tdb.password()};
    }
    // Runs the tool to completion. It returns -1 if the tool has not finished within 60 seconds,
    // and otherwise its exit code. Standard output and standard error are read only after the
    // process ends, and only into the buffers whose pointers are given.
    int runCli(const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr) {
        QProcess p;
        p.start(ZORVA_CLI_PATH, cliBase() + args);
        if (!p.waitForFinished(60000))
            return -1;
        if (out)
            *out = p.readAllStandardOutput();
        if (err)
            *err = p.readAllStandardError();
        return p.exitCode();
    }
    // ExecSQL returns an empty string on success. On failure, the verification text carries both
    // the statement and the error text.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }

private Q_SLOTS:
    // On a server, a failed create skips the whole run, unless ZORVA_REQUIRE_FB_SERVER turns the
    // skip into a failure. In embedded mode, creation must succeed. create() is reached once in
    // either branch.
    void initTestCase() {
        if (tdb.viaServer() && !tdb.create()) {
            if (qEnvironmentVariableIsSet("ZORVA_REQUIRE_FB_SERVER"))
                QFAIL(qPrintable("No Firebird server: " + tdb.error()));
            QSKIP(qPrintable("No Firebird server on " + TempDatabase::serverFromEnvironment() + ": " + tdb.error()));
        }
        if (!tdb.viaServer())
            QVERIFY2(tdb.create(), qPrintable(tdb.error()));
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        // MISTA is the table that the lock methods write into, as the lock tests' queries show.
        // POKUS holds typed columns for the value tests. UPDATE_POKUS_POZNAMKA is the procedure
        // that blobRoundTrip hands to SaveBlob by name.
        exec("CREATE TABLE MISTA (MISTO VARCHAR(50), ZAZNAM INTEGER, REZIM INTEGER, UZIVATEL_ID INTEGER, CAS DATE)");
        exec("CREATE TABLE POKUS (ID INTEGER NOT NULL PRIMARY KEY, NAZEV VARCHAR(60), KOD CHAR(5), CASTKA NUMERIC(15,2), "
             "MALE NUMERIC(9,3), KOEF DOUBLE PRECISION, DATUM DATE, POZNAMKA BLOB SUB_TYPE 1)");
        exec("CREATE GENERATOR GEN_POKUS");
        exec("CREATE PROCEDURE PROC_UDELEJTE_REFRESH AS BEGIN POST_EVENT 'UDELEJTE REFRESH'; END");
        exec("CREATE PROCEDURE VRAT_CAS_SERVERU RETURNS (DATUMCAS DATE) AS BEGIN DATUMCAS = CURRENT_TIMESTAMP; END");
        exec("CREATE PROCEDURE UPDATE_POKUS_POZNAMKA (ID INTEGER, POZNAMKA BLOB SUB_TYPE 1) AS BEGIN "
             "UPDATE POKUS SET POZNAMKA = :POZNAMKA WHERE ID = :ID; END");
    }

    // Connect, unlike ConnectQuiet, must report a missing file through the prompt. It must do so
    // exactly once, as the fixed text followed by the path, and still fill LastConnectError.
    void connectFailureShowsText1002() {
        FakePrompt p;
        TSQLDATA other;
        const QString name = tdb.folder() + "/missing.fdb";
        QVERIFY(!other.Connect(name, tdb.user(), tdb.password()));
        QCOMPARE(p.messages, QStringList{QStringLiteral("Chyba pripojení k databázi:") + name});
        QVERIFY(!other.LastConnectError().isEmpty());
    }

    // Each row gives an over-long user or password and the expected prefix of the refusal. An
    // empty refusal marks the boundary row, where the length check must stay silent.
    void longConnectionParameters_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refused");
        // 256 bytes would wrap to a length of 0 and the rest would be read as more parameters.
        QTest::newRow("password of 256") << QString() << QString(256, 'x') << "Heslo databáze je delší než 255 bajtů";
        // 300 copies of U+017E exceed 255 bytes whether each takes one byte or two, so only the
        // common prefix of the message is required.
        QTest::newRow("password of 300 Czech letters") << QString() << QString(300, QChar(0x17E)) << "Heslo databáze";
        QTest::newRow("user of 256") << QString(256, 'U') << QString() << "Jméno uživatele databáze je delší než 255 bajtů";
        QTest::newRow("password of 255") << QString() << QString(255, 'x') << QString();
    }
    // An empty user in the data is replaced by the real test user, so the password rows test only
    // the password length.
    void longConnectionParameters() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, refused);
        if (user.isEmpty())
            user = tdb.user();
        TSQLDATA other;
        const bool connected = other.ConnectQuiet(tdb.connectionString(), user, password);
        // In the boundary row the connect result itself is not checked, because embedded and
        // server engines treat the password differently. Only the absence of a length complaint is
        // checked.
        if (refused.isEmpty()) {
            // The engine decides (embedded it lets anyone in, a server refuses the password).
            QVERIFY2(!other.LastConnectError().contains("255"), qPrintable(other.LastConnectError()));
            return;
        }
        QVERIFY(!connected);
        QVERIFY2(other.LastConnectError().startsWith(refused), qPrintable(other.LastConnectError()));
        // The static helpers take the same credentials and must refuse them with the same text
        // before touching any file. The missing zadna.fdb and the not-yet-created nova.fdb are
        // both acceptable targets, and nova.fdb must not appear afterwards.
        const QString none = tdb.folder() + "/zadna.fdb";
        QVERIFY(TDataModuleIb::DropDatabase(none, user, password).startsWith(refused));
        QVERIFY(TDataModuleIb::SetForcedWrites(none, user, password, true).startsWith(refused));
        QVERIFY(TDataModuleIb::CreateDatabase(tdb.folder() + "/nova.fdb", user, password).startsWith(refused));
        QVERIFY(!QFile::exists(tdb.folder() + "/nova.fdb"));
    }

    // A 256-character table name must be refused with the length message. The callback's return
    // value plays no part in the assertion.
    void longReservedTableName() {
        const QString error = db.RunReserved(QString(256, 'T'), [](TDataModuleIb::Transaction &) { return true; });
        QVERIFY2(error.startsWith("Název tabulky je delší než 255 bajtů"), qPrintable(error));
    }

    // Calling ConnectQuiet a second time on an already connected object must succeed and leave it
    // able to query. Disconnect must then clear Connected().
    void reconnect() {
        TSQLDATA other;
        QVERIFY(other.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        QVERIFY(other.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        QCOMPARE(other.SelectInt("select 7 from rdb$database"), 7);
        other.Disconnect();
        QVERIFY(!other.Connected());
    }

    // Writes two rows through literal SQL and reads them back as text in the dataset and through
    // every Select helper, fixing the exact text forms of each column type.
    void valuesAndTextForms() {
        exec("DELETE FROM POKUS");
        // The statements use double-quoted string literals, as dialect 1 allows. QuoteStr must
        // therefore escape the embedded double quotes. Dates are written day.month.year.
        exec("INSERT INTO POKUS (ID, NAZEV, KOD, CASTKA, MALE, KOEF, DATUM) VALUES (1, " + QuoteStr("Žluťoučký kůň, \"úpěl\"")
             + ", \"ab\", 1234.50, -0.125, 0.1, \"5.3.2004\")");
        exec("INSERT INTO POKUS (ID, NAZEV, DATUM) VALUES (2, \"\", \"24.12.2025 18:05:09\")");
        TMKDATASET ds;
        db.FillDataset("select ID, NAZEV, KOD, CASTKA, MALE, KOEF, DATUM from POKUS order by ID", ds);
        QCOMPARE(ds.SQL, QStringLiteral("select ID, NAZEV, KOD, CASTKA, MALE, KOEF, DATUM from POKUS order by ID"));
        // The first entry of lines() is the comma-joined header. Value and Row use 1-based row and
        // column numbers.
        QCOMPARE(ds.lines().value(0), QStringLiteral("ID,NAZEV,KOD,CASTKA,MALE,KOEF,DATUM"));
        QCOMPARE(ds.RecordCount(), 2);
        QCOMPARE(ds.Value(1, 2), QStringLiteral("Žluťoučký kůň, \"úpěl\""));
        QCOMPARE(ds.Value(1, 3), QStringLiteral("ab"));
        // NUMERIC 1234.50 must drop its trailing zero. CHAR(5) 'ab' must come back without
        // padding. A date without a time shows no time part.
        QCOMPARE(ds.Value(1, 4), QStringLiteral("1234.5"));
        QCOMPARE(ds.Value(1, 5), QStringLiteral("-0.125"));
        QCOMPARE(ds.Value(1, 6), QStringLiteral("0.1"));
        QCOMPARE(ds.Value(1, 7), QStringLiteral("5.3.2004"));
        // Row 2 leaves KOD, CASTKA, MALE and KOEF NULL, and each renders as an empty string.
        QCOMPARE(ds.Row(2), (QStringList{"2", "", "", "", "", "", "24.12.2025 18:05:09"}));
        QCOMPARE(ds.AsDate(2, "DATUM"), QDateTime(QDate(2025, 12, 24), QTime(18, 5, 9)));

        // SelectInt yields 0 both when no row matches and when the single value is NULL.
        QCOMPARE(db.SelectInt("select ID from POKUS where ID = 99"), 0);
        QCOMPARE(db.SelectInt("select CASTKA from POKUS where ID = 2"), 0);
        QCOMPARE(db.SelectFloat("select CASTKA from POKUS where ID = 1"), 1234.5);
        QCOMPARE(db.SelectStr("select NAZEV from POKUS where ID = 1"), QStringLiteral("Žluťoučký kůň, \"úpěl\""));
        // SelectColumn joins one value per row with the separator. With an empty separator, 1 and
        // 2 become "12".
        QCOMPARE(db.SelectColumn("select ID from POKUS order by ID", ";"), QStringLiteral("1;2"));
        QCOMPARE(db.SelectColumn("select ID from POKUS order by ID", ""), QStringLiteral("12"));
        QCOMPARE(db.SelectRow("select ID, KOD from POKUS where ID = 1", "|"), QStringLiteral("1|ab"));
        QCOMPARE(db.SelectRow("select ID from POKUS where ID = 99", "|"), QString());
        QStringList list;
        db.SelectList("select ID, NAZEV from POKUS where ID = 1", true, list, ",");
        // With a comma separator, the comma inside the name is replaced by a space. "kůň, "
        // therefore becomes "kůň  " with two spaces, so the list stays splittable.
        QCOMPARE(list, (QStringList{"ID,NAZEV", "1,Žluťoučký kůň  \"úpěl\""}));
        // AppendDataset adds to the rows already present: 2 filled rows plus 1 appended gives 3.
        db.AppendDataset("select ID, NAZEV, KOD, CASTKA, MALE, KOEF, DATUM from POKUS where ID = 1", ds);
        QCOMPARE(ds.RecordCount(), 3);
    }

    // A NUL character must survive inside a quoted literal in both ExecSQL and ExecSQLList. It
    // must also match in a WHERE comparison.
    void nulInTextKeepsTheStatementWhole() {
        exec("DELETE FROM POKUS");
        const QString withNul = QStringLiteral("před") + QChar(0) + QStringLiteral("po");
        // Cut at the NUL the statement would end inside its literal and be refused.
        exec("INSERT INTO POKUS (ID, NAZEV, KOD) VALUES (1, " + QuoteStr(withNul) + ", \"k\")");
        QCOMPARE(db.SelectStr("select NAZEV from POKUS where ID = 1"), withNul);
        QCOMPARE(db.SelectInt("select count(*) from POKUS where NAZEV = " + QuoteStr(withNul) + " and KOD = \"k\""), 1);
        QCOMPARE(db.ExecSQLList({"UPDATE POKUS SET KOD = " + QuoteStr(QString(QChar(0))) + " WHERE ID = 1"}), QString());
        // A single NUL stored in CHAR(5) reads back as exactly one NUL, so padding trimming must
        // not remove it.
        QCOMPARE(db.SelectStr("select KOD from POKUS where ID = 1"), QString(QChar(0)));
        // Past the 16-bit length the statement goes NUL-terminated: one holding a NUL is refused whole.
        const QString longText = QString(70000, 'a') + QChar(0) + "b";
        // The second literal makes the statement longer than 65535 bytes: 70000 'a' characters
        // alone exceed that. The NUL at character 70001 must cause a refusal whose text mentions
        // NUL. If the statement had been cut and run, the "ID = 1" branch would have changed row
        // 1, so the final read proves nothing was written.
        const QString error = db.ExecSQL("UPDATE POKUS SET NAZEV = " + QuoteStr(longText.left(40)) + " WHERE ID = 1 or NAZEV = "
                                         + QuoteStr(longText));
        QVERIFY2(error.contains("NUL"), qPrintable(error));
        QCOMPARE(db.SelectStr("select NAZEV from POKUS where ID = 1"), withNul);
    }

    // A NULL and an empty string both render as "". Only IsNull tells them apart, and the marks
    // must follow appends, edits and refills.
    void nullAndEmptyInResultTable() {
        exec("DELETE FROM POKUS");
        exec("INSERT INTO POKUS (ID, NAZEV, KOD, CASTKA, DATUM) VALUES (1, NULL, \"\", NULL, NULL)");
        exec("INSERT INTO POKUS (ID, NAZEV, KOD, CASTKA, DATUM) VALUES (2, \"\", NULL, 0, \"1.1.2026\")");
        TMKDATASET ds;
        db.FillDataset("select ID, NAZEV, KOD, CASTKA, DATUM from POKUS order by ID", ds);
        // Both read as "" as before; only the mark tells them apart.
        QCOMPARE(ds.Row(1), (QStringList{"1", "", "", "", ""}));
        QCOMPARE(ds.Row(2), (QStringList{"2", "", "", "0", "1.1.2026"}));
        // Row 1 has NAZEV, CASTKA and DATUM NULL, but KOD is an empty string. Row 2 reverses this:
        // only KOD is NULL, while NAZEV is empty and CASTKA is 0.
        const QList<bool> first{ds.IsNull(1, 1), ds.IsNull(1, 2), ds.IsNull(1, 3), ds.IsNull(1, 4), ds.IsNull(1, 5)};
        const QList<bool> second{ds.IsNull(2, 1), ds.IsNull(2, 2), ds.IsNull(2, 3), ds.IsNull(2, 4), ds.IsNull(2, 5)};
        QCOMPARE(first, (QList<bool>{false, true, false, true, true}));
        QCOMPARE(second, (QList<bool>{false, false, true, false, false}));
        // IsNullByName must find the column "nazev" although the header holds NAZEV.
        QVERIFY(ds.IsNullByName(1, "nazev"));

        // Appended rows keep their marks; a value written over a NULL is a value.
        db.AppendDataset("select ID, NAZEV, KOD, CASTKA, DATUM from POKUS where ID = 1", ds);
        QVERIFY(ds.IsNull(3, 2));
        QVERIFY(!ds.IsNull(3, 3));
        // SetValue must clear a NULL mark. SetNull must set one and make Value return a null
        // QString.
        ds.SetValue(3, 2, "nově");
        QVERIFY(!ds.IsNull(3, 2));
        ds.SetNull(3, 3);
        QVERIFY(ds.IsNull(3, 3));
        QCOMPARE(ds.Value(3, 3), QString());
        // A refill starts from fresh marks.
        db.FillDataset("select KOD, NAZEV from POKUS order by ID", ds);
        QVERIFY(!ds.IsNull(1, 1));
        QVERIFY(ds.IsNull(1, 2));
        QVERIFY(ds.IsNull(2, 1));
        QVERIFY(!ds.IsNull(3, 1));
    }

    // Single values and result tables are rendered by one code; the two read paths must agree.
    void readPathsAgree_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("text");
        // Each row pairs an SQL expression with the exact text that both read paths must produce
        // for it.
        QTest::newRow("integer") << "CAST(-42 AS INTEGER)" << "-42";
        QTest::newRow("smallint") << "CAST(7 AS SMALLINT)" << "7";
        // Trailing zeros of a scaled value are dropped. A whole value such as -10.00 loses its
        // decimal point, and -0.005 keeps its sign and leading zero.
        QTest::newRow("numeric trailing zeros") << "CAST(1234.50 AS NUMERIC(9,2))" << "1234.5";
        QTest::newRow("numeric whole") << "CAST(-10.00 AS NUMERIC(9,2))" << "-10";
        QTest::newRow("numeric small negative") << "CAST(-0.005 AS NUMERIC(9,3))" << "-0.005";
        QTest::newRow("numeric zero") << "CAST(0 AS NUMERIC(9,2))" << "0";
        // Dialect 1 keeps wider numerics as doubles.
        QTest::newRow("wide numeric") << "CAST(1234.50 AS NUMERIC(15,2))" << "1234.5";
        QTest::newRow("double") << "CAST(0.1 AS DOUBLE PRECISION)" << "0.1";
        // A large double takes exponent form, so 1e20 appears as "1e+20".
        QTest::newRow("double large") << "CAST(1e20 AS DOUBLE PRECISION)" << "1e+20";
        QTest::newRow("float") << "CAST(0.5 AS FLOAT)" << "0.5";
        QTest::newRow("date") << "CAST('5.3.2004' AS DATE)" << "5.3.2004";
        // The hour is not zero-padded, so 8:05:09 stays "8:05:09".
        QTest::newRow("date and time") << "CAST('24.12.2025 8:05:09' AS DATE)" << "24.12.2025 8:05:09";
        QTest::newRow("char trimmed") << "CAST('ab' AS CHAR(5))" << "ab";
        QTest::newRow("czech with quote and comma") << "CAST('Kůň, \"úpěl\"' AS VARCHAR(20))" << "Kůň, \"úpěl\"";
        QTest::newRow("blob text") << "CAST('Příliš žluťoučký' AS BLOB SUB_TYPE 1)" << "Příliš žluťoučký";
    }
    // Each expression is read once with SelectStr and once through FillDataset. The two texts must
    // match the expected text and must not be marked NULL.
    void readPathsAgree() {
        QFETCH(QString, expression);
        QFETCH(QString, text);
        const QString sql = "select " + expression + " from rdb$database";
        QCOMPARE(db.SelectStr(sql), text);
        TMKDATASET ds;
        db.FillDataset(sql, ds);
        QCOMPARE(ds.Value(1, 1), text);
        QVERIFY(!ds.IsNull(1, 1));
    }

    // A failing read must throw SqlReadError instead of returning 0, and the same object must
    // answer the next query.
    void readErrorRaises() {
        QVERIFY_THROWS_EXCEPTION(SqlReadError, db.SelectInt("select NEEXISTUJE from POKUS"));
        // The object stays usable.
        QCOMPARE(db.SelectInt("select 1 from rdb$database"), 1);
    }

    // ExecSQLList runs its statements as one unit. The third insert repeats primary key 10, so the
    // two earlier inserts must vanish too, leaving 0 rows.
    void failingBatchLeavesNothing() {
        exec("DELETE FROM POKUS");
        const QString error = db.ExecSQLList({"INSERT INTO POKUS (ID) VALUES (10)", "INSERT INTO POKUS (ID) VALUES (11)",
                                              "INSERT INTO POKUS (ID) VALUES (10)"});
        QVERIFY(!error.isEmpty());
        QCOMPARE(db.SelectInt("select count(*) from POKUS"), 0);
        QCOMPARE(db.ExecSQLList({"INSERT INTO POKUS (ID) VALUES (10)", "INSERT INTO POKUS (ID) VALUES (11)"}), QString());
        QCOMPARE(db.SelectInt("select count(*) from POKUS"), 2);
        QVERIFY(!db.ExecSQL("INSERT INTO NEEXISTUJE VALUES (1)").isEmpty());
        int rows = -1;
        // ExecSQLCount reports the affected row count through the pointer. Both rows left by the
        // second batch are updated, so it reports 2.
        QCOMPARE(db.ExecSQLCount("UPDATE POKUS SET KOD = \"x\"", &rows), QString());
        QCOMPARE(rows, 2);
    }

    void preparedBulkInsert() {
        exec("DELETE FROM POKUS");
        const QString sql = "INSERT INTO POKUS (ID, NAZEV, KOD, CASTKA, MALE, KOEF, DATUM) VALUES (?, ?, ?, ?, ?, ?, ?)";
        // Builds rows with IDs from `from` upward. KOD is NULL when i is a multiple of 3. CASTKA
        // is -150025+i at scale 2, so i=3 gives -1500.22. MALE is i at scale 3, so i=3 gives
        // 0.003. Odd i gets the date 28.2.2026 plus i days, so i=3 gives 3.3.2026, while even i
        // gets a fixed timestamp.
        auto rowsFor = [](int from, int count) {
            QList<SqlParams> rows;
            for (int i = from; i < from + count; ++i)
                rows << SqlParams{i, QStringLiteral("Žluťoučký kůň \"%1\", úpěl").arg(i), i % 3 ? SqlParam("ab") : SqlParam(),
                                  SqlParam::Decimal(-150025 + i, 2), SqlParam::Decimal(i, 3), 0.1 * i,
                                  i % 2 ? SqlParam(QDate(2026, 2, 28).addDays(i)) : SqlParam(QDateTime(QDate(2025, 12, 24), QTime(18, 5, 9)))};
            return rows;
        };
        // Prepares the insert once inside RunWrite and executes it per row. The first error is
        // returned, with its row index in failedAt. A non-empty result from the callback is what
        // the assertions below expect to leave no rows behind.
        auto run = [&](const QList<SqlParams> &rows, int *failedAt) {
            return db.RunWrite([&](TDataModuleIb::Transaction &tx) {
                QString err;
                const auto insert = tx.prepare(sql, &err);
                if (!insert)
                    return err;
                // The statement has seven placeholders. Any other reported count ends the callback
                // with the count in the message.
                if (insert->ParameterCount() != 7)
                    return QStringLiteral("parameters: %1").arg(insert->ParameterCount());
                for (int r = 0; r < rows.size(); ++r) {
                    err = insert->Execute(rows.at(r));
                    if (!err.isEmpty()) {
                        *failedAt = r;
                        return err;
                    }
                }
                return QString();
            });
        };
        // A row in the middle repeats a key: nothing of the rows before it stays.
        QList<SqlParams> failing = rowsFor(1, 300);
        // Row index 150 carries i=151, but its ID is changed to 7, which repeats the key of row
        // index 6. Execution must fail there, and the 150 inserts before it must not remain.
        failing[150][0] = 7;
        int failedAt = -1;
        QVERIFY(!run(failing, &failedAt).isEmpty());
        QCOMPARE(failedAt, 150);
        QCOMPARE(db.SelectInt("select count(*) from POKUS"), 0);
        // A row with too few values is refused, and so nothing is written either.
        failing = rowsFor(1, 3);
        // Dropping the last value leaves 6 values for 7 placeholders. The error must name both
        // numbers, and the complete row before it must not stay either.
        failing[1].removeLast();
        const QString countError = run(failing, &failedAt);
        QVERIFY2(countError.contains("7") && countError.contains("6"), qPrintable(countError));
        QCOMPARE(db.SelectInt("select count(*) from POKUS"), 0);

        QCOMPARE(run(rowsFor(1, 300), &failedAt), QString());
        QCOMPARE(db.SelectInt("select count(*) from POKUS"), 300);
        TMKDATASET ds;
        db.FillDataset("select ID, NAZEV, KOD, CASTKA, MALE, KOEF, DATUM from POKUS where ID in (3, 4) order by ID", ds);
        // Row 3 shows each rendered form: the NULL KOD, -1500.22, 0.003, 0.1*3 printed as 0.3, and
        // the odd-day date. Row 4 has KOD "ab" and the fixed timestamp.
        QCOMPARE(ds.Row(1), (QStringList{"3", "Žluťoučký kůň \"3\", úpěl", "", "-1500.22", "0.003", "0.3", "3.3.2026"}));
        QVERIFY(ds.IsNull(1, 3));
        QCOMPARE(ds.Row(2), (QStringList{"4", "Žluťoučký kůň \"4\", úpěl", "ab", "-1500.21", "0.004", "0.4", "24.12.2025 18:05:09"}));
        QVERIFY(!ds.IsNull(2, 3));
        // Text values are only data: a quote or a NUL goes in whole.
        const QString odd = QStringLiteral("a\"b") + QChar(0) + QStringLiteral("c'd");
        QCOMPARE(db.RunWrite([&](TDataModuleIb::Transaction &tx) {
                     QString err;
                     const auto update = tx.prepare("UPDATE POKUS SET NAZEV = ? WHERE ID = ?", &err);
                     return update ? update->Execute({odd, 5}) : err;
                 }),
                 QString());
        QCOMPARE(db.SelectStr("select NAZEV from POKUS where ID = 5"), odd);
    }

    // Two GenId calls on the same generator must return consecutive values.
    void genIdIsConsecutive() {
        const int a = db.GenId("GEN_POKUS");
        const int b = db.GenId("GEN_POKUS");
        QCOMPARE(b, a + 1);
    }

    void blobRoundTrip() {
        exec("DELETE FROM POKUS");
        exec("INSERT INTO POKUS (ID) VALUES (1)");
        // The text is encoded as Windows-1250 bytes with CRLF endings and repeated 2000 times.
        // LoadBlob must return those bytes unchanged.
        QByteArray text = Win1250::encode(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy.\r\n\"Uvozovky\", čárky; ŘŠČŽÝÁÍÉÚŮ\r\n"));
        text = text.repeated(2000); // larger than one segment
        // SaveBlob passes the ID and the bytes to the named procedure, and an empty return means
        // success.
        QCOMPARE(db.SaveBlob("UPDATE_POKUS_POZNAMKA", 1, text), QString());
        QCOMPARE(db.LoadBlob("select POZNAMKA from POKUS where ID = 1", "POZNAMKA"), text);
        // Reading the blob of a row that does not exist yields an empty byte array.
        QCOMPARE(db.LoadBlob("select POZNAMKA from POKUS where ID = 2", "POZNAMKA"), QByteArray());
    }

    void serverTime() {
        // The server clock must be within two minutes of the local clock. With the argument 1,
        // ServerTime must come back about one day later than with 0, within five seconds.
        const QDateTime t = db.ServerTime(0);
        QVERIFY(t.isValid());
        QVERIFY(qAbs(t.secsTo(QDateTime::currentDateTime())) < 120);
        QVERIFY(qAbs(db.ServerTime(1).secsTo(t.addDays(1))) < 5);
        // The regular expression requires two-digit day, month, hour, minute and second, with dots
        // and colons.
        QVERIFY(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(db.ServerTimeText(0)).hasMatch());
    }

    // Each ListMetadata call refills the list, as the size check after the third call shows. The
    // expected shapes are: table names, POKUS columns in declared order, a header plus one row, a
    // dash-joined description, the connection string, and a fixed message.
    void metadata() {
        QStringList l;
        db.ListMetadata(1, {}, {}, l);
        QVERIFY(l.contains("POKUS"));
        QVERIFY(l.contains("MISTA"));
        db.ListMetadata(12, "POKUS", {}, l);
        QCOMPARE(l.mid(0, 3), (QStringList{"ID", "NAZEV", "KOD"}));
        db.ListMetadata(0, "POKUS", "NAZEV", l);
        QCOMPARE(l.value(0), QStringLiteral("TABLE_NAME,FIELD_NAME,FIELD_TYPE,FIELD_LENGTH,FIELD_SCALE"));
        QCOMPARE(l.size(), 2);
        db.ListMetadata(13, "POKUS", "NAZEV", l);
        QCOMPARE(l.value(0), QStringLiteral("POKUS-NAZEV-VARYING-60-0"));
        db.ListMetadata(11, {}, {}, l);
        QCOMPARE(l, QStringList{tdb.connectionString()});
        db.ListMetadata(5, {}, {}, l);
        QCOMPARE(l, QStringList{QStringLiteral("Není implentováno")});
        // FieldTypeName returns the engine's internal type names. A DATE column in this database
        // reports TIMESTAMP, and INTEGER reports LONG.
        QCOMPARE(db.FieldTypeName("POKUS", "DATUM"), QStringLiteral("TIMESTAMP"));
        QCOMPARE(db.FieldTypeName("POKUS", "ID"), QStringLiteral("LONG"));
    }

    // Session's current user owns each lock row written to MISTA. The calls take table, record and
    // mode, and record 0 stands for the whole table.
    void lockProtocol() {
        exec("DELETE FROM MISTA");
        Session::setCurrentUserId(1);
        QVERIFY(db.LockRecord("KU", 5, 1));
        QVERIFY(!db.LockRecord("KU", 5, 1)); // the same user cannot open the record twice
        Session::setCurrentUserId(2);
        QVERIFY(db.LockRecord("KU", 5, 1));  // shared beside shared
        Session::setCurrentUserId(3);
        QVERIFY(!db.LockRecord("KU", 5, 2)); // exclusive refused while others hold it
        QVERIFY(db.LockRecord("KU", 6, 2));
        Session::setCurrentUserId(4);
        QVERIFY(!db.LockRecord("KU", 6, 1)); // an exclusive lock refuses everyone
        QVERIFY(db.LockRecord("KU", 0, 1));  // whole table, shared
        Session::setCurrentUserId(5);
        QVERIFY(!db.LockRecord("KU", 7, 2)); // a table lock refuses an exclusive record lock
        // User 4's only row is the table lock. User 3's row holds mode 2 from its exclusive lock
        // on record 6.
        QCOMPARE(db.SelectInt("select count(*) from MISTA where MISTO='KU' and UZIVATEL_ID=4"), 1);
        QCOMPARE(db.SelectStr("select REZIM from MISTA where UZIVATEL_ID=3"), QStringLiteral("2"));

        Session::setCurrentUserId(1);
        QVERIFY(!db.ChangeLockMode("KU", 5, 2)); // user 2 also holds record 5
        Session::setCurrentUserId(3);
        // User 3 alone holds record 6, so its change to mode 1 succeeds and is written to REZIM.
        QVERIFY(db.ChangeLockMode("KU", 6, 1));
        QCOMPARE(db.SelectStr("select REZIM from MISTA where UZIVATEL_ID=3"), QStringLiteral("1"));
        Session::setCurrentUserId(4);
        QVERIFY(db.LockRecord("KU", 0, 0)); // mode 0 releases the user's locks of the table
        QCOMPARE(db.SelectInt("select count(*) from MISTA where UZIVATEL_ID=4"), 0);
        Session::setCurrentUserId(2);
        // UnlockTable removes only the current user's rows for that table. User 2 had only the
        // shared lock on record 5.
        db.UnlockTable("KU");
        QCOMPARE(db.SelectInt("select count(*) from MISTA where UZIVATEL_ID=2"), 0);
        Session::setCurrentUserId(1);
        QCOMPARE(db.UnlockAll(), QString());
        QCOMPARE(db.SelectInt("select count(*) from MISTA where UZIVATEL_ID=1"), 0);
        Session::setCurrentUserId(3);
        // Only user 3's row on record 6 is left, so clearing it empties MISTA.
        db.UnlockAll();
        QCOMPARE(db.SelectInt("select count(*) from MISTA"), 0);
    }

    // With LockRecordAsk, a blocked lock asks whether to retry and keeps asking while the answer
    // is yes. The answers true then false give exactly two questions and a final refusal.
    void lockAsk() {
        exec("DELETE FROM MISTA");
        FakePrompt p;
        Session::setCurrentUserId(1);
        // A mode 2 request on record 0 must return true while writing no row.
        QVERIFY(db.LockRecordAsk("KU", 0, 2));
        QCOMPARE(db.SelectInt("select count(*) from MISTA"), 0);
        QVERIFY(db.LockRecordAsk("KU", 9, 2));
        Session::setCurrentUserId(2);
        p.answers = {true, false};
        QVERIFY(!db.LockRecordAsk("KU", 9, 1));
        QCOMPARE(p.questions.size(), 2);
        QCOMPARE(p.questions.first(), QStringLiteral("Záznam blokován jiným uživatelem.\r\nChcete to zkusit znova ?"));
        Session::setCurrentUserId(1);
        db.UnlockAll();
    }

    // A CHECK constraint makes the lock insert for 'VADNE' fail, so LockRecord must show the
    // failing INSERT text as its single message. While that message is up, a second connection
    // inserts a lock row. It must succeed in under five seconds, so the failed write must not
    // still be holding MISTA when the message appears.
    void lockFailureMessageAfterTheReservation() {
        exec("DELETE FROM MISTA");
        exec("ALTER TABLE MISTA ADD CONSTRAINT MISTA_ZKOUSKA CHECK (MISTO <> 'VADNE')");
        // While the message is up, another station takes a lock of its own.
        struct ProbingPrompt : FakePrompt {
            TSQLDATA station;
            QString probeError = "no message";
            qint64 probeMs = -1;
            void message(const QString &text, Kind kind) override {
                FakePrompt::message(text, kind);
                QElapsedTimer t;
                t.start();
                probeError = station.ExecSQL("INSERT INTO MISTA(MISTO,REZIM,ZAZNAM,UZIVATEL_ID,CAS) values('KU','1','3','8',CURRENT_TIMESTAMP)");
                probeMs = t.elapsed();
            }
        } p;
        QVERIFY(p.station.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        Session::setCurrentUserId(1);
        QVERIFY(!db.LockRecord("VADNE", 1, 1));
        QCOMPARE(p.messages.size(), 1);
        QVERIFY2(p.messages.first().startsWith("INSERT INTO MISTA(MISTO,REZIM,ZAZNAM,UZIVATEL_ID,CAS) values('VADNE',"),
                 qPrintable(p.messages.first()));
        QVERIFY2(p.probeError.isEmpty(), qPrintable(p.probeError));
        QVERIFY2(p.probeMs < 5000, qPrintable(QString::number(p.probeMs)));
        p.station.Disconnect();
        // The constraint is removed and the table emptied, so that the following slots start with
        // a normal MISTA.
        exec("ALTER TABLE MISTA DROP CONSTRAINT MISTA_ZKOUSKA");
        exec("DELETE FROM MISTA");
    }

    void lockRaceHasOneWinner() {
        exec("DELETE FROM MISTA");
        // Each round starts three processes for users 1 to 3 that request mode 2 on the same
        // record. Exit code 0 means the lock was won and 1 means refused. Exactly one winner and
        // one row must result. Each round uses a new record number, so earlier rows cannot decide
        // later rounds.
        for (int round = 0; round < 4; ++round) {
            QList<QProcess *> procs;
            for (int user = 1; user <= 3; ++user) {
                auto *p = new QProcess(this);
                p->start(ZORVA_CLI_PATH, cliBase() + QStringList{"lock", "--user", QString::number(user), "FAKTURY",
                                                                  QString::number(100 + round), "2"});
                procs << p;
            }
            int winners = 0;
            for (QProcess *p : procs) {
                QVERIFY(p->waitForFinished(60000));
                QVERIFY2(p->exitCode() == 0 || p->exitCode() == 1, p->readAllStandardError().constData());
                winners += p->exitCode() == 0;
                delete p;
            }
            QCOMPARE(winners, 1);
            QCOMPARE(db.SelectInt("select count(*) from MISTA where ZAZNAM=" + QString::number(100 + round)), 1);
        }
        // Each user's rows are cleared through the tool, and its exit code 0 is checked before the
        // table must be empty.
        QCOMPARE(runCli({"unlock-all", "--user", "1"}), 0);
        QCOMPARE(runCli({"unlock-all", "--user", "2"}), 0);
        QCOMPARE(runCli({"unlock-all", "--user", "3"}), 0);
        QCOMPARE(db.SelectInt("select count(*) from MISTA"), 0);
    }

    // A separate process listens for up to 20 seconds. This process must cause the event name to
    // appear as the first line of the listener's output.
    void notificationReachesAnotherProcess() {
        QProcess listener;
        listener.start(ZORVA_CLI_PATH, cliBase() + QStringList{"listen", "--timeout", "20"});
        QVERIFY(listener.waitForStarted());
        // The listener may not be registered yet: notify until it reports.
        QElapsedTimer timer;
        timer.start();
        QByteArray got;
        // The loop resends for up to 15 seconds and gathers output in 500 ms waits. The
        // notification can arrive before the listener has registered and then be lost.
        while (timer.elapsed() < 15000 && !got.contains("UDELEJTE REFRESH")) {
            QVERIFY(db.NotifyChange());
            listener.waitForReadyRead(500);
            got += listener.readAllStandardOutput();
        }
        QVERIFY2(got.startsWith("UDELEJTE REFRESH\n"), got.constData());
        listener.kill();
        listener.waitForFinished();
    }

    // The reverse direction: the tool notifies until db emits databaseChanged. spy.wait runs the
    // event loop that delivers the signal.
    void notificationArrivesHere() {
        QSignalSpy spy(&db, &TDataModuleIb::databaseChanged);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000 && spy.isEmpty()) {
            QCOMPARE(runCli({"notify"}), 0);
            spy.wait(500);
        }
        QVERIFY(!spy.isEmpty());
    }

    void scriptFiles() {
        exec("DELETE FROM POKUS");
        const QString key = "tajný klíč";
        const QStringList statements{"HLAVICKA ZORVA", "INSERT INTO POKUS (ID, NAZEV) VALUES (20, \"Škoda\")",
                                     "INSERT INTO POKUS (ID, NAZEV) VALUES (21, \"Ďas\")"};
        // Writes a script in the layout that ExecScriptFile reads. Each line is Windows-1250 text
        // ending in CRLF and, when asked, scrambled with the key. The CRC32 is chained across the
        // plain lines including their CRLF, and is appended as a decimal line when withCrc is set.
        // corruptLine changes one stored byte after the CRC has already been computed.
        auto write = [&](const QString &name, const QStringList &lines, bool withCrc, bool scramble, int corruptLine = -1) {
            QByteArray body;
            uint32_t crc = 0;
            for (int i = 0; i < lines.size(); ++i) {
                const QByteArray plain = Win1250::encode(lines.at(i));
                crc = Crc32(plain + "\r\n", crc);
                QByteArray stored = scramble ? ShiftBytes(plain, key, false) : plain;
                if (i == corruptLine)
                    stored[stored.size() - 3] = char(stored[stored.size() - 3] + 1);
                body += stored + "\r\n";
            }
            if (withCrc)
                body += QByteArray::number(crc) + "\r\n";
            QFile f(tdb.folder() + "/" + name);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(body);
            return f.fileName();
        };
        const QString good = write("good.sql", statements, true, true);
        QCOMPARE(db.ExecScriptFile(good, "HLAVICKA ZORVA", true, key), QString());
        QCOMPARE(db.SelectColumn("select NAZEV from POKUS order by ID", ","), QStringLiteral("Škoda,Ďas"));

        exec("DELETE FROM POKUS");
        const QString bad = write("bad.sql", statements, true, true, 2);
        const QString result = db.ExecScriptFile(bad, "HLAVICKA ZORVA", true, key);
        QVERIFY2(result.startsWith("Error in CRC"), qPrintable(result));
        QVERIFY(result.contains('|'));
        QCOMPARE(db.SelectInt("select count(*) from POKUS"), 0);

        const QString noHeader = write("noheader.sql", statements.mid(1), false, false);
        // Without the expected header as its first line, the script is refused and nothing runs.
        QCOMPARE(db.ExecScriptFile(noHeader, "HLAVICKA ZORVA", false, {}), QStringLiteral("Error in Header"));
        QCOMPARE(db.SelectInt("select count(*) from POKUS"), 0);

        const QString empty = write("empty.sql", {}, false, false);
        // An empty file with a required CRC has no checksum line and fails the CRC check. A
        // missing file gets its own message naming the path.
        QCOMPARE(db.ExecScriptFile(empty, {}, true, {}), QStringLiteral("Error in CRC"));
        QCOMPARE(db.ExecScriptFile(tdb.folder() + "/none.sql", {}, false, {}),
                 QStringLiteral("File \"%1\" not found !").arg(tdb.folder() + "/none.sql"));

        // The same through the command line.
        QByteArray err;
        // The tool exits with 1 and prints the same CRC error on standard error. The good script
        // then runs and leaves the two rows that cliSql reads.
        QCOMPARE(runCli({"script", bad, "--header", "HLAVICKA ZORVA", "--key", key, "--crc"}, nullptr, &err), 1);
        QVERIFY(err.startsWith("Error in CRC"));
        QCOMPARE(runCli({"script", good, "--header", "HLAVICKA ZORVA", "--key", key, "--crc"}), 0);
        QCOMPARE(db.SelectInt("select count(*) from POKUS"), 2);
    }

    // The sql command prints a select as a comma-separated header and rows with LF endings in
    // UTF-8, and prints nothing for other statements. An SQL error exits with 1. An unknown
    // command or option exits with 2, and the unknown command also prints usage.
    void cliSql() {
        QByteArray out, err;
        QCOMPARE(runCli({"sql", "select ID, NAZEV from POKUS where ID = 20"}, &out), 0);
        QCOMPARE(QString::fromUtf8(out), QStringLiteral("ID,NAZEV\n20,Škoda\n"));
        QCOMPARE(runCli({"sql", "UPDATE POKUS SET NAZEV = \"Žába\" WHERE ID = 20"}, &out), 0);
        QVERIFY(out.isEmpty());
        QCOMPARE(db.SelectStr("select NAZEV from POKUS where ID = 20"), QStringLiteral("Žába"));
        QCOMPARE(runCli({"sql", "select NIC from POKUS"}, &out, &err), 1);
        QVERIFY(err.contains("NIC"));
        // ID 20 already exists from scriptFiles, so this insert must fail on the primary key.
        QCOMPARE(runCli({"sql", "INSERT INTO POKUS (ID) VALUES (20)"}, &out, &err), 1);
        QVERIFY(!err.isEmpty());
        QCOMPARE(runCli({"frobnicate"}, &out, &err), 2);
        QVERIFY(err.contains("Usage"));
        QCOMPARE(runCli({"sql", "--bogus", "x"}, &out, &err), 2);
    }

    void cleanupTestCase() {
        db.Disconnect();
        SQLDATA = nullptr;
    }
};

// A core application without a GUI supplies the event loop that QProcess and QSignalSpy::wait
// need.
QTEST_GUILESS_MAIN(TestFirebird)
#include "tst_firebird.moc"
