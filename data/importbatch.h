#pragma once
#include "datamoduleib.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TSQLDATA;

// What the imports of files (CSV, dBASE, GPC statements) share: their outcome, the line errors,
// the tables a file may go into, and the writing of all rows in one transaction through one
// prepared statement.

// Called while an import prepares its rows (done of total); returning false cancels before
// anything is written.
using ImportProgress = std::function<bool(int done, int total)>;

// Outcome of an import that writes all of its rows in one transaction or none of them.
struct ImportResult {
    bool ok = false;
    bool cancelled = false;
    int rows = 0;    // rows written (or updated)
    int line = 0;    // line or record number the error belongs to, 0 when none
    QString error;   // the message for the user, empty on success
};

// Text 1070 ("Chyba na řádku: "), the line number, CR and the error.
QString ImportLineError(int line, const QString &error);
// Sets result to a failure at the line.
void FailAtLine(ImportResult &result, int line, const QString &error);
// Asks the progress callback every 256 rows and at the last one; false (result.cancelled) to stop.
bool ImportTick(const ImportProgress &progress, int done, int total, ImportResult &result);

// The tables a dBASE or CSV file may be imported into: ADRESAR_ZAKL, KU, UKOLY.
bool IsImportTable(const QString &table);
// True for a bare SQL column name: a letter, then letters, digits, "_" or "$".
bool IsColumnName(const QString &name);
// Draws count consecutive values of the generator in one step; returns the first of them.
int ReserveKeys(TSQLDATA &db, const QString &generator, int count);

// The prepared insert of a generic import into ADRESAR_ZAKL, KU or UKOLY: "?" for each column,
// the standard columns filled with the user, CURRENT_TIMESTAMP and the group (with F_ALARM for
// the tables with alarms). ADRESAR_ZAKL gets its key first, as one more "?" before the columns.
QString ImportInsertSql(const QString &table, const QStringList &columns, int userId, int groupId);

// One row to write, the line of the file it came from, and which of the statements writes it.
struct ImportRow {
    int line = 0;
    SqlParams values;
    int statement = 0;
};

// Writes every row through the one prepared statement in one transaction: all of them, or none
// when a row is refused (its line is named). A text holding a NUL character is refused before
// anything is written: it is damage in the file, not data.
// With showStatement the error shows the refused statement with its values before the server's
// text, as the statement import has always done.
ImportResult WriteImportRows(TDataModuleIb &db, const QString &sql, const QList<ImportRow> &rows, bool showStatement = false);
// The same with several statements, each row naming its own (an index into statements).
// result.rows counts the distinct lines written.
ImportResult WriteImportRows(TDataModuleIb &db, const QStringList &statements, const QList<ImportRow> &rows,
                             bool showStatement = false);

// The statement with each "?" replaced by its value as a literal, for messages only.
QString StatementWithValues(const QString &sql, const SqlParams &values);
