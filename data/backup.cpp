/*
 * Finds the gbak program and drives it for backup, restore and verify. runProgram is where all
 * three start it: it puts the login in ISC_USER and ISC_PASSWORD, streams its output lines to the
 * progress callback and builds the error text. backup writes to a reserved .part name beside the
 * target, optionally checks it through verify, which restores it into a temporary folder through
 * restore, and only then renames it over the target. Each function returns an error text, empty on
 * success.
 */
#include "backup.h"

#include "firebirdenv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

namespace DatabaseBackup {
namespace {

// Fallback when gbak is not on the PATH: bin/gbak under the engine's system folder, used only if
// it is executable.
QString engineFolderProgram() {
    const QString system = FirebirdEnvironment::systemFolder();
    if (system.isEmpty())
        return {};
    const QString inSystem = system + QStringLiteral("/bin/gbak");
    return QFileInfo(inSystem).isExecutable() ? inSystem : QString();
}

// An empty error means success; cancelled is set once progress returns false.
struct Run {
    QString error;
    bool cancelled = false;
};

// Runs the program to its end, handing each reported line to progress. The engine reports
// problems on its output and with a non-zero exit code; both are kept for the error text.
Run runProgram(const QStringList &arguments, const Login &login, const Progress &progress) {
    Run r;
    const QString exe = program();
    if (exe.isEmpty()) {
        r.error = QStringLiteral("Program gbak pro zálohování databáze není nainstalován (balíček firebird3.0-utils).");
        return r;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), login.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), login.password);
    p.setProcessEnvironment(env);
    // Merged channels make messages written to the error stream arrive in the same line stream.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, arguments);
    if (!p.waitForStarted(30000)) {
        r.error = QStringLiteral("Program gbak nelze spustit: ") + p.errorString();
        return r;
    }
    QStringList tail;
    QByteArray pending;
    // Splits buffered output at newlines; an unfinished last line waits in pending for more output
    // unless all is set. Example: "abc\nde" hands on "abc" and keeps "de". Blank lines are
    // dropped, and tail keeps the last 8 others for the error text.
    auto take = [&](bool all) {
        pending += p.readAll();
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0 || (all && !pending.isEmpty())) {
            const qsizetype end = nl >= 0 ? nl : pending.size();
            const QString line = QString::fromLocal8Bit(pending.left(end)).trimmed();
            pending.remove(0, nl >= 0 ? nl + 1 : end);
            if (line.isEmpty())
                continue;
            tail << line;
            if (tail.size() > 8)
                tail.removeFirst();
            if (progress && !progress(line))
                r.cancelled = true;
        }
    };
    // Polling every 200 ms lets progress lines and a cancel be handled while gbak runs; a
    // cancelled run is killed and waited for up to 30 seconds.
    while (!p.waitForFinished(200)) {
        take(false);
        if (r.cancelled) {
            p.kill();
            p.waitForFinished(30000);
            r.error = QStringLiteral("Přerušeno uživatelem.");
            return r;
        }
        // waitForFinished also returns false for a process that has already ended, so the state
        // check ends the loop.
        if (p.state() == QProcess::NotRunning)
            break;
    }
    // Hands on whatever is left, including a last line without a newline.
    take(true);
    if (r.cancelled) {
        r.error = QStringLiteral("Přerušeno uživatelem.");
        return r;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QStringList errors;
        // Lines are kept from the first one that does not start with "gbak:" or mentions ERROR
        // onwards. Example: "gbak:writing data", "gbak: ERROR: x", "gbak:exiting" keeps the last
        // two. If none qualifies, the whole tail is used.
        for (const QString &l : tail)
            if (!l.startsWith(QLatin1String("gbak:")) || l.contains(QLatin1String("ERROR"), Qt::CaseInsensitive)
                || errors.size() > 0)
                errors << l;
        if (errors.isEmpty())
            errors = tail;
        r.error = QStringLiteral("Program gbak skončil s chybou (") + QString::number(p.exitCode()) + QStringLiteral("): ")
                  + errors.join(QLatin1Char(' '));
    }
    return r;
}

bool sameFile(const QString &a, const QString &b) {
    const QFileInfo fa(a), fb(b);
    // canonicalFilePath is empty for a file that does not exist, so such paths are compared in
    // their cleaned absolute form.
    if (!fa.exists() || !fb.exists())
        return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
    return fa.canonicalFilePath() == fb.canonicalFilePath();
}
}

QString program() {
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    return onPath.isEmpty() ? engineFolderProgram() : onPath;
}

QString backup(const QString &connection, const Login &login, const QString &file, bool verifyIt, const Progress &progress) {
    if (file.trimmed().isEmpty())
        return QStringLiteral("Není zadán soubor zálohy.");
    // Only an embedded connection is a local path that can be compared with the target.
    if (FirebirdEnvironment::isEmbedded(connection) && sameFile(connection, file))
        return QStringLiteral("Zálohu nelze zapsat přes samotnou databázi.");
    const QFileInfo target(file);
    if (target.isDir())
        return QStringLiteral("Soubor zálohy je složka: ") + file;
    if (!target.absoluteDir().exists())
        return QStringLiteral("Složka pro zálohu neexistuje: ") + target.absolutePath();

    // A name of our own beside the target: the rename at the end then stays on one file system.
    QTemporaryFile part(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX.part")));
    if (!part.open())
        return QStringLiteral("Do složky zálohy nelze zapisovat: ") + part.errorString();
    part.close();
    const QString partPath = part.fileName();
    // gbak refuses to write over a file only when told to; removing ours first keeps it simple
    // while the name stays reserved by nobody else for the few milliseconds until gbak opens it.
    QFile::remove(partPath);
    part.setAutoRemove(true);

    // -b makes a backup and -v makes gbak report each step, which is what progress receives.
    const Run run = runProgram({QStringLiteral("-b"), QStringLiteral("-v"), connection, partPath}, login, progress);
    if (!run.error.isEmpty()) {
        QFile::remove(partPath);
        return run.error;
    }
    // A backup holds the firm's books: only its owner reads it, whatever the umask says.
    QFile::setPermissions(partPath, QFile::ReadOwner | QFile::WriteOwner);
    if (verifyIt) {
        // The temporary database for verifying goes in the target's own folder.
        const QString error = verify(partPath, login, target.absolutePath(), progress);
        if (!error.isEmpty()) {
            QFile::remove(partPath);
            return QStringLiteral("Záloha se nedá obnovit, proto nebyla uložena: ") + error;
        }
    }
    // rename(2) replaces the target in one step: readers see the old backup or the new one.
    if (std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(partPath);
        return QStringLiteral("Zálohu nelze uložit jako ") + file;
    }
    part.setAutoRemove(false);
    return {};
}

QString restore(const QString &file, const QString &connection, const Login &login, const Progress &progress) {
    if (!QFileInfo(file).isFile())
        return QStringLiteral("Soubor zálohy nebyl nalezen: ") + file;
    if (connection.trimmed().isEmpty())
        return QStringLiteral("Není zadána nová databáze.");
    const bool local = FirebirdEnvironment::isEmbedded(connection);
    // Only a local path can be checked here; a host:path target is left to the engine's refusal
    // under -c.
    if (local && QFileInfo::exists(connection))
        return QStringLiteral("Databáze ") + connection
               + QStringLiteral(" už existuje. Obnova se zapisuje jen do nového souboru, nikdy přes existující databázi.");
    // -c creates and refuses an existing database; the server checks that for host:path.
    const Run run = runProgram({QStringLiteral("-c"), QStringLiteral("-v"), file, connection}, login, progress);
    if (!run.error.isEmpty()) {
        // Removing the file is limited to a local target, which the check above found did not
        // exist before the restore.
        if (local)
            QFile::remove(connection);
        return run.error;
    }
    return {};
}

QString verify(const QString &file, const Login &login, const QString &tempFolder, const Progress &progress) {
    const QString folder = tempFolder.isEmpty() ? QFileInfo(file).absolutePath() : tempFolder;
    // QTemporaryDir removes the folder, with the restored database in it, when it goes out of
    // scope after restore returns.
    QTemporaryDir dir(QDir(folder).filePath(QStringLiteral(".zorva-overeni-XXXXXX")));
    if (!dir.isValid())
        return QStringLiteral("Pro ověření zálohy nelze vytvořit dočasnou složku: ") + dir.errorString();
    return restore(file, dir.filePath(QStringLiteral("overeni.fdb")), login, progress);
}
}
