// Sub-commands of events and calendar categories: the day lines the calendar views read, and
// the editor's save and delete batches. Dates are read and written as D.M.YYYY.
#include "clicommand.h"
#include "exchange/rtf/rtfwriter.h"

#include "calendar/calendardates.h"
#include "calendar/eventquery.h"
#include "calendar/eventstore.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "security/login.h"
#include "security/rights.h"

namespace {

// Checks a date argument and returns the serial dateToSerial gives for it; what names the argument
// in the usage message.
double dateValue(const QString &text, const QString &what) {
    const QDate d = ParseDateText(text.trimmed());
    if (!d.isValid())
        throw CliUsageError{what + QStringLiteral(" takes a date D.M.YYYY, not ") + text};
    return dateToSerial(d);
}

QString timeOption(CliContext &ctx, const QString &name) {
    const QString text = ctx.takeOption(name);
    // The text is kept as typed and only checked here; an absent option gives an empty text.
    if (!text.isEmpty() && !ParseTimeText(text).isValid())
        throw CliUsageError{name + QStringLiteral(" takes a time H:MM")};
    return text;
}

int keyArgument(const QString &text, const QString &what) {
    bool ok = false;
    const int key = text.toInt(&ok);
    // A text such as "0", "-4" or "12x" is a usage error, so every key returned is at least 1.
    if (!ok || key <= 0)
        throw CliUsageError{what + QStringLiteral(" must be a positive whole number")};
    return key;
}

// Logs the user in for the command's reads and writes; -1 after a message when there is no such user.
int userOption(CliContext &ctx, TSQLDATA &db, bool required) {
    bool present = false;
    const QString text = ctx.takeOption(QStringLiteral("--user"), {}, &present);
    // Absent and not required gives 0, and no one is logged in.
    if (!present) {
        if (required)
            throw CliUsageError{QStringLiteral("--user ID is required")};
        return 0;
    }
    const int user = keyArgument(text, QStringLiteral("--user"));
    // The count must be exactly 1; a missing user prints a message and returns -1 rather than
    // throwing, so the caller exits with 1, not the usage code 2.
    if (db.SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) != 1) {
        ctx.err << "no user " << user << "\n";
        return -1;
    }
    // The login happens only after the user is found to exist.
    LoginService(db).AfterLogin(user, {});
    return user;
}

TSQLDATA *connect(CliContext &ctx) {
    TSQLDATA *db = ctx.database();
    if (db)
        SQLDATA = db;
    return db;
}

const CliRegistrar eventsCommand(
    {QStringLiteral("events"),
     QStringLiteral("events FROM TO --user ID [--categories \"3,7\"] [--main-only] [--hide-inactive]\n"
                    "                             the day lines of the calendar: date TAB the eight values of each event"),
     [](CliContext &ctx) {
         bool given = false;
         const QString categories = ctx.takeOption(QStringLiteral("--categories"), {}, &given);
         if (given) {
             // Each item must be a whole number after trimming, so " 3, 7" passes; the text itself
             // goes to EventsOfDay unchanged, and an empty value passes with no items.
             for (const QString &item : categories.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                 bool ok = false;
                 item.trimmed().toInt(&ok);
                 if (!ok)
                     throw CliUsageError{QStringLiteral("--categories takes category keys separated by \",\"")};
             }
         }
         const bool mainOnly = ctx.takeFlag(QStringLiteral("--main-only"));
         const bool hideInactive = ctx.takeFlag(QStringLiteral("--hide-inactive"));
         bool userGiven = false;
         // --user is taken here only to check that it is present; its number is checked after
         // connecting.
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &userGiven);
         if (!userGiven)
             throw CliUsageError{QStringLiteral("--user ID is required")};
         // After this args holds only the positional arguments, and any other option-like word
         // before "--" has already thrown.
         ctx.noUnknownOptions();
         if (ctx.args.size() != 2)
             throw CliUsageError{QStringLiteral("events takes FROM and TO")};
         const double from = dateValue(ctx.args.at(0), QStringLiteral("FROM"));
         const double to = dateValue(ctx.args.at(1), QStringLiteral("TO"));
         // Refills args with the user alone so userOption, which needs the connection, takes and
         // checks it; all other arguments have been validated without touching the database.
         ctx.args = {QStringLiteral("--user"), userText};
         TSQLDATA *db = connect(ctx);
         // With required set and --user present, userOption never gives 0; -1 means no such user
         // and has already been reported.
         if (!db || userOption(ctx, *db, true) < 0)
             return 1;
         // Any-category mode unless asked otherwise, inactive events shown: the views' defaults.
         for (double d = from; d <= to; ++d) {
             // The serials step by 1 per day, so TO before FROM prints nothing; each of a day's
             // lines is prefixed with that date.
             QStringList lines;
             // lines is created anew for each day, so lines never mix across dates.
             EventsOfDay(*db, lines, categories, mainOnly, d, !hideInactive);
             for (const QString &line : lines)
                 ctx.out << ShortDateText(d) << "\t" << line << "\n";
         }
         return 0;
     }});

const CliRegistrar eventAddCommand(
    {QStringLiteral("event add"),
     QStringLiteral("event add --user ID --date D.M.YYYY [--from H:MM] [--to H:MM] [--whole-day] --title TEXT\n"
                    "          [--category ID [--main]]... [--note-text TEXT] [--inactive]   save a new event, print its key"),
     [](CliContext &ctx) {
         EventData e;
         // --category may repeat, each optionally followed by --main: read them in order first.
         QStringList rest;
         // takeOption takes only the first occurrence of a name, so repeated --category options
         // are gathered by hand and everything else goes into rest. Example: "--category 3 --main
         // --category 7" gives the links {3, main} and {7, not main}.
         for (qsizetype i = 0; i < ctx.args.size(); ++i) {
             if (ctx.args.at(i) == QLatin1String("--category")) {
                 if (i + 1 >= ctx.args.size())
                     throw CliUsageError{QStringLiteral("--category takes a category key")};
                 EventCategoryLink link{keyArgument(ctx.args.at(i + 1), QStringLiteral("--category")), false};
                 i += 1;
                 if (i + 1 < ctx.args.size() && ctx.args.at(i + 1) == QLatin1String("--main")) {
                     link.main = true;
                     i += 1;
                 }
                 e.categories << link;
             } else if (ctx.args.at(i) == QLatin1String("--main")) {
                 throw CliUsageError{QStringLiteral("--main follows a --category ID")};
             } else {
                 rest << ctx.args.at(i);
             }
         }
         // Only the non-category arguments remain for the options read below.
         ctx.args = rest;
         bool present = false;
         e.date = ctx.takeOption(QStringLiteral("--date"), {}, &present);
         if (!present)
             throw CliUsageError{QStringLiteral("--date D.M.YYYY is required")};
         // The result is dropped: this only checks the date, and e.date keeps the text as typed.
         dateValue(e.date, QStringLiteral("--date"));
         // An absent --from or --to leaves that time empty.
         e.timeFrom = timeOption(ctx, QStringLiteral("--from"));
         e.timeTo = timeOption(ctx, QStringLiteral("--to"));
         e.wholeDay = ctx.takeFlag(QStringLiteral("--whole-day"));
         e.title = ctx.takeOption(QStringLiteral("--title"), {}, &present);
         if (!present)
             throw CliUsageError{QStringLiteral("--title TEXT is required")};
         // Notes are stored as the rich-text frame writes them.
         const QString noteText = ctx.takeOption(QStringLiteral("--note-text"), {}, &present);
         if (present)
             e.note = Rtf::fromPlainText(noteText);
         // Events are active unless --inactive is given.
         e.active = !ctx.takeFlag(QStringLiteral("--inactive"));
         QStringList userArgs;
         const QString user = ctx.takeOption(QStringLiteral("--user"), {}, &present);
         if (!present)
             throw CliUsageError{QStringLiteral("--user ID is required")};
         ctx.noUnknownOptions();
         if (!ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("event add takes options only")};
         // Same order as in events: everything is checked before any connection, then --user is
         // handed back for userOption.
         ctx.args = {QStringLiteral("--user"), user};
         TSQLDATA *db = connect(ctx);
         if (!db || userOption(ctx, *db, true) < 0)
             return 1;
         // Rights are filled only after userOption has logged the user in.
         SetDefaultRights(e, Session::defaultGroupId());
         // IsMember is asked about the edit group SetDefaultRights has just set.
         const EventWriteResult r = SaveEvent(*db, e, IsMember(e.editGroup));
         if (!r.ok) {
             ctx.err << r.error << "\n";
             return 1;
         }
         ctx.out << r.key << "\n";
         return 0;
     }});

const CliRegistrar eventDeleteCommand(
    {QStringLiteral("event delete"),
     QStringLiteral("event delete ID [--user ID]  delete an event with its categories and address links"),
     [](CliContext &ctx) {
         bool userGiven = false;
         // Unlike the other event commands, --user is optional here.
         const QString user = ctx.takeOption(QStringLiteral("--user"), {}, &userGiven);
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("event delete takes one event ID")};
         const int key = keyArgument(ctx.args.first(), QStringLiteral("ID"));
         // Without --user args stays empty, so userOption returns 0 and nobody is logged in.
         ctx.args = userGiven ? QStringList{QStringLiteral("--user"), user} : QStringList{};
         TSQLDATA *db = connect(ctx);
         if (!db || userOption(ctx, *db, false) < 0)
             return 1;
         EventData e;
         QString error;
         // The event is loaded first for its rights groups; a missing key ends here with
         // LoadEvent's message.
         if (!LoadEvent(*db, key, e, &error)) {
             ctx.err << error << "\n";
             return 1;
         }
         // Without --user the command acts as the database's administrator does.
         const bool mayDelete = !userGiven || RightsForRecord(e.editGroup, e.deleteGroup, e.adminGroup).canDelete;
         // The rights check is passed in as a flag; the deletion and any refusal are left to
         // DeleteEvent.
         const EventWriteResult r = DeleteEvent(*db, key, mayDelete);
         if (!r.ok) {
             ctx.err << r.error << "\n";
             return 1;
         }
         return 0;
     }});

const CliRegistrar categoryAddCommand(
    {QStringLiteral("category add"),
     QStringLiteral("category add NAME --colour RRGGBB [--order N]   a new calendar category, print its key"),
     [](CliContext &ctx) {
         bool present = false;
         const QString colourText = ctx.takeOption(QStringLiteral("--colour"), {}, &present);
         if (!present)
             throw CliUsageError{QStringLiteral("--colour RRGGBB is required")};
         bool ok = false;
         // ColourFromRgbText does the parsing; ok tells whether the text was accepted.
         const int colour = ColourFromRgbText(colourText, &ok);
         if (!ok)
             throw CliUsageError{QStringLiteral("--colour takes six hexadecimal digits RRGGBB")};
         // An absent --order means 0; a non-number is a usage error.
         const QString orderText = ctx.takeOption(QStringLiteral("--order"), QStringLiteral("0"));
         const int order = orderText.toInt(&ok);
         if (!ok)
             throw CliUsageError{QStringLiteral("--order takes a whole number")};
         ctx.noUnknownOptions();
         // A blank name such as "  " fails, but an accepted name is passed on as typed, spaces
         // included.
         if (ctx.args.size() != 1 || ctx.args.first().trimmed().isEmpty())
             throw CliUsageError{QStringLiteral("category add takes one NAME")};
         // No --user: category commands run without a login.
         TSQLDATA *db = connect(ctx);
         if (!db)
             return 1;
         const EventWriteResult r = AddCategory(*db, ctx.args.first(), colour, order);
         if (!r.ok) {
             ctx.err << r.error << "\n";
             return 1;
         }
         ctx.out << r.key << "\n";
         return 0;
     }});

const CliRegistrar categoryDeleteCommand(
    {QStringLiteral("category delete"),
     QStringLiteral("category delete ID         delete a calendar category no event or task uses"),
     [](CliContext &ctx) {
         // Takes no options at all; any option-like argument is a usage error.
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("category delete takes one ID")};
         const int key = keyArgument(ctx.args.first(), QStringLiteral("ID"));
         TSQLDATA *db = connect(ctx);
         if (!db)
             return 1;
         // A refusal or failure comes back in r.error and is printed.
         const EventWriteResult r = DeleteCategory(*db, key);
         if (!r.ok) {
             ctx.err << r.error << "\n";
             return 1;
         }
         return 0;
     }});

} // namespace

#include "calendar/vcalendar.h"

namespace {

const CliRegistrar eventVcalCommand(
    {QStringLiteral("event vcal"), QStringLiteral("event vcal ID              the vCalendar 1.0 text of an event (CR LF line ends)"),
     [](CliContext &ctx) {
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("event vcal takes one event ID")};
         const int key = keyArgument(ctx.args.first(), QStringLiteral("ID"));
         TSQLDATA *db = connect(ctx);
         if (!db)
             return 1;
         EventData e;
         QString error;
         if (!LoadEvent(*db, key, e, &error)) {
             ctx.err << error << "\n";
             return 1;
         }
         // The bytes of the file the editor writes, as they are.
         ctx.out.flush();
         // The note is stored as rich text; only its plain text goes into the vCalendar.
         const QByteArray text = VCalendarText(e, NotePlainText(e.note));
         // fwrite passes the bytes unchanged, CR LF line ends included, without going through the
         // text stream.
         fwrite(text.constData(), 1, size_t(text.size()), stdout);
         fflush(stdout);
         return 0;
     }});

} // namespace

#include "calendar/eventcopy.h"

namespace {

const CliRegistrar eventCopyCommand(
    {QStringLiteral("event copy"),
     QStringLiteral("event copy ID --to D.M.YYYY [--move] [--user ID]\n"
                    "event copy ID --from D.M.YYYY --until D.M.YYYY --weekdays 1,3 [--drop-source] [--user ID] [--yes]\n"
                    "                             copy or move an event, print the new keys; --yes allows more than 1000 copies"),
     [](CliContext &ctx) {
         EventCopyRequest req;
         bool to = false, from = false, until = false, weekdaysGiven = false, userGiven = false;
         // All options are read before any is judged, so the checks below see the full set.
         const QString toText = ctx.takeOption(QStringLiteral("--to"), {}, &to);
         const QString fromText = ctx.takeOption(QStringLiteral("--from"), {}, &from);
         const QString untilText = ctx.takeOption(QStringLiteral("--until"), {}, &until);
         const QString weekdays = ctx.takeOption(QStringLiteral("--weekdays"), {}, &weekdaysGiven);
         const bool move = ctx.takeFlag(QStringLiteral("--move"));
         const bool drop = ctx.takeFlag(QStringLiteral("--drop-source"));
         const bool yes = ctx.takeFlag(QStringLiteral("--yes"));
         const QString user = ctx.takeOption(QStringLiteral("--user"), {}, &userGiven);
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("event copy takes one event ID")};
         req.sourceId = keyArgument(ctx.args.first(), QStringLiteral("ID"));
         // Exactly one mode must be chosen: --to with --from gives true == true, and no mode
         // option gives false == false, both usage errors.
         if (to == (from || until || weekdaysGiven))
             throw CliUsageError{QStringLiteral("event copy takes either --to or --from, --until and --weekdays")};
         if (to) {
             if (drop)
                 throw CliUsageError{QStringLiteral("--drop-source belongs to a range copy; a single one moves with --move")};
             req.firstDay = dateValue(toText, QStringLiteral("--to"));
             // A single copy keeps its source unless --move is given; a range copy keeps it unless
             // --drop-source is given.
             req.keepSource = !move;
         } else {
             if (!from || !until || !weekdaysGiven)
                 throw CliUsageError{QStringLiteral("a range copy needs --from, --until and --weekdays")};
             if (move)
                 throw CliUsageError{QStringLiteral("--move belongs to a single copy; a range copy drops its source with --drop-source")};
             req.rangeMode = true;
             req.firstDay = dateValue(fromText, QStringLiteral("--from"));
             req.lastDay = dateValue(untilText, QStringLiteral("--until"));
             req.keepSource = !drop;
             // weekdays[0] is Monday up to weekdays[6] Sunday; only the listed days are set.
             req.weekdays.fill(false);
             const QStringList items = weekdays.split(QLatin1Char(','), Qt::SkipEmptyParts);
             // A value with no items, such as ",", is a usage error.
             if (items.isEmpty())
                 throw CliUsageError{QStringLiteral("--weekdays takes days 1 (Monday) to 7 (Sunday) separated by \",\"")};
             for (const QString &item : items) {
                 bool ok = false;
                 const int w = item.trimmed().toInt(&ok);
                 if (!ok || w < 1 || w > 7)
                     throw CliUsageError{QStringLiteral("--weekdays takes days 1 (Monday) to 7 (Sunday) separated by \",\"")};
                 // For "1,3" this sets weekdays[0] and weekdays[2]; a repeated day just sets its
                 // entry again.
                 req.weekdays[size_t(w - 1)] = true;
             }
         }
         // Without --user args stays empty, so userOption returns 0 and nobody is logged in.
         ctx.args = userGiven ? QStringList{QStringLiteral("--user"), user} : QStringList{};
         TSQLDATA *db = connect(ctx);
         if (!db || userOption(ctx, *db, false) < 0)
             return 1;
         EventCopyQuestions questions;
         // A turned-off alarm is only reported; returning true lets the copy go on.
         questions.alarmTurnedOff = [&](const QString &text) {
             ctx.err << text << "\n";
             return true;
         };
         // Without --yes it prints the question with the count and returns false, so the answer
         // comes from the command line instead of a prompt.
         questions.manyCopies = [&](int count) {
             if (!yes)
                 ctx.err << ManyCopiesQuestion(count) << "\n(--yes to go on)\n";
             return yes;
         };
         const EventCopyResult r = CopyEvent(*db, req, questions);
         // Keys are printed before ok is checked, so any keys in a failed result are still listed.
         for (int key : r.newKeys)
             ctx.out << key << "\n";
         if (!r.ok) {
             // An empty error adds no message; exit code 1 is then the only sign of failure.
             if (!r.error.isEmpty())
                 ctx.err << r.error << "\n";
             return 1;
         }
         return 0;
     }});

} // namespace

#include "calendar/dayperiods.h"

namespace {

const CliRegistrar periodsMarksCommand(
    {QStringLiteral("periods marks"),
     QStringLiteral("periods marks TEXT D.M.YYYY  the marks of the day periods TEXT on that day: colour,text| each"),
     [](CliContext &ctx) {
         // Periods are parsed from TEXT alone; no database is opened.
         ctx.noUnknownOptions();
         if (ctx.args.size() != 2)
             throw CliUsageError{QStringLiteral("periods marks takes the period TEXT and one date D.M.YYYY")};
         const double day = dateValue(ctx.args.at(1), QStringLiteral("periods marks"));
         TYP_PERIODY periods;
         // FromText's messages go to the error stream but do not stop the command; the marks are
         // still printed and it exits with 0.
         for (const QString &message : periods.FromText(ctx.args.at(0)))
             ctx.err << message << "\n";
         ctx.out << periods.DayMarks(day) << "\n";
         return 0;
     }});

} // namespace
