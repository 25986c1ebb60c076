#pragma once
#include <QString>

#include <functional>

// Backup and restore through the engine's own backup program (gbak), started with an argument
// list; the user name and password go in its environment, never on its command line where every
// user of the machine could read them. The backup is the engine's consistent snapshot, so users
// keep working while it runs.
namespace DatabaseBackup {
// Called with every line the program reports; returning false cancels the work.
using Progress = std::function<bool(const QString &line)>;

struct Login {
    QString user;
    QString password;
};

// The backup program, or an empty text when it is not installed.
QString program();

// Writes a backup of the database (a path, or host:path through a server) to file, a file on
// this computer. The backup is first written beside the target under a temporary name; with
// verify, it is restored into a temporary database, which must succeed. Only then does it
// replace the target, so a failed or cancelled backup never spoils an earlier good one. Refuses a
// target that is the database itself. Returns the error text, empty on success.
QString backup(const QString &connection, const Login &login, const QString &file, bool verify,
               const Progress &progress = {});

// Restores a backup into a new database at connection. Never over an existing file: an existing
// target (or the engine's refusal to create it) is an error, and a half-made database of a failed
// or cancelled restore is removed.
QString restore(const QString &file, const QString &connection, const Login &login, const Progress &progress = {});

// Restores the backup into a temporary database in tempFolder (empty: the file's own folder) and
// drops it again.
QString verify(const QString &file, const Login &login, const QString &tempFolder = {}, const Progress &progress = {});
}
