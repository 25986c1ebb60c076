#pragma once
#include "exchange/importresult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TSQLDATA;

// Plain CSV of addresses (ADRESAR_ZAKL), events (KU) and tasks (UKOLY): "," between values, no
// quoting, CR LF line ends, the first line naming the columns. Files are in Windows-1250 ("W"),
// Latin 2 ("L") or Kamenický ("K").

// The fixed query of the export; empty for any other table.
QString CsvExportQuery(const QString &table);
// One value as the export writes it (before the code-page conversion): a TIMESTAMP as its date
// text or NULL, an empty LONG as "0", an empty number of another type as NULL; CR, LF and ","
// become blanks, double quotes apostrophes.
QString CsvExportValue(const QString &value, bool isNull, const QString &typeName);

// The whole file in the code page; *error gets the server's text when the query fails.
QByteArray CsvExportBytes(TSQLDATA &db, const QString &table, const QString &code, QString *error = nullptr);
bool ExportCsv(TSQLDATA &db, const QString &table, const QString &path, const QString &code, QString *error = nullptr);

// A value of a data line as the import writes it: the word NULL is no value, anything else is
// text with its double quotes turned into apostrophes.
SqlParam CsvValueParam(const QString &value);

// The import file read without the database: the column names of its first line and one row per
// data line (blank lines skipped), each with a leading NULL for the key when withKey. False with
// result holding the error at its line, or result.cancelled; true with nothing for an empty file.
struct CsvImportFile {
    QStringList names;
    QList<ImportRow> rows;
};
bool ParseCsvImport(const QByteArray &bytes, const QString &code, bool withKey, CsvImportFile &file, ImportResult &result,
                    const ImportProgress &progress = {});

// Checks the whole file, then inserts every line in one transaction, or nothing. An error names
// the line of the file (text 1070).
ImportResult ImportCsv(TSQLDATA &db, const QString &table, const QString &path, const QString &code,
                       const ImportProgress &progress = {});
ImportResult ImportCsvBytes(TSQLDATA &db, const QString &table, const QByteArray &bytes, const QString &code,
                            const ImportProgress &progress = {});
