// The writing child: works the books through the program's own batches until it is killed and
// says, after each commit, what it has committed.
#include "crashshared.h"

#include "business/bank/bu_gpc.h"
#include "business/bank/gpcimport.h"
#include "business/bank/statementpairing.h"
#include "business/goods/quickinvoice.h"
#include "data/datamoduleib.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/tempdatabase.h"
#include "text/win1250.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <unistd.h>

namespace Crash {
namespace {

// Writes text, encoded as Windows-1250, into a fixed-width field at a column numbered from 1. It
// is cut to width and padded with fill on the left when right is true, otherwise on the right. For
// example, "5" at width 2 with '0' and right true gives "05". The field always has exactly width
// bytes, so replace keeps the line length.
void put(QByteArray &line, int column, const QString &text, int width, char fill = ' ', bool right = false) {
    QByteArray field = Win1250::encode(text).left(width);
    if (right)
        field = QByteArray(width - field.size(), fill) + field;
    else
        field += QByteArray(width - field.size(), fill);
    line.replace(column - 1, width, field);
}

// Day, month and two-digit year, six characters.
QString ddmmyy(const QDate &d) { return d.toString(QStringLiteral("ddMMyy")); }

// One write(2) per line: a kill never leaves half a line that could be read as confirmed.
void confirm(const QString &line) {
    // The loop resumes after a partial write. A failed write ends the child with code 4, so
    // nothing further is confirmed.
    const QByteArray bytes = line.toUtf8() + '\n';
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            ::_exit(4);
        done += n;
    }
}

// _exit skips destructors and exit handlers, so the child stops with code 3 without any teardown;
// the (void)! only silences the unused-result warning on write.
[[noreturn]] void fail(const QString &what) {
    const QByteArray bytes = ("FAIL " + what).toUtf8() + '\n';
    (void)!::write(STDERR_FILENO, bytes.constData(), size_t(bytes.size()));
    ::_exit(3);
}


// Performs one random action per step on the shared connection. m_rows is the reusable buffer for
// SelectList and is cleared after each query, and m_statements counts the statements this child
// has written.
class Writer {
public:
    Writer(TSQLDATA &db, quint64 seed, int run) : m_db(db), m_random(seed), m_run(run) {}

    void invoice() {
        QList<int> goods;
        // One to three goods pieces per invoice.
        const int wanted = 1 + int(m_random.bounded(3));
        // Takes the lowest-keyed goods not yet on any invoice (both invoice columns null), as
        // "|"-separated rows in m_rows.
        m_db.SelectList(QStringLiteral("select first ") + QString::number(wanted)
                            + QStringLiteral(" ZB_ZBOZI_ID from ZB_ZBOZI where JF_ID is null and JF_PF_ID is null order by ZB_ZBOZI_ID"),
                        false, m_rows, QStringLiteral("|"));
        for (const QString &r : std::as_const(m_rows))
            goods << r.trimmed().toInt();
        m_rows.clear();
        // With no free goods left, the step writes a statement instead, so it still commits
        // something.
        if (goods.isEmpty())
            return statement();
        QuickInvoiceCore q(m_db);
        qint64 total = 0;
        QStringList ids;
        for (const int g : goods) {
            if (!q.AddItem(g))
                fail(QStringLiteral("goods piece %1 cannot be added").arg(g));
            // The confirmed total is the sum of the prices of the pieces added.
            total += goodsPrice(g);
            ids << QString::number(g);
        }
        QuickInvoiceCore::Header h;
        h.type = 0;
        h.number = q.NextNumber(0);
        // When there is no next number, kFirstNumber is used.
        if (h.number.isEmpty())
            h.number = QString::fromLatin1(kFirstNumber);
        h.customerId = kCustomerId;
        h.storeId = kStoreId;
        h.issued = QDate::currentDate();
        h.due = h.issued.addDays(14);
        h.rights[0] = h.rights[1] = h.rights[2] = h.rights[3] = 1;
        QString used, next;
        int id = 0;
        // Create returns error text, empty on success, and fills in the number used, the next
        // number and the new invoice id.
        if (const QString e = q.Create(h, &used, &next, &id); !e.isEmpty())
            fail(QStringLiteral("invoice: ") + e);
        confirm(QStringLiteral("INVOICE %1 %2 %3 %4").arg(QString::number(id), used, ids.join(QLatin1Char(',')), QString::number(total)));
    }

    // A statement paying up to two open invoices in full, with a few other payments beside them.
    void statement() {
        // Run 3's second statement gets serial 3002; serials from different runs stay apart while
        // a run writes fewer than 1000 statements.
        const int serial = m_run * 1000 + ++m_statements;
        QList<StatementLine> lines;
        // Up to two of the oldest unpaid invoices, each paid in full with its number as the
        // symbol.
        m_db.SelectList(QStringLiteral("select first 2 CISLO,S_DPH_CELKEM from JF where DATUM_ZAPLACENI is null order by JF_ID"), false, m_rows,
                        QStringLiteral("|"));
        const QDate today = QDate::currentDate();
        for (const QString &r : std::as_const(m_rows)) {
            StatementLine l;
            l.counterAccount = QStringLiteral("0000000000111111");
            l.bank = QStringLiteral("0300");
            l.hundredths = HundredthsOfText(r.section(QLatin1Char('|'), 1, 1));
            l.symbol = r.section(QLatin1Char('|'), 0, 0).trimmed();
            l.due = today;
            lines << l;
        }
        m_rows.clear();
        // One to four other payments with a random sign: 100 to 900099 hundredths, that is 1.00 to
        // 9000.99.
        const int others = 1 + int(m_random.bounded(4));
        for (int k = 0; k < others; ++k) {
            StatementLine l;
            l.counterAccount = QStringLiteral("0000000000222222");
            l.bank = QStringLiteral("0800");
            l.hundredths = (m_random.bounded(2) ? 1 : -1) * qint64(100 + m_random.bounded(900000));
            l.symbol = QStringLiteral("0");
            l.due = today;
            lines << l;
        }
        for (int i = 0; i < lines.size(); ++i) {
            // Every line of the statement carries the serial as its specific symbol, and a message
            // numbering it i of n so each line can be traced back to its statement.
            lines[i].specific = QString::number(serial);
            lines[i].message = lineMessage(serial, i + 1, int(lines.size()));
        }
        TBU_GPC gpc;
        gpc.LoadBytes(gpcText(serial, today, lines));
        const GpcImportResult r = ImportGpcIntoAccount(m_db, gpc, kAccountId);
        if (!r.ok)
            fail(QStringLiteral("statement: ") + r.error);
        // The import must write every line; anything less fails the child.
        if (r.rows != lines.size())
            fail(QStringLiteral("statement %1 wrote %2 of %3 lines").arg(QString::number(serial), QString::number(r.rows), QString::number(lines.size())));
        confirm(QStringLiteral("STATEMENT %1 %2").arg(QString::number(serial), QString::number(lines.size())));
    }

    void pairing() {
        // Any message from the pairing run fails the child, and each pair made is confirmed as
        // line id and invoice id.
        const AutoPairingResult r = PARUJ_VYPISY_PROTI_FAKTURAM(m_db);
        for (const QString &m : r.messages)
            fail(QStringLiteral("pairing: ") + m);
        for (const PairedLine &p : r.paired)
            confirm(QStringLiteral("PAIR %1 %2").arg(QString::number(p.lineId), QString::number(p.invoiceId)));
    }

    void step() {
        // Each step begins in a fresh transaction.
        m_db.RestartTransaction();
        // Picks 0 to 4 write an invoice, 5 to 7 a statement and 8 to 9 run pairing: 50, 30 and 20
        // percent.
        const int pick = int(m_random.bounded(10));
        if (pick < 5)
            invoice();
        else if (pick < 8)
            statement();
        else
            pairing();
    }

private:
    TSQLDATA &m_db;
    QRandomGenerator m_random;
    int m_run;
    int m_statements = 0;
    QStringList m_rows;
};

}  // namespace

// lineMessage(3002, 2, 4) gives "V3002 2/4", which parseLineMessage reads back.
QString lineMessage(int serial, int i, int n) { return QStringLiteral("V%1 %2/%3").arg(QString::number(serial), QString::number(i), QString::number(n)); }

bool parseLineMessage(const QString &message, int *serial, int *i, int *n) {
    // The message is trimmed first because gpcText pads it to 20 characters with spaces. On no
    // match the outputs are left untouched.
    static const QRegularExpression re(QStringLiteral(R"(^V(\d+) (\d+)/(\d+)$)"));
    const QRegularExpressionMatch m = re.match(message.trimmed());
    if (!m.hasMatch())
        return false;
    *serial = m.captured(1).toInt();
    *i = m.captured(2).toInt();
    *n = m.captured(3).toInt();
    return true;
}

QByteArray gpcText(int serial, const QDate &date, const QList<StatementLine> &lines) {
    // The header and each line start as 128 '0' bytes, so any column not written stays '0', and
    // each ends with CRLF.
    QByteArray header(128, '0');
    put(header, 1, QStringLiteral("074"), 3);
    put(header, 4, QString::fromLatin1(kAccount), 16);
    put(header, 20, QStringLiteral("Běžný účet"), 20);
    put(header, 40, ddmmyy(date.addDays(-1)), 6);
    header[59] = '+';
    header[74] = '+';
    header[89] = '0';
    // Only the last three digits of the serial fit: 3002 gives "002".
    put(header, 106, QString::number(serial % 1000), 3, '0', true);
    put(header, 109, ddmmyy(date), 6);
    put(header, 115, QStringLiteral("CZ"), 2);
    put(header, 119, QStringLiteral("0300"), 4);
    QByteArray text = header + "\r\n";
    int document = 0;
    for (const StatementLine &l : lines) {
        QByteArray line(128, '0');
        // The amount is written as an absolute value; the sign goes into the single character at
        // column 61, "1" for negative and "2" otherwise.
        const qint64 a = l.hundredths < 0 ? -l.hundredths : l.hundredths;
        put(line, 1, QStringLiteral("075"), 3);
        put(line, 4, QString::fromLatin1(kAccount), 16);
        put(line, 20, l.counterAccount, 16, '0', true);
        // Document numbers count from 1 within each statement.
        put(line, 36, QString::number(++document), 13, '0', true);
        // Whole units and hundredths go into separate fields: 123456 hundredths gives "0000001234"
        // and "56".
        put(line, 49, QString::number(a / 100), 10, '0', true);
        put(line, 59, QString::number(a % 100), 2, '0', true);
        put(line, 61, l.hundredths < 0 ? QStringLiteral("1") : QStringLiteral("2"), 1);
        put(line, 62, l.symbol, 10, '0', true);
        put(line, 72, QStringLiteral("00") + l.bank + QStringLiteral("0308"), 10);
        put(line, 82, l.specific, 10, '0', true);
        put(line, 92, ddmmyy(l.due), 6);
        put(line, 98, l.message, 20);
        put(line, 118, QStringLiteral("00203"), 5);
        put(line, 123, ddmmyy(l.due), 6);
        text += line + "\r\n";
    }
    return text;
}

// --child CONNECTION USER PASSWORD SEED RUN
int runChild(const QStringList &args) {
    if (args.size() != 5)
        fail(QStringLiteral("child arguments"));
    PrepareTestFirebird();
    TSQLDATA db;
    db.SetListenOnConnect(false);
    if (!db.ConnectQuiet(args.at(0), args.at(1), args.at(2)))
        fail(QStringLiteral("connect: ") + db.LastConnectError());
    SQLDATA = &db;
    Session::setCurrentUserId(1);
    Session::setGroups({1});
    Session::setDefaultGroupId(1);
    confirm(QStringLiteral("ATTACHED"));
    // The seed makes the sequence of actions repeatable, and the run number keeps statement
    // serials apart between runs.
    Writer writer(db, args.at(3).toULongLong(), args.at(4).toInt());
    for (;;)
        writer.step();
}

// --probe CONNECTION USER PASSWORD NEWDATABASE: a fresh process attaches, reads, and creates and
// drops a database.
int runProbe(const QStringList &args) {
    if (args.size() != 4)
        fail(QStringLiteral("probe arguments"));
    PrepareTestFirebird();
    {
        TSQLDATA db;
        db.SetListenOnConnect(false);
        if (!db.ConnectQuiet(args.at(0), args.at(1), args.at(2)))
            fail(QStringLiteral("probe connect: ") + db.LastConnectError());
        db.SelectInt(QStringLiteral("select count(*) from JF"));
    }
    // Creating and then dropping a separate database shows that a fresh process can still do both;
    // any error text fails the probe.
    if (const QString e = TDataModuleIb::CreateDatabase(args.at(3), args.at(1), args.at(2)); !e.isEmpty())
        fail(QStringLiteral("probe create: ") + e);
    if (const QString e = TDataModuleIb::DropDatabase(args.at(3), args.at(1), args.at(2)); !e.isEmpty())
        fail(QStringLiteral("probe drop: ") + e);
    return 0;
}

}
