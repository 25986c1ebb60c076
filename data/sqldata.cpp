/*
 * Offers query helpers on top of TDataModuleIb that return a single value, a row, a column, a list
 * or dataset rows. It reads table and field metadata from the RDB$ system tables and runs script
 * files checked by ScriptFile::read. Record locks are rows in MISTA keyed by table, record and
 * current user: LockRecord and ChangeLockMode work inside a reservation of MISTA, while
 * UnlockTable and UnlockAll delete the user's rows. The destructor clears the global SQLDATA only
 * when it points to this instance.
 */
#include "sqldata.h"

#include "localisation/langtext.h"
#include "prompt.h"
#include "scriptfile.h"
#include "session.h"
#include "sqltext.h"

#include <QFile>

TSQLDATA *SQLDATA = nullptr;

TSQLDATA::TSQLDATA(QObject *parent) : TDataModuleIb(parent) {}

TSQLDATA::~TSQLDATA() {
    if (SQLDATA == this)
        SQLDATA = nullptr;
}

int TSQLDATA::SelectInt(const QString &sql) {
    QString v = SelectStr(sql).trimmed();
    if (v.isEmpty())
        return 0;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : int(v.toDouble());
}

double TSQLDATA::SelectFloat(const QString &sql) {
    const QString v = SelectStr(sql).trimmed();
    return v.isEmpty() ? 0.0 : v.toDouble();
}

// Takes the first column of the first row; later rows are read and ignored. No rows gives an empty
// string.
QString TSQLDATA::SelectStr(const QString &sql) {
    QString result;
    bool first = true;
    Query(sql, nullptr, [&](const QList<FieldText> &r) {
        if (first && !r.isEmpty())
            result = r.first().text;
        first = false;
    });
    return result;
}

QString TSQLDATA::SelectColumn(const QString &sql, const QString &separator) {
    QStringList values;
    // A row with no fields contributes the text of a default FieldText.
    Query(sql, nullptr, [&](const QList<FieldText> &r) { values << r.value(0).text; });
    return values.join(separator);
}

QString TSQLDATA::SelectRow(const QString &sql, const QString &separator) {
    QString result;
    bool first = true;
    Query(sql, nullptr, [&](const QList<FieldText> &r) {
        if (!first)
            return;
        first = false;
        QStringList parts;
        for (const FieldText &f : r)
            parts << f.text;
        result = parts.join(separator);
    });
    return result;
}

// With an empty separator the lines come ready-made from QueryLines in comma-line form. Otherwise
// each separator inside a value becomes a space, so splitting a line by the separator returns its
// columns: with "," the value "a,b" is stored as "a b".
void TSQLDATA::SelectList(const QString &sql, bool withHeader, QStringList &target, const QString &separator) {
    target.clear();
    auto joinLine = [&](const QStringList &items) {
        if (separator.isEmpty())
            return EncodeCommaLine(items);
        QStringList cleaned;
        for (QString v : items)
            cleaned << v.replace(separator, QStringLiteral(" "));
        return cleaned.join(separator);
    };
    if (separator.isEmpty()) {
        QueryLines(
            sql,
            [&](const QStringList &names) {
                if (withHeader)
                    target << joinLine(names);
            },
            [&](QString &&line) { target.append(std::move(line)); });
        return;
    }
    Query(sql,
          [&](const QStringList &names) {
              if (withHeader)
                  target << joinLine(names);
          },
          [&](const QList<FieldText> &r) {
              QStringList items;
              for (const FieldText &f : r)
                  items << f.text;
              target << joinLine(items);
          });
}

// Starts from an empty dataset whose first line is the column names; AppendDataset adds rows
// without that line. Both record the SQL.
void TSQLDATA::FillDataset(const QString &sql, TMKDATASET &dataset) {
    dataset.lines().clear();
    dataset.ClearNullMarks();
    AppendRows(sql, dataset, true);
    dataset.SQL = sql;
}

void TSQLDATA::AppendDataset(const QString &sql, TMKDATASET &dataset) {
    AppendRows(sql, dataset, false);
    dataset.SQL = sql;
}

// Only SqlReadError is caught. The dataset is cut back to its size before the call and the error
// is rethrown.
void TSQLDATA::AppendRows(const QString &sql, TMKDATASET &dataset, bool withHeader) {
    const int before = int(dataset.lines().size());
    try {
        QueryRows(
            sql,
            [&](const QStringList &names) {
                if (withHeader)
                    dataset.lines() << EncodeCommaLine(names);
            },
            [&](QString &&line, const QList<int> &nulls) { dataset.AppendLine(std::move(line), nulls); });
    } catch (const SqlReadError &) {
        // A read that failed half-way adds nothing.
        dataset.TruncateLines(before);
        throw;
    }
}

// Kind 0 lists fields with a header row, filtered by table and field when given. Kind 1 lists user
// tables that are not views, 11 the database name, and 12 a table's field names in position order.
// Kind 13 is the first field row of kind 0 joined with '-'. Any other kind gives one placeholder
// line.
void TSQLDATA::ListMetadata(int kind, const QString &table, const QString &field, QStringList &target) {
    target.clear();
    switch (kind) {
    case 0: {
        QString sql = QStringLiteral(
            "select RDB$RELATION_NAME as TABLE_NAME,RDB$RELATION_FIELDS.RDB$FIELD_NAME as FIELD_NAME,RDB$TYPE_NAME as FIELD_TYPE,"
            "RDB$FIELDS.RDB$FIELD_LENGTH as FIELD_LENGTH,RDB$FIELDS.RDB$FIELD_SCALE as FIELD_SCALE from RDB$RELATION_FIELDS,RDB$FIELDS,"
            "RDB$TYPES where (RDB$RELATION_FIELDS.RDB$FIELD_SOURCE=RDB$FIELDS.RDB$FIELD_NAME) and "
            "(RDB$TYPES.RDB$TYPE=RDB$FIELDS.RDB$FIELD_TYPE) and (RDB$TYPES.RDB$FIELD_NAME=\"RDB$FIELD_TYPE\")");
        if (!table.isEmpty())
            sql += QStringLiteral(" and (RDB$RELATION_NAME=") + QuoteStr(table) + QLatin1Char(')');
        if (!field.isEmpty())
            sql += QStringLiteral(" and (RDB$RELATION_FIELDS.RDB$FIELD_NAME=") + QuoteStr(field) + QLatin1Char(')');
        // Ordering is added only when no table filter is given.
        if (table.isEmpty())
            sql += QStringLiteral(" order by RDB$RELATION_NAME");
        sql += QLatin1Char(';');
        SelectList(sql, true, target);
        break;
    }
    case 1:
        SelectList(QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where (RDB$SYSTEM_FLAG=0 or RDB$SYSTEM_FLAG is null) "
                                  "and RDB$VIEW_BLR is null order by RDB$RELATION_NAME;"),
                   false, target, QStringLiteral(","));
        // The RDB$ name columns are fixed-width and come back padded with spaces, hence the trim.
        for (QString &t : target)
            t = t.trimmed();
        break;
    case 11:
        target << DatabaseName();
        break;
    case 12:
        SelectList(QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME=") + QuoteStr(table.toUpper())
                       + QStringLiteral(" order by RDB$FIELD_POSITION;"),
                   false, target, QStringLiteral(","));
        for (QString &t : target)
            t = t.trimmed();
        break;
    case 13: {
        QStringList rows;
        ListMetadata(0, table, field, rows);
        // Row 0 is the header, so more than one row means a match; only the first match is used.
        // Example: "T,F,VARYING,20,0" gives "T-F-VARYING-20-0".
        if (rows.size() > 1) {
            QStringList items = DecodeCommaLine(rows.at(1));
            for (QString &i : items)
                i = i.trimmed();
            target << items.join(QLatin1Char('-'));
        }
        break;
    }
    default:
        target << QStringLiteral("Není implentováno");
    }
}

QString TSQLDATA::FieldTypeName(const QString &table, const QString &field) {
    const QString sql = QStringLiteral(
        "SELECT FLT.RDB$TYPE_NAME FROM RDB$RELATIONS REL, RDB$RELATION_FIELDS RFR, RDB$FIELDS FLD, RDB$TYPES FLT WHERE "
        "(RFR.RDB$FIELD_SOURCE = FLD.RDB$FIELD_NAME) AND(RFR.RDB$RELATION_NAME = REL.RDB$RELATION_NAME) AND(FLT.RDB$TYPE = "
        "FLD.RDB$FIELD_TYPE) AND(FLT.RDB$FIELD_NAME = 'RDB$FIELD_TYPE') AND(REL.RDB$RELATION_NAME = %1) AND(RFR.RDB$FIELD_NAME = "
        "%2)ORDER BY RFR.RDB$FIELD_POSITION, RFR.RDB$FIELD_NAME;")
                            .arg(QuoteSingle(table), QuoteSingle(field));
    // Several matching rows would be joined with commas.
    return SelectColumn(sql, QStringLiteral(",")).trimmed();
}

int TSQLDATA::SchemaVersion() { return SelectInt(QStringLiteral("Select max(verze_cislo) from verze")); }

// Mode 0 deletes all of the user's rows for the table whatever the id, and succeeds when ExecSQL
// reports no error. Any other mode refuses when this user already holds the record. Mode 2 refuses
// when any row exists for the record or for ZAZNAM '0'; other modes refuse only when such a row
// has REZIM '2'. Example: a held mode-1 lock admits another mode 1 but not mode 2.
bool TSQLDATA::LockRecord(const QString &table, int id, int mode) {
    const QString T = QuoteSingle(table);
    const QString R = QuoteSingle(QString::number(id));
    const QString U = QuoteSingle(QString::number(Session::currentUserId()));
    if (mode == 0)
        return ExecSQL(QStringLiteral("DELETE FROM MISTA where MISTO=") + T + QStringLiteral(" and UZIVATEL_ID=") + U).isEmpty();
    bool taken = false;
    bool refused = false;
    // Shown only after the transaction ended: while it runs, MISTA is reserved and every other
    // station trying to lock would wait on a message box here.
    QString failure;
    // The table is reserved for the whole check-and-insert, so of two stations racing for one
    // record exactly one finds it free. A station that could not get the reservation in time
    // (a busy server) tries again rather than reporting the record as locked.
    for (int attempt = 0; attempt < 5 && !taken && !refused; ++attempt) {
        const QString error = RunReserved(QStringLiteral("MISTA"), [&](Transaction &tx) {
            QString err;
            const QString count = QStringLiteral("Select count(*) from MISTA where");
            if (tx.selectInt(count + QStringLiteral(" MISTO=") + T + QStringLiteral(" and ZAZNAM=") + R + QStringLiteral(" and UZIVATEL_ID=") + U, &err) > 0) {
                refused = true;
                return false;
            }
            // A failed count leaves refused false, so the loop tries again.
            if (!err.isEmpty())
                return false;
            const QString others = QStringLiteral(" MISTO=") + T + QStringLiteral(" and (ZAZNAM=") + R + QStringLiteral(" or ZAZNAM='0')");
            if (tx.selectInt(count + others, &err) > 0) {
                if (mode == 2 || tx.selectInt(count + others + QStringLiteral(" and REZIM='2'"), &err) > 0) {
                    // An error in the REZIM count is not a refusal, so it leads to another
                    // attempt.
                    refused = err.isEmpty();
                    return false;
                }
            }
            if (!err.isEmpty())
                return false;
            const QString insert = QStringLiteral("INSERT INTO MISTA(MISTO,REZIM,ZAZNAM,UZIVATEL_ID,CAS) values(") + T + QLatin1Char(',')
                                   + QuoteSingle(QString::number(mode)) + QLatin1Char(',') + R + QLatin1Char(',') + U
                                   + QStringLiteral(",CURRENT_TIMESTAMP)");
            err = tx.exec(insert);
            if (!err.isEmpty()) {
                // A failed insert is final: its text is kept and no retry follows.
                failure = insert + QStringLiteral("\r\n") + err;
                refused = true;
                return false;
            }
            taken = true;
            return true;
        });
        // RunReserved returns error text. A failed commit after a successful body means the loop
        // tries again.
        if (!error.isEmpty() && taken)
            taken = false; // the commit failed: nothing was taken
    }
    if (!failure.isEmpty())
        prompt().message(failure, Prompt::Kind::Error);
    return taken;
}

bool TSQLDATA::LockRecordAsk(const QString &table, int id, int mode) {
    // Id 0 succeeds without taking a lock.
    if (id == 0)
        return true;
    for (;;) {
        if (LockRecord(table, id, mode))
            return true;
        // Retries for as long as the user answers yes.
        if (!prompt().ask(LangText(1118) + QStringLiteral("\r\n") + LangText(1119), Prompt::Kind::Error))
            return false;
    }
}

void TSQLDATA::UnlockTable(const QString &table) {
    // Removes every row of this user for the table, whatever the record. The error text is
    // ignored.
    ExecSQL(QStringLiteral("DELETE FROM MISTA where MISTO=") + QuoteSingle(table) + QStringLiteral(" and UZIVATEL_ID=")
            + QuoteSingle(QString::number(Session::currentUserId())));
}

// Mode 2 is refused when another user holds the record or ZAZNAM '0' for the table. The update
// changes REZIM on all of this user's rows for the table, not only for this id. Success needs both
// the body and the commit to succeed.
bool TSQLDATA::ChangeLockMode(const QString &table, int id, int mode) {
    if (mode == 0) {
        UnlockTable(table);
        return true;
    }
    const QString T = QuoteSingle(table);
    const QString U = QuoteSingle(QString::number(Session::currentUserId()));
    bool changed = false;
    const QString error = RunReserved(QStringLiteral("MISTA"), [&](Transaction &tx) {
        QString err;
        if (mode == 2
            && tx.selectInt(QStringLiteral("Select count(*) from MISTA where MISTO=") + T + QStringLiteral(" and (ZAZNAM=")
                                + QuoteSingle(QString::number(id)) + QStringLiteral(" or ZAZNAM='0') and UZIVATEL_ID<>") + U,
                            &err)
                   > 0)
            return false;
        if (!err.isEmpty())
            return false;
        err = tx.exec(QStringLiteral("UPDATE MISTA set REZIM=") + QuoteSingle(QString::number(mode)) + QStringLiteral(" where MISTO=") + T
                      + QStringLiteral(" and UZIVATEL_ID=") + U);
        changed = err.isEmpty();
        return changed;
    });
    return changed && error.isEmpty();
}

QString TSQLDATA::UnlockAll() {
    // Returns ExecSQL's error text, empty on success.
    return ExecSQL(QStringLiteral("DELETE FROM MISTA where UZIVATEL_ID=") + QuoteSingle(QString::number(Session::currentUserId())));
}

QString TSQLDATA::ExecScriptFile(const QString &path, const QString &header, bool checkCrc, const QString &key) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("File \"%1\" not found !").arg(path);
    const ScriptFile::ReadResult script = ScriptFile::read(f.readAll(), header, checkCrc, key);
    // Header and CRC errors are returned as they are and nothing is executed.
    if (!script.error.isEmpty())
        return script.error;
    return ExecSQLList(script.statements);
}
