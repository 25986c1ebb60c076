#pragma once
#include <QDate>
#include <QList>
#include <QString>

class TSQLDATA;

// The statement overview: for each chosen account its lines of a period, by date and/or summed by
// payment kind, as HTML tables with subtotals and totals.
enum class StatementOverviewKind { Both = 0, ByKind = 1, ByDate = 2 };

// An invalid from or to is the widest period on that side. No accounts chosen means every account.
QString StatementOverviewHtml(TSQLDATA &db, const QDate &from, const QDate &to, const QList<int> &accounts,
                              StatementOverviewKind kind);

// Every account as id and description, in the order the choice list shows them.
QList<QPair<int, QString>> OverviewAccounts(TSQLDATA &db);
