/*
 * Runs a query and collects every row as a hash of fields keyed by upper-case column name.
 */
#include "invoicingsql.h"

#include "data/sqldata.h"

QList<SqlRow> QueryRows(TSQLDATA &db, const QString &sql) {
    QList<SqlRow> rows;
    QStringList names;
    db.Query(sql, [&](const QStringList &h) { names = h; },
             [&](const QList<FieldText> &r) {
                 SqlRow row;
                 for (int i = 0; i < names.size(); ++i)
                     row.insert(names[i].toUpper(), r.value(i));
                 rows << row;
             });
    return rows;
}

SqlRow QueryFirstRow(TSQLDATA &db, const QString &sql, bool *found) {
    // The whole result is read even though only the first row is kept.
    const QList<SqlRow> rows = QueryRows(db, sql);
    if (found)
        *found = !rows.isEmpty();
    return rows.value(0);
}
