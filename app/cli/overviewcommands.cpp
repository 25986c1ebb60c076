// Sub-commands of the From–To list and the calendar's text exports: the free half-hour slots of a
// day and the other organiser's comma-separated calendar. Dates are D.M.YYYY.
#include "clicommand.h"

#include "calendar/fromtolist.h"
#include "calendar/organiserexport.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "security/login.h"

namespace {

// Parsing runs on the trimmed text, so surrounding spaces are accepted. An invalid result becomes
// a usage error that starts with the caller's label (a command or argument name) and echoes the
// text as typed.
QDate dateArgument(const QString &text, const QString &what) {
    const QDate d = ParseDateText(text.trimmed());
    if (!d.isValid())
        throw CliUsageError{what + QStringLiteral(" takes a date D.M.YYYY, not ") + text};
    return d;
}

// Returns 0 for "no user" only when the option is absent and not required. A present option must
// parse to a positive int, so "--user 0" and "--user x" are usage errors rather than falling back
// to reading all events.
int userArgument(CliContext &ctx, bool required) {
    bool present = false;
    const QString text = ctx.takeOption(QStringLiteral("--user"), {}, &present);
    if (!present) {
        if (required)
            throw CliUsageError{QStringLiteral("--user ID is required")};
        return 0;
    }
    bool ok = false;
    const int user = text.trimmed().toInt(&ok);
    if (!ok || user <= 0)
        throw CliUsageError{QStringLiteral("--user must be a positive whole number")};
    return user;
}

// Connects and, for a user, logs in so that the read filter is that user's. Without a user the
// command reads as a member of every group: all events of the calendar.
TSQLDATA *connectAs(CliContext &ctx, int user) {
    TSQLDATA *db = ctx.database();
    if (!db)
        return nullptr;
    // The shared SQLDATA is pointed at this connection before the session groups or the login are
    // set up.
    SQLDATA = db;
    // With no user, no login happens. Every id from uzivskupina goes into the session's groups, so
    // the read filter lets through the events of every group.
    if (user == 0) {
        QList<int> groups;
        db->Query(QStringLiteral("Select uzivskupina_id from uzivskupina;"), nullptr,
                  [&](const QList<FieldText> &r) { groups << r.at(0).text.toInt(); });
        Session::setGroups(groups);
        return db;
    }
    // Login proceeds only when exactly one uzivatel row has that id. Otherwise a message is
    // printed and null is returned, which the commands turn into exit 1.
    if (db->SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) != 1) {
        ctx.err << "no user " << user << "\n";
        return nullptr;
    }
    LoginService(*db).AfterLogin(user, {});
    return db;
}

const CliRegistrar freeSlotsCommand(
    {QStringLiteral("freeslots"),
     QStringLiteral("freeslots D.M.YYYY --user ID   the free slots of the day as the From–To list shows them, one \"H:MM\" a line"),
     [](CliContext &ctx) {
         const int user = userArgument(ctx, true);
         ctx.noUnknownOptions();
         // The argument count and the date are checked before connecting, so a usage error never
         // opens the database.
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("freeslots takes one date")};
         const QDate day = dateArgument(ctx.args.at(0), QStringLiteral("freeslots"));
         TSQLDATA *db = connectAs(ctx, user);
         if (!db)
             return 1;
         // The same day is passed as both ends of the range, so only that day's events are read,
         // and FreeSlotTexts gets that day to place them in.
         for (const QString &slot : FreeSlotTexts(ReadFromToEvents(*db, QString(), true, day, day, false), day))
             ctx.out << slot << "\n";
         return 0;
     }});

const CliRegistrar eventsCsvCommand(
    {QStringLiteral("events-csv"),
     QStringLiteral("events-csv FROM TO [--user ID]   the events of the range (the user's, or all) as the other organiser's comma-separated calendar"),
     [](CliContext &ctx) {
         const int user = userArgument(ctx, false);
         ctx.noUnknownOptions();
         if (ctx.args.size() != 2)
             throw CliUsageError{QStringLiteral("events-csv takes FROM and TO")};
         const QDate from = dateArgument(ctx.args.at(0), QStringLiteral("FROM"));
         const QDate to = dateArgument(ctx.args.at(1), QStringLiteral("TO"));
         // Equal FROM and TO are allowed and give a one-day range. Only a reversed range is
         // refused.
         if (to < from)
             throw CliUsageError{QStringLiteral("TO is before FROM")};
         TSQLDATA *db = connectAs(ctx, user);
         if (!db)
             return 1;
         for (const ExportedEvent &e : ReadExportedEvents(*db, QString(), true, from, to, false))
             ctx.out << OrganiserCsvRow(e) << "\r\n";
         return 0;
     }});

}  // namespace
