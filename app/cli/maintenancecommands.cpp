// Sub-commands for the care of the database file: validation, sweep, mend.
#include "clicommand.h"

#include "data/maintenance.h"

namespace {

using Work = DatabaseMaintenance::Report (*)(const QString &, const DatabaseMaintenance::Login &);

// One line for each finding, the summary last. Warnings alone (a page the engine freed) leave the
// database usable: only errors, or work that could not be done, end with 1.
int runMaintenance(CliContext &ctx, const char *name, Work work) {
    ctx.noUnknownOptions();
    if (!ctx.args.isEmpty())
        throw CliUsageError{QStringLiteral("db %1 takes no arguments").arg(QLatin1String(name))};
    if (ctx.db.isEmpty())
        throw CliUsageError{QStringLiteral("--db PATH is required")};
    const DatabaseMaintenance::Report r = work(ctx.db, {ctx.dbUser, ctx.dbPassword});
    for (const QString &line : r.findings)
        ctx.out << line << "\n";
    ctx.out << r.summary() << "\n";
    ctx.out.flush();
    return r.failure.isEmpty() && r.errors == 0 ? 0 : 1;
}

const CliRegistrar validateCommand({QStringLiteral("db validate"),
                                    QStringLiteral("db validate                read every page and record; one line per finding"),
                                    [](CliContext &ctx) { return runMaintenance(ctx, "validate", &DatabaseMaintenance::validate); }});

const CliRegistrar sweepCommand({QStringLiteral("db sweep"),
                                 QStringLiteral("db sweep                   remove record versions no one can see any more"),
                                 [](CliContext &ctx) { return runMaintenance(ctx, "sweep", &DatabaseMaintenance::sweep); }});

const CliRegistrar mendCommand({QStringLiteral("db mend"),
                                QStringLiteral("db mend                    mark damaged pages and records unusable, then validate"),
                                [](CliContext &ctx) { return runMaintenance(ctx, "mend", &DatabaseMaintenance::mend); }});

}
