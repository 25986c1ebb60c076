// Sub-commands on rich text and notes: what the rich-text frame reads and writes, and the notes
// tree of a database.
#include "clicommand.h"

#include "exchange/rtf/rtfreader.h"
#include "exchange/rtf/rtftext.h"
#include "exchange/rtf/rtfwriter.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "records/noteeditor.h"
#include "records/notestore.h"
#include "security/login.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Requires exactly one argument, then reads the whole file. A file that cannot be opened gives an
// empty array, so callers call readable() to tell that apart from an empty file.
QByteArray readFileArgument(CliContext &ctx, const char *command) {
    ctx.noUnknownOptions();
    if (ctx.args.size() != 1)
        throw CliUsageError{QStringLiteral("%1 takes one file").arg(QLatin1String(command))};
    QFile file(ctx.args.first());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Checks that the file exists and is readable. If not, it reports "cannot read" and the command
// exits with 1 instead of treating empty bytes as RTF.
bool readable(CliContext &ctx) {
    QFile file(ctx.args.first());
    if (file.exists() && QFileInfo(file).isReadable())
        return true;
    ctx.err << "cannot read " << ctx.args.first() << "\n";
    return false;
}

const CliRegistrar rtfTextCommand(
    {QStringLiteral("rtf text"), QStringLiteral("rtf text FILE              the plain text of an RTF file (UTF-8)"),
     [](CliContext &ctx) {
         const QByteArray rtf = readFileArgument(ctx, "rtf text");
         if (!readable(ctx))
             return 1;
         // A newline follows only non-empty text, so an RTF with no text prints nothing at all.
         const QString text = Rtf::plainText(rtf);
         ctx.out << text;
         if (!text.isEmpty())
             ctx.out << "\n";
         return 0;
     }});

const CliRegistrar rtfHtmlCommand(
    {QStringLiteral("rtf html"), QStringLiteral("rtf html FILE              the HTML of an RTF file"),
     [](CliContext &ctx) {
         const QByteArray rtf = readFileArgument(ctx, "rtf html");
         if (!readable(ctx))
             return 1;
         ctx.out << Rtf::html(rtf) << "\n";
         return 0;
     }});

const CliRegistrar rtfFromTextCommand(
    {QStringLiteral("rtf from-text"), QStringLiteral("rtf from-text FILE         the RTF the rich-text frame writes for a UTF-8 text file"),
     [](CliContext &ctx) {
         const QByteArray bytes = readFileArgument(ctx, "rtf from-text");
         if (!readable(ctx))
             return 1;
         // A stateless UTF-8 decoder is used, and the hasError check after decode rejects any
         // invalid byte sequence before RTF is produced.
         auto decoder = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
         const QString text = decoder.decode(bytes);
         if (decoder.hasError()) {
             ctx.err << ctx.args.first() << " is not UTF-8 text\n";
             return 1;
         }
         // The RTF bytes from fromPlainText are turned into characters one byte at a time through
         // Latin-1 before they are written.
         ctx.out << QString::fromLatin1(Rtf::fromPlainText(text));
         return 0;
     }});

}

namespace {

// The note is written and the tree read as that user (groups and default group).
bool becomeUser(CliContext &ctx, TSQLDATA &db, int user) {
    // Same steps as item import: the user must exist, and the session user and AfterLogin are set
    // before any note is written or read.
    if (db.SelectInt(QStringLiteral("select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) == 0) {
        ctx.err << "no user " << user << "\n";
        return false;
    }
    Session::setCurrentUserId(user);
    LoginService(db).AfterLogin(user, QString());
    return true;
}

const CliRegistrar noteAddCommand(
    {QStringLiteral("note add"),
     QStringLiteral("note add --user ID --title TEXT [--parent ID] [--rtf FILE]   a new note; prints its key"),
     [](CliContext &ctx) {
         // present is reused for every option, and each takeOption call overwrites it, so each
         // test right after a call refers to that option only.
         bool present = false;
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &present);
         bool ok = false;
         const int user = userText.toInt(&ok);
         if (!present || !ok || user <= 0)
             throw CliUsageError{QStringLiteral("--user ID is required")};
         const QString title = ctx.takeOption(QStringLiteral("--title"), {}, &present);
         if (!present || title.trimmed().isEmpty())
             throw CliUsageError{QStringLiteral("--title TEXT is required")};
         // 0 means no parent, so "--parent 0" means the same as leaving it out. Negative values
         // are refused.
         int parent = 0;
         const QString parentText = ctx.takeOption(QStringLiteral("--parent"), {}, &present);
         if (present) {
             parent = parentText.toInt(&ok);
             if (!ok || parent < 0)
                 throw CliUsageError{QStringLiteral("--parent takes a note key")};
         }
         const QString rtfPath = ctx.takeOption(QStringLiteral("--rtf"), {}, &present);
         ctx.noUnknownOptions();
         if (!ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("note add takes options only")};
         QByteArray rtf;
         // present here is the flag of --rtf, the last option taken. The file must open and pass
         // looksLikeRtf before the database is opened.
         if (present) {
             QFile file(rtfPath);
             if (!file.open(QIODevice::ReadOnly)) {
                 ctx.err << "cannot read " << rtfPath << "\n";
                 return 1;
             }
             rtf = file.readAll();
             if (!Rtf::looksLikeRtf(rtf)) {
                 ctx.err << rtfPath << " is not an RTF file\n";
                 return 1;
             }
         }
         TSQLDATA *db = ctx.database();
         if (!db || !becomeUser(ctx, *db, user))
             return 1;
         // A nonzero parent must be an existing poznamky row.
         if (parent != 0 && db->SelectInt(QStringLiteral("select count(*) from poznamky where poznamky_id=") + QString::number(parent)) == 0) {
             ctx.err << "no note " << parent << "\n";
             return 1;
         }
         NoteEditorCore note(*db);
         // Key 0 together with the chosen parent prepares the new note that Save stores and whose
         // key is printed.
         note.Load(0, parent, QString(), 1);
         // Without --rtf, the content is an empty byte array.
         note.SetContent(title, QString(), rtf);
         // A failed Save ends with 1 and no message from this command.
         if (!note.Save())
             return 1;
         // Key() is read after Save, so it is the key of the stored note.
         ctx.out << note.Key() << "\n";
         return 0;
     }});

const CliRegistrar noteTreeCommand(
    {QStringLiteral("note tree"), QStringLiteral("note tree --user ID         the notes the user may read: depth in tabs, then the title"),
     [](CliContext &ctx) {
         bool present = false;
         bool ok = false;
         const int user = ctx.takeOption(QStringLiteral("--user"), {}, &present).toInt(&ok);
         if (!present || !ok || user <= 0)
             throw CliUsageError{QStringLiteral("--user ID is required")};
         ctx.noUnknownOptions();
         if (!ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("note tree takes options only")};
         TSQLDATA *db = ctx.database();
         if (!db || !becomeUser(ctx, *db, user))
             return 1;
         // Each title is indented by one tab per depth level: depth 2 and title "x" print "\t\tx".
         for (const NoteNode &node : ReadNoteTree(*db))
             ctx.out << QString(node.depth, QLatin1Char('\t')) << node.name << "\n";
         return 0;
     }});

const CliRegistrar noteTextCommand(
    {QStringLiteral("note text"), QStringLiteral("note text ID                the plain text of a note"),
     [](CliContext &ctx) {
         ctx.noUnknownOptions();
         bool ok = false;
         // value(0) gives an empty string when there are no arguments, and toInt rejects it. So
         // both a missing key and extra arguments reach the usage error.
         const int id = ctx.args.value(0).toInt(&ok);
         if (ctx.args.size() != 1 || !ok)
             throw CliUsageError{QStringLiteral("note text takes one note key")};
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         if (db->SelectInt(QStringLiteral("select count(*) from poznamky where poznamky_id=") + QString::number(id)) == 0) {
             ctx.err << "no note " << id << "\n";
             return 1;
         }
         // The note body is loaded as a blob from the Poznamka column and converted by the same
         // plainText as "rtf text".
         const QString text = Rtf::plainText(
             db->LoadBlob(QStringLiteral("Select poznamka from poznamky where (poznamky.poznamky_id=") + QString::number(id) + QStringLiteral(");"),
                          QStringLiteral("Poznamka")));
         ctx.out << text;
         if (!text.isEmpty())
             ctx.out << "\n";
         return 0;
     }});

}
