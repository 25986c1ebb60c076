#pragma once
#include <QDate>
#include <QList>
#include <QString>

// The tables that go to the web shop, in the order they are sent. Code tables and manufacturers
// replace the web's rows; goods are only added when their number is not on the web yet.
struct WebExportStep {
    const char *source;     // our table
    const char *webName;    // the web's table, without the target's prefix
    const char *columns;    // select list; nullptr for the goods' list, which carries the export day
    bool distinct;
    const char *condition;  // the where clause, or ""
    const char *join;       // a second table in the from clause, or nullptr
    bool addMissing;
    const char *key;        // add mode: the web's key column
};

inline constexpr int kWebExportStepCount = 11;
extern const WebExportStep kWebExportPlan[kWebExportStepCount];

// Rows read from our database per query; the pages are ordered by the key, so they read every
// row exactly once.
inline constexpr int kWebPageSize = 1000;

// " and (ZB_SKLAD_ID in (1,2)) ", or "" for no stores (all stores go out).
QString WebStoreCondition(const QList<int> &storeIds);
// The goods' select list; the publication day is the export day.
QString WebGoodsColumns(const QDate &exportDay);
QString WebStepColumns(const WebExportStep &step, const QDate &exportDay);
// The step's where clause, with the store condition for the goods.
QString WebStepCondition(const WebExportStep &step, const QString &storeCondition);
QString WebCountStatement(const WebExportStep &step, const QString &storeCondition);
// pageSize 0 reads every row in one query.
QString WebPageStatement(const WebExportStep &step, const QString &storeCondition, const QDate &exportDay, int pageSize, int page);
// A prefix is part of a table name: letters, digits and "_" only.
bool IsValidWebPrefix(const QString &prefix);
QString WebTableName(const QString &prefix, const WebExportStep &step);
// Add mode: the statement that reads the keys already on the web.
QString WebKeyStatement(const QString &prefix, const WebExportStep &step);
