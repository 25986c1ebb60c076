/*
 * A main window that shows the system clipboard as it changes and offers actions on it. The
 * constructor builds a toolbar of six buttons and a stacked viewer with three pages (a text
 * browser, a scrolled image label and an "empty" label). It then connects the clipboard's
 * dataChanged to clipboardChanged, which picks the page and enables the buttons that fit the
 * clipboard's content. Each action reads the clipboard again when clicked rather than using what
 * is shown. The two network buttons go through SaveNetClipboardFile and LoadNetClipboardFile with
 * the path given at construction, and every error goes to prompt().
 */
#include "formclipboardmonitor.h"

#include "data/prompt.h"
#include "network/netclipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include "printing/widgets/htmlprintwindow.h"
#include "text/savefile.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace {
QToolButton *toolButton(QToolBar *bar, const char *name, const QString &text, QStyle::StandardPixmap icon, const QString &hint) {
    // The button is parented to the bar and added to it, so the bar owns it; the label sits under
    // the icon.
    auto *b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setIcon(bar->style()->standardIcon(icon));
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->addWidget(b);
    return b;
}

bool clipboardHasText() {
    // mimeData may be null, so both the null case and an empty clipboard count as no text.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}
}  // namespace

TForm_ClipboardMonitor::TForm_ClipboardMonitor(const QString &netClipboardPath, QWidget *parent)
    : TFormLokalizace<QMainWindow>(parent), m_netPath(netClipboardPath.trimmed()) {
    setObjectName(QStringLiteral("Form_ClipboardMonitor"));
    setWindowTitle(QStringLiteral("ZORVA - Monitorování schránky"));

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    addToolBar(bar);
    SB_SAVETEXT = toolButton(bar, "SB_SAVETEXT", QStringLiteral("Text"), QStyle::SP_DialogSaveButton,
                             QStringLiteral("Uloží obsah schránky do textového souboru"));
    SB_SAVEIMage = toolButton(bar, "SB_SAVEIMage", QStringLiteral("Obrázek"), QStyle::SP_DialogSaveButton,
                              QStringLiteral("Uloží obsah schránky do souboru typu bmp"));
    SB_PRINTTEXT = toolButton(bar, "SB_PRINTTEXT", QStringLiteral("Tisk"), QStyle::SP_FileIcon,
                              QStringLiteral("Vytiskne obsah schránky"));
    bar->addSeparator();
    SB_SAVETONETCLIPBOARD = toolButton(bar, "SB_SAVETONETCLIPBOARD", QStringLiteral("Do sítě"), QStyle::SP_ArrowUp,
                                       QStringLiteral("Uloží obsah schránky do síťové schránky"));
    SB_LOADFROMNETCLIPBOARD = toolButton(bar, "SB_LOADFROMNETCLIPBOARD", QStringLiteral("Ze sítě"), QStyle::SP_ArrowDown,
                                         QStringLiteral("Načte obsah síťové schránky do schránky"));
    bar->addSeparator();
    SB_KONVERT_NA_TEXT = toolButton(bar, "SB_KONVERT_NA_TEXT", QStringLiteral("Na text"), QStyle::SP_FileDialogDetailedView,
                                    QStringLiteral("Převede obsah schránky na čistý text"));

    // The page order is fixed (0 text, 1 image, 2 empty), and clipboardChanged switches pages by
    // these indices.
    m_viewer = new QStackedWidget(this);
    m_text = new QTextBrowser(m_viewer);
    m_text->setObjectName(QStringLiteral("ClipboardViewer"));
    // Links are not followed on click, so a link in copied HTML cannot replace the content shown.
    m_text->setOpenLinks(false);
    auto *scroll = new QScrollArea(m_viewer);
    m_image = new QLabel(scroll);
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(m_image);
    // The label fills the viewport and keeps the picture in its top-left corner; scroll bars
    // appear once the picture is larger.
    scroll->setWidgetResizable(true);
    m_empty = new QLabel(QStringLiteral("Schránka je prázdná."), m_viewer);
    m_empty->setAlignment(Qt::AlignCenter);
    m_viewer->addWidget(m_text);
    m_viewer->addWidget(scroll);
    m_viewer->addWidget(m_empty);
    setCentralWidget(m_viewer);
    resize(560, 400);

    // The network buttons follow the configuration as it was read at start.
    SB_SAVETONETCLIPBOARD->setEnabled(!m_netPath.isEmpty());
    SB_LOADFROMNETCLIPBOARD->setEnabled(!m_netPath.isEmpty());

    connect(SB_SAVETEXT, &QToolButton::clicked, this, &TForm_ClipboardMonitor::SB_SAVETEXTClick);
    connect(SB_SAVEIMage, &QToolButton::clicked, this, &TForm_ClipboardMonitor::SB_SAVEIMageClick);
    connect(SB_PRINTTEXT, &QToolButton::clicked, this, &TForm_ClipboardMonitor::SB_PRINTTEXTClick);
    connect(SB_SAVETONETCLIPBOARD, &QToolButton::clicked, this, &TForm_ClipboardMonitor::SAVETONETCLIPBOARD);
    connect(SB_LOADFROMNETCLIPBOARD, &QToolButton::clicked, this, &TForm_ClipboardMonitor::LOADFROMNETCLIPBOARD);
    connect(SB_KONVERT_NA_TEXT, &QToolButton::clicked, this, &TForm_ClipboardMonitor::CLIPBOARD_CONVERT_NA_TEXT);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TForm_ClipboardMonitor::clipboardChanged);
    // Called once by hand so that the page and the buttons fit the clipboard before its first
    // change.
    clipboardChanged();
}

void TForm_ClipboardMonitor::clipboardChanged() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const bool text = data && data->hasText();
    const bool image = data && data->hasImage();
    SB_SAVETEXT->setEnabled(text);
    SB_PRINTTEXT->setEnabled(text);
    SB_SAVEIMage->setEnabled(image);
    // HTML comes before plain text, and an image is shown only when there is no text at all.
    // m_shown records which of the four cases was taken.
    if (data && data->hasHtml()) {
        m_text->setHtml(data->html());
        m_viewer->setCurrentIndex(0);
        m_shown = QStringLiteral("html");
    } else if (text) {
        m_text->setPlainText(data->text());
        m_viewer->setCurrentIndex(0);
        m_shown = QStringLiteral("text");
    } else if (image) {
        // imageData is a QVariant, and its QImage is converted to a pixmap for the label.
        m_image->setPixmap(QPixmap::fromImage(qvariant_cast<QImage>(data->imageData())));
        m_viewer->setCurrentIndex(1);
        m_shown = QStringLiteral("image");
    } else {
        m_viewer->setCurrentIndex(2);
        m_shown = QStringLiteral("empty");
    }
}

void TForm_ClipboardMonitor::SAVETONETCLIPBOARD() {
    // Only text goes to the network clipboard; with an image alone the click does nothing, without
    // a message.
    if (m_netPath.isEmpty() || !clipboardHasText())
        return;
    // The plain text is sent, so HTML formatting does not reach the shared file.
    const QString error = SaveNetClipboardFile(m_netPath, QGuiApplication::clipboard()->text());
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
}

void TForm_ClipboardMonitor::LOADFROMNETCLIPBOARD() {
    if (m_netPath.isEmpty())
        return;
    QString text;
    const QString error = LoadNetClipboardFile(m_netPath, &text);
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    // An empty shared file is nothing to take: the clipboard keeps what it has.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TForm_ClipboardMonitor::CLIPBOARD_CONVERT_NA_TEXT() {
    if (!clipboardHasText())
        return;
    // setText replaces every format the clipboard held with the plain text alone.
    QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text());
}

bool TForm_ClipboardMonitor::SaveTextTo(const QString &path) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The text is written as UTF-8 through QSaveFile, so the target is replaced only when both
        // the write and the commit succeed.
        if (WriteWhole(file, QGuiApplication::clipboard()->text().toUtf8()) && CommitWhole(file))
            return true;
    }
    // Reached after either a failed open or a failed write or commit, and shows the file's error
    // text.
    prompt().message(file.errorString(), Prompt::Kind::Error);
    return false;
}

bool TForm_ClipboardMonitor::SaveImageTo(const QString &path) {
    const QImage image = QGuiApplication::clipboard()->image();
    QSaveFile file(path);
    // The chain stops at the first failure: a null image never opens the file, and the message
    // then names the missing picture instead of a file error.
    if (!image.isNull() && file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && CommitWhole(file))
        return true;
    prompt().message(image.isNull() ? QStringLiteral("Schránka neobsahuje obrázek.") : file.errorString(), Prompt::Kind::Error);
    return false;
}

void TForm_ClipboardMonitor::PrintTo(QPrinter *printer) {
    QTextDocument document;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // HTML is printed with its formatting, and anything else as plain text.
    if (data && data->hasHtml())
        document.setHtml(data->html());
    else
        document.setPlainText(QGuiApplication::clipboard()->text());
    document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("ZORVA"));
    // The program name is used as both the document title and the print job's name.
    printer->setDocName(QStringLiteral("ZORVA"));
    document.print(printer);
}

void TForm_ClipboardMonitor::SB_SAVETEXTClick() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("txt (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The file is saved only when the dialog is accepted and gives at least one path; the first
    // path is used.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveTextTo(dialog.selectedFiles().first());
}

void TForm_ClipboardMonitor::SB_SAVEIMageClick() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("bmp (*.bmp)"));
    // BMP is the only filter offered, and a name typed without a suffix gets .bmp.
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveImageTo(dialog.selectedFiles().first());
}

void TForm_ClipboardMonitor::SB_PRINTTEXTClick() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // The print button opens the HTML page window instead of a printer dialog. Plain text is
    // escaped and wrapped in pre, so characters such as < appear as typed and the line breaks
    // stay.
    if (data && data->hasHtml())
        ShowHtmlPage(data->html(), this);
    else
        ShowHtmlPage(QStringLiteral("<html><body><pre>") + QGuiApplication::clipboard()->text().toHtmlEscaped()
                         + QStringLiteral("</pre></body></html>"),
                     this);
}
