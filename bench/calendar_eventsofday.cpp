// 10,000 events across 20 categories in one month: the day lines of every day of the month read
// through EventsOfDay (the statement, the data layer and the lines), beside the time the client
// library alone needs to run and fetch the same 31 statements, in one run; in both category modes.
#include "calendar/calendardates.h"
#include "calendar/eventquery.h"
#include "data/memorytuning.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"

#include "text/win1250.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kEvents = 10000;
constexpr int kCategories = 20;
// Both the EventsOfDay loop and the engine run are timed in every round, and each side keeps its
// fastest round per mode.
constexpr int kRounds = 3;

// The engine's own figure for a list of statements on one attachment, as the data layer runs
// them: per statement a read transaction, prepare, execute, fetch of every row into raw buffers.
struct RawSession {
    // This status vector is shared by every client call of the session. After a failed attach,
    // main passes it to isc_print_status.
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
    // The parameter buffer is a version byte followed by entries of tag, one-byte length and
    // value. WIN1250 as the connection character set matches the encoding that run applies to each
    // statement. The method returns true only on a zero status.
    bool attach(const QString &database, const QString &user, const QString &password) {
        QByteArray dpb(1, char(isc_dpb_version1));
        auto add = [&](char tag, const QByteArray &v) {
            dpb.append(tag);
            dpb.append(char(v.size()));
            dpb.append(v);
        };
        add(isc_dpb_user_name, user.toLatin1());
        add(isc_dpb_password, password.toLatin1());
        add(isc_dpb_lc_ctype, "WIN1250");
        const QByteArray name = database.toLocal8Bit();
        return isc_attach_database(st, 0, name.constData(), &db, short(dpb.size()), dpb.constData()) == 0;
    }
    ~RawSession() {
        if (db)
            isc_detach_database(st, &db);
    }
    // Milliseconds for all statements; *rows the rows fetched.
    double run(const QStringList &statements, int *rows) {
        // Each statement gets its own read-only, read-committed transaction, committed after its
        // last fetch, so each of the 31 day statements pays a start, a prepare, an execute and a
        // commit. *rows sums the rows of all statements, which makes it comparable with the day
        // lines summed in main.
        QElapsedTimer t;
        t.start();
        *rows = 0;
        for (const QString &sql : statements) {
            QByteArray text = Win1250::encode(sql);
            if (text.endsWith(';'))
                text.chop(1);
            isc_tr_handle tr = 0;
            const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
            isc_start_transaction(st, &tr, 1, &db, sizeof tpb, tpb);
            isc_stmt_handle stmt = 0;
            isc_dsql_allocate_statement(st, &db, &stmt);
            std::vector<char> daBuffer(XSQLDA_LENGTH(64));
            XSQLDA *da = reinterpret_cast<XSQLDA *>(daBuffer.data());
            da->version = SQLDA_VERSION1;
            da->sqln = 64;
            if (isc_dsql_prepare(st, &tr, &stmt, 0, text.constData(), 1, da)) {
                isc_print_status(st);
                std::exit(1);
            }
            // There is one buffer per selected column, sqllen plus 8 bytes, so VARYING columns
            // also fit their two-byte length ahead of the text. The indicators let NULL values be
            // fetched.
            std::vector<std::vector<char>> buf(size_t(da->sqld));
            std::vector<short> ind(size_t(da->sqld));
            for (int i = 0; i < da->sqld; ++i) {
                buf[size_t(i)].resize(size_t(da->sqlvar[i].sqllen) + 8);
                da->sqlvar[i].sqldata = buf[size_t(i)].data();
                da->sqlvar[i].sqlind = &ind[size_t(i)];
            }
            isc_dsql_execute(st, &tr, &stmt, 1, nullptr);
            // Fetch returns zero for each row and nonzero at the end. Rows stay in raw buffers and
            // are never turned into text.
            while (isc_dsql_fetch(st, &stmt, 1, da) == 0)
                ++*rows;
            isc_dsql_free_statement(st, &stmt, DSQL_drop);
            isc_commit_transaction(st, &tr);
        }
        // Nanoseconds become milliseconds with a fraction: 12,345,678 ns gives 12.35 ms.
        return t.nsecsElapsed() / 1e6;
    }
};

} // namespace

int main(int argc, char **argv) {
    KeepMemoryForResultTables();
    QCoreApplication app(argc, argv);
    TempDatabase tdb;
    // An empty string means the schema database was created. Otherwise it holds the message
    // printed before exit.
    const QString error = CreateSchemaDatabase(tdb);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TSQLDATA db;
    if (!db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()))
        return 1;
    SQLDATA = &db;
    Session::setCurrentUserId(1);
    Session::setGroups({1, 2});

    // A fixed seed gives the same events, days and categories on every run.
    QRandomGenerator rng(20261212);
    QStringList batch;
    for (int c = 1; c <= kCategories; ++c)
        batch << QStringLiteral("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(%1,\"Kategorie %1\",%2)")
                     .arg(c)
                     .arg(rng.bounded(0x1000000));
    const QStringList titles = {"Porada", "Schůzka s klientem", "Oběd", "Servis vozu", "Školení", "Žádost o úvěr", "Revize kotle"};
    // Each .arg fills the lowest-numbered remaining marker everywhere it appears. So %1 (the key)
    // lands in ku_id and the title, and %2 (the day) lands in all three dates. cas_do is the hour
    // after cas_od's hour, at most 20:00, since hour is 6 to 19.
    for (int i = 1; i <= kEvents; ++i) {
        const int day = 1 + rng.bounded(31);
        const int hour = 6 + rng.bounded(14);
        // Every fifth event without categories, the rest with a main one and up to two others.
        batch << QStringLiteral("insert into ku(ku_id,datum,cas_od,cas_do,nazev,aktivni,alarm,ku_typ,f_cist) values(%1,\"%2.3.2024\","
                                "\"%2.3.2024 %3:%4\",\"%2.3.2024 %5:00\",\"%6 %1\",%7,\"0\",0,%8)")
                     .arg(i)
                     .arg(day)
                     .arg(hour)
                     .arg(rng.bounded(60))
                     .arg(hour + 1)
                     .arg(titles.at(rng.bounded(int(titles.size()))))
                     .arg(rng.bounded(10) == 0 ? 0 : 1)
                     .arg(rng.bounded(4));
        if (i % 5 != 0) {
            const int extra = rng.bounded(3);
            QList<int> used;
            // k runs from 0 to extra, which gives one to three draws. The first draw is stored
            // with hlavni 1, and a repeated draw is skipped: draws 7, 7, 3 give rows for 7 as main
            // and 3 as another.
            for (int k = 0; k <= extra; ++k) {
                const int c = 1 + rng.bounded(kCategories);
                if (used.contains(c))
                    continue;
                used << c;
                batch << QStringLiteral("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(%1,%2,%3)").arg(i).arg(c).arg(k == 0 ? 1 : 0);
            }
        }
        // The flush counts statements, not events, and one event adds up to four, so a batch can
        // reach 2003 statements. The i == kEvents test sends the remainder. ExecSQLList returns an
        // empty string on success.
        if (batch.size() >= 2000 || i == kEvents) {
            const QString e = db.ExecSQLList(batch);
            if (!e.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(e));
                return 1;
            }
            batch.clear();
        }
    }

    // The filter names 15 of the 20 categories and leaves 16 to 20 out.
    const QString categories = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
    const double first = dateToSerial(2024, 3, 1);
    // The session is attached once, before any timing, so attach cost is in neither figure.
    RawSession raw;
    if (!raw.attach(tdb.connectionString(), tdb.user(), tdb.password())) {
        isc_print_status(raw.st);
        return 1;
    }
    for (bool mainMode : {true, false}) {
        double best = 1e300, bestEngine = 1e300;
        int lines = 0, rows = 0;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer t;
            t.start();
            lines = 0;
            // Only these 31 calls fall inside t. The engine statements are built afterwards, and
            // run starts its own timer.
            for (int d = 0; d < 31; ++d) {
                QStringList list;
                EventsOfDay(db, list, categories, mainMode, first + d, false);
                lines += int(list.size());
            }
            best = std::min(best, t.nsecsElapsed() / 1e6);
            QStringList statements;
            for (int d = 0; d < 31; ++d)
                statements << EventQuery(EventsOfDayColumns(), categories, false, mainMode, first + d, first + d, false);
            bestEngine = std::min(bestEngine, raw.run(statements, &rows));
        }
        // Both counts come from the last round. If they differ, the two sides did not read the
        // same rows, so the bench fails instead of printing a ratio.
        if (lines != rows) {
            std::fprintf(stderr, "lines %d, engine rows %d\n", lines, rows);
            return 1;
        }
        // The ratio divides the best EventsOfDay time by the best engine time: 45 ms against 30 ms
        // gives 1.50.
        std::printf("%s mode, %d events, %d day lines over 31 days: EventsOfDay %.1f ms, engine %.1f ms, ratio %.2f (target 1.5)\n",
                    mainMode ? "main-category" : "any-category", kEvents, lines, best, bestEngine, best / bestEngine);
    }
    return 0;
}
