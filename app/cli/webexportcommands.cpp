// The goods export to the web shop's MySQL database.
#include "clicommand.h"

#include "data/sqldata.h"
#include "exchange/webexport/webexport.h"

namespace {

// The SET NAMES line always comes first, then one line per statement. The function always returns
// 0, so callers can return its result directly.
int printScript(CliContext &ctx, const WebExportResult &r) {
    // The terminal reads UTF-8; the printed script says so for whoever pipes it to a client.
    ctx.out << "SET NAMES utf8;\n";
    for (const QString &line : WebScriptLines(r.statements))
        ctx.out << line << "\n";
    return 0;
}

const CliRegistrar webExportCommand(
    {QStringLiteral("webexport"),
     QStringLiteral("webexport --mysql HOST:PORT/DATABASE --mysql-user NAME --mysql-password TEXT [--compact]\n"
                    "                             the differential goods export into the web shop's database: one line per\n"
                    "                             table with the rows sent\n"
                    "webexport --script [--compact]\n"
                    "                             the statements of that export (goods as for an empty web)"),
     [](CliContext &ctx) {
         const bool script = ctx.takeFlag(QStringLiteral("--script"));
         bool haveMysql = false;
         const QString mysql = ctx.takeOption(QStringLiteral("--mysql"), {}, &haveMysql);
         const QString user = ctx.takeOption(QStringLiteral("--mysql-user"));
         const QString password = ctx.takeOption(QStringLiteral("--mysql-password"));
         WebExportOptions options;
         options.compact = ctx.takeFlag(QStringLiteral("--compact"));
         ctx.noUnknownOptions();
         if (!ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("webexport takes options only")};
         // The equality catches both cases: both --script and --mysql given, or neither. Exactly
         // one must be present.
         if (script == haveMysql)
             throw CliUsageError{QStringLiteral("webexport needs either --mysql HOST:PORT/DATABASE or --script")};
         WebTargetSettings target;
         if (haveMysql) {
             const qsizetype slash = mysql.indexOf(QLatin1Char('/'));
             // A slash at position 0 (no host) or at the end (no database) is refused.
             // "db:3306/shop" gives host "db:3306" and database "shop"; the port stays in the host
             // text.
             if (slash <= 0 || slash == mysql.size() - 1)
                 throw CliUsageError{QStringLiteral("--mysql takes HOST:PORT/DATABASE")};
             target.host = mysql.left(slash);
             target.database = mysql.mid(slash + 1);
             target.username = user;
             target.password = password;
         }
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         if (script) {
             // Script mode passes no connection, so, per the help text, the goods come out as for
             // an empty web.
             const WebExportResult r = BuildWebScript(*db, options, nullptr);
             if (!r.ok) {
                 ctx.err << r.errors.join(QStringLiteral("\n")) << "\n";
                 return 1;
             }
             return printScript(ctx, r);
         }
         auto connection = MakeWebConnection(target, false);
         if (!connection->open()) {
             ctx.err << connection->failureMessage() << "\n" << connection->lastError() << "\n";
             return 1;
         }
         WebExportResult r = BuildWebScript(*db, options, connection.get());
         // Statements are sent even when building reported errors, provided there are some;
         // nothing is sent only when the build failed and produced no statements.
         if (r.ok || !r.statements.isEmpty())
             SendWebScript(r, *connection, {});
         connection->close();
         // Each step prints its table and row count, then "left out" when it was not written, or
         // else its count of failed rows when there is one.
         for (const WebStepReport &s : r.steps) {
             ctx.out << s.webTable << "\t" << s.rows;
             if (!s.written)
                 ctx.out << "\tleft out";
             else if (s.failed)
                 ctx.out << "\t" << s.failed << " failed";
             ctx.out << "\n";
         }
         for (const QString &e : r.errors)
             ctx.err << e << "\n";
         // Every error is printed before the exit code is decided; any failure gives 1, even when
         // some tables were sent.
         return r.ok ? 0 : 1;
     }});

}  // namespace
