/*
 * Writes the rows of an imported file into a table and reports the first source line that fails.
 * Callers check table and column names and build each insert with the ID and audit columns,
 * reserving keys from a generator when needed. WriteImportRows then rejects any text holding a
 * NUL, prepares every statement inside one RunWrite transaction and executes each row with the
 * statement its index picks. The first error stops the loop and is tied to a line.
 */
#include "importbatch.h"

#include "localisation/langtext.h"
#include "sqldata.h"
#include "sqltext.h"

#include <QRegularExpression>

#include <vector>

// The text is LangText(1070), then the line number, then a carriage return and the error.
QString ImportLineError(int line, const QString &error) {
    return LangText(1070) + QString::number(line) + QLatin1Char('\r') + error;
}

void FailAtLine(ImportResult &result, int line, const QString &error) {
    result.ok = false;
    result.line = line;
    result.error = ImportLineError(line, error);
}

bool ImportTick(const ImportProgress &progress, int done, int total, ImportResult &result) {
    // The callback runs when done is 1, 257, 513 and so on, and on the last row. For example, 257
    // % 256 == 1. A false answer from it marks the import cancelled.
    if (progress && (done % 256 == 1 || done == total) && !progress(done, total)) {
        result.cancelled = true;
        return false;
    }
    return true;
}

bool IsImportTable(const QString &table) {
    return table == QLatin1String("ADRESAR_ZAKL") || table == QLatin1String("KU") || table == QLatin1String("UKOLY");
}

bool IsColumnName(const QString &name) {
    // A name is a letter followed by up to 30 letters, digits, '_' or '$', so at most 31
    // characters.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    return re.match(name).hasMatch();
}

int ReserveKeys(TSQLDATA &db, const QString &generator, int count) {
    // GEN_ID advances the generator by count and returns its new value. With the generator at 100
    // and count 5 it returns 105, so keys 101 to 105 are reserved and 101 is returned.
    const int last = db.SelectInt(QStringLiteral("select GEN_ID(") + generator + QLatin1Char(',') + QString::number(count)
                                  + QStringLiteral(") from rdb$database;"));
    return last - count + 1;
}

QString ImportInsertSql(const QString &table, const QStringList &columns, int userId, int groupId) {
    const bool address = table == QLatin1String("ADRESAR_ZAKL");
    // ADRESAR_ZAKL gets one more placeholder, for the leading ADRESAR_ZAKL_ID column.
    QStringList marks(columns.size() + (address ? 1 : 0), QStringLiteral("?"));
    return QStringLiteral("insert into ") + table + QLatin1Char('(') + (address ? table + QStringLiteral("_ID,") : QString())
           + columns.join(QLatin1Char(',')) + AuditColumns(!address) + QStringLiteral(") values(") + marks.join(QLatin1Char(','))
           + AuditValues(!address, userId, groupId) + QLatin1Char(')');
}

QString StatementWithValues(const QString &sql, const SqlParams &values) {
    QString out;
    qsizetype next = 0;
    for (const QChar c : sql) {
        // A placeholder beyond the last value is left as '?'.
        if (c == QLatin1Char('?') && next < values.size())
            out += values.at(next++).toLiteral();
        else
            out += c;
    }
    return out;
}

ImportResult WriteImportRows(TDataModuleIb &db, const QString &sql, const QList<ImportRow> &rows, bool showStatement) {
    return WriteImportRows(db, QStringList{sql}, rows, showStatement);
}

ImportResult WriteImportRows(TDataModuleIb &db, const QStringList &statements, const QList<ImportRow> &rows,
                             bool showStatement) {
    ImportResult result;
    // The NUL check runs before the transaction opens, so such a file writes nothing.
    for (const ImportRow &row : rows)
        for (const SqlParam &v : row.values)
            if (v.kind() == SqlParam::Kind::Text && v.text().contains(QChar(0))) {
                FailAtLine(result, row.line, QStringLiteral("Hodnota obsahuje znak NUL (poškozený soubor?)."));
                return result;
            }
    // An empty row list succeeds without opening a transaction.
    if (rows.isEmpty()) {
        result.ok = true;
        return result;
    }
    int failedLine = 0;
    const ImportRow *failedRow = nullptr;
    const QString error = db.RunWrite([&](TDataModuleIb::Transaction &tx) {
        QString err;
        std::vector<std::unique_ptr<TDataModuleIb::PreparedStatement>> prepared;
        for (const QString &sql : statements) {
            prepared.push_back(tx.prepare(sql, &err));
            if (!prepared.back()) {
                // The columns the file names do not fit the table: the first row cannot be written.
                failedLine = rows.first().line;
                return err;
            }
        }
        for (const ImportRow &row : rows) {
            // row.statement indexes the statements in the order they were given.
            err = prepared.at(size_t(row.statement))->Execute(row.values);
            if (!err.isEmpty()) {
                failedLine = row.line;
                failedRow = &row;
                return err;
            }
        }
        return QString();
    });
    if (!error.isEmpty()) {
        if (failedRow && showStatement)
            FailAtLine(result, failedLine,
                       StatementWithValues(statements.value(failedRow->statement), failedRow->values) + QStringLiteral("\r\n") + error);
        else if (failedLine)
            FailAtLine(result, failedLine, error);
        else
            result.error = error;
        return result;
    }
    result.ok = true;
    int last = -1;
    for (const ImportRow &row : rows)
        if (row.line != last) {
            ++result.rows;
            last = row.line;
        }
    return result;
}
