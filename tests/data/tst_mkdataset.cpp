#include "data/mkdataset.h"
#include "tests/support/fakeprompt.h"

#include <QtTest>

class TestMkDataset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row is checked in both directions, so every encoding must decode to the same items.
    // Quoting is expected for blanks, commas, quotes, CR LF, tabs and leading blanks, and an empty
    // line decodes to one empty item rather than none.
    void roundTrip_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("bare") << QStringList{"a", "b", "12"} << "a,b,12";
        QTest::newRow("blank quoted") << QStringList{"Jan Novák", "x"} << "\"Jan Novák\",x";
        QTest::newRow("comma quoted") << QStringList{"a,b"} << "\"a,b\"";
        QTest::newRow("quote doubled") << QStringList{"say \"hi\""} << "\"say \"\"hi\"\"\"";
        QTest::newRow("CR LF") << QStringList{"a\r\nb", "c"} << "\"a\r\nb\",c";
        QTest::newRow("tab") << QStringList{"a\tb"} << "\"a\tb\"";
        QTest::newRow("empty last") << QStringList{"a", ""} << "a,";
        QTest::newRow("empty first") << QStringList{"", "a"} << ",a";
        QTest::newRow("all empty") << QStringList{"", "", ""} << ",,";
        QTest::newRow("one empty item") << QStringList{""} << "";
        QTest::newRow("czech") << QStringList{"Žluťoučký", "kůň"} << "Žluťoučký,kůň";
        QTest::newRow("leading blank") << QStringList{" x"} << "\" x\"";
    }
    void roundTrip() {
        QFETCH(QStringList, items);
        QFETCH(QString, encoded);
        QCOMPARE(EncodeCommaLine(items), encoded);
        QCOMPARE(DecodeCommaLine(encoded), items);
    }

    // Blanks outside quotes are dropped. A trailing comma followed by blanks gives no empty last
    // item, unlike "a," in roundTrip, which decodes to two items.
    void decodeLenient_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("blanks between items") << "a ,  b" << QStringList{"a", "b"};
        QTest::newRow("bare item ends at blank") << "a b" << QStringList{"a", "b"};
        QTest::newRow("comma then blanks at end") << "a, " << QStringList{"a"};
        QTest::newRow("leading blanks") << "   a" << QStringList{"a"};
    }
    void decodeLenient() {
        QFETCH(QString, line);
        QFETCH(QStringList, items);
        QCOMPARE(DecodeCommaLine(line), items);
    }

    // Short rows are padded to the header's width: "1" under three columns reads as {"1","",""}.
    // An empty line under a one-column header still counts as a record.
    void rowsHaveHeaderWidth() {
        TMKDATASET ds;
        ds.lines() << "ID,NAZEV,POZN" << "1" << "2,x,";
        QCOMPARE(ds.Row(1), (QStringList{"1", "", ""}));
        QCOMPARE(ds.Row(2).size(), 3);
        TMKDATASET one;
        one.lines() << "NAZEV" << "";
        QCOMPARE(one.RecordCount(), 1);
        QCOMPARE(one.Row(1), QStringList{QString()});
        QCOMPARE(one.Value(1, 1), QString());
    }

    // FieldIndex ignores case and returns 0 for an unknown name. Quoted "12,5" reads as 12.5 with
    // its decimal comma, and AsFloatText pads it to 12 characters with two decimals. "5.3.2004" is
    // read day first, as 5 March 2004. FindRow matches " Novák " against "novák", so both sides
    // are compared trimmed and without case.
    void getters() {
        FakePrompt p;
        TMKDATASET ds;
        ds.lines() << "ID,Nazev,Castka,Datum,Flag" << "1,\"  Novák \",\"12,5\",5.3.2004,1" << "2,b,x,,0";
        QCOMPARE(ds.FieldCount(), 5);
        QCOMPARE(ds.FieldIndex("NAZEV"), 2);
        QCOMPARE(ds.FieldIndex("nic"), 0);
        QCOMPARE(ds.AsInteger(1, "ID"), 1);
        QCOMPARE(ds.AsFloat(1, "Castka"), 12.5);
        QCOMPARE(ds.AsFloat(2, "Castka"), 0.0);
        QCOMPARE(ds.AsFloatText(1, "Castka"), QStringLiteral("       12.50"));
        QCOMPARE(ds.AsDate(1, "Datum"), QDateTime(QDate(2004, 3, 5), QTime(0, 0)));
        QVERIFY(ds.AsBool(1, "Flag"));
        QVERIFY(!ds.AsBool(2, "Flag"));
        QCOMPARE(ds.FindRow(2, "novák"), 1);
        QCOMPARE(ds.FindRow(2, "B "), 2);
        QCOMPARE(ds.FindRow(2, "zz"), 0);
        // None of the lookups above should have produced a message, including AsFloat returning
        // 0.0 for "x".
        QVERIFY(p.messages.isEmpty());

        // Bad names, rows or columns return an empty value and report through the prompt: reading
        // row 5 of 2 gives code 1121b, writing row 7 gives 1121a.
        QCOMPARE(ds.ValueByName(1, "NEMA"), QString());
        QCOMPARE(p.messages.last(), QStringLiteral("POLE \"NEMA\" NEEXISTUJE !"));
        QCOMPARE(ds.Value(5, 1), QString());
        QCOMPARE(p.messages.last(), QStringLiteral("Error 1121b:Row=5Count=2|"));
        ds.SetValue(7, 1, "x");
        QCOMPARE(p.messages.last(), QStringLiteral("Error 1121a:Row=7Count=2|"));
        QCOMPARE(ds.Value(1, 0), QString());
        QCOMPARE(p.messages.last(), QStringLiteral("POLE č. 0 NEEXISTUJE !"));

        // SetValue re-encodes the line, so a comma in the new text stays inside one item and the
        // other items keep their values.
        ds.SetValue(2, 2, "nový text, s čárkou");
        QCOMPARE(ds.Value(2, 2), QStringLiteral("nový text, s čárkou"));
        QCOMPARE(ds.Value(2, 1), QStringLiteral("2"));
        ds.SetInteger(2, "ID", 9);
        QCOMPARE(ds.AsInteger(2, "ID"), 9);
        ds.QuoteValue(1, 1);
        QCOMPARE(ds.Value(1, 1), QStringLiteral("\"1\""));
    }

    // A quoted item with blanks around it is trimmed before it is read, and an empty item is 0.
    // Anything that is not a whole number within int, such as "3000000000", throws
    // DatasetValueError.
    void asInteger_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("raises");
        QTest::newRow("number") << "42" << 42 << false;
        QTest::newRow("blanks around") << "\" -7 \"" << -7 << false;
        QTest::newRow("empty is 0") << "" << 0 << false;
        QTest::newRow("word") << "abc" << 0 << true;
        QTest::newRow("decimal") << "1.5" << 0 << true;
        QTest::newRow("number then text") << "12x" << 0 << true;
        QTest::newRow("beyond int") << "3000000000" << 0 << true;
    }
    void asInteger() {
        QFETCH(QString, item);
        QFETCH(bool, raises);
        TMKDATASET ds;
        ds.lines() << "ID,N" << "1," + item;
        if (raises) {
            QVERIFY_THROWS_EXCEPTION(DatasetValueError, ds.AsInteger(1, "N"));
            return;
        }
        QTEST(ds.AsInteger(1, "N"), "value");
    }

    // Rows and the header are decoded once and kept; a line changed through lines() is read anew.
    void changedLinesReadAnew() {
        TMKDATASET ds;
        ds.lines() << "ID,NAZEV" << "1,a" << "2,b";
        QCOMPARE(ds.ValueByName(1, "nazev"), QStringLiteral("a"));
        ds.lines()[1] = "7,\"x y\"";
        QCOMPARE(ds.Value(1, 2), QStringLiteral("x y"));
        // Changing even one character in place must make the row be decoded again.
        ds.lines()[1][0] = QChar('8');
        QCOMPARE(ds.Value(1, 1), QStringLiteral("8"));
        ds.lines()[0] = "NAZEV,ID";
        QCOMPARE(ds.FieldIndex("ID"), 2);
        QCOMPARE(ds.ValueByName(2, "NAZEV"), QStringLiteral("2"));
        ds.lines()[0].append(",DALSI");
        QCOMPARE(ds.FieldCount(), 3);
        // Removing a line shifts the rows, so row 1 is now the former row 2, "2,b".
        ds.lines().removeAt(1);
        QCOMPARE(ds.Value(1, 2), QStringLiteral("b"));
    }

    // SumFloatRange(3, 2, 3) adds rows 2 to 3: 2.5 + 10 = 12.5, and a reversed range gives 0. An
    // empty value in SumIntWhere adds all rows: 1 + 2 + 3 = 6. IsGroupEnd is true on the last row
    // of a run of equal values in the column, and GroupStart steps back to the first row of that
    // run.
    void sums() {
        TMKDATASET ds;
        ds.lines() << "SKUPINA,POCET,CASTKA" << "a,1,1.5" << "a,2,2.5" << "b,3,10";
        QCOMPARE(ds.SumInt(2), 6);
        QCOMPARE(ds.SumFloat("CASTKA"), 14.0);
        QCOMPARE(ds.SumFloatRange(3, 2, 3), 12.5);
        QCOMPARE(ds.SumFloatRange(3, 3, 2), 0.0);
        QCOMPARE(ds.SumIntWhere("POCET", "SKUPINA", "a"), 3);
        QCOMPARE(ds.SumIntWhere("POCET", "SKUPINA", ""), 6);
        QVERIFY(!ds.IsGroupEnd(1, 1));
        QVERIFY(ds.IsGroupEnd(2, 1));
        QVERIFY(ds.IsGroupEnd(3, 1));
        QCOMPARE(ds.GroupStart(2, 1), 1);
        QCOMPARE(ds.GroupStart(3, 1), 3);
    }

    // Columns start with type ' '. A column beyond the header, such as 9, counts as not summed
    // instead of failing.
    void columnTypes() {
        TMKDATASET ds;
        ds.lines() << "A,B,C";
        QCOMPARE(ds.ColumnType(2), QChar(' '));
        QVERIFY(!ds.AnySummed());
        ds.SetColumnType(3, 'C', true);
        QCOMPARE(ds.ColumnType(3), QChar('C'));
        QCOMPARE(ds.ColumnType(1), QChar(' '));
        QVERIFY(ds.ColumnSummed(3));
        QVERIFY(!ds.ColumnSummed(1));
        QVERIFY(!ds.ColumnSummed(9));
        QVERIFY(ds.AnySummed());
    }

    // A true third argument keeps the stored items with their quotes, and false decodes them. The
    // fourth argument places the row within a multi-row insert: 1 opens the statement, 2 gives
    // only its values, and 3 ends it with ";". Leaving it out gives one whole statement.
    void insertStatement() {
        TMKDATASET ds;
        ds.lines() << "ID,NAZEV" << "1,\"a \"\"b\"\"\"";
        QCOMPARE(ds.InsertStatement("T", 1, true), QStringLiteral("insert into T(ID,NAZEV) values(\"1\",\"a \"\"b\"\"\");"));
        QCOMPARE(ds.InsertStatement("T", 1, false, 1), QStringLiteral("insert into T(ID,NAZEV) values(1,a \"b\"),"));
        QCOMPARE(ds.InsertStatement("T", 1, true, 2), QStringLiteral("(\"1\",\"a \"\"b\"\"\"),"));
        QCOMPARE(ds.InsertStatement("T", 1, true, 3), QStringLiteral("(\"1\",\"a \"\"b\"\"\");"));
    }

    // The header becomes the single fixed row and the first column the fixed column. Quoted items
    // are decoded, and the short row is padded.
    void copyToGrid() {
        TMKDATASET ds;
        ds.lines() << "ID,NAZEV,POZN" << "1,\"Jan Novák\"" << "2,\"a,b\",x";
        TextGrid grid;
        ds.CopyToGrid(grid);
        QCOMPARE(grid.fixedRows, 1);
        QCOMPARE(grid.fixedCols, 1);
        QCOMPARE(grid.cells, (QList<QStringList>{{"ID", "NAZEV", "POZN"}, {"1", "Jan Novák", ""}, {"2", "a,b", "x"}}));

        // A grid refilled from an empty table keeps nothing of the earlier one.
        TMKDATASET empty;
        empty.lines() << "A,B";
        empty.CopyToGrid(grid);
        QCOMPARE(grid.cells, (QList<QStringList>{{"A", "B"}}));
    }

    // Placeholder names are matched without case and end at ";" or a comma, and NAZEV2 is not
    // taken as NAZEV. Text after the comma, up to ";", is dropped.
    void placeholders() {
        TMKDATASET ds;
        ds.lines() << "NAZEV,NAZEV2,ČÍSLO" << "Firma,Pobočka,42";
        QCOMPARE(ds.FillPlaceholders(1, "#N-NAZEV; / #N-NAZEV2; / #N-nazev,ignored; / #N-číslo;"),
                 QStringLiteral("Firma / Pobočka / Firma / 42"));
        // Not a placeholder without its closing ";".
        QCOMPARE(ds.FillPlaceholders(1, "#N-NAZEV"), QStringLiteral("#N-NAZEV"));
    }

    // Cell text is HTML-escaped. The summed 'C' column is right-aligned, and grouping by column 1
    // adds a sum row for each group (a: 1.5 + 2.5 = 4.00, b: 10.00) and then a total of 14.00.
    // That gives 1 header + 3 data + 2 group + 1 total = 7 rows.
    void htmlTable() {
        TMKDATASET ds;
        ds.lines() << "SKUPINA,TEXT,CASTKA" << "a,<b>&,1.5" << "a,x,2.5" << "b,y,10";
        ds.SetColumnType(3, 'C', true);
        ds.SetGroupColumnAt(1);
        const QString html = ds.ToHTMLTable();
        QVERIFY(html.startsWith("<TABLE border=1 width=200mm style=\"border-collapse: collapse;  font-style: normal; font-size: 3mm; "
                                "font-variant: normal; text-decoration: normal\">\r\n"));
        QVERIFY(html.contains("<TR>\r\n<TD><b>SKUPINA</b></TD><TD><b>TEXT</b></TD><TD><b>CASTKA</b></TD></TR>\r\n"));
        QVERIFY(html.contains("<TD>&lt;b&gt;&amp;</TD>"));
        QVERIFY(!html.contains("<b>&"));
        QVERIFY(html.contains("<TD align=right>        1.50</TD>"));
        // One sum row per group, then the total.
        QVERIFY(html.contains("<TR><TD><b>a</b></TD><TD>&nbsp;</TD><TD align=right><b>        4.00</b></TD></TR>"));
        QVERIFY(html.contains("<TR><TD><b>b</b></TD><TD>&nbsp;</TD><TD align=right><b>       10.00</b></TD></TR>"));
        QVERIFY(html.contains("<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD align=right><b>       14.00</b></TD></TR>"));
        QCOMPARE(html.count("<TR>"), 1 + 3 + 2 + 1);
        QVERIFY(html.endsWith("</TABLE>\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestMkDataset)
#include "tst_mkdataset.moc"
