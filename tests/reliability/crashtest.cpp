// Kills a process writing the books at random moments, over and over, on the embedded engine and
// through the server, and then checks that the database kept every write it confirmed, no write
// by halves, and still opens: validation by the engine, the rows themselves, forced writes, and a
// new process that attaches and creates a database in time.
//
//   zorva-crashtest [--kills N] [--seconds N] [--seed N]      the test (CTest: tst_crash)
//   zorva-crashtest --child ... / --probe ...                   started by the test itself
#include "crashshared.h"

#include "business/bank/statementpairing.h"
#include "data/datamoduleib.h"
#include "data/firebirdenv.h"
#include "data/maintenance.h"
#include "data/schema.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/tempdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// Counts every failure() across both targets; main turns any nonzero count into exit code 1, while
// the run itself carries on unless a caller returns early.
int g_failures = 0;

// Flushes after each line so the report appears as the test proceeds, not when the buffer fills.
void say(const QString &text) {
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}
void failure(const QString &text) {
    ++g_failures;
    say(QStringLiteral("FAIL: ") + text);
}

// Collects the writes the children reported after their commits, summed over all kills of one
// target; each report is keyed, so a repeated id replaces the earlier entry instead of adding one.
struct Confirmed {
    struct Invoice {
        QString number;
        QList<int> goods;
        qint64 total = 0;
    };
    QHash<int, Invoice> invoices;
    QHash<int, int> statements;  // serial -> lines
    QHash<int, int> pairs;       // line -> invoice
    int attached = 0;
    // attached is left out: only invoices, statements and pairings count as confirmed writes.
    int count() const { return int(invoices.size() + statements.size() + pairs.size()); }

    // Parses the child's lines: "INVOICE id number goods total", "STATEMENT serial lines", "PAIR
    // line invoice" and "ATTACHED". For example, "INVOICE 7 26000001 12,13 2507" stores invoice 7
    // with number 26000001, pieces [12,13] and total 2507. Lines of any other shape are skipped.
    void read(const QByteArray &output) {
        // Only whole lines: the kill may cut the last one.
        const qsizetype end = output.lastIndexOf('\n');
        for (const QByteArray &raw : output.left(end < 0 ? 0 : end).split('\n')) {
            const QStringList f = QString::fromUtf8(raw).split(QLatin1Char(' '));
            if (f.value(0) == QLatin1String("INVOICE") && f.size() == 5) {
                Invoice inv{f.at(2), {}, f.at(4).toLongLong()};
                // The order of pieces is kept; check() compares it with the database's pieces,
                // which are sorted by piece id.
                for (const QString &g : f.at(3).split(QLatin1Char(',')))
                    inv.goods << g.toInt();
                invoices.insert(f.at(1).toInt(), inv);
            } else if (f.value(0) == QLatin1String("STATEMENT") && f.size() == 3) {
                statements.insert(f.at(1).toInt(), f.at(2).toInt());
            } else if (f.value(0) == QLatin1String("PAIR") && f.size() == 3) {
                pairs.insert(f.at(1).toInt(), f.at(2).toInt());
            } else if (f.value(0) == QLatin1String("ATTACHED")) {
                ++attached;
            }
        }
    }
};

struct Target {
    QString name;
    TempDatabase tdb;
    explicit Target(const QString &n, const QString &server) : name(n), tdb(server) {}
};

// Writes the customer, the supplier with its account, the supplier in JF_CONF, the store, a bank
// account with PAROVAT=1 using the payment kind whose DRUH is 0, and kGoods pieces. Returns
// ExecSQLList's text; the caller treats any nonempty text as an error.
QString seedDatabase(TSQLDATA &db) {
    // The kind's id is read from the database, not assumed.
    const int kind0 = db.SelectInt(QStringLiteral("select BU_DRUH_PLATBY_ID from BU_DRUH_PLATBY where DRUH=0"));
    QStringList seed = {
        QStringLiteral("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,BU_UCET,BU_BANKA) values(%1,'Odběratel a.s.','','')").arg(Crash::kCustomerId),
        QStringLiteral("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,BU_UCET,BU_BANKA,ICO) values(%1,'Dodavatel s.r.o.','0000001234567890','0300','12345678')")
            .arg(Crash::kSupplierId),
        QStringLiteral("update JF_CONF set DODAVATEL_ID=%1").arg(Crash::kSupplierId),
        QStringLiteral("update or insert into ZB_SKLAD(ZB_SKLAD_ID,POPIS) values(%1,'Sklad') matching (ZB_SKLAD_ID)").arg(Crash::kStoreId),
        QStringLiteral("insert into BU(BU_ID,BU_UCET,POPIS,PAROVAT,BU_DRUH_PLATBY_ID,POCATECNI_STAV) values(%1,'%2','Běžný',1,%3,0)")
            .arg(QString::number(Crash::kAccountId), QString::fromLatin1(Crash::kAccount), QString::number(kind0)),
        // Pieces 1..kGoods at the prices goodsPrice() gives, in one statement.
        QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                       "insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,P_CENA,N_CENA,SLUZBY) "
                       "values(:i,'K'||:i,'Kus',(1000+mod(:i,97)*137)/100.00,(1000+mod(:i,97)*137)*0.6/100.00,0); i = i + 1; end end")
            .arg(Crash::kGoods),
        QStringLiteral("set generator GEN_ZB_ZBOZI_ID to %1").arg(Crash::kGoods)};
    // The execute block uses goodsPrice's formula in SQL. For piece 100, 100 mod 97 = 3, so
    // 1000+3*137 = 1411 hundredths, which gives P_CENA 14.11 and N_CENA 8.466. The generator is
    // then set to kGoods so later ids start above the seeded pieces.
    return db.ExecSQLList(seed);
}

// Runs a fresh process that attaches to the database and creates another one; it must be done
// within the bound, or the engine's shared files were left locked by a killed process.
bool probe(Target &t, const QString &why) {
    // The counter is shared by every call and both targets, so each probe creates a file name not
    // used before.
    static int n = 0;
    const QString newDb = (t.tdb.viaServer() ? t.tdb.connectionString().section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') : QString())
                          + t.tdb.folder() + QStringLiteral("/probe%1.fdb").arg(++n);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the probe's environment gets this variable. The parent's own bound is the 20000 ms wait
    // below.
    env.insert(QStringLiteral("ZORVA_FB_ATTACH_TIMEOUT"), QStringLiteral("15"));
    p.setProcessEnvironment(env);
    // Merged so the failure message holds both stdout and stderr of the probe.
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--probe"), t.tdb.connectionString(), t.tdb.user(), t.tdb.password(), newDb});
    // A probe that has not finished in time is killed and briefly waited for, then reported as a
    // failure along with what it printed.
    const bool done = p.waitForFinished(20000);
    if (!done) {
        p.kill();
        p.waitForFinished(5000);
    }
    const QString out = QString::fromUtf8(p.readAll()).trimmed();
    // Success needs all three: it finished, exited normally and returned 0.
    if (!done || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        failure(QStringLiteral("%1: a new process could not attach and create a database %2 (%3 ms): %4")
                    .arg(t.name, why, QString::number(timer.elapsed()), out));
        return false;
    }
    return true;
}

struct KillStats {
    int kills = 0;
    int early = 0;  // killed before it had attached
    qint64 attachMs = 0;  // time from start to attachment, summed over the children waited for
    int attachCount = 0;
    int freed = 0;        // engine mutexes a killed child left taken, freed after it
};

// Each round starts a child, lets it run, kills it and reads what it confirmed. It stops after
// kills rounds or when the shared clock, which runs from the start of main, passes deadlineMs. It
// returns false at the first failure, leaving the rest of runTarget to check what was written.
bool killLoop(Target &t, int kills, qint64 deadlineMs, QElapsedTimer &clock, QRandomGenerator &random, Confirmed &confirmed,
              KillStats &stats) {
    for (int k = 0; k < kills && clock.elapsed() < deadlineMs; ++k) {
        QProcess child;
        // Drawn from the seeded generator, so the child seeds and sleeps follow again from the
        // same --seed.
        const quint64 childSeed = random.generate64();
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), t.tdb.connectionString(), t.tdb.user(), t.tdb.password(), QString::number(childSeed),
                     QString::number(stats.kills + 1)});
        if (!child.waitForStarted(10000)) {
            failure(t.name + QStringLiteral(": the child does not start: ") + child.errorString());
            return false;
        }
        // Two of three children are killed counting from their start, often while they attach;
        // the third counting from its attachment, while it writes. Attaching to the embedded
        // engine takes half a second, so waiting for it every time would halve the kills.
        const bool fromStart = k % 3 != 1;
        // bounded(396) yields 0..395, so the sleep is 5 to 400 ms.
        const int sleep = 5 + int(random.bounded(396));
        QByteArray seen;
        QElapsedTimer waiting;
        waiting.start();
        if (!fromStart) {
            // Reads in slices of up to 200 ms until ATTACHED appears, the child exits or 15 s
            // pass.
            while (!seen.contains("ATTACHED\n") && child.state() == QProcess::Running && waiting.elapsed() < 15000)
                if (child.waitForReadyRead(200))
                    seen += child.readAllStandardOutput();
            // A child that exited without attaching is not failed here; the NotRunning check after
            // the sleep reports it.
            if (!seen.contains("ATTACHED\n") && child.state() == QProcess::Running) {
                failure(QStringLiteral("%1: the child did not attach within 15 s").arg(t.name));
                child.kill();
                child.waitForFinished(10000);
                return false;
            }
            // Measured from after waitForStarted, so the average excludes the process launch.
            stats.attachMs += waiting.elapsed();
            ++stats.attachCount;
        }
        QThread::msleep(sleep);
        // A child that ends before being killed is a failure. Its output is still read so the
        // counts printed by runTarget include it.
        if (child.state() == QProcess::NotRunning) {
            failure(QStringLiteral("%1: the child ended by itself (exit %2): %3")
                        .arg(t.name, QString::number(child.exitCode()), QString::fromUtf8(child.readAllStandardError()).trimmed()));
            confirmed.read(child.readAllStandardOutput());
            return false;
        }
        // The wait comes before reading, so output still buffered at the kill is collected.
        child.kill();
        child.waitForFinished(10000);
        const QByteArray out = seen + child.readAllStandardOutput();
        // Only children killed counting from their start can be early; the others were seen
        // attached.
        if (fromStart && !out.contains("ATTACHED"))
            ++stats.early;
        confirmed.read(out);
        const QByteArray err = child.readAllStandardError();
        // Any "FAIL" on the child's stderr ends the loop as a failure.
        if (err.contains("FAIL")) {
            failure(t.name + QStringLiteral(": ") + QString::fromUtf8(err).trimmed());
            return false;
        }
        ++stats.kills;
        // What the next process to attach would free anyway, freed here to be counted.
        if (!t.tdb.viaServer())
            stats.freed += int(FirebirdEnvironment::releaseAbandonedLocks().size());
        // Every 25th kill, a fresh process must still attach and create a database; only the
        // embedded engine's abandoned mutexes are freed and counted just above.
        if (stats.kills % 25 == 0 && !probe(t, QStringLiteral("after %1 kills").arg(stats.kills)))
            return false;
    }
    return true;
}

void check(TSQLDATA &db, const QString &name, const Confirmed &c) {
    // Each row comes back as its columns joined by '|', split again by the callers.
    auto rows = [&](const QString &sql) {
        QStringList r;
        db.SelectList(sql, false, r, QStringLiteral("|"));
        return r;
    };
    // Every confirmed invoice is there with its number, total and pieces.
    QHash<int, QList<int>> goodsOf;
    // Sorted by piece id, so each invoice's list is ascending, matching the order compared at the
    // confirmed check.
    for (const QString &r : rows(QStringLiteral("select JF_ID,ZB_ZBOZI_ID from ZB_ZBOZI where JF_ID is not null order by ZB_ZBOZI_ID")))
        goodsOf[r.section(QLatin1Char('|'), 0, 0).toInt()] << r.section(QLatin1Char('|'), 1, 1).toInt();
    QHash<int, QStringList> invoices;
    for (const QString &r : rows(QStringLiteral("select JF_ID,CISLO,S_DPH_CELKEM,ZAKLAD_0,TYP_DOKLADU from JF")))
        invoices.insert(r.section(QLatin1Char('|'), 0, 0).toInt(), r.split(QLatin1Char('|')));
    for (auto it = c.invoices.cbegin(); it != c.invoices.cend(); ++it) {
        const QStringList f = invoices.value(it.key());
        if (f.isEmpty()) {
            failure(QStringLiteral("%1: confirmed invoice %2 (%3) is missing").arg(name, QString::number(it.key()), it->number));
            continue;
        }
        // All three must match: the number (trimmed), the S_DPH_CELKEM total in hundredths, and
        // the exact ordered piece list.
        if (f.at(1).trimmed() != it->number || HundredthsOfText(f.at(2)) != it->total || goodsOf.value(it.key()) != it->goods)
            failure(QStringLiteral("%1: confirmed invoice %2 differs: %3").arg(name, QString::number(it.key()), f.join(QLatin1Char('|'))));
    }
    // No invoice, confirmed or not, without its pieces or with totals other than theirs.
    QHash<int, qint64> priceOf;
    // Expected total per invoice from its pieces. For example, pieces 1 and 2 give 1137 + 1274 =
    // 2411 hundredths.
    for (auto it = goodsOf.cbegin(); it != goodsOf.cend(); ++it)
        for (const int g : it.value())
            priceOf[it.key()] += Crash::goodsPrice(g);
    for (auto it = invoices.cbegin(); it != invoices.cend(); ++it) {
        const qint64 total = HundredthsOfText(it->at(2));
        // This holds for every invoice row, confirmed or not: it must have pieces, S_DPH_CELKEM
        // must equal their sum, and ZAKLAD_0 must equal that total.
        if (!goodsOf.contains(it.key()) || total != priceOf.value(it.key()) || HundredthsOfText(it->at(3)) != total)
            failure(QStringLiteral("%1: invoice %2 without its pieces or totals: %3, pieces %4")
                        .arg(name, QString::number(it.key()), it->join(QLatin1Char('|')), QString::number(goodsOf.value(it.key()).size())));
    }
    for (auto it = goodsOf.cbegin(); it != goodsOf.cend(); ++it)
        if (!invoices.contains(it.key()))
            failure(QStringLiteral("%1: pieces bound to invoice %2 that does not exist").arg(name, QString::number(it.key())));
    // Each row returned is a type and number present more than once.
    const QStringList twice = rows(QStringLiteral("select TYP_DOKLADU,CISLO,count(*) from JF group by TYP_DOKLADU,CISLO having count(*)>1"));
    for (const QString &r : twice)
        failure(QStringLiteral("%1: invoice number written twice: %2").arg(name, r));

    // Every statement whole: as many lines as its file held, each once.
    QHash<int, QSet<int>> linesOf;
    // The last n seen per serial is taken as the line count the statement's file held.
    QHash<int, int> heldOf;
    // Every stored line must carry a message parseLineMessage accepts; otherwise it is failed and
    // left out of the counts.
    for (const QString &r : rows(QStringLiteral("select DOPLNUJICI_UDAJ from BU_VYPIS"))) {
        int serial = 0, i = 0, n = 0;
        if (!Crash::parseLineMessage(r, &serial, &i, &n)) {
            failure(QStringLiteral("%1: statement line of unknown origin: %2").arg(name, r));
            continue;
        }
        if (linesOf[serial].contains(i))
            failure(QStringLiteral("%1: statement %2 has line %3 twice").arg(name, QString::number(serial), QString::number(i)));
        linesOf[serial].insert(i);
        heldOf[serial] = n;
    }
    // Any statement with some lines present must have all n; statements absent altogether are
    // judged only below, if confirmed.
    for (auto it = linesOf.cbegin(); it != linesOf.cend(); ++it)
        if (it->size() != heldOf.value(it.key()))
            failure(QStringLiteral("%1: statement %2 half imported: %3 of %4 lines")
                        .arg(name, QString::number(it.key()), QString::number(it->size()), QString::number(heldOf.value(it.key()))));
    // A confirmed statement missing entirely yields an empty set of size 0 and is reported.
    for (auto it = c.statements.cbegin(); it != c.statements.cend(); ++it)
        if (linesOf.value(it.key()).size() != it.value())
            failure(QStringLiteral("%1: confirmed statement %2 has %3 of %4 lines")
                        .arg(name, QString::number(it.key()), QString::number(linesOf.value(it.key()).size()), QString::number(it.value())));

    // Pairing: the invoice paid by the line and the line marked, both or neither.
    const int issuedKind = db.SelectInt(QStringLiteral("select BU_DRUH_PLATBY_ID from BU_DRUH_PLATBY where DRUH=2"));
    // Invoices with either a line id or a payment date; both must be set, or it is a half-written
    // payment. If two invoices name one line, the later row overwrites the earlier in the hash.
    QHash<int, int> paidBy;  // line -> invoice
    for (const QString &r : rows(QStringLiteral("select JF_ID,BU_VYPIS_ID,DATUM_ZAPLACENI from JF where BU_VYPIS_ID>0 or DATUM_ZAPLACENI is not null"))) {
        const QStringList f = r.split(QLatin1Char('|'));
        if (f.value(1).toInt() <= 0 || f.value(2).trimmed().isEmpty())
            failure(QStringLiteral("%1: invoice paid by halves: %2").arg(name, r));
        paidBy.insert(f.value(1).toInt(), f.value(0).toInt());
    }
    QSet<int> marked;
    // Lines of the DRUH=2 payment kind count as marked paired; each must be paid by an invoice and
    // carry the customer's address id.
    for (const QString &r : rows(QStringLiteral("select BU_VYPIS_ID,ADRESAR_ZAKL_ID from BU_VYPIS where BU_DRUH_PLATBY_ID=%1").arg(issuedKind))) {
        const int line = r.section(QLatin1Char('|'), 0, 0).toInt();
        marked.insert(line);
        if (!paidBy.contains(line) || r.section(QLatin1Char('|'), 1, 1).toInt() != Crash::kCustomerId)
            failure(QStringLiteral("%1: statement line %2 marked paired without its invoice").arg(name, QString::number(line)));
    }
    for (auto it = paidBy.cbegin(); it != paidBy.cend(); ++it)
        if (!marked.contains(it.key()))
            failure(QStringLiteral("%1: invoice %2 paid by line %3, which is not marked").arg(name, QString::number(it.value()), QString::number(it.key())));
    // value() gives 0 for a line no invoice is paid by, so a lost confirmed pairing never matches.
    for (auto it = c.pairs.cbegin(); it != c.pairs.cend(); ++it)
        if (paidBy.value(it.key()) != it.value())
            failure(QStringLiteral("%1: confirmed pairing of line %2 with invoice %3 is missing").arg(name, QString::number(it.key()), QString::number(it.value())));
}

// The suffix notes when the report could not read the engine log.
void printReport(const QString &name, const QString &what, const DatabaseMaintenance::Report &r) {
    say(QStringLiteral("%1: %2: %3%4").arg(name, what, r.summary(), r.detailed ? QString() : QStringLiteral(" (engine log not readable)")));
    for (const QString &f : r.findings)
        say(QStringLiteral("  ") + f);
}

// Kills, then validates, checks and probes one database. Returns the writes confirmed.
int runTarget(Target &t, int kills, qint64 deadlineMs, QElapsedTimer &clock, QRandomGenerator &random) {
    // Times this target alone; clock keeps running across both targets for the deadlines.
    QElapsedTimer own;
    own.start();
    // The program's own creation, which leaves forced writes on.
    if (const QString e = CreateSchemaDatabase(t.tdb.connectionString(), t.tdb.user(), t.tdb.password()); !e.isEmpty()) {
        failure(t.name + QStringLiteral(": cannot create the database: ") + e);
        return 0;
    }
    {
        // Kept in its own block, so this connection object is gone before the first child starts.
        TSQLDATA db;
        db.SetListenOnConnect(false);
        if (!db.ConnectQuiet(t.tdb.connectionString(), t.tdb.user(), t.tdb.password())) {
            failure(t.name + QStringLiteral(": cannot attach: ") + db.LastConnectError());
            return 0;
        }
        if (const QString e = seedDatabase(db); !e.isEmpty()) {
            failure(t.name + QStringLiteral(": seed: ") + e);
            return 0;
        }
    }
    Confirmed confirmed;
    KillStats stats;
    // Returns false on the first failure. Only when it ran through are too few kills judged: with
    // 100 kills asked, fewer than 25 fail.
    const bool ran = killLoop(t, kills, deadlineMs, clock, random, confirmed, stats);
    say(QStringLiteral("%1: %2 kills (%3 before attaching, attaching took %4 ms on average, %5 abandoned engine mutexes freed), "
                       "%6 writes confirmed (%7 invoices, %8 statements, %9 pairings)")
            .arg(t.name, QString::number(stats.kills), QString::number(stats.early),
                 QString::number(stats.attachCount ? stats.attachMs / stats.attachCount : 0), QString::number(stats.freed),
                 QString::number(confirmed.count()),
                 QString::number(confirmed.invoices.size()), QString::number(confirmed.statements.size()), QString::number(confirmed.pairs.size())));
    say(QStringLiteral("%1: kills took %2 s").arg(t.name, QString::number(double(own.elapsed()) / 1000.0, 'f', 1)));
    // A machine busy with other work slows the kills down; a quarter of them means something hangs.
    if (ran && stats.kills < kills / 4)
        failure(QStringLiteral("%1: only %2 of %3 kills in the time given").arg(t.name, QString::number(stats.kills), QString::number(kills)));

    const DatabaseMaintenance::Login login{t.tdb.user(), t.tdb.password()};
    // An unclean validation is followed by a mend and a second validation; only a second unclean
    // result fails.
    const DatabaseMaintenance::Report first = DatabaseMaintenance::validate(t.tdb.connectionString(), login);
    printReport(t.name, QStringLiteral("validation"), first);
    if (!first.failure.isEmpty())
        failure(t.name + QStringLiteral(": validation could not run: ") + first.failure);
    if (first.errors > 0)
        failure(t.name + QStringLiteral(": the validation found errors"));
    if (!first.clean()) {
        const DatabaseMaintenance::Report mended = DatabaseMaintenance::mend(t.tdb.connectionString(), login);
        printReport(t.name, QStringLiteral("mend"), mended);
        const DatabaseMaintenance::Report again = DatabaseMaintenance::validate(t.tdb.connectionString(), login);
        printReport(t.name, QStringLiteral("validation after mend"), again);
        if (!again.clean())
            failure(t.name + QStringLiteral(": not clean after the mend"));
    }
    QString error;
    // Anything but 1, including a failed query, is a failure, and the error text is added.
    const int forced = DatabaseMaintenance::forcedWrites(t.tdb.connectionString(), login, &error);
    if (forced != 1)
        failure(QStringLiteral("%1: forced writes are not on (%2) %3").arg(t.name, QString::number(forced), error));

    TSQLDATA db;
    db.SetListenOnConnect(false);
    // A fresh attachment after the kills and validation; failing it skips check() and the final
    // probe.
    if (!db.ConnectQuiet(t.tdb.connectionString(), t.tdb.user(), t.tdb.password())) {
        failure(t.name + QStringLiteral(": cannot attach after the kills: ") + db.LastConnectError());
        return confirmed.count();
    }
    // Queries in check() may throw SqlReadError; it is counted as one failure, not a crash of the
    // test.
    try {
        check(db, t.name, confirmed);
    } catch (const SqlReadError &e) {
        failure(t.name + QStringLiteral(": ") + e.message());
    }
    db.Disconnect();
    // The result is not used; probe() has already counted any failure.
    probe(t, QStringLiteral("at the end"));
    TDataModuleIb::DropDatabase(t.tdb.connectionString(), t.tdb.user(), t.tdb.password());
    return confirmed.count();
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Child and probe modes are chosen before option parsing, so their arguments are never taken
    // for options.
    if (args.value(0) == QLatin1String("--child"))
        return Crash::runChild(args.mid(1));
    if (args.value(0) == QLatin1String("--probe"))
        return Crash::runProbe(args.mid(1));

    int kills = 200, seconds = 120;
    quint64 seed = QRandomGenerator::system()->generate64();
    // Options come in pairs; a trailing odd argument is ignored because i+1 must be in range, and
    // an unknown option exits with 2.
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--kills"))
            kills = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--seconds"))
            seconds = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--seed"))
            seed = args.at(i + 1).toULongLong();
        else {
            std::fprintf(stderr, "usage: zorva-crashtest [--kills N] [--seconds N] [--seed N]\n");
            return 2;
        }
    }
    say(QStringLiteral("seed %1 (repeat with --seed %1)").arg(seed));
    QRandomGenerator random(seed);
    // A runtime folder of our own, and with it a lock folder of our own: the engine's shared files
    // that the kills leave behind are this test's to recover from, not every other test's on
    // the machine. The children inherit it.
    QTemporaryDir runtime;
    // Owner-only permissions on the folder; failing to make it exits with 1 before any database
    // work.
    if (!runtime.isValid() || !QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        std::fprintf(stderr, "cannot make a runtime folder\n");
        return 1;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // FIREBIRD_LOCK is removed so it cannot point the engine elsewhere, and the children inherit
    // both changes.
    qunsetenv("FIREBIRD_LOCK");
    PrepareTestFirebird();

    QElapsedTimer clock;
    clock.start();
    const qint64 budget = qint64(seconds) * 1000;
    int confirmed = 0;
    {
        // The embedded target gets kills - kills/2, so an odd count gives it the extra one (201
        // gives 101), and a deadline at half the budget.
        Target embedded(QStringLiteral("embedded"), QString());
        // Half the time and the kills each; the embedded engine goes first.
        confirmed += runTarget(embedded, kills - kills / 2, budget / 2, clock, random);
    }
    {
        Target server(QStringLiteral("server"), QStringLiteral("127.0.0.1"));
        // A trial CreateDatabase detects the server; a nonempty error means none. It is a failure
        // only when ZORVA_REQUIRE_FB_SERVER is set.
        if (!TDataModuleIb::CreateDatabase(server.tdb.connectionString(), server.tdb.user(), server.tdb.password()).isEmpty()) {
            if (qEnvironmentVariableIsSet("ZORVA_REQUIRE_FB_SERVER"))
                failure(QStringLiteral("no Firebird server on 127.0.0.1:3050"));
            else
                say(QStringLiteral("server: no Firebird server on 127.0.0.1:3050, left out"));
        } else {
            TDataModuleIb::DropDatabase(server.tdb.connectionString(), server.tdb.user(), server.tdb.password());
            // The full budget is measured on the shared clock, so the server target gets whatever
            // time the embedded one left.
            confirmed += runTarget(server, kills / 2, budget, clock, random);
        }
    }
    say(QStringLiteral("%1 writes confirmed in %2 s; %3")
            .arg(QString::number(confirmed), QString::number(double(clock.elapsed()) / 1000.0, 'f', 1),
                 g_failures ? QStringLiteral("%1 faults").arg(g_failures) : QStringLiteral("no fault")));
    // 1 when any failure was counted, else 0; a usage error returned 2 earlier.
    return g_failures ? 1 : 0;
}
