/*
 * Turns three tables into comma-separated text in a chosen code page, and reads such text back as
 * inserts. Export runs the table's fixed query through TSQLDATA::Query. That call first hands over
 * the column names, which become the header line and are used to fetch each column's type. It then
 * hands over each row, whose values CsvExportValue flattens by that type. Import splits the bytes
 * into lines, checks the header names and the value count of every line, and builds one parameter
 * row per line. It fills address keys from one reserved block and leaves the writing to
 * WriteImportRows.
 */
#include "csvexchange.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "text/convertcodepage.h"
#include "text/win1250.h"
#include "localisation/langtext.h"
#include "text/savefile.h"

#include <QFile>
#include <QSaveFile>

namespace {
// Also the text turned into a blank inside every exported value and header name, so no value can
// add a column to its line.
const QString kSeparator = QStringLiteral(",");

// Type names as FieldTypeName reports them whose empty or null value the export writes as NULL;
// LONG is handled before this test is reached.
bool isNumericType(const QString &typeName) {
    return typeName == QLatin1String("SHORT") || typeName == QLatin1String("INT64") || typeName == QLatin1String("DOUBLE")
           || typeName == QLatin1String("FLOAT") || typeName == QLatin1String("D_FLOAT");
}
}

// Only these three tables can be exported; the column order of each query is the column order of
// the file, and the import later inserts by the names in that header.
QString CsvExportQuery(const QString &table) {
    if (table == QLatin1String("ADRESAR_ZAKL"))
        return QStringLiteral(
            "Select NAZEV_ZKRACENY,NAZEV,NAZEV2,TITUL,JMENO,PRIJMENI,ZA_PRIJMENIM,ULICE,MESTO,PSC,STAT,EMAIL1,EMAIL2,"
            "TELEFON1,TELEFON2,MOBIL1,MOBIL2,FAX1,WWW1,WWW2,ICO,DIC,BU_UCET,BU_BANKA from ADRESAR_ZAKL;");
    if (table == QLatin1String("KU"))
        return QStringLiteral("Select DATUM,CAS_OD,CAS_DO,CELY_DEN,NAZEV,ALARM,ALARM_DATUM,ALARM_CAS,ALARM_TYP_AKCE,ALARM_AKCE from KU;");
    if (table == QLatin1String("UKOLY"))
        return QStringLiteral("Select AKTIVNI,NAZEV,DATUM,CAS_DO,STAV,ALARM,ALARM_DATUM,ALARM_CAS,ALARM_TYP_AKCE,ALARM_AKCE from UKOLY;");
    return {};
}

// For a type other than TIMESTAMP and the numeric cases, the replacements run in order: the text
// a,b followed by CR LF and "x" becomes a b, two blanks and 'x'.
QString CsvExportValue(const QString &value, bool isNull, const QString &typeName) {
    if (typeName == QLatin1String("TIMESTAMP")) {
        // A null timestamp is passed on as an empty text; any double quotes in the converted text
        // are removed, since the file has no quoting.
        QString v = DateTextToSQL(isNull ? QString() : value);
        v.remove(QLatin1Char('"'));
        return v;
    }
    // An empty LONG becomes 0 rather than NULL, whether or not the value is null.
    if (value.isEmpty() && typeName == QLatin1String("LONG"))
        return QStringLiteral("0");
    // Any other empty number would come back as an empty text the column cannot take.
    if ((isNull || value.isEmpty()) && isNumericType(typeName))
        return QStringLiteral("NULL");
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    v.replace(kSeparator, QStringLiteral(" "));
    v.replace(QLatin1Char('"'), QLatin1Char('\''));
    return v;
}

// The whole file is built in memory before anything is written. types is filled by the header
// callback and indexed by column in the row callback, so it relies on the names arriving before
// the first row; types.value(i) gives an empty type name past the list, which falls through to
// plain text.
QByteArray CsvExportBytes(TSQLDATA &db, const QString &table, const QString &code, QString *error) {
    const QString sql = CsvExportQuery(table);
    if (sql.isEmpty()) {
        if (error)
            *error = QStringLiteral("Tabulku %1 nelze exportovat.").arg(table);
        return {};
    }
    // The conversion name puts W first and the file's code second, the reverse of the name the
    // import uses.
    const QString conversion = QStringLiteral("W") + code;
    QByteArray out;
    QStringList types;
    auto emitLine = [&](const QString &line) {
        // Each line is encoded to Windows-1250 bytes before the conversion, and every line, the
        // last included, ends with CR LF.
        out += ConvertCodePage(Win1250::encode(line), conversion);
        out += "\r\n";
    };
    try {
        db.Query(sql,
                 [&](const QStringList &names) {
                     QStringList header;
                     for (const QString &n : names) {
                         types << db.FieldTypeName(table, n);
                         header << QString(n).replace(kSeparator, QStringLiteral(" "));
                     }
                     emitLine(header.join(kSeparator));
                 },
                 [&](const QList<FieldText> &row) {
                     QStringList values;
                     for (int i = 0; i < row.size(); ++i)
                         values << CsvExportValue(row.at(i).text, row.at(i).isNull, types.value(i));
                     emitLine(values.join(kSeparator));
                 });
    } catch (const SqlReadError &e) {
        if (error)
            *error = e.message();
        return {};
    }
    if (error)
        error->clear();
    return out;
}

// Failure is told by the error text, not by empty bytes; through QSaveFile the target is replaced
// only when the open, the full write and CommitWhole all succeed.
bool ExportCsv(TSQLDATA &db, const QString &table, const QString &path, const QString &code, QString *error) {
    QString err;
    const QByteArray bytes = CsvExportBytes(db, table, code, &err);
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return false;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !CommitWhole(f)) {
        if (error)
            *error = QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

// The comparison is exact, so "null" or a NULL with blanks around it is stored as text.
SqlParam CsvValueParam(const QString &value) {
    if (value == QLatin1String("NULL"))
        return {};
    QString v = value;
    v.replace(QLatin1Char('"'), QLatin1Char('\''));
    return v;
}

ImportResult ImportCsv(TSQLDATA &db, const QString &table, const QString &path, const QString &code,
                       const ImportProgress &progress) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ImportResult result;
        result.error = QStringLiteral("Soubor %1 nelze otevřít: %2").arg(path, f.errorString());
        return result;
    }
    return ImportCsvBytes(db, table, f.readAll(), code, progress);
}

// Lines are split on LF and a trailing CR is cut from each, so CR LF and bare LF files both read;
// the empty piece after the final line end is skipped later as a blank line.
bool ParseCsvImport(const QByteArray &bytes, const QString &code, bool withKey, CsvImportFile &file, ImportResult &result,
                    const ImportProgress &progress) {
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    if (lines.isEmpty() || lines.first().trimmed().isEmpty())
        return true;  // an empty file: nothing to insert
    // The column list is taken as it stands (names are plain ASCII), after the same replacements
    // the export makes; each name must be a bare column name since it goes into the statement.
    QString header = Win1250::decode(lines.first());
    header.replace(QLatin1Char('"'), QLatin1Char('\''));
    header.replace(QLatin1Char(';'), QLatin1Char(','));
    file.names = header.split(kSeparator);
    for (QString &n : file.names) {
        n = n.trimmed();
        if (!IsColumnName(n)) {
            FailAtLine(result, 1, QStringLiteral("\"%1\" není název sloupce.").arg(n));
            return false;
        }
    }
    // Each data line is converted from the file's code to Windows-1250 before decoding, while the
    // header is decoded without conversion.
    const QString conversion = code + QStringLiteral("W");
    const int total = int(lines.size());
    file.rows.reserve(total);
    for (int k = 1; k < total; ++k) {
        const int lineNo = k + 1;
        if (!ImportTick(progress, k, total - 1, result))
            return false;
        const QString line = Win1250::decode(ConvertCodePage(lines.at(k), conversion));
        if (line.trimmed().isEmpty())
            continue;
        const QStringList values = line.split(kSeparator);
        // Values are not quoted, so a value holding a comma yields an extra field and the line is
        // refused here; for example, a header of 3 names and the line a,b give 2 values against 3.
        if (values.size() != file.names.size()) {
            FailAtLine(result, lineNo,
                       QStringLiteral("Řádek má %1 hodnot, záhlaví %2 sloupců.").arg(QString::number(values.size()), QString::number(file.names.size())));
            return false;
        }
        ImportRow row;
        row.line = lineNo;
        row.values.reserve(values.size() + 1);
        if (withKey)
            row.values.append(SqlParam());  // the key, drawn by the caller
        for (const QString &v : values)
            row.values.append(CsvValueParam(v));
        file.rows.append(std::move(row));
    }
    return true;
}

ImportResult ImportCsvBytes(TSQLDATA &db, const QString &table, const QByteArray &bytes, const QString &code,
                            const ImportProgress &progress) {
    ImportResult result;
    if (!IsImportTable(table)) {
        result.error = QStringLiteral("Do tabulky %1 nelze importovat.").arg(table);
        return result;
    }
    const bool address = table == QLatin1String("ADRESAR_ZAKL");
    CsvImportFile file;
    if (!ParseCsvImport(bytes, code, address, file, result, progress))
        return result;
    // names is empty only when ParseCsvImport returned before reading a header, that is for an
    // empty file; the result is ok with nothing written.
    if (file.names.isEmpty()) {
        result.ok = true;
        return result;
    }
    QList<ImportRow> &rows = file.rows;
    // Address keys come from the generator, drawn as one block for the whole file.
    if (address && !rows.isEmpty()) {
        const int firstId = ReserveKeys(db, QStringLiteral("ADRESAR_ZAKL_ID"), int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            rows[r].values[0] = firstId + r;
    }
    return WriteImportRows(db, ImportInsertSql(table, file.names, Session::currentUserId(), Session::defaultGroupId()), rows);
}
