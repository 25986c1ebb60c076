#include "logbookprint.h"

#include "data/inifile.h"
#include "dialogkjtisk.h"
#include "printing/widgets/htmlprintwindow.h"
#include "vehiclelog/tripentry.h"

#include <memory>

QString LogBookPage(TSQLDATA &db, const LogBookOptions &options) {
    return LogBookHtml(ComposeLogBook(ReadLogBookTrips(db, options), options), options);
}

bool PrintLogBook(TSQLDATA &db, const IniFile *ini, QWidget *parent, const std::function<void(const QString &)> &showPage) {
    std::unique_ptr<TForm_DialogKJTisk> dialog(CreateLocalised<TForm_DialogKJTisk>(db, TForm_DialogKJTisk::Mode::PrintedBook, parent));
    dialog->exec();
    if (!dialog->Confirmed() || dialog->CarId() <= 0)
        return false;
    LogBookOptions options = dialog->Options();
    options.testMode = ini && DistanceTestMode(*ini);
    dialog.reset();
    const QString html = LogBookPage(db, options);
    if (showPage)
        showPage(html);
    else
        ShowHtmlPage(html, parent);
    return true;
}
