// The generic record editor without its window, on a real database: every edit definition
// opened, filled, saved, reloaded, changed and deleted; the field kinds' conversions and checks;
// defaults, formulas, the interval pair, rights, read-only levels and the delete refusals.
#include "framework/editbarcode.h"
#include "framework/editdefinition.h"
#include "framework/editinvoice.h"
#include "framework/editrecord.h"
#include "framework/edittemplate.h"
#include "framework/editlayout.h"
#include "data/inifile.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QtTest>

// Drives EditRecordCore against a real schema database that initTestCase builds once, so every
// slot shares one connection, the global SQLDATA pointer and a session of user 1 whose only and
// default group is 1. Most slots either open a numbered definition through ApplyEditDefinition or
// build an EditDefinition by hand with NazvyPoliAdd, give it to SetDefinition, then call
// ResetToNew or Load before setText, Save, Delete or the statement builders. That order is kept
// throughout, because the core takes its fields and starting values from the definition and record
// it was last given. Rows written by one slot stay in the database, and several slots rely on the
// payment head inserted in initTestCase. Qt Test runs the slots in declaration order.
class TestEditRecord : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // The connection every core and helper uses. initTestCase also stores its address in the
    // global SQLDATA, and holding it as a member keeps it alive for every slot.
    TSQLDATA db;
    // Key of the PRAV_PL_H row inserted in initTestCase, and 0 until then. Definition 25 is opened
    // with its negation to mean a new item of that payment.
    int payment = 0;

    // Runs a statement that must succeed; ExecSQL returns an empty string on success and otherwise
    // the error, which is reported together with the statement. QVERIFY2 returns only from this
    // helper, so a failing exec marks the slot failed while the calling slot carries on.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + QStringLiteral(": ") + e));
    }

    // Opens definition number with key as the requested record id. ApplyEditDefinition may rewrite
    // o.recordId, and the value it leaves is handed back through recordId when a pointer is given;
    // for example, definition 25 opened with -7 gives back 0.
    EditDefinition open(int number, int *recordId = nullptr, int key = 0) {
        EditOpening o;
        o.number = number;
        o.recordId = key;
        EditDefinition d = ApplyEditDefinition(db, o);
        if (recordId)
            *recordId = o.recordId;
        return d;
    }

    // A value of the field's kind that fits its column, and how the editor shows it once stored.
    static bool sample(const EditRecordCore &core, int i, QString *typed, QString *shown) {
        const EditField &f = core.field(i);
        // The column's size and decimal scale decide which sample text fits.
        const EditColumnInfo c = core.columnInfo(f.column);
        // Text-like kinds get a string with diacritics, quotes, a bar and an equals sign, cut to
        // the column's size, or to 20 characters when the size is not positive. A size-5 column,
        // for example, gets the first five characters, and the same text is expected back on
        // reload.
        if (f.kind.isEmpty() || f.kind == QLatin1String("memo") || f.kind == QLatin1String("comboboxfromdb") ||
            f.kind == QLatin1String("directory_edit")) {
            *typed = *shown = QStringLiteral("Žluťoučký \"kůň\" | =").left(c.size > 0 ? c.size : 20);
            return true;
        }
        if (f.kind == QLatin1String("integer")) {
            *typed = *shown = QStringLiteral("7");
            return true;
        }
        if (f.kind == QLatin1String("decimal")) {
            *typed = c.scale > 0 ? QStringLiteral("12,5") : QStringLiteral("7");
            *shown = c.scale > 0 ? QStringLiteral("12.5").leftJustified(3 + c.scale, QLatin1Char('0')) : QStringLiteral("7");
            return true;
        }
        if (f.kind == QLatin1String("date") || f.kind == QLatin1String("mkdate")) {
            *typed = *shown = QStringLiteral("3.4.2024");
            return true;
        }
        if (f.kind == QLatin1String("mktime")) {
            *typed = *shown = QStringLiteral("8:15");
            return true;
        }
        if (f.kind == QLatin1String("checkbox")) {
            *typed = *shown = QStringLiteral("1");
            return true;
        }
        // Any other kind returns false, and the round trip leaves that field at whatever
        // ResetToNew or Load gave it.
        return false;
    }

private Q_SLOTS:
    // Builds the schema, connects, publishes the connection and sets the session to user 1 in
    // group 1. The audit line and the rights checks below depend on those ids.
    void initTestCase() {
        QVERIFY(CreateSchemaDatabase(tdb).isEmpty());
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // A payment head whose variable symbol contains a bar and whose four right columns are all
        // 0. It is the parent for payment items and for the refused delete in
        // paymentItemFromItsParent.
        exec(QStringLiteral("insert into PRAV_PL_H(PRAV_PL_H_ID,TEXT,VAR_SYM,SPEC_SYM,BU_DODAVATELE,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT) "
                            "values(7,\"Nájem\",\"2024|7\",\"55\",\"123/0100\",0,0,0,0)"));
        // Kept equal to the PRAV_PL_H_ID in the insert above.
        payment = 7;
    }

    // Every definition: a new record with a value in every field a user can type, saved,
    // reloaded as written, changed, saved again and deleted.
    void everyDefinitionRoundTrip_data() {
        QTest::addColumn<int>("number");
        // One row per catalogue entry, named by number and caption, so a failure names the
        // definition it came from.
        for (const EditCatalogueEntry &e : EditCatalogue())
            QTest::newRow(qPrintable(QString::number(e.number) + QLatin1Char(' ') + QString::fromUtf8(e.caption))) << e.number;
    }
    void everyDefinitionRoundTrip() {
        QFETCH(int, number);
        FakePrompt fp;
        int start = 0;
        // Definition 25, a payment item, is opened as a new item of payment 7 through the negated
        // key. Every other definition opens with key 0, and start receives the record id the
        // definition chose.
        const EditDefinition d = open(number, &start, number == 25 ? -payment : 0);
        QVERIFY(!d.table.isEmpty());
        EditRecordCore core(db);
        core.SetDefinition(d);
        QString error;
        QVERIFY2(core.Load(start, &error), qPrintable(error));
        QHash<int, QString> expected;
        int firstText = -1;
        // Fills each writable field whose kind sample knows and records what the reload must show.
        // Read-only fields and unknown kinds keep their values.
        for (int i = 0; i < core.fieldCount(); ++i) {
            QString typed, shown;
            if (core.fieldReadOnly(i) || !sample(core, i, &typed, &shown))
                continue;
            core.setText(i, typed);
            expected.insert(i, shown);
            // The first plain or memo field is remembered for the change step, because any short
            // text fits such a column.
            if (firstText < 0 && (core.field(i).kind.isEmpty() || core.field(i).kind == QLatin1String("memo")))
                firstText = i;
        }
        // Every catalogue definition is expected to have such a field; without one the change step
        // would have nothing to edit.
        QVERIFY(firstText >= 0);
        QVERIFY2(core.Save(&error), qPrintable(error));
        const int key = core.recordId();
        // Save stores the new key in the core, and a positive id shows that an insert happened.
        QVERIFY(key > 0);

        // A fresh core opened with the saved key, so the comparison runs against what the database
        // returns and not against state left in core.
        EditRecordCore again(db);
        again.SetDefinition(open(number, nullptr, key));
        QVERIFY2(again.Load(key, &error), qPrintable(error));
        // Compares shown texts, so each conversion is checked in both directions: comma to point
        // on write and scale padding on read, as with 12,5 coming back as 12.500.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(again.text(it.key()) == it.value(),
                     qPrintable(again.field(it.key()).column + QStringLiteral(": ") + again.text(it.key()) + QStringLiteral(" != ") + it.value()));
        // When the definition shows audit data, the created line must start with its label and end
        // with the description of user 1, the session user who saved it.
        if (d.showAudit)
            QVERIFY(again.createdLine().startsWith(QStringLiteral("Vytvořil : "))
                    && again.createdLine().endsWith(QStringLiteral(" - ") + db.SelectStr(QStringLiteral("select popis from uzivatel where uzivatel_id=1"))));

        // The replacement text is cut to the column's size, so a column shorter than the word
        // still accepts it.
        const QString changed = QStringLiteral("Změna").left(again.columnInfo(again.field(firstText).column).size);
        again.setText(firstText, changed);
        QVERIFY2(again.Save(&error), qPrintable(error));
        // Saving a loaded record updates it in place and keeps its key rather than inserting a
        // second row.
        QCOMPARE(again.recordId(), key);
        EditRecordCore third(db);
        third.SetDefinition(open(number, nullptr, key));
        QVERIFY(third.Load(key, &error));
        QCOMPARE(third.text(firstText), changed);

        QVERIFY2(third.Delete(&error), qPrintable(error));
        EditRecordCore gone(db);
        gone.SetDefinition(open(number, nullptr, key));
        // After Delete a new core cannot load the key, and Load reports text 1050.
        // loadingWithoutItsUsersOrTheRecord expects the same text for a record that another
        // connection removed.
        QVERIFY(!gone.Load(key, &error));
        QCOMPARE(error, LangText(1050));
    }

    // What each kind writes for what was typed, and what it refuses.
    void kinds_data() {
        // Each row puts one field of the given kind on a ZB_ZBOZI column. literal is the SQL text
        // that sqlValue must build, and NULL is the expected result for empty input of most
        // numeric kinds.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("literal"); // empty: the check refuses
        // Spaces around an integer are dropped.
        QTest::newRow("integer") << "integer" << "POCET" << " 12 " << "12";
        QTest::newRow("integer empty is NULL") << "integer" << "POCET" << "" << "NULL";
        // An integer accepts a comma fraction only when the fraction is zero: 12,0 is written as
        // 12 and 1,5 is refused.
        QTest::newRow("integer with zero decimals") << "integer" << "POCET" << "12,0" << "12";
        QTest::newRow("integer with a fraction") << "integer" << "POCET" << "1,5" << "";
        QTest::newRow("integer text") << "integer" << "POCET" << "12 ks" << "";
        // Eleven digits are refused as too large for the integer check.
        QTest::newRow("integer too large") << "integer" << "POCET" << "99999999999" << "";
        // Bar-code integers drop their leading zeros: 0042 is written as 42.
        QTest::newRow("bar code") << "integer_bar_code" << "POCET" << "0042" << "42";
        QTest::newRow("decimal comma") << "decimal" << "N_CENA" << "12,5" << "12.5";
        // Spaces between thousands are removed and trailing zeros dropped, so 1 234,50 becomes
        // 1234.5. ,5 gains its leading zero as 0.5.
        QTest::newRow("decimal thousands") << "decimal" << "N_CENA" << "1 234,50" << "1234.5";
        QTest::newRow("decimal point first") << "decimal" << "N_CENA" << ",5" << "0.5";
        QTest::newRow("decimal negative") << "decimal" << "N_CENA" << "-0,10" << "-0.1";
        QTest::newRow("decimal empty is NULL") << "decimal" << "N_CENA" << "" << "NULL";
        // An exponent is refused even though the text is a number in C notation.
        QTest::newRow("decimal exponent") << "decimal" << "N_CENA" << "1e5" << "";
        QTest::newRow("decimal two commas") << "decimal" << "N_CENA" << "1,2,3" << "";
        // The expected literal comes from DateTextToSQL itself, so this row checks that the kind
        // uses that conversion and leaves its output format aside.
        QTest::newRow("date") << "date" << "N_DATUM" << "1.2.2024" << DateTextToSQL(QStringLiteral("1.2.2024"));
        // A date mask left blank, with only its dots and spaces, is NULL and not an error.
        QTest::newRow("date empty mask") << "date" << "N_DATUM" << "  .  .    " << "NULL";
        // 31 February is refused even though each part is in its own range; mkdate likewise
        // refuses month 13.
        QTest::newRow("date invalid") << "date" << "N_DATUM" << "31.2.2024" << "";
        QTest::newRow("mkdate invalid") << "mkdate" << "N_DATUM" << "1.13.2024" << "";
        // Checkboxes always write a quoted "1" or "0", never NULL, so an empty box is "0".
        QTest::newRow("checkbox on") << "checkbox" << "SLUZBY" << "1" << "\"1\"";
        QTest::newRow("checkbox off") << "checkbox" << "SLUZBY" << "" << "\"0\"";
        // comboboxdb writes NULL when nothing is chosen, while comboboxdb0 writes 0.
        QTest::newRow("comboboxdb none") << "comboboxdb" << "ZB_MJ_ID" << "" << "NULL";
        QTest::newRow("comboboxdb0 none") << "comboboxdb0" << "DODAVATEL_ID" << "0" << "0";
        QTest::newRow("comboboxid") << "comboboxid" << "ZB_MJ_ID" << "4" << "4";
        // Text is written in double quotes with each embedded quote doubled.
        QTest::newRow("text with quotes") << "" << "NAZEV" << "a \"b\"" << "\"a \"\"b\"\"\"";
        // CISLO holds 15 characters: 15 are accepted and 16 are refused.
        QTest::newRow("text at its size") << "" << "CISLO" << QString(15, QLatin1Char('x')) << QLatin1Char('"') + QString(15, QLatin1Char('x')) + QLatin1Char('"');
        QTest::newRow("text too long") << "" << "CISLO" << QString(16, QLatin1Char('x')) << "";
        QTest::newRow("from db list") << "comboboxfromdb" << "ZAKAZKA" << "Z-1" << "\"Z-1\"";
    }
    void kinds() {
        QFETCH(QString, kind);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, literal);
        EditDefinition d;
        d.table = QStringLiteral("ZB_ZBOZI");
        d.key = QStringLiteral("ZB_ZBOZI_ID");
        // A bare definition holding one field: the column doubles as its caption, the kind comes
        // from the row, and the parameter is empty.
        NazvyPoliAdd(d, 0, 0, 0, 0, column, column, kind, {}, 0);
        EditRecordCore core(db);
        core.SetDefinition(d);
        core.ResetToNew();
        core.setText(0, typed);
        // checkField returns an empty string when the value is accepted, so its emptiness must
        // match whether the row expects a literal.
        QCOMPARE(core.checkField(0).isEmpty(), !literal.isEmpty());
        // sqlValue is compared only for accepted input, because refused rows have no literal.
        if (!literal.isEmpty())
            QCOMPARE(core.sqlValue(0), literal);
    }

    void newRecordValuesAndShownValues() {
        EditDefinition d;
        d.table = QStringLiteral("ZB_ZBOZI");
        d.key = QStringLiteral("ZB_ZBOZI_ID");
        // Defaults are nested AddDefaultValue calls. The NAZEV value carries a bar, an equals sign
        // and a backslash to show that escaping survives into ResetToNew.
        d.defaults = AddDefaultValue(AddDefaultValue({}, QStringLiteral("NAZEV"), QStringLiteral("a|b=c\\d")), QStringLiteral("SLUZBY"), QStringLiteral("1"));
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("NAZEV"), {}, {}, {}, 0);
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("POCET"), {}, QStringLiteral("integer"), {}, 0);
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("SLUZBY"), {}, QStringLiteral("checkbox"), {}, 0);
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("DODAVATEL_ID"), {}, QStringLiteral("comboboxdb0"), {}, 0);
        // X has a kind starting with '>', and the checks at the end show that it is neither
        // selected nor inserted. The parameter is the fixed text it shows.
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("X"), {}, QStringLiteral(">edit_ro"), QStringLiteral("pevný"), 0);
        // edit_id_ro takes "id;text": the text after the semicolon is shown, and the id before it
        // is what sqlValue writes.
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("JF_ID"), {}, QStringLiteral("edit_id_ro"), QStringLiteral("12;Faktura 12"), 0);
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("HMOTNOST"), {}, QStringLiteral("decimal"), {}, 0);
        EditRecordCore core(db);
        core.SetDefinition(d);
        core.ResetToNew();
        QCOMPARE(core.text(0), QStringLiteral("a|b=c\\d"));
        // A new integer field without a default shows 0, and so does the comboboxdb0 field.
        QCOMPARE(core.text(1), QStringLiteral("0"));
        QCOMPARE(core.text(2), QStringLiteral("1"));
        QCOMPARE(core.text(3), QStringLiteral("0"));
        QCOMPARE(core.text(4), QStringLiteral("pevný"));
        QCOMPARE(core.text(5), QStringLiteral("Faktura 12"));
        QCOMPARE(core.sqlValue(5), QStringLiteral("12"));
        // A stored 12.5 in a column of scale 3 shows with three decimals.
        QCOMPARE(core.shownValue(6, QStringLiteral("12.5"), false), QStringLiteral("12.500"));
        // With the flag set, an empty stored value shows as an empty string rather than a zero
        // with decimals.
        QCOMPARE(core.shownValue(6, {}, true), QString());
        // The column that is no column is neither selected nor written.
        QVERIFY(!core.selectStatement(3).contains(QLatin1String("X,")));
        QVERIFY(!core.insertStatement(0).contains(QLatin1String(",X")));
        // The insert ends with a returning clause for the key column; newKeyComesFromTheInsert
        // relies on the key the insert reports.
        QVERIFY(core.insertStatement(0).endsWith(QLatin1String(" returning ZB_ZBOZI_ID;")));
    }

    void defaultValuesText_data() {
        QTest::addColumn<QString>("defaults");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("found");
        // Defaults are bar-separated NAME=value entries, and a backslash escapes a bar, an equals
        // sign or itself.
        QTest::newRow("plain") << "|A=1|B=dva|" << "B" << "dva" << true;
        // When a name appears twice, the first entry wins.
        QTest::newRow("first wins") << "|A=1|A=2|" << "A" << "1" << true;
        // Names are matched without regard to case.
        QTest::newRow("case of the name") << "|Datum=1.1.2024|" << "DATUM" << "1.1.2024" << true;
        QTest::newRow("no leading bar") << "A=1|B=2" << "A" << "1" << true;
        QTest::newRow("missing") << "|A=1|" << "B" << "" << false;
        // A name followed by '=' and nothing else is found with an empty value, which differs from
        // a missing name: f tells the two apart.
        QTest::newRow("empty value") << "|A=|B=2|" << "A" << "" << true;
        QTest::newRow("escaped bar and equals") << "|T=a\\|b\\=c|U=1|" << "T" << "a|b=c" << true;
        QTest::newRow("escaped backslash") << "|T=c:\\\\x|" << "T" << "c:\\x" << true;
        // An escaped "|B=" inside T's value is not taken as an entry, so B resolves to 2 and not
        // to 9.
        QTest::newRow("name inside a value") << "|T=x\\|B\\=9|B=2|" << "B" << "2" << true;
        // Only the first unescaped '=' separates the name from the value.
        QTest::newRow("equals in value") << "|T=a=b|" << "T" << "a=b" << true;
    }
    void defaultValuesText() {
        QFETCH(QString, defaults);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(bool, found);
        bool f = false;
        QCOMPARE(DefaultValue(defaults, column, &f), value);
        QCOMPARE(f, found);
        // What AddDefaultValue writes reads back as it was.
        const QString odd = QStringLiteral("|x=y\\z|");
        // Appending NEW must give odd back unchanged and must leave the row's own column reading
        // as before, including the missing and duplicate cases.
        QCOMPARE(DefaultValue(AddDefaultValue(defaults, QStringLiteral("NEW"), odd), QStringLiteral("NEW")), odd);
        QCOMPARE(DefaultValue(AddDefaultValue(defaults, QStringLiteral("NEW"), odd), column), value);
    }

    // Each formula reads what the ones before it wrote: a chain across three fields.
    void formulaChain() {
        EditDefinition d;
        d.table = QStringLiteral("ZB_ZBOZI");
        d.key = QStringLiteral("ZB_ZBOZI_ID");
        // POCET is an integer field and the others are decimals. Each column's scale decides how
        // many decimals the results show.
        for (const char *c : {"POCET", "N_CENA", "P_CENA", "ZISK", "HMOTNOST"})
            NazvyPoliAdd(d, 0, 0, 0, 0, QLatin1String(c), {}, QLatin1String(c) == QLatin1String("POCET") ? QStringLiteral("integer") : QStringLiteral("decimal"), {}, 0);
        // The formulas run in list order, so each one sees what the earlier ones wrote. With POCET
        // 4: N_CENA = 4·2.5 = 10, P_CENA = 11, ZISK = 11 − 10 = 1, and HMOTNOST = 1/(4 − 5) = −1.
        d.formulas = {QStringLiteral("P[N_CENA]=P[POCET]*2.5"), QStringLiteral("P[P_CENA]=P[N_CENA]+1"), QStringLiteral("P[ZISK]=P[P_CENA]-P[N_CENA]"),
                      QStringLiteral("P[HMOTNOST]=1/(P[POCET]-5)")};
        EditRecordCore core(db);
        core.SetDefinition(d);
        core.ResetToNew();
        // A new record needs no recompute until a field that a formula names has been changed.
        QVERIFY(!core.recomputeNeeded());
        core.setText(0, QStringLiteral("4"));
        QVERIFY(core.recomputeNeeded());
        // Recompute returns an empty string when every formula succeeded.
        QCOMPARE(core.Recompute(), QString());
        QCOMPARE(core.text(1), QStringLiteral("10.00"));
        QCOMPARE(core.text(2), QStringLiteral("11.00"));
        QCOMPARE(core.text(3), QStringLiteral("1.00"));
        // HMOTNOST shows three decimals and the other results two, following their columns'
        // scales.
        QCOMPARE(core.text(4), QStringLiteral("-1.000"));
        // A failing formula stores 0.
        core.setText(0, QStringLiteral("5"));
        core.Recompute();
        QCOMPARE(core.text(4), QStringLiteral("0.000"));
        // Saving recomputes when a named field changed.
        core.setText(0, QStringLiteral("2"));
        QString error;
        QVERIFY2(core.Save(&error), qPrintable(error));
        QCOMPARE(db.SelectStr(QStringLiteral("select P_CENA from ZB_ZBOZI where ZB_ZBOZI_ID=") + QString::number(core.recordId())).toDouble(), 6.0);
        // A target that names no field is reported with the formula; the others still run.
        d.formulas = {QStringLiteral("P[NENI]=1"), QStringLiteral("P[ZISK]=3")};
        // SetDefinition replaces the formula list on the same core, and ResetToNew starts a new
        // record under it.
        core.SetDefinition(d);
        core.ResetToNew();
        const QString problem = core.Recompute();
        QVERIFY(problem.contains(QLatin1String("P[NENI]=1")));
        QCOMPARE(core.text(3), QStringLiteral("3.00"));
        // A "," typed in a field counts as a decimal point.
        d.formulas = {QStringLiteral("P[ZISK]=P[N_CENA]*2")};
        core.SetDefinition(d);
        core.ResetToNew();
        core.setText(1, QStringLiteral("1,5"));
        core.Recompute();
        QCOMPARE(core.text(3), QStringLiteral("3.00"));
    }

    // The worked example of the issued-invoice formulas (rounding mode 2).
    void invoiceFormulas() {
        // Definition 27's fields, with their formula list replaced by the built-in JF list in
        // rounding mode 2.
        EditDefinition d = open(27);
        d.formulas = BuiltInFormulas(QStringLiteral("JF"), 2);
        EditRecordCore core(db);
        core.SetDefinition(d);
        core.ResetToNew();
        auto set = [&](const char *c, const char *v) { core.setText(core.fieldIndex(QLatin1String(c)), QLatin1String(v)); };
        auto get = [&](const char *c) { return core.text(core.fieldIndex(QLatin1String(c))); };
        set("ZAKLAD_0", "0");
        set("ZAKLAD_1", "1234,56");
        set("PROCENTO_1", "19");
        set("ZAKLAD_2", "0");
        set("NAKLADY", "1000");
        // Unrounded values: DPH_1 = 1234.56·19/100 = 234.5664, shown as 234.60 under mode 2;
        // ZISK_CASTKA = 1234.56 − 1000 = 234.56; ZISK_PROC = 234.56/1000·100 = 23.456, shown as
        // 23.46. The total with VAT of 1469.50 also comes out of mode 2's rounding.
        core.Recompute();
        QCOMPARE(get("DPH_1"), QStringLiteral("234.60"));
        QCOMPARE(get("ZAKLAD_CELKEM"), QStringLiteral("1234.56"));
        QCOMPARE(get("S_DPH_CELKEM"), QStringLiteral("1469.50"));
        QCOMPARE(get("ZISK_CASTKA"), QStringLiteral("234.56"));
        QCOMPARE(get("ZISK_PROC"), QStringLiteral("23.46"));
        set("NAKLADY", "0");
        core.Recompute();
        // With no costs the profit percentage shows 0.00 and not an error.
        QCOMPARE(get("ZISK_PROC"), QStringLiteral("0.00"));
        QCOMPARE(BuiltInFormulas(QStringLiteral("JF_FADO"), 4).size(), 3);
        // In mode 1 the first formula is the plain VAT product, with no rounding in its text.
        QCOMPARE(BuiltInFormulas(QStringLiteral("JF"), 1).first(), QStringLiteral("P[DPH_1]=(P[ZAKLAD_1]*(P[PROCENTO_1]/100))"));
    }

    void nextDocumentNumber_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("next");
        // Only the trailing run of digits is incremented, and it keeps its width: FA015 becomes
        // FA016.
        QTest::newRow("FA015") << "FA015" << "FA016";
        // A carry out of the run wraps within its width instead of adding a digit: 99 becomes 00,
        // and A9 becomes A0.
        QTest::newRow("99") << "99" << "00";
        QTest::newRow("A9") << "A9" << "A0";
        // Text without trailing digits, the empty text included, comes back unchanged.
        QTest::newRow("no digits") << "FA" << "FA";
        QTest::newRow("empty") << "" << "";
        // A run of 25 digits, longer than a 64-bit integer holds, still carries correctly: …099
        // becomes …100.
        QTest::newRow("long run") << "2024000000000000000000099" << "2024000000000000000000100";
    }
    void nextDocumentNumber() {
        QFETCH(QString, last);
        QFETCH(QString, next);
        QCOMPARE(NextDocumentNumber(last), next);
    }

    void invoicePreparation() {
        // The update below has no where clause, so a row is created first if the table is empty.
        if (db.SelectInt(QStringLiteral("select count(*) from JF_CONF")) == 0)
            exec(QStringLiteral("insert into JF_CONF(JF_CONF_ID) values(1)"));
        // The asserts below depend on these settings: rates 21 and 12, a due date 14 days out, a
        // VAT payer without the right to change rates, and text 10, whose body holds a bar and an
        // equals sign.
        exec(QStringLiteral("update JF_CONF set NABIZET_CISLO=1,NABIZET_TEXTY=1,PROCENTO_1=21,PROCENTO_2=12,POCET_DNI_SPLATNOSTI=14,DPH_AN=1,"
                            "PRAVO_MENIT_PROC_DPH=0,NAZEV_FAKTURY_10=\"Servis\",TEXT_FAKTURY_10=\"Servis | a=b\""));
        // The last invoice FA015 is type 0 and the last proforma ZF7 is type 1, so a new invoice
        // expects FA016 and a proforma ZF8.
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU) values(901,\"FA015\",0)"));
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU) values(902,\"ZF7\",1)"));
        EditOpening o;
        o.number = 27;
        QStringList offered;
        // chooseText receives the offered lines and returns the index of the chosen one. 9 is the
        // tenth line, text 10.
        o.chooseText = [&](const QStringList &lines) {
            offered = lines;
            return 9;
        };
        EditDefinition d = ApplyEditDefinition(db, o);
        // Ten lines are offered, each labelled by its number and its NAZEV_FAKTURY value.
        QCOMPARE(offered.size(), 10);
        QCOMPARE(offered.last(), QStringLiteral("10 - Servis"));
        EditRecordCore core(db);
        core.SetDefinition(d);
        core.ResetToNew();
        auto get = [&](const char *c) { return core.text(core.fieldIndex(QLatin1String(c))); };
        QCOMPARE(get("CISLO"), QStringLiteral("FA016"));
        // The chosen text's body is copied exactly, bar and equals sign included.
        QCOMPARE(get("TEXT_FAKTURY"), QStringLiteral("Servis | a=b"));
        QCOMPARE(get("PROCENTO_1"), QStringLiteral("21"));
        // The due date is today plus the configured 14 days, in d.M.yyyy form.
        QCOMPARE(get("DATUM_SPLATNOSTI"), QDate::currentDate().addDays(14).toString(QStringLiteral("d.M.yyyy")));
        // A VAT payer without the right to change rates types bases but not rates.
        QVERIFY(core.fieldReadOnly(core.fieldIndex(QStringLiteral("PROCENTO_1"))));
        QVERIFY(!core.fieldReadOnly(core.fieldIndex(QStringLiteral("ZAKLAD_1"))));
        // DPH_1 is read-only as well; of these fields only the bases and the number are typed on a
        // new invoice.
        QVERIFY(core.fieldReadOnly(core.fieldIndex(QStringLiteral("DPH_1"))));
        QVERIFY(!core.fieldReadOnly(core.fieldIndex(QStringLiteral("CISLO"))));
        core.setText(core.fieldIndex(QStringLiteral("ZAKLAD_1")), QStringLiteral("100"));
        QString error;
        QVERIFY2(core.Save(&error), qPrintable(error));
        QCOMPARE(db.SelectInt(QStringLiteral("select TYP_DOKLADU from JF where JF_ID=") + QString::number(core.recordId())), 0);
        // Saving writes type 0 and recomputes the formulas: a base of 100 at 21% gives a total of
        // 121.
        QCOMPARE(db.SelectFloat(QStringLiteral("select S_DPH_CELKEM from JF where JF_ID=") + QString::number(core.recordId())), 121.0);
        EditRecordCore existing(db);
        existing.SetDefinition(open(27, nullptr, core.recordId()));
        QVERIFY(existing.Load(core.recordId(), &error));
        // CISLO can be typed on a new invoice but is read-only once the invoice has been loaded
        // from the database.
        QVERIFY(existing.fieldReadOnly(existing.fieldIndex(QStringLiteral("CISLO"))));
        // The proforma invoice counts from its own last number; a non-payer types neither.
        exec(QStringLiteral("update JF_CONF set DPH_AN=0,NABIZET_TEXTY=0"));
        // Opened after switching to a non-payer, definition 29 has no tax-date field and captions
        // the due date Platnost.
        EditDefinition pf = open(29);
        QCOMPARE(pf.fieldIndex(QStringLiteral("DATUM_ZDANITELNEHO_PLNENI")), -1);
        QCOMPARE(pf.fields[pf.fieldIndex(QStringLiteral("DATUM_SPLATNOSTI"))].caption, QStringLiteral("Platnost"));
        EditRecordCore proforma(db);
        proforma.SetDefinition(pf);
        proforma.ResetToNew();
        QCOMPARE(proforma.text(proforma.fieldIndex(QStringLiteral("CISLO"))), QStringLiteral("ZF8"));
        QVERIFY(proforma.fieldReadOnly(proforma.fieldIndex(QStringLiteral("ZAKLAD_1"))));
        // The proforma's insert writes TYP_DOKLADU explicitly.
        QVERIFY(proforma.insertStatement(0).contains(QLatin1String(",TYP_DOKLADU,")));
        // Clears JF and turns number offering off, so no later slot inherits these invoices or
        // that setting.
        exec(QStringLiteral("delete from JF"));
        exec(QStringLiteral("update JF_CONF set NABIZET_CISLO=0"));
    }

    // A payment item opened from its payment takes the payment's values and offers its texts.
    void paymentItemFromItsParent() {
        // Two items of payment 7, whose texts the item's TEXT combo is expected to offer.
        exec(QStringLiteral("insert into PRAV_PL_R(PRAV_PL_R_ID,PRAV_PL_H_ID,TEXT) values(501,7,\"Leden\")"));
        exec(QStringLiteral("insert into PRAV_PL_R(PRAV_PL_R_ID,PRAV_PL_H_ID,TEXT) values(502,7,\"Únor\")"));
        int id = 0;
        // Opening with -7 means a new item of payment 7; the record id that comes back is 0, so
        // there is nothing to load.
        EditDefinition d = open(25, &id, -7);
        QCOMPARE(id, 0);
        const EditField &text = d.fields[d.fieldIndex(QStringLiteral("TEXT"))];
        QCOMPARE(text.kind, QStringLiteral("comboboxfromdb"));
        // The combo's parameter is a query, and running it lists the payment's existing texts in
        // the order Únor, Leden.
        QCOMPARE(db.SelectColumn(text.parameter, QStringLiteral(",")), QStringLiteral("Únor,Leden"));
        EditRecordCore core(db);
        core.SetDefinition(d);
        core.ResetToNew();
        // The new item takes the head's values, here the variable symbol with its bar and the
        // supplier account.
        QCOMPARE(core.text(core.fieldIndex(QStringLiteral("VAR_SYM"))), QStringLiteral("2024|7"));
        QCOMPARE(core.text(core.fieldIndex(QStringLiteral("BU_DODAVATELE"))), QStringLiteral("123/0100"));
        QString error;
        QVERIFY2(core.Save(&error), qPrintable(error));
        // The saved item is stored under parent key 7.
        QCOMPARE(db.SelectInt(QStringLiteral("select PRAV_PL_H_ID from PRAV_PL_R where PRAV_PL_R_ID=") + QString::number(core.recordId())), 7);
        // The payment's sums, and the dependency message when it is deleted.
        exec(QStringLiteral("update PRAV_PL_R set PREDPIS=100,PLATBA=30 where PRAV_PL_H_ID=7"));
        EditRecordCore head(db);
        head.SetDefinition(open(24, nullptr, 7));
        QVERIFY(head.Load(7, &error));
        QCOMPARE(head.computedLabelText(0).toDouble(), 300.0);
        QCOMPARE(head.computedLabelText(2).toDouble(), -210.0);
        // Deleting the head is refused while items depend on it, with the message below, and the
        // head row stays in place.
        QVERIFY(!head.Delete(&error));
        QCOMPARE(error, QStringLiteral("Záznam nelze smazat, protože je na něm závislý jiný záznam !"));
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from PRAV_PL_H where PRAV_PL_H_ID=7")), 1);
        EditRecordCore fresh(db);
        fresh.SetDefinition(open(24));
        fresh.ResetToNew();
        // A new head has nothing to sum, and its label shows 0 rather than an empty text.
        QCOMPARE(fresh.computedLabelText(0), QStringLiteral("0"));
    }

    void intervalPair_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("count");
        // Counts are whole units from the start date to the end date, rounded to the nearest unit:
        // 19/12 ≈ 1.58 gives 2 years and 17/12 ≈ 1.42 gives 1.
        QTest::newRow("two years") << QDate(2024, 1, 1) << QDate(2026, 1, 1) << "R" << 2;
        QTest::newRow("half a year in months") << QDate(2024, 1, 1) << QDate(2024, 7, 1) << "M" << 6;
        QTest::newRow("19 months in years") << QDate(2024, 1, 1) << QDate(2025, 8, 1) << "R" << 2;
        QTest::newRow("17 months in years") << QDate(2024, 1, 1) << QDate(2025, 6, 1) << "R" << 1;
        // Reversed dates give a negative count.
        QTest::newRow("backwards") << QDate(2024, 7, 1) << QDate(2024, 1, 1) << "M" << -6;
    }
    void intervalPair() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, unit);
        QFETCH(int, count);
        QCOMPARE(IntervalCount(from, to, unit), count);
        // Adding a period clamps to the last day of the month: 31 January 2024 plus a month is 29
        // February, and 29 February plus a year is 28 February 2025.
        QCOMPARE(IntervalEnd(QDate(2024, 1, 31), 1, QStringLiteral("M")), QDate(2024, 2, 29));
        QCOMPARE(IntervalEnd(QDate(2024, 2, 29), 1, QStringLiteral("R")), QDate(2025, 2, 28));
        // In the inspection editor the spin box moves the next inspection date.
        EditOpening o;
        // Definition 11 is opened with the unit of the row under test as its period type.
        o.number = 11;
        o.inspectionPeriodType = unit;
        EditRecordCore core(db);
        core.SetDefinition(ApplyEditDefinition(db, o));
        core.ResetToNew();
        // DATUM_REVIZE is set first, and setIntervalCount then derives DATUM_DALSI_REVIZE from it,
        // so the two calls cannot be swapped.
        core.setText(core.fieldIndex(QStringLiteral("DATUM_REVIZE")), from.toString(QStringLiteral("d.M.yyyy")));
        core.setIntervalCount(count);
        QCOMPARE(core.text(core.fieldIndex(QStringLiteral("DATUM_DALSI_REVIZE"))),
                 IntervalEnd(from, count, unit).toString(QStringLiteral("d.M.yyyy")));
        // intervalCount reads back the count just set, negative counts included.
        QCOMPARE(core.intervalCount(), count);
    }

    void rightsOfTheRecord() {
        // Group 5 exists, but the session user belongs only to group 1.
        exec(QStringLiteral("insert into uzivskupina(uzivskupina_id,popis) values(5,\"Jiná\")"));
        exec(QStringLiteral("insert into ZAKAZKY(ZAKAZKY_ID,ZAKAZKA) values(300,\"Z300\")"));
        // Edit, delete and administer name group 5 and the read right is 0. User 1 can still open
        // the record but must not change or delete it.
        exec(QStringLiteral("insert into EVIDENCE_REVIZI(EVIDENCE_REVIZI_ID,CISLO,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT) values(301,\"R1\",0,5,5,5)"));
        QString error;
        EditRecordCore core(db);
        core.SetDefinition(open(11, nullptr, 301));
        QVERIFY(core.Load(301, &error));
        QVERIFY(core.readOnly());
        QVERIFY(!core.canDelete());
        QVERIFY(!core.Save(&error));
        // Save on a read-only record fails with text 1023, and Delete fails with text 1025.
        QCOMPARE(error, LangText(1023));
        QVERIFY(!core.Delete(&error));
        QCOMPARE(error, LangText(1025));
        // Edit moves to group 1 and delete to 0; after a reload the same core allows both.
        exec(QStringLiteral("update EVIDENCE_REVIZI set F_EDITOVAT=1,F_SMAZAT=0 where EVIDENCE_REVIZI_ID=301"));
        // Load reads the rights again, so the core that was read-only becomes writable.
        QVERIFY(core.Load(301, &error));
        QVERIFY(!core.readOnly());
        QVERIFY(core.canDelete());
        // A new record gets the user's default group in every right.
        core.ResetToNew();
        QCOMPARE(core.rightsGroup(0), 1);
        QCOMPARE(core.rightsGroup(3), 1);
        // Viewing only (a record another user has open) is read-only whatever the rights.
        QVERIFY(core.Load(301, &error));
        core.setViewOnly(true);
        QVERIFY(core.readOnly() && !core.canDelete());
    }

    // The created/changed line joins the users with left joins: a record whose users are gone
    // still opens; a record that is gone does not open as a new one.
    void loadingWithoutItsUsersOrTheRecord() {
        // VYTVORIL_KDO and EDITOVAL_KDO hold users 77 and 78, which the test never creates.
        exec(QStringLiteral("insert into ZAKAZKY(ZAKAZKY_ID,ZAKAZKA,VYTVORIL_KDO,EDITOVAL_KDO) values(310,\"Z310\",77,78)"));
        QString error;
        EditRecordCore core(db);
        core.SetDefinition(open(65, nullptr, 310));
        QVERIFY2(core.Load(310, &error), qPrintable(error));
        QCOMPARE(core.text(0), QStringLiteral("Z310"));
        // The user table is left-joined, so missing users give empty names instead of losing the
        // row.
        QVERIFY(core.selectStatement(310).contains(QLatin1String("left join uzivatel v")));
        // Key 311 was never inserted; Load fails with text 1050 instead of falling back to a new
        // record.
        QVERIFY(!core.Load(311, &error));
        QCOMPARE(error, LangText(1050));
        // Deleted by another station while shown: the save says so and writes nothing.
        QVERIFY(core.Load(310, &error));
        // The row is deleted behind the loaded core, as another station would do it.
        exec(QStringLiteral("delete from ZAKAZKY where ZAKAZKY_ID=310"));
        core.setText(0, QStringLiteral("Z311"));
        QVERIFY(!core.Save(&error));
        QCOMPARE(error, LangText(1050));
        // No Z311 row exists afterwards, so the failed update did not turn into an insert.
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from ZAKAZKY where ZAKAZKA=\"Z311\"")), 0);
    }

    // The key of a new record is the one the insert wrote, even where a trigger replaces it.
    void newKeyComesFromTheInsert() {
        // A before-insert trigger replaces the key with a value from the generator, so the only
        // key that can be correct afterwards is the one the insert reports.
        exec(QStringLiteral("CREATE TRIGGER ZKOUSKA_KLIC FOR PRAV_PL_H BEFORE INSERT AS BEGIN NEW.PRAV_PL_H_ID = GEN_ID(GEN_PRAV_PL_H_ID, 1000); END"));
        EditRecordCore core(db);
        core.SetDefinition(open(24));
        core.ResetToNew();
        core.setText(core.fieldIndex(QStringLiteral("TEXT")), QStringLiteral("S triggerem"));
        // The note is RTF stored in the POZNAMKA blob, and it must end up on the row whose key the
        // trigger chose.
        core.setNote(QByteArrayLiteral("{\\rtf1 Pozn\\'e1mka}"));
        QString error;
        QVERIFY2(core.Save(&error), qPrintable(error));
        // The trigger is dropped before the checks, so a failing compare does not leave it behind
        // for later slots.
        exec(QStringLiteral("DROP TRIGGER ZKOUSKA_KLIC"));
        const QString where = QStringLiteral(" from PRAV_PL_H where PRAV_PL_H_ID=") + QString::number(core.recordId());
        QCOMPARE(db.SelectStr(QStringLiteral("select TEXT") + where), QStringLiteral("S triggerem"));
        QCOMPARE(db.LoadBlob(QStringLiteral("select POZNAMKA") + where, QStringLiteral("POZNAMKA")), QByteArrayLiteral("{\\rtf1 Pozn\\'e1mka}"));
    }

    // A field that is invalid stops the save with text 1024 and the field, and writes nothing.
    void invalidFieldWritesNothing() {
        EditRecordCore core(db);
        core.SetDefinition(open(48));
        core.ResetToNew();
        core.setText(core.fieldIndex(QStringLiteral("NAZEV")), QStringLiteral("Nic"));
        // Day 32 is out of range, so N_DATUM fails its check.
        core.setText(core.fieldIndex(QStringLiteral("N_DATUM")), QStringLiteral("32.1.2024"));
        const int before = db.SelectInt(QStringLiteral("select count(*) from ZB_ZBOZI"));
        QString error;
        int bad = -1;
        // The optional second argument receives the index of the field that failed.
        QVERIFY(!core.Save(&error, &bad));
        QCOMPARE(bad, core.fieldIndex(QStringLiteral("N_DATUM")));
        QVERIFY(error.startsWith(LangText(1024)));
        QVERIFY(error.contains(QLatin1String("N_DATUM")));
        // The row count is unchanged, so the fields are checked before anything is written.
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from ZB_ZBOZI")), before);
    }

    void timeFieldWithoutItsDate() {
        EditDefinition d;
        d.table = QStringLiteral("JU");
        d.key = QStringLiteral("JU_ID");
        // A mktime field's parameter names the date field it is combined with; the second CAS
        // names a field that does not exist.
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("DATUM"), {}, QStringLiteral("mkdate"), {}, 0);
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("CAS"), {}, QStringLiteral("mktime"), QStringLiteral("DATUM"), 0);
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("CAS"), {}, QStringLiteral("mktime"), QStringLiteral("NENI"), 0);
        EditRecordCore core(db);
        core.SetDefinition(d);
        core.ResetToNew();
        core.setText(0, QStringLiteral("2.3.2024"));
        core.setText(1, QStringLiteral("9:05"));
        core.setText(2, QStringLiteral("9:05"));
        // The time field's value is the timestamp built from its date field's text and its own
        // text.
        QCOMPARE(core.sqlValue(1), DateTimeToSQL(QStringLiteral("2.3.2024"), QStringLiteral("9:05")));
        QString error;
        // The missing date field is reported through the error argument, and the returned value is
        // not used.
        core.sqlValue(2, &error);
        QCOMPARE(error, QStringLiteral("Error \"NENI\" Field Not Found"));
    }

    void layoutRules() {
        EditDefinition d;
        // With all four numbers at 0 the fields are placed automatically: label at top 10 and left
        // 20, control at left 120, and each following field 25 lower.
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("A"), {}, {}, {}, 0);
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("B"), {}, {}, {}, 0);
        // C's -1 keeps it on B's row at top 35, and with 300 its control sits at left 400. D's
        // given numbers place its control at top 100 and left 70.
        NazvyPoliAdd(d, -1, 300, 0, 0, QStringLiteral("C"), {}, {}, {}, 0);
        NazvyPoliAdd(d, 100, 10, 0, 70, QStringLiteral("D"), {}, {}, {}, 0);
        QCOMPARE(d.fields[0].labelTop, 10);
        QCOMPARE(d.fields[0].labelLeft, 20);
        QCOMPARE(d.fields[0].controlLeft, 120);
        QCOMPARE(d.fields[1].labelTop, 35);
        QCOMPARE(d.fields[2].labelTop, 35);
        QCOMPARE(d.fields[2].controlLeft, 400);
        QCOMPARE(d.fields[3].controlTop, 100);
        QCOMPARE(d.fields[3].controlLeft, 70);
        // Ten labels are accepted; the eleventh is refused and leaves a problem text on the
        // definition.
        for (int i = 0; i < 10; ++i)
            QVERIFY(ADD_REC_LABELU(d, 0, 0, {}, 0, QStringLiteral("x")));
        QVERIFY(!ADD_REC_LABELU(d, 0, 0, {}, 0, QStringLiteral("x")));
        QCOMPARE(d.problem, QStringLiteral("Interní chyba! Překročen počet Labelu."));
        // Definitions 22, 26, 31, 66 and 67 are the Popis field alone; 23 and 42–47 add to it.
        for (int n : {22, 26, 31, 66, 67}) {
            const EditDefinition p = open(n);
            QCOMPARE(p.fields.size(), 1);
            QCOMPARE(p.fields[0].column, QStringLiteral("POPIS"));
        }
        for (int n : {23, 42, 43, 44, 45, 46, 47})
            QVERIFY(open(n).fields.size() > 1 && open(n).fields[0].column == QLatin1String("POPIS"));
        // Number 99 has no definition and gives an empty table.
        QVERIFY(open(99).table.isEmpty());
        // A generic table: one field per column, dates and whole numbers by type.
        const EditDefinition g = GenericTableDefinition(db, QStringLiteral("BU_VYPIS"));
        QCOMPARE(g.key, QStringLiteral("BU_VYPIS_ID"));
        QCOMPARE(g.fields[g.fieldIndex(QStringLiteral("DATUM"))].kind, QStringLiteral("mkdate"));
        QCOMPARE(g.fields[g.fieldIndex(QStringLiteral("BU_ID"))].kind, QStringLiteral("integer"));
    }

    // Placeholders are filled in the document's text; a "#" in a font table, a bookmark or a
    // control word's neighbourhood stays as it is.
    void printTemplate() {
        EditDefinition d;
        d.table = QStringLiteral("ZB_ZBOZI");
        d.key = QStringLiteral("ZB_ZBOZI_ID");
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("NAZEV"), QStringLiteral("Název"), {}, {}, 0);
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("POCET"), QStringLiteral("Počet"), QStringLiteral("integer"), {}, 0);
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("ZB_MJ_ID"), QStringLiteral("Jednotka"), QStringLiteral("comboboxdb"), {}, 0);
        EditRecordCore core(db);
        core.SetDefinition(d);
        core.ResetToNew();
        // The text holds a diacritic, a comma and braces, so the filled RTF has to escape it.
        core.setText(0, QStringLiteral("Žluť, a.s. {x}"));
        core.setText(1, QStringLiteral("5"));
        core.setText(2, QStringLiteral("3"));
        // The display function shows the unit combo by its text, kus, and every other field by its
        // stored text.
        const EditDisplayText display = [&](int i) { return i == 2 ? QStringLiteral("kus") : core.text(i); };
        auto fill = [&](const char *rtf) {
            // Each placeholder key found in the RTF is resolved against core through display.
            return FillEditTemplate(QByteArray(rtf), [&](const QString &key) { return EditTemplateValue(core, key, display); });
        };
        // Only the placeholder in the body text is replaced; the ones in the font table and the
        // bookmark keep their text. Non-ASCII letters come out as \' escapes and the braces as \{
        // and \}.
        QCOMPARE(fill("{\\rtf1{\\fonttbl{\\f0 Arial #n-NAZEV;}}{\\*\\bkmkstart \\\\#n-NAZEV;}\\f0 A: \\\\#n-NAZEV;\\par}"),
                 QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial #n-NAZEV;}}{\\*\\bkmkstart \\\\#n-NAZEV;}\\f0 A: \\'8elu\\'9d, a.s. \\{x\\}\\par}"));
        // By caption (its letters written as RTF escapes), by position with a part, the frame's form.
        QCOMPARE(fill("{\\rtf1 \\\\#p-Po\\'e8et; \\\\#c-1,2; #p-JEDNOTKA; #12;}"), QByteArray("{\\rtf1 5  a.s. \\{x\\} kus #12;}"));
        // Without its ";" in the same paragraph a placeholder is left alone.
        QCOMPARE(fill("{\\rtf1 #n-NAZEV\\par ;}"), QByteArray("{\\rtf1 #n-NAZEV\\par ;}"));
        // A name that matches no field is replaced by the name itself.
        QCOMPARE(fill("{\\rtf1 #n-NENI;}"), QByteArray("{\\rtf1 NENI}"));
        // One entry per field, each with its placeholder in n- form and its displayed value.
        const QList<EditTemplateField> fields = EditTemplateFields(core, display);
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields[2].placeholder, QStringLiteral("\\#n-ZB_MJ_ID;"));
        QCOMPARE(fields[2].value, QStringLiteral("kus"));
    }

    // A layout in the INI file takes precedence over the generated one and reads back as written.
    void layoutInTheIniFile() {
        QTemporaryDir dir;
        IniFile ini(dir.filePath(QStringLiteral("zorva.ini")));
        // A key outside the layout, checked at the end to show that erasing the layout leaves it
        // alone.
        QVERIFY(ini.writeString(QStringLiteral("MAIN"), QStringLiteral("net_mode"), QStringLiteral("0")));
        EditDefinition g = GenericTableDefinition(db, QStringLiteral("BU_CISELNIK_BANK"));
        QVERIFY(!ReadEditLayout(ini, g.table, g));
        EditDefinition mine = open(64);
        // A caption with a bar, equals sign, backslash and quotes, and a parameter with a bar, so
        // the INI escaping is exercised.
        mine.fields[1].caption = QStringLiteral("Kód | banky = \\ \"x\"");
        mine.fields[1].parameter = QStringLiteral("0;A|1;B");
        mine.fields[1].kind = QStringLiteral("comboboxid");
        // ReadEditLayout below reads the layout under g.table, so definition 64 is expected to
        // edit the same table as g.
        QVERIFY(WriteEditLayout(ini, mine));
        // Reopened from its path, so the check reads what was written to the file.
        IniFile again(ini.path());
        QVERIFY(ReadEditLayout(again, g.table, g));
        QCOMPARE(g.fields.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(g.fields[i].column, mine.fields[i].column);
            QCOMPARE(g.fields[i].caption, mine.fields[i].caption);
            QCOMPARE(g.fields[i].kind, mine.fields[i].kind);
            QCOMPARE(g.fields[i].parameter, mine.fields[i].parameter);
            QCOMPARE(g.fields[i].controlLeft, mine.fields[i].controlLeft);
            QCOMPARE(g.fields[i].labelTop, mine.fields[i].labelTop);
        }
        // The second INI line holds the first field's column under a zero-padded field number.
        QCOMPARE(EditLayoutIniLines(mine).value(1), QStringLiteral("POLE_001_NAZEV_POLE=NAZEV"));
        // System lines render each field as the NazvyPoliAdd call that would rebuild it: positions
        // first, then column and caption, with an empty kind and parameter left blank.
        QCOMPARE(EditLayoutSystemLines(mine).value(0), QStringLiteral("FormEdit[I].NazvyPoliAdd(10,20,10,120,NAZEV,Název,,,0);"));
        // After erasing, the next read of the layout fails again.
        EraseEditLayout(again, g.table);
        EditDefinition fresh = GenericTableDefinition(db, QStringLiteral("BU_CISELNIK_BANK"));
        QVERIFY(!ReadEditLayout(IniFile(ini.path()), fresh.table, fresh));
        QCOMPARE(IniFile(ini.path()).readString(QStringLiteral("MAIN"), QStringLiteral("net_mode")), QStringLiteral("0"));
    }

    // Link fields: loaded by their query, written as link rows in the save's transaction, and
    // taken away with the record.
    void linkFields() {
        exec(QStringLiteral("insert into adresar_zakl(adresar_zakl_id,nazev) values(801,\"Alfa\")"));
        exec(QStringLiteral("insert into adresar_zakl(adresar_zakl_id,nazev) values(802,\"Beta\")"));
        EditDefinition d;
        d.table = QStringLiteral("KU");
        d.key = QStringLiteral("KU_ID");
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("NAZEV"), {}, {}, {}, 0);
        // The parameter is split by bars into the query of choices, the link table with its
        // foreign column, and the query of the record's current links, with %d standing for its
        // key.
        NazvyPoliAdd(d, 0, 0, 0, 0, QStringLiteral("ADRESY"), {}, QStringLiteral(">spojlist"),
                     QStringLiteral("|select adresar_zakl_id as ID,nazev as TEXT from adresar_zakl|SPOJ_ADRESAR_ZAKL_KU;ADRESAR_ZAKL_ID|"
                                    "select a.adresar_zakl_id as ID,a.nazev as TEXT from adresar_zakl a join SPOJ_ADRESAR_ZAKL_KU s on "
                                    "s.adresar_zakl_id=a.adresar_zakl_id where s.ku_id=%d order by a.nazev"),
                     0);
        EditRecordCore core(db);
        core.SetDefinition(d);
        core.ResetToNew();
        core.setText(0, QStringLiteral("Schůzka"));
        // Link ids are a list framed by ';' and the shown text a list ended by ','; the two are
        // set together.
        core.setLinkIds(1, QStringLiteral(";801;802;"), QStringLiteral("Alfa,Beta,"));
        // The link field has no column, so the insert leaves it out, and the links are written by
        // statements of their own.
        QVERIFY(!core.insertStatement(0).contains(QLatin1String("ADRESY")));
        QString error;
        QVERIFY2(core.Save(&error), qPrintable(error));
        const int key = core.recordId();
        // For a saved key the links are rewritten whole: one delete of all the record's link rows,
        // then one insert per id.
        QCOMPARE(core.linkStatements(key, false),
                 (QStringList{QStringLiteral("delete from SPOJ_ADRESAR_ZAKL_KU where KU_ID=%1;").arg(key),
                              QStringLiteral("insert into SPOJ_ADRESAR_ZAKL_KU (KU_ID,ADRESAR_ZAKL_ID) values(%1,801);").arg(key),
                              QStringLiteral("insert into SPOJ_ADRESAR_ZAKL_KU (KU_ID,ADRESAR_ZAKL_ID) values(%1,802);").arg(key)}));
        EditRecordCore again(db);
        again.SetDefinition(d);
        QVERIFY(again.Load(key, &error));
        // Load fills both the ids and the text from the current-links query, ordered by name.
        QCOMPARE(again.linkIds(1), QStringLiteral(";801;802;"));
        QCOMPARE(again.text(1), QStringLiteral("Alfa,Beta,"));
        again.setLinkIds(1, QStringLiteral(";802;"), QStringLiteral("Beta,"));
        QVERIFY(again.Save(&error));
        // Saving with only 802 leaves exactly that one link row.
        QCOMPARE(db.SelectColumn(QStringLiteral("select ADRESAR_ZAKL_ID from SPOJ_ADRESAR_ZAKL_KU where KU_ID=%1").arg(key), QStringLiteral(",")),
                 QStringLiteral("802"));
        QVERIFY(again.Delete(&error));
        // Delete also removes the record's link rows.
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from SPOJ_ADRESAR_ZAKL_KU where KU_ID=%1").arg(key)), 0);
    }

    void code128_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("symbols");
        // 105 + 12·1 + 34·2 + 56·3 + 78·4 = 665 = 6·103 + 47
        QTest::newRow("even digits in set C") << "12345678" << 47 << 6;
        // 104 + 48 + 42·2 + 42·3 + 17·4 + 18·5 + 19·6 + 35·7 = 879 = 8·103 + 55
        QTest::newRow("letters in set B") << "PJJ123C" << 55 << 9;
        // 105 + 0 = 105 = 103 + 2
        QTest::newRow("zeros") << "00" << 2 << 3;
        // Empty text has no check symbol, which is -1, and no symbols.
        QTest::newRow("empty") << "" << -1 << 0;
    }
    void code128() {
        QFETCH(QString, text);
        QFETCH(int, check);
        QFETCH(int, symbols);
        QCOMPARE(Code128CheckSymbol(text), check);
        // The symbol count covers the start symbol, the data symbols and the check symbol but not
        // the stop symbol. "12345678" gives 1 + 4 digit pairs + 1 = 6, which the module count
        // below confirms.
        QCOMPARE(Code128Symbols(text).size(), symbols);
        if (text.isEmpty())
            return;
        // The drawn bars: the start symbol of the same code set, one symbol of 11 modules each,
        // and the stop symbol of 13.
        const QVector<bool> m = Code128Modules(text);
        QString bars;
        for (bool b : m)
            bars += b ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(bars.size(), 11 * symbols + 13);
        QCOMPARE(bars.left(11), text.at(0).isDigit() ? QStringLiteral("11010011100") : QStringLiteral("11010010000"));
        QCOMPARE(bars.right(13), QStringLiteral("1100011101011"));

        // The printed page draws every run of dark modules as one rectangle, nothing else.
        const QString page = Code128HtmlPage(text, 40, 12);
        // Counts runs of dark modules: a 1 at the start or right after a 0 begins a new run.
        int runs = 0;
        for (qsizetype i = 0; i < bars.size(); ++i)
            if (bars.at(i) == QLatin1Char('1') && (i == 0 || bars.at(i - 1) == QLatin1Char('0')))
                ++runs;
        QCOMPARE(page.count(QStringLiteral("<rect ")), runs);
        // The width argument 40 is written in millimetres with two decimals.
        QVERIFY(page.contains(QStringLiteral("width=\"40.00mm\"")));
    }

    void code128PageEscapesItsValue() {
        const QString page = Code128HtmlPage(QStringLiteral("A<b>&1"), 40, 12);
        // The text printed with the bars is HTML-escaped, so "<b>" appears only as entities and
        // never as a tag.
        QVERIFY(page.contains(QStringLiteral("A&lt;b&gt;&amp;1")));
        QVERIFY(!page.contains(QStringLiteral("<b>")));
    }
};

// Creates a QCoreApplication, not a GUI application, and runs the slots in declaration order.
QTEST_GUILESS_MAIN(TestEditRecord)
#include "tst_editrecord.moc"
