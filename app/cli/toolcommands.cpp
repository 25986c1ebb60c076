// Administrator's tools: database backup and restore, encoded script files, the desktop picture.
#include "clicommand.h"

#include "data/backup.h"
#include "data/scriptfile.h"
#include "platform/wallpaper.h"
#include "tools/wallpaper.h"

#include <QRandomGenerator>

namespace {

const CliRegistrar backupCommand(
    {QStringLiteral("backup"),
     QStringLiteral("backup FILE [--no-verify]    back up the database (--db) to FILE while others work; checked by a trial restore"),
     [](CliContext &ctx) {
         // Every option the command knows is taken before noUnknownOptions runs, so that whatever
         // is left counts as unknown.
         const bool noVerify = ctx.takeFlag(QStringLiteral("--no-verify"));
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("backup takes one FILE")};
         // The database comes from the global --db option in ctx.db. Restore does not check it,
         // because it gets its target path as an argument.
         if (ctx.db.isEmpty())
             throw CliUsageError{QStringLiteral("--db PATH is required")};
         // The flag is inverted here: without --no-verify the backup is checked (by a trial
         // restore, per the help text). An empty error string means success; anything else is
         // printed and gives exit code 1.
         const QString error = DatabaseBackup::backup(ctx.db, {ctx.dbUser, ctx.dbPassword}, ctx.args.first(), !noVerify);
         if (!error.isEmpty()) {
             ctx.err << error << "\n";
             return 1;
         }
         return 0;
     }});

const CliRegistrar restoreCommand({QStringLiteral("restore"),
                                   QStringLiteral("restore FILE NEWPATH         restore a backup into a new database (never over an existing one)"),
                                   [](CliContext &ctx) {
                                       ctx.noUnknownOptions();
                                       if (ctx.args.size() != 2)
                                           throw CliUsageError{QStringLiteral("restore takes FILE and NEWPATH")};
                                       const QString error =
                                           DatabaseBackup::restore(ctx.args.at(0), ctx.args.at(1), {ctx.dbUser, ctx.dbPassword});
                                       if (!error.isEmpty()) {
                                           ctx.err << error << "\n";
                                           return 1;
                                       }
                                       return 0;
                                   }});

const CliRegistrar scriptEncodeCommand(
    {QStringLiteral("script encode"),
     QStringLiteral("script encode FILE OUT [--header TEXT] [--key KEY]  write an encoded script file (the console's key by default)"),
     [](CliContext &ctx) {
         const QString header = ctx.takeOption(QStringLiteral("--header"));
         // Without --key the console's built-in ScriptFile::kConsoleKey is used; a missing
         // --header gives an empty header.
         const QString key = ctx.takeOption(QStringLiteral("--key"), QString::fromLatin1(ScriptFile::kConsoleKey));
         ctx.noUnknownOptions();
         if (ctx.args.size() != 2)
             throw CliUsageError{QStringLiteral("script encode takes FILE and OUT")};
         const ScriptFile::EncodeResult r = ScriptFile::encode(ctx.args.at(0), ctx.args.at(1), header, key);
         if (!r.error.isEmpty()) {
             ctx.err << r.error << "\n";
             return 1;
         }
         return 0;
     }});

const CliRegistrar wallpaperNextCommand(
    {QStringLiteral("wallpaper next"),
     QStringLiteral("wallpaper next FOLDER [--seed N]  print the picture the random change would choose"),
     [](CliContext &ctx) {
         bool seeded = false;
         // seeded tells a missing --seed apart from one given with empty text; only a given one is
         // parsed.
         const QString seedText = ctx.takeOption(QStringLiteral("--seed"), {}, &seeded);
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("wallpaper next takes one FOLDER")};
         bool ok = true;
         // Without --seed, ok stays true and seed stays unused. With it, "abc" or "-1" fail toUInt
         // and become a usage error, while "--seed 0" is a valid seed.
         const quint32 seed = seeded ? seedText.toUInt(&ok) : 0;
         if (!ok)
             throw CliUsageError{QStringLiteral("--seed takes a whole number")};
         // A fixed seed makes the choice repeatable: the same FOLDER contents and the same N give
         // the same picture every time. Without one, each run differs.
         QRandomGenerator rng = seeded ? QRandomGenerator(seed) : QRandomGenerator::securelySeeded();
         // pick gets a callback that returns a number in 0..n-1 (n = 5 gives 0 to 4). rng is
         // captured by reference, so repeated calls advance the same generator.
         const QString file = Wallpaper::pick(ctx.args.first(), [&rng](quint32 n) { return rng.bounded(n); });
         // An empty name means pick found no picture. The message is in Czech and goes to the
         // error stream with exit code 1.
         if (file.isEmpty()) {
             ctx.err << "Ve složce nejsou žádné obrázky.\n";
             return 1;
         }
         ctx.out << file << "\n";
         return 0;
     }});

const CliRegistrar wallpaperSetCommand({QStringLiteral("wallpaper set"),
                                        QStringLiteral("wallpaper set FILE           put the picture on this desktop"),
                                        [](CliContext &ctx) {
                                            ctx.noUnknownOptions();
                                            if (ctx.args.size() != 1)
                                                throw CliUsageError{QStringLiteral("wallpaper set takes one FILE")};
                                            // A setter is made for each call; an empty error from
                                            // set means the picture was applied.
                                            const auto setter = CreateWallpaperSetter();
                                            const QString error = setter->set(ctx.args.first());
                                            if (!error.isEmpty()) {
                                                ctx.err << error << "\n";
                                                return 1;
                                            }
                                            return 0;
                                        }});
}
