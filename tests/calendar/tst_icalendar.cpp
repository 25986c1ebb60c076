/*
 * Tests iCalendar import and export. Fixture files written by other programs are parsed and
 * compared line by line with expected text. Events saved in a schema database are exported and
 * then read back, both by a Python checker and by ParseICalendar. Parsed events are also imported
 * into the database, with skip, replace and rollback checked. initTestCase must run first: it sets
 * up the global connection and session, and it adds the categories and address rows that later
 * cases look up.
 */
#include "calendar/eventstore.h"
#include "calendar/pim/eventexchange.h"
#include "calendar/pim/icalendarformat.h"
#include "calendar/pim/pimstore.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"
#include "text/win1250.h"

#include <QProcess>
#include <QtTest>

#include <ctime>

// iCalendar files: files as other calendar programs write them read into single events, our
// export checked by an independent reader (python3-icalendar), and the exchange with the
// database. The computer's zone is Europe/Prague for every test (set before anything runs).
class TestICalendar : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Connected in initTestCase and also set as the global SQLDATA; the cases run in order on the
    // same data, so each one clears or counts rows before it checks.
    TSQLDATA db;
    QTemporaryDir dir;

    // Fixtures are found under the source directory named by ZORVA_TEST_SOURCE_DIR, not beside the
    // test binary.
    static QString fixture(const QString &name) {
        return qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + "/tests/fixtures/icalendar/" + name;
    }
    static QByteArray read(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString line(const PimEvent &e) {
        QStringList contacts;
        for (const PimContact &c : e.contacts)
            contacts << (c.email.isEmpty() ? c.name : c.name + " <" + c.email + ">");
        // One event as pipe-separated fields, the form the .expected fixtures hold: date, start,
        // end, 1 or 0 for all-day, summary, the alarm minutes or empty without an alarm,
        // categories joined by commas, and contacts joined by semicolons, where a contact with an
        // e-mail is written as name <e-mail>.
        return QStringList{e.date.toString("d.M.yyyy"), e.start.toString("H:mm"), e.end.toString("H:mm"), e.allDay ? "1" : "0", e.summary,
                           e.alarm ? QString::number(e.alarmMinutesBefore) : QString(), e.categories.join(','), contacts.join(';')}
            .join('|');
    }
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    // What python3-icalendar reads from a file; fails the test when the file breaks a rule.
    QString independentRead(const QString &path) {
        QProcess p;
        p.start("/usr/bin/python3", {qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + "/tests/calendar/check_ics.py", path});
        // Each failure returns text that no expected value contains, so the comparison that
        // follows fails and shows why; a nonzero exit carries the checker's error output.
        if (!p.waitForFinished(60000))
            return "timeout";
        if (p.exitCode() != 0)
            return "rejected: " + QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        // Set as the global connection here and cleared again in cleanupTestCase.
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // Categories 3 and 4 are the ones the export lists and the import uses; during import, 4
        // is matched by its name.
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(3,\"Práce\",255)");
        exec("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(4,\"MEETING\",0)");
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,jmeno,prijmeni,email1,f_cist) "
             "values(10,\"NOV\",\"Novák s.r.o.\",\"Jan\",\"Novák\",\"jan@novak.cz\",0)");
        // Address 11 has only its second e-mail, yet the import finds the attendee by it and the
        // export writes it.
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,prijmeni,email2,f_cist) values(11,\"EMP\",\"Employee\",\"EMPLOYEE-a@example.com\",0)");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    void filesOfOtherPrograms_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // Null dates serve as the range here, as in the other whole-file reads; the yearly file
        // gets a three-year range instead.
        QTest::newRow("time zones, UTC, floating, alarm") << "timezones" << QDate() << QDate();
        QTest::newRow("all-day, yearly, several days") << "allday" << QDate(2027, 1, 1) << QDate(2029, 12, 31);
        QTest::newRow("weekly COUNT with EXDATE, UNTIL, RDATE, a moved one") << "recurrence" << QDate() << QDate();
    }
    void filesOfOtherPrograms() {
        QFETCH(QString, name);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QString error;
        const auto events = ParseICalendar(read(fixture(name + ".ics")), from, to, &error);
        QVERIFY2(events, qPrintable(error));
        QStringList lines;
        for (const PimEvent &e : *events)
            lines << line(e);
        // The fixture ends with a newline, hence the one added after the joined lines.
        QCOMPARE(lines.join('\n') + '\n', QString::fromUtf8(read(fixture(name + ".expected"))));
    }

    void rangeAndBadInput() {
        QString error;
        // Only occurrences starting in the range.
        const auto some = ParseICalendar(read(fixture("recurrence.ics")), QDate(2027, 3, 9), QDate(2027, 3, 31), &error);
        QVERIFY(some);
        QCOMPARE(some->size(), 3);
        QCOMPARE(some->first().date, QDate(2027, 3, 9));
        for (const QByteArray &bad : {QByteArray(), QByteArray("BEGIN:VCARD\r\nFN:X\r\nEND:VCARD\r\n"), QByteArray("nonsense")}) {
            // Cleared each time, so a message left by the previous input cannot make the check
            // pass.
            error.clear();
            QVERIFY(!ParseICalendar(bad, {}, {}, &error));
            QVERIFY(!error.isEmpty());
        }
    }

    // A rule by the minute without an end stops at 20000 occurrences; repeats and exclusions among
    // that many are still found (comparing each with all before it took minutes).
    void ruleByTheMinute() {
        const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:minuty@zorva\r\nSUMMARY:Odečet\r\n"
                                "DTSTART:20200101T000000\r\nDURATION:PT1M\r\nRRULE:FREQ=MINUTELY\r\n"
                                "EXDATE:20200102T000000\r\nRDATE:20200103T000000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        QString error;
        const auto events = ParseICalendar(text, QDate(2020, 1, 1), QDate(2020, 12, 31), &error);
        QVERIFY2(events, qPrintable(error));
        // The rule stops at 20000 minutes. The EXDATE removes one of them, and the RDATE falls on
        // a minute the rule already gives, so it adds none: 19999 remain.
        QCOMPARE(events->size(), 19999);
        QCOMPARE(QDateTime(events->first().date, events->first().start), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        // The last kept occurrence is 19999 minutes after the start, which is 13 days, 21 hours
        // and 19 minutes later.
        QCOMPARE(QDateTime(events->last().date, events->last().start), QDateTime(QDate(2020, 1, 14), QTime(21, 19)));
        int atMidnightOfTheSecond = 0;
        for (const PimEvent &e : *events)
            atMidnightOfTheSecond += e.date == QDate(2020, 1, 2) && e.start == QTime(0, 0);
        QCOMPARE(atMidnightOfTheSecond, 0);
    }

    // A week of events written by the program, read back by python3-icalendar with every field.
    void exportReadByAnotherParser() {
        EventData e;
        e.date = "1.3.2027";
        e.timeFrom = "9:00";
        e.timeTo = "10:00";
        // The quote, comma, semicolon and %1 must survive escaping and composing, and the length
        // forces folded lines.
        e.title = "Porada \"vedení\", plán; 100%1 – příliš dlouhý název, který se musí zalomit na více řádků souboru";
        e.alarm = true;
        e.alarmDate = "1.3.2027";
        e.alarmTime = "8:45";
        // 3 is the main category and 4 an extra one; both appear in the export's category field.
        e.categories = {{3, true}, {4, false}};
        e.addressLinks = {10, 11};
        // An RTF note stored in Win1250; the export gives it as plain text, with the paragraph
        // break written as an escaped newline.
        e.note = Win1250::encode("{\\rtf1\\ansi\\ansicpg1250 Řádek jedna\\par druhý}");
        SetDefaultRights(e, 1);
        EventWriteResult r = SaveEvent(db, e, true);
        QVERIFY2(r.ok, qPrintable(r.error));
        const int timed = r.key;
        EventData allDay;
        allDay.date = "5.3.2027";
        allDay.wholeDay = true;
        allDay.title = "Svátek";
        SetDefaultRights(allDay, 1);
        r = SaveEvent(db, allDay, true);
        QVERIFY(r.ok);
        const int whole = r.key;
        EventData hidden = allDay;
        hidden.title = "Cizí";
        // Read group 9 is not among the session's groups, so this event is left out of the export,
        // which returns two events instead of three.
        hidden.readGroup = 9;
        QVERIFY(SaveEvent(db, hidden, true).ok);

        const QList<PimEvent> events = ReadEventsForExport(db, QDate(2027, 3, 1), QDate(2027, 3, 7));
        QCOMPARE(events.size(), 2);
        const QString path = dir.filePath("week.ics");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(WriteICalendar(events, QDateTime(QDate(2027, 2, 1), QTime(12, 0), QTimeZone::utc())));
        f.close();
        // Field by field, so that a difference names its field. Composed without arg(): the title holds a "%1".
        const QStringList independent = independentRead(path).split('\n');
        QCOMPARE(independent.size(), 3);
        // Local 9:00 in early March is 8:00 UTC in Prague's winter time, and the 8:45 alarm
        // becomes 15 minutes before the start.
        QCOMPARE(independent.at(0).split('|'), QStringList({"ku-" + QString::number(timed) + "@zorva", e.title, "2027-03-01T08:00:00+00:00",
                                                     "2027-03-01T09:00:00+00:00", "Práce,MEETING", "Řádek jedna\\ndruhý",
                                                     "Novák s.r.o., Jan Novák;Employee", "mailto:jan@novak.cz;mailto:EMPLOYEE-a@example.com",
                                                     "-PT15M/DISPLAY"}));
        // The all-day event ends on the next day, and the empty fields show it has no categories,
        // note, contacts or alarm.
        QCOMPARE(independent.at(1).split('|'), QStringList({"ku-" + QString::number(whole) + "@zorva", "Svátek", "2027-03-05", "2027-03-06", "", "", "", "", ""}));
        // And our own reader gives back what was written.
        QString error;
        const auto back = ParseICalendar(read(path), {}, {}, &error);
        QVERIFY(back);
        // The read-back contacts hold both addresses with their e-mail, followed by the same two
        // by name alone.
        QCOMPARE(line(back->at(0)), QString("1.3.2027|9:00|10:00|0|") + e.title + "|15|Práce,MEETING|Novák s.r.o., Jan Novák <jan@novak.cz>;"
                                                                                   "Employee <EMPLOYEE-a@example.com>;Novák s.r.o., Jan Novák;Employee");
    }

    void importIntoTheCalendar() {
        // Earlier cases left events in these tables; clearing the event, category and link tables
        // makes the counts below exact.
        exec("delete from ku");
        exec("delete from ku_kat");
        exec("delete from spoj_adresar_zakl_ku");
        QString error;
        const auto events = ParseICalendar(read(fixture("timezones.ics")), {}, {}, &error);
        QVERIFY(events);
        EventImportOptions o;
        o.categories = {{3, true}};
        o.readGroup = o.editGroup = o.deleteGroup = o.alarmGroup = o.adminGroup = 1;
        o.userId = 1;
        EventImportReport r = ImportEvents(db, *events, o);
        QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join('\n')));
        QCOMPARE(r.keys.size(), 3);
        // The report's three counts are items read, events overwritten and events written.
        QCOMPARE(ImportReportText(r), QString("Načteno: 3\nPřepsáno: 0\nZapsáno: 3\n"));
        QStringList rows;
        // Times are stored in local time; only the second row has an alarm, kept as its own date
        // and time 15 minutes before the start.
        db.SelectList("select datum,cas_od,cas_do,cely_den,nazev,alarm,alarm_datum,alarm_cas,f_cist from ku order by datum", false, rows, "|");
        QCOMPARE(rows, QStringList({"12.3.2027|12.3.2027 14:30:00|12.3.2027 15:30:00|0|XYZ Project Review|0|||1",
                                    "14.7.2027|14.7.2027 19:00:00|14.7.2027 20:00:00|0|Bastille Day Party|1|14.7.2027|14.7.2027 18:45:00|1",
                                    "15.7.2027|15.7.2027 9:00:00|15.7.2027 10:30:00|0|Porada , kancelář; plán|0|||1"}));
        // The chosen category is main; MEETING joined by its name; the attendee found by e-mail.
        QCOMPARE(db.SelectColumn(QString("select ku_c_kat_id||\":\"||hlavni from ku_kat where ku_id=%1 order by ku_c_kat_id").arg(r.keys.at(0)), ","),
                 QString("3:1,4:0"));
        // The attendee is matched by e-mail to address 11, whose e-mail sits only in its second
        // e-mail column.
        QCOMPARE(db.SelectInt(QString("select adresar_zakl_id from spoj_adresar_zakl_ku where ku_id=%1").arg(r.keys.at(0))), 11);
        QCOMPARE(QString::fromUtf8(db.LoadBlob(QString("select poznamka from ku where ku_id=%1").arg(r.keys.at(0)), "POZNAMKA")),
                 QString("Project XYZ Review Meeting"));

        // Skipping what is there writes nothing and reads every item.
        o.existing = ExistingEvent::Skip;
        r = ImportEvents(db, *events, o);
        QCOMPARE(ImportReportText(r), QString("Načteno: 3\nPřepsáno: 0\nZapsáno: 0\n"));
        QCOMPARE(db.SelectInt("select count(*) from ku"), 3);

        // Replacing gives new keys and takes the old events' links and categories with them.
        const QString old = db.SelectColumn("select ku_id from ku order by ku_id", ",");
        // A link to address 10 is put on the second old event, so the replace must also remove
        // links the import did not create itself.
        exec(QString("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(10,%1)").arg(old.section(',', 1, 1)));
        o.existing = ExistingEvent::Replace;
        r = ImportEvents(db, *events, o);
        QCOMPARE(ImportReportText(r), QString("Načteno: 3\nPřepsáno: 3\nZapsáno: 3\n"));
        QCOMPARE(db.SelectInt("select count(*) from ku"), 3);
        // No old key survives, and no link or category row is left pointing at a removed event.
        QCOMPARE(db.SelectInt(QString("select count(*) from ku where ku_id in (%1)").arg(old)), 0);
        QCOMPARE(db.SelectInt("select count(*) from spoj_adresar_zakl_ku where ku_id not in (select ku_id from ku)"), 0);
        QCOMPARE(db.SelectInt("select count(*) from ku_kat where ku_id not in (select ku_id from ku)"), 0);
    }

    void importIsAllOrNothing() {
        const int before = db.SelectInt("select count(*) from ku");
        QList<PimEvent> events(2);
        events[0].summary = "Dobrá";
        events[0].date = QDate(2027, 6, 1);
        events[1].summary = "Špatná";
        events[1].date = QDate(2027, 6, 2);
        EventImportOptions o;
        o.userId = 1;
        o.categories = {{3, true}};
        // The second event's category row is refused by the engine.
        exec("create exception ZKOUSKA 'odmítnuto'");
        // The trigger rejects only the second event's category row; the event count staying at its
        // earlier value shows that the first event was not kept either.
        exec("create trigger ODMITNI for ku_kat active before insert position 9 as begin if (exists(select 1 from ku where ku_id=new.ku_id and nazev='Špatná')) then exception ZKOUSKA; end");
        const EventImportReport r = ImportEvents(db, events, o);
        exec("drop trigger ODMITNI");
        QCOMPARE(r.errors.size(), 1);
        QVERIFY(r.keys.isEmpty());
        QCOMPARE(db.SelectInt("select count(*) from ku"), before);
    }

    void fileStore() {
        const QString path = dir.filePath("store.ics");
        ICalendarFileStore store(path);
        PimEvent e;
        e.uid = "a@zorva";
        e.summary = "První";
        e.date = QDate(2027, 1, 4);
        e.start = QTime(8, 0);
        QString error;
        QVERIFY(store.AddEvents({e}, &error));
        e.summary = "První, změněná";
        PimEvent f = e;
        f.uid = "b@zorva";
        // Adding e again under the same UID replaces the stored copy rather than adding another,
        // so two events remain and the first shows the new summary.
        QVERIFY(store.AddEvents({e, f}, &error));
        QList<PimEvent> events;
        QVERIFY(store.ReadEvents({}, {}, events, &error));
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.at(0).summary, QString("První, změněná"));
        QCOMPARE(store.ClearEvents(&error), 2);
        QVERIFY(store.ReadEvents({}, {}, events, &error));
        QVERIFY(events.isEmpty());
        QVERIFY(!ConfiguredPimStore("  "));
        ICalendarFileStore missing(dir.filePath("není.ics"));
        // AddEvents created its file when none existed, but reading a file that does not exist
        // fails.
        QVERIFY(!missing.ReadEvents({}, {}, events, &error));
    }
};

int main(int argc, char **argv) {
    // TZ is set and tzset called before QCoreApplication exists, so every local time in the cases
    // is Prague time, which the expected UTC offsets of the export rely on; hence a main of its
    // own rather than QTEST_GUILESS_MAIN.
    qputenv("TZ", "Europe/Prague");
    tzset();
    QCoreApplication app(argc, argv);
    TestICalendar t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_icalendar.moc"
