/*
 * Holds the command-line tool's shared pieces: a registry that static CliRegistrar objects fill as
 * the program starts, a database connection opened on first request and kept in the context, and
 * option parsing that removes each matched argument from args. Commands call takeOption and
 * takeFlag first and noUnknownOptions last, so any option-like word still left before a "--" is
 * rejected.
 */
#include "clicommand.h"

#include "data/sqldata.h"

CliRegistry &CliRegistry::instance() {
    // Built on first call, so registrars in other files can add to it in whatever order their
    // statics start.
    static CliRegistry registry;
    return registry;
}

TSQLDATA *CliContext::database() {
    if (connection)
        return connection.get();
    if (db.isEmpty()) {
        err << "zorva-cli: --db PATH is required for this command\n";
        err.flush();
        throw CliUsageError{QStringLiteral("--db PATH is required")};
    }
    auto c = std::make_unique<TSQLDATA>();
    // Only "listen" waits for change notices; the others finish before any could arrive.
    c->SetListenOnConnect(false);
    if (!c->ConnectQuiet(db, dbUser, dbPassword)) {
        err << c->LastConnectError() << "\n";
        err.flush();
        // The failed connection is discarded, so a later call tries again.
        return nullptr;
    }
    connection = std::move(c);
    SQLDATA = connection.get();
    return connection.get();
}

namespace {
// "--" ends the options: what follows is taken as it stands, "--1" included.
qsizetype optionsEnd(const QStringList &args) {
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    return end < 0 ? args.size() : end;
}

// An option is "--" and a letter; "--1" or "-5" can only be a value or a formula.
bool looksLikeOption(const QString &a) { return a.size() > 2 && a.startsWith(QLatin1String("--")) && a.at(2).isLetter(); }
}

QString CliContext::takeOption(const QString &name, const QString &def, bool *present) {
    const qsizetype end = optionsEnd(args);
    // Only the first occurrence is taken; a repeated option stays in args and noUnknownOptions
    // then rejects it.
    const qsizetype i = args.indexOf(name);
    const bool found = i >= 0 && i < end;
    if (present)
        *present = found;
    if (!found)
        return def;
    // With args {"--db", "--", "x"} the value would lie past the end of the options, so this
    // throws.
    if (i + 1 >= end)
        throw CliUsageError{name + QStringLiteral(" needs a value")};
    const QString v = args.at(i + 1);
    args.remove(i, 2);
    return v;
}

bool CliContext::takeFlag(const QString &name) {
    const qsizetype i = args.indexOf(name);
    if (i < 0 || i >= optionsEnd(args))
        return false;
    args.remove(i);
    return true;
}

bool CliContext::noUnknownOptions() {
    const qsizetype end = optionsEnd(args);
    for (qsizetype i = 0; i < end; ++i)
        if (looksLikeOption(args.at(i)))
            throw CliUsageError{QStringLiteral("unknown option ") + args.at(i)};
    if (end < args.size())
        args.remove(end);
    return true;
}
