/*
 * Keeps account balances of BU in step with the statement lines in BU_VYPIS. One function has the
 * engine recompute every account's totals and balance in place. The other rebuilds an account's
 * balance after each statement in memory, in exact hundredths, from the opening balance and the
 * summed lines.
 */
#include "balances.h"

#include "data/sqldata.h"
#include "statementpairing.h"

QString BalancesRecomputedText() { return QStringLiteral("Všechny zůstatky v účtech byly přepočteny."); }

// Both updates go in one list, and the second reads the CELKEM_KREDIT and CELKEM_DEBET the first
// has just written, so their order matters.
QString BU_PREPOCTI_ZUSTATKY(TSQLDATA &db) {
    // The sums stay inside the engine: no decimal text of this station's locale travels back.
    return db.ExecSQLList(
        {QStringLiteral("update BU set CELKEM_DEBET=(select coalesce(sum(BU_VYPIS.CASTKA_DEBET),0) from BU_VYPIS where BU_VYPIS.BU_ID=BU.BU_ID),"
                        "CELKEM_KREDIT=(select coalesce(sum(BU_VYPIS.CASTKA_KREDIT),0) from BU_VYPIS where BU_VYPIS.BU_ID=BU.BU_ID);"),
         QStringLiteral("update BU set AKTUALNI_STAV=coalesce(POCATECNI_STAV,0)+CELKEM_KREDIT-CELKEM_DEBET;")});
}

QList<StatementBalance> StatementBalances(TSQLDATA &db, int buId, bool *found) {
    const QString id = QString::number(buId);
    const bool exists = db.SelectInt(QStringLiteral("Select count(*) from BU where BU_ID=") + id + QLatin1Char(';')) == 1;
    if (found)
        *found = exists;
    if (!exists)
        return {};
    // The running total in hundredths starts from the opening balance, with NULL read as 0.
    qint64 balance = HundredthsOfText(db.SelectStr(QStringLiteral("Select coalesce(POCATECNI_STAV,0) from BU where BU_ID=") + id + QLatin1Char(';')));
    QList<StatementBalance> result;
    db.Query(QStringLiteral("Select PORADOVE_CISLO,coalesce(sum(CASTKA_KREDIT),0),coalesce(sum(CASTKA_DEBET),0) from BU_VYPIS where BU_ID=")
                 + id + QStringLiteral(" group by PORADOVE_CISLO order by min(DATUM),PORADOVE_CISLO"),
             {}, [&](const QList<FieldText> &row) {
                 // Each statement adds its credits and subtracts its debits: an opening 1000.00
                 // (100000) with credits 200.00 and debits 50.25 gives 100000 + 20000 - 5025 =
                 // 114975 after that statement.
                 balance += HundredthsOfText(row.at(1).text) - HundredthsOfText(row.at(2).text);
                 result << StatementBalance{row.at(0).text.toInt(), balance};
             });
    return result;
}
