#pragma once
#include <QString>
#include <QStringList>

// Care of the database file through the engine's service manager: the full validation of every
// page, the sweep of old record versions, and the mend of damaged pages. Works on an embedded
// database (a path) and through a server (host:path) alike; nothing here opens a window.
//
// The service itself answers only in general terms ("Summary of validation errors"); the engine
// writes what it found, page by page, into its log. Where that log can be read (the embedded
// engine's own, or the server's on this computer) the findings are taken from there, limited to
// this database and to what was written during the run.
namespace DatabaseMaintenance {

struct Login {
    QString user;
    QString password;
};

struct Report {
    QStringList findings;  // one line for each error or warning the engine reported
    QStringList output;    // every line the service wrote, for a log
    int errors = 0;
    int warnings = 0;
    int fixed = 0;
    // The work could not be done at all (no engine, no such database, wrong password).
    QString failure;
    // Whether the engine's log could be read for the details.
    bool detailed = false;

    bool clean() const { return failure.isEmpty() && errors == 0 && warnings == 0; }
    // The last line of a command's output.
    QString summary() const;
};

// Reads every page and every record (the full validation); changes nothing but pages that no
// longer belong anywhere, which the engine frees and counts as fixed.
Report validate(const QString &connection, const Login &login);
// Removes record versions no transaction can see any more.
Report sweep(const QString &connection, const Login &login);
// Marks damaged records and pages so that the rest of the database reads again, then validates.
// The result is the final validation's, with the mend's own lines in front of its findings.
Report mend(const QString &connection, const Login &login);

// Whether the database writes synchronously (forced writes): 1 on, 0 off, -1 when it cannot be
// read (*error says why).
int forcedWrites(const QString &connection, const Login &login, QString *error = nullptr);

// The engine's log this connection's engine writes, or empty when it is not known here.
QString engineLogPath(const QString &connection);

// The findings in a piece of the engine's log about the database at path (as the engine names it):
// Error and Warning lines, and the counts of its "Validation finished" line. Exposed for tests.
void readLogFindings(const QByteArray &logPiece, const QString &path, Report &report);
}
