// Sub-commands of printing: amounts in words, and pages rendered to PDF through the print
// window's HTML engine (the label sheet of a list, any HTML page).
#include "clicommand.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/usersettings.h"
#include "framework/browsedefinitions.h"
#include "framework/stringgridcore.h"
#include "printing/htmlfile.h"
#include "printing/labelsettingsfile.h"
#include "printing/labelsheet.h"
#include "printing/numberwords.h"
#include "printing/widgets/htmlengine.h"
#include "security/login.h"

#include <QFileInfo>

namespace {

// The html argument is passed to RenderHtmlToPdf as a file path by both callers. The output path
// is made absolute through QFileInfo, so a relative OUT.pdf lands in the current directory. The
// page layout comes from a default-constructed PageSetup. On failure the engine's error text goes
// to err and the result is false.
bool renderPdf(CliContext &ctx, const QString &html, const QString &pdf) {
    QString error;
    if (!RenderHtmlToPdf(html, QFileInfo(pdf).absoluteFilePath(), PageLayoutOf(PageSetup{}), &error)) {
        ctx.err << error << "\n";
        return false;
    }
    return true;
}

const CliRegistrar wordsCommand(
    {QStringLiteral("words"),
     QStringLiteral("words NUMBER [--lang cz|en]  the whole-number part of NUMBER in words (Czech 0 … 999 999)"),
     [](CliContext &ctx) {
         // The option defaults to "cz" and is lowercased, so "EN" and "Cz" are accepted.
         const QString lang = ctx.takeOption(QStringLiteral("--lang"), QStringLiteral("cz")).toLower();
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("words takes one NUMBER")};
         if (lang != QLatin1String("cz") && lang != QLatin1String("en"))
             throw CliUsageError{QStringLiteral("--lang is cz or en")};
         // The NUMBER text is handed over unparsed, and the converter decides what the
         // whole-number part is.
         const QString words = lang == QLatin1String("en") ? EnglishWords(ctx.args.first()) : CzechWords(ctx.args.first(), false);
         ctx.out << words << "\n";
         // The words are printed even when they are the out-of-range marker. Only the exit status,
         // 1 in that case, tells a script that the number did not fit.
         return words == OutOfRangeMarker() ? 1 : 0;
     }});

const CliRegistrar printHtmlCommand(
    {QStringLiteral("print html"),
     QStringLiteral("print html FILE.html --pdf OUT.pdf\n"
                    "                             renders the page through the print window's engine (A4, margins 5 mm)"),
     [](CliContext &ctx) {
         bool present = false;
         // The present flag separates an absent --pdf from one given with a value.
         const QString pdf = ctx.takeOption(QStringLiteral("--pdf"), {}, &present);
         ctx.noUnknownOptions();
         if (!present || ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("print html takes FILE.html and --pdf OUT.pdf")};
         return renderPdf(ctx, ctx.args.first(), pdf) ? 0 : 1;
     }});

const CliRegistrar printLabelsCommand(
    {QStringLiteral("print labels"),
     QStringLiteral("print labels --db PATH --browse NAME --user ID --layout FILE.zorva_label --pdf OUT.pdf\n"
                    "                             the rows of the list NAME as that user sees them, as a label sheet"),
     [](CliContext &ctx) {
         bool present = false;
         // --db is optional here. When given, it replaces ctx.db before ctx.database() connects
         // further down.
         const QString db = ctx.takeOption(QStringLiteral("--db"), {}, &present);
         if (present)
             ctx.db = db;
         const QString browse = ctx.takeOption(QStringLiteral("--browse"));
         bool ok = false;
         // Only a failed parse is caught by the usage check below. A number with no uzivatel row
         // is caught later by the count query.
         const int user = ctx.takeOption(QStringLiteral("--user")).toInt(&ok);
         const QString layout = ctx.takeOption(QStringLiteral("--layout"));
         const QString pdf = ctx.takeOption(QStringLiteral("--pdf"));
         ctx.noUnknownOptions();
         // An absent option is caught here through its empty value. Positional arguments are
         // refused altogether.
         if (browse.isEmpty() || !ok || layout.isEmpty() || pdf.isEmpty() || !ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("print labels takes --browse NAME --user ID --layout FILE --pdf OUT.pdf")};
         LabelSettings settings;
         // The layout file and the list name are checked before any database connection is made.
         if (!LoadLabelSettings(layout, settings)) {
             ctx.err << "no label settings file " << layout << "\n";
             return 1;
         }
         if (!FindBrowseDefinition(browse)) {
             ctx.err << "unknown list " << browse << "\n";
             return 1;
         }
         TSQLDATA *database = ctx.database();
         if (!database)
             return 1;
         SQLDATA = database;
         if (database->SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=%1").arg(user)) != 1) {
             ctx.err << "no user " << user << "\n";
             return 1;
         }
         // The user is logged in and their settings loaded before the list is opened, so the grid
         // is built with that user's rights and settings.
         LoginService(*database).AfterLogin(user, {});
         LoadUserSettings(*database, user, CurrentUserSettings());
         StringGridCore grid;
         if (!OpenBrowseDefinition(grid, browse, {}, BrowseContextForUser(*database, user)) || !grid.LastError().isEmpty()) {
             ctx.err << "the list cannot be opened: " << grid.LastError() << "\n";
             return 1;
         }
         QList<QStringList> rows;
         // Rows 0 through RowCount inclusive are copied, each as the text of every column.
         for (int r = 0; r <= grid.RowCount(); ++r) {
             QStringList cells;
             for (int c = 0; c < grid.ColumnCount(); ++c)
                 cells << grid.Cell(r, c);
             rows << cells;
         }
         // The page object keeps the HTML in a file whose path is handed to the renderer. An empty
         // path means the file could not be made, and error() says why.
         const TemporaryHtmlPage page(LabelSheetHtml(settings, &rows));
         if (page.path().isEmpty()) {
             ctx.err << page.error() << "\n";
             return 1;
         }
         return renderPdf(ctx, page.path(), pdf) ? 0 : 1;
     }});

} // namespace
