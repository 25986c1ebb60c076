/*
 * Reads a web target from the ini file, offers two WebConnection kinds behind one interface (a
 * direct MySQL connection and the FTP tunnel), builds the export statements from the local
 * database and sends them. BuildWebScript sends nothing: it only asks the connection for its
 * escaping and for the keys the web already has, walking kWebExportPlan step by step.
 * SendWebScript then runs result.statements in batches, one step at a time. Failures are collected
 * in result.errors and set result.ok to false, and a progress callback that returns false cancels
 * either phase.
 */
#include "webexport.h"

#include "data/inifile.h"
#include "data/sqldata.h"
#include "datamodulemysql.h"
#include "ftptunnel.h"
#include "text/win1250.h"

// Only targets 1 and 2 exist; any other index returns default settings. Keys are the name plus the
// index in section VESTO, for example "host1" or "ftp_tunnel_dir2"; the name defaults to "-".
WebTargetSettings ReadWebTarget(const IniFile &ini, int index) {
    WebTargetSettings t;
    if (index != 1 && index != 2)
        return t;
    const QString section = QStringLiteral("VESTO");
    const QString n = QString::number(index);
    auto read = [&](const char *key, const QString &def = {}) { return ini.readString(section, QLatin1String(key) + n, def); };
    t.name = read("name", QStringLiteral("-"));
    t.host = read("host");
    t.database = read("database");
    t.username = read("username");
    t.password = read("password");
    t.prefix = read("predpona");
    t.ftpHost = read("ftp_tunnel_host");
    t.ftpUser = read("ftp_tunnel_username");
    t.ftpPassword = read("ftp_tunnel_password");
    t.ftpDir = read("ftp_tunnel_dir");
    t.ftpUrl = read("ftp_tunnel_url");
    return t;
}

namespace {

// A long statement in a message: its start is enough to find it.
QString shortened(const QString &text) {
    // A text over 600 characters keeps its first 600 plus " …".
    constexpr int kMax = 600;
    return text.size() <= kMax ? text : text.left(kMax) + QStringLiteral(" …");
}

QString statementsText(const QList<WebStatement> &statements) {
    QStringList parts;
    for (const WebStatement &s : statements)
        parts << s.text();
    return parts.join(QLatin1Char('\n'));
}

// Direct connection: with a batch limit of 1 every statement runs alone, and each failing
// statement gives its own error showing its last line.
class MySqlConnection : public WebConnection {
public:
    explicit MySqlConnection(const WebTargetSettings &t) : m_target(t) {}
    bool open() override { return m_db.Connect(m_target.host, m_target.username, m_target.password, m_target.database); }
    QString failureMessage() const override { return QStringLiteral("Připojení k databázi se nepodařilo!"); }
    QString lastError() const override { return m_db.LastError(); }
    WebEscape escaper() const override {
        // The lambda captures this, so the escaper must not be used after the connection is gone.
        return [this](const QString &text) { return m_db.Escape(text); };
    }
    bool readKeys(const QString &sql, QSet<QString> *keys) override {
        QStringList values;
        if (!m_db.SelectColumn(sql, &values))
            return false;
        *keys = QSet<QString>(values.begin(), values.end());
        return true;
    }
    QStringList run(const QList<WebStatement> &statements) override {
        QStringList errors;
        for (const WebStatement &s : statements) {
            const QString e = m_db.ExecSQL(s.text());
            if (!e.isEmpty())
                errors << QStringLiteral("Chyba při exportu !\r\n") + e + QStringLiteral("\r\n") + shortened(s.lines.last());
        }
        return errors;
    }
    int batchLimit() const override { return 1; }
    void close() override { m_db.Close(); }

private:
    WebTargetSettings m_target;
    TDataModuleMYSQL m_db;
};

// Tunnel connection: escaping is done without a server, and keys come from a run of type "line".
class TunnelConnection : public WebConnection {
public:
    explicit TunnelConnection(const WebTargetSettings &t) : m_target(t) {}
    bool open() override {
        if (!m_tunnel.Connect(m_target.ftpHost, m_target.ftpUser, m_target.ftpPassword))
            return false;
        m_tunnel.SetUrl(m_target.ftpUrl);
        return m_tunnel.EnterDirectory(m_target.ftpDir);
    }
    QString failureMessage() const override { return QStringLiteral("Nepodařilo se přihlásit k FTP !"); }
    // An error stored by readKeys is reported in place of the tunnel's own.
    QString lastError() const override { return m_error.isEmpty() ? m_tunnel.LastError() : m_error; }
    WebEscape escaper() const override { return MySqlEscapeSingleByte; }
    bool readKeys(const QString &sql, QSet<QString> *keys) override {
        const TMK_FTP_TUNNEL::Result r = m_tunnel.Run(Win1250::encode(sql), QStringLiteral("line"));
        if (!r.ok) {
            m_error = r.error;
            return false;
        }
        *keys = ParseTunnelKeys(r.response);
        return true;
    }
    QStringList run(const QList<WebStatement> &statements) override {
        const TMK_FTP_TUNNEL::Result r = m_tunnel.Run(WebScriptBytes(statements));
        // Only a successful run whose trimmed answer is empty counts as success. Any other answer,
        // or a transport error, gives one error for the whole batch, headed by the shortened text
        // of its statements.
        const QString answer = r.ok ? r.response.trimmed() : r.error;
        if (r.ok && answer.isEmpty())
            return {};
        return {QStringLiteral("Chyba při komunikace přes FTP tunel:\r\n") + shortened(statementsText(statements)) + QStringLiteral("\r\n") + answer};
    }
    // One upload and one call per table: a call per statement would be thousands of uploads
    // for goods sent row by row.
    int batchLimit() const override { return std::numeric_limits<int>::max(); }
    void close() override { m_tunnel.Close(); }

private:
    WebTargetSettings m_target;
    TMK_FTP_TUNNEL m_tunnel;
    QString m_error;
};

}  // namespace

std::unique_ptr<WebConnection> MakeWebConnection(const WebTargetSettings &target, bool throughTunnel) {
    if (throughTunnel)
        return std::make_unique<TunnelConnection>(target);
    return std::make_unique<MySqlConnection>(target);
}

WebExportResult BuildWebScript(TSQLDATA &db, const WebExportOptions &options, WebConnection *keysFrom, const WebProgressFn &progress) {
    WebExportResult result;
    // The prefix is checked before anything is read, since table names are built from it.
    if (!IsValidWebPrefix(options.prefix)) {
        result.ok = false;
        result.errors << QStringLiteral("Předpona tabulek \"%1\" smí mít jen písmena, číslice a \"_\".").arg(options.prefix);
        return result;
    }
    // Without a connection, single-byte escaping is used.
    const WebEscape escape = keysFrom ? keysFrom->escaper() : WebEscape(MySqlEscapeSingleByte);
    const QString storeCondition = WebStoreCondition(options.storeIds);
    WebScriptWriter writer(options.compact, escape, kWebPageSize);
    for (int i = 0; i < kWebExportStepCount; ++i) {
        const WebExportStep &step = kWebExportPlan[i];
        WebStepReport report;
        report.webTable = WebTableName(options.prefix, step);
        QSet<QString> webKeys;
        // Steps that add missing rows first read the web's keys. Without a connection no keys are
        // read and every row is written. If reading fails, the step is recorded as not written and
        // the next step goes on.
        if (step.addMissing && keysFrom && !keysFrom->readKeys(WebKeyStatement(options.prefix, step), &webKeys)) {
            // Without the web's keys every row would go again: the table is left out.
            report.written = false;
            result.ok = false;
            result.errors << keysFrom->failureMessage() + QStringLiteral("\r\n") + keysFrom->lastError();
            result.steps << report;
            continue;
        }
        // Other steps replace the whole table: a delete comes before the inserts.
        if (!step.addMissing)
            writer.addDelete(i, report.webTable);
        int count = 0;
        int pages = 1;
        int position = 0;
        bool headerDone = false;
        int keyIndex = 0;
        // The first pass counts the rows and sets the page count by rounding up: 25 rows in pages
        // of 10 make 3 pages. At or below one page, a page size of 0 is passed and everything is
        // read in one go.
        for (int page = 0; page < pages; ++page) {
            TMKDATASET rows;
            try {
                if (page == 0) {
                    count = db.SelectInt(WebCountStatement(step, storeCondition));
                    pages = count > kWebPageSize ? (count + kWebPageSize - 1) / kWebPageSize : 1;
                }
                db.FillDataset(WebPageStatement(step, storeCondition, options.exportDay, count > kWebPageSize ? kWebPageSize : 0, page), rows);
            } catch (const SqlReadError &e) {
                result.ok = false;
                result.errors << e.sql() + QStringLiteral("\r\n") + e.message();
                return result;
            }
            // Records are numbered from 1. Row 0 of the first page goes to beginInsert once per
            // step. A key index of 0 turns the key check below off.
            if (!headerDone) {
                writer.beginInsert(i, report.webTable, rows.Row(0));
                keyIndex = step.addMissing ? rows.FieldIndex(QLatin1String(step.key)) : 0;
                headerDone = true;
            }
            const int columns = rows.FieldCount();
            for (int r = 1; r <= rows.RecordCount(); ++r) {
                ++position;
                // position runs across pages. Progress is reported on every tenth row and on the
                // last; a cancel returns at once, without statements.
                if (progress && (position % 10 == 0 || position == count)
                    && !progress({i, kWebExportStepCount, QStringLiteral("%1  %2/%3").arg(QLatin1String(step.source)).arg(position).arg(count),
                                  position, count})) {
                    result.cancelled = true;
                    result.ok = false;
                    return result;
                }
                // Rows whose key the web already has are skipped, but they still count towards
                // progress.
                if (keyIndex > 0 && webKeys.contains(rows.Value(r, keyIndex)))
                    continue;
                QList<bool> nulls;
                nulls.reserve(columns);
                for (int c = 1; c <= columns; ++c)
                    nulls << rows.IsNull(r, c);
                writer.addRow(rows.Row(r), nulls);
                ++report.rows;
            }
        }
        writer.finishInsert();
        result.steps << report;
        // After each step, progress reports i + 1 steps done.
        if (progress && !progress({i + 1, kWebExportStepCount, QLatin1String(step.source), position, count})) {
            result.cancelled = true;
            result.ok = false;
            return result;
        }
    }
    // Statements are handed out only after every step has been built or skipped.
    result.statements = writer.takeStatements();
    return result;
}

// result.steps holds one report per plan step, in plan order, so a statement's step number indexes
// its report. Errors do not stop sending; later batches still run.
void SendWebScript(WebExportResult &result, WebConnection &target, const WebProgressFn &progress) {
    const QList<WebStatement> &all = result.statements;
    const int total = int(all.size());
    int i = 0;
    while (i < total) {
        QList<WebStatement> batch;
        const int step = all.at(i).step;
        // A batch takes consecutive statements of one step, up to the target's limit: one per run
        // for MySQL, a whole step per run through the tunnel.
        while (i < total && all.at(i).step == step && batch.size() < target.batchLimit())
            batch << all.at(i++);
        const QStringList errors = target.run(batch);
        if (!errors.isEmpty()) {
            result.ok = false;
            result.errors += errors;
            if (step >= 0 && step < result.steps.size())
                result.steps[step].failed += int(errors.size());
        }
        // Progress is reported after each batch, with i statements sent so far.
        if (progress && !progress({i, total, QStringLiteral("Export do mySQL %1/%2").arg(i).arg(total), i, total})) {
            result.cancelled = true;
            result.ok = false;
            return;
        }
    }
}
