/*
 * Turns an HTML page into printed output. render lays the page out through PrintDocument, so the
 * printer from the dialog and the PDF fallback share the same word-wrapping document.
 * PrintHtmlPage chooses the path by whether any printer is installed; without one it writes a PDF
 * named by fileName into PrivateFolder and reports the path through prompt().
 */
#include "gridprint.h"

#include "data/prompt.h"
#include "platform/privatefolder.h"

#include <QDir>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextOption>

namespace {
void render(const QString &html, QPrinter &printer) {
    // The document lives only for this call; the unique_ptr frees it once printing returns.
    const std::unique_ptr<QTextDocument> doc = PrintDocument(html);
    doc->print(&printer);
}

// A name that stays one file name in the private folder.
QString fileName(const QString &documentName) {
    QString name;
    // Anything but letters, digits, '_' and '-' becomes '_', so separators cannot lead out of the
    // folder: "Seznam / 2" gives "Seznam___2".
    for (const QChar c : documentName)
        name += c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') ? c : QLatin1Char('_');
    // An empty document name would leave only ".pdf", hence the fixed fallback.
    return name.isEmpty() ? QStringLiteral("zorva") : name;
}
} // namespace

std::unique_ptr<QTextDocument> PrintDocument(const QString &html) {
    auto doc = std::make_unique<QTextDocument>();
    // Lines break between words only: a word cut letter by letter ("Dvořá/k") cannot be read.
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc->setDefaultTextOption(option);
    doc->setHtml(html);
    return doc;
}

bool PrintHtmlToPdf(const QString &html, const QString &path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    render(html, printer);
    // Success is judged by the file being present after printing, because QTextDocument::print
    // reports nothing.
    return QFileInfo::exists(path);
}

QString PrintHtmlPage(const QString &html, const QString &documentName, QWidget *parent) {
    // The PDF fallback is taken only when Qt lists no printer at all.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // Only this user may read the printed list or put anything in its place.
        const QString folder = PrivateFolder();
        if (folder.isEmpty()) {
            prompt().message(QStringLiteral("Tisk do souboru PDF se nepodařil: není k dispozici soukromá složka uživatele."),
                             Prompt::Kind::Error);
            return {};
        }
        const QString path = QDir(folder).filePath(fileName(documentName) + QStringLiteral(".pdf"));
        if (!PrintHtmlToPdf(html, path)) {
            prompt().message(QStringLiteral("Tisk do souboru PDF se nepodařil: ") + path, Prompt::Kind::Error);
            return {};
        }
        prompt().message(QStringLiteral("Není nainstalována žádná tiskárna; tisk byl uložen do souboru:\n") + path,
                         Prompt::Kind::Information);
        return path;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    // Cancelling returns empty just like a finished print, so the caller cannot tell the two
    // apart.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    render(html, printer);
    // Empty even after printing: a path is returned only for a written PDF.
    return {};
}
