/*
 * Runs an outside program and collects its merged output, whether it started, whether it was
 * killed for time, and its exit code. It polls every 100 ms until the program ends or the deadline
 * passes. The process-wide runner is a non-owning pointer that falls back to a static
 * LinuxProcessRunner.
 */
#include "process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

ProcessResult LinuxProcessRunner::run(const ProcessRequest &request) {
    ProcessResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Input comes from the null device, so a program that reads standard input sees its end at
    // once instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    if (request.cLocale) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process.setProcessEnvironment(env);
    }
    process.start(request.program, request.arguments);
    if (!process.waitForStarted())
        return result;
    result.started = true;
    const QDeadlineTimer deadline(request.timeoutMs);
    const bool painting = QCoreApplication::instance() != nullptr;
    while (!process.waitForFinished(100)) {
        // waitForFinished returns false at once for a process that is no longer running. Without
        // this check the loop would go on until the deadline.
        if (process.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished(1000);
            result.timedOut = true;
            break;
        }
        // Events are handled only when an application object exists, so command-line use without
        // one still works.
        if (painting)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    result.output = process.readAll();
    if (!result.timedOut && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

namespace {
ProcessRunner *g_runner = nullptr;
}

ProcessRunner &processRunner() {
    static LinuxProcessRunner linuxRunner;
    return g_runner ? *g_runner : linuxRunner;
}

void setProcessRunner(ProcessRunner *runner) { g_runner = runner; }
