/*
 * Entry point of the command-line tool. It creates a Qt application, which is a windowless
 * QApplication only when the command is "print", and reads the global database options that come
 * before the command. It then picks the registered command whose name matches the most leading
 * words, prepares the Firebird environment and runs that command with one shared CliContext.
 * Commands join CliRegistry through the CliRegistrar objects in the command files, so main reaches
 * them only through the registry. The process exits with 0 on success, with 1 when a command
 * reports failure or an SqlReadError escapes, and with 2 on usage errors or when no arguments are
 * given.
 */
#include "clicommand.h"

#include "data/configuration.h"
#include "data/firebirdenv.h"
#include "data/memorytuning.h"
#include "data/inifile.h"
#include "data/sqldata.h"
#include "platform/privatefolder.h"
#include "printing/widgets/htmlengine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {
// Prints each registered command's synopsis in registry order, and --help last.
void printUsage(QTextStream &s) {
    s << "Usage: zorva-cli [--db PATH] [--db-user NAME] [--db-password TEXT] COMMAND [ARGS...]\n\nCommands:\n";
    for (const CliCommand &c : CliRegistry::instance().commands())
        s << "  " << c.synopsis << "\n";
    s << "  --help\n";
    s.flush();
}

// The "print" commands render through an HTML engine that needs a QApplication (without a
// window: the offscreen platform unless one is set).
bool needsGuiApplication(int argc, char **argv) {
    // The global options and their values are skipped, and the first other argument decides. "--db
    // x.fdb print" gives true, while "--db x.fdb db validate" gives false.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--db" || a == "--db-user" || a == "--db-password") {
            ++i;
            continue;
        }
        return a == "print";
    }
    return false;
}
}

int main(int argc, char **argv) {
    KeepMemoryForResultTables();
    std::unique_ptr<QCoreApplication> application;
    if (needsGuiApplication(argc, argv)) {
        // The offscreen platform is set only when the environment names none, so a platform the
        // user has chosen is kept.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt requires AA_ShareOpenGLContexts to be set before the application object exists, which
        // is why this comes before make_unique.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        PrepareHtmlEngine();
        application = std::make_unique<QApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    // Drops the program name.
    QStringList args = app.arguments().mid(1);
    // With no arguments, the usage goes to stderr and the exit code is 2. With --help or -h first,
    // the usage goes to stdout and the exit code is 0.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        printUsage(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }

    // The configuration beside the program gives the database user and password unless the
    // options override them.
    const Configuration config = Configuration::load(IniFile(Configuration::iniPathFor(app.applicationFilePath())),
                                                     app.applicationFilePath());
    // ctx starts with no database path and no command arguments. The credentials from the
    // configuration can be replaced by --db-user and --db-password.
    CliContext ctx{{}, {}, config.dbUsername, config.dbPassword, out, err, {}};
    try {
        // Global options are recognised only before the command name, and each one consumes the
        // next argument. A trailing "--db" therefore throws "needs a value".
        while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
            const QString opt = args.takeFirst();
            if (opt == QLatin1String("--help")) {
                printUsage(out);
                return 0;
            }
            if (args.isEmpty())
                throw CliUsageError{opt + QStringLiteral(" needs a value")};
            if (opt == QLatin1String("--db"))
                ctx.db = args.takeFirst();
            else if (opt == QLatin1String("--db-user"))
                ctx.dbUser = args.takeFirst();
            else if (opt == QLatin1String("--db-password"))
                ctx.dbPassword = args.takeFirst();
            else
                throw CliUsageError{QStringLiteral("unknown option ") + opt};
        }
        // The longest registered name that the arguments start with ("db create" before "db").
        const CliCommand *best = nullptr;
        // The strict > keeps the first of two equally long matches. For args "db create x", both
        // "db" (1 word) and "db create" (2 words) match; 2 wins, so ctx.args becomes ["x"].
        int bestWords = 0;
        for (const CliCommand &c : CliRegistry::instance().commands()) {
            const QStringList words = c.name.split(QLatin1Char(' '));
            if (words.size() <= args.size() && args.mid(0, words.size()) == words && words.size() > bestWords) {
                best = &c;
                bestWords = int(words.size());
            }
        }
        if (!best)
            throw CliUsageError{QStringLiteral("unknown command ") + args.value(0)};
        ctx.args = args.mid(bestWords);
        QString fbError;
        // An empty result from prepare means failure. fbError is printed and the program exits
        // with 1 before the command runs.
        if (FirebirdEnvironment::prepare({}, PrivateFolder(), &fbError).isEmpty()) {
            err << fbError << "\n";
            return 1;
        }
        const int rc = best->run(ctx);
        out.flush();
        err.flush();
        return rc;
    } catch (const CliUsageError &e) {
        err << "zorva-cli: " << e.message << "\n";
        printUsage(err);
        return 2;
    } catch (const SqlReadError &e) {
        // stdout is flushed first, so what the command has already printed comes out ahead of the
        // SQL error on stderr.
        out.flush();
        err << e.message() << "\n";
        err.flush();
        return 1;
    }
}
