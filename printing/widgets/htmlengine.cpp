/*
 * Prepares the environment for Qt WebEngine, converts between the stored page set-up and
 * QPageLayout, and renders a page file to PDF. RenderHtmlToPdf chains loading and printToPdf
 * inside a local event loop, so it blocks until the PDF is written, loading fails or the timeout
 * passes.
 */
#include "htmlengine.h"

#include "platform/privatefolder.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QTimer>
#include <QWebEnginePage>

#include <unistd.h>

void PrepareHtmlEngine() {
    // Applied only when running as root and the variable is not already set, so a value from the
    // environment is kept.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine asks for the runtime folder; without one Qt warns and picks a folder in /tmp.
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString folder = PrivateFolder();
        // An empty private folder leaves the variable unset.
        if (!folder.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    // Without a GPU (offscreen, a virtual X server) the engine reports its whole set-up as a
    // warning; it then draws in software, which is all printing needs.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\nqt.webenginecontext.warning=false"));
}

QPageLayout PageLayoutOf(const PageSetup &s) {
    QPageSize size(QPageSize::A4);
    // Looks for the first standard size whose key or name matches the stored paper, ignoring case;
    // with no match, including an empty paper, the size stays A4.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const QPageSize candidate{QPageSize::PageSizeId(id)};
        if (candidate.key().compare(s.paper, Qt::CaseInsensitive) == 0 || candidate.name().compare(s.paper, Qt::CaseInsensitive) == 0) {
            size = candidate;
            break;
        }
    }
    const QMarginsF margins(PageSetup::Millimetres(s.marginLeft), PageSetup::Millimetres(s.marginTop),
                            PageSetup::Millimetres(s.marginRight), PageSetup::Millimetres(s.marginBottom));
    return QPageLayout(size, s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

PageSetup PageSetupOf(const QPageLayout &layout, const PageSetup &kept) {
    // Starts from kept, so fields with no counterpart in a page layout survive unchanged.
    PageSetup s = kept;
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    // Four significant digits: 25.4001 mm is stored as "25.4".
    s.marginLeft = QString::number(m.left(), 'g', 4);
    s.marginTop = QString::number(m.top(), 'g', 4);
    s.marginRight = QString::number(m.right(), 'g', 4);
    s.marginBottom = QString::number(m.bottom(), 'g', 4);
    // The key is stored, which PageLayoutOf matches back when the set-up is read.
    s.paper = layout.pageSize().key();
    s.landscape = layout.orientation() == QPageLayout::Landscape;
    return s;
}

void LoadHtmlFile(QWebEnginePage &page, const QString &path) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        page.load(QUrl::fromLocalFile(info.absoluteFilePath()));
        return;
    }
    QFile f(path);
    // A file that cannot be opened loads as an empty page. The file itself is the base address, so
    // relative resources resolve from its folder.
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    page.setContent(bytes, QStringLiteral("text/html"), QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool RenderHtmlToPdf(const QString &htmlPath, const QString &pdfPath, const QPageLayout &layout, QString *error,
                     int timeoutMs) {
    PrepareHtmlEngine();
    if (!QFileInfo(htmlPath).isFile()) {
        if (error)
            *error = QStringLiteral("Soubor neexistuje: ") + htmlPath;
        return false;
    }
    QWebEnginePage page;
    QEventLoop loop;
    bool loaded = false;
    bool printed = false;
    bool finished = false;
    // A failed load ends the wait at once; a successful one starts the PDF, and the PDF's own
    // finish signal ends the loop.
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        if (!ok) {
            finished = true;
            loop.quit();
            return;
        }
        page.printToPdf(pdfPath, layout);
    });
    QObject::connect(&page, &QWebEnginePage::pdfPrintingFinished, &loop, [&](const QString &, bool ok) {
        printed = ok;
        finished = true;
        loop.quit();
    });
    // Bounds the whole wait. The timer is tied to loop, so it is dropped with the loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    LoadHtmlFile(page, htmlPath);
    // Skips the loop if the chain has already ended.
    if (!finished)
        loop.exec();
    if (error) {
        // Only the first failure is reported: a timeout first, then loading, then writing the PDF.
        if (!finished)
            *error = QStringLiteral("Stránka se nevykreslila včas.");
        else if (!loaded)
            *error = QStringLiteral("Stránku nelze načíst: ") + htmlPath;
        else if (!printed)
            *error = QStringLiteral("PDF nelze zapsat: ") + pdfPath;
    }
    return finished && loaded && printed;
}
