/*
 * Checks how trips become the printed log book. ComposeLogBook turns trips and LogBookOptions into
 * typed lines, LogBookHtml renders those lines as a page, LogBookTabText gives the same book as
 * tab-separated text, and ReadLogBookTrips loads one car's trips for a period from the database.
 * The trip helper gives every trip the same origin and destination, so only the date, distance and
 * reason vary. The texts helper filters the composed lines by kind so they can be compared as
 * plain strings. Only readsTheCarsTrips needs a database, which VehicleFixture opens.
 */
#include "vehiclefixture.h"

#include "localisation/langtext.h"
#include "vehiclelog/logbook.h"

#include <QtTest>

// The printed log book: its lines with their widths, the odometer column, the totals, the page
// and the trips it reads.
class TestLogBook : public QObject {
    Q_OBJECT

    static LogBookTrip trip(const QDate &date, int km, const QString &reason) {
        // The origin fills the company-name fields and the destination fills the person-name
        // fields, so the address lines below show which empty fields are left out.
        LogBookTrip t;
        t.date = date;
        t.km = km;
        t.reason = reason;
        t.from.nazev = "Sídlo s.r.o.";
        t.from.ulice = "Dlouhá 5";
        t.from.psc = "11000";
        t.from.mesto = "Praha";
        t.to.jmeno = "Jan";
        t.to.prijmeni = "Novák";
        t.to.psc = "60200";
        t.to.mesto = "Brno";
        return t;
    }
    // Keeps the lines of one kind. For kinds at or after ReasonTotal in the enum's order, it
    // appends "=" and the line's km so the numbers are compared as well; for example, " Celkem"
    // with km 42 becomes " Celkem =42".
    static QStringList texts(const QList<LogBookLine> &lines, LogBookLine::Kind kind) {
        QStringList out;
        for (const LogBookLine &l : lines)
            if (l.kind == kind)
                out << (l.kind >= LogBookLine::Kind::ReasonTotal ? l.text + "=" + QString::number(l.km) : l.text);
        return out;
    }

private Q_SLOTS:
    void tripLines_data() {
        QTest::addColumn<bool>("odometer");
        QTest::addColumn<QStringList>("expected");
        // The odometer column is a running sum after each trip: 10000 + 12 = 10012, then 10012 +
        // 30 = 10042.
        QTest::newRow("odometer 10000") << true
                                        << QStringList{"       2.3.2026   12 km  Stav tachometru  10012 km  Servis",
                                                       "      15.3.2026   30 km  Stav tachometru  10042 km  Jednání"};
        // The odometer is still set to 10000 here, but without odometerGiven the whole column is
        // dropped.
        QTest::newRow("no odometer") << false
                                     << QStringList{"       2.3.2026   12 km  Servis", "      15.3.2026   30 km  Jednání"};
    }
    void tripLines() {
        QFETCH(bool, odometer);
        QFETCH(QStringList, expected);
        LogBookOptions o;
        o.odometerGiven = odometer;
        o.odometer = 10000;
        // The empty second title produces no Title line, as the single expected title shows.
        o.titles = {"Kniha jízd 2026", ""};
        const QList<LogBookLine> lines = ComposeLogBook({trip({2026, 3, 2}, 12, "Servis"), trip({2026, 3, 15}, 30, "Jednání")}, o);
        QCOMPARE(texts(lines, LogBookLine::Kind::Title), QStringList{"Kniha jízd 2026"});
        QCOMPARE(texts(lines, LogBookLine::Kind::Trip), expected);
        // Empty address fields are skipped rather than printed as empty items, and the printed
        // line ends with a comma.
        QCOMPARE(texts(lines, LogBookLine::Kind::Origin).first(), QString(18, ' ') + "  od: Sídlo s.r.o., Dlouhá 5, 11000, Praha,");
        QCOMPARE(texts(lines, LogBookLine::Kind::Destination).first(), QString(18, ' ') + "  do: Jan, Novák, 60200, Brno,");
        // The total is 12 + 30 = 42.
        QCOMPARE(texts(lines, LogBookLine::Kind::Total), QStringList{" Celkem =42"});
    }

    // "Ostatní" is the rest of the total once chosen reasons add up to more than 0.
    void totals_data() {
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<QStringList>("reasonTotals");
        QTest::addColumn<QStringList>("other");
        // Servis collects 12 + 5 = 17 and Jednání 30. The empty reason gives no line, and Ostatní
        // is 55 − 17 − 30 = 8, which is the Nákup trip.
        QTest::newRow("two chosen") << QStringList{"Servis", "", "Jednání"} << QStringList{" Servis =17", " Jednání =30"} << QStringList{" Ostatní =8"};
        // Dovolená has no trips, so its line shows 0, and with nothing counted no Ostatní line
        // appears.
        QTest::newRow("chosen ones total 0") << QStringList{"Dovolená"} << QStringList{" Dovolená =0"} << QStringList{};
        // Matching is case-sensitive: "servis" does not collect the two "Servis" trips.
        QTest::newRow("exact reason only") << QStringList{"servis"} << QStringList{" servis =0"} << QStringList{};
        QTest::newRow("none chosen") << QStringList{} << QStringList{} << QStringList{};
    }
    void totals() {
        QFETCH(QStringList, reasons);
        QFETCH(QStringList, reasonTotals);
        QFETCH(QStringList, other);
        LogBookOptions o;
        o.reasons = reasons;
        // The four trips total 12 + 5 + 30 + 8 = 55.
        const QList<LogBookTrip> trips{trip({2026, 3, 2}, 12, "Servis"), trip({2026, 3, 3}, 5, "Servis"), trip({2026, 3, 4}, 30, "Jednání"),
                                       trip({2026, 3, 5}, 8, "Nákup")};
        const QList<LogBookLine> lines = ComposeLogBook(trips, o);
        QCOMPARE(texts(lines, LogBookLine::Kind::ReasonTotal), reasonTotals);
        QCOMPARE(texts(lines, LogBookLine::Kind::Other), other);
        QCOMPARE(texts(lines, LogBookLine::Kind::Total), QStringList{" Celkem =55"});
        // Only the tail of the tab text is checked: the Ostatní line, when there is one, followed
        // by the total.
        QString tab = "Celkem\t55\n";
        if (!other.isEmpty())
            tab.prepend("Ostatní\t8\n");
        QVERIFY2(LogBookTabText(trips, o).endsWith(tab), qPrintable(LogBookTabText(trips, o)));
    }

    void tabText() {
        LogBookOptions o;
        o.odometer = 10000;
        // The tab inside the reason must become a space so that the reason stays a single column.
        LogBookTrip t = trip({2026, 3, 2}, 12, "Servis\tA");
        t.order = 2;
        // The columns are date, order, km, odometer, reason, origin, destination. The odometer
        // 10012 appears even though odometerGiven is left at its default, and the addresses carry
        // no trailing comma.
        QCOMPARE(LogBookTabText({t}, o), QStringLiteral("2.3.2026\t2\t12\t10012\tServis A\tSídlo s.r.o., Dlouhá 5, 11000, Praha\t"
                                                        "Jan, Novák, 60200, Brno\nCelkem\t12\n"));
    }

    // The heading, the titles and the test mode's mark sit in the table head, which the print
    // engine repeats on every page; user text is escaped.
    void page_data() {
        QTest::addColumn<bool>("testMode");
        QTest::newRow("normal") << false;
        QTest::newRow("test mode") << true;
    }
    void page() {
        QFETCH(bool, testMode);
        LogBookOptions o;
        o.testMode = testMode;
        o.titles = {"Firma <A&B>"};
        o.reasons = {"Servis"};
        const QString html = LogBookHtml(ComposeLogBook({trip({2026, 3, 2}, 12, "Servis <1>")}, o), o);
        // Takes the text between the first <thead> and the following </thead>.
        const QString head = html.section("<thead>", 1).section("</thead>", 0, 0);
        QVERIFY(head.contains(LangText(1077).toHtmlEscaped()));
        QVERIFY(head.contains("Firma &lt;A&amp;B&gt;"));
        QCOMPARE(head.contains(LogBookTestModeMark()), testMode);
        // The mark appears once in the whole HTML, inside the head, so it can reach every page
        // only through the repeated head.
        QCOMPARE(html.count(LogBookTestModeMark()), testMode ? 1 : 0);
        // The trip's own reason is escaped as well as the title.
        QVERIFY(html.contains("Servis &lt;1&gt;"));
        QVERIFY(html.contains("rgb(128,128,128)"));
    }

    void readsTheCarsTrips() {
        VehicleFixture f;
        QVERIFY(f.open());
        // Car 1 has trips 1, 2, 4 and 5; trips 1 and 2 share 2.3.2026 with orders 2 and 1, while
        // trips 4 and 5 fall outside 2.3–31.3. Trip 3 belongs to car 2, and trip 6 to the newly
        // added car 3.
        QVERIFY(f.db.ExecSQLList({
            "insert into kj(kj_id,kj_auto_id,datum,poradi,vzdalenost,duvod,od_nazev,do_prijmeni,do_mesto) values (1,1,\"2.3.2026\",2,12.4,\"B\",\"Sídlo\",\"Novák\",\"Brno\")",
            "insert into kj(kj_id,kj_auto_id,datum,poradi,vzdalenost,duvod) values (2,1,\"2.3.2026\",1,30,\"A\")",
            "insert into kj(kj_id,kj_auto_id,datum,poradi,vzdalenost,duvod) values (3,2,\"2.3.2026\",3,99,\"C\")",
            "insert into kj(kj_id,kj_auto_id,datum,poradi,vzdalenost,duvod) values (4,1,\"1.3.2026\",1,7,\"D\")",
            "insert into kj(kj_id,kj_auto_id,datum,poradi,vzdalenost,duvod) values (5,1,\"1.4.2026\",1,8,\"E\")",
            "insert into kj_auto(kj_auto_id,spz,popis,f_cist) values (3,\"X\",\"Cizí\",7)",
            "insert into kj(kj_id,kj_auto_id,datum,poradi,vzdalenost,duvod) values (6,3,\"2.3.2026\",1,8,\"F\")",
        }).isEmpty());
        LogBookOptions o;
        o.carId = 1;
        o.from = QDate(2026, 3, 2);
        o.to = QDate(2026, 3, 31);
        QList<LogBookTrip> trips = ReadLogBookTrips(f.db, o);
        // Only trips 2 and 1 fall in the period; they come sorted by order, so A comes before B.
        QCOMPARE(trips.size(), 2);
        QCOMPARE(trips[0].reason, QStringLiteral("A"));
        QCOMPARE(trips[1].reason, QStringLiteral("B"));
        // The stored distance 12.4 is read as 12.
        QCOMPARE(trips[1].km, 12);
        QCOMPARE(trips[1].date, QDate(2026, 3, 2));
        QCOMPARE(trips[1].from.nazev, QStringLiteral("Sídlo"));
        QCOMPARE(trips[1].to.mesto, QStringLiteral("Brno"));
        // Invalid dates drop the period limit, so all four of car 1's trips are returned.
        o.from = o.to = QDate();
        QCOMPARE(ReadLogBookTrips(f.db, o).size(), 4);
        o.carId = 3;  // not readable by the user's groups
        QCOMPARE(ReadLogBookTrips(f.db, o).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLogBook)
#include "tst_logbook.moc"
