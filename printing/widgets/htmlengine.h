#pragma once
#include "printing/pagesetup.h"

#include <QPageLayout>
#include <QString>
#include <QUrl>

class QWebEnginePage;

// The HTML engine of every printout is Qt WebEngine (Chromium): it lays out the CSS positions in
// millimetres that label sheets and forms rely on.

// Call before the first page is made. The engine's sandbox refuses to start for root, so it is
// switched off then (QTWEBENGINE_DISABLE_SANDBOX); a value already in the environment wins.
void PrepareHtmlEngine();

// The layout of the page set-up (paper, orientation, margins in millimetres).
QPageLayout PageLayoutOf(const PageSetup &setup);
PageSetup PageSetupOf(const QPageLayout &layout, const PageSetup &kept);

// Loads a page file into page: files named .html/.htm by their address, any other name (the
// filled form ends in ".$$$") by content with the file's folder as the base address.
void LoadHtmlFile(QWebEnginePage &page, const QString &path);

// Renders the page file into a PDF file, waiting for the engine (needs a QApplication).
// False with *error set when the page cannot be loaded or the PDF not written.
bool RenderHtmlToPdf(const QString &htmlPath, const QString &pdfPath, const QPageLayout &layout, QString *error = nullptr,
                     int timeoutMs = 60000);
