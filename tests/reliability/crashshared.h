#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// What the killing parent and its writing child agree on: the rows the parent seeds and the lines
// the child prints after each commit.
namespace Crash {

constexpr int kAccountId = 1;          // BU with pairing on
constexpr int kCustomerId = 21;        // ADRESAR_ZAKL of the invoices' customer
constexpr int kSupplierId = 22;        // ADRESAR_ZAKL named in JF_CONF
constexpr int kStoreId = 1;            // ZB_SKLAD
constexpr int kGoods = 6000;           // pieces on stock, ZB_ZBOZI_ID 1..kGoods
constexpr char kAccount[] = "0000001234567890";
// Every invoice number is all digits so that a payment's variable symbol can name it.
constexpr char kFirstNumber[] = "26000001";

// Selling price of goods piece id in hundredths (the purchase price is 60 % of it).
inline qint64 goodsPrice(int id) { return 1000 + qint64(id % 97) * 137; }

// One line of a GPC statement as the bank writes it (columns fixed, Windows-1250).
struct StatementLine {
    QString counterAccount;  // 16 digits
    QString bank;            // 4 digits
    qint64 hundredths = 0;   // positive: credit (code 2), negative: debit (code 1)
    QString symbol;          // up to 10 digits
    QString specific;        // up to 10 digits: the statement's serial
    QString message;         // up to 20 characters
    QDate due;
};
QByteArray gpcText(int serial, const QDate &date, const QList<StatementLine> &lines);

// The message of line i of n of a statement: the checker counts a statement's lines by it.
QString lineMessage(int serial, int i, int n);
bool parseLineMessage(const QString &message, int *serial, int *i, int *n);

int runChild(const QStringList &args);
int runProbe(const QStringList &args);
}
