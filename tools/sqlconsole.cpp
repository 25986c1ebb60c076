/*
 * Backs the SQL console. It decides who may open it, runs typed statements and queries against
 * TSQLDATA, matches a typed table name, and builds a tree of user tables, views, generators,
 * triggers and procedures from the RDB$ system tables. RunQuery turns Query's header and row
 * callbacks into a QueryResult and catches SqlReadError as error text, and Structure reads through
 * rows().
 */
#include "sqlconsole.h"

#include "data/sqldata.h"
#include "data/sqltext.h"

namespace SqlConsole {

// The setting must be exactly 1 and the user an administrator. Any other setting keeps the console
// closed.
bool MayOpen(int superadminSetting, bool administrator) { return superadminSetting == 1 && administrator; }

QString RunStatement(TSQLDATA &db, const QString &sql) {
    // Blank input never reaches the database. Otherwise the text from ExecSQL is passed back as it
    // is.
    if (sql.trimmed().isEmpty())
        return QStringLiteral("Příkaz je prázdný.");
    return db.ExecSQL(sql);
}

QueryResult RunQuery(TSQLDATA &db, const QString &sql) {
    QueryResult r;
    if (sql.trimmed().isEmpty()) {
        r.error = QStringLiteral("Dotaz je prázdný.");
        return r;
    }
    try {
        db.Query(
            sql, [&r](const QStringList &header) { r.header = header; },
            [&r](const QList<FieldText> &row) {
                QStringList cells;
                cells.reserve(row.size());
                for (const FieldText &f : row)
                    cells << (f.isNull ? QStringLiteral("<null>") : f.text);
                r.rows << cells;
            });
    } catch (const SqlReadError &e) {
        r.error = e.message();
        // Rows read before the failure are dropped. A header already received stays.
        r.rows.clear();
    }
    return r;
}

QStringList TableNames(TSQLDATA &db) {
    QStringList names;
    db.ListMetadata(1, {}, {}, names);
    return names;
}

QString ChosenTable(const QString &typed, const QStringList &names) {
    // Trimmed and upper-cased before the exact match, so " orders " finds ORDERS. A name stored in
    // mixed case or not listed gives an empty string.
    const QString upper = typed.trimmed().toUpper();
    return names.contains(upper) ? upper : QString();
}

namespace {
QList<QStringList> rows(TSQLDATA &db, const QString &sql, QString *error) {
    const QueryResult r = RunQuery(db, sql);
    // Only the first error of several calls is kept, and a null pointer discards errors. Every
    // cell is trimmed, so names compare equal when Structure groups fields.
    if (!r.error.isEmpty() && error && error->isEmpty())
        *error = r.error;
    QList<QStringList> out = r.rows;
    for (QStringList &row : out)
        for (QString &cell : row)
            cell = cell.trimmed();
    return out;
}

QString typeText(const QStringList &f) {
    // f: field, type name, length, scale, precision, not null
    const QString type = f.value(1);
    QString text = f.value(0) + QStringLiteral("  ") + type;
    // Example: "NAME", "VARYING", "40" gives NAME  VARYING(40). A negative scale, such as
    // precision 15 and scale -2, gives (15,2). A null flag arrives as <null>, not "1", so it adds
    // no NOT NULL.
    if (type == QLatin1String("VARYING") || type == QLatin1String("TEXT"))
        text += QLatin1Char('(') + f.value(2) + QLatin1Char(')');
    else if (f.value(3).toInt() < 0)
        text += QStringLiteral("(") + f.value(4) + QLatin1Char(',') + QString::number(-f.value(3).toInt()) + QLatin1Char(')');
    if (f.value(5) == QLatin1String("1"))
        text += QStringLiteral(" NOT NULL");
    return text;
}
}

QList<StructureNode> Structure(TSQLDATA &db, QString *error) {
    QList<StructureNode> out;
    StructureNode tables{QStringLiteral("Tabulky"), {}};
    StructureNode views{QStringLiteral("Pohledy"), {}};
    const auto fields = rows(db,
                             QStringLiteral("select RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, T.RDB$TYPE_NAME, F.RDB$FIELD_LENGTH, "
                                            "F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, RF.RDB$NULL_FLAG, iif(R.RDB$VIEW_BLR is null, 0, 1) "
                                            "from RDB$RELATION_FIELDS RF join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                            "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                            "join RDB$TYPES T on T.RDB$TYPE = F.RDB$FIELD_TYPE and T.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' "
                                            "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 "
                                            "order by RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"),
                             error);
    // Rows come ordered by relation and field position, so all fields of one relation arrive
    // together. A new relation node starts whenever the name differs from the last child of its
    // group.
    for (const QStringList &f : fields) {
        StructureNode &group = f.value(7) == QLatin1String("1") ? views : tables;
        if (group.children.isEmpty() || group.children.last().text != f.value(0))
            group.children << StructureNode{f.value(0), {}};
        // mid(1) drops the relation name, so typeText sees the field first.
        group.children.last().children << StructureNode{typeText(f.mid(1)), {}};
    }
    // The top nodes always come in this order. A failed query leaves its node empty, and the
    // queries after it still run.
    out << tables << views;

    StructureNode generators{QStringLiteral("Generátory"), {}};
    for (const QStringList &g : rows(db,
                                     QStringLiteral("select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                                    "order by RDB$GENERATOR_NAME"),
                                     error))
        generators.children << StructureNode{g.value(0), {}};
    out << generators;

    StructureNode triggers{QStringLiteral("Triggery"), {}};
    for (const QStringList &t : rows(db,
                                     QStringLiteral("select RDB$TRIGGER_NAME, RDB$RELATION_NAME from RDB$TRIGGERS "
                                                    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by RDB$TRIGGER_NAME"),
                                     error))
        triggers.children << StructureNode{t.value(1).isEmpty() ? t.value(0) : t.value(0) + QStringLiteral(" (") + t.value(1) + QLatin1Char(')'), {}};
    out << triggers;

    StructureNode procedures{QStringLiteral("Procedury"), {}};
    for (const QStringList &p : rows(db,
                                     QStringLiteral("select RDB$PROCEDURE_NAME from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                                    "order by RDB$PROCEDURE_NAME"),
                                     error))
        procedures.children << StructureNode{p.value(0), {}};
    out << procedures;
    return out;
}
}
