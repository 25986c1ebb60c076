#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// What the administrator's console does with the database, without its window.
namespace SqlConsole {
// The console is the one place where any statement reaches the database: it is offered only when
// the configuration allows it (superadmin = 1) and only to an administrator.
bool MayOpen(int superadminSetting, bool administrator);

// A statement in a transaction of its own; the engine's error text, empty on success.
QString RunStatement(TSQLDATA &db, const QString &sql);

struct QueryResult {
    QStringList header;
    QList<QStringList> rows;
    QString error;
};
QueryResult RunQuery(TSQLDATA &db, const QString &sql);

// Tables the user may browse: the database's own table names. A name typed into the console is
// taken only when it is one of them (names cannot be quoted like values).
QStringList TableNames(TSQLDATA &db);
// The table's name upper-cased when it is one of names, otherwise empty.
QString ChosenTable(const QString &typed, const QStringList &names);

struct StructureNode {
    QString text;
    QList<StructureNode> children;
};
// The database's structure for the tree: tables with their fields (type, length, NOT NULL),
// views, generators with their values, triggers with their tables, procedures.
QList<StructureNode> Structure(TSQLDATA &db, QString *error = nullptr);
}
