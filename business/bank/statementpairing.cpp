/*
 * Pairs bank statement lines with unpaid invoices. The automatic pass reads candidate BU_VYPIS
 * lines and open invoices from JF (issued) and JF_FADO (received), then matches them in memory on
 * variable symbol and amount in hundredths. It writes the matches in one transaction: the invoice
 * is marked paid, the line gets a payment kind and partner, and the partner may get the line's
 * bank account. The interactive pass works from a GPC file instead: it looks invoices up by
 * amount, filters them by symbol or by numbers found in the message, and lets a UI callback decide
 * on a single match. Amounts are compared as integer hundredths throughout.
 */
#include "statementpairing.h"

#include "data/importbatch.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "gpcimport.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <cmath>

// Only digits after trimming, and at most 18 of them so the value fits in qint64. " 0042 " gives
// 42, while "", "-5" and "FA015" give nothing.
std::optional<qint64> WholeNumber(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// 0 stands for "no symbol": both pairing passes skip a line or record whose symbol is 0.
qint64 VariableSymbolValue(const QString &text) { return WholeNumber(text).value_or(0); }

// A decimal comma is accepted, so "-12,5" gives -1250; text that is not a number gives 0.
qint64 HundredthsOfText(const QString &text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The engine keeps decimals of this dialect as doubles: round to the nearest hundredth.
    return ok ? qint64(std::llround(v * 100.0)) : 0;
}

// A number is taken after a marker such as VS, V.S., FA or FAKTURA in any case, optionally
// followed by Č., C., ČÍSLO or CISLO and one of ':', '.' or '#'. The number must start with a
// digit and may go on with letters, digits, '/' and '-'. The marker must not follow a letter or
// digit, so "XFA1" gives nothing. "platba FA: 15/2-" gives "15/2" once trailing '-' and '/' are
// cut. Duplicates are dropped and first-seen order is kept.
QStringList InvoiceNumbersInMessage(const QString &message) {
    static const QRegularExpression re(
        QStringLiteral("(?:^|[^\\p{L}\\p{N}])(?:VS|V\\.\\s*S\\.|FA|FAKT|FAKTURA|FAKTURU|FAKTURY)\\s*(?:Č\\.|C\\.|ČÍSLO|CISLO)?\\s*[:.#]?\\s*"
                       "(\\p{N}[\\p{L}\\p{N}/\\-]*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList numbers;
    auto it = re.globalMatch(message);
    while (it.hasNext()) {
        QString n = it.next().captured(1);
        while (n.endsWith(QLatin1Char('-')) || n.endsWith(QLatin1Char('/')))
            n.chop(1);
        if (!n.isEmpty() && !numbers.contains(n))
            numbers << n;
    }
    return numbers;
}

// Equal trimmed text ignoring case is tried first, then equal whole numbers. So "015" matches
// "15", but "FA15" matches only text such as "fa15".
bool InvoiceNumberMatches(const QString &invoiceNumber, const QString &reference) {
    if (invoiceNumber.trimmed().compare(reference.trimmed(), Qt::CaseInsensitive) == 0 && !reference.trimmed().isEmpty())
        return true;
    const auto a = WholeNumber(invoiceNumber);
    const auto b = WholeNumber(reference);
    return a && b && *a == *b;
}

// DRUH 2 and 3 each have their own wording, and every other value gets the third.
QString PairingKindMessage(int druh, int count) {
    const char16_t *what = druh == 2 ? u"fakturu vydanou" : druh == 3 ? u"fakturu vydanou zálohovou" : u"fakturu došlou";
    return QStringLiteral("DRUHY PLATBY obsahují položku s nastaveným DRUHEM pro ") + QString::fromUtf16(what) + QLatin1Char(' ')
           + QString::number(count) + QStringLiteral("x, mělo by být pouze 1x. Párování tohoto druhu se nebude provádět !");
}

// Each of DRUH 2, 3 and 4 needs exactly one payment kind. Otherwise its id stays 0 and a message
// is added, and that 0 later vetoes every match of the kind. The ids are stored in issued, advance
// and received, in that order.
PairingKinds PairingKinds::Read(TSQLDATA &db) {
    PairingKinds k;
    for (const int druh : {2, 3, 4}) {
        const int count = db.SelectInt(QStringLiteral("Select count(*) from BU_DRUH_PLATBY where DRUH=") + QString::number(druh) + QLatin1Char(';'));
        int id = 0;
        if (count == 1)
            id = db.SelectInt(QStringLiteral("Select BU_DRUH_PLATBY_ID from BU_DRUH_PLATBY where DRUH=") + QString::number(druh) + QLatin1Char(';'));
        else
            k.messages << PairingKindMessage(druh, count);
        (druh == 2 ? k.issued : druh == 3 ? k.advance : k.received) = id;
    }
    return k;
}

// Only lines of accounts with PAROVAT=1 are read, in id order, which is the order that matching
// and writing follow. The symbol is parsed here, so a line with a non-numeric symbol gets 0 and
// never matches.
QList<PairingCandidate> ReadPairingCandidates(TSQLDATA &db) {
    // A line whose account gave it no payment kind (NULL) is as unpaired as one of kind DRUH 0.
    const QString sql = QStringLiteral(
        "Select BU_VYPIS.BU_VYPIS_ID,BU_VYPIS.UCET,BU_VYPIS.BANKA,BU_VYPIS.DATUM,BU_VYPIS.VARIABILNI,BU_VYPIS.CASTKA,"
        "BU.C_ZPUSOB_PLATBY_ID from BU_VYPIS join BU on (BU.BU_ID=BU_VYPIS.BU_ID) "
        "left join BU_DRUH_PLATBY on (BU_DRUH_PLATBY.BU_DRUH_PLATBY_ID=BU_VYPIS.BU_DRUH_PLATBY_ID) "
        "where (BU.PAROVAT=1) and ((BU_DRUH_PLATBY.DRUH=0) or (BU_VYPIS.BU_DRUH_PLATBY_ID is null)) order by BU_VYPIS.BU_VYPIS_ID");
    QList<PairingCandidate> lines;
    db.Query(sql, {}, [&](const QList<FieldText> &row) {
        PairingCandidate c;
        c.lineId = row.at(0).text.toInt();
        c.account = row.at(1).text;
        c.bank = row.at(2).text;
        c.date = ParseDateText(row.at(3).text);
        c.symbol = VariableSymbolValue(row.at(4).text);
        c.hundredths = HundredthsOfText(row.at(5).text);
        c.paymentMethod = row.at(6).isNull ? 0 : row.at(6).text.toInt();
        lines << c;
    });
    return lines;
}

// Invoices must be unpaid and have both a number and a total. An invoice whose number is not a
// whole number is dropped, since matching compares numbers only. Received invoices use the
// supplier's number and type 0, while issued ones carry TYP_DOKLADU.
QList<OpenInvoice> ReadOpenInvoices(TSQLDATA &db, bool received) {
    // Numbers are compared here, not by the engine: a cast of "FA015" would fail the statement.
    const QString sql = received ? QStringLiteral("Select JF_FADO_ID,CISLO_DODAVATELE,S_DPH_CELKEM,DODAVATEL_ID,0 from JF_FADO "
                                                  "where (CISLO_DODAVATELE is not null) and (DATUM_ZAPLACENI is null) and (S_DPH_CELKEM is not null)")
                                 : QStringLiteral("Select JF_ID,CISLO,S_DPH_CELKEM,ODBERATEL_ID,TYP_DOKLADU from JF "
                                                  "where (CISLO is not null) and (DATUM_ZAPLACENI is null) and (S_DPH_CELKEM is not null)");
    QList<OpenInvoice> invoices;
    db.Query(sql, {}, [&](const QList<FieldText> &row) {
        const auto number = WholeNumber(row.at(1).text);
        if (!number)
            return;
        OpenInvoice inv;
        inv.id = row.at(0).text.toInt();
        inv.number = *number;
        inv.hundredths = HundredthsOfText(row.at(2).text);
        inv.partner = row.at(3).isNull ? 0 : row.at(3).text.toInt();
        inv.type = row.at(4).isNull ? 0 : row.at(4).text.toInt();
        invoices << inv;
    });
    return invoices;
}

namespace {

using MatchKey = QPair<qint64, qint64>;  // number, hundredths

// Invoices that share both number and total land in one bucket, and that shared bucket is how
// duplicates are recognised later.
QHash<MatchKey, QList<int>> bucketsOf(const QList<OpenInvoice> &invoices) {
    QHash<MatchKey, QList<int>> buckets;
    buckets.reserve(invoices.size());
    for (int k = 0; k < invoices.size(); ++k)
        buckets[{invoices.at(k).number, invoices.at(k).hundredths}] << k;
    return buckets;
}

// For each line the result is an index into received (negative amount) or issued (positive
// amount), or -1. A line needs a non-zero symbol and a non-zero amount, and its bucket must hold
// exactly one invoice: two open invoices numbered 2024015 for 1210.00 leave every such line
// unpaired. A line of -1210.00 with symbol 2024015 looks up {2024015, 121000} among the received
// invoices. The payable callback may veto a match, and a vetoed invoice stays in its bucket for
// later lines.
QList<int> matchWith(const QList<PairingCandidate> &lines, const QList<OpenInvoice> &issued, const QList<OpenInvoice> &received,
                     const std::function<bool(const PairingCandidate &, const OpenInvoice &, bool)> &payable) {
    QHash<MatchKey, QList<int>> in = bucketsOf(issued);
    QHash<MatchKey, QList<int>> out = bucketsOf(received);
    QList<int> result;
    result.reserve(lines.size());
    for (const PairingCandidate &line : lines) {
        int match = -1;
        if (line.symbol != 0 && line.hundredths != 0) {
            const bool outgoing = line.hundredths < 0;
            auto &buckets = outgoing ? out : in;
            auto it = buckets.find({line.symbol, std::llabs(line.hundredths)});
            if (it != buckets.end() && it->size() == 1) {
                const int k = it->first();
                if (!payable || payable(line, (outgoing ? received : issued).at(k), outgoing)) {
                    match = k;
                    // Paid now: a later line with the same symbol and amount finds nothing.
                    it->clear();
                }
            }
        }
        result << match;
    }
    return result;
}

}  // namespace

// The same matching with no veto, so every hit on a bucket of one counts.
QList<int> MatchCandidates(const QList<PairingCandidate> &lines, const QList<OpenInvoice> &issued, const QList<OpenInvoice> &received) {
    return matchWith(lines, issued, received, {});
}

namespace {

const QString kSavepoint = QStringLiteral("SAVEPOINT PAROVANI");
const QString kRollback = QStringLiteral("ROLLBACK TO SAVEPOINT PAROVANI");
const QString kRelease = QStringLiteral("RELEASE SAVEPOINT PAROVANI ONLY");

// The DATUM_ZAPLACENI is null guard makes an invoice that was paid in the meantime update 0 rows,
// which writeLine reports as a failure.
QString payIssuedSql() {
    return QStringLiteral("update JF set DATUM_ZAPLACENI=?,C_ZPUSOB_PLATBY_ID=?,BU_VYPIS_ID=? where (JF_ID=?) and (DATUM_ZAPLACENI is null)");
}
QString payReceivedSql() {
    return QStringLiteral(
        "update JF_FADO set DATUM_ZAPLACENI=?,C_ZPUSOB_PLATBY_ID=?,BU_VYPIS_ID=? where (JF_FADO_ID=?) and (DATUM_ZAPLACENI is null)");
}
// The line gets a payment kind of DRUH 2, 3 or 4, so the candidate query, which wants DRUH 0 or
// NULL, no longer reads it.
QString lineSql() { return QStringLiteral("update BU_VYPIS set BU_DRUH_PLATBY_ID=?,ADRESAR_ZAKL_ID=? where BU_VYPIS_ID=?"); }
// An address without an account (empty or NULL) gets the one the payment came from.
QString accountFillSql() {
    return QStringLiteral("update ADRESAR_ZAKL set BU_UCET=?,BU_BANKA=? where (ADRESAR_ZAKL_ID=?) "
                          "and (coalesce(trim(BU_UCET),\"\")=\"\") and (coalesce(trim(BU_BANKA),\"\")=\"\")");
}

// A counter-account worth keeping: both parts filled and not a row of zeros (cash and fees).
bool usableAccount(const QString &account, const QString &bank) {
    const QString a = account.trimmed();
    if (a.isEmpty() || bank.trimmed().isEmpty())
        return false;
    // One character that is not '0' is enough: "0000001" is usable and "000000" is not.
    for (const QChar c : a)
        if (c != QLatin1Char('0'))
            return true;
    return false;
}

// Ids of 0 or below are sent to the engine as NULL.
SqlParam keyOrNull(int id) { return id > 0 ? SqlParam(id) : SqlParam(); }

}  // namespace

// Work runs in order: kinds, candidates, invoices, matching, then one write transaction.
// result.candidates counts every candidate read, including the dateless ones dropped next. If the
// write body or RunWrite returns an error, result.paired is cleared and the error is added to the
// messages.
AutoPairingResult PARUJ_VYPISY_PROTI_FAKTURAM(TSQLDATA &db, const PairingProgress &progress) {
    AutoPairingResult result;
    const PairingKinds kinds = PairingKinds::Read(db);
    result.messages = kinds.messages;

    QList<PairingCandidate> lines = ReadPairingCandidates(db);
    result.candidates = int(lines.size());
    // Without a date the invoice could not be marked paid: such a line waits.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const PairingCandidate &c) { return !c.date.isValid(); }), lines.end());
    const QList<OpenInvoice> issued = ReadOpenInvoices(db, false);
    const QList<OpenInvoice> received = ReadOpenInvoices(db, true);

    QStringList typeErrors;
    // Received invoices take the DRUH 4 kind. Issued ones take DRUH 2 for type 0, DRUH 3 for type
    // 1 and -1 for any other type.
    auto kindFor = [&](const OpenInvoice &inv, bool outgoing) {
        if (outgoing)
            return kinds.received;
        return inv.type == 0 ? kinds.issued : inv.type == 1 ? kinds.advance : -1;
    };
    // A kind of 0 (not configured) vetoes without a message, since PairingKinds::Read already
    // reported it. A kind of -1 vetoes and adds "Chyba #PA1", only once however many invoices have
    // such a type.
    const QList<int> matches = matchWith(lines, issued, received, [&](const PairingCandidate &, const OpenInvoice &inv, bool outgoing) {
        const int kind = kindFor(inv, outgoing);
        if (kind < 0)
            typeErrors << QStringLiteral("Chyba #PA1");
        return kind > 0;
    });
    typeErrors.removeDuplicates();
    result.messages << typeErrors;

    int todo = 0;
    for (const int m : matches)
        todo += m >= 0;
    // When nothing matched, progress is told the work is done and no transaction is opened.
    if (todo == 0) {
        if (progress)
            progress(result.candidates, result.candidates);
        return result;
    }

    const QString error = db.RunWrite([&](TDataModuleIb::Transaction &tx) -> QString {
        QString e;
        auto prepare = [&](const QString &sql) {
            auto s = tx.prepare(sql, &e);
            return s;
        };
        // Every statement is prepared once and reused for all lines.
        auto savepoint = prepare(kSavepoint);
        auto rollback = prepare(kRollback);
        auto release = prepare(kRelease);
        auto payIssued = prepare(payIssuedSql());
        auto payReceived = prepare(payReceivedSql());
        auto markLine = prepare(lineSql());
        auto fillAccount = prepare(accountFillSql());
        // When e is not empty after the prepares, the body returns it before anything is written.
        if (!e.isEmpty())
            return e;
        // Partners whose account needs no more filling in this run: filled now, or having one.
        QSet<int> settled;
        // Writes one line; the failure (statement, values, server text) when one is refused.
        auto writeLine = [&](int n) -> QString {
            const PairingCandidate &line = lines.at(n);
            const bool outgoing = line.hundredths < 0;
            const OpenInvoice &inv = (outgoing ? received : issued).at(matches.at(n));
            const SqlParams pay = {line.date, keyOrNull(line.paymentMethod), line.lineId, inv.id};
            const SqlParams mark = {kindFor(inv, outgoing), keyOrNull(inv.partner), line.lineId};
            const SqlParams fill = {line.account, line.bank, inv.partner};
            auto refused = [](const QString &sql, const SqlParams &values, const QString &why) {
                return StatementWithValues(sql, values) + QStringLiteral("\r\n") + why;
            };
            // The invoice is paid first, then the line is marked, then the partner's account is
            // filled. A refusal at any step returns at once, leaving the earlier steps of that
            // line to the enclosing savepoint's rollback.
            int rows = 0;
            QString failed = (outgoing ? payReceived : payIssued)->Execute(pay, &rows);
            // Zero rows means the invoice was paid by something else first; any count other than
            // one is refused in the same way.
            if (failed.isEmpty() && rows != 1)
                failed = QStringLiteral("Faktura byla mezitím zaplacena.");
            if (!failed.isEmpty())
                return refused(outgoing ? payReceivedSql() : payIssuedSql(), pay, failed);
            if (failed = markLine->Execute(mark); !failed.isEmpty())
                return refused(lineSql(), mark, failed);
            // Each partner is filled at most once per run, and only with a usable account. After
            // the first attempt the partner is in settled even if the guard in accountFillSql left
            // its row unchanged.
            if (inv.partner > 0 && !settled.contains(inv.partner) && usableAccount(line.account, line.bank)) {
                if (failed = fillAccount->Execute(fill); !failed.isEmpty())
                    return refused(accountFillSql(), fill, failed);
                settled.insert(inv.partner);
            }
            return {};
        };
        auto paired = [&](int n) {
            const PairingCandidate &line = lines.at(n);
            const bool outgoing = line.hundredths < 0;
            return PairedLine{line.lineId, outgoing ? QStringLiteral("JF_FADO") : QStringLiteral("JF"),
                              (outgoing ? received : issued).at(matches.at(n)).id, line.hundredths};
        };
        // Lines go in chunks under one savepoint; a chunk with a refused line is undone and
        // written again line by line, each under its own savepoint, so only that line is lost.
        constexpr int kChunk = 256;
        // Take 600 lines: they form chunks 0-255, 256-511 and 512-599, with progress 1, 257 and
        // 513 of 600. settled is copied before each chunk and before each retried line, because a
        // rollback also undoes the account fills it recorded.
        for (int from = 0; from < lines.size(); from += kChunk) {
            const int to = std::min<int>(int(lines.size()), from + kChunk);
            if (progress)
                progress(from + 1, int(lines.size()));
            const QSet<int> settledBefore = settled;
            if (const QString s = savepoint->Execute({}); !s.isEmpty())
                return s;
            bool clean = true;
            // A chunk stops at its first refused line. That reason is not kept here; the retry
            // below writes the line again and reports it if it is refused again.
            for (int n = from; n < to && clean; ++n)
                if (matches.at(n) >= 0)
                    clean = writeLine(n).isEmpty();
            if (clean) {
                if (const QString s = release->Execute({}); !s.isEmpty())
                    return s;
                // Paired lines enter the result only after their savepoint is released, and in
                // line order.
                for (int n = from; n < to; ++n)
                    if (matches.at(n) >= 0)
                        result.paired << paired(n);
                continue;
            }
            if (const QString s = rollback->Execute({}); !s.isEmpty())
                return s;
            settled = settledBefore;
            // In the retry, each matched line gets its own savepoint. A refused line is rolled
            // back alone, and its statement, values and reason go to the messages while the rest
            // of the chunk is written.
            for (int n = from; n < to; ++n) {
                if (matches.at(n) < 0)
                    continue;
                const QSet<int> settledLine = settled;
                if (const QString s = savepoint->Execute({}); !s.isEmpty())
                    return s;
                if (const QString failed = writeLine(n); !failed.isEmpty()) {
                    if (const QString s = rollback->Execute({}); !s.isEmpty())
                        return s;
                    settled = settledLine;
                    result.messages << failed;
                    continue;
                }
                if (const QString s = release->Execute({}); !s.isEmpty())
                    return s;
                result.paired << paired(n);
            }
        }
        if (progress)
            progress(int(lines.size()), int(lines.size()));
        return QString();
    });
    if (!error.isEmpty()) {
        result.paired.clear();
        result.messages << error;
    }
    return result;
}

// ---- interactive pass ----

namespace {

// Gives the same text as FormatHundredths, used as a SQL literal: 1250 becomes 12.50.
QString hundredthsLiteral(qint64 h) { return TBU_GPC::FormatHundredths(h); }

// One invoice found by amount, holding its displayed number, issue date and partner name as text
// from the engine.
struct FoundInvoice {
    int id = 0;
    QString number;
    QString issued;
    QString partner;
};

// The SQL range is built as text expressions: for 1250 it is "S_DPH_CELKEM>12.50-0.005" and
// "<12.50+0.005". Each row is then checked again for the exact hundredths and handed to
// numberMatches with the number used for matching, which is the supplier's number for received
// invoices. The displayed number is CISLO in both tables, and rows come in id order.
QList<FoundInvoice> invoicesOfAmount(TSQLDATA &db, bool received, qint64 hundredths,
                                     const std::function<bool(const QString &number)> &numberMatches) {
    // The amount narrows the rows; the engine keeps these decimals as doubles, hence the range.
    const QString low = hundredthsLiteral(hundredths) + QStringLiteral("-0.005");
    const QString high = hundredthsLiteral(hundredths) + QStringLiteral("+0.005");
    const QString sql =
        received ? QStringLiteral("Select JF_FADO.JF_FADO_ID,JF_FADO.CISLO_DODAVATELE,JF_FADO.CISLO,JF_FADO.DATUM_VYSTAVENI,ADRESAR_ZAKL.NAZEV,"
                                  "JF_FADO.S_DPH_CELKEM from JF_FADO left join ADRESAR_ZAKL on (ADRESAR_ZAKL.ADRESAR_ZAKL_ID=JF_FADO.DODAVATEL_ID) "
                                  "where (JF_FADO.CISLO_DODAVATELE is not null) and (JF_FADO.DATUM_ZAPLACENI is null) and (JF_FADO.S_DPH_CELKEM>")
                       + low + QStringLiteral(") and (JF_FADO.S_DPH_CELKEM<") + high + QStringLiteral(") order by JF_FADO.JF_FADO_ID")
                 : QStringLiteral("Select JF.JF_ID,JF.CISLO,JF.CISLO,JF.DATUM_VYSTAVENI,ADRESAR_ZAKL.NAZEV,JF.S_DPH_CELKEM from JF "
                                  "left join ADRESAR_ZAKL on (ADRESAR_ZAKL.ADRESAR_ZAKL_ID=JF.ODBERATEL_ID) "
                                  "where (JF.CISLO is not null) and (JF.DATUM_ZAPLACENI is null) and (JF.S_DPH_CELKEM>")
                       + low + QStringLiteral(") and (JF.S_DPH_CELKEM<") + high + QStringLiteral(") order by JF.JF_ID");
    QList<FoundInvoice> found;
    db.Query(sql, {}, [&](const QList<FieldText> &row) {
        if (HundredthsOfText(row.at(5).text) != hundredths || !numberMatches(row.at(1).text))
            return;
        found << FoundInvoice{row.at(0).text.toInt(), row.at(2).text, row.at(3).text, row.at(4).text};
    });
    return found;
}

}  // namespace

// A record with amount 0 returns before show is set. A record with a variable symbol is matched
// numerically on that symbol alone. Without one, the numbers found in the additional data are
// tried, each through InvoiceNumberMatches. A symbol-based record is shown even when no invoice or
// several invoices match, with a note saying so. Only exactly one invoice plus a valid payment
// date makes canPair true. Negative amounts search received invoices and positive ones search
// issued invoices.
GpcPairingOffer OfferGpcRecord(TSQLDATA &db, const TBU_GPC &gpc, int i) {
    GpcPairingOffer o;
    o.record = i;
    const qint64 amount = gpc.Veta_CastkaSeZnamenkemHundredths(i);
    if (amount == 0)
        return o;
    const qint64 symbol = VariableSymbolValue(gpc.Veta_VariabilniSymbol(i));
    QStringList references;
    if (symbol == 0) {
        references = InvoiceNumbersInMessage(gpc.Veta_DoplnujiciUdaj(i));
        if (references.isEmpty())
            return o;
        o.fromMessage = true;
    }
    const bool received = amount < 0;
    const QList<FoundInvoice> found = invoicesOfAmount(db, received, std::llabs(amount), [&](const QString &number) {
        if (symbol != 0) {
            const auto n = WholeNumber(number);
            return n && *n == symbol;
        }
        for (const QString &r : references)
            if (InvoiceNumberMatches(number, r))
                return true;
        return false;
    });
    // A guess from the message is offered only when it finds something.
    if (o.fromMessage && found.isEmpty())
        return o;

    o.show = true;
    // The payment date is the record's due date, which on a 0100 statement is the header's posting
    // date.
    o.paymentDate = gpc.Veta_DatumSplatnosti(i);
    o.datum = o.paymentDate.isValid() ? o.paymentDate.toString(QStringLiteral("d.M.yyyy")) : QString();
    o.castka = TBU_GPC::FormatHundredths(amount);
    o.ucet = gpc.Veta_CisloProtiuctu(i) + QLatin1Char('/') + gpc.Veta_KodBanky(i);
    o.variabilni = gpc.Veta_VariabilniSymbol(i);
    o.doplnujici = gpc.Veta_DoplnujiciUdaj(i);
    o.konstantni = gpc.Veta_KonstantniSymbol(i);
    o.specificky = gpc.Veta_Specificky(i);
    o.table = received ? QStringLiteral("JF_FADO") : QStringLiteral("JF");
    if (found.isEmpty()) {
        o.info = QStringLiteral("Nepodařilo se najít žádnou fakturu odpovídající údajům !");
    } else if (found.size() > 1) {
        o.info = QStringLiteral("Údaje odpovídají ") + QString::number(found.size()) + QStringLiteral(" fakturám. Párování nelze provést !");
    } else {
        const FoundInvoice &f = found.first();
        o.invoiceId = f.id;
        o.info = QStringLiteral("Údaje odpovídají faktuře:\r\nČíslo: ") + f.number + QStringLiteral("\r\nDatum vystavení: ")
                 + DatePart(f.issued) + (received ? QStringLiteral("\r\nDodavatel: ") : QStringLiteral("\r\nOdběratel: ")) + f.partner;
        o.canPair = o.paymentDate.isValid();
        if (!o.canPair)
            o.info += QStringLiteral("\r\nPlatba nemá datum, párování nelze provést !");
    }
    // When the offer is a guess, its info starts with the additional data it came from.
    if (o.fromMessage)
        o.info = QStringLiteral("Variabilní symbol chybí, návrh podle doplňujícího údaje \"") + o.doplnujici.trimmed() + QStringLiteral("\".\r\n")
                 + o.info;
    return o;
}

// Only the invoice is updated, with the date and method written into the SQL as literals. The
// invoice must still be unpaid, so a payment made in the meantime gives 0 rows and the matching
// message. Any table name other than JF_FADO is keyed by JF_ID.
QString PairOffer(TSQLDATA &db, const GpcPairingOffer &offer, int paymentMethod) {
    if (!offer.canPair || offer.invoiceId <= 0)
        return QStringLiteral("Párování nelze provést !");
    const QString key = offer.table == QLatin1String("JF_FADO") ? QStringLiteral("JF_FADO_ID") : QStringLiteral("JF_ID");
    const QString sql = QStringLiteral("update ") + offer.table + QStringLiteral(" set DATUM_ZAPLACENI=") + DateToSQL(offer.paymentDate)
                        + QStringLiteral(",C_ZPUSOB_PLATBY_ID=") + (paymentMethod > 0 ? QString::number(paymentMethod) : QStringLiteral("NULL"))
                        + QStringLiteral(" where (") + key + QLatin1Char('=') + QString::number(offer.invoiceId)
                        + QStringLiteral(") and (DATUM_ZAPLACENI is null);");
    int rows = 0;
    const QString error = db.ExecSQLCount(sql, &rows);
    if (!error.isEmpty())
        return sql + QStringLiteral("\r\n") + error;
    if (rows != 1)
        return QStringLiteral("Faktura byla mezitím zaplacena.");
    return {};
}

QString GpcPairingFileQuestion(const TBU_GPC &gpc) {
    return QStringLiteral("Soubor obsahuje výpis pro následující účet:\r\n") + gpc.Souhrn_CisloUctu() + QStringLiteral("\r\n")
           + gpc.Souhrn_NazevUctu() + QStringLiteral("\r\nChcete ho načíst ?");
}

// The method starts at 0 and carries over across records and files, passed to each confirm call.
// Cancel at a file question ends the run, and No skips that file. Offers that cannot be paired are
// still shown to confirm, but their answer is ignored, and an offer with no chosen value is
// skipped. Failures go to ui.error and the next record follows. The return value is the number of
// invoices paired.
int PairGpcFiles(TSQLDATA &db, const QStringList &paths, GpcPairingUi &ui) {
    int paired = 0;
    int method = 0;
    for (const QString &path : paths) {
        TBU_GPC gpc;
        if (!gpc.Load(path) || !gpc.SpravnaData()) {
            ui.error(GpcInvalidFileMessage(path));
            continue;
        }
        const GpcPairingUi::FileAnswer answer = ui.askFile(GpcPairingFileQuestion(gpc));
        if (answer == GpcPairingUi::FileAnswer::Cancel)
            break;
        if (answer == GpcPairingUi::FileAnswer::No)
            continue;
        for (int i = 1; i <= gpc.PocetVet(); ++i) {
            const GpcPairingOffer offer = OfferGpcRecord(db, gpc, i);
            if (!offer.show)
                continue;
            const std::optional<int> chosen = ui.confirm(offer, method);
            if (!chosen || !offer.canPair)
                continue;
            method = *chosen;
            if (const QString e = PairOffer(db, offer, method); !e.isEmpty())
                ui.error(e);
            else
                ++paired;
        }
    }
    return paired;
}
