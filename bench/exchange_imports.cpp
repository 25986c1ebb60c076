// Imports of 50,000 GPC statement lines, a 50,000-row CSV and a 50,000-record dBASE file of
// addresses into an embedded database, each beside the bare client library inserting the same
// rows in one transaction through one prepared insert with parameters (values as text).
#include "business/bank/bu_gpc.h"
#include "business/bank/gpcimport.h"
#include "data/schema.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "text/win1250.h"
#include "exchange/csv/csvexchange.h"
#include "exchange/dbf/dbfimport.h"
#include "tests/support/tempdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <ibase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {
// Every import must report exactly this many rows, or the bench stops.
constexpr int kRows = 50000;

// One attachment of the client library. Every call goes through check, so any failure prints the
// status and exits.
struct Raw {
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
    // Runs one statement in its own transaction with default parameters and commits it. It is used
    // to empty tables.
    void exec(const char *sql) {
        isc_tr_handle tr = 0;
        check(isc_start_transaction(st, &tr, 1, &db, 0, nullptr), "start");
        check(isc_dsql_execute_immediate(st, &db, &tr, 0, sql, 1, nullptr), sql);
        check(isc_commit_transaction(st, &tr), "commit");
    }
    // Client calls return a nonzero status on failure, which converts to true here. std::exit
    // skips destructors, so after a failed attach the detach in ~Raw never runs.
    void check(bool failed, const char *what) {
        if (failed) {
            std::fprintf(stderr, "%s: ", what);
            isc_print_status(st);
            std::exit(1);
        }
    }
    // The parameter buffer is a version byte followed by entries of tag, length and value. WIN1250
    // matches the Windows-1250 bytes the rows carry.
    Raw(const QString &database, const QString &user, const QString &password) {
        QByteArray dpb;
        dpb.append(char(isc_dpb_version1));
        auto add = [&](char tag, const QByteArray &v) {
            if (v.size() > 255) {  // the length is one byte
                std::fprintf(stderr, "connection parameter longer than 255 bytes\n");
                std::exit(1);
            }
            dpb.append(tag);
            dpb.append(char(v.size()));
            dpb.append(v);
        };
        add(isc_dpb_user_name, user.toLatin1());
        add(isc_dpb_password, password.toLatin1());
        add(isc_dpb_lc_ctype, "WIN1250");
        const QByteArray name = database.toLocal8Bit();
        check(isc_attach_database(st, 0, name.constData(), &db, short(dpb.size()), dpb.constData()), "attach");
    }
    ~Raw() { isc_detach_database(st, &db); }

    // One insert with parameters, prepared once, run for every row; values are texts the engine
    // converts (nullopt = NULL).
    qint64 prepared(const QByteArray &sql, const std::vector<std::vector<std::optional<QByteArray>>> &rows) {
        // The timer covers everything from transaction start to commit, with all rows in one
        // transaction, and the result is in microseconds. rows must not be empty. Each row must
        // have as many values as the first, and that count must equal the insert's parameter
        // count.
        QElapsedTimer t;
        t.start();
        isc_tr_handle tr = 0;
        check(isc_start_transaction(st, &tr, 1, &db, 0, nullptr), "start");
        isc_stmt_handle stmt = 0;
        check(isc_dsql_allocate_statement(st, &db, &stmt), "allocate");
        // No output descriptor is passed, since the insert returns no columns.
        check(isc_dsql_prepare(st, &tr, &stmt, ushort(sql.size()), sql.constData(), 1, nullptr), "prepare");
        const int n = int(rows.front().size());
        // calloc leaves every descriptor field zero. sqln and sqld are both n, one entry per
        // parameter.
        XSQLDA *in = static_cast<XSQLDA *>(calloc(1, XSQLDA_LENGTH(n)));
        in->version = SQLDA_VERSION1;
        in->sqln = short(n);
        in->sqld = short(n);
        std::vector<short> ind(n);
        for (const auto &row : rows) {
            for (int i = 0; i < n; ++i) {
                XSQLVAR &v = in->sqlvar[i];
                // Every value goes in as CHAR of its exact length. The low bit of the type is set
                // so that sqlind is read, and the engine converts the text to the column's type.
                v.sqltype = SQL_TEXT + 1;
                v.sqlscale = 0;
                v.sqlsubtype = 0;
                // Indicator -1 marks NULL with no data pointer. Indicator 0 uses the row's bytes
                // in place, so rows must outlive each execute.
                ind[i] = row[i] ? 0 : -1;
                v.sqlind = &ind[i];
                v.sqllen = row[i] ? short(row[i]->size()) : 0;
                v.sqldata = row[i] ? const_cast<char *>(row[i]->constData()) : nullptr;
            }
            check(isc_dsql_execute(st, &tr, &stmt, 1, in), "execute");
        }
        free(in);
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
        check(isc_commit_transaction(st, &tr), "commit");
        return t.nsecsElapsed() / 1000;
    }
};

// Builds a header line of record type 074, then kRows fixed-width lines of record type 075, each
// ending in CR LF.
QByteArray gpcFile(QRandomGenerator &rng) {
    // Draws a random number below max, left-padded with zeros to width: digits(2, 100) draws 0 to
    // 99, and 7 becomes "07". Each max keeps the number within its width.
    auto digits = [&](int width, quint64 max) { return QByteArray::number(rng.bounded(quint64(0), max)).rightJustified(width, '0'); };
    QByteArray out = "074" "0000001234567890" "Bench s.r.o.        " "010526" "000000012345670" "000000010000000"
                     "000000002500500" "000000000155330" "007" "310526" "CZ650000" "01" "\r\n";
    for (int i = 0; i < kRows; ++i) {
        // Every line carries the same account digits as the header and as the BU_UCET of the
        // account main inserts. The text after "Platba c. " is padded to 20 characters.
        QByteArray line = "075" "0000001234567890" + digits(16, 9999999999ULL) + digits(13, 999999) + digits(10, 100000)
                          + digits(2, 100) + QByteArray::number(1 + rng.bounded(5)) + digits(10, 9999999999ULL)
                          + digits(10, 9999) + digits(10, 99999) + "000000"
                          + QByteArray("Platba c. " + QByteArray::number(i)).leftJustified(20, ' ') + "01100"
                          + QByteArray::number(10 + rng.bounded(18)) + "0526";
        out += Win1250::encode(QString::fromUtf8(line)) + "\r\n";
    }
    return out;
}

// Writes a header naming ADRESAR_ZAKL columns, then kRows comma-separated rows. No value contains
// a comma, which main relies on when it splits the lines again.
QByteArray csvFile(QRandomGenerator &rng) {
    QByteArray out = "NAZEV_ZKRACENY,NAZEV,JMENO,PRIJMENI,ULICE,MESTO,PSC,EMAIL1,TELEFON1,ICO\r\n";
    static const char *towns[] = {"Praha", "Brno", "Ostrava", "Plzeň", "České Budějovice", "Kůň u Prahy"};
    for (int i = 0; i < kRows; ++i) {
        // %1 repeats in the short name, the name and the e-mail, so these stay distinct per row.
        // The PSC draw gives 10000 to 99998, five digits, and the other two numbers likewise keep
        // a fixed length.
        const QString line = QStringLiteral("F%1,Firma %1 s.r.o.,Jiří,Dvořák%2,Hlavní %3,%4,%5,info%1@firma.cz,+420 %6,%7\r\n")
                                 .arg(i)
                                 .arg(rng.bounded(100))
                                 .arg(rng.bounded(1, 300))
                                 .arg(QString::fromUtf8(towns[rng.bounded(6)]))
                                 .arg(10000 + rng.bounded(89999))
                                 .arg(100000000 + rng.bounded(899999999))
                                 .arg(10000000 + rng.bounded(89999999));
        out += Win1250::encode(line);
    }
    return out;
}

// A dBASE III table of character fields (no code-page mark: read as Windows-1250).
QByteArray dbfFile(const QList<QByteArray> &names, const QList<int> &widths, const QList<QList<QByteArray>> &records) {
    // The 32-byte header holds the record count at offset 4, the header length at offset 8 and the
    // record length at offset 10. With the nine fields main passes, the header length is 32 + 9 ×
    // 32 + 1 = 321, and the record length is 1 + 226 = 227.
    QByteArray out(32, '\0');
    out[0] = 0x03;
    out[1] = char(126);
    out[2] = 5;
    out[3] = 11;
    const quint32 count = quint32(records.size());
    std::memcpy(out.data() + 4, &count, 4);
    int recordLength = 1;
    for (int w : widths)
        recordLength += w;
    const quint16 headerLength = quint16(32 + 32 * names.size() + 1);
    const quint16 rl = quint16(recordLength);
    std::memcpy(out.data() + 8, &headerLength, 2);
    std::memcpy(out.data() + 10, &rl, 2);
    // Each 32-byte field descriptor holds the name zero-padded from byte 0, type C at byte 11 and
    // the width at byte 16. Names must stay under 12 bytes so they end before the type, and widths
    // must fit in one byte.
    for (int i = 0; i < names.size(); ++i) {
        QByteArray d(32, '\0');
        std::memcpy(d.data(), names.at(i).constData(), size_t(names.at(i).size()));
        d[11] = 'C';
        d[16] = char(widths.at(i));
        out += d;
    }
    out += '\r';
    // Each record starts with a space as its flag. Each value is then padded with spaces to its
    // field width, or cut to it.
    for (const QList<QByteArray> &r : records) {
        out += ' ';
        for (int i = 0; i < widths.size(); ++i)
            out += r.at(i).leftJustified(widths.at(i), ' ', true);
    }
    out += char(0x1A);
    return out;
}

// Converts the microseconds from prepared and the timers into milliseconds.
double ms(qint64 us) { return us / 1000.0; }
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    TempDatabase tdb(QString{});
    if (!tdb.create()) {
        std::fprintf(stderr, "%s\n", qPrintable(tdb.error()));
        return 1;
    }
    TSQLDATA db;
    if (!db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password())) {
        std::fprintf(stderr, "%s\n", qPrintable(db.LastConnectError()));
        return 1;
    }
    SQLDATA = &db;
    const QString err = BuildSchema(db);
    if (!err.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    Session::setCurrentUserId(1);
    // ImportGpcIntoAccount fills the account with BU_ID 1. Its BU_UCET holds the same digits as
    // the generated file's account field.
    db.ExecSQL("insert into BU(BU_ID,BU_UCET,BU_BANKA,POPIS) values(1,\"0000001234567890\",\"0300\",\"Bench\")");
    QRandomGenerator rng(20260511);
    QTemporaryDir dir;
    // The first argument sets the number of rounds. Anything atoi reads as 0 or less becomes 1,
    // and with no argument there are 3.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    // --- files and the engine's rows ---
    const QString gpcPath = dir.filePath("bench.gpc");
    {
        QFile f(gpcPath);
        f.open(QIODevice::WriteOnly);
        f.write(gpcFile(rng));
    }
    std::vector<std::vector<std::optional<QByteArray>>> gpcRows;
    {
        // The engine rows come from the parser's own reading of the file, outside any timing, so
        // both sides insert the same values. Records are numbered from 1 to PocetVet.
        TBU_GPC gpc;
        gpc.Load(gpcPath);
        gpcRows.reserve(kRows);
        for (int i = 1; i <= gpc.PocetVet(); ++i) {
            auto e = [](const QString &s) { return std::optional<QByteArray>(Win1250::encode(s)); };
            // Nineteen values, one per parameter of the BU_VYPIS insert. Amounts are text with two
            // decimals, so 1234.5 gives "1234.50". The date is dd.MM.yyyy, POZNAMKA is an empty
            // text, and BU_DRUH_PLATBY_ID is NULL.
            gpcRows.push_back({e("1"), e(gpc.Veta_DatumSplatnosti(i).toString("dd.MM.yyyy")), e(gpc.Veta_CisloProtiuctu(i)),
                               e(gpc.Veta_KodBanky(i)), e(gpc.Veta_DoplnujiciUdaj(i)), e(gpc.Veta_VariabilniSymbol(i)),
                               e(gpc.Veta_Specificky(i)), e(gpc.Veta_KonstantniSymbol(i)),
                               e(QString::number(gpc.Veta_CastkaSeZnamenkem(i), 'f', 2)), e(QString::number(gpc.Veta_CastkaDebet(i), 'f', 2)),
                               e(QString::number(gpc.Veta_CastkaKredit(i), 'f', 2)), e("0"), e("7"), e(QString::number(i)), e(""),
                               e(QString::number(gpc.Veta_KodUctovani(i))), std::nullopt, e("1"), e("1")});
        }
    }
    const QString csvPath = dir.filePath("adresy.csv");
    const QByteArray csv = csvFile(rng);
    {
        QFile f(csvPath);
        f.open(QIODevice::WriteOnly);
        f.write(csv);
    }
    // The same addresses as the CSV: the CSV rows (with keys) and a dBASE file of the columns
    // whose names fit its ten characters.
    std::vector<std::vector<std::optional<QByteArray>>> csvRows, dbfRows;
    QList<QList<QByteArray>> dbfRecords;
    {
        // Splitting on newlines leaves a CR on each line, which trimmed removes. k starts at 1 to
        // skip the header, and the empty piece after the final CR LF is skipped.
        const QList<QByteArray> lines = csv.split('\n');
        int id = 10000000;
        for (int k = 1; k < lines.size(); ++k) {
            const QByteArray l = lines.at(k).trimmed();
            if (l.isEmpty())
                continue;
            const QList<QByteArray> values = l.split(',');
            // The rows keep the file's Windows-1250 bytes. CSV rows get keys 10000001 to 10050000,
            // and DBF rows add kRows, giving 10050001 to 10100000.
            std::vector<std::optional<QByteArray>> row{QByteArray::number(++id)};
            for (const QByteArray &v : values)
                row.push_back(v);
            csvRows.push_back(row);
            // NAZEV,JMENO,PRIJMENI,ULICE,MESTO,PSC,EMAIL1,TELEFON1,ICO
            QList<QByteArray> record = values.mid(1);
            dbfRecords << record;
            std::vector<std::optional<QByteArray>> drow{QByteArray::number(id + kRows)};
            for (const QByteArray &v : record)
                drow.push_back(v);
            dbfRows.push_back(drow);
        }
    }
    const QString dbfPath = dir.filePath("adresy.dbf");
    {
        QFile f(dbfPath);
        f.open(QIODevice::WriteOnly);
        // Every generated value fits its width, so dbfFile cuts nothing. For example, the eight
        // ICO digits fit in 10 and the five PSC digits fit in 6.
        f.write(dbfFile({"NAZEV", "JMENO", "PRIJMENI", "ULICE", "MESTO", "PSC", "EMAIL1", "TELEFON1", "ICO"},
                        {40, 20, 30, 30, 30, 6, 40, 20, 10}, dbfRecords));
    }

    // Best of the rounds, the import and the engine taking turns on emptied tables.
    qint64 gpcImport = -1, gpcPrepared = -1, csvImport = -1, csvPrepared = -1, dbfImport = -1, dbfPrepared = -1;
    // -1 marks no time yet. After that, each call keeps the smaller time.
    auto best = [](qint64 &b, qint64 v) { if (b < 0 || v < b) b = v; };
    // Eleven parameters: the key, then the ten CSV columns in the order the rows were built.
    const char *addressInsert =
        "insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV_ZKRACENY,NAZEV,JMENO,PRIJMENI,ULICE,MESTO,PSC,EMAIL1,TELEFON1,ICO,"
        "vytvoril_kdo,editoval_kdo,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT,vytvoril_kdy,editoval_kdy) "
        "values(?,?,?,?,?,?,?,?,?,?,?,1,1,0,0,0,0,CURRENT_TIMESTAMP,CURRENT_TIMESTAMP)";
    // Ten parameters: the key and the nine dBASE fields, with NAZEV_ZKRACENY left out as in the
    // file.
    const char *dbfInsert =
        "insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,JMENO,PRIJMENI,ULICE,MESTO,PSC,EMAIL1,TELEFON1,ICO,"
        "vytvoril_kdo,editoval_kdo,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT,vytvoril_kdy,editoval_kdy) "
        "values(?,?,?,?,?,?,?,?,?,?,1,1,0,0,0,0,CURRENT_TIMESTAMP,CURRENT_TIMESTAMP)";
    // Each round runs the three imports through the data layer, then the engine inserts the same
    // rows.
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        TBU_GPC gpc;
        gpc.Load(gpcPath);
        const GpcImportResult gr = ImportGpcIntoAccount(db, gpc, 1);
        best(gpcImport, t.nsecsElapsed() / 1000);
        // A failed or partial import ends the bench, so only complete imports are timed.
        if (!gr.ok || gr.rows != kRows) {
            std::fprintf(stderr, "GPC import: %s\n", qPrintable(gr.error));
            return 1;
        }
        t.restart();
        const ImportResult cr = ImportCsv(db, "ADRESAR_ZAKL", csvPath, "W");
        best(csvImport, t.nsecsElapsed() / 1000);
        if (!cr.ok || cr.rows != kRows) {
            std::fprintf(stderr, "CSV import: %s\n", qPrintable(cr.error));
            return 1;
        }
        // The table is emptied before the dBASE import, which inserts the same addresses again.
        db.ExecSQL("delete from ADRESAR_ZAKL");
        t.restart();
        const ImportResult dr = ImportDbfTable(db, dbfPath, "ADRESAR_ZAKL", "W");
        best(dbfImport, t.nsecsElapsed() / 1000);
        if (!dr.ok || dr.rows != kRows) {
            std::fprintf(stderr, "DBF import: %s\n", qPrintable(dr.error));
            return 1;
        }
        // The data layer's connection stays closed while Raw is attached and is reopened at the
        // end of the round. So the two sides never run with both attachments open.
        db.Disconnect();
        {
            Raw raw(tdb.connectionString(), tdb.user(), tdb.password());
            // Removes what the imports wrote, so the engine inserts into empty tables.
            raw.exec("delete from BU_VYPIS");
            raw.exec("delete from ADRESAR_ZAKL");
            best(gpcPrepared, raw.prepared(
                "insert into BU_VYPIS(BU_ID,DATUM,UCET,BANKA,DOPLNUJICI_UDAJ,VARIABILNI,SPECIFICKY,KONSTANTNI,CASTKA,CASTKA_DEBET,"
                "CASTKA_KREDIT,CASTKA_ZUSTATEK,PORADOVE_CISLO,PORADOVE_CISLO_V_DAVCE,POZNAMKA,KOD_UCTOVANI,BU_DRUH_PLATBY_ID,"
                "vytvoril_kdo,editoval_kdo,vytvoril_kdy,editoval_kdy) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,CURRENT_TIMESTAMP,CURRENT_TIMESTAMP)",
                gpcRows));
            // ADRESAR_ZAKL is emptied between the CSV and dBASE inserts, as on the import side.
            best(csvPrepared, raw.prepared(addressInsert, csvRows));
            raw.exec("delete from ADRESAR_ZAKL");
            best(dbfPrepared, raw.prepared(dbfInsert, dbfRows));
            // Both tables are emptied so the next round's imports start from empty tables. Raw
            // detaches as the block ends.
            raw.exec("delete from BU_VYPIS");
            raw.exec("delete from ADRESAR_ZAKL");
        }
        db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password());
    }

    std::printf("rows per run: %d, best of %d rounds\n\n", kRows, rounds);
    std::printf("GPC import (file to committed rows):             %8.1f ms\n", ms(gpcImport));
    // The ratio is import time over engine time: 1300 ms against 1000 ms gives 1.30, the printed
    // limit.
    std::printf("engine, one prepared insert with parameters:     %8.1f ms  ratio %.2f (target at most 1.30)\n\n",
                ms(gpcPrepared), double(gpcImport) / gpcPrepared);
    std::printf("CSV import of addresses (file to committed rows): %7.1f ms\n", ms(csvImport));
    std::printf("engine, one prepared insert with parameters:     %8.1f ms  ratio %.2f (target at most 1.30)\n\n",
                ms(csvPrepared), double(csvImport) / csvPrepared);
    std::printf("DBF import of addresses (file to committed rows): %7.1f ms\n", ms(dbfImport));
    std::printf("engine, one prepared insert with parameters:     %8.1f ms  ratio %.2f (target at most 1.30)\n",
                ms(dbfPrepared), double(dbfImport) / dbfPrepared);
    return 0;
}
