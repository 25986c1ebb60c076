#pragma once
#include "localisation/widgets/formlokalizace.h"
#include "printing/pagesetup.h"

#include <QDialog>
#include <QPageLayout>

class QPrinter;
class QPushButton;
class QWebEngineView;

// The HTML print window: shows a page file and prints it, previews it, saves it, sets up the
// page and writes it as PDF, all through the one HTML engine (htmlengine.h).
class THtmlPrintWindow : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    THtmlPrintWindow(const QString &path, bool immediatePrint, QWidget *parent = nullptr);
    ~THtmlPrintWindow() override;

    QString Path() const { return m_path; }
    bool IsLoaded() const { return m_loaded; }
    // Waits until the page has loaded (or failed); true when it is shown.
    bool WaitForLoad(int timeoutMs = 60000);
    QPageLayout PageLayout() const;
    void SetPageSetup(const PageSetup &setup) { m_setup = setup; }

    // Each waits for the engine and returns whether it succeeded.
    bool PrintTo(QPrinter *printer);
    bool SavePdf(const QString &pdfPath);
    bool SavePage(const QString &targetPath);

    // The buttons: each asks what it needs and then does its work.
    void Print();          // "Tisk": the print dialog, then the printer
    void Preview();        // "Náhled tisku"
    void SaveAs();         // "Uložit"
    void PageSetupClick(); // "Vzhled stránky"
    void PdfClick();       // "Do PDF"

    QWebEngineView *View() const { return m_view; }

Q_SIGNALS:
    void pageReady(bool ok);

private:
    void loaded(bool ok);

    QString m_path;
    bool m_immediate;
    bool m_loaded = false;
    bool m_finished = false;
    PageSetup m_setup;
    QWebEngineView *m_view;
};

// Opens the window modally on the page file. With immediatePrint the print dialog comes as soon
// as the page has loaded and the window closes after printing. The window is destroyed when
// it closes; the file is left to the caller.
void ShowHtmlPrintWindow(const QString &path, bool immediatePrint, QWidget *parent = nullptr);

// Writes html to a temporary page in the private folder, shows it and deletes it afterwards.
void ShowHtmlPage(const QString &html, QWidget *parent = nullptr, bool immediatePrint = false);
