#pragma once
#include "vehiclelog/logbook.h"

#include <QString>
#include <functional>

class IniFile;
class QWidget;
class TSQLDATA;

// "Tisk přehledu jízd": the print dialog with all its inputs; after OK with a car chosen, the
// book of that car goes to the print window. The test mode comes from the configuration.
// showPage is the print window (replaceable in tests); false when nothing was printed.
bool PrintLogBook(TSQLDATA &db, const IniFile *ini, QWidget *parent,
                  const std::function<void(const QString &html)> &showPage = {});
// The page of a chosen book.
QString LogBookPage(TSQLDATA &db, const LogBookOptions &options);
