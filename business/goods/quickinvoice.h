#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TSQLDATA;

// The quick invoice from goods on stock without its window: the chosen pieces with their
// totals and the batch that creates the issued (type 0) or proforma (type 1) invoice and binds
// the pieces to it.
class QuickInvoiceCore {
public:
    struct Item {
        int goodsId = 0;
        QString text;  // CISLO " - " NAZEV
        double selling = 0, purchase = 0;
    };
    struct Header {
        int type = 1;
        QString number, order;
        int customerId = 0, paymentFormId = 0, storeId = 0;
        QDate issued, due;
        int rights[4] = {0, 0, 0, 0};
    };

    explicit QuickInvoiceCore(TSQLDATA &db) : m_db(db) {}

    // The number the type is offered: after the last document of that type.
    QString NextNumber(int type) const;

    // Adds the piece: its memo line (CISLO " - " NAZEV " - " P_CENA "Kč") and its prices; false
    // when there is no such piece or it is already on the list.
    bool AddItem(int goodsId);
    // Removes the item at the index, subtracting that item's prices read anew.
    void RemoveItem(int index);
    const QList<Item> &items() const { return m_items; }
    QString memo() const { return m_memo.join(QLatin1Char('\n')); }
    void setMemo(const QString &text) { m_memo = text.split(QLatin1Char('\n')); }

    double sellingTotal() const { return m_selling; }
    double purchaseTotal() const { return m_purchase; }
    double profit() const { return m_selling - m_purchase; }
    // profit / purchase × 100, or 100 when the purchase total is 0.
    double profitPercent() const;

    // The statements of the batch for the key.
    QStringList CreateStatements(const Header &h, int key, int supplierId, int userId) const;

    // Creates the invoice: the number is checked and the batch written in one transaction that
    // holds the invoice table, so two stations cannot write one number; when the number has been
    // taken meanwhile the next free one is drawn and the batch tried again. On success the list,
    // memo and totals are cleared, *usedNumber is the number written and *nextNumber the one the
    // type is offered now; on failure everything stays and the error text is returned.
    QString Create(const Header &h, QString *usedNumber, QString *nextNumber, int *newId = nullptr);

private:
    TSQLDATA &m_db;
    QList<Item> m_items;
    QStringList m_memo;
    double m_selling = 0, m_purchase = 0;
};

// Moves the goods of every proforma invoice settled by an issued invoice (Z_PROFORMY_ID not 0)
// onto that invoice and into the store; progress(row, rows) after each invoice. The error text of
// the first refused statement, empty on success.
QString AssignProformaGoods(TSQLDATA &db, int storeId, const std::function<void(int, int)> &progress = {});
