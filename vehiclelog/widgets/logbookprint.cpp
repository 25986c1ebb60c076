/*
 * Asks for print options in a dialog kept across calls, then builds the chosen car's log book as
 * HTML and shows it. The page is built by reading trips, composing the book and rendering it.
 */
#include "logbookprint.h"

#include "data/inifile.h"
#include "dialogkjtisk.h"
#include "printing/widgets/htmlprintwindow.h"
#include "vehiclelog/tripentry.h"

#include <QPointer>

QString LogBookPage(TSQLDATA &db, const LogBookOptions &options) {
    return LogBookHtml(ComposeLogBook(ReadLogBookTrips(db, options), options), options);
}

bool PrintLogBook(TSQLDATA &db, const IniFile *ini, QWidget *parent, const std::function<void(const QString &)> &showPage) {
    // One dialog per window for the whole run, so the titles, odometer and reasons typed last
    // are there again.
    static QPointer<TForm_DialogKJTisk> dialog;
    static QPointer<QWidget> owner;
    static TSQLDATA *ownerDb = nullptr;
    // A new dialog is made only when none exists or the parent or database has changed. Otherwise
    // the same dialog is reloaded.
    if (!dialog || owner != parent || ownerDb != &db) {
        delete dialog;
        dialog = CreateLocalised<TForm_DialogKJTisk>(db, TForm_DialogKJTisk::Mode::PrintedBook, parent);
        owner = parent;
        ownerDb = &db;
    } else {
        dialog->Reload();
    }
    dialog->exec();
    // Cancel, or a car id of zero or below, prints nothing.
    if (!dialog->Confirmed() || dialog->CarId() <= 0)
        return false;
    LogBookOptions options = dialog->Options();
    // Overrides whatever test mode the dialog gave. With no configuration, test mode is off.
    options.testMode = ini && DistanceTestMode(*ini);
    const QString html = LogBookPage(db, options);
    if (showPage)
        showPage(html);
    else
        ShowHtmlPage(html, parent);
    return true;
}
