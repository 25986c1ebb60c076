/*
 * Describes the web shop export plan and turns each step into the SQL text run against our
 * database: the store filter, the select list, the count query, one page of a row query, and the
 * add mode's key query on the web. A step's `source`, `join`, `columns` and `condition` are pasted
 * into the statements verbatim. Only the prefix can be checked with `IsValidWebPrefix`;
 * `WebTableName` and `WebKeyStatement` concatenate it without checking.
 */
#include "webexportplan.h"

#include <QRegularExpression>

// Nine code tables come first and are copied whole or by a fixed column list. The manufacturers
// follow: they are joined to the goods, so only manufacturers named by some goods row go out. The
// goods come last. The goods step is the only one with `addMissing` set, so it alone gets the
// store condition and add mode on `zb_cislo`.
const WebExportStep kWebExportPlan[kWebExportStepCount] = {
    {"zb_velikost", "zb_velikost", "*", false, "", nullptr, false, nullptr},
    {"zb_urceni", "zb_urceni", "ZB_URCENI_ID,POPIS,PRIORITA", false, "", nullptr, false, nullptr},
    {"zb_stav", "zb_stav", "*", false, "", nullptr, false, nullptr},
    {"zb_sklad", "zb_sklad", "ZB_SKLAD_ID,POPIS,PRIORITA", false, "", nullptr, false, nullptr},
    {"zb_mj", "zb_mj", "*", false, "", nullptr, false, nullptr},
    {"zb_material", "zb_material", "*", false, "", nullptr, false, nullptr},
    {"zb_kategorie", "zb_kategorie", "*", false, "", nullptr, false, nullptr},
    {"zb_druh", "zb_druh", "ZB_DRUH_ID,POPIS,PRIORITA", false, "", nullptr, false, nullptr},
    {"zb_barva", "zb_barva", "*", false, "", nullptr, false, nullptr},
    {"ADRESAR_ZAKL", "zb_vyrobce", "ADRESAR_ZAKL.ADRESAR_ZAKL_ID as ZB_VYROBCE_ID,ADRESAR_ZAKL.NAZEV as POPIS", true,
     "where (ADRESAR_ZAKL.ADRESAR_ZAKL_ID=ZB_ZBOZI.VYROBCE_ID)", "zb_zbozi", false, nullptr},
    {"zb_zbozi", "clanek", nullptr, false, " WHERE ((JF_ID is null) or (JF_ID=0)) and ((JF_PF_ID is null) or (JF_PF_ID=0)) ", nullptr, true,
     "zb_cislo"},
};

// An empty list gives an empty string, so no store filter is added. For example, {3} gives " and
// (ZB_SKLAD_ID in (3)) ", with a leading "and" because it is appended to the step's own where
// clause.
QString WebStoreCondition(const QList<int> &storeIds) {
    if (storeIds.isEmpty())
        return {};
    QStringList ids;
    for (int id : storeIds)
        ids << QString::number(id);
    return QStringLiteral(" and (ZB_SKLAD_ID in (") + ids.join(QLatin1Char(',')) + QStringLiteral(")) ");
}

QString WebGoodsColumns(const QDate &exportDay) {
    return QStringLiteral("CISLO as ZB_CISLO,NAZEV,VYROBCE_ID as ZB_VYROBCE_ID,ZB_MJ_ID,ZB_URCENI_ID,ZB_MATERIAL_ID,ZB_BARVA_ID,"
                          "ZB_KATEGORIE_ID,ZB_DRUH_ID,ZB_VELIKOST_ID,ZB_STAV_ID,ZB_SKLAD_ID,POCET as ZB_POCET,"
                          "POPIS_ZBOZI as ZB_POPIS_ZBOZI,HMOTNOST as ZB_HMOTNOST,P_ZARUKA as ZB_ZARUKA,P_CENA as ZB_CENA,"
                          "P_CENA as ZB_CENA_S_DPH,POPIS_ZBOZI as TEXT_ZACATEK,\"1\" as ZB,CISLO as LINK,\"")
           + exportDay.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00\" as DAT_VYDANI");
}

QString WebStepColumns(const WebExportStep &step, const QDate &exportDay) {
    // A null `columns` entry selects the goods list, which carries the export day as DAT_VYDANI.
    return step.columns ? QLatin1String(step.columns) : WebGoodsColumns(exportDay);
}

QString WebStepCondition(const WebExportStep &step, const QString &storeCondition) {
    // Steps without `addMissing` ignore the store condition, so code tables and manufacturers
    // always go out for every store.
    QString condition = QLatin1String(step.condition);
    if (step.addMissing)
        condition += storeCondition;
    return condition;
}

namespace {
QString fromClause(const WebExportStep &step) {
    QString from = QLatin1String(step.source);
    // Only the manufacturer step has a join, which gives "ADRESAR_ZAKL,zb_zbozi"; the pairing is
    // done by that step's where clause.
    if (step.join)
        from += QLatin1Char(',') + QLatin1String(step.join);
    return from;
}
}

QString WebCountStatement(const WebExportStep &step, const QString &storeCondition) {
    const QString condition = WebStepCondition(step, storeCondition);
    // "select distinct count(*)" counts the joined rows, not the distinct ones: a manufacturer
    // with three goods counted three times.
    if (step.distinct)
        return QStringLiteral("Select count(*) from (Select distinct ") + QLatin1String(step.columns) + QStringLiteral(" from ")
               + fromClause(step) + QLatin1Char(' ') + condition + QStringLiteral(");");
    // Non-distinct steps count the rows of the plain from and where, matching what
    // `WebPageStatement` reads.
    return QStringLiteral("Select count(*) from ") + fromClause(step) + QLatin1Char(' ') + condition + QLatin1Char(';');
}

QString WebPageStatement(const WebExportStep &step, const QString &storeCondition, const QDate &exportDay, int pageSize, int page) {
    QString limit;
    // The offset is computed in 64 bits so that a large page number times the page size cannot
    // overflow int. For example, size 1000 and page 2 give "first 1000 SKIP 2000". A size of 0 or
    // less adds no limit.
    if (pageSize > 0)
        limit = QStringLiteral("first %1 SKIP %2").arg(pageSize).arg(qint64(page) * pageSize);
    // The sort column is built from the source name plus "_id", for example "zb_zbozi_id" or
    // "ADRESAR_ZAKL_id". A stable order is what keeps consecutive pages from overlapping.
    return QStringLiteral("Select ") + limit + (step.distinct ? QStringLiteral(" distinct ") : QStringLiteral(" ")) + WebStepColumns(step, exportDay)
           + QStringLiteral(" from ") + fromClause(step) + QLatin1Char(' ') + WebStepCondition(step, storeCondition) + QStringLiteral(" order by ")
           + QLatin1String(step.source) + QStringLiteral("_id;");
}

bool IsValidWebPrefix(const QString &prefix) {
    // The "*" accepts the empty string, so no prefix at all is valid.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]*$"));
    return re.match(prefix).hasMatch();
}

QString WebTableName(const QString &prefix, const WebExportStep &step) { return prefix + QLatin1String(step.webName); }

QString WebKeyStatement(const QString &prefix, const WebExportStep &step) {
    return QStringLiteral("select ") + QLatin1String(step.key) + QStringLiteral(" from ") + WebTableName(prefix, step) + QLatin1Char(';');
}
