// Sub-commands of JU messages: send a message, deliver what is due at a given moment (claiming
// it as the program's window would), and run the generation from mass definitions.
#include "clicommand.h"

#include "data/sqldata.h"
#include "data/sqltext.h"
#include "platform/clock.h"
#include "platform/notification.h"
#include "records/ju/judelivery.h"
#include "records/ju/jugeneration.h"
#include "records/ju/jusend.h"
#include "records/ju/justatements.h"

namespace {

// Parses a trimmed decimal number: " 7 " gives 7. "0", "-2" or "7x" throw a usage error that names
// the option given in what.
int idArgument(const QString &text, const QString &what) {
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    if (!ok || id <= 0)
        throw CliUsageError{what + QStringLiteral(" must be a positive whole number")};
    return id;
}

// Only the presence flag decides here. An option given with empty text passes and is left to the
// caller's own checks, such as the trimmed-empty test on --text in ju send.
QString required(CliContext &ctx, const QString &name, const QString &what) {
    bool present = false;
    const QString value = ctx.takeOption(name, {}, &present);
    if (!present)
        throw CliUsageError{name + QLatin1Char(' ') + what + QStringLiteral(" is required")};
    return value;
}

// An invalid result from TextToDate becomes a usage error that quotes both the expected form and
// the rejected text.
QDateTime momentArgument(const QString &text, const QString &name) {
    const QDateTime m = TextToDate(text);
    if (!m.isValid())
        throw CliUsageError{name + QStringLiteral(" takes \"D.M.YYYY H:MM[:SS]\", not ") + text};
    return m;
}

// Used by commands whose whole input is options: any leftover positional argument is a usage
// error.
void onlyOptions(CliContext &ctx, const QString &command) {
    ctx.noUnknownOptions();
    if (!ctx.args.isEmpty())
        throw CliUsageError{command + QStringLiteral(" takes options only")};
}

// Exactly one matching row counts as existing; any other count counts as missing.
bool userExists(TSQLDATA &db, int id) {
    return db.SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=") + QString::number(id)) == 1;
}

// The clock stands at --now.
class FixedClock : public SystemClock {
public:
    // The date and time are rebuilt into a new local QDateTime and turned into milliseconds since
    // the epoch, then multiplied by 1,000,000 to give nanoseconds. For example, a moment 1.5 s
    // after the epoch gives 1,500,000,000.
    explicit FixedClock(const QDateTime &local) : m_ns(QDateTime(local.date(), local.time()).toMSecsSinceEpoch() * 1000000) {}
    qint64 utcNowNs() override { return m_ns; }
    // Every attempt to set this clock is refused, so it keeps reporting the --now moment.
    SetResult setUtcNs(qint64, QString *) override { return SetResult::NotPermitted; }

private:
    qint64 m_ns;
};

// Prints each JU the window would show and answers "OK": it is then resolved.
class PrintingJuWindow : public JuWindow {
public:
    explicit PrintingJuWindow(QTextStream &out) : m_out(out) {}
    // Writes key, sender and text separated by tabs, one line per JU, and always answers Ok.
    JuChoice ShowJu(const JuShown &ju) override {
        m_out << ju.key << "\t" << ju.sender << "\t" << ju.text << "\n";
        return JuChoice::Ok;
    }

private:
    QTextStream &m_out;
};

const CliRegistrar juSendCommand(
    {QStringLiteral("ju send"),
     QStringLiteral("ju send --user ID --group GID|--to UID --text TEXT [--at \"D.M.YYYY H:MM\"]\n"
                    "                             a message to one user, or to every other member of a group; prints each new key"),
     [](CliContext &ctx) {
         // All options of ju send are taken before onlyOptions runs, so none of them is left over
         // as an unknown option.
         const int sender = idArgument(required(ctx, QStringLiteral("--user"), QStringLiteral("ID")), QStringLiteral("--user"));
         bool toGiven = false, groupGiven = false, atGiven = false;
         const QString to = ctx.takeOption(QStringLiteral("--to"), {}, &toGiven);
         const QString group = ctx.takeOption(QStringLiteral("--group"), {}, &groupGiven);
         const QString text = required(ctx, QStringLiteral("--text"), QStringLiteral("TEXT"));
         const QString at = ctx.takeOption(QStringLiteral("--at"), {}, &atGiven);
         onlyOptions(ctx, QStringLiteral("ju send"));
         // The two flags are equal when both options are given or when neither is, and either case
         // is rejected. Exactly one of them must be given.
         if (toGiven == groupGiven)
             throw CliUsageError{QStringLiteral("ju send takes either --to UID or --group GID")};
         if (text.trimmed().isEmpty())
             throw CliUsageError{QStringLiteral("--text must not be empty")};
         // Without --at, the message is dated at the current local time.
         const QDateTime moment = atGiven ? momentArgument(at, QStringLiteral("--at")) : QDateTime::currentDateTime();
         // The id is parsed only after --to or --group has been chosen, so the usage error names
         // the option that was actually given.
         const int target = toGiven ? idArgument(to, QStringLiteral("--to")) : idArgument(group, QStringLiteral("--group"));
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         if (!userExists(*db, sender)) {
             ctx.err << "no user " << sender << "\n";
             return 1;
         }
         QList<int> addressees;
         if (toGiven) {
             if (!userExists(*db, target)) {
                 ctx.err << "no user " << target << "\n";
                 return 1;
             }
             addressees << target;
         } else {
             // The sender is passed to JuGroupRecipients, and an empty result is reported as a
             // group with no member other than the sender.
             addressees = JuGroupRecipients(*db, target, sender);
             if (addressees.isEmpty()) {
                 ctx.err << "group " << target << " has no member other than user " << sender << "\n";
                 return 1;
             }
         }
         // A non-empty r.error means failure. On success each key in r.keys is printed on its own
         // line, one line per addressee's new record.
         const JuSendResult r = SendJu(*db, addressees, text, JuKind::Message, 0, sender, moment);
         if (!r.error.isEmpty()) {
             ctx.err << r.error << "\n";
             return 1;
         }
         for (int key : r.keys)
             ctx.out << key << "\n";
         return 0;
     }});

const CliRegistrar juDueCommand(
    {QStringLiteral("ju due"),
     QStringLiteral("ju due --user ID --now \"D.M.YYYY H:MM:SS\"\n"
                    "                             the JUs that are shown at that moment, in order (key, sender, text); claims them"),
     [](CliContext &ctx) {
         const int user = idArgument(required(ctx, QStringLiteral("--user"), QStringLiteral("ID")), QStringLiteral("--user"));
         // --now is required here, unlike --at in ju send, which falls back to the current time.
         const QDateTime now = momentArgument(required(ctx, QStringLiteral("--now"), QStringLiteral("\"D.M.YYYY H:MM:SS\"")), QStringLiteral("--now"));
         onlyOptions(ctx, QStringLiteral("ju due"));
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         // DeliverDueJU takes its time from clock and shows through window, so it treats --now as
         // the present and each JU it shows is printed to stdout and answered Ok.
         FixedClock clock(now);
         PrintingJuWindow window(ctx.out);
         NoDesktopNotifier notifier;
         JuDelivery delivery(*db, clock, window, notifier);
         const JuDelivery::Result r = delivery.DeliverDueJU(user);
         if (!r.error.isEmpty()) {
             ctx.err << r.error << "\n";
             return 1;
         }
         return 0;
     }});

const CliRegistrar juGenerateCommand(
    {QStringLiteral("ju generate"),
     QStringLiteral("ju generate --now \"D.M.YYYY H:MM:SS\" [--user ID]\n"
                    "                             today's JUs from the mass definitions, for one user or every user; prints how many"),
     [](CliContext &ctx) {
         const QDateTime now = momentArgument(required(ctx, QStringLiteral("--now"), QStringLiteral("\"D.M.YYYY H:MM:SS\"")), QStringLiteral("--now"));
         bool userGiven = false;
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &userGiven);
         onlyOptions(ctx, QStringLiteral("ju generate"));
         // 0 stands for "every user". idArgument accepts only positive ids, so 0 can never be a
         // chosen user.
         const int only = userGiven ? idArgument(userText, QStringLiteral("--user")) : 0;
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         QList<int> users;
         if (only != 0) {
             if (!userExists(*db, only)) {
                 ctx.err << "no user " << only << "\n";
                 return 1;
             }
             users << only;
         } else {
             // The ids come back as one string joined by "|" and are split with empty parts
             // dropped. For example, "1|4|9" gives users 1, 4 and 9 in ascending order.
             for (const QString &id : db->SelectColumn(QStringLiteral("Select uzivatel_id from uzivatel order by uzivatel_id"), QStringLiteral("|"))
                                          .split(QLatin1Char('|'), Qt::SkipEmptyParts))
                 users << TextToInt(id);
         }
         int made = 0;
         for (int user : users) {
             // The loop stops at the first user whose generation reports an error and returns 1
             // without printing a total. JUs already made for earlier users stay made.
             const JuGenerationResult r = GenerateJuFromMassDefinitions(*db, user, now);
             if (!r.error.isEmpty()) {
                 ctx.err << r.message() << "\n";
                 return 1;
             }
             made += r.made;
         }
         // Prints the sum of r.made over all users: 2 + 0 + 3 prints 5.
         ctx.out << made << "\n";
         return 0;
     }});

}  // namespace
