/*
 * Keeps the goods of an invoice being put together and writes the invoice. QuickInvoiceCore holds
 * the chosen items, one memo line per item, and running selling and purchase totals, which AddItem
 * and RemoveItem keep in step. Create settles a free invoice number and a new key inside a section
 * reserving JF. It then inserts the invoice and binds the goods to it through CreateStatements'
 * batch, and on success it empties the items, memo and totals. AssignProformaGoods separately
 * moves goods from pro forma invoices to the invoices made from them.
 */
#include "quickinvoice.h"

#include "business/invoicing/invoicenumbers.h"
#include "business/invoicing/invoicesettings.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"

namespace {

QString money(double v) { return QString::number(v, 'f', 2); }
// A list left without a choice: NULL, which the code lists' foreign keys accept.
QString idOrNull(int id) { return id > 0 ? QString::number(id) : QStringLiteral("NULL"); }

// P_CENA is read as the selling price and N_CENA as the purchase price. A read error or a missing
// row returns false and leaves every output untouched.
bool readItem(TSQLDATA &db, int goodsId, QString *number, QString *name, double *selling, double *purchase) {
    QString row;
    try {
        row = db.SelectRow(QStringLiteral("Select CISLO,P_CENA,N_CENA,NAZEV from ZB_ZBOZI where (ZB_ZBOZI_ID=") + QString::number(goodsId) + QStringLiteral(");"),
                           QStringLiteral("\x1f"));
    } catch (const SqlReadError &) {
        return false;
    }
    if (row.isEmpty())
        return false;
    const QStringList f = row.split(QChar(0x1f));
    *number = f.value(0).trimmed();
    *selling = f.value(1).trimmed().toDouble();
    *purchase = f.value(2).trimmed().toDouble();
    *name = f.value(3).trimmed();
    return true;
}

}  // namespace

QString QuickInvoiceCore::NextNumber(int type) const { return NextIssuedNumber(m_db, type); }

bool QuickInvoiceCore::AddItem(int goodsId) {
    // Rejected without a read: ids of 0 or less and goods already on the invoice.
    if (goodsId <= 0)
        return false;
    for (const Item &i : std::as_const(m_items)) {
        if (i.goodsId == goodsId)
            return false;
    }
    QString number, name;
    double selling = 0, purchase = 0;
    if (!readItem(m_db, goodsId, &number, &name, &selling, &purchase))
        return false;
    // A memo holding a single empty line is emptied first, so the first item does not follow a
    // blank line.
    if (m_memo.size() == 1 && m_memo.first().isEmpty())
        m_memo.clear();
    // The selling price is shown with two decimals, e.g. "A12 - Chair - 1500.00Kč".
    m_memo << number + QStringLiteral(" - ") + name + QStringLiteral(" - ") + money(selling) + QStringLiteral("Kč");
    m_selling += selling;
    m_purchase += purchase;
    m_items << Item{goodsId, number + QStringLiteral(" - ") + name, selling, purchase};
    return true;
}

void QuickInvoiceCore::RemoveItem(int index) {
    if (index < 0 || index >= m_items.size())
        return;
    const Item item = m_items.takeAt(index);
    QString number, name;
    double selling = item.selling, purchase = item.purchase;
    // The prices are read again and subtracted as the database now holds them. If the read fails,
    // readItem leaves in place the values stored by AddItem.
    readItem(m_db, item.goodsId, &number, &name, &selling, &purchase);
    m_selling -= selling;
    m_purchase -= purchase;
    // Tiny remainders of binary arithmetic would show as "-0.00".
    if (m_items.isEmpty())
        m_selling = m_purchase = 0;
}

// With no purchase total the percentage is 100 whatever the profit; otherwise it is profit() over
// the purchase total, times 100.
double QuickInvoiceCore::profitPercent() const { return m_purchase == 0 ? 100.0 : profit() / m_purchase * 100.0; }

QStringList QuickInvoiceCore::CreateStatements(const Header &h, int key, int supplierId, int userId) const {
    // An invalid due date is written as NULL. The issue date fills both the issue and the
    // taxable-supply date columns, and the selling total fills all three total columns.
    const QString issued = DateToSQL(h.issued), due = h.due.isValid() ? DateToSQL(h.due) : QStringLiteral("NULL");
    const QString user = QString::number(userId);
    const QStringList values = {QString::number(key), QString::number(h.type), QuoteStr(h.number.trimmed()), QuoteStr(h.order), QString::number(h.customerId),
                                QString::number(supplierId), issued, issued, due, money(m_selling), money(m_selling), money(m_selling),
                                idOrNull(h.paymentFormId), QuoteStr(QString()), QuoteStr(memo()), money(m_purchase), money(profit()),
                                money(profitPercent()), user, QStringLiteral("CURRENT_TIMESTAMP"), user, QStringLiteral("CURRENT_TIMESTAMP"),
                                QString::number(h.rights[0]), QString::number(h.rights[1]), QString::number(h.rights[2]), QString::number(h.rights[3]),
                                QStringLiteral("NULL"), QuoteStr(QString()), QuoteStr(QString())};
    QStringList batch;
    // The values list covers the columns up to POZNAMKA_NAKLADY, and the literals appended after
    // it fill ZAKLAD_1 through ODBERATEL_STREDISKO_ID in order.
    batch << QStringLiteral("INSERT INTO JF (JF_ID, TYP_DOKLADU,CISLO,ZAKAZKA,ODBERATEL_ID,DODAVATEL_ID,DATUM_VYSTAVENI,DATUM_ZDANITELNEHO_PLNENI,DATUM_SPLATNOSTI,"
                            "ZAKLAD_0,ZAKLAD_CELKEM,S_DPH_CELKEM,C_FORMA_UHRADY_ID,POZNAMKA_OBECNA,TEXT_FAKTURY,NAKLADY,ZISK_CASTKA,ZISK_PROC,VYTVORIL_KDO,"
                            "VYTVORIL_KDY,EDITOVAL_KDO,EDITOVAL_KDY,F_CIST,F_EDITOVAT,F_SMAZAT,F_ADMINISTROVAT,DATUM_ZAPLACENI,POZNAMKA_ZAPLACENI,POZNAMKA_NAKLADY,"
                            "ZAKLAD_1,ZAKLAD_2,PROCENTO_1,PROCENTO_2,DPH_1,DPH_2,DPH_CELKEM,PROVIZE_CASTKA,Z_PROFORMY_ID,POZNAMKA_PROVIZE,PROVIZE_ADRESA_ID,"
                            "BU_VYPIS_ID,C_ZPUSOB_PLATBY_ID,ODBERATEL_KORESP_ID,ODBERATEL_STREDISKO_ID) VALUES(") +
                 values.join(QLatin1Char(',')) + QStringLiteral(",0,0,0,0,0,0,0,0,0,") + QuoteStr(QString()) + QStringLiteral(",0,0,NULL,0,0)");
    // Type 0 binds goods through JF_ID and any other type through JF_PF_ID. The trailing comma
    // joins this to the SET list.
    const QString binding = (h.type == 0 ? QStringLiteral("JF_ID=") : QStringLiteral("JF_PF_ID=")) + QString::number(key) + QLatin1Char(',');
    // Only rows whose SLUZBY is 0 or NULL are updated; other rows stay unbound.
    for (const Item &i : m_items)
        batch << QStringLiteral("update ZB_ZBOZI set ") + binding + QStringLiteral(" ODBERATEL_ID=") + QString::number(h.customerId) + QStringLiteral(",P_DATUM=") + issued +
                     QStringLiteral(",ZB_SKLAD_ID=") + idOrNull(h.storeId) + QStringLiteral(",ZAKAZKA=") + QuoteStr(h.order) +
                     QStringLiteral(" where (ZB_ZBOZI_ID=") + QString::number(i.goodsId) + QStringLiteral(") and ((SLUZBY=0) or (SLUZBY is null));");
    return batch;
}

QString QuickInvoiceCore::Create(const Header &header, QString *usedNumber, QString *nextNumber, int *newId) {
    // The number may change below, so a copy is used, and the number finally written is reported
    // through usedNumber.
    Header h = header;
    if (h.number.trimmed().isEmpty())
        return QStringLiteral("Zadejte číslo faktury !");
    // The supplier comes from JF_CONF and is read before the reserved section.
    const int supplier = m_db.SelectInt(QStringLiteral("Select DODAVATEL_ID from JF_CONF;"));
    const int user = Session::currentUserId();
    int key = 0;
    QString failure;
    bool exhausted = false;
    // The number is settled inside the section that holds the invoice table: no other station
    // can write one meanwhile, so a taken number moves on to the next free one at once. Drawing
    // it again outside let a busy station take every next number first.
    const QString txError = m_db.RunReserved(QStringLiteral("JF"), [&](TDataModuleIb::Transaction &tx) {
        QString e;
        const QString type = QString::number(h.type);
        // Each pass tests the current number and moves on if it is taken. A query error ends the
        // section with that error.
        for (int step = 0;; ++step) {
            const int count = tx.selectInt(QStringLiteral("Select count(*) from JF where (TYP_DOKLADU=") + type + QStringLiteral(") and (CISLO=") +
                                               QuoteStr(h.number.trimmed()) + QStringLiteral(")"),
                                           &e);
            if (!e.isEmpty()) {
                failure = e;
                return false;
            }
            if (count == 0)
                break;
            // Another station wrote this number first: the next one after the last written.
            QString next = NextDocumentNumber(
                tx.selectStr(QStringLiteral("Select FIRST 1 cislo from JF where (TYP_DOKLADU=") + type + QStringLiteral(") order by JF_ID DESC ;"), &e)
                    .trimmed());
            if (!e.isEmpty()) {
                failure = e;
                return false;
            }
            // The last written may be an older, smaller number typed by hand: then the one after
            // the taken number.
            if (next == h.number.trimmed() || next.isEmpty())
                next = NextDocumentNumber(h.number.trimmed());
            // No progress, or more than 1000 steps, ends with the "already exists" message naming
            // the last number tried.
            if (next == h.number.trimmed() || next.isEmpty() || step >= 1000) {
                exhausted = true;
                return false;
            }
            h.number = next;
        }
        // Drawn inside the section, so the keys follow the order in which the numbers were
        // written and "the last written" (the highest key) is the last number indeed.
        key = m_db.GenId(QStringLiteral("GEN_JF_ID"));
        for (const QString &s : CreateStatements(h, key, supplier, user)) {
            failure = tx.exec(s);
            if (!failure.isEmpty())
                return false;
        }
        return true;
    });
    if (exhausted)
        return QStringLiteral("Číslo faktury ") + h.number.trimmed() + QStringLiteral(" již existuje !");
    if (!failure.isEmpty() || !txError.isEmpty())
        return failure.isEmpty() ? txError : failure;
    // On success only, others are told of the change and a new transaction begins. The outputs are
    // then set, and the collected items and totals are cleared for the next invoice.
    m_db.NotifyChange();
    m_db.RestartTransaction();
    if (usedNumber)
        *usedNumber = h.number.trimmed();
    if (nextNumber)
        *nextNumber = NextNumber(h.type);
    if (newId)
        *newId = key;
    m_items.clear();
    m_memo.clear();
    m_selling = m_purchase = 0;
    return {};
}

// For each invoice made from a pro forma (Z_PROFORMY_ID not 0), moves the goods bound to that pro
// forma to the invoice and the given store. Rows are taken in CISLO order, and a NULL pro forma id
// parses as 0 and is skipped.
QString AssignProformaGoods(TSQLDATA &db, int storeId, const std::function<void(int, int)> &progress) {
    QStringList rows;
    db.SelectList(QStringLiteral("Select CISLO,JF_ID,Z_PROFORMY_ID from JF order by CISLO;"), false, rows, QStringLiteral("\x1f"));
    for (int i = 0; i < rows.size(); ++i) {
        const int invoice = rows[i].section(QChar(0x1f), 1, 1).trimmed().toInt();
        const int proforma = rows[i].section(QChar(0x1f), 2, 2).trimmed().toInt();
        if (proforma != 0) {
            const QString e = db.ExecSQL(QStringLiteral("update ZB_ZBOZI set JF_ID=%1,ZB_SKLAD_ID=%2 where JF_PF_ID=%3;")
                                             .arg(QString::number(invoice), QString::number(storeId), QString::number(proforma)));
            // The first failed update ends the run and returns its text; updates made before it
            // are not undone here.
            if (!e.isEmpty())
                return e;
        }
        // Progress is reported after every row, whether or not it has a pro forma, as (rows done,
        // total rows).
        if (progress)
            progress(i + 1, int(rows.size()));
    }
    return {};
}
