/*
 * Assembles the task SELECT by hand. It adds an optional head with the columns, then joins that
 * depend on the category mode, then a where part made from the optional category condition and the
 * user's read filter, and finally an order clause only when columns are given.
 */
#include "taskquery.h"

#include "eventquery.h"

#include "security/rights.h"

#include <QStringList>

QString TaskQuery(const QString &columns, const QString &categoryList, bool mainCategoryMode) {
    const QString keys = NormalisedKeyList(categoryList);
    QString out;
    if (!columns.isEmpty())
        out = (mainCategoryMode ? QStringLiteral("Select ") : QStringLiteral("Select distinct ")) + columns + QStringLiteral(" from ukoly ");
    QString linkAlias;
    if (mainCategoryMode) {
        out += QStringLiteral(" left join ukoly_kat on (ukoly.ukoly_id=ukoly_kat.ukoly_id) and (ukoly_kat.hlavni=1)"
                              " left join ku_c_kat on (ukoly_kat.ku_c_kat_id=ku_c_kat.ku_c_kat_id)");
        linkAlias = QStringLiteral("ku_c_kat");
    } else {
        out += QStringLiteral(" left join ukoly_kat ukoly_kat1 on (ukoly.ukoly_id=ukoly_kat1.ukoly_id) left join ukoly_kat ukoly_kat2 on "
                              "(ukoly.ukoly_id=ukoly_kat2.ukoly_id) and (ukoly_kat2.hlavni=1)"
                              " left join ku_c_kat on (ukoly_kat2.ku_c_kat_id=ku_c_kat.ku_c_kat_id)");
        linkAlias = QStringLiteral("ukoly_kat1");
    }
    QStringList conditions;
    if (!keys.isEmpty())
        conditions << QStringLiteral("((") + linkAlias + QStringLiteral(".ku_c_kat_id is null) or (") + linkAlias
                          + QStringLiteral(".ku_c_kat_id in (") + keys + QStringLiteral(")))");
    // The read filter comes as " and (...)": only its condition is kept.
    const QString rights = ReadFilter(QStringLiteral("ukoly"), false).trimmed();
    // " and (x)" trims to "and (x)", and the text after its first space is "(x)". A filter without
    // a space gives indexOf -1, so the whole text is kept.
    conditions << rights.mid(rights.indexOf(QLatin1Char(' ')) + 1);
    out += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    if (!columns.isEmpty())
        out += QStringLiteral(" order by ukoly.DATUM,ukoly.CAS_DO,ukoly.NAZEV;");
    return out;
}

QString TaskListColumns() {
    return QStringLiteral("ukoly.ukoly_id,ukoly.DATUM,ukoly.CAS_DO,ukoly.AKTIVNI,ku_c_kat.ku_c_kat_barva,ku_c_kat.ku_c_kat_nazev,ukoly.NAZEV");
}
