#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// The embedded engine reads its configuration from the folder named by the FIREBIRD environment
// variable and keeps its lock and shared-memory files in the folder named by FIREBIRD_LOCK; both
// must be set before the client library starts. Our configuration folder holds a firebird.conf
// with ServerMode = SuperClassic, so that several processes of one user (stations on one machine,
// the desktop program beside the command line) open one database file at once, and links to the
// system's plugins and firebird.msg.
//
// The lock folder is the user's own, inside the private folder: the system's /tmp/firebird belongs
// to the Firebird server's group (other users cannot start an engine there), and a process killed
// while it held a mutex in a shared-memory file there wedged every later engine on the machine,
// the server's included.
namespace FirebirdEnvironment {
// Sets FIREBIRD and FIREBIRD_LOCK unless they are set already. privateFolder is the user's private
// folder (PrivateFolder()); without it the engine cannot be set up safely and the set-up fails.
// preferredRoot, when it names an existing folder with a firebird.conf (the folder of the
// "setup_local_FB" command), is used as it is. Otherwise the root is made (or refreshed) under the
// user's data folder, or inside the private folder when there is no usable data folder. When no
// process of ours holds the lock folder, the engine's files left there (by a killed process) are
// removed first; this process then holds the folder until it ends. Returns the root in force, or
// an empty text with the reason in *error.
QString prepare(const QString &preferredRoot, const QString &privateFolder, QString *error = nullptr);
// Folder of the installed Firebird 3 engine (plugins, intl, firebird.msg); empty when missing.
QString systemFolder();
// The lock folder set by prepare() (empty before, or when FIREBIRD_LOCK came from outside).
QString lockFolder();

// True for a connection string that the embedded engine opens (a file path), false for one that
// goes through a server ("host:path", "host/port:path", "inet://…").
bool isEmbedded(const QString &connection);

// Attaching and creating wait on the engine's locks, which a stopped or hanging process can hold
// for ever. These make the engine's call on the caller's thread with a watchdog: when it has not
// returned within a bound (ZORVA_FB_ATTACH_TIMEOUT seconds, 60 by default) the blocked report
// (setBlockedReport; stderr by default) says what blocks it and how to recover, and the process
// ends with exit code 1. An embedded database is also claimed for this user first (see
// claimDatabaseFile).
using EngineHandle = unsigned int; // FB_API_HANDLE
using EngineStatus = intptr_t;     // ISC_STATUS; status points to 20 of them
enum class Outcome { Done, EngineError, Refused };
// isc_attach_database; EngineError leaves the engine's status, Refused our reason in *message.
Outcome attachDatabase(const QString &connection, const QByteArray &dpb, EngineHandle *db, EngineStatus *status,
                       QString *message);
// isc_dsql_execute_immediate of a CREATE DATABASE statement, which attaches *db.
Outcome createDatabase(const QString &connection, const QByteArray &statement, unsigned short dialect, EngineHandle *db,
                       EngineStatus *status, QString *message);
// Our reason of the last refused attach on this thread (empty after a success or an error of the
// engine), for the caller that shows the connection failure.
QString lastRefusal();
// Replaces the report of an engine that does not answer. It runs on the watchdog's thread while
// the caller's thread is stuck in the engine, just before the process ends.
void setBlockedReport(void (*report)(const QString &text));

// The engine guards each of its shared files in the lock folder (fb_lock_*, fb_user_mapping,
// fb12_trace, ...) with a mutex in the file that does not survive its owner: a process killed
// while it held one (killed while attaching, for instance) left every later engine on the folder
// waiting for ever, database creation included. A mutex held by a thread that no longer exists is
// released here and its waiters woken; the attach and create calls above do it before they enter
// the engine and again while they wait. Returns the names of the files whose mutex was freed.
QStringList releaseAbandonedLocks();

// Watches an engine call made on this thread, as attachDatabase does: abandoned locks are freed
// while it waits, and after the bound the blocked report is given and the process ends.
class EngineWatch {
public:
    explicit EngineWatch(const QString &connection);
    ~EngineWatch();
    EngineWatch(const EngineWatch &) = delete;
    EngineWatch &operator=(const EngineWatch &) = delete;

private:
    struct State;
    State *m_state;
};

// Two users' embedded engines keep their locks in different folders and would not see each other:
// a database file open in both would be damaged. Every process of ours marks each embedded
// database file it opens with a lock that names its user, and refuses a file marked by another
// user. The mark stays until the process ends. True when the file is ours to open (or is not a
// file we can mark, in which case the engine decides); otherwise false with the reason.
bool claimDatabaseFile(const QString &path, QString *message);
}
