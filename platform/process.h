#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Starting an outside program with an argument list and waiting for it. There is no shell in
// between, so no text of the user is ever read as a command.
struct ProcessRequest {
    QString program;
    QStringList arguments;
    int timeoutMs = 30000;   // the program is killed after this
    bool cLocale = false;    // LC_ALL=C, for output that is parsed
};

struct ProcessResult {
    bool started = false;    // false: the program could not be started (missing, not executable)
    bool timedOut = false;
    int exitCode = -1;       // -1 when it did not end normally
    QByteArray output;       // standard output and error, merged
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual ProcessResult run(const ProcessRequest &request) = 0;
};

// QProcess; while it waits it keeps the program's windows painted (no user input is taken, so
// nothing can start a second run meanwhile).
class LinuxProcessRunner : public ProcessRunner {
public:
    ProcessResult run(const ProcessRequest &request) override;
};

// The process-wide one; never null. Tests install a fake; null restores the system's.
ProcessRunner &processRunner();
void setProcessRunner(ProcessRunner *runner);
