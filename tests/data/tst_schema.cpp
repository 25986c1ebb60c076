/*
 * Tests database creation and the schema upgrade path against real temporary databases: a database
 * made at the required version, an old one raised one version per start through RunSchemaGate, and
 * the command-line tool doing the same. Connected opens a TSQLDATA and makes it the global
 * SQLDATA; the gate functions take no connection argument, so each test builds a Connected before
 * calling them. FakePrompt supplies yes/no answers and records the questions and messages shown.
 * expectations() lists, per version, the objects and seed rows a step must bring, checked through
 * countObject, and schemaSnapshot reads the system tables so a stepped-up database can be compared
 * line by line with one made in one go. The member database current is created once in
 * initTestCase and reused by several tests.
 */
#include "data/maintenance.h"
#include "data/schema.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"
#include "tests/support/tempdatabase.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QtTest>

namespace {

// Opens a connection for one test and makes it the global SQLDATA, stopping the whole run with the
// connect error if it fails. SQLDATA holds the address of the member db, so the most recently
// built Connected is the one in use.
struct Connected {
    TSQLDATA db;
    explicit Connected(const TempDatabase &tdb) {
        if (!db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()))
            qFatal("%s", qPrintable(db.LastConnectError()));
        SQLDATA = &db;
    }
};

// What a step must bring: "kind:NAME" with the kinds table, column (TABLE.COLUMN), generator,
// trigger, index, procedure, constraint; and seed rows as a count query with its result.
struct StepExpectation {
    // Schema version the step ends at; the version before it is one less.
    int version;
    // Each object must count 0 before the step and 1 after it, written in countObject's kind:NAME
    // form.
    QStringList objects;
    // A query and the exact count it must give after the step; a count of 0 checks that a name is
    // absent.
    QList<QPair<QString, int>> rows;
};

// Text columns of the program's tables that sort by character codes rather than in Czech.
const char *const kTextWithoutCollation =
    "select count(*) from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name=rf.rdb$field_source "
    "join rdb$relations r on r.rdb$relation_name=rf.rdb$relation_name where coalesce(r.rdb$system_flag,0)=0 "
    "and f.rdb$field_type in (14,37) and coalesce(rf.rdb$collation_id,f.rdb$collation_id,0)=0";

// Looks the name up in the system table for its kind and returns how many rows match. The kind is
// the text before the first colon and the name everything after it; a column name is split again
// at the first dot, so "column:UZIVATEL.NASTAVENI" checks field NASTAVENI of relation UZIVATEL. An
// unknown kind ends the run through qFatal, which does not return.
int countObject(TSQLDATA &db, const QString &object) {
    const QString kind = object.section(QLatin1Char(':'), 0, 0);
    const QString name = object.section(QLatin1Char(':'), 1);
    // Names go in as double-quoted literals and are matched exactly as written, with no case
    // folding.
    const QString q = QLatin1String("\"") + name + QLatin1String("\"");
    if (kind == QLatin1String("table"))
        return db.SelectInt("select count(*) from rdb$relations where rdb$relation_name=" + q);
    if (kind == QLatin1String("column"))
        return db.SelectInt("select count(*) from rdb$relation_fields where rdb$relation_name=\"" + name.section('.', 0, 0)
                            + "\" and rdb$field_name=\"" + name.section('.', 1) + "\"");
    if (kind == QLatin1String("generator"))
        return db.SelectInt("select count(*) from rdb$generators where rdb$generator_name=" + q);
    if (kind == QLatin1String("domain"))
        return db.SelectInt("select count(*) from rdb$fields where rdb$field_name=" + q);
    if (kind == QLatin1String("trigger"))
        return db.SelectInt("select count(*) from rdb$triggers where rdb$trigger_name=" + q);
    if (kind == QLatin1String("index"))
        return db.SelectInt("select count(*) from rdb$indices where rdb$index_name=" + q);
    if (kind == QLatin1String("procedure"))
        return db.SelectInt("select count(*) from rdb$procedures where rdb$procedure_name=" + q);
    if (kind == QLatin1String("constraint"))
        return db.SelectInt("select count(*) from rdb$relation_constraints where rdb$constraint_name=" + q);
    qFatal("unknown kind %s", qPrintable(kind));
    return -1;
}

// Steps in ascending order from 2 to 13, the order in which the stepping test applies them;
// version 1 has no entry because that test starts from a version-1 database. The 781 and 373
// name-day counts of step 3 match the built-in resource, and the IS NULL checks of steps 10 and 12
// look at the same trigger behaviour that keyTakenBeforeTheInsertIsKept tests.
QList<StepExpectation> expectations() {
    return {
        {2, {"column:UZIVATEL.NASTAVENI", "column:VERZE.DATUM"}, {}},
        {3,
         {"table:POZNAMKY", "generator:POZNAMKY_ID", "procedure:UPDATE_POZNAMKY_POZNAMKA", "constraint:PK_POZNAMKY"},
         {{"select count(*) from svatky_typ", 4},
          {"select count(*) from svatky_typ where (typ=19 and popis=\"CZ-psi\") or (typ=20 and popis=\"SK-psi\")", 2},
          {"select count(*) from svatky_jmena", 781},
          {"select count(*) from svatky_jmena where typ=1", 373}}},
        {4,
         {"column:KU.AKTIVNI", "table:SPOJ_ADRESAR_ZAKL_KU", "table:SPOJ_ADRESAR_ZAKL_UKOLY", "table:SPOJ_ADRESAR_ZAKL_POZNAMKY",
          "generator:SPOJ_ADRESAR_ZAKL_KU_ID", "generator:SPOJ_ADRESAR_ZAKL_POZNAMKY_ID", "index:IDX_SPOJ_ADRESAR_ZAKL_KU_11",
          "index:IDX_SPOJ_ADRESAR_ZAKL_UKOLY_12", "index:IDX_SPOJ_ADRESAR_ZAKL_POZ_11", "index:IDX_SPOJ_ADRESAR_ZAKL_POZ_12",
          "trigger:SET_SPOJ_ADRESAR_ZAKL_KU", "trigger:SET_SPOJ_ADRESAR_ZAKL_UKOLY", "trigger:SET_SPOJ_ADRESAR_ZAKL_POZNAMKY"},
         {{"select count(*) from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name=rf.rdb$field_source "
           "where rf.rdb$relation_name=\"ADRESAR_ZAKL\" and rf.rdb$field_name=\"PSC\" and f.rdb$field_length=10",
           1}}},
        {5,
         {"column:UZIVATEL.JMENO_PC", "column:UZIVATEL.REZIM", "column:UZIVATEL.ODHLASEN_KDY", "table:MISTA", "table:NASTAVENI", "table:JU",
          "table:JU_ZADANI", "index:IDX_MISTA_1", "index:JU_1", "index:JU_2", "index:JU_ZADANI_1", "generator:MISTA_ID", "generator:JU_ZADANI_ID",
          "trigger:SET_MISTA", "trigger:SET_NASTAVENI", "trigger:SET_JU", "trigger:SET_JU_ZADANI"},
         {}},
        {6,
         {"table:EVIDENCE_REVIZI", "table:KATEGORIE_ZARIZENI", "generator:EVIDENCE_REVIZI_ID", "generator:KATEGORIE_ZARIZENI_ID",
          "procedure:UPDATE_EVIDENCE_REVIZI_POZNAMKA", "trigger:SET_EVIDENCE_REVIZI", "trigger:SET_KATEGORIE_ZARIZENI"},
         {}},
        {7,
         {"table:C_MENA", "table:C_ZPUSOB_PLATBY", "table:C_DRUH_PLATBY", "table:PRAV_PL_H", "table:PRAV_PL_R", "generator:GEN_PRAV_PL_H_ID",
          "index:IDX_PRAV_PL_R_11", "procedure:UPDATE_PRAV_PL_H_POZNAMKA", "trigger:SET_PRAV_PL_R", "trigger:SET_C_MENA",
          "trigger:SET_C_ZPUSOB_PLATBY", "trigger:SET_C_DRUH_PLATBY", "constraint:PK_PRAV_PL_H00", "constraint:FK_PRAV_PL_H03",
          "constraint:FK_PRAV_PL_R04"},
         {{"select count(*) from C_MENA where MENA=\"CZK\"", 1},
          {"select count(*) from C_ZPUSOB_PLATBY where POPIS in (\"Hotově\",\"Převodem\")", 2},
          {"select count(*) from C_DRUH_PLATBY", 5},
          {"select count(*) from C_DRUH_PLATBY where POPIS=\"Vratná záloha\" and VRATNA_ZALOHA=1 and PENALE=0 and POKUTA=0", 1},
          {"select count(*) from C_DRUH_PLATBY where POPIS=\"Pokuta\" and POKUTA=1", 1}}},
        {8,
         {"table:C_FORMA_UHRADY", "table:C_TYP_FADO", "table:JF_CONF", "table:JF", "table:JF_FADO", "generator:GEN_JF_ID",
          "generator:GEN_JF_FADO_ID", "generator:GEN_JF_CONF_ID", "trigger:SET_JF", "trigger:SET_JF_FADO", "trigger:SET_C_FORMA_UHRADY",
          "trigger:SET_JF_CONF", "trigger:SET_C_TYP_FADO", "constraint:JF_H00", "constraint:JF_H04", "constraint:JF_FADO_H05",
          "column:JF_CONF.TEXT_FAKTURY_10"},
         {{"select count(*) from C_FORMA_UHRADY where POPIS in (\"Hotově\",\"Převodem\")", 2},
          {"select count(*) from C_TYP_FADO where POPIS in (\"Služby\",\"Zboží\")", 2},
          {"select count(*) from JF_CONF where PROCENTO_1=19 and PROCENTO_2=5 and DPH_AN=1 and ZOBRAZOVAT=1 and POCET_DNI_SPLATNOSTI=14 "
           "and ZPUSOB_ZAOKROUHL_SPL=0 and SLOZKA_PRO_TISK like \"%JF_\"",
           1}}},
        {9,
         {"table:ZB_BARVA", "table:ZB_DRUH", "table:ZB_ZBOZI", "generator:GEN_ZB_ZBOZI_ID", "generator:GEN_ZB_MATERIAL_ID",
          "index:IDX_ZB_BARVA_1", "index:IDX_ZB_DRUH_1", "constraint:FK_ZB_ZBOZI__ZB_MJ_ID", "constraint:FK_ZB_ZBOZI__ZB_MATERIAL_ID",
          "trigger:ZB_MJ_BI", "trigger:ZB_ZBOZI_BI"},
         {{"select count(*) from ZB_SKLAD where POPIS=\"Sklad 1\"", 1},
          {"select count(*) from ZB_MJ where POPIS=\"ks\"", 1},
          {"select count(*) from ZB_MATERIAL where POPIS=\"Neurčeno\" and PRIORITA=1", 1},
          {"select count(*) from rdb$relation_constraints where rdb$relation_name=\"ZB_ZBOZI\" and rdb$constraint_type=\"FOREIGN KEY\"", 9}}},
        {10,
         {"table:BU", "table:BU_VYPIS", "table:BU_CISELNIK_BANK", "column:ZB_ZBOZI.SLUZBY", "column:JF.Z_PROFORMY_ID", "column:JF_FADO.BU_VYPIS_ID",
          "generator:GEN_BU_VYPIS_ID", "index:IDX_BU_VYPIS_3", "index:IDX_ZB_ZBOZI_3", "trigger:BU_BI", "trigger:BU_CISELNIK_BANK_BI",
          "constraint:FK_BU_ID__BU_VYPIS_ID"},
         {{"select count(*) from rdb$triggers where rdb$trigger_name=\"SET_JF\" and rdb$trigger_source containing \"IS NULL\"", 1}}},
        {11,
         {"table:BU_DRUH_PLATBY", "generator:GEN_BU_DRUH_PLATBY_ID", "column:BU.POCATECNI_STAV", "column:BU_VYPIS.ADRESAR_ZAKL_ID",
          "index:IDX_BU_VYPIS_5", "index:IDX_ADRESAR_ZAKL_12", "constraint:FK_BU_VYPIS__BU_ID", "constraint:FK_BU__BU_DRUH_PLATBY_ID",
          "trigger:BU_DRUH_PLATBY"},
         {{"select count(*) from rdb$relation_fields where rdb$relation_name=\"BU\" and rdb$field_name=\"POCATECNY_STAV\"", 0},
          {"select count(*) from rdb$relation_constraints where rdb$constraint_name=\"FK_BU_ID__BU_VYPIS_ID\"", 0},
          {"select count(*) from BU_DRUH_PLATBY", 5},
          {"select count(*) from BU_DRUH_PLATBY where POPIS=\"Faktura vydaná zálohová\" and DRUH=3", 1}}},
        {12,
         {"table:KU_BARVA", "table:ZAKAZKY", "table:ZAKAZKY_ROZLISENI", "table:ZAKAZKY_STAV_FAKTURACE", "table:SPOJ_ADRESAR_Z_ZAKAZKY",
          "generator:GEN_ZAKAZKY_ID", "column:KJ.ZAKAZKA", "column:ADRESAR_ZAKL.FUNKCE", "index:IDX_KU_BARVA_ADRESAR", "index:IDX_ZB_ZBOZI_ZAKAZKA",
          "index:IDX_POZNAMKY_ZAKAZKA", "procedure:UPDATE_ZAKAZKY_POZNAMKA", "trigger:KU_BARVA", "trigger:SPOJ_ADRESAR_Z_ZAKAZKY"},
         {{"select count(*) from rdb$triggers where rdb$trigger_name starting with \"SET_\" and rdb$trigger_source not containing \"IS NULL\"", 0}}},
        {13,
         {"domain:CZECH_VARCHAR_50", "domain:CZECH_VARCHAR_255"},
         {{kTextWithoutCollation, 0},
          {"select count(*) from rdb$character_sets where rdb$character_set_name=\"WIN1250\" and rdb$default_collate_name=\"PXW_CSY\"", 1},
          {"select count(*) from rdb$relation_fields where rdb$relation_name=\"ADRESAR_ZAKL\" and rdb$field_name=\"NAZEV\" "
           "and rdb$field_source starting with \"CZECH_VARCHAR_\"", 1}}},
    };
}

// Tables with their columns and types, generators, triggers, procedures, indexes with their
// columns, constraints and grants, as the system tables tell them.
QStringList schemaSnapshot(TSQLDATA &db) {
    QStringList all;
    // Runs one query and adds each result row, its columns joined by "|", prefixed with its kind;
    // every query sorts its rows, so both databases list them in the same order for the
    // line-by-line comparison.
    auto add = [&](const char *what, const QString &sql) {
        QStringList rows;
        db.SelectList(sql, false, rows, QStringLiteral("|"));
        for (const QString &r : rows)
            all << QLatin1String(what) + QLatin1String(": ") + r;
    };
    // Columns of non-system tables with type, size, character set, collation, nullability and
    // default; a domain name starting with RDB$ is blanked, so only explicitly named domains are
    // compared by name.
    add("column",
        "select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), rf.rdb$field_position, f.rdb$field_type, f.rdb$field_sub_type, "
        "f.rdb$field_length, f.rdb$field_scale, f.rdb$field_precision, f.rdb$character_set_id, "
        "coalesce(rf.rdb$collation_id,f.rdb$collation_id,0), iif(f.rdb$field_name starting with \"RDB$\",\"\",trim(f.rdb$field_name)), rf.rdb$null_flag, "
        "cast(rf.rdb$default_source as varchar(200)) from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name=rf.rdb$field_source "
        "join rdb$relations r on r.rdb$relation_name=rf.rdb$relation_name where coalesce(r.rdb$system_flag,0)=0 order by 1,2");
    add("generator", "select trim(rdb$generator_name) from rdb$generators where coalesce(rdb$system_flag,0)=0 order by 1");
    // Trigger and procedure sources are cast to varchar so their text takes part in the
    // comparison.
    add("trigger",
        "select trim(rdb$trigger_name), trim(rdb$relation_name), rdb$trigger_type, rdb$trigger_sequence, rdb$trigger_inactive, "
        "cast(rdb$trigger_source as varchar(2000)) from rdb$triggers where coalesce(rdb$system_flag,0)=0 order by 1");
    add("procedure", "select trim(rdb$procedure_name), cast(rdb$procedure_source as varchar(2000)) from rdb$procedures order by 1");
    // One line per index segment, ordered by index name and then segment position, so a change in
    // column order within an index shows up.
    add("index",
        "select trim(i.rdb$index_name), trim(i.rdb$relation_name), i.rdb$unique_flag, i.rdb$index_type, trim(s.rdb$field_name), "
        "s.rdb$field_position from rdb$indices i join rdb$index_segments s on s.rdb$index_name=i.rdb$index_name "
        "where coalesce(i.rdb$system_flag,0)=0 order by 1,6");
    add("constraint",
        "select trim(rdb$constraint_name), trim(rdb$constraint_type), trim(rdb$relation_name), trim(rdb$index_name) "
        "from rdb$relation_constraints where rdb$relation_name not starting with \"RDB$\" and rdb$relation_name not starting with \"MON$\" order by 1");
    // Only grants to the one grantee named in the query are compared.
    add("grant",
        "select trim(rdb$user), trim(rdb$relation_name), trim(rdb$privilege) from rdb$user_privileges where rdb$user=\"ZORVA\" order by 2,3");
    return all;
}

// Builds the question the gate is expected to ask. Each indexOf runs after the previous replace,
// so the first %d of text 1063 becomes the required version and the next one the current version:
// 13 and then 4 for a step from 4. Text 1067 is added only when several steps remain, so the
// question for the step from 12 to 13 lacks it; every line, the last included, ends in CRLF.
QString gateQuestion(int current, bool several) {
    QString t = LangText(1063);
    t.replace(t.indexOf("%d"), 2, QString::number(kRequiredSchemaVersion)).replace(t.indexOf("%d"), 2, QString::number(current));
    t += "\r\n" + LangText(1065) + "\r\n" + LangText(1066) + "\r\n";
    if (several)
        t += LangText(1067) + "\r\n";
    return t + LangText(1068) + "\r\n" + LangText(1069) + "\r\n";
}

}

class TestSchema : public QObject {
    Q_OBJECT
    TempDatabase current;  // made at version 13 in one go

private Q_SLOTS:
    // Makes the shared database once for all tests and logs how long the creation took.
    void initTestCase() {
        QElapsedTimer t;
        t.start();
        QVERIFY2(CreateSchemaDatabase(current).isEmpty(), "the new database could not be made");
        qInfo("new database at version 13 in %lld ms", t.elapsed());
    }

    void newDatabaseIsCurrentWithItsFirstRows() {
        Connected c(current);
        TSQLDATA &db = c.db;
        QCOMPARE(db.SchemaVersion(), 13);
        // One verze row per version 1 to 13, in id order, even for a database made in one go.
        QCOMPARE(db.SelectColumn("select verze_cislo from verze order by verze_id", ","), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13"));
        // Log-in mode 0 takes the only user allowed to log in when the password is empty.
        QCOMPARE(db.SelectInt("select count(*) from uzivatel where pravo_prihlaseni=1"), 1);
        QCOMPARE(db.SelectStr("select FIRST 1 heslo from uzivatel where pravo_prihlaseni=1").trimmed(), QString());
        // Exactly one administrator belongs to a user group.
        QCOMPARE(db.SelectInt("select count(*) from uzivatel u join spoj_uzivatel_uzivskupina s on s.uzivatel_id=u.uzivatel_id "
                              "join uzivskupina g on g.uzivskupina_id=s.uzivskupina_id where u.administrator=1"),
                 1);
        // Name days as the calendar reads them.
        const QString day = "Select jmeno from svatky_jmena where (mesic=%1) and (den=%2) and (typ=%3);";
        // Arguments are month, day and type; 1 January has no name of type 1, as the resource test
        // also expects, while type 2 has "Nový rok".
        QCOMPARE(db.SelectColumn(day.arg(1).arg(1).arg(1), ", "), QString());
        QCOMPARE(db.SelectColumn(day.arg(12).arg(24).arg(1), ", "), QStringLiteral("Adam, Eva"));
        QCOMPARE(db.SelectColumn(day.arg(1).arg(1).arg(2), ", "), QStringLiteral("Nový rok"));
        QCOMPARE(db.SelectColumn(day.arg(1).arg(6).arg(1), ", "), QStringLiteral("Tři králové"));
        // The service procedures the data layer calls.
        QVERIFY(db.NotifyChange());
        QVERIFY(db.ServerTime().isValid());
        // The role must exist; the grantee that the snapshot's grant query reads has the same
        // name.
        QCOMPARE(db.SelectInt("select count(*) from rdb$roles where rdb$role_name=\"ZORVA\""), 1);
    }

    // Every step through the gate, one per connection as one per start of the program: its
    // objects appear only with it, its rows are there, its verze row is written, and at the
    // end the schema is exactly that of a database made in one go.
    void stepsOneAtATimeMatchTheNewDatabase() {
        // One database, starting at version 1, is carried through all the steps.
        TempDatabase tdb;
        QVERIFY2(CreateSchemaDatabase(tdb, 1).isEmpty(), "the version-1 database could not be made");
        for (const StepExpectation &step : expectations()) {
            const QByteArray where = "step to " + QByteArray::number(step.version);
            // A new connection per step stands for a new start of the program; each run of the
            // gate takes exactly one step, as the version check after it shows.
            Connected c(tdb);
            TSQLDATA &db = c.db;
            for (const QString &o : step.objects)
                QVERIFY2(countObject(db, o) == 0, qPrintable(where + " before: " + o));
            FakePrompt fp;
            // One yes for the one question the gate asks.
            fp.answers = {true};
            QCOMPARE(RunSchemaGate(), SchemaGate::Upgraded);
            // The question names the version before the step, and says that several steps remain
            // for every step but the last.
            QCOMPARE(fp.questions, QStringList{gateQuestion(step.version - 1, step.version < kRequiredSchemaVersion)});
            // The only message shown is the success text 1058.
            QCOMPARE(fp.messages, QStringList{LangText(1058)});
            QCOMPARE(db.SchemaVersion(), step.version);
            // The verze row for the new version must carry a date.
            QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from verze where verze_id=%1 and datum is not null").arg(step.version)), 1);
            for (const QString &o : step.objects)
                QVERIFY2(countObject(db, o) == 1, qPrintable(where + ": " + o));
            for (const auto &[sql, count] : step.rows)
                QVERIFY2(db.SelectInt(sql) == count, qPrintable(where + ": " + sql + " gives " + QString::number(db.SelectInt(sql))));
        }
        Connected stepped(tdb);
        FakePrompt fp;
        // At the required version the gate neither asks nor reports anything.
        QCOMPARE(RunSchemaGate(), SchemaGate::Current);
        QVERIFY(fp.questions.isEmpty() && fp.messages.isEmpty());
        const QStringList a = schemaSnapshot(stepped.db);
        Connected made(current);
        const QStringList b = schemaSnapshot(made.db);
        // Guards against two empty snapshots, which would compare equal.
        QVERIFY(a.size() > 500);
        // Comparing line by line reports the first differing line; the size check after it catches
        // extra lines at the end of either list.
        for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
            QCOMPARE(a.at(i), b.at(i));
        QCOMPARE(a.size(), b.size());
    }

    // Names sort in the Czech alphabet in every text column; equality and a unique index still
    // tell apart what differs only in case or accents.
    void czechOrder() {
        Connected c(current);
        TSQLDATA &db = c.db;
        // Expected Czech order: lower case before upper case for the same letters, c before č, and
        // ch after h.
        const QStringList sorted = {"adam", "Adam", "ADAM", "cesta", "Cibulka", "čech", "Čech", "ČECH", "hájek", "Hájek", "chalupa",
                                    "Chalupa", "CHALUPA", "Ivan", "šebek", "Šebek", "úlehla", "Úlehla", "Urban", "URBAN", "zeman", "Zeman",
                                    "Žák", "ŽÁK"};
        // The unique index comes before the inserts, so any two words the collation took as equal
        // would make the batch fail.
        QStringList statements{"create unique index IDX_TEST_CZECH on ZB_BARVA (POPIS);"};
        // Inserts in a scrambled order: index (i * 7) % 24 for i from 23 down to 0 visits each
        // entry once because 7 and 24 share no factor; i = 23 gives 17, "Úlehla", and i = 22 gives
        // 10, "chalupa".
        for (qsizetype i = sorted.size() - 1; i >= 0; --i)
            statements << "insert into ZB_BARVA(POPIS) values (" + QuoteStr(sorted[(i * 7) % sorted.size()]) + ");";
        // The delete empties the table first, so only these 24 rows are sorted.
        QCOMPARE(db.ExecSQLList(QStringList{"delete from ZB_BARVA;"} + statements), QString());
        QCOMPARE(db.SelectColumn("select POPIS from ZB_BARVA order by POPIS", ","), sorted.join(','));
        // Comparisons stay exact: "Adam" matches one row only, "Cech" none because the accent
        // differs, and starting with "Ch" matches only "Chalupa".
        QCOMPARE(db.SelectInt("select count(*) from ZB_BARVA where POPIS=\"Adam\""), 1);
        QCOMPARE(db.SelectInt("select count(*) from ZB_BARVA where POPIS=\"Cech\""), 0);
        QCOMPARE(db.SelectInt("select count(*) from ZB_BARVA where POPIS starting with \"Ch\""), 1);
        // A second "Adam" hits the unique index, so an error text comes back.
        QVERIFY(!db.ExecSQL("insert into ZB_BARVA(POPIS) values (\"Adam\");").isEmpty());
        // Removes the test index and rows so that the shared database keeps no trace of them.
        QCOMPARE(db.ExecSQLList({"drop index IDX_TEST_CZECH;", "delete from ZB_BARVA;"}), QString());
    }

    // A step 13 broken off after some domains and tables were done finishes at the next start.
    void czechOrderStepResumes() {
        TempDatabase tdb;
        QVERIFY2(CreateSchemaDatabase(tdb, 12).isEmpty(), "database not made");
        Connected c(tdb);
        // CzechOrderStatements works out the remaining work from the database's present state as
        // two batches; running all of the first and three statements of the second stands for a
        // step 13 cut off part way.
        const QList<QStringList> all = CzechOrderStatements(c.db);
        QCOMPARE(all.size(), 2);
        QCOMPARE(c.db.ExecSQLList(all.first()), QString());
        QCOMPARE(c.db.ExecSQLList(all.last().mid(0, 3)), QString());
        FakePrompt fp;
        fp.answers = {true};
        QCOMPARE(RunSchemaGate(), SchemaGate::Upgraded);
        QCOMPARE(c.db.SchemaVersion(), 13);
        QCOMPARE(c.db.SelectInt(kTextWithoutCollation), 0);
        // Once the step is done, nothing is left for the statements to do.
        QVERIFY(CzechOrderStatements(c.db).isEmpty());
    }

    void gateAtAndAboveTheRequiredVersion() {
        Connected c(current);
        {
            FakePrompt fp;
            // At version 13 the gate passes quietly and CheckSchema agrees.
            QCOMPARE(RunSchemaGate(), SchemaGate::Current);
            QVERIFY(CheckSchema());
            QVERIFY(fp.questions.isEmpty() && fp.messages.isEmpty());
        }
        // A verze row for 14 makes the database newer than the program requires.
        QCOMPARE(c.db.ExecSQL("insert into verze(verze_id,verze_cislo,datum) values (14,14,CURRENT_TIMESTAMP);"), QString());
        {
            FakePrompt fp;
            // A yes is queued, yet the gate must not ask: a database that is too new is only
            // reported, with text 1063 filled with 13 and 14 and followed by text 1064.
            fp.answers = {true};
            QCOMPARE(RunSchemaGate(), SchemaGate::TooNew);
            QVERIFY(fp.questions.isEmpty());
            QString expected = LangText(1063);
            expected.replace(expected.indexOf("%d"), 2, "13").replace(expected.indexOf("%d"), 2, "14");
            QCOMPARE(fp.messages, QStringList{expected + "\r\n" + LangText(1064)});
        }
        // The gate leaves the version untouched; the row is then removed so that later tests see
        // version 13 again.
        QCOMPARE(c.db.SchemaVersion(), 14);
        QCOMPARE(c.db.ExecSQL("delete from verze where verze_id=14;"), QString());
    }

    // A step whose first batch fails shows the server's error, writes no verze row and does not
    // claim completion; once the cause is gone the same step runs at the next start.
    void failedStepLeavesTheVersion_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("cure");
        QTest::addColumn<QString>("prefix");
        // Each blocker makes a table with a name the step itself creates, so the step's first
        // batch fails; the cure drops that table. For step 9 the message must begin with "*" and
        // name ZB_MJ; an empty prefix matches any message.
        QTest::newRow("step 3") << 3 << "create table POZNAMKY (X integer);" << "drop table POZNAMKY;" << "";
        QTest::newRow("step 9") << 9 << "create table ZB_MJ (X integer);" << "drop table ZB_MJ;" << "*";
    }
    void failedStepLeavesTheVersion() {
        QFETCH(int, version);
        QFETCH(QString, blocker);
        QFETCH(QString, cure);
        QFETCH(QString, prefix);
        TempDatabase tdb;
        QVERIFY2(CreateSchemaDatabase(tdb, version - 1).isEmpty(), "database not made");
        Connected c(tdb);
        QCOMPARE(c.db.ExecSQL(blocker), QString());
        {
            FakePrompt fp;
            fp.answers = {false};
            // A no leaves the database alone and shows nothing.
            QCOMPARE(RunSchemaGate(), SchemaGate::Declined);
            QVERIFY(fp.messages.isEmpty());
        }
        {
            FakePrompt fp;
            fp.answers = {true};
            // A yes runs the step, which fails: exactly one message, and not the success text
            // 1058.
            QCOMPARE(RunSchemaGate(), SchemaGate::Failed);
            QCOMPARE(fp.messages.size(), 1);
            QVERIFY2(fp.messages.first().startsWith(prefix) && fp.messages.first().contains("ZB_MJ") == (version == 9)
                         && !fp.messages.contains(LangText(1058)),
                     qPrintable(fp.messages.first()));
        }
        // The failed step changes no version and writes no verze row.
        QCOMPARE(c.db.SchemaVersion(), version - 1);
        QCOMPARE(c.db.SelectInt("select count(*) from verze where verze_id=" + QString::number(version)), 0);
        QCOMPARE(c.db.ExecSQL(cure), QString());
        FakePrompt fp;
        fp.answers = {true};
        // With the blocker gone, the same step succeeds on the next run.
        QCOMPARE(RunSchemaGate(), SchemaGate::Upgraded);
        QCOMPARE(c.db.SchemaVersion(), version);
    }

    // The older triggers took every key from their generator; a key the program took with
    // GenId before the insert must be the one stored.
    void keyTakenBeforeTheInsertIsKept_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("generator");
        for (const char *g : {"SPOJ_ADRESAR_ZAKL_KU_ID", "SPOJ_ADRESAR_ZAKL_UKOLY_ID", "SPOJ_ADRESAR_ZAKL_POZNAMKY_ID", "MISTA_ID",
                              "NASTAVENI_ID", "JU_ID", "JU_ZADANI_ID", "EVIDENCE_REVIZI_ID", "KATEGORIE_ZARIZENI_ID", "PRAV_PL_R_ID", "C_MENA_ID",
                              "C_ZPUSOB_PLATBY_ID", "C_DRUH_PLATBY_ID", "GEN_JF_FADO_ID", "GEN_C_FORMA_UHRADY_ID", "GEN_JF_CONF_ID",
                              "GEN_C_TYP_FADO_ID", "GEN_JF_ID", "GEN_ZB_MJ_ID", "KU_ID", "UKOLY_ID", "ADRESAR_ZAKL_ID"}) {
            // The table name is the generator name without its last three characters and without a
            // GEN_ prefix: "GEN_JF_FADO_ID" gives JF_FADO and "MISTA_ID" gives MISTA; the key
            // column is then the table name plus _ID.
            QString table = QString::fromLatin1(g).chopped(3);
            if (table.startsWith("GEN_"))
                table = table.mid(4);
            QTest::newRow(g) << table << QString::fromLatin1(g);
        }
    }
    void keyTakenBeforeTheInsertIsKept() {
        QFETCH(QString, table);
        QFETCH(QString, generator);
        Connected c(current);
        TSQLDATA &db = c.db;
        QString extraColumns, extraValues;
        // PRAV_PL_R rows are inserted together with a PRAV_PL_H head row, so one is made first and
        // its id is added to both inserts.
        if (table == "PRAV_PL_R") {
            const int head = db.GenId("GEN_PRAV_PL_H_ID");
            QCOMPARE(db.ExecSQL(QStringLiteral("insert into PRAV_PL_H(PRAV_PL_H_ID) values(%1);").arg(head)), QString());
            extraColumns = ",PRAV_PL_H_ID";
            extraValues = "," + QString::number(head);
        }
        const int key = db.GenId(generator);
        QVERIFY(key > 0);
        // The markers fill in order: %1 and %2 from the table and the extra columns, then %3 with
        // the key and %4 with the extra values, e.g. "insert into MISTA(MISTA_ID) values(5);".
        QCOMPARE(db.ExecSQL(QStringLiteral("insert into %1(%1_ID%2) values(%3%4);").arg(table, extraColumns).arg(key).arg(extraValues)), QString());
        // The row must hold the key the program chose, not a new one given by the trigger.
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from %1 where %1_ID=%2").arg(table).arg(key)), 1);
        // An insert without a key still gets the next one.
        QCOMPARE(db.ExecSQL(QStringLiteral("insert into %1(%1_ID%2) values(NULL%3);").arg(table, extraColumns, extraValues)), QString());
        // The keyless insert gets the generator's next value, key + 1 (6 after 5), which shows
        // that the trigger fills a NULL key and that the first insert drew no value of its own.
        QCOMPARE(db.SelectInt(QStringLiteral("select max(%1_ID) from %1").arg(table)), key + 1);
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from %1 where %1_ID is null").arg(table)), 0);
    }

    // A creation killed at any moment leaves either no database or a finished one with forced
    // writes on, never a half-built one that the next start would take as it is.
    void killedCreationLeavesNoHalfDatabase() {
        TempDatabase tdb;
        // Runs the command-line tool to create a database at path. With a negative delay it waits
        // up to two minutes and reports whether the tool exited with 0; otherwise it kills the
        // tool after the delay and always returns true.
        auto create = [&](const QString &path, int killAfterMs) {
            QProcess p;
            p.start(ZORVA_CLI_PATH, QStringList{"--db-user", tdb.user(), "--db-password", tdb.password(), "db", "create", path});
            if (killAfterMs < 0)
                return p.waitForFinished(120000) && p.exitCode() == 0;
            QThread::msleep(killAfterMs);
            p.kill();
            p.waitForFinished(10000);
            return true;
        };
        QElapsedTimer whole;
        whole.start();
        QVERIFY(create(tdb.folder() + "/whole.fdb", -1));
        // The time a full creation takes sets the points at which the tool is killed.
        const int full = int(whole.elapsed());
        for (int k = 1; k <= 6; ++k) {
            const QString path = tdb.folder() + QStringLiteral("/killed%1.fdb").arg(k);
            // Kills the tool at k sevenths of the full time, e.g. from 1000 to 6000 ms when a full
            // run took 7000 ms.
            create(path, full * k / 7);
            // Having no file at all is an allowed outcome.
            if (!QFileInfo::exists(path))
                continue;
            TSQLDATA db;
            QVERIFY2(db.ConnectQuiet(path, tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
            // A file that exists must already be at the required version, with forced writes on.
            QCOMPARE(db.SchemaVersion(), kRequiredSchemaVersion);
            db.Disconnect();
            QCOMPARE(DatabaseMaintenance::forcedWrites(path, {tdb.user(), tdb.password()}), 1);
        }
    }

    void commandLine() {
        TempDatabase tdb;
        const QString path = tdb.folder() + "/cli.fdb";
        // Runs the tool on path with the given arguments and returns its exit code, or -1 if it
        // runs longer than a minute; a crash is logged together with its error output.
        auto run = [&](const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr) {
            QProcess p;
            p.start(ZORVA_CLI_PATH, QStringList{"--db", path, "--db-user", tdb.user(), "--db-password", tdb.password()} + args);
            if (!p.waitForFinished(60000))
                return -1;
            if (p.exitStatus() == QProcess::CrashExit)
                qWarning("zorva-cli %s crashed: %s", qPrintable(args.join(' ')), p.readAllStandardError().constData());
            if (out)
                *out = p.readAllStandardOutput();
            if (err)
                *err = p.readAllStandardError();
            return p.exitCode();
        };
        QByteArray out, err;
        QCOMPARE(run({"db", "create", path, "--version", "1"}), 0);
        // Creating over an existing file fails with exit code 1 and says so on the error stream.
        QCOMPARE(run({"db", "create", path}, nullptr, &err), 1);
        QVERIFY2(err.contains("already exists"), err.constData());
        QCOMPARE(run({"db", "version"}, &out, &err), 0);
        QVERIFY2(out == "1\n", err.constData());
        // Each upgrade --yes takes exactly one step, so the printed version rises by one per run
        // up to the required one.
        for (int v = 2; v <= kRequiredSchemaVersion; ++v) {
            QCOMPARE(run({"db", "upgrade", "--yes"}), 0);
            QCOMPARE(run({"db", "version"}, &out), 0);
            QCOMPARE(out, QByteArray::number(v) + "\n");
        }
        // At the required version, upgrade succeeds and writes nothing to the error stream.
        QCOMPARE(run({"db", "upgrade", "--yes"}, nullptr, &err), 0);
        QVERIFY(err.isEmpty());
        QCOMPARE(run({"sql", "insert into verze(verze_id,verze_cislo) values (14,14)"}), 0);
        // A verze row for 14 makes upgrade exit with 3 and text 1064; without --yes the exit code
        // is 2.
        QCOMPARE(run({"db", "upgrade", "--yes"}, nullptr, &err), 3);
        QVERIFY2(QString::fromUtf8(err).contains(LangText(1064)), err.constData());
        QCOMPARE(run({"db", "upgrade"}), 2);

        // run always passes --db with path, so the fresh file is checked by a process of its own.
        const QString fresh = tdb.folder() + "/fresh.fdb";
        QCOMPARE(run({"db", "create", fresh}), 0);
        QProcess p;
        p.start(ZORVA_CLI_PATH, QStringList{"--db", fresh, "--db-user", tdb.user(), "--db-password", tdb.password(), "db", "version"});
        QVERIFY(p.waitForFinished(60000));
        // Without --version, create makes the database at version 13.
        QCOMPARE(p.readAllStandardOutput(), QByteArray("13\n"));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
