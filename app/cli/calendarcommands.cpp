// Sub-commands of calendar arithmetic: Easter, public holidays, summer time, sunrise and sunset,
// the moon's phase and name days. Dates are read and written as D.M.YYYY.
#include "clicommand.h"

#include "calendar/calendardates.h"
#include "calendar/dayinfo.h"
#include "calendar/monthgrid.h"
#include "calendar/monthgriddata.h"
#include "calendar/monthhtml.h"
#include "calendar/moon.h"
#include "calendar/sun.h"
#include "calendar/yearcounts.h"
#include "data/namedays.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "security/login.h"

#include <cmath>

namespace {

// Also rejects leftover options, so any option the command accepts must be taken before this call.
// The year must be a single argument from 1 to 9999.
int yearArgument(CliContext &ctx, const QString &command) {
    ctx.noUnknownOptions();
    if (ctx.args.size() != 1)
        throw CliUsageError{command + QStringLiteral(" takes one YEAR")};
    bool ok = false;
    const int year = ctx.args.first().toInt(&ok);
    if (!ok || year < 1 || year > 9999)
        throw CliUsageError{QStringLiteral("YEAR must be a number from 1 to 9999")};
    return year;
}

// Like yearArgument, it rejects leftover options and needs exactly one argument, which must be a
// date alone.
double dateArgument(CliContext &ctx, const QString &command) {
    ctx.noUnknownOptions();
    if (ctx.args.size() != 1)
        throw CliUsageError{command + QStringLiteral(" takes one date D.M.YYYY")};
    const QString text = ctx.args.first();
    // A date alone: the normalised form of a bare date is exactly DD.MM.YYYY.
    const std::optional<double> date = ParseDate(DateForm::CzechDate, text);
    // For example, "1.2.2024" normalises to "01.02.2024", which is 10 characters. Text that also
    // carries a time is longer and is refused.
    if (!date || normalizeDateTimeText(text, false).size() != 10)
        throw CliUsageError{QStringLiteral("not a date D.M.YYYY: ") + text};
    return *date;
}

// Defaults to CZ and is upper-cased, so "sk" is accepted.
QString countryOption(CliContext &ctx) {
    const QString country = ctx.takeOption(QStringLiteral("--country"), QStringLiteral("CZ")).toUpper();
    if (country != QLatin1String("CZ") && country != QLatin1String("SK"))
        throw CliUsageError{QStringLiteral("--country is CZ or SK")};
    return country;
}

// A missing option returns 0 with *present false, and callers test that flag rather than the
// value. Given values must be finite and lie within min to max inclusive, so "--lat 95" throws.
double numberOption(CliContext &ctx, const QString &name, double min, double max, bool *present) {
    const QString text = ctx.takeOption(name, {}, present);
    if (!*present)
        return 0;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < min || v > max)
        throw CliUsageError{name + QStringLiteral(" must be a number from %1 to %2").arg(min).arg(max)};
    return v;
}

const CliRegistrar easterCommand({QStringLiteral("easter"), QStringLiteral("easter YEAR                the date of Easter Sunday"),
                                  [](CliContext &ctx) {
                                      const int year = yearArgument(ctx, QStringLiteral("easter"));
                                      // Easter Sunday comes back as a date serial and is printed
                                      // as D.M.YYYY.
                                      ctx.out << ShortDateText(easterSunday(year)) << "\n";
                                      return 0;
                                  }});

const CliRegistrar holidaysCommand(
    {QStringLiteral("holidays"), QStringLiteral("holidays YEAR [--country CZ|SK]  the public holidays of the year, date TAB name"),
     [](CliContext &ctx) {
         const QString country = countryOption(ctx);
         const int year = yearArgument(ctx, QStringLiteral("holidays"));
         // Walks every day of the year by serial number from 1 January. DaysInYear gives 365 or
         // 366 steps.
         const double first = dateToSerial(year, 1, 1);
         for (int i = 0; i < DaysInYear(year); ++i) {
             const HolidayInfo h = HolidayName(country, first + i);
             if (h.isHoliday)
                 ctx.out << ShortDateText(first + i) << "\t" << h.name << "\n";
         }
         return 0;
     }});

const CliRegistrar dstCommand({QStringLiteral("dst"), QStringLiteral("dst YEAR                   the days summer time begins and ends"),
                               [](CliContext &ctx) {
                                   const int year = yearArgument(ctx, QStringLiteral("dst"));
                                   const double start = SummerTimeStart(year), end = SummerTimeEnd(year);
                                   // A zero for either date means no dates are printed, yet the
                                   // command still succeeds.
                                   if (start != 0 && end != 0)
                                       ctx.out << ShortDateText(start) << "\n" << ShortDateText(end) << "\n";
                                   return 0;
                               }});

const CliRegistrar sunCommand(
    {QStringLiteral("sun"), QStringLiteral("sun D.M.YYYY --lat DEG --lon DEG [--offset HOURS]  sunrise and sunset, local time"),
     [](CliContext &ctx) {
         bool hasLat = false, hasLon = false, hasOffset = false;
         const double lat = numberOption(ctx, QStringLiteral("--lat"), -90, 90, &hasLat);
         const double lon = numberOption(ctx, QStringLiteral("--lon"), -180, 180, &hasLon);
         double offset = numberOption(ctx, QStringLiteral("--offset"), -14, 14, &hasOffset);
         if (!hasLat || !hasLon)
             throw CliUsageError{QStringLiteral("sun needs --lat DEG and --lon DEG")};
         const double date = dateArgument(ctx, QStringLiteral("sun"));
         // Without an offset: the clock in force after the night's change, as the day bar shows it.
         if (!hasOffset)
             offset = UtcOffsetHours(date + 0.5);
         const SunTimes sun = SunriseSunset(date, lat, lon, offset);
         // Any kind other than Normal prints the sun's message instead of the two times.
         if (sun.kind == SunTimes::Normal)
             ctx.out << sunTimeText(sun.sunriseHour, sun.sunriseMinute) << " " << sunTimeText(sun.sunsetHour, sun.sunsetMinute) << "\n";
         else
             ctx.out << sun.message << "\n";
         return 0;
     }});

const CliRegistrar moonCommand({QStringLiteral("moon"),
                                QStringLiteral("moon D.M.YYYY              the moon's phase (0 new, 0.5 full) at noon UT"),
                                [](CliContext &ctx) {
                                    const double date = dateArgument(ctx, QStringLiteral("moon"));
                                    QString text = QString::number(MoonPhaseOfDay(date), 'f', 3);
                                    if (text == QLatin1String("1.000"))   // a whole month round is the new moon again
                                        text = QStringLiteral("0.000");
                                    ctx.out << text << "\n";
                                    return 0;
                                }});

const CliRegistrar namedaysCommand({QStringLiteral("namedays"),
                                    QStringLiteral("namedays D.M.YYYY [--country CZ|SK]  the names of the day (needs --db)"),
                                    [](CliContext &ctx) {
                                        const QString country = countryOption(ctx);
                                        const double date = dateArgument(ctx, QStringLiteral("namedays"));
                                        // A failed connection ends the command with 1 before any
                                        // names are looked up.
                                        if (!ctx.database())
                                            return 1;
                                        ctx.out << NameDays(country, date) << "\n";
                                        return 0;
                                    }});

// ---- the month and year views -----------------------------------------------------------------

// Connects and logs the user of --user in with his settings; null after a message when there is
// no such user or no database.
TSQLDATA *viewUser(CliContext &ctx, const QString &userText) {
    // Parses the user key itself, so a bad key throws before any connection is made.
    bool ok = false;
    const int user = userText.toInt(&ok);
    if (!ok || user <= 0)
        throw CliUsageError{QStringLiteral("--user must be a positive whole number")};
    TSQLDATA *db = ctx.database();
    if (!db)
        return nullptr;
    // Makes this connection the global one before the login and the settings load.
    SQLDATA = db;
    if (db->SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) != 1) {
        ctx.err << "no user " << user << "\n";
        return nullptr;
    }
    LoginService(*db).AfterLogin(user, {});
    // The user's stored settings are loaded into the current settings, which the views read after
    // this.
    LoadUserSettings(*db, user, CurrentUserSettings());
    return db;
}

// Both limits are inclusive. The error text names the argument and the range, e.g. "MONTH must be
// a whole number from 1 to 12".
int wholeNumber(const QString &text, const QString &what, int min, int max) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < min || v > max)
        throw CliUsageError{what + QStringLiteral(" must be a whole number from ") + QString::number(min) + QStringLiteral(" to ")
                            + QString::number(max)};
    return v;
}

const CliRegistrar monthHtmlCommand(
    {QStringLiteral("month-html"),
     QStringLiteral("month-html YEAR MONTH --user ID [--details] [--width PIXELS] [--today D.M.YYYY]\n"
                    "                             the month view's HTML page: the weeks from the one of the 1st to the one of the last day"),
     [](CliContext &ctx) {
         bool userGiven = false;
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &userGiven);
         if (!userGiven)
             throw CliUsageError{QStringLiteral("--user ID is required")};
         const bool details = ctx.takeFlag(QStringLiteral("--details"));
         bool widthGiven = false;
         const QString widthText = ctx.takeOption(QStringLiteral("--width"), {}, &widthGiven);
         // Without --width the page is 800 pixels wide; a given width must lie from 100 to 20000.
         const int width = widthGiven ? wholeNumber(widthText, QStringLiteral("--width"), 100, 20000) : 800;
         bool todayGiven = false;
         const QString todayText = ctx.takeOption(QStringLiteral("--today"), {}, &todayGiven);
         // Today defaults to the system date. --today only has to parse as a date; it does not get
         // the bare-date length check of dateArgument.
         std::optional<double> today = dateToSerial(QDate::currentDate());
         if (todayGiven) {
             today = ParseDate(DateForm::CzechDate, todayText);
             if (!today)
                 throw CliUsageError{QStringLiteral("--today takes a date D.M.YYYY")};
         }
         ctx.noUnknownOptions();
         if (ctx.args.size() != 2)
             throw CliUsageError{QStringLiteral("month-html takes YEAR and MONTH")};
         const int year = wholeNumber(ctx.args.at(0), QStringLiteral("YEAR"), 1600, 9999);
         const int month = wholeNumber(ctx.args.at(1), QStringLiteral("MONTH"), 1, 12);
         TSQLDATA *db = viewUser(ctx, userText);
         if (!db)
             return 1;
         const UserSettings &settings = CurrentUserSettings();
         MonthGrid grid;
         // A firstDayOfWeek of 1 starts the weeks on Sunday.
         grid.setSundayFirst(settings.firstDayOfWeek == 1);
         grid.setStart(dateToSerial(year, month, 1));
         // The row count is the whole weeks from the grid's first day to the month's last day,
         // plus 2. For a 30-day month whose 1st opens the grid, 29 / 7 truncates to 4, which gives
         // 6 rows.
         grid.setRows(int((dateToSerial(year, month, DaysInMonth(month, year)) - grid.firstDay()) / 7) + 2);
         CalendarLines lines;
         QString error;
         // The events are loaded for the grid's whole span, including days of the neighbouring
         // months.
         if (!lines.load(*db, QString(), false, grid.firstDay(), grid.lastDay(), true, &error)) {
             ctx.err << error << "\n";
             return 1;
         }
         MonthHtmlOptions options;
         options.details = details;
         options.width = width;
         options.today = *today;
         options.country = settings.holidays;
         // Only the first letter of the language setting is passed on; an empty setting gives 'C'.
         options.language = settings.language.isEmpty() ? QLatin1Char('C') : settings.language.at(0);
         ctx.out << MonthHtml(grid, lines, options);
         return 0;
     }});

const CliRegistrar yearCountsCommand(
    {QStringLiteral("year-counts"),
     QStringLiteral("year-counts YEAR --user ID    the year view's counts: month TAB 31 counts (x: no such day)"),
     [](CliContext &ctx) {
         bool userGiven = false;
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &userGiven);
         if (!userGiven)
             throw CliUsageError{QStringLiteral("--user ID is required")};
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("year-counts takes one YEAR")};
         const int year = wholeNumber(ctx.args.at(0), QStringLiteral("YEAR"), 1600, 9999);
         TSQLDATA *db = viewUser(ctx, userText);
         if (!db)
             return 1;
         // The view's defaults: every category, inactive events shown.
         YearCounts counts(year);
         QString error;
         // A load error goes to stderr and ends the command with 1. On success the whole text of
         // the counts is printed as it is.
         if (!LoadYearCounts(*db, counts, QString(), false, true, &error)) {
             ctx.err << error << "\n";
             return 1;
         }
         ctx.out << counts.text();
         return 0;
     }});

const CliRegistrar dayInfoCommand(
    {QStringLiteral("dayinfo"),
     QStringLiteral("dayinfo D.M.YYYY [--country CZ|SK] [--lat DEG --lon DEG]\n"
                    "                             the day information bar: key TAB text (name days from --db or the built-in lists)"),
     [](CliContext &ctx) {
         const QString country = countryOption(ctx);
         bool hasLat = false, hasLon = false;
         double lat = numberOption(ctx, QStringLiteral("--lat"), -90, 90, &hasLat);
         double lon = numberOption(ctx, QStringLiteral("--lon"), -180, 180, &hasLon);
         // Coordinates are given together or not at all.
         if (hasLat != hasLon)
             throw CliUsageError{QStringLiteral("--lat and --lon go together")};
         const double date = dateArgument(ctx, QStringLiteral("dayinfo"));
         // Without coordinates, the defaults of a fresh UserSettings are used, not any user's
         // stored position.
         if (!hasLat) {
             const UserSettings defaults;
             lat = degreesFromDms(defaults.latitudeDegrees, defaults.latitudeMinutes, defaults.latitudeSeconds);
             lon = degreesFromDms(defaults.longitudeDegrees, defaults.longitudeMinutes, defaults.longitudeSeconds);
         }
         DayInformation info;
         if (!ctx.db.isEmpty()) {
             // When ctx.db is not empty, a failed connection ends the command with 1. Otherwise
             // the global connection is set before the day information is built.
             if (!ctx.database())
                 return 1;
             SQLDATA = ctx.connection.get();
             info = dayInformation(date, country, lat, lon);
         } else {
             info = dayInformation(date, country, lat, lon);
             // Without a database the names come from the lists the database is filled from.
             const QDate d = serialToDate(date);
             // Kind 2 selects the Slovak entries of the built-in list and kind 1 the Czech ones.
             // The month and day are matched, so the year plays no part.
             const int kind = country == QLatin1String("SK") ? 2 : 1;
             QStringList names;
             for (const NameDayEntry &e : BuiltInNameDays().entries)
                 if (e.kind == kind && e.month == d.month() && e.day == d.day())
                     names << e.name;
             // A day with no names shows "-", and several names are joined with ", ".
             info.nameDaysText = names.isEmpty() ? QStringLiteral("-") : names.join(QStringLiteral(", "));
         }
         // Each line is a key, a tab and its text. The moon phase is given with three decimals.
         ctx.out << "date\t" << info.dateText << "\n";
         ctx.out << "holiday\t" << info.holidayText << "\n";
         ctx.out << "namedays\t" << info.nameDaysText << "\n";
         ctx.out << "moon\t" << QString::number(info.moonPhase, 'f', 3) << "\n";
         ctx.out << "sunrise\t" << info.sunriseText << "\n";
         ctx.out << "sunset\t" << info.sunsetText << "\n";
         ctx.out << "regime\t" << info.regimeText << "\n";
         return 0;
     }});

} // namespace
