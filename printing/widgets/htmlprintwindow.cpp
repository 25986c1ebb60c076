/*
 * Shows a page file in a web view and offers printing, preview, saving the page, page set-up and
 * PDF output. Loading is asynchronous: loaded() records the result and emits pageReady, and
 * WaitForLoad, which every output path calls first, blocks on that signal. The page set-up is read
 * once in the constructor; the page set-up dialog updates it and saves it again.
 */
#include "htmlprintwindow.h"

#include "htmlengine.h"
#include "data/prompt.h"
#include "printing/htmlfile.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

THtmlPrintWindow::THtmlPrintWindow(const QString &path, bool immediatePrint, QWidget *parent)
    : TFormLokalizace<QDialog>(parent), m_path(path), m_immediate(immediatePrint), m_setup(LoadPageSetup()) {
    PrepareHtmlEngine();
    setObjectName(QStringLiteral("Form_HtmlPrint"));
    setWindowTitle(QStringLiteral("ZORVA - Tisk"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto button = [&](const char *name, const QString &caption, void (THtmlPrintWindow::*slot)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
        return b;
    };
    button("SB_Tisk", QStringLiteral("Tisk"), &THtmlPrintWindow::Print);
    button("SB_Nahled", QStringLiteral("Náhled tisku"), &THtmlPrintWindow::Preview);
    button("SB_Ulozit", QStringLiteral("Uložit"), &THtmlPrintWindow::SaveAs);
    button("SB_VzhledStranky", QStringLiteral("Vzhled stránky"), &THtmlPrintWindow::PageSetupClick);
    button("SB_Pdf", QStringLiteral("Do PDF"), &THtmlPrintWindow::PdfClick);
    row->addStretch();
    auto *close = new QPushButton(QStringLiteral("Zavřít"), this);
    close->setObjectName(QStringLiteral("SB_Zavrit"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(close);
    layout->addLayout(row);
    m_view = new QWebEngineView(this);
    layout->addWidget(m_view, 1);
    resize(900, 700);
    connect(m_view, &QWebEngineView::loadFinished, this, &THtmlPrintWindow::loaded);
    // Loading starts here and finishes later in loaded().
    LoadHtmlFile(*m_view->page(), path);
}

THtmlPrintWindow::~THtmlPrintWindow() = default;

void THtmlPrintWindow::loaded(bool ok) {
    // m_finished marks that loading ended, and m_loaded tells whether it succeeded; WaitForLoad
    // depends on both.
    m_loaded = ok;
    m_finished = true;
    Q_EMIT pageReady(ok);
    if (!ok)
        prompt().message(QStringLiteral("Stránku nelze zobrazit: ") + m_path, Prompt::Kind::Error);
    if (ok && m_immediate) {
        // Cleared so that a later successful load does not print a second time.
        m_immediate = false;
        // Leave the load handler first: the print dialog runs its own event loop.
        QTimer::singleShot(0, this, [this] {
            Print();
            accept();
        });
    }
}

bool THtmlPrintWindow::WaitForLoad(int timeoutMs) {
    // Runs a local loop until pageReady arrives or the timeout passes; after a timeout m_loaded is
    // still false, so the result is false.
    if (!m_finished) {
        QEventLoop loop;
        connect(this, &THtmlPrintWindow::pageReady, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return m_loaded;
}

QPageLayout THtmlPrintWindow::PageLayout() const { return PageLayoutOf(m_setup); }

bool THtmlPrintWindow::PrintTo(QPrinter *printer) {
    if (!WaitForLoad())
        return false;
    bool ok = false;
    QEventLoop loop;
    // Blocks until the view reports printFinished; the printer's result becomes the return value.
    connect(m_view, &QWebEngineView::printFinished, &loop, [&](bool success) {
        ok = success;
        loop.quit();
    });
    m_view->print(printer);
    loop.exec();
    return ok;
}

bool THtmlPrintWindow::SavePdf(const QString &pdfPath) {
    if (!WaitForLoad())
        return false;
    bool ok = false;
    QEventLoop loop;
    connect(m_view->page(), &QWebEnginePage::pdfPrintingFinished, &loop, [&](const QString &, bool success) {
        ok = success;
        loop.quit();
    });
    m_view->page()->printToPdf(pdfPath, PageLayout());
    loop.exec();
    return ok;
}

bool THtmlPrintWindow::SavePage(const QString &targetPath) {
    // Saving onto the shown file itself counts as done; the remove below would otherwise delete
    // the source before copying.
    if (QFileInfo(targetPath).absoluteFilePath() == QFileInfo(m_path).absoluteFilePath())
        return true;
    // QFile::copy does not overwrite an existing file, so any old target is removed first.
    QFile::remove(targetPath);
    return QFile::copy(m_path, targetPath);
}

namespace {
void preparePrinter(QPrinter &printer, const QPageLayout &layout, const QString &name) {
    printer.setPageLayout(layout);
    printer.setDocName(name);
}
} // namespace

void THtmlPrintWindow::Print() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, PageLayout(), QStringLiteral("Zorva"));
    QPrintDialog dialog(&printer, this);
    // A cancelled dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!PrintTo(&printer))
        prompt().message(QStringLiteral("Tisk se nezdařil."), Prompt::Kind::Error);
}

void THtmlPrintWindow::Preview() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, PageLayout(), QStringLiteral("Zorva"));
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Náhled tisku"));
    // Qt may request painting more than once, for example when preview settings change, and each
    // request renders the page again into the preview's printer.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { PrintTo(p); });
    dialog.exec();
}

void THtmlPrintWindow::SaveAs() {
    const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit stránku"), {}, QStringLiteral("*.html"));
    if (target.isEmpty())
        return;
    const QString path = QFileInfo(target).suffix().isEmpty() ? target + QStringLiteral(".html") : target;
    if (!SavePage(path))
        prompt().message(QStringLiteral("Soubor nelze uložit: ") + path, Prompt::Kind::Error);
}

void THtmlPrintWindow::PageSetupClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PageLayout());
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // m_setup takes the new layout even if saving fails, so this window keeps using it until it
    // closes.
    m_setup = PageSetupOf(printer.pageLayout(), m_setup);
    if (!SavePageSetup(m_setup))
        prompt().message(QStringLiteral("Nastavení stránky nelze uložit: ") + PageSetupPath(), Prompt::Kind::Error);
}

void THtmlPrintWindow::PdfClick() {
    const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit jako PDF"), {}, QStringLiteral("*.pdf"));
    if (target.isEmpty())
        return;
    // A name without a suffix gets ".pdf"; any existing suffix is kept.
    const QString path = QFileInfo(target).suffix().isEmpty() ? target + QStringLiteral(".pdf") : target;
    if (!SavePdf(path))
        prompt().message(QStringLiteral("PDF nelze zapsat: ") + path, Prompt::Kind::Error);
}

void ShowHtmlPrintWindow(const QString &path, bool immediatePrint, QWidget *parent) {
    // Runs modally, so this returns only after the window has closed and been deleted.
    auto *window = CreateLocalised<THtmlPrintWindow>(path, immediatePrint, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}

void ShowHtmlPage(const QString &html, QWidget *parent, bool immediatePrint) {
    // page outlives the modal window, because it is destroyed only when this function returns.
    const TemporaryHtmlPage page(html);
    if (page.path().isEmpty()) {
        prompt().message(QStringLiteral("Stránku pro tisk nelze zapsat: ") + page.error(), Prompt::Kind::Error);
        return;
    }
    ShowHtmlPrintWindow(page.path(), immediatePrint, parent);
}
