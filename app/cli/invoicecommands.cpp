// Sub-commands of invoicing and goods: document numbers, the built-in formulas, an invoice's
// computed fields, its payment code and ISDOC document, and the summary report.
#include "clicommand.h"

#include "business/invoicing/invoicedocument.h"
#include "business/invoicing/invoicenumbers.h"
#include "business/invoicing/isdoc.h"
#include "business/invoicing/spayd.h"
#include "business/invoicing/summaryreport.h"
#include "business/invoicing/widgets/qrimage.h"
#include "data/sqldata.h"
#include "framework/editdefinition.h"
#include "framework/editrecord.h"
#include "security/login.h"

#include <QImage>
#include <QRegularExpression>

namespace {

int invoiceId(const QString &text) {
    bool ok = false;
    // Trimmed before parsing; zero, negatives and non-numbers are usage errors.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        throw CliUsageError{QStringLiteral("ID must be a positive whole number")};
    return n;
}

// The invoice with its parties; null after a message.
bool readInvoice(CliContext &ctx, int id, InvoiceDocument *doc) {
    // Returns false both when no connection is made, database() having printed why, and when the
    // invoice cannot be read.
    TSQLDATA *db = ctx.database();
    if (!db)
        return false;
    QString error;
    if (!ReadInvoiceDocument(*db, id, doc, &error)) {
        ctx.err << error << "\n";
        return false;
    }
    return true;
}

const CliRegistrar nextnumCommand({QStringLiteral("nextnum"), QStringLiteral("nextnum TEXT                 the document number after TEXT"), [](CliContext &ctx) {
                                       ctx.noUnknownOptions();
                                       if (ctx.args.size() != 1)
                                           throw CliUsageError{QStringLiteral("nextnum takes one TEXT")};
                                       // Works on the text alone; no database is opened.
                                       ctx.out << NextDocumentNumber(ctx.args.first()) << "\n";
                                       return 0;
                                   }});

const CliRegistrar formulasCommand(
    {QStringLiteral("formulas"), QStringLiteral("formulas jf|jf_fado MODE     the built-in invoice formulas (modes 0-4), one a line"), [](CliContext &ctx) {
         ctx.noUnknownOptions();
         if (ctx.args.size() != 2)
             throw CliUsageError{QStringLiteral("formulas takes a kind and a mode")};
         // Upper-cased, so jf and JF are both accepted and BuiltInFormulas always gets the
         // upper-case kind.
         const QString kind = ctx.args.at(0).toUpper();
         if (kind != QLatin1String("JF") && kind != QLatin1String("JF_FADO"))
             throw CliUsageError{QStringLiteral("the kind is jf or jf_fado")};
         bool ok = false;
         const int mode = ctx.args.at(1).toInt(&ok);
         // A mode outside 0 to 4, or a non-number, is a usage error before any formulas are built.
         if (!ok || mode < 0 || mode > 4)
             throw CliUsageError{QStringLiteral("MODE is 0 to 4")};
         for (const QString &l : BuiltInFormulas(kind, mode))
             ctx.out << l << "\n";
         return 0;
     }});

const CliRegistrar computeCommand(
    {QStringLiteral("invoice compute"),
     QStringLiteral("invoice compute ID [--user ID]   every computed field of the invoice as COLUMN=VALUE after its formulas"), [](CliContext &ctx) {
         // Without --user the computation logs in as user 1.
         const int user = invoiceId(ctx.takeOption(QStringLiteral("--user"), QStringLiteral("1")));
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("invoice compute takes ID")};
         const int id = invoiceId(ctx.args.first());
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         // The user must exist exactly once before the login.
         if (db->SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) != 1) {
             ctx.err << "no user " << user << "\n";
             return 1;
         }
         LoginService(*db).AfterLogin(user, {});
         const int type = db->SelectInt(QStringLiteral("Select TYP_DOKLADU from JF where JF_ID=") + QString::number(id));
         EditOpening opening;
         // The invoice's document type picks the edit definition: type 1 opens number 29, any
         // other type 27.
         opening.number = type == 1 ? 29 : 27;
         opening.recordId = id;
         // The definition carries the formulas that Recompute runs and that the loop below reads.
         const EditDefinition d = ApplyEditDefinition(*db, opening);
         EditRecordCore core(*db);
         core.SetDefinition(d);
         QString error;
         // Loading fills the fields with the stored invoice; the formulas run on them only
         // afterwards.
         if (!core.Load(id, &error)) {
             ctx.err << error << "\n";
             return 1;
         }
         const QString failed = core.Recompute();
         // A failing formula is reported, yet the fields are still printed and the exit code stays
         // 0.
         if (!failed.isEmpty())
             ctx.err << failed << "\n";
         // Captures the column a formula assigns: for " P[castka] = ..." the capture is "castka",
         // upper-cased below to CASTKA. Static, so it is built once.
         static const QRegularExpression target(QStringLiteral("^\\s*P\\[([A-Za-z0-9_]+)\\]\\s*="));
         QStringList done;
         for (const QString &f : d.formulas) {
             const QString column = target.match(f).captured(1).toUpper();
             const int i = core.fieldIndex(column);
             // Skips formulas of other shapes, columns the record lacks and columns already
             // printed, so each column appears once even when several formulas set it.
             if (column.isEmpty() || i < 0 || done.contains(column))
                 continue;
             done << column;
             const QString text = core.text(i);
             bool isNumber = false;
             // A decimal comma is read as a point, so "12,5" prints as 12.50; text that is not a
             // number prints unchanged.
             const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
             ctx.out << column << '=' << (isNumber ? QString::number(v, 'f', 2) : text) << "\n";
         }
         return 0;
     }});

const CliRegistrar spaydCommand({QStringLiteral("invoice spayd"), QStringLiteral("invoice spayd ID             the invoice's QR payment text"), [](CliContext &ctx) {
                                     ctx.noUnknownOptions();
                                     if (ctx.args.size() != 1)
                                         throw CliUsageError{QStringLiteral("invoice spayd takes ID")};
                                     InvoiceDocument doc;
                                     // No --user here: the invoice is read without a login.
                                     if (!readInvoice(ctx, invoiceId(ctx.args.first()), &doc))
                                         return 1;
                                     QString error;
                                     const QString text = InvoiceSpayd(doc, &error);
                                     // An empty text means the payment text could not be built;
                                     // error tells why.
                                     if (text.isEmpty()) {
                                         ctx.err << error << "\n";
                                         return 1;
                                     }
                                     ctx.out << text << "\n";
                                     return 0;
                                 }});

const CliRegistrar qrCommand({QStringLiteral("invoice qr"), QStringLiteral("invoice qr ID FILE.png        writes the invoice's QR payment code"), [](CliContext &ctx) {
                                  ctx.noUnknownOptions();
                                  if (ctx.args.size() != 2)
                                      throw CliUsageError{QStringLiteral("invoice qr takes ID and FILE")};
                                  InvoiceDocument doc;
                                  if (!readInvoice(ctx, invoiceId(ctx.args.first()), &doc))
                                      return 1;
                                  QString error;
                                  const QString text = InvoiceSpayd(doc, &error);
                                  if (text.isEmpty()) {
                                      ctx.err << error << "\n";
                                      return 1;
                                  }
                                  const QImage img = QrImage(text);
                                  // A null image and a failed save give the same message.
                                  if (img.isNull() || !img.save(ctx.args.at(1), "PNG")) {
                                      ctx.err << "cannot write " << ctx.args.at(1) << "\n";
                                      return 1;
                                  }
                                  return 0;
                              }});

const CliRegistrar isdocCommand({QStringLiteral("invoice isdoc"), QStringLiteral("invoice isdoc ID             the invoice as an ISDOC 6 document"), [](CliContext &ctx) {
                                     ctx.noUnknownOptions();
                                     if (ctx.args.size() != 1)
                                         throw CliUsageError{QStringLiteral("invoice isdoc takes ID")};
                                     InvoiceDocument doc;
                                     if (!readInvoice(ctx, invoiceId(ctx.args.first()), &doc))
                                         return 1;
                                     // The ISDOC bytes are taken as UTF-8 and printed with no
                                     // newline added.
                                     ctx.out << QString::fromUtf8(InvoiceIsdoc(doc));
                                     return 0;
                                 }});

const CliRegistrar summaryCommand(
    {QStringLiteral("report summary"),
     QStringLiteral("report summary FROM TO [--today D.M.YYYY]   the HTML summary of invoices (dates D.M.YYYY, \"\" for open)"), [](CliContext &ctx) {
         const QString todayText = ctx.takeOption(QStringLiteral("--today"));
         ctx.noUnknownOptions();
         if (ctx.args.size() != 2)
             throw CliUsageError{QStringLiteral("report summary takes FROM and TO")};
         // Without --today the report uses the current date.
         QDate today = QDate::currentDate();
         if (!todayText.isEmpty()) {
             // Parsed with the d.M.yyyy format, so day and month may have one or two digits.
             today = QDate::fromString(todayText, QStringLiteral("d.M.yyyy"));
             if (!today.isValid())
                 throw CliUsageError{QStringLiteral("--today is D.M.YYYY")};
         }
         for (const QString &d : ctx.args) {
             // An empty or blank date is allowed as an open end; any other must parse.
             if (!d.trimmed().isEmpty() && !QDate::fromString(d.trimmed(), QStringLiteral("d.M.yyyy")).isValid())
                 throw CliUsageError{QStringLiteral("dates are D.M.YYYY: ") + d};
         }
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         // The date texts go on as typed, untrimmed.
         ctx.out << SummaryReportHtml(*db, ctx.args.at(0), ctx.args.at(1), today) << "\n";
         return 0;
     }});

}  // namespace
