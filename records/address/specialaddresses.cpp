/*
 * Stores the special addresses of ADRESAR_SPEC: the insert or update statement, the save with a
 * key from the ADRESAR_SPEC_ID generator, loading one row, and deleting one that no event refers
 * to. SpecAddressTextColumns is used by the statement builder and the loader alike, so both name
 * the same columns in the same order; the type is an index into SpecAddressTypeNames.
 */
#include "specialaddresses.h"

#include "data/mkdataset.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"

namespace {
QString num(int n) { return QString::number(n); }
}

const QStringList &SpecAddressTextColumns() {
    // The insert's values are built in this order, so the column list and the values stay paired.
    static const QStringList columns{QStringLiteral("NAZEV"),    QStringLiteral("JMENO"), QStringLiteral("PRIJMENI"),
                                     QStringLiteral("EMAIL"),    QStringLiteral("TELEFON1"), QStringLiteral("TELEFON2"),
                                     QStringLiteral("ULICE"),    QStringLiteral("MESTO"), QStringLiteral("PSC"),
                                     QStringLiteral("STAT"),     QStringLiteral("POZNAMKA")};
    return columns;
}

const QStringList &SpecAddressTypeNames() {
    // TYP stores a position in this list; the save refuses any other value.
    static const QStringList names{QStringLiteral("Osoba"), QStringLiteral("Firma"), QStringLiteral("Agentura"),
                                   QStringLiteral("Obchodní partneři"), QStringLiteral("Ostatní")};
    return names;
}

QString SpecAddressSaveStatement(const SpecAddressData &a, int newKey) {
    // id 0 means a new row, inserted under newKey; any other id updates that row.
    if (a.id == 0) {
        QString values = num(newKey);
        for (const QString &c : SpecAddressTextColumns())
            values += QLatin1Char(',') + QuoteStr(a.field(c));
        // ZASILAT_INFORMACE and TYP follow the text columns in both lists, matching the values.
        return QStringLiteral("insert into adresar_spec(adresar_spec_id,") + SpecAddressTextColumns().join(QLatin1Char(','))
               + QStringLiteral(",ZASILAT_INFORMACE,TYP) values(") + values + QLatin1Char(',') + BoolToSQL(a.sendInformation)
               + QLatin1Char(',') + num(a.type) + QStringLiteral(");");
    }
    QString sets;
    for (const QString &c : SpecAddressTextColumns())
        sets += c + QLatin1Char('=') + QuoteStr(a.field(c)) + QLatin1Char(',');
    return QStringLiteral("update adresar_spec set ") + sets + QStringLiteral("ZASILAT_INFORMACE=") + BoolToSQL(a.sendInformation)
           + QStringLiteral(",TYP=") + num(a.type) + QStringLiteral(" where adresar_spec_id=") + num(a.id) + QLatin1Char(';');
}

SpecAddressResult SaveSpecAddress(TSQLDATA &db, const SpecAddressData &a) {
    SpecAddressResult r;
    // Checked before a key is generated, so a refused save uses no generator value.
    if (a.type < 0 || a.type >= SpecAddressTypeNames().size()) {
        r.error = LangText(1024);
        return r;
    }
    int key = a.id;
    if (key == 0) {
        try {
            // A generator failure throws SqlReadError; its text becomes the error.
            key = db.GenId(QStringLiteral("ADRESAR_SPEC_ID"));
        } catch (const SqlReadError &e) {
            r.error = QString::fromUtf8(e.what());
            return r;
        }
    }
    const QString sql = SpecAddressSaveStatement(a, key);
    const QString error = db.ExecSQL(sql);
    if (!error.isEmpty()) {
        // The failing statement, a line break and the server's text.
        r.error = sql + QLatin1Char('\n') + error;
        return r;
    }
    // The change notice only follows a successful statement.
    db.NotifyChange();
    r.ok = true;
    r.key = key;
    return r;
}

bool LoadSpecAddress(TSQLDATA &db, int key, SpecAddressData &a, QString *error) {
    TMKDATASET row;
    db.FillDataset(QStringLiteral("select ") + SpecAddressTextColumns().join(QLatin1Char(','))
                       + QStringLiteral(",ZASILAT_INFORMACE,TYP from adresar_spec where adresar_spec_id=") + num(key) + QLatin1Char(';'),
                   row);
    // No row for the key gives text 1050.
    if (row.RecordCount() < 1) {
        if (error)
            *error = LangText(1050);
        return false;
    }
    // Reset first, so nothing of the earlier contents survives the load.
    a = SpecAddressData{};
    a.id = key;
    for (const QString &c : SpecAddressTextColumns())
        a.setField(c, row.ValueByName(1, c));
    // Only "1", after trimming, counts as true.
    a.sendInformation = row.ValueByName(1, QStringLiteral("ZASILAT_INFORMACE")).trimmed() == QLatin1String("1");
    // A type that does not parse becomes 0.
    a.type = row.ValueByName(1, QStringLiteral("TYP")).toInt();
    return true;
}

SpecAddressResult DeleteSpecAddress(TSQLDATA &db, int key) {
    SpecAddressResult r;
    // Events name their orderer and participant in KU_SPEC; a database without that table has
    // no event that could use the address.
    const bool eventsRefer = db.SelectInt(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name=\"KU_SPEC\"")) > 0;
    if (eventsRefer
        && db.SelectInt(QStringLiteral("select count(*) from ku,ku_spec where (ku.ku_id=ku_spec.ku_id) and ((ku_spec.objednal_id=") + num(key)
                        + QStringLiteral(") or (ku_spec.ucastnik_id=") + num(key) + QStringLiteral("))"))
               != 0) {
        r.error = LangText(1033);
        return r;
    }
    const QString sql = QStringLiteral("delete from adresar_spec where adresar_spec_id=") + num(key);
    // A failed delete returns the statement and the server's text, and no change notice is sent.
    const QString error = db.ExecSQL(sql);
    if (!error.isEmpty()) {
        r.error = sql + QLatin1Char('\n') + error;
        return r;
    }
    db.NotifyChange();
    r.ok = true;
    r.key = key;
    return r;
}
