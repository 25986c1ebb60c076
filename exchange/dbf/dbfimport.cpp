/*
 * Imports dBase files into the database in two ways. ImportDbfTable maps every field by its name
 * onto a column of an allowed table and turns each record into one insert row through
 * DbfRecordParams. ImportViranAddresses reads fixed field names and matches each record by its
 * short name against existing addresses and those inserted earlier in the same file. It yields
 * update, insert and category-link rows, each tagged with the index of its statement. Both read
 * the whole file first and hand all rows to WriteImportRows, with record numbers serving as the
 * line numbers of errors.
 */
#include "dbfimport.h"

#include "typ_mkdbf.h"

#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"

#include <QHash>

namespace {
// Open can succeed while leaving a status of CountMismatch or TypeNotAccepted; the status test
// refuses such files as well.
bool openForImport(TYP_MKDBF &dbf, const QString &path, ImportResult &result) {
    if (!dbf.Open(path) || dbf.Status() != TYP_MKDBF::Ok) {
        result.error = QStringLiteral("Soubor %1 nelze importovat: %2").arg(path, TYP_MKDBF::StatusText(dbf.Status()));
        return false;
    }
    return true;
}
}

// Fields are numbered from 1, in the order the caller collects the column names, so value i
// belongs to name i. An empty text field stays an empty text, not NULL. Commas become semicolons
// here, unlike the CSV export, which turns them into blanks.
SqlParams DbfRecordParams(TYP_MKDBF &dbf) {
    SqlParams values;
    values.reserve(dbf.FieldCount());
    for (int i = 1; i <= dbf.FieldCount(); ++i) {
        QString v = dbf.FieldText(i).trimmed();
        const char type = dbf.FieldType(i);
        // An empty date, time or number cannot be stored as text; it is no value at all.
        if (v.isEmpty() && (type == 'D' || type == 'T' || type == 'N')) {
            values << SqlParam();
            continue;
        }
        v.replace(QLatin1Char(','), QLatin1Char(';'));
        v.replace(QLatin1Char('"'), QLatin1Char('\''));
        values << v;
    }
    return values;
}

ImportResult ImportDbfTable(TSQLDATA &db, const QString &path, const QString &table, const QString &code,
                            const ImportProgress &progress) {
    ImportResult result;
    if (!IsImportTable(table)) {
        result.error = QStringLiteral("Do tabulky %1 nelze importovat.").arg(table);
        return result;
    }
    TYP_MKDBF dbf;
    dbf.SetDefaultCodePage(code);
    if (!openForImport(dbf, path, result))
        return result;
    QStringList names;
    for (int i = 1; i <= dbf.FieldCount(); ++i) {
        // FieldName pads names with blanks to ten characters, so they are trimmed before the
        // column check and before going into the statement.
        const QString name = dbf.FieldName(i).trimmed();
        if (!IsColumnName(name)) {
            result.error = QStringLiteral("Pole \"%1\" nemůže být názvem sloupce.").arg(name);
            return result;
        }
        names << name;
    }
    // A file without field descriptors opens fine but has nothing to insert, so it is refused
    // here.
    if (names.isEmpty()) {
        result.error = QStringLiteral("Soubor %1 nemá žádná pole.").arg(path);
        return result;
    }
    const bool address = table == QLatin1String("ADRESAR_ZAKL");
    const int total = dbf.RecordCount();
    QList<ImportRow> rows;
    rows.reserve(total);
    // Address keys come from the generator as one block; keys of a refused import stay unused.
    const int firstId = address && total > 0 ? ReserveKeys(db, QStringLiteral("ADRESAR_ZAKL_ID"), total) : 0;
    for (int n = 1; n <= total; ++n) {
        if (!ImportTick(progress, n, total, result))
            return result;
        // A record that cannot be read stops the import, with its record number as the line of the
        // error.
        if (!dbf.GoTo(n)) {
            FailAtLine(result, n, TYP_MKDBF::StatusText(dbf.Status()));
            return result;
        }
        ImportRow row;
        row.line = n;
        if (address)
            row.values << SqlParam(firstId + n - 1);
        row.values << DbfRecordParams(dbf);
        rows.append(std::move(row));
    }
    dbf.Close();
    return WriteImportRows(db, ImportInsertSql(table, names, Session::currentUserId(), Session::defaultGroupId()), rows);
}

// When LangText gives back just the number, the built-in Czech warning is used instead.
QString ViranWarningText() {
    const QString t = LangText(1049);
    if (t != QLatin1String("1049"))
        return t;
    return QStringLiteral(
        "Při importu jsou nahrazeny hodnoty všech záznamů, které mají stejný zkrácený název jako importované záznamy.\r\n"
        "Pokud jsou v adresáři záznamy s duplicitním zkráceným názvem může být nahrazeno značné množství záznamů!\r\n"
        "DOPORUČUJEME PŘED SPUŠTĚNÍM TÉTO FUNKCE ZAZÁLOHOVAT DATA !");
}

ImportResult ImportViranAddresses(TSQLDATA &db, const QString &path, const ImportProgress &progress, bool ask) {
    ImportResult result;
    // Declining the warning ends with cancelled set and nothing read or written.
    if (ask && !prompt().ask(ViranWarningText(), Prompt::Kind::Warning)) {
        result.cancelled = true;
        return result;
    }
    TYP_MKDBF dbf;
    if (!openForImport(dbf, path, result))
        return result;

    // Category ids are looked up once per name before reading. An id of 0 is treated as no
    // category, and no link to it is written.
    static const char *categoryNames[] = {"Firmy", "Priváty", "Subdodavatel", "Zaměstnanci", "Osobní", "Projektanti",
                                          "Propuštění zaměstnanci", "Dodavatelé", "Odběratelé"};
    QHash<QString, int> category;
    for (const char *name : categoryNames) {
        const QString n = QString::fromUtf8(name);
        category.insert(n, db.SelectInt(QStringLiteral("select ADRESAR_C_KAT_ID from ADRESAR_C_KAT where ADRESAR_C_KAT_NAZEV=%1;")
                                            .arg(QuoteStr(n))));
    }
    // CN values that select a main category. Any other CN value, or a missing CN field, gives an
    // empty name and no main link. The Dodavatelé and Odběratelé categories are absent here and
    // come only from the DODAVATEL and ODBERATEL fields.
    static const QHash<QString, QString> byCn = {
        {QStringLiteral("1"), QStringLiteral("Firmy")},         {QStringLiteral("225"), QStringLiteral("Priváty")},
        {QStringLiteral("226"), QStringLiteral("Subdodavatel")}, {QStringLiteral("228"), QStringLiteral("Zaměstnanci")},
        {QStringLiteral("229"), QStringLiteral("Osobní")},       {QStringLiteral("230"), QStringLiteral("Projektanti")},
        {QStringLiteral("231"), QStringLiteral("Propuštění zaměstnanci")}};

    // The third member of each row is one of these indexes into statements, so the list below must
    // keep this order.
    enum { Update, Insert, Link, MainLink };
    const QStringList statements{
        QStringLiteral("update adresar_zakl set NAZEV=?,PRIJMENI=?,ULICE=?,MESTO=?,PSC=?,ICO=?,DIC=?,TELEFON1=?,FAX1=?,EMAIL1=? "
                       "where ADRESAR_ZAKL_ID=?"),
        QStringLiteral("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,NAZEV_ZKRACENY,PRIJMENI,ULICE,MESTO,PSC,ICO,DIC,TELEFON1,FAX1,EMAIL1")
            + AuditColumns(false) + QStringLiteral(") values(?,?,?,?,?,?,?,?,?,?,?,?")
            + AuditValues(false, Session::currentUserId(), Session::defaultGroupId()) + QLatin1Char(')'),
        QStringLiteral("insert into ADRESAR_ZAKL_KAT(ADRESAR_ZAKL_ID,ADRESAR_C_KAT_ID) values(?,?)"),
        QStringLiteral("insert into ADRESAR_ZAKL_KAT(ADRESAR_ZAKL_ID,ADRESAR_C_KAT_ID,HLAVNI) values(?,?,1)")};
    const int total = dbf.RecordCount();
    QList<ImportRow> rows;
    // Short names inserted earlier in this file count as existing for the records after them.
    QHash<QString, int> insertedHere;
    // A field absent from the file reads as empty text, since FieldIndex returns 0 for an unknown
    // name.
    auto field = [&](const char *name) {
        const int i = dbf.FieldIndex(QString::fromLatin1(name));
        return i > 0 ? dbf.FieldText(i).trimmed() : QString();
    };
    for (int n = 1; n <= total; ++n) {
        if (!ImportTick(progress, n, total, result))
            return result;
        if (!dbf.GoTo(n)) {
            FailAtLine(result, n, TYP_MKDBF::StatusText(dbf.Status()));
            return result;
        }
        const QString zkratka = field("ZKRATKA");
        // The values follow the parameter order of the update up to EMAIL1; TEL and FAX are cut to
        // 20 characters.
        const SqlParams values{field("NAZEV"), field("OSOBA"), field("ULICE"),           field("MESTO"),
                               field("PSC"),   field("ICO"),   field("DIC"),             field("TEL").left(20),
                               field("FAX").left(20), field("EMAIL")};
        // A short name inserted earlier in this file wins over the database lookup, so a repeated
        // short name updates the record inserted for its first occurrence instead of adding
        // another.
        int id = insertedHere.value(zkratka, 0);
        if (id == 0)
            id = db.SelectInt(QStringLiteral("select ADRESAR_ZAKL_ID from ADRESAR_ZAKL where NAZEV_ZKRACENY=") + QuoteStr(zkratka)
                              + QLatin1Char(';'));
        if (id != 0) {
            // The update takes the ten values and then the found key for its where clause.
            rows.append({n, values + SqlParams{id}, Update});
            continue;
        }
        // Unlike ImportDbfTable, keys here are drawn one at a time with GenId, only for records
        // found to be new, and while reading, before anything is written.
        id = db.GenId(QStringLiteral("ADRESAR_ZAKL_ID"));
        insertedHere.insert(zkratka, id);
        // The key comes first, then NAZEV, then the short name, then the values from OSOBA on,
        // matching the insert's column list.
        rows.append({n, SqlParams{id, values.at(0), zkratka} + values.mid(1), Insert});
        auto link = [&](const QString &name) {
            const int k = category.value(name);
            if (k != 0)
                rows.append({n, {id, k}, Link});
        };
        if (field("DODAVATEL") == QLatin1String("Ano"))
            link(QStringLiteral("Dodavatelé"));
        if (field("ODBERATEL") == QLatin1String("Ano"))
            link(QStringLiteral("Odběratelé"));
        const QString main = byCn.value(field("CN"));
        // The main link is written only when the CN value names a category that was found in the
        // database.
        if (!main.isEmpty() && category.value(main) != 0)
            rows.append({n, {id, category.value(main)}, MainLink});
    }
    dbf.Close();
    return WriteImportRows(db, statements, rows);
}
