// Automatic pairing of 50,000 statement lines against 50,000 open issued invoices, beside the
// engine's time for the matching query alone: one join of the lines with the invoices on amount
// and number (both read as whole numbers) through the bare client library. Best of three runs.
// Our figures: the pass's reads and matching, and the whole pass with its writes.
#include "business/bank/statementpairing.h"
#include "bench/support/rawfetch.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <limits>

namespace {
// There are as many invoices as statement lines.
constexpr int kCount = 50000;
}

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
    // Account 1 is marked for pairing and uses the payment kind whose DRUH is 0; every statement
    // line below refers to it.
    const int kind0 = db.SelectInt("select BU_DRUH_PLATBY_ID from BU_DRUH_PLATBY where DRUH=0");
    db.ExecSQL(QStringLiteral("insert into BU(BU_ID,BU_UCET,POPIS,PAROVAT,BU_DRUH_PLATBY_ID) values(1,'1','Běžný',1,%1)").arg(kind0));

    // Invoices numbered 100001…150000 with totals spread over a wide range; every 50th has a
    // number that is not a whole number. Lines pay them in a shuffled order: 2 % a hundredth off,
    // 2 % with a symbol that is not a number, the rest exactly.
    QRandomGenerator rng(20261213);
    // order holds invoice indices; after the shuffle, line k pays invoice order[k].
    QList<int> order(kCount);
    for (int i = 0; i < kCount; ++i)
        order[i] = i;
    // The fixed seed gives the same order, and so the same data, each time the program runs.
    std::shuffle(order.begin(), order.end(), rng);
    // The whole fill runs in one write transaction. The lambda returns the first error text, or an
    // empty string on success.
    const QString fill = db.RunWrite([&](TDataModuleIb::Transaction &tx) -> QString {
        QString e;
        auto addr = tx.prepare("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,BU_UCET,BU_BANKA) values(?,?,'','')", &e);
        auto inv = tx.prepare("insert into JF(JF_ID,CISLO,S_DPH_CELKEM,ODBERATEL_ID,TYP_DOKLADU,DATUM_VYSTAVENI) values(?,?,?,?,0,'1.5.2026')", &e);
        auto line = tx.prepare("insert into BU_VYPIS(BU_VYPIS_ID,BU_ID,DATUM,UCET,BANKA,VARIABILNI,CASTKA,BU_DRUH_PLATBY_ID) "
                               "values(?,1,'15.5.2026',?,'0300',?,?,?)",
                               &e);
        // If any prepare failed, the fill stops before any insert.
        if (!e.isEmpty())
            return e;
        // Customers 1001 to 1200 have empty bank fields; invoice i belongs to customer 1001 + i %
        // 200.
        for (int a = 1; a <= 200; ++a)
            if (const QString r = addr->Execute({1000 + a, QStringLiteral("Odběratel %1").arg(a)}); !r.isEmpty())
                return r;
        // Totals are in hundredths: i=1 gives 10000+7919 = 17919, that is 179.19. The values range
        // from 10000 to 9009999.
        auto total = [](int i) { return qint64(10000 + (qint64(i) * 7919) % 9000000); };
        for (int i = 0; i < kCount; ++i) {
            // Example: i=0 is numbered 100001, but i=49 is numbered FA49. A line paying an FA
            // invoice still carries a numeric symbol, which no invoice number equals.
            const QString number = i % 50 == 49 ? QStringLiteral("FA%1").arg(i) : QString::number(100001 + i);
            if (const QString r = inv->Execute({i + 1, number, SqlParam::Decimal(total(i), 2), 1001 + i % 200}); !r.isEmpty())
                return r;
        }
        for (int k = 0; k < kCount; ++k) {
            const int i = order.at(k);
            qint64 amount = total(i);
            // The symbol is padded to ten digits, e.g. 0000100001, which the numeric cast reads as
            // 100001.
            QString vs = QString::number(100001 + i).rightJustified(10, QLatin1Char('0'));
            if (k % 50 == 7)
                amount += 1;
            if (k % 50 == 13)
                vs = QStringLiteral("X") + QString::number(i);
            // Counter-accounts cycle through 300 values padded to 16 digits; k=301 gives
            // 0000000005000001.
            if (const QString r = line->Execute({k + 1, QString::number(5000000 + k % 300).rightJustified(16, QLatin1Char('0')), vs,
                                                 SqlParam::Decimal(amount, 2), kind0});
                !r.isEmpty())
                return r;
        }
        return QString();
    });
    if (!fill.isEmpty()) {
        out << "fill: " << fill << "\n";
        return 1;
    }

    // A number or symbol that is not all digits becomes NULL, which never compares equal, so FA
    // invoices and X symbols cannot match. Only invoices with no payment date take part.
    const QString matchingQuery = QStringLiteral(
        "select v.BU_VYPIS_ID, j.JF_ID from BU_VYPIS v join JF j on (j.S_DPH_CELKEM=v.CASTKA) and "
        "((case when j.CISLO similar to '[0-9]+' then cast(j.CISLO as numeric(18,0)) end)="
        "(case when trim(v.VARIABILNI) similar to '[0-9]+' then cast(trim(v.VARIABILNI) as numeric(18,0)) end)) "
        "where (j.DATUM_ZAPLACENI is null)");

    double engine = std::numeric_limits<double>::max();
    qint64 matching = std::numeric_limits<qint64>::max();
    qint64 whole = std::numeric_limits<qint64>::max();
    int engineRows = 0, matched = 0, paired = 0;
    for (int run = 0; run < 3; ++run) {
        // These updates put invoices, lines and customer bank fields back to their fill values, so
        // each of the three runs pairs the same data.
        db.ExecSQLList({"update JF set DATUM_ZAPLACENI=NULL,BU_VYPIS_ID=0,C_ZPUSOB_PLATBY_ID=NULL",
                        QStringLiteral("update BU_VYPIS set BU_DRUH_PLATBY_ID=%1,ADRESAR_ZAKL_ID=NULL").arg(kind0),
                        "update ADRESAR_ZAKL set BU_UCET='',BU_BANKA='' where ADRESAR_ZAKL_ID>1000"});
        db.RestartTransaction();
        // RawFetchMs returns milliseconds and stores the engine's row count in engineRows.
        engine = std::min(engine, RawFetchMs(tdb.connectionString(), tdb.user(), tdb.password(), matchingQuery, &engineRows));

        QElapsedTimer t;
        t.start();
        const QList<PairingCandidate> lines = ReadPairingCandidates(db);
        const QList<int> m = MatchCandidates(lines, ReadOpenInvoices(db, false), ReadOpenInvoices(db, true));
        matching = std::min(matching, t.elapsed());
        // Entries below zero count as unmatched lines.
        matched = int(std::count_if(m.begin(), m.end(), [](int x) { return x >= 0; }));

        t.restart();
        // The full pass, writes included, is timed separately from the reads and matching above.
        const AutoPairingResult r = PARUJ_VYPISY_PROTI_FAKTURAM(db);
        whole = std::min(whole, t.elapsed());
        paired = int(r.paired.size());
        if (!r.messages.isEmpty())
            out << "messages: " << r.messages.first() << "\n";
    }
    out << "lines " << kCount << ", open invoices " << kCount << "\n";
    out << "engine matching query: " << QString::number(engine, 'f', 0) << " ms (" << engineRows << " rows)\n";
    // The ratio divides our time by the engine's: 120 ms against 80 ms prints 1.50.
    out << "ours, reads and matching: " << matching << " ms (" << matched << " matched), ratio "
        << QString::number(double(matching) / engine, 'f', 2) << "\n";
    out << "ours, whole pass with writes: " << whole << " ms (" << paired << " paired), ratio " << QString::number(double(whole) / engine, 'f', 2)
        << "\n";
    return 0;
}
