// Sub-commands of bank statements: the automatic pairing with invoices and the balances of an
// account after each statement.
#include "clicommand.h"

#include "business/bank/balances.h"
#include "business/bank/bu_gpc.h"
#include "business/bank/statementpairing.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "security/login.h"

namespace {

// Trims the text first, so " 7" is read as 7. Zero, negatives and non-numbers throw a usage error.
int keyArgument(const QString &text, const QString &what) {
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    if (!ok || key <= 0)
        throw CliUsageError{what + QStringLiteral(" must be a positive whole number")};
    return key;
}

const CliRegistrar pairCommand(
    {QStringLiteral("pair"),
     QStringLiteral("pair --user ID              pair the unpaired statement lines with the invoices they pay;\n"
                    "                            prints line<TAB>invoice<TAB>amount, then \"paired N of M\""),
     [](CliContext &ctx) {
         bool present = false;
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &present);
         if (!present)
             throw CliUsageError{QStringLiteral("--user ID is required")};
         const int user = keyArgument(userText, QStringLiteral("--user"));
         ctx.noUnknownOptions();
         if (!ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("pair takes no arguments")};
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         // Makes this connection the global one before the login and the pairing run.
         SQLDATA = db;
         if (db->SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) != 1) {
             ctx.err << "no user " << user << "\n";
             return 1;
         }
         LoginService(*db).AfterLogin(user, {});
         const AutoPairingResult r = PARUJ_VYPISY_PROTI_FAKTURAM(*db);
         for (const QString &m : r.messages)
             ctx.err << QString(m).replace(QLatin1String("\r\n"), QLatin1String("\n")) << "\n";
         for (const PairedLine &p : r.paired)
             ctx.out << p.lineId << '\t' << p.invoiceId << '\t' << TBU_GPC::FormatHundredths(p.hundredths) << "\n";
         // The summary compares the lines paired with the candidate lines considered, e.g. "paired
         // 2 of 5".
         ctx.out << "paired " << r.paired.size() << " of " << r.candidates << "\n";
         // Listeners are notified only when at least one line was paired.
         if (!r.paired.isEmpty())
             db->NotifyChange();
         return 0;
     }});

const CliRegistrar balancesCommand(
    {QStringLiteral("balances"),
     QStringLiteral("balances BU_ID              recompute the balances; print statement<TAB>balance of the account"),
     [](CliContext &ctx) {
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("balances takes one account key")};
         const int buId = keyArgument(ctx.args.first(), QStringLiteral("BU_ID"));
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         // All balances are recomputed before anything is listed. An error stops the command
         // before the account is looked up.
         if (const QString e = BU_PREPOCTI_ZUSTATKY(*db); !e.isEmpty()) {
             ctx.err << e << "\n";
             return 1;
         }
         bool found = false;
         // found turns false for an unknown account key, and the command then fails with a
         // message.
         const QList<StatementBalance> balances = StatementBalances(*db, buId, &found);
         if (!found) {
             ctx.err << "no bank account " << buId << "\n";
             return 1;
         }
         for (const StatementBalance &b : balances)
             ctx.out << b.statement << '\t' << TBU_GPC::FormatHundredths(b.hundredths) << "\n";
         // Listeners are notified after every successful recompute, even if no balance changed.
         db->NotifyChange();
         return 0;
     }});

}  // namespace
