// Sub-commands of the iCalendar exchange: the events of a range written as an iCalendar file,
// and a file's events (recurring ones expanded) read into the calendar. Dates are D.M.YYYY.
#include "clicommand.h"

#include "calendar/pim/eventexchange.h"
#include "calendar/pim/icalendarformat.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "security/login.h"
#include "text/savefile.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Returns the parsed QDate itself; a bad date is a usage error naming the argument.
QDate dateArgument(const QString &text, const QString &what) {
    const QDate d = ParseDateText(text.trimmed());
    if (!d.isValid())
        throw CliUsageError{what + QStringLiteral(" takes a date D.M.YYYY, not ") + text};
    return d;
}

// An absent --user leaves the text empty, which fails toInt, so absent, non-numeric and
// non-positive values all throw the same usage error before any connection.
int requiredUser(CliContext &ctx) {
    bool present = false;
    const QString text = ctx.takeOption(QStringLiteral("--user"), {}, &present);
    bool ok = false;
    const int user = text.trimmed().toInt(&ok);
    if (!present || !ok || user <= 0)
        throw CliUsageError{QStringLiteral("--user ID is required (a positive whole number)")};
    return user;
}

// Connects, checks that the user exists and logs them in; null after a message, so callers just
// exit with 1.
TSQLDATA *logIn(CliContext &ctx, int user) {
    TSQLDATA *db = ctx.database();
    if (!db)
        return nullptr;
    SQLDATA = db;
    if (db->SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) != 1) {
        ctx.err << "no user " << user << "\n";
        return nullptr;
    }
    LoginService(*db).AfterLogin(user, {});
    return db;
}

const CliRegistrar icsExportCommand(
    {QStringLiteral("ics export"),
     QStringLiteral("ics export FROM TO FILE --user ID   write the events the user may read as an iCalendar file; prints their number"),
     [](CliContext &ctx) {
         const int user = requiredUser(ctx);
         ctx.noUnknownOptions();
         if (ctx.args.size() != 3)
             throw CliUsageError{QStringLiteral("ics export takes FROM TO FILE")};
         const QDate from = dateArgument(ctx.args.at(0), QStringLiteral("FROM"));
         const QDate to = dateArgument(ctx.args.at(1), QStringLiteral("TO"));
         // A single day, with FROM equal to TO, is allowed.
         if (to < from)
             throw CliUsageError{QStringLiteral("TO is before FROM")};
         TSQLDATA *db = logIn(ctx, user);
         if (!db)
             return 1;
         const QList<PimEvent> events = ReadEventsForExport(*db, from, to);
         // QSaveFile writes to a temporary file, so an existing FILE changes only when the commit
         // succeeds.
         QSaveFile file(ctx.args.at(2));
         const QByteArray bytes = WriteICalendar(events, QDateTime::currentDateTimeUtc());
         // Stops at the first failing step; errorString then describes that step.
         if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !CommitWhole(file)) {
             ctx.err << ctx.args.at(2) << ": " << file.errorString() << "\n";
             return 1;
         }
         // Prints the number of events written, not of bytes.
         ctx.out << events.size() << "\n";
         return 0;
     }});

const CliRegistrar icsImportCommand(
    {QStringLiteral("ics import"),
     QStringLiteral("ics import FILE --user ID [--from D.M.YYYY --to D.M.YYYY] [--existing add|replace|skip]\n"
                    "         read the file's events into the calendar, recurring ones expanded over the range; prints the new keys"),
     [](CliContext &ctx) {
         const int user = requiredUser(ctx);
         bool hasFrom = false, hasTo = false;
         const QString fromText = ctx.takeOption(QStringLiteral("--from"), {}, &hasFrom);
         const QString toText = ctx.takeOption(QStringLiteral("--to"), {}, &hasTo);
         // Defaults to add; any word but add, replace or skip is a usage error.
         const QString existing = ctx.takeOption(QStringLiteral("--existing"), QStringLiteral("add"));
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("ics import takes one FILE")};
         // An omitted bound stays an invalid QDate, so the order check applies only when both are
         // given.
         const QDate from = hasFrom ? dateArgument(fromText, QStringLiteral("--from")) : QDate();
         const QDate to = hasTo ? dateArgument(toText, QStringLiteral("--to")) : QDate();
         if (from.isValid() && to.isValid() && to < from)
             throw CliUsageError{QStringLiteral("--to is before --from")};
         EventImportOptions options;
         if (existing == QLatin1String("replace"))
             options.existing = ExistingEvent::Replace;
         else if (existing == QLatin1String("skip"))
             options.existing = ExistingEvent::Skip;
         else if (existing != QLatin1String("add"))
             throw CliUsageError{QStringLiteral("--existing takes add, replace or skip")};
         // The file is read and parsed before connecting, so a missing or malformed file fails
         // without touching the database.
         QFile file(ctx.args.at(0));
         if (!file.open(QIODevice::ReadOnly)) {
             ctx.err << ctx.args.at(0) << ": " << file.errorString() << "\n";
             return 1;
         }
         QString error;
         const auto events = ParseICalendar(file.readAll(), from, to, &error);
         if (!events) {
             ctx.err << ctx.args.at(0) << ": " << error << "\n";
             return 1;
         }
         TSQLDATA *db = logIn(ctx, user);
         if (!db)
             return 1;
         const int group = Session::defaultGroupId();
         // Every rights group of the imported events is set to the session's default group, read
         // after logIn.
         options.readGroup = options.editGroup = options.deleteGroup = options.alarmGroup = options.adminGroup = group;
         options.userId = user;
         const EventImportReport report = ImportEvents(*db, *events, options);
         // Keys and errors are both printed, so a partial import still lists what it added; any
         // error makes the exit code 1.
         for (int key : report.keys)
             ctx.out << key << "\n";
         for (const QString &e : report.errors)
             ctx.err << e << "\n";
         return report.errors.isEmpty() ? 0 : 1;
     }});

}  // namespace
