/*
 * Checks two exports of the same events from a fresh schema database: the byte-exact CSV for the
 * other organiser, and the HTTP requests of the reminder upload. ReminderService listens on
 * loopback, records each request target and answers with a status and body set per test. It tells
 * a log-in from a day by action=0 in the query. UploadReminders sends a log-in first and then one
 * request per day that has events; a failed answer or a failed connection ends it with ok false.
 */
#include "calendar/organiserexport.h"
#include "calendar/reminderupload.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// A stand-in for the e-mail reminder service on loopback: records every request target and
// answers with the status and body chosen for requests whose query has "action=0" (the log-in)
// or "action=1" (a day).
class ReminderService : public QObject {
public:
    QTcpServer server;
    // Request targets, path and query, in the order they arrived.
    QStringList targets;
    // Tests change these before an upload to make the log-in or the day requests fail.
    int loginStatus = 200, dayStatus = 200;
    QByteArray loginBody = "Vítejte\n", dayBody = "OK\n";

    ReminderService() {
        // Port 0 is implied, so the system picks a free port, which address() reads back.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                // The buffer collects a request that may arrive in several reads; it is handled
                // once the blank line ending the headers is in.
                auto *buffer = new QByteArray;
                connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    *buffer += s->readAll();
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    // The request line reads method, target, version, so the second
                    // space-separated token is the target.
                    const QByteArray target = buffer->split(' ').value(1);
                    targets << QString::fromLatin1(target);
                    const bool login = target.contains("action=0");
                    const int status = login ? loginStatus : dayStatus;
                    const QByteArray body = login ? loginBody : dayBody;
                    // 200 gets the text OK and any other code gets Internal Server Error.
                    // Content-Length and Connection: close let the client know where the answer
                    // ends.
                    s->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Internal Server Error")
                             + "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size())
                             + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                    delete buffer;
                });
                // The socket deletes itself after the peer or the server closes it.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString address() const { return QString("http://127.0.0.1:%1/upozorneni.php").arg(server.serverPort()); }
};

// The other organiser's CSV and the reminder service's requests, from events on a real database.
class TestOrganiserExport : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    void event(int id, const QString &date, const QString &from, const QString &to, const QString &title, bool wholeDay = false,
               const QString &alarm = {}) {
        // An empty time becomes NULL; otherwise the time is quoted together with the event's date.
        // Quotes in the title are doubled for the SQL literal. Without an alarm the alarm flag is
        // 0 with NULL date and time; with one it is 1 with the event's date and the alarm time.
        const auto moment = [&](const QString &t) { return t.isEmpty() ? QString("NULL") : "\"" + date + " " + t + "\""; };
        exec("insert into ku(ku_id,datum,cas_od,cas_do,nazev,cely_den,alarm,alarm_datum,alarm_cas,f_cist) values(" + QString::number(id) + ",\""
             + date + "\"," + moment(from) + "," + moment(to) + ",\"" + QString(title).replace("\"", "\"\"") + "\"," + (wholeDay ? "1" : "0")
             + "," + (alarm.isEmpty() ? "0,NULL,NULL" : "1,\"" + date + "\"," + moment(alarm)) + ",0)");
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        // Event 12 is timed, with an alarm at 8:45; its title has quotes and diacritics.
        event(12, "5.3.2027", "9:00:00", "10:00:00", "Schůzka \"Na Výsluní\"", false, "8:45:00");
        // The whole-day event's title holds a comma, which the CSV must keep inside quotes.
        event(13, "5.3.2027", "", "", "Celý den, svátek", true);
        event(14, "6.3.2027", "", "", "Bez času");
        // This event ends before it starts.
        event(15, "6.3.2027", "14:00:00", "13:00:00", "Konec dřív & 100%");
        // 20 March lies outside the ten days from 5 March, so the upload leaves it out.
        event(16, "20.3.2027", "8:00:00", "", "Mimo deset dní");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    void organiserCsv() {
        // In 5 to 6 March, the whole-day event 13 comes before 12 at 9:00. Event 12's alarm fills
        // the alarm date and time fields. Event 15's end, earlier than its start, is written as
        // its start, 14:00:00.
        const QList<ExportedEvent> events = ReadExportedEvents(db, QString(), true, QDate(2027, 3, 5), QDate(2027, 3, 6), false);
        // Byte for byte: 25 fields, the title without diacritics and its quotes doubled, times
        // H:MM:SS compared as times, the fixed texts of a whole day and of a missing time.
        QCOMPARE(OrganiserCsv(events), QByteArray("13,2027-03-05,00:00:00,23:59:59,,,\"Cely den, svatek\",0,0,0,,,,,,,,,,,,,,0,0\r\n"
                                                  "12,2027-03-05,9:00:00,10:00:00,2027-03-05,8:45:00,\"Schuzka \"\"Na Vysluni\"\"\",0,0,0,,,,,,,,,,,,,,0,0\r\n"
                                                  "14,2027-03-06,00:00:00,00:00:00,,,\"Bez casu\",0,0,0,,,,,,,,,,,,,,0,0\r\n"
                                                  "15,2027-03-06,14:00:00,14:00:00,,,\"Konec driv & 100%\",0,0,0,,,,,,,,,,,,,,0,0\r\n"));
        // Index 1 is event 12, whose title has no comma; the title of index 0 would split into 26
        // pieces.
        QCOMPARE(OrganiserCsvRow(events.at(1)).split(',').size(), 25);
        // January has no events, which gives an empty list.
        QVERIFY(ReadExportedEvents(db, QString(), true, QDate(2027, 1, 1), QDate(2027, 1, 31), false).isEmpty());
    }

    // Letters, digits and -._~ stay as they are. Every other character becomes % and two
    // upper-case hex digits of its Windows-1250 byte, including blanks, line breaks and commas.
    void percentEncoding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("unreserved stay") << "Az09-._~" << "Az09-._~";
        QTest::newRow("blank and query characters") << "a b&c=d?e#f" << "a%20b%26c%3Dd%3Fe%23f";
        QTest::newRow("percent, plus, slash") << "100%+/" << "100%25%2B%2F";
        QTest::newRow("Czech letters as Windows-1250") << "řŽ" << "%F8%8E";
        QTest::newRow("line break and comma") << "a,\r\nb" << "a%2C%0D%0Ab";
    }
    void percentEncoding() {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(ReminderPercentEncode(text), encoded);
    }

    void loginName() {
        // The first five characters of the first argument, an underscore and the name; an empty
        // first argument gives 00000.
        QCOMPARE(ReminderLogin("ABCDEFGH", "jan"), QString("ABCDE_jan"));
        QCOMPARE(ReminderLogin("", "jan"), QString("00000_jan"));
    }

    void uploadToTheService() {
        ReminderService service;
        QVERIFY(service.server.isListening());
        ReminderUploadSettings s;
        s.address = service.address();
        s.login = ReminderLogin("", "jan novák");
        // The & in the password must become %26, or it would end the password field in the query.
        s.password = "p&ss";
        QList<QStringList> shown;
        // The callback receives the lines of an answer that are shown to the user.
        const ReminderUploadResult r = UploadReminders(db, s, QDate(2027, 3, 5), [&](const QStringList &l) { shown << l; });
        QVERIFY2(r.ok, qPrintable(r.error));
        const QString login = "/upozorneni.php?login=00000_jan%20nov%E1k&password=p%26ss";
        // First comes the log-in with action=0, then one request per day with events, in date
        // order, with dt as an ISO date. text starts with d.m.yyyy, and each event follows with a
        // comma. The whole-day event carries no time, while the event without a time reads
        // 0:00:00.
        QCOMPARE(service.targets, QStringList({login + "&action=0&type=0",
                                               login + "&dt=2027-03-05&text=5.3.2027%2CCel%FD%20den%2C%20sv%E1tek%2C%209%3A00%3A00%20Sch%F9zka%20%22Na%20V%FDslun%ED%22%2C&action=1&type=0",
                                               login + "&dt=2027-03-06&text=6.3.2027%2C%200%3A00%3A00%20Bez%20%E8asu%2C%2014%3A00%3A00%20Konec%20d%F8%EDv%20%26%20100%25%2C&action=1&type=0"}));
        // The log-in's one line is shown; a day's one-line answer is not.
        QCOMPARE(shown, QList<QStringList>({{"Vítejte"}}));
    }

    void serviceFailures() {
        // A 500 on the first day ends the upload with a failure after two requests.
        ReminderService service;
        service.dayStatus = 500;
        ReminderUploadSettings s;
        s.address = service.address();
        s.login = "00000_jan";
        // An empty callback is passed, so nothing is shown.
        ReminderUploadResult r = UploadReminders(db, s, QDate(2027, 3, 5), {});
        QVERIFY(!r.ok);
        // Two requests: the log-in and the first day, 5 March.
        QCOMPARE(service.targets.size(), 2);
        QVERIFY2(r.error.contains("500"), qPrintable(r.error));
        // A refused log-in sends nothing more.
        service.targets.clear();
        service.loginStatus = 500;
        r = UploadReminders(db, s, QDate(2027, 3, 5), {});
        QVERIFY(!r.ok);
        QCOMPARE(service.targets.size(), 1);
        // Nobody listening is a failure too.
        s.address = "http://127.0.0.1:1/x";
        // Port 1 on loopback has no listener, so the connection is refused.
        QVERIFY(!UploadReminders(db, s, QDate(2027, 3, 5), {}).ok);
        // Ten days without events: only the log-in, and success.
        service.loginStatus = 200;
        service.targets.clear();
        s.address = service.address();
        r = UploadReminders(db, s, QDate(2027, 4, 1), {});
        QVERIFY(r.ok);
        QCOMPARE(service.targets.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestOrganiserExport)
#include "tst_organiserexport.moc"
