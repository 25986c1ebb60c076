// The month view opened and painted on a month of 10,000 events, beside the time the client
// library alone needs for the month's one statement; the year view rebuilt and painted on a year
// of 50,000 events, beside its one statement. Both in one run, offscreen, best of five.
#include "calendar/calendardates.h"
#include "calendar/monthgriddata.h"
#include "calendar/widgets/monthview.h"
#include "calendar/widgets/yearview.h"
#include "calendar/yearcounts.h"
#include "data/memorytuning.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "tests/support/schemadatabase.h"
#include "text/win1250.h"

#include <ibase.h>

#include <QApplication>
#include <QLayout>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Each measured figure is the fastest of five rounds.
constexpr int kRounds = 5;

// One attachment of the client library: per statement a read transaction, prepare, execute and
// the fetch of every row into raw buffers, as the data layer does it minus the text it makes.
struct RawSession {
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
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
    // Times one statement from transaction start through prepare, execute, the fetch of every row,
    // and commit. *rows is set to that statement's row count, so main can compare it with what the
    // view shows.
    double run(const QString &sql, int *rows) {
        QElapsedTimer t;
        t.start();
        *rows = 0;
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
        // If the engine rejects a statement, the status is printed and the whole bench ends.
        if (isc_dsql_prepare(st, &tr, &stmt, 0, text.constData(), 1, da)) {
            isc_print_status(st);
            std::exit(1);
        }
        std::vector<std::vector<char>> buf(size_t(da->sqld));
        std::vector<short> ind(size_t(da->sqld));
        for (int i = 0; i < da->sqld; ++i) {
            // Eight spare bytes per column cover the two-byte length that VARYING columns carry.
            buf[size_t(i)].resize(size_t(da->sqlvar[i].sqllen) + 8);
            da->sqlvar[i].sqldata = buf[size_t(i)].data();
            da->sqlvar[i].sqlind = &ind[size_t(i)];
        }
        isc_dsql_execute(st, &tr, &stmt, 1, nullptr);
        // Rows are only counted; nothing is converted to text.
        while (isc_dsql_fetch(st, &stmt, 1, da) == 0)
            ++*rows;
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
        isc_commit_transaction(st, &tr);
        return t.nsecsElapsed() / 1e6;
    }
};

// Inserts count events keyed from firstKey onwards. When month is 0, a month is drawn per event,
// and the day is drawn within that month, so a 28-day month gives days 1 to 28. Keys that are not
// multiples of 5 get one category row with hlavni 1. The function returns false after printing the
// data layer's error. main uses keys from 1 and from 20001, so the two fills never share a key.
bool fill(TSQLDATA &db, QRandomGenerator &rng, int firstKey, int count, int year, int month, int categories) {
    const QStringList titles = {"Porada", "Schůzka s klientem", "Oběd", "Servis vozu", "Školení", "Žádost o úvěr", "Revize kotle"};
    QStringList batch;
    for (int i = firstKey; i < firstKey + count; ++i) {
        const int m = month ? month : 1 + rng.bounded(12);
        const int day = 1 + rng.bounded(DaysInMonth(m, year));
        const int hour = 6 + rng.bounded(14);
        // The date text is day.month.year with no zero padding. It is used for datum and as the
        // start of cas_od.
        const QString date = QString::number(day) + QLatin1Char('.') + QString::number(m) + QLatin1Char('.') + QString::number(year);
        // The multi-argument arg fills %1 to %7 in one pass, with %1 and %2 each used in two
        // places.
        batch << QStringLiteral("insert into ku(ku_id,datum,cas_od,nazev,aktivni,alarm,ku_typ,f_cist) values(%1,\"%2\",\"%2 %3:%4\",\"%5 %1\",%6,\"0\",0,%7)")
                     .arg(QString::number(i), date, QString::number(hour), QString::number(rng.bounded(60)),
                          titles.at(rng.bounded(int(titles.size()))), QString::number(rng.bounded(10) == 0 ? 0 : 1),
                          QString::number(rng.bounded(3)));
        if (i % 5 != 0)
            batch << QStringLiteral("insert into ku_kat(ku_id,ku_c_kat_id,hlavni) values(%1,%2,1)").arg(i).arg(1 + rng.bounded(categories));
        // An event adds at most two statements, so a batch sends 2000 or 2001 statements, or the
        // remainder at the last key.
        if (batch.size() >= 2000 || i == firstKey + count - 1) {
            const QString e = db.ExecSQLList(batch);
            if (!e.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(e));
                return false;
            }
            batch.clear();
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    KeepMemoryForResultTables();
    // The platform has to be set before QApplication is constructed. Offscreen lets widgets be
    // shown and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TempDatabase tdb;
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
    // Settings are reset to defaults before monthViewStart is set, so no other stored value
    // changes what the views build.
    CurrentUserSettings() = UserSettings();
    CurrentUserSettings().monthViewStart = 2;

    constexpr int kCategories = 20;
    QRandomGenerator rng(20261213);
    QStringList categories;
    for (int c = 1; c <= kCategories; ++c)
        categories << QStringLiteral("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva) values(%1,\"Kategorie %1\",%2)")
                          .arg(c)
                          .arg(rng.bounded(0x1000000));
    // The categories are inserted before fill adds category rows that refer to them.
    if (!db.ExecSQLList(categories).isEmpty())
        return 1;
    // 10,000 events in March 2024 for the month, 50,000 over 2025 for the year.
    if (!fill(db, rng, 1, 10000, 2024, 3, kCategories) || !fill(db, rng, 20001, 50000, 2025, 0, kCategories))
        return 1;
    RawSession raw;
    if (!raw.attach(tdb.connectionString(), tdb.user(), tdb.password())) {
        isc_print_status(raw.st);
        return 1;
    }
    const QString filter = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");

    {
        double best = 1e300, bestEngine = 1e300;
        int shown = 0, rows = 0;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer t;
            t.start();
            // A new view is built each round, so every round pays construction, setup, the first
            // layout and the first paint.
            TFrame_MonthView view;
            view.SetToday(QDate(2024, 3, 12));
            view.Setup(&db);
            view.SetCategoryFilter(filter, true);
            view.SetStart(QDate(2024, 3, 1));
            view.resize(1280, 800);
            view.show();
            // Opening is showing: the layout, the first paint and with it the month's read.
            QApplication::processEvents();
            // If processing the events left the grid not valid, a synchronous repaint is forced,
            // so every timed round ends with the grid painted.
            if (!view.Grid()->valid)
                view.Grid()->repaint();
            best = std::min(best, t.nsecsElapsed() / 1e6);
            shown = view.Grid()->lines.total();
            const MonthGrid &g = view.Grid()->grid;
            // The engine runs the statement for the grid's own first and last day, which the
            // printout counts as six weeks. This includes days outside the month, as lines.total()
            // does. It runs after t has been read.
            bestEngine = std::min(bestEngine, raw.run(CalendarLinesQuery(filter, false, g.firstDay(), g.lastDay(), true), &rows));
        }
        // Compares the last round's counts. A mismatch ends the bench with exit code 1.
        if (shown != rows) {
            std::fprintf(stderr, "month: view %d lines, engine %d rows\n", shown, rows);
            return 1;
        }
        std::printf("month view, 10000 events (%d lines in 6 weeks): open and paint %.1f ms, its statement in the engine %.1f ms, ratio %.2f (target 2)\n",
                    shown, best, bestEngine, best / bestEngine);
    }
    {
        // The year view is built once. Only Rebuild and repaint are timed, at each size.
        TFrame_YearView view;
        view.SetToday(QDate(2025, 3, 12));
        view.Setup(&db);
        view.SetCategoryFilter(filter, true);
        view.SetDate(QDate(2025, 1, 1));
        // Each size is applied, shown and laid out before its rounds, so the grid's geometry is
        // final when timing starts.
        for (const QSize size : {QSize(1280, 800), QSize(1280, 300)}) {
            view.resize(size);
            view.show();
            QApplication::processEvents();
            view.layout()->activate();
            double best = 1e300, bestEngine = 1e300;
            int rows = 0;
            // reads is taken per size. The difference is printed as the number of statements
            // issued over the five rounds.
            const int readsBefore = view.Grid()->reads;
            for (int round = 0; round < kRounds; ++round) {
                QElapsedTimer t;
                t.start();
                view.Rebuild();
                view.Grid()->repaint();
                best = std::min(best, t.nsecsElapsed() / 1e6);
                // The view's linesRead flag picks the comparison: the lines statement over the
                // whole year, or the year's count statement.
                const QString sql = view.Grid()->linesRead ? CalendarLinesQuery(filter, false, dateToSerial(2025, 1, 1), dateToSerial(2025, 12, 31), true)
                                                           : YearCountQuery(2025, filter, false, true);
                bestEngine = std::min(bestEngine, raw.run(sql, &rows));
            }
            int total = 0;
            // Sums the grid's count for every day of the year, with DaysInMonth giving each
            // month's length. The result is printed as the counted total.
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= DaysInMonth(m, 2025); ++d)
                    total += view.Grid()->counts.count(m, d);
            std::printf("year view %dx%d, 50000 events (%d counted, %s, %d statements in %d repaints): rebuild and paint %.1f ms, its statement in the engine %.1f ms, ratio %.2f (target 2)\n",
                        size.width(), size.height(), total, view.Grid()->linesRead ? "lines and counts" : "counts only",
                        view.Grid()->reads - readsBefore, kRounds, best, bestEngine, best / bestEngine);
        }
    }
    return 0;
}
