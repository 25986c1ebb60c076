// Sub-commands on ".zorva" item files: a stored record written to one, and files read back as
// new records, as the editors' buttons and the folder import do.
#include "clicommand.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "exchange/itemfiles/itemopen.h"
#include "security/login.h"

#include <QFileInfo>

namespace {

// KIND is upper-cased before it is passed on, so "ku" and "KU" name the same kind. KEY must parse
// as a positive integer: "0" or "12a" throws a usage error, and main turns that into exit code 2
// before any database is opened.
const CliRegistrar itemExportCommand(
    {QStringLiteral("item export"),
     QStringLiteral("item export KIND KEY FILE   a stored record to an item file (KIND: A, U, KU, P or a definition number)"),
     [](CliContext &ctx) {
         ctx.noUnknownOptions();
         if (ctx.args.size() != 3)
             throw CliUsageError{QStringLiteral("item export takes KIND KEY FILE")};
         bool ok = false;
         const int key = ctx.args.at(1).toInt(&ok);
         if (!ok || key <= 0)
             throw CliUsageError{QStringLiteral("KEY must be a record key")};
         // A null database ends the command with 1 and no message of its own, whatever
         // ctx.database() reported.
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         QString error;
         // ExportRecord reports failure only through its bool result, and fills error, which is
         // printed on its own line.
         if (!ItemOpen::ExportRecord(*db, ctx.args.at(0).toUpper(), key, ctx.args.at(2), &error)) {
             ctx.err << error << "\n";
             return 1;
         }
         return 0;
     }});

const CliRegistrar itemImportCommand(
    {QStringLiteral("item import"),
     QStringLiteral("item import FILE|FOLDER --user ID   item files as new records; prints their keys"),
     [](CliContext &ctx) {
         // present tells a missing --user apart from a value that fails toInt. Both cases, and
         // also "--user 0" or "--user -3", end in the same usage error.
         bool present = false;
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &present);
         bool ok = false;
         const int user = userText.toInt(&ok);
         if (!present || !ok || user <= 0)
             throw CliUsageError{QStringLiteral("--user ID is required")};
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("item import takes one file or folder")};
         // The path is checked before the database is opened, so a mistyped path fails without
         // touching the database.
         const QFileInfo source(ctx.args.first());
         if (!source.exists()) {
             ctx.err << "cannot read " << ctx.args.first() << "\n";
             return 1;
         }
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         // The user must exist as a uzivatel row. Otherwise no session is set up and no file is
         // imported.
         if (db->SelectInt(QStringLiteral("select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) == 0) {
             ctx.err << "no user " << user << "\n";
             return 1;
         }
         // The session user and AfterLogin are set up before the first ImportFile, so every import
         // runs as that user.
         Session::setCurrentUserId(user);
         LoginService(*db).AfterLogin(user, QString());
         // As the folder import: every file is one record, all or nothing; a refused file is
         // reported and the next one follows.
         const QStringList files = source.isDir() ? ItemOpen::FolderFiles(source.absoluteFilePath()) : QStringList{source.absoluteFilePath()};
         // failures counts the refused files, and a refusal does not stop the loop. For example,
         // with three files and one refused, two keys are printed and the command returns 1.
         int failures = 0;
         for (const QString &file : files) {
             const ItemOpen::ImportResult r = ItemOpen::ImportFile(*db, file);
             if (r.ok) {
                 ctx.out << r.key << "\n";
             } else {
                 ++failures;
                 // CRLF in the error is replaced by spaces, so each refused file stays on one
                 // stderr line, prefixed with its bare file name.
                 ctx.err << QFileInfo(file).fileName() << ": " << QString(r.error).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) << "\n";
             }
         }
         return failures == 0 ? 0 : 1;
     }});

}
