#pragma once
#include "bu_gpc.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TSQLDATA;

// Pairing of bank statement lines with the invoices they pay: incoming payments with issued
// invoices (JF), outgoing ones with received invoices (JF_FADO). An invoice matches when it is
// unpaid, its total equals the amount and its number, read as a whole number, equals the
// variable symbol. Numbers that are not all digits ("FA015", "2024/0012") never match a symbol.

// The value of a text that is all digits (blanks around it allowed); nothing otherwise, also
// when it is too long for a 64-bit number.
std::optional<qint64> WholeNumber(const QString &text);
// The variable symbol as a number; 0 when it is empty or not all digits.
qint64 VariableSymbolValue(const QString &text);
// Hundredths of a decimal as the database gives it ("1210", "-99.5", "1210,00").
qint64 HundredthsOfText(const QString &text);

// The invoice numbers a payment's message names ("VS 20240012", "FA 2024/0012", "faktura č. 15").
QStringList InvoiceNumbersInMessage(const QString &message);
// Whether an invoice number is the one a reference names: the same text, or both whole numbers
// of the same value.
bool InvoiceNumberMatches(const QString &invoiceNumber, const QString &reference);

// The payment kinds (BU_DRUH_PLATBY) the automatic pass gives paired lines: those of DRUH 2
// (issued invoice), 3 (issued advance invoice) and 4 (received invoice). A kind defined other
// than exactly once is not used in the run, and its message says why.
struct PairingKinds {
    int issued = 0;      // 0 when not usable
    int advance = 0;
    int received = 0;
    QStringList messages;
    static PairingKinds Read(TSQLDATA &db);
};
QString PairingKindMessage(int druh, int count);

// One line paired by the automatic pass.
struct PairedLine {
    int lineId = 0;
    QString table;       // "JF" or "JF_FADO"
    int invoiceId = 0;
    qint64 hundredths = 0;  // the signed amount of the line
};

struct AutoPairingResult {
    QList<PairedLine> paired;
    int candidates = 0;     // unpaired lines of accounts with pairing on
    QStringList messages;   // kinds not usable, and every line whose writes the server refused
};

// Called with the line number and the count; the window shows "Páruji %d/%d".
using PairingProgress = std::function<void(int done, int total)>;

// The candidate lines and the open invoices, read in three statements (the automatic pass's
// reads, also timed alone by the benchmark).
struct PairingCandidate {
    int lineId = 0;
    QString account;
    QString bank;
    QDate date;
    qint64 symbol = 0;
    qint64 hundredths = 0;
    int paymentMethod = 0;  // of the line's bank account; 0 or below is none
};
struct OpenInvoice {
    int id = 0;
    qint64 number = 0;
    qint64 hundredths = 0;
    int partner = 0;
    int type = 0;  // TYP_DOKLADU of an issued invoice
};
QList<PairingCandidate> ReadPairingCandidates(TSQLDATA &db);
QList<OpenInvoice> ReadOpenInvoices(TSQLDATA &db, bool received);

// Which invoice of the candidates each line would pay: -1 for none or several, otherwise the
// index into the invoices of its direction (issued for positive amounts, received for negative).
// An invoice paired by an earlier line is no longer open for a later one.
QList<int> MatchCandidates(const QList<PairingCandidate> &lines, const QList<OpenInvoice> &issued,
                           const QList<OpenInvoice> &received);

// PARUJ_VYPISY_PROTI_FAKTURAM: pairs every unpaired line of the accounts with pairing on. Each
// line's writes (the invoice, the line, the partner's bank account when it has none) go
// together: when the server refuses one of them the line stays unpaired and the message says
// so; the other lines are paired all the same.
AutoPairingResult PARUJ_VYPISY_PROTI_FAKTURAM(TSQLDATA &db, const PairingProgress &progress = {});

// ---- The interactive pass over a GPC file ----

// What the pairing window shows for one transaction record of a file.
struct GpcPairingOffer {
    int record = 0;
    bool show = false;        // false: a record the pass skips (zero amount, no symbol)
    QString datum, castka, ucet, variabilni, doplnujici, konstantni, specificky;
    QString info;             // Label_INFO
    bool canPair = false;
    bool fromMessage = false; // found through the message, the symbol being empty
    QString table;            // "JF" or "JF_FADO"
    int invoiceId = 0;
    QDate paymentDate;
};

GpcPairingOffer OfferGpcRecord(TSQLDATA &db, const TBU_GPC &gpc, int i);
// Marks the offered invoice paid on the record's due date with the payment method (0 = none,
// written as NULL). An invoice paid meanwhile is left alone and the error says so.
QString PairOffer(TSQLDATA &db, const GpcPairingOffer &offer, int paymentMethod);

// The questions of the interactive pass, answered by the window or by a test.
class GpcPairingUi {
public:
    enum class FileAnswer { Yes, No, Cancel };
    virtual ~GpcPairingUi() = default;
    // "Soubor obsahuje výpis pro následující účet: … Chcete ho načíst ?"
    virtual FileAnswer askFile(const QString &question) = 0;
    // Shows the offer with the method preselected; returns the chosen method (0 = none) to pair,
    // or nothing for "Storno".
    virtual std::optional<int> confirm(const GpcPairingOffer &offer, int preselectedMethod) = 0;
    virtual void error(const QString &text) = 0;
};

QString GpcPairingFileQuestion(const TBU_GPC &gpc);

// Walks the files as the menu entry does; returns the number of invoices marked paid.
int PairGpcFiles(TSQLDATA &db, const QStringList &paths, GpcPairingUi &ui);
