#include "firebirdenv.h"
#include "text/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <ibase.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <type_traits>
#include <utility>

#include <climits>

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <signal.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

static_assert(std::is_same_v<FB_API_HANDLE, FirebirdEnvironment::EngineHandle>);
static_assert(std::is_same_v<ISC_STATUS, FirebirdEnvironment::EngineStatus>);

namespace FirebirdEnvironment {

namespace {

QString g_lockFolder;
QString g_guardPath;
std::atomic<bool> g_blocked{false}; // for a debugger: the watchdog fired
thread_local QString t_refusal;

// The marks of database files: one byte per user id, far beyond any real end of file.
constexpr off_t kMarkBase = off_t(1) << 62;
constexpr off_t kMarkRange = off_t(1) << 32;

int openPrivateFile(const QString &path) {
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int flockRetry(int fd, int op) {
    int rc;
    do
        rc = ::flock(fd, op);
    while (rc != 0 && errno == EINTR);
    return rc;
}

bool makePrivateDir(const QString &path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 0777) == 0700 || ::chmod(native.constData(), 0700) == 0;
}

// Every process of ours holds a shared flock on the guard file for its whole life. Whoever finds
// nobody holding it (an exclusive lock succeeds) knows that no engine of ours uses the lock
// folder, so whatever is left there came from processes that ended without cleaning up (killed)
// and is removed. The gate keeps two starting processes from both clearing, or one clearing
// while the other has already started its engine.
bool holdLockFolder(const QString &privateFolder, const QString &lock, QString *error) {
    const int gate = openPrivateFile(privateFolder + QStringLiteral("/firebird-lock.gate"));
    const QString guardPath = privateFolder + QStringLiteral("/firebird-lock.guard");
    const int guard = openPrivateFile(guardPath);
    if (gate < 0 || guard < 0 || flockRetry(gate, LOCK_EX) != 0) {
        if (error)
            *error = QStringLiteral("Cannot lock the database engine's lock folder ") + lock + QStringLiteral(": ")
                     + QString::fromLocal8Bit(std::strerror(errno));
        if (gate >= 0)
            ::close(gate);
        if (guard >= 0)
            ::close(guard);
        return false;
    }
    bool ok = true;
    if (flockRetry(guard, LOCK_EX | LOCK_NB) == 0) {
        QDir(lock).removeRecursively();
        ok = makePrivateDir(lock);
    } else {
        ok = makePrivateDir(lock);
    }
    ok = ok && flockRetry(guard, LOCK_SH) == 0;
    ::close(gate);
    if (!ok) {
        ::close(guard);
        if (error)
            *error = QStringLiteral("Cannot prepare the database engine's lock folder ") + lock
                     + QStringLiteral(" (it must be a folder of this user only).");
        return false;
    }
    g_guardPath = guardPath; // the descriptor stays open: the shared lock lasts as long as the process
    return true;
}

// Processes (other than this one) holding the guard, from the kernel's list of locks.
QStringList guardHolders() {
    QStringList holders;
    struct stat st {};
    if (g_guardPath.isEmpty() || ::stat(QFile::encodeName(g_guardPath).constData(), &st) != 0)
        return holders;
    const QByteArray id = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':'
                          + QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':'
                          + QByteArray::number(qulonglong(st.st_ino));
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return holders;
    const QByteArray self = QByteArray::number(::getpid());
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // "1: FLOCK  ADVISORY  READ 1234 08:01:5678 0 EOF"; waiting requests have "->" after the number
        if (f.size() < 6 || f.value(1) != "FLOCK" || f.value(5) != id || f.value(4) == self)
            continue;
        QFile comm(QStringLiteral("/proc/") + QString::fromLatin1(f.value(4)) + QStringLiteral("/comm"));
        QString name;
        if (comm.open(QIODevice::ReadOnly))
            name = QString::fromLocal8Bit(comm.readAll().trimmed());
        holders << QStringLiteral("PID ") + QString::fromLatin1(f.value(4))
                       + (name.isEmpty() ? QString() : QStringLiteral(" (") + name + QLatin1Char(')'));
    }
    holders.removeDuplicates();
    return holders;
}

QString userName(uid_t uid) {
    const struct passwd *pw = ::getpwuid(uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("uid ") + QString::number(uid);
}

int boundSeconds() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("ZORVA_FB_ATTACH_TIMEOUT", &ok);
    return ok && s > 0 ? s : 60;
}

QString noAnswerText(const QString &connection, int seconds) {
    const QString head = QStringLiteral("The database engine did not answer within ") + QString::number(seconds)
                         + QStringLiteral(" s while opening ") + connection + QStringLiteral(".\n");
    if (!isEmbedded(connection))
        return head
               + QStringLiteral("The Firebird server does not answer. Check that it runs and answers (on the server: "
                                "\"/etc/init.d/firebird3.0 restart\" as root), then start again.");
    const QString folder = g_lockFolder.isEmpty() ? qEnvironmentVariable("FIREBIRD_LOCK") : g_lockFolder;
    const QStringList holders = guardHolders();
    if (holders.isEmpty())
        return head + QStringLiteral("The engine waits for a lock in its lock folder ") + folder
               + QStringLiteral(" that a program which ended abnormally left taken.\nTo recover: end this program and "
                                "start it again; the lock files are removed when no program of ours runs.");
    return head + QStringLiteral("The engine waits for a lock in its lock folder ") + folder
           + QStringLiteral(" held by another program of yours that is stopped or hanging: ") + holders.join(QStringLiteral(", "))
           + QStringLiteral(".\nTo recover: end that program (kill it if it does not end), or end every ZORVA program and "
                            "zorva-cli of yours, then start again; the lock files are removed when none of them runs.");
}

void defaultBlockedReport(const QString &text) {
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    (void)!::write(STDERR_FILENO, bytes.constData(), size_t(bytes.size()));
}

std::atomic<void (*)(const QString &)> g_blockedReport{&defaultBlockedReport};

// Watches one engine call made on the caller's thread (the engine ties an attachment to the
// thread that made it: attaching on a helper thread made later notices hang). While it waits,
// mutexes that killed processes left taken are freed each second. When the call does not return
// within the bound, the user is told what blocks it and how to recover, and the process ends:
// its thread is inside the engine and nothing else can free it.
class Watchdog {
public:
    explicit Watchdog(const QString &connection) : m_connection(connection), m_seconds(boundSeconds()) {
        const bool embedded = isEmbedded(connection);
        if (embedded)
            releaseAbandonedLocks();
        m_thread = std::thread([this, embedded] {
            std::unique_lock<std::mutex> lock(m_mutex);
            for (int waited = 0; waited < m_seconds; ++waited) {
                if (m_finished.wait_for(lock, std::chrono::seconds(1), [this] { return m_done; }))
                    return;
                if (embedded)
                    releaseAbandonedLocks();
            }
            if (m_done)
                return;
            g_blocked = true;
            g_blockedReport.load()(noAnswerText(m_connection, m_seconds));
            ::_exit(1);
        });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_all();
        m_thread.join();
    }

private:
    const QString m_connection;
    const int m_seconds;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_thread;
};

// The engine's shared files start with its memory header (16 bytes) and then the process-shared
// mutex of the file, a glibc pthread_mutex_t: lock word, count, owner thread, users, kind.
constexpr off_t kMutexOffset = 16;
struct SharedMutexWords {
    int lock;
    unsigned count;
    int owner;
    unsigned users;
    int kind;
};
constexpr int kRobustKind = 16;   // PTHREAD_MUTEX_ROBUST_NORMAL_NP: glibc recovers those itself
constexpr int kSharedKind = 128;  // PTHREAD_MUTEX_PSHARED_BIT: what marks the words as a shared mutex

bool threadGone(int tid) { return ::kill(pid_t(tid), 0) != 0 && errno == ESRCH; }

// Frees the file's mutex when its owner is dead. Only the owner word decides, changed from the
// dead thread to none in one atomic step, so two processes freeing at once cannot both release it
// (the second would release a waiter's fresh lock).
bool releaseIfAbandoned(const QString &path) {
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st {};
    SharedMutexWords seen {};
    bool released = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= off_t(kMutexOffset + sizeof(SharedMutexWords))
        && ::pread(fd, &seen, sizeof seen, kMutexOffset) == ssize_t(sizeof seen) && seen.lock != 0 && seen.owner > 0
        && (seen.kind & kSharedKind) != 0 && (seen.kind & kRobustKind) == 0 && threadGone(seen.owner)) {
        void *map = ::mmap(nullptr, size_t(kMutexOffset + sizeof(SharedMutexWords)), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            auto *words = reinterpret_cast<SharedMutexWords *>(static_cast<char *>(map) + kMutexOffset);
            int dead = seen.owner;
            if (__atomic_compare_exchange_n(&words->owner, &dead, 0, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)) {
                if (__atomic_load_n(&words->users, __ATOMIC_SEQ_CST) > 0)
                    __atomic_sub_fetch(&words->users, 1, __ATOMIC_SEQ_CST);
                __atomic_store_n(&words->lock, 0, __ATOMIC_SEQ_CST);
                ::syscall(SYS_futex, &words->lock, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
                released = true;
            }
            ::munmap(map, size_t(kMutexOffset + sizeof(SharedMutexWords)));
        }
    }
    ::close(fd);
    return released;
}

} // namespace

QString systemFolder() {
    const QString env = qEnvironmentVariable("ZORVA_FIREBIRD_SYSTEM_DIR");
    QStringList candidates;
    if (!env.isEmpty())
        candidates << env;
    candidates << QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") << QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0")
               << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/opt/firebird");
    for (const QString &c : candidates)
        if (QFileInfo::exists(c + QStringLiteral("/plugins/libEngine12.so")))
            return c;
    return {};
}

QString lockFolder() { return g_lockFolder; }

static bool ensureLink(const QString &target, const QString &link) {
    const QFileInfo li(link);
    if (li.isSymLink()) {
        if (li.symLinkTarget() == QFileInfo(target).absoluteFilePath())
            return true;
        QFile::remove(link);
    } else if (li.exists()) {
        return true; // somebody placed a real file or folder there; respect it
    }
    return QFile::link(target, link);
}

static QString makeRoot(const QString &root, const QString &system, QString *error) {
    const QByteArray conf = "# Written by ZORVA: several processes may open one database file.\n"
                            "ServerMode = SuperClassic\n"
                            "Providers = Remote, Engine12, Loopback\n";
    const QString confPath = root + QStringLiteral("/firebird.conf");
    bool same = false;
    if (QFile f(confPath); f.open(QIODevice::ReadOnly))
        same = f.readAll() == conf;
    if (!same) {
        // A half-written configuration would start the engine in the mode that refuses a second
        // process, so the file is replaced whole.
        QSaveFile f(confPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(conf) != conf.size() || !CommitWhole(f)) {
            if (error)
                *error = QStringLiteral("Cannot write ") + confPath;
            return {};
        }
    }
    // The character sets must be real files inside the root: the engine refuses to load its intl
    // module through a link that leads out of it.
    const QString intl = root + QStringLiteral("/intl");
    if (QFileInfo(intl).isSymLink())
        QFile::remove(intl);
    QDir().mkpath(intl);
    for (const QFileInfo &fi : QDir(system + QStringLiteral("/intl")).entryInfoList(QDir::Files)) {
        const QString target = intl + QLatin1Char('/') + fi.fileName();
        const QFileInfo existing(target);
        if (existing.exists() && !existing.isSymLink() && existing.size() == fi.size())
            continue;
        QFile::remove(target);
        if (!QFile::copy(fi.absoluteFilePath(), target)) {
            if (error)
                *error = QStringLiteral("Cannot copy ") + fi.absoluteFilePath() + QStringLiteral(" to ") + target;
            return {};
        }
    }
    for (const char *name : {"plugins", "firebird.msg", "plugins.conf"})
        if (QFileInfo::exists(system + QLatin1Char('/') + QLatin1String(name)))
            ensureLink(system + QLatin1Char('/') + QLatin1String(name), root + QLatin1Char('/') + QLatin1String(name));
    return root;
}

QString prepare(const QString &preferredRoot, const QString &privateFolder, QString *error) {
    // A lock folder named from outside is used as it is; ours (also when inherited from a parent
    // process of ours) is held like any other start.
    const QString ourLock = privateFolder.isEmpty() ? QString() : privateFolder + QStringLiteral("/firebird-lock");
    const QString namedLock = qEnvironmentVariable("FIREBIRD_LOCK");
    const bool ownLock = namedLock.isEmpty() || (!ourLock.isEmpty() && namedLock == ourLock);
    const QString current = qEnvironmentVariable("FIREBIRD");
    if ((ownLock || current.isEmpty()) && privateFolder.isEmpty()) {
        if (error)
            *error = QStringLiteral("No private folder for the database engine (the session's runtime folder, or "
                                    "/tmp/zorva-<user id> owned by this user with mode 0700): the engine is not started.");
        return {};
    }
    if (ownLock && g_lockFolder.isEmpty()) {
        if (!holdLockFolder(privateFolder, ourLock, error))
            return {};
        g_lockFolder = ourLock;
        qputenv("FIREBIRD_LOCK", QFile::encodeName(ourLock));
    }
    if (!current.isEmpty())
        return current;
    if (!preferredRoot.isEmpty() && QFileInfo::exists(preferredRoot + QStringLiteral("/firebird.conf"))) {
        qputenv("FIREBIRD", QFile::encodeName(preferredRoot));
        return preferredRoot;
    }
    const QString system = systemFolder();
    if (system.isEmpty()) {
        if (error)
            *error = QStringLiteral("Firebird 3.0 engine not found (plugins/libEngine12.so); install firebird3.0-server-core.");
        return {};
    }
    // Under the user's data folder when there is one we can use; otherwise in the private folder,
    // never in a shared one where another user could place the plugins the engine loads.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QString root;
    if (!base.isEmpty() && QDir().mkpath(base + QStringLiteral("/zorva/firebird")))
        root = base + QStringLiteral("/zorva/firebird");
    else if (makePrivateDir(privateFolder + QStringLiteral("/firebird")))
        root = privateFolder + QStringLiteral("/firebird");
    else {
        if (error)
            *error = QStringLiteral("Cannot create the database engine's folder in ") + privateFolder;
        return {};
    }
    if (makeRoot(root, system, error).isEmpty())
        return {};
    qputenv("FIREBIRD", QFile::encodeName(root));
    return root;
}

QStringList releaseAbandonedLocks() {
    QStringList freed;
    const QString folder = g_lockFolder.isEmpty() ? qEnvironmentVariable("FIREBIRD_LOCK") : g_lockFolder;
    if (folder.isEmpty())
        return freed;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("fb*")}, QDir::Files | QDir::System | QDir::Hidden))
        if (releaseIfAbandoned(folder + QLatin1Char('/') + name))
            freed << name;
    return freed;
}

struct EngineWatch::State {
    explicit State(const QString &connection) : watchdog(connection) {}
    Watchdog watchdog;
};

EngineWatch::EngineWatch(const QString &connection) : m_state(new State(connection)) {}

EngineWatch::~EngineWatch() { delete m_state; }

bool isEmbedded(const QString &connection) {
    const qsizetype colon = connection.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return true;
    return connection.startsWith(QLatin1Char('/')) || connection.startsWith(QLatin1Char('.'));
}

bool claimDatabaseFile(const QString &path, QString *message) {
    static std::mutex claimsMutex;
    static std::set<std::pair<dev_t, ino_t>> claimed;
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return true; // the engine reports a file it cannot open
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return true;
    }
    std::lock_guard<std::mutex> lock(claimsMutex);
    if (claimed.count({st.st_dev, st.st_ino})) {
        ::close(fd);
        return true;
    }
    const uid_t uid = ::getuid();
    struct flock mark {};
    mark.l_type = F_RDLCK;
    mark.l_whence = SEEK_SET;
    mark.l_start = kMarkBase + off_t(uid);
    mark.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &mark) != 0) {
        ::close(fd); // a file system without such locks: nothing to mark
        return true;
    }
    // Marked first, looked second: of two users starting at once, both see the other and neither opens.
    const std::pair<off_t, off_t> others[] = {{kMarkBase, off_t(uid)}, {kMarkBase + off_t(uid) + 1, kMarkRange - off_t(uid) - 1}};
    for (const auto &[start, length] : others) {
        if (length <= 0)
            continue;
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = start;
        probe.l_len = length;
        if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) {
            ::close(fd);
            const QString other = userName(uid_t(probe.l_start - kMarkBase));
            if (message)
                *message = QStringLiteral("The database ") + path + QStringLiteral(" is open in the embedded engine of the user ")
                           + other
                           + QStringLiteral(" on this computer. Two users must not open one database file embedded at the "
                                            "same time: their engines do not see each other's locks and would damage it.\n"
                                            "Let every user reach it through the Firebird server instead: set DB-IB/pathname "
                                            "to \"localhost:")
                           + QFileInfo(path).absoluteFilePath()
                           + QStringLiteral("\" (\"zorva setup_net_FB\" does it), or wait until that user ends ZORVA.");
            return false;
        }
    }
    claimed.insert({st.st_dev, st.st_ino}); // the descriptor stays open with the mark until the process ends
    return true;
}

Outcome attachDatabase(const QString &connection, const QByteArray &dpb, EngineHandle *db, EngineStatus *status,
                       QString *message) {
    t_refusal.clear();
    if (isEmbedded(connection) && !claimDatabaseFile(connection, &t_refusal)) {
        if (message)
            *message = t_refusal;
        return Outcome::Refused;
    }
    const QByteArray name = connection.toLocal8Bit();
    Watchdog watchdog(connection);
    return isc_attach_database(status, 0, name.constData(), db, static_cast<short>(dpb.size()), dpb.constData())
               ? Outcome::EngineError
               : Outcome::Done;
}

Outcome createDatabase(const QString &connection, const QByteArray &statement, unsigned short dialect, EngineHandle *db,
                       EngineStatus *status, QString *message) {
    t_refusal.clear();
    isc_tr_handle tr = 0;
    {
        Watchdog watchdog(connection);
        if (isc_dsql_execute_immediate(status, db, &tr, static_cast<unsigned short>(statement.size()), statement.constData(), dialect, nullptr))
            return Outcome::EngineError;
    }
    if (isEmbedded(connection))
        claimDatabaseFile(connection, nullptr);
    return Outcome::Done;
}

void setBlockedReport(void (*report)(const QString &text)) { g_blockedReport = report ? report : &defaultBlockedReport; }

QString lastRefusal() { return t_refusal; }


}
