#pragma once
#include <QList>
#include <QString>

class TSQLDATA;

// BU_PREPOCTI_ZUSTATKY: every account's debit and credit totals from its statement lines, then its
// current balance = opening balance + credits - debits. One batch; the server's error text, empty
// on success.
QString BU_PREPOCTI_ZUSTATKY(TSQLDATA &db);

// The balance of an account after each of its statements, statements in the order of their
// first day and number.
struct StatementBalance {
    int statement = 0;
    qint64 hundredths = 0;
};
// *found is false when the account does not exist.
QList<StatementBalance> StatementBalances(TSQLDATA &db, int buId, bool *found = nullptr);

QString BalancesRecomputedText();
