#pragma once

#include <QStringList>

class QWidget;
class TSQLDATA;

// The bank page's entries of pairing, balances and the overview. Each tells the stations of
// its changes (NotifyChange) when it made any; messages go through the prompt.

// "Párování výpisů ve tvaru GPC s fakturami": files chosen in the dialog, each record confirmed in
// the pairing window. Returns the number of invoices marked paid.
int RunGpcPairing(QWidget *parent, TSQLDATA &db);
// The same for files already chosen.
int RunGpcPairingOf(QWidget *parent, TSQLDATA &db, const QStringList &paths);
// "Párování výpisů": the automatic pass; the window's caption shows "Páruji %d/%d" meanwhile.
int RunStatementPairing(QWidget *window, TSQLDATA &db);
// "Přepočet všech zůstatků".
bool RunBalanceRecalculation(QWidget *parent, TSQLDATA &db);
// "Přehled výpisů": the choices, then the report in the print window.
void ShowStatementOverview(QWidget *parent, TSQLDATA &db);
