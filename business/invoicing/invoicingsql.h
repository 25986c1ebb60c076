#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include "data/datamoduleib.h"

class TSQLDATA;

// Rows of a query by upper-case column name. Raise SqlReadError as the data layer does.
using SqlRow = QHash<QString, FieldText>;
QList<SqlRow> QueryRows(TSQLDATA &db, const QString &sql);
// The first row; an empty hash without rows.
SqlRow QueryFirstRow(TSQLDATA &db, const QString &sql, bool *found = nullptr);
inline QString RowText(const SqlRow &r, const char *column) { return r.value(QLatin1String(column)).text.trimmed(); }
inline double RowNumber(const SqlRow &r, const char *column) {
    const FieldText f = r.value(QLatin1String(column));
    return f.isNull ? 0.0 : f.text.trimmed().toDouble();
}
