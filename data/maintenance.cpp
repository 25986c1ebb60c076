/*
 * Runs the Firebird service manager's repair action for validation, sweep and mend, and reads a
 * database's forced-writes flag through an attachment. runRepair records how large each readable
 * engine log is, attaches a Service, starts the action and gathers its output lines. It then reads
 * what the logs grew by and the service's final error status, and turns both into a Report. The
 * log marks must be taken before the service starts, so that only what this run wrote is read.
 * Logs are read only for an embedded engine or a server on this computer. The parameter blocks are
 * built by hand, with lengths and integers written low byte first.
 */
#include "maintenance.h"

#include "firebirdenv.h"
#include "text/win1250.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <ibase.h>

namespace DatabaseMaintenance {
namespace {

// A badly damaged file reports a line for every broken record; the first ones say enough.
constexpr int kMaxFindings = 500;

// fb_interpret moves p through the status vector and returns 0 after the last message; the
// messages are joined one per line.
QString statusText(const ISC_STATUS *status) {
    QByteArray all;
    char buf[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!all.isEmpty())
            all += '\n';
        all += buf;
    }
    return Win1250::decode(all);
}

// Service parameter blocks give short items a one-byte length and names of databases two bytes.
bool appendShort(QByteArray &block, char tag, const QByteArray &value) {
    // A user name or password over 255 bytes cannot take a one-byte length; callers turn the false
    // into a message for the user.
    if (value.size() > 255)
        return false;
    block.append(tag);
    block.append(char(value.size()));
    block.append(value);
    return true;
}
// The length is written low byte first: a 300-byte path is written as 0x2C and then 0x01.
void appendLong(QByteArray &block, char tag, const QByteArray &value) {
    block.append(tag);
    const quint16 n = quint16(value.size());
    block.append(char(n & 0xff));
    block.append(char(n >> 8));
    block.append(value);
}
// Four bytes, lowest first.
void appendInt(QByteArray &block, char tag, quint32 value) {
    block.append(tag);
    for (int i = 0; i < 4; ++i)
        block.append(char((value >> (8 * i)) & 0xff));
}

// "host:path" and "host/port:path" reach the server's service manager; a path the embedded one.
struct Target {
    QByteArray service;
    QString path;
    QString connection;
};
// For a server, everything before the first colon (the host, with a port after "/") names the
// service manager, and the rest is the path on the server: "srv/3050:/db/a.fdb" attaches to
// "srv/3050:service_mgr" for the path "/db/a.fdb".
Target targetOf(const QString &connection) {
    if (FirebirdEnvironment::isEmbedded(connection))
        return {QByteArrayLiteral("service_mgr"), connection, connection};
    const qsizetype colon = connection.indexOf(QLatin1Char(':'));
    return {connection.left(colon).toLocal8Bit() + QByteArrayLiteral(":service_mgr"), connection.mid(colon + 1), connection};
}

// The embedded engine's own log under $FIREBIRD comes first when that variable is set; the two
// system paths are always tried after it.
QStringList candidateLogs(const QString &connection) {
    QStringList logs;
    if (FirebirdEnvironment::isEmbedded(connection)) {
        const QString root = qEnvironmentVariable("FIREBIRD");
        if (!root.isEmpty())
            logs << root + QStringLiteral("/firebird.log");
    }
    logs << QStringLiteral("/var/log/firebird/firebird3.0.log") << QStringLiteral("/var/log/firebird/firebird.log");
    return logs;
}

// The host is the text before the first colon, cut at a "/" that introduces a port, and compared
// in lower case.
bool localServer(const QString &connection) {
    if (FirebirdEnvironment::isEmbedded(connection))
        return true;
    const QString host = connection.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('/'), 0, 0).toLower();
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

// Where each readable log ends before the work, to read only what the work added.
QHash<QString, qint64> logMarks(const QString &connection) {
    // A remote server's log is not a file on this computer, so no marks are taken, and logGrowth
    // then reports that no log was found.
    QHash<QString, qint64> marks;
    if (!localServer(connection))
        return marks;
    for (const QString &log : candidateLogs(connection)) {
        QFile f(log);
        if (f.open(QIODevice::ReadOnly))
            marks.insert(log, f.size());
    }
    return marks;
}

// A log with no mark, because it did not exist or could not be read before the run, is read from
// its start. A log that shrank below its mark is skipped. *any tells whether a log marked before
// the run could be opened again.
QByteArray logGrowth(const QString &connection, const QHash<QString, qint64> &marks, bool *any) {
    QByteArray piece;
    *any = false;
    for (const QString &log : candidateLogs(connection)) {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        *any = *any || marks.contains(log);
        const qint64 from = marks.value(log, 0);
        if (f.size() < from || !f.seek(from))
            continue;
        piece += f.readAll();
        piece += '\n';
    }
    return piece;
}

class Service {
public:
    // Detaches only after a successful attach, and does so on every return path of runRepair.
    ~Service() {
        if (m_handle) {
            ISC_STATUS_ARRAY status;
            isc_service_detach(status, &m_handle);
        }
    }
    // Returns an empty text on success and the reason otherwise.
    QString attach(const Target &target, const Login &login) {
        QByteArray spb;
        spb.append(char(isc_spb_version));
        spb.append(char(isc_spb_current_version));
        if (!appendShort(spb, isc_spb_user_name, Win1250::encode(login.user))
            || !appendShort(spb, isc_spb_password, Win1250::encode(login.password)))
            return QStringLiteral("Jméno nebo heslo databáze je příliš dlouhé.");
        ISC_STATUS_ARRAY status;
        // The attach waits on the engine's shared files like a database's does.
        FirebirdEnvironment::EngineWatch watch(target.connection);
        if (isc_service_attach(status, 0, target.service.constData(), &m_handle, static_cast<unsigned short>(spb.size()),
                               spb.constData()))
            return statusText(status);
        return {};
    }
    // Starts the repair action with the options and collects every line until the service ends.
    // A refusal (also the validation's own report of what it found) comes back as *refusal.
    void run(const QString &path, quint32 options, QStringList *lines, QString *refusal) {
        QByteArray request;
        request.append(char(isc_action_svc_repair));
        appendLong(request, isc_spb_dbname, path.toLocal8Bit());
        appendInt(request, isc_spb_options, options);
        ISC_STATUS_ARRAY status;
        // The embedded engine may do the whole work inside the start and answer its result there.
        if (isc_service_start(status, &m_handle, nullptr, static_cast<unsigned short>(request.size()), request.constData())) {
            *refusal = statusText(status);
            return;
        }
        // Each query asks for one output line. The answer starts with the item tag, then a
        // two-byte length, then the text. A length of 0 means the service has no more output, and
        // any other first byte also ends the loop.
        const char items[] = {isc_info_svc_line};
        char buffer[16384];
        for (;;) {
            if (isc_service_query(status, &m_handle, nullptr, 0, nullptr, sizeof items, items, sizeof buffer, buffer)) {
                *refusal = statusText(status);
                    return;
            }
            const char *p = buffer;
            if (*p++ != isc_info_svc_line)
                return;
            const int length = isc_vax_integer(p, 2);
            p += 2;
            if (length == 0)
                return;
            // Output lines are read in the local 8-bit encoding, while the status texts are read
            // as Windows-1250.
            lines->append(QString::fromLocal8Bit(p, length));
        }
    }

private:
    isc_svc_handle m_handle = 0;
};

Report runRepair(const QString &connection, const Login &login, quint32 options) {
    Report report;
    const Target target = targetOf(connection);
    // For an embedded database the file must exist and the claim must succeed before the engine is
    // asked; a refused claim becomes the report's failure.
    if (FirebirdEnvironment::isEmbedded(connection)) {
        if (!QFileInfo::exists(connection)) {
            report.failure = QStringLiteral("Databáze nebyla nalezena: ") + connection;
            return report;
        }
        QString refusal;
        if (!FirebirdEnvironment::claimDatabaseFile(connection, &refusal)) {
            report.failure = refusal;
            return report;
        }
    }
    // The marks are taken before the attach, so the log growth read afterwards belongs to this
    // run.
    const QHash<QString, qint64> marks = logMarks(connection);
    Service service;
    if (const QString e = service.attach(target, login); !e.isEmpty()) {
        report.failure = e;
        return report;
    }
    QString refusal;
    service.run(target.path, options, &report.output, &refusal);
    // Every non-blank output line becomes a finding and also stays in output.
    for (const QString &l : std::as_const(report.output))
        if (!l.trimmed().isEmpty())
            report.findings << l.trimmed();
    bool anyLog = false;
    const QByteArray piece = logGrowth(connection, marks, &anyLog);
    // The log is read only when a log marked before the run opens again; otherwise report.detailed
    // stays false.
    if (anyLog)
        readLogFindings(piece, target.path, report);
    if (refusal.isEmpty())
        return report;
    // The validation ends with an error whenever it found something; that is its result, not a
    // failure of the work.
    if (!refusal.contains(QLatin1String("validation errors"), Qt::CaseInsensitive)) {
        report.failure = refusal;
        return report;
    }
    // Example: a status of "Summary of validation errors", "- Number of record level errors: 3"
    // and "- Number of index page errors: 2" counts 5. A status with no counts still gives 1
    // error, since it reports errors.
    static const QRegularExpression count(QStringLiteral(R"(Number of .*:\s*(\d+))"));
    int counted = 0;
    for (const QString &l : refusal.split(QLatin1Char('\n'))) {
        const QString line = l.trimmed().remove(QRegularExpression(QStringLiteral("^-\\s*")));
        if (line.isEmpty())
            continue;
        // When the log supplied the findings, the status lines would only repeat them in general
        // terms.
        if (!report.detailed)
            report.findings << line;
        const QRegularExpressionMatch m = count.match(line);
        if (m.hasMatch())
            counted += m.captured(1).toInt();
    }
    // Without the log the summary cannot tell warnings from errors: all of it counts as errors.
    if (!report.detailed)
        report.errors = qMax(1, counted);
    return report;
}

}  // namespace

// A failure shows only its first line. Otherwise the line gives the three counts, and a mark of a
// clean result is added when there are no errors and no warnings.
QString Report::summary() const {
    if (!failure.isEmpty())
        return QStringLiteral("Chyba: ") + failure.section(QLatin1Char('\n'), 0, 0);
    return QStringLiteral("Chyb: %1, varování: %2, opraveno: %3%4")
        .arg(QString::number(errors), QString::number(warnings), QString::number(fixed),
             errors == 0 && warnings == 0 ? QStringLiteral(" (v pořádku)") : QString());
}

// wanted is the absolute path. A Database line matches either as written or made absolute, so a
// relative path given to the engine still finds its entry.
void readLogFindings(const QByteArray &logPiece, const QString &path, Report &report) {
    const QString wanted = QFileInfo(path).absoluteFilePath();
    static const QRegularExpression finished(QStringLiteral(R"(Validation finished:\s*(\d+) errors?,\s*(\d+) warnings?,\s*(\d+) fixed)"));
    bool ours = false;
    int dropped = 0;
    // An entry is a line naming the machine and time, then its lines indented by a tab.
    for (const QByteArray &raw : logPiece.split('\n')) {
        const QString line = QString::fromLocal8Bit(raw).trimmed();
        // A line without indentation, an empty one included, starts or ends an entry, so the lines
        // after it count only once a Database line names this database.
        if (!raw.startsWith('\t') && !raw.startsWith(' ')) {
            ours = false;
            continue;
        }
        if (line.startsWith(QLatin1String("Database:"))) {
            // 9 is the length of "Database:".
            const QString db = line.mid(9).trimmed();
            ours = db == wanted || QFileInfo(db).absoluteFilePath() == wanted;
            continue;
        }
        if (!ours)
            continue;
        // Any further line of an entry about this database sets detailed, even if none of its
        // lines is a count or a finding.
        report.detailed = true;
        // Counts add up over several "Validation finished" lines: "Validation finished: 2 errors,
        // 1 warning, 0 fixed" adds 2 errors and 1 warning.
        if (const QRegularExpressionMatch m = finished.match(line); m.hasMatch()) {
            report.errors += m.captured(1).toInt();
            report.warnings += m.captured(2).toInt();
            report.fixed += m.captured(3).toInt();
        } else if (line.startsWith(QLatin1String("Error:")) || line.startsWith(QLatin1String("Warning:"))) {
            // Past kMaxFindings, lines are only counted, and one closing line tells how many were
            // left out.
            if (report.findings.size() < kMaxFindings)
                report.findings << line;
            else
                ++dropped;
        }
    }
    if (dropped > 0)
        report.findings << QStringLiteral("… a dalších %1 nálezů").arg(dropped);
}

Report validate(const QString &connection, const Login &login) {
    return runRepair(connection, login, isc_spb_rpr_validate_db | isc_spb_rpr_full);
}

Report sweep(const QString &connection, const Login &login) { return runRepair(connection, login, isc_spb_rpr_sweep_db); }

Report mend(const QString &connection, const Login &login) {
    // A mend that could not run at all is returned as it is, with no validation after it.
    const Report mended = runRepair(connection, login, isc_spb_rpr_mend_db | isc_spb_rpr_full | isc_spb_rpr_ignore_checksum);
    if (!mended.failure.isEmpty())
        return mended;
    // Pages the mend left without an owner are freed by the next validation and counted there
    // as fixed; only the one after that shows what is left.
    Report after = validate(connection, login);
    // A first validation that fails or finds errors is the result, with no second run.
    if (after.failure.isEmpty() && after.errors == 0 && after.fixed > 0)
        after = validate(connection, login);
    QStringList lines;
    for (const QString &l : mended.findings)
        lines << QStringLiteral("Oprava: ") + l;
    // The mend's findings go in front, each with a fixed prefix, and its output goes before the
    // validations' output. The counts and any failure are those of the last validation.
    after.findings = lines + after.findings;
    after.output = mended.output + after.output;
    return after;
}

// The attachment's parameter block holds only the user name and the password.
int forcedWrites(const QString &connection, const Login &login, QString *error) {
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    if (!appendShort(dpb, isc_dpb_user_name, Win1250::encode(login.user))
        || !appendShort(dpb, isc_dpb_password, Win1250::encode(login.password))) {
        if (error)
            *error = QStringLiteral("Jméno nebo heslo databáze je příliš dlouhé.");
        return -1;
    }
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    QString refusal;
    // Refused carries the environment's own text, and EngineError the engine's status.
    switch (FirebirdEnvironment::attachDatabase(connection, dpb, &db, status, &refusal)) {
    case FirebirdEnvironment::Outcome::Refused:
        if (error)
            *error = refusal;
        return -1;
    case FirebirdEnvironment::Outcome::EngineError:
        if (error)
            *error = statusText(status);
        return -1;
    case FirebirdEnvironment::Outcome::Done:
        break;
    }
    const char items[] = {isc_info_forced_writes, isc_info_end};
    char buffer[64] = {};
    int result = -1;
    if (isc_database_info(status, &db, sizeof items, items, sizeof buffer, buffer)) {
        if (error)
            *error = statusText(status);
    } else if (buffer[0] == isc_info_forced_writes) {
        // The answer is the item tag, a two-byte length and a value of that length, and any
        // nonzero value means on. An answer that starts with another item leaves -1 with no error
        // text.
        const int length = isc_vax_integer(buffer + 1, 2);
        result = isc_vax_integer(buffer + 3, static_cast<short>(length)) ? 1 : 0;
    }
    // The attachment is closed after both a failed and a good query, and the detach's own status
    // is not checked.
    isc_detach_database(status, &db);
    return result;
}

// Empty for a remote server or when no candidate log is readable; otherwise the first readable log
// in the order candidateLogs gives.
QString engineLogPath(const QString &connection) {
    if (!localServer(connection))
        return {};
    for (const QString &log : candidateLogs(connection))
        if (QFileInfo(log).isReadable())
            return log;
    return {};
}

}
