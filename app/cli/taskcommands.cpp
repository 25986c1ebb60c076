// Sub-commands of tasks and alarms: the task editor's save, the task list's statement, and a run
// of the alarm scheduler at a given moment without windows or sound. Dates are D.M.YYYY.
#include "clicommand.h"

#include "calendar/alarmscheduler.h"
#include "calendar/taskquery.h"
#include "calendar/taskstore.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "platform/clock.h"
#include "platform/notification.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "security/login.h"
#include "security/rights.h"

namespace {

// The text is trimmed. Zero, negative and non-numeric values are usage errors whose message starts
// with `what`.
int keyArgument(const QString &text, const QString &what) {
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    if (!ok || key <= 0)
        throw CliUsageError{what + QStringLiteral(" must be a positive whole number")};
    return key;
}

// Only presence is required: "--title ''" passes with an empty value. The message joins the name
// and placeholder, as in "--user ID is required".
QString required(CliContext &ctx, const QString &name, const QString &what) {
    bool present = false;
    const QString value = ctx.takeOption(name, {}, &present);
    if (!present)
        throw CliUsageError{name + QLatin1Char(' ') + what + QStringLiteral(" is required")};
    return value;
}

// Connects and logs the user in for the command's reads and writes (groups, default group);
// false after a message when there is no such user.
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

// A moment "D.M.YYYY H:MM[:SS]"; a date alone means midnight.
QDateTime momentArgument(const QString &text, const QString &what) {
    const QDateTime m = TextToDate(text);
    if (!m.isValid())
        throw CliUsageError{what + QStringLiteral(" takes \"D.M.YYYY H:MM:SS\", not ") + text};
    return m;
}

// Each comma-separated item must parse as an integer after trimming, and empty items are skipped.
// The text is returned unchanged, so "3, 7" stays "3, 7", and an empty option passes with no items
// to check.
QString categoryKeys(const QString &text) {
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        item.trimmed().toInt(&ok);
        if (!ok)
            throw CliUsageError{QStringLiteral("--categories takes category keys separated by \",\"")};
    }
    return text;
}

const CliRegistrar taskAddCommand(
    {QStringLiteral("task add"),
     QStringLiteral("task add --user ID --title TEXT [--date D.M.YYYY] [--due \"D.M.YYYY [H:MM]\"] [--alarm \"D.M.YYYY H:MM\"]\n"
                    "         [--category ID [--main]]... [--inactive]   save a new task (active unless --inactive), print its key"),
     [](CliContext &ctx) {
         // The arguments are scanned by hand, because --category may repeat and takeOption would
         // see only one. "--category 3 --main --category 7" gives two links, 3 as main and 7 not.
         // A lone --main is refused. A "--" and everything after it are passed on untouched.
         TaskData t;
         // --category may repeat, each optionally followed by --main: read them in order first.
         QStringList rest;
         for (qsizetype i = 0; i < ctx.args.size(); ++i) {
             const QString &a = ctx.args.at(i);
             if (a == QLatin1String("--")) {
                 rest << ctx.args.mid(i);
                 break;
             }
             if (a == QLatin1String("--category")) {
                 if (i + 1 >= ctx.args.size())
                     throw CliUsageError{QStringLiteral("--category takes a category key")};
                 // The pre-increment consumes the key, so the next pass starts after it, or after
                 // --main when that follows.
                 EventCategoryLink link{keyArgument(ctx.args.at(++i), QStringLiteral("--category")), false};
                 if (i + 1 < ctx.args.size() && ctx.args.at(i + 1) == QLatin1String("--main")) {
                     link.main = true;
                     ++i;
                 }
                 t.categories << link;
             } else if (a == QLatin1String("--main")) {
                 throw CliUsageError{QStringLiteral("--main follows a --category ID")};
             } else {
                 rest << a;
             }
         }
         // The args are replaced with what the scan did not consume, so the takeOption calls below
         // never meet --category or --main.
         ctx.args = rest;
         const int user = keyArgument(required(ctx, QStringLiteral("--user"), QStringLiteral("ID")), QStringLiteral("--user"));
         t.title = required(ctx, QStringLiteral("--title"), QStringLiteral("TEXT"));
         bool dateGiven = false, dueGiven = false, alarmGiven = false;
         const QString date = ctx.takeOption(QStringLiteral("--date"), {}, &dateGiven);
         const QString due = ctx.takeOption(QStringLiteral("--due"), {}, &dueGiven);
         const QString alarm = ctx.takeOption(QStringLiteral("--alarm"), {}, &alarmGiven);
         t.active = !ctx.takeFlag(QStringLiteral("--inactive"));
         ctx.noUnknownOptions();
         if (!ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("task add takes options only")};
         // At least one of --date and --due is needed, because the task's date comes from one of
         // them.
         if (!dateGiven && !dueGiven)
             throw CliUsageError{QStringLiteral("task add needs --date or --due")};
         if (dateGiven) {
             if (!ParseDateText(date).isValid())
                 throw CliUsageError{QStringLiteral("--date takes a date D.M.YYYY, not ") + date};
             t.date = date.trimmed();
         }
         if (dueGiven) {
             const QDateTime m = momentArgument(due, QStringLiteral("--due"));
             // When both are given they must name the same day. The due moment then supplies the
             // date text anyway.
             if (dateGiven && m.date() != ParseDateText(date))
                 throw CliUsageError{QStringLiteral("--date and --due name different days")};
             // --due overrides the --date text with its own date part, and its trimmed time part
             // becomes timeTo. A date-only due gives whatever TimePart returns for it.
             t.date = DatePart(due.trimmed());
             t.timeTo = TimePart(due.trimmed()).trimmed();
         }
         if (alarmGiven) {
             // The moment is parsed only to validate it. The task stores the date and time text
             // parts as typed, trimmed.
             momentArgument(alarm, QStringLiteral("--alarm"));
             t.alarm = true;
             t.alarmDate = DatePart(alarm.trimmed());
             t.alarmTime = TimePart(alarm.trimmed()).trimmed();
         }
         TSQLDATA *db = logIn(ctx, user);
         if (!db)
             return 1;
         // Rights are set after login, because the default group comes from the logged-in session.
         // Whether the user belongs to the edit group is passed to SaveTask.
         SetDefaultRights(t, Session::defaultGroupId());
         const EventWriteResult r = SaveTask(*db, t, IsMember(t.editGroup));
         if (!r.ok) {
             ctx.err << r.error << "\n";
             return 1;
         }
         ctx.out << r.key << "\n";
         return 0;
     }});

const CliRegistrar tasksCommand(
    {QStringLiteral("tasks"),
     QStringLiteral("tasks --user ID [--categories \"3,7\"] [--main-only]\n"
                    "                             the task list: key, due date, due time, active, main category, title"),
     [](CliContext &ctx) {
         const int user = keyArgument(required(ctx, QStringLiteral("--user"), QStringLiteral("ID")), QStringLiteral("--user"));
         // An absent --categories gives empty text, which the query gets as is.
         const QString categories = categoryKeys(ctx.takeOption(QStringLiteral("--categories")));
         const bool mainOnly = ctx.takeFlag(QStringLiteral("--main-only"));
         ctx.noUnknownOptions();
         if (!ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("tasks takes options only")};
         TSQLDATA *db = logIn(ctx, user);
         if (!db)
             return 1;
         TMKDATASET rows;
         // Any-category mode unless asked otherwise: the category strip's default.
         db->FillDataset(TaskQuery(QStringLiteral("ukoly.ukoly_id,ukoly.DATUM,ukoly.CAS_DO,ukoly.AKTIVNI,ku_c_kat.ku_c_kat_nazev,ukoly.NAZEV"),
                                   categories, mainOnly),
                         rows);
         // The dataset rows are read from 1 through RecordCount. Dates and times are cut to their
         // date and time parts before printing.
         for (int r = 1; r <= rows.RecordCount(); ++r)
             ctx.out << rows.ValueByName(r, QStringLiteral("UKOLY_ID")) << "\t" << DatePart(rows.ValueByName(r, QStringLiteral("DATUM")))
                     << "\t" << TimePart(rows.ValueByName(r, QStringLiteral("CAS_DO"))).trimmed() << "\t"
                     << rows.ValueByName(r, QStringLiteral("AKTIVNI")) << "\t" << rows.ValueByName(r, QStringLiteral("KU_C_KAT_NAZEV")) << "\t"
                     << rows.ValueByName(r, QStringLiteral("NAZEV")) << "\n";
         return 0;
     }});

// The scheduler's clock stands at --now.
class FixedClock : public SystemClock {
public:
    explicit FixedClock(const QDateTime &local) : m_ns(local.toMSecsSinceEpoch() * 1000000) {}
    qint64 utcNowNs() override { return m_ns; }
    SetResult setUtcNs(qint64, QString *) override { return SetResult::NotPermitted; }

private:
    qint64 m_ns;
};

// Nothing plays, shows or opens: the command only tells what would fire.
class QuietSound : public SoundPlayer {
public:
    // Reports success without playing anything, so the scheduler goes on as after a sound.
    bool play(const QString &, QString *) override { return true; }
};
class QuietShell : public DesktopShell {
public:
    // Opening and starting programs also report success without doing anything.
    bool open(const QString &) override { return true; }
    bool startProgram(const QString &, const QStringList &) override { return true; }
};

// Prints one line per fired alarm: moment, table, key and title, tab-separated. showAlarm does
// nothing. Of the reports, Error12485 is printed and marks the run as failed, DisagreeingRow is
// only printed, and all other kinds are dropped.
class PrintingSink : public AlarmSink {
public:
    explicit PrintingSink(CliContext &ctx) : m_ctx(ctx) {}
    bool failed = false;
    void fired(const AlarmItem &item) override {
        m_ctx.out << item.moment.toString(QStringLiteral("d.M.yyyy H:mm:ss")) << "\t" << item.table << "\t" << item.key << "\t" << item.title
                  << "\n";
    }
    void showAlarm(const AlarmItem &) override {}
    void report(AlarmReport kind, const QString &text) override {
        if (kind == AlarmReport::Error12485)
            failed = true;
        if (kind == AlarmReport::Error12485 || kind == AlarmReport::DisagreeingRow)
            m_ctx.err << text << "\n";
    }

private:
    CliContext &m_ctx;
};

const CliRegistrar alarmsCommand(
    {QStringLiteral("alarms"),
     QStringLiteral("alarms --user ID --last \"D.M.YYYY H:MM:SS\" --now \"D.M.YYYY H:MM:SS\"\n"
                    "                             the alarms that fire at --now after the stored moment --last (empty: never),\n"
                    "                             in firing order: moment TAB ku|ukoly TAB key TAB title"),
     [](CliContext &ctx) {
         const int user = keyArgument(required(ctx, QStringLiteral("--user"), QStringLiteral("ID")), QStringLiteral("--user"));
         const QString lastText = required(ctx, QStringLiteral("--last"), QStringLiteral("\"D.M.YYYY H:MM:SS\""));
         const QDateTime now = momentArgument(required(ctx, QStringLiteral("--now"), QStringLiteral("\"D.M.YYYY H:MM:SS\"")), QStringLiteral("--now"));
         ctx.noUnknownOptions();
         if (!ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("alarms takes options only")};
         QString lastDate, lastTime;
         // An empty --last leaves both strings empty. A given moment is stored as date text with
         // two-digit day and month, and time text with an unpadded hour and seconds.
         if (!lastText.trimmed().isEmpty()) {
             const QDateTime last = momentArgument(lastText, QStringLiteral("--last"));
             lastDate = last.date().toString(QStringLiteral("dd.MM.yyyy"));
             lastTime = last.time().toString(QStringLiteral("H:mm:ss"));
         }
         TSQLDATA *db = logIn(ctx, user);
         if (!db)
             return 1;
         FixedClock clock(now);
         QuietSound sound;
         NoDesktopNotifier notifier;
         QuietShell shell;
         PrintingSink sink(ctx);
         AlarmScheduler scheduler(*db, clock, sink, sound, notifier, shell);
         scheduler.SetLastFired(lastDate, lastTime);
         scheduler.Reschedule();
         scheduler.Tick();
         // Only an Error12485 report turns the run into exit 1.
         return sink.failed ? 1 : 0;
     }});

}  // namespace
