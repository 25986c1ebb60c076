// Range copy of one event with a note, two categories and two address links onto every day of
// three years (1,096 copies), through CopyEvent, beside the engine's time for inserting the same
// number of bare event rows with one prepared statement in one transaction. Best of three runs.
#include "calendar/calendardates.h"
#include "calendar/eventcopy.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"
#include "text/win1250.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    TempDatabase tdb;
    if (const QString e = CreateSchemaDatabase(tdb); !e.isEmpty()) {
        out << "schema: " << e << "\n";
        return 1;
    }
    TSQLDATA db;
    if (!db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password())) {
        out << db.LastConnectError() << "\n";
        return 1;
    }
    SQLDATA = &db;
    Session::setCurrentUserId(1);
    Session::setGroups({1});
    // The source event 999999 has categories 3 and 7 (7 as the main one), an alarm, and links to
    // addresses 21 and 22.
    db.ExecSQLList({"insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev) values(3,'A')", "insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev) values(7,'B')",
                    "insert into ku(ku_id,datum,cas_od,cas_do,nazev,alarm,alarm_datum,alarm_cas,vytvoril_kdo,editoval_kdo,zakazka) "
                    "values(999999,'1.1.2024','1.1.2024 9:00','1.1.2024 10:00','Směna',1,'1.1.2024','1.1.2024 8:00',1,1,'Z')",
                    "insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(999999,3,0)", "insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(999999,7,1)",
                    "insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(21,999999)",
                    "insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(22,999999)"});
    // The note is RTF with a 1250 code-page header: 40 repeats of a sentence encoded as
    // Windows-1250 bytes, saved as the source event's blob.
    QByteArray note = "{\\rtf1\\ansi\\ansicpg1250 ";
    for (int i = 0; i < 40; ++i)
        note += Win1250::encode(QStringLiteral("Přinést klíče od skladu a zapsat stav měřidel. \\par "));
    note += "}";
    db.SaveBlob("UPDATE_KU_POZNAMKA", 999999, note);

    EventCopyRequest request;
    request.sourceId = 999999;
    request.rangeMode = true;
    // The range is inclusive. 2024 is a leap year, so it covers 366+365+365 = 1096 days, the copy
    // count in the header.
    request.firstDay = dateToSerial(2024, 1, 1);
    request.lastDay = dateToSerial(2026, 12, 31);
    EventCopyQuestions yes;
    // Answering yes to the many-copies question keeps it from stopping the run; the count passed
    // in is ignored.
    yes.manyCopies = [](int) { return true; };

    qint64 ours = std::numeric_limits<qint64>::max();
    int copies = 0;
    for (int run = 0; run < 3; ++run) {
        // Each run first deletes the previous run's copies, with their categories and links,
        // keeping only the source.
        db.ExecSQLList({"delete from ku where ku_id<>999999", "delete from ku_kat where ku_id<>999999", "delete from spoj_adresar_zakl_ku where ku_id<>999999"});
        QElapsedTimer t;
        t.start();
        const EventCopyResult r = CopyEvent(db, request, yes);
        ours = std::min(ours, t.elapsed());
        if (!r.ok) {
            out << r.error << "\n";
            return 1;
        }
        // copies comes from the last run, and the engine loop inserts that many rows.
        copies = int(r.newKeys.size());
    }

    qint64 engine = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        // Engine rows use keys from 2000000 up and are deleted before each run, so every run
        // inserts them afresh.
        db.ExecSQL("delete from ku where ku_id>=2000000");
        QElapsedTimer t;
        t.start();
        // Only key, date, name, creator and editor are inserted, with no note, categories or
        // links, using one prepared statement in one transaction.
        const QString error = db.RunWrite([&](TDataModuleIb::Transaction &tx) {
            QString err;
            auto insert = tx.prepare("insert into ku(ku_id,datum,nazev,vytvoril_kdo,editoval_kdo) values(?,?,?,1,1)", &err);
            if (!insert)
                return err;
            for (int i = 0; i < copies; ++i)
                if (err = insert->Execute({2000000 + i, QDate(2024, 1, 1).addDays(i), QStringLiteral("Směna")}); !err.isEmpty())
                    return err;
            return QString();
        });
        engine = std::min(engine, t.elapsed());
        if (!error.isEmpty()) {
            out << error << "\n";
            return 1;
        }
    }
    out << "copies of one event with a note, 2 categories, 2 links: " << copies << "\n";
    out << "CopyEvent: " << ours << " ms\n";
    out << "bare prepared insert of as many events: " << engine << " ms\n";
    // The engine time is floored at 1 ms so a zero timing cannot divide by zero; 900 ms against
    // 300 ms prints 3.00.
    out << "ratio: " << QString::number(double(ours) / double(std::max<qint64>(engine, 1)), 'f', 2) << "\n";
    // The global pointer is cleared before db goes out of scope.
    SQLDATA = nullptr;
    return 0;
}
