// Sub-commands of the vehicle log book: the car editor's save, the trip entry's save with the
// addresses copied from the address book, and the printed book's lines as text.
#include "clicommand.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "security/login.h"
#include "security/rights.h"
#include "vehiclelog/careditor.h"
#include "vehiclelog/logbook.h"
#include "vehiclelog/tripentry.h"

namespace {

// The text is trimmed before toInt, so " 12 " gives 12. "0", "-3" and "12a" throw a usage error
// that names the option; --km goes through this too, so 0 km is refused.
int keyArgument(const QString &text, const QString &what) {
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    if (!ok || key <= 0)
        throw CliUsageError{what + QStringLiteral(" must be a positive whole number")};
    return key;
}

// The present flag, not the value, decides: "--car" given with empty text passes here and fails
// later in keyArgument. A missing option throws, for example "--user ID is required".
QString required(CliContext &ctx, const QString &name, const QString &what) {
    bool present = false;
    const QString value = ctx.takeOption(name, {}, &present);
    if (!present)
        throw CliUsageError{name + QLatin1Char(' ') + what + QStringLiteral(" is required")};
    return value;
}

// The trimmed text is parsed, but the error quotes the text as given.
QDate dateArgument(const QString &text, const QString &what) {
    const QDate d = ParseDateText(text.trimmed());
    if (!d.isValid())
        throw CliUsageError{what + QStringLiteral(" takes a date D.M.YYYY, not ") + text};
    return d;
}

// Connects and logs the user in (groups, default group); null after a message when there is no
// such user.
TSQLDATA *logIn(CliContext &ctx, int user) {
    // A null from ctx.database() is passed straight on; this function adds no message of its own
    // for that case.
    TSQLDATA *db = ctx.database();
    if (!db)
        return nullptr;
    // The global SQLDATA is pointed at this connection before any query, so it matches db for the
    // rest of the command.
    SQLDATA = db;
    // Exactly one row must match. The id is appended as a number, so nothing but digits can reach
    // the statement.
    if (db->SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) != 1) {
        ctx.err << "no user " << user << "\n";
        return nullptr;
    }
    // Login runs only after the user is known to exist.
    LoginService(*db).AfterLogin(user, {});
    return db;
}

// A car the logged-in user may read; any car without the read filter.
bool readableCar(TSQLDATA &db, int car, bool readFilter = true) {
    // Car 7 gives "select count(*) from kj_auto where (kj_auto_id=7)" followed by ReadFilter's
    // text for KJ_AUTO. The brackets keep the id test apart from what the filter appends; with
    // readFilter false only the id is tested.
    return db.SelectInt(QStringLiteral("select count(*) from kj_auto where (kj_auto_id=") + QString::number(car) + QLatin1Char(')')
                        + (readFilter ? ReadFilter(QStringLiteral("KJ_AUTO"), false) : QString()))
           == 1;
}

const CliRegistrar carAddCommand(
    {QStringLiteral("car add"), QStringLiteral("car add --user ID NAME SPZ   save a new car (NAME is its description), print its key"),
     [](CliContext &ctx) {
         const int user = keyArgument(required(ctx, QStringLiteral("--user"), QStringLiteral("ID")), QStringLiteral("--user"));
         ctx.noUnknownOptions();
         if (ctx.args.size() != 2)
             throw CliUsageError{QStringLiteral("car add takes NAME and SPZ")};
         // Lengths are checked before connecting, so a name or plate that is too long fails
         // without a login.
         if (ctx.args.at(0).size() > kCarPopisLength || ctx.args.at(1).size() > kCarSpzLength)
             throw CliUsageError{QStringLiteral("NAME takes at most 100 characters, SPZ at most 20")};
         TSQLDATA *db = logIn(ctx, user);
         if (!db)
             return 1;
         CarEditorCore core;
         // Key 0 loads the editor for a new car. Only the description and plate are then set;
         // every other field keeps what Load gave it.
         core.Load(*db, 0, nullptr);
         core.car.popis = ctx.args.at(0);
         core.car.spz = ctx.args.at(1);
         const CarWriteResult r = core.Save(*db);
         if (!r.ok) {
             ctx.err << r.error << "\n";
             return 1;
         }
         ctx.out << r.key << "\n";
         return 0;
     }});

const CliRegistrar tripAddCommand(
    {QStringLiteral("trip add"),
     QStringLiteral("trip add --user ID --car ID --date D.M.YYYY --from ADDRESS_ID --to ADDRESS_ID [--km N] [--reason TEXT]\n"
                    "         [--order TEXT]   save a trip with both addresses copied, print its key; without --km the\n"
                    "         distance stored for the pair (either way round), without --reason the destination's usual one"),
     [](CliContext &ctx) {
         const int user = keyArgument(required(ctx, QStringLiteral("--user"), QStringLiteral("ID")), QStringLiteral("--user"));
         const int car = keyArgument(required(ctx, QStringLiteral("--car"), QStringLiteral("ID")), QStringLiteral("--car"));
         const QString date = required(ctx, QStringLiteral("--date"), QStringLiteral("D.M.YYYY"));
         // The date is only validated here; entry.date gets the trimmed text, not the parsed
         // QDate.
         dateArgument(date, QStringLiteral("--date"));
         const int from = keyArgument(required(ctx, QStringLiteral("--from"), QStringLiteral("ADDRESS_ID")), QStringLiteral("--from"));
         const int to = keyArgument(required(ctx, QStringLiteral("--to"), QStringLiteral("ADDRESS_ID")), QStringLiteral("--to"));
         bool kmGiven = false, reasonGiven = false;
         const QString kmText = ctx.takeOption(QStringLiteral("--km"), {}, &kmGiven);
         const QString reason = ctx.takeOption(QStringLiteral("--reason"), {}, &reasonGiven);
         const QString order = ctx.takeOption(QStringLiteral("--order"));
         ctx.noUnknownOptions();
         if (!ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("trip add takes options only")};
         // --km is parsed after noUnknownOptions, so an unknown option is reported before a bad
         // number.
         const int km = kmGiven ? keyArgument(kmText, QStringLiteral("--km")) : 0;
         if (order.size() > 20)
             throw CliUsageError{QStringLiteral("--order takes at most 20 characters")};
         TSQLDATA *db = logIn(ctx, user);
         if (!db)
             return 1;
         // After login the car must also pass the user's read filter; a car the user may not read
         // is reported as missing.
         if (!readableCar(*db, car)) {
             ctx.err << "no car " << car << "\n";
             return 1;
         }
         TripEntryCore entry;
         entry.carId = car;
         entry.date = date.trimmed();
         entry.order = order;
         entry.shiftOnInsert = false;
         // The loop starts on the From target and switches to To after the first address, so
         // --from fills the origin and --to the destination. A refused address is printed with its
         // id, for example "(42)".
         entry.target = TripEntryCore::Target::From;
         for (const int address : {from, to}) {
             const QString error = entry.TakeAddress(*db, address);
             if (!error.isEmpty()) {
                 ctx.err << error << " (" << address << ")\n";
                 return 1;
             }
             entry.target = TripEntryCore::Target::To;
         }
         if (kmGiven) {
             entry.minKm = km;
         } else {
             // The final true lets the stored distance match the pair in either order, as the help
             // text says. Without a stored distance the command stops and asks for --km.
             const KnownDistance d = ReadKnownDistance(*db, from, to, true);
             if (!d.found) {
                 ctx.err << "no distance is stored between addresses " << from << " and " << to << "; give --km\n";
                 return 1;
             }
             entry.minKm = d.min;
         }
         // Without --reason, entry.reason keeps whatever TakeAddress left, which the help text
         // describes as the destination's usual reason.
         if (reasonGiven)
             entry.reason = reason;
         const TripSaveResult r = entry.Save(*db);
         if (!r.ok) {
             ctx.err << r.error << "\n";
             return 1;
         }
         ctx.out << r.key << "\n";
         return 0;
     }});

const CliRegistrar logbookCommand(
    {QStringLiteral("logbook"),
     QStringLiteral("logbook --car ID --from D.M.YYYY --to D.M.YYYY [--user ID] [--odometer N] [--reason TEXT]...\n"
                    "         the log book's lines, tab-separated: date, order, km, odometer (N plus the km so far), reason,\n"
                    "         origin, destination; then the km of each --reason, \"Ostatní\" and \"Celkem\". With --user only\n"
                    "         the cars that user may read"),
     [](CliContext &ctx) {
         LogBookOptions o;
         o.carId = keyArgument(required(ctx, QStringLiteral("--car"), QStringLiteral("ID")), QStringLiteral("--car"));
         o.from = dateArgument(required(ctx, QStringLiteral("--from"), QStringLiteral("D.M.YYYY")), QStringLiteral("--from"));
         o.to = dateArgument(required(ctx, QStringLiteral("--to"), QStringLiteral("D.M.YYYY")), QStringLiteral("--to"));
         bool userGiven = false, odometerGiven = false;
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &userGiven);
         const QString odometer = ctx.takeOption(QStringLiteral("--odometer"), {}, &odometerGiven);
         // Each pass takes one more --reason until takeOption reports none left. The values are
         // appended in the order takeOption returns them, and the final pass adds nothing.
         for (bool more = true; more;) {
             const QString reason = ctx.takeOption(QStringLiteral("--reason"), {}, &more);
             if (more)
                 o.reasons << reason;
         }
         ctx.noUnknownOptions();
         if (!ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("logbook takes options only")};
         // The limit of five is checked only after all --reason options are taken, so a sixth is
         // refused rather than left as unknown.
         if (o.reasons.size() > 5)
             throw CliUsageError{QStringLiteral("at most five --reason")};
         if (odometerGiven) {
             bool ok = false;
             // The trimmed value must be a whole number of at least 0, so "--odometer 0" is
             // accepted.
             o.odometer = odometer.trimmed().toInt(&ok);
             if (!ok || o.odometer < 0)
                 throw CliUsageError{QStringLiteral("--odometer takes a whole number of km")};
             o.odometerGiven = true;
         }
         TSQLDATA *db = nullptr;
         // --user logs in and keeps readFilter as LogBookOptions sets it. Without --user there is
         // no login, and readFilter is turned off.
         if (userGiven) {
             db = logIn(ctx, keyArgument(userText, QStringLiteral("--user")));
         } else {
             // Like "sql", the command then reads the database as it stands, every car.
             db = ctx.database();
             SQLDATA = db;
             o.readFilter = false;
         }
         if (!db)
             return 1;
         // Passing o.readFilter makes the car check match the user mode: without --user any
         // existing car is accepted.
         if (!readableCar(*db, o.carId, o.readFilter)) {
             ctx.err << "no car " << o.carId << "\n";
             return 1;
         }
         ctx.out << LogBookTabText(ReadLogBookTrips(*db, o), o);
         return 0;
     }});

}
