#include "data/datamoduleib.h"
#include "data/firebirdenv.h"
#include "data/sqldata.h"
#include "tests/support/tempdatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

// The embedded engine's surroundings, seen from the programs: each case starts zorva-cli with an
// environment of its own (its own runtime folder, so its own private folder and lock folder), as
// a user's session would.
class TestFirebirdEnv : public QObject {
    Q_OBJECT

    static constexpr uid_t kOtherUid = 65534; // nobody

    struct Run {
        int code = -1;
        QByteArray out, err;
        qint64 ms = 0;
    };

    // An environment without our engine variables, with runtime folder run (and home, when given).
    static QProcessEnvironment environment(const QString &run, const QString &home = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD"));
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
        if (!home.isEmpty())
            env.insert(QStringLiteral("HOME"), home);
        return env;
    }

    static void start(QProcess &p, const QProcessEnvironment &env, const QStringList &args, uid_t asUser = uid_t(-1)) {
        p.setProcessEnvironment(env);
        if (asUser == uid_t(-1)) {
            p.start(ZORVA_CLI_PATH, args);
        } else {
            const QString id = QString::number(asUser);
            p.start(QStringLiteral("setpriv"), QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups", ZORVA_CLI_PATH} + args);
        }
    }

    static Run cli(const QProcessEnvironment &env, const QStringList &args, uid_t asUser = uid_t(-1), int waitMs = 120000) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        start(p, env, args, asUser);
        Run r;
        if (!p.waitForFinished(waitMs)) {
            p.kill();
            p.waitForFinished();
            r.err = "(did not end)";
            return r;
        }
        r.ms = t.elapsed();
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    static QStringList db(const QString &path) { return {"--db", path, "--db-user", "SYSDBA", "--db-password", "masterkey"}; }
    static QStringList create(const QString &path) { return db(path) + QStringList{"db", "create", path}; }

    // SIGKILL, as a crash or a power cut ends a program; nothing when it has ended already.
    static void killNow(const QProcess &p) {
        if (p.processId() > 0)
            ::kill(pid_t(p.processId()), SIGKILL);
    }

    // A folder only we may enter, like the session's runtime folder.
    static QString makeRun(const QTemporaryDir &dir, const QString &name = QStringLiteral("run")) {
        const QString run = dir.filePath(name);
        QDir().mkpath(run);
        QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return run;
    }

    // Lets another user reach into the folder (the test runs as root, in a folder of root's).
    static void openForOthers(const QString &path) { ::chmod(QFile::encodeName(path).constData(), 0777); }

    static bool chownTo(const QString &path, uid_t uid) { return ::chown(QFile::encodeName(path).constData(), uid, uid) == 0; }

private Q_SLOTS:
    // With no data folder the engine's configuration lives in the private folder, and without a
    // private folder nothing is started: the system's shared temporary folder is never used.
    void configurationRootIsPrivate_data() {
        QTest::addColumn<bool>("privateFolderUsable");
        QTest::newRow("no data folder") << true;
        QTest::newRow("no private folder either") << false;
    }
    void configurationRootIsPrivate() {
        QFETCH(bool, privateFolderUsable);
        QTemporaryDir dir;
        const QString run = makeRun(dir);
        QFile blocker(dir.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A home below a plain file: no data folder can be made there.
        const QString home = dir.filePath("file/home");
        if (!privateFolderUsable) {
            QFile taken(run + "/zorva"); // the private folder's name is taken by a file
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
        const Run r = cli(environment(run, home), create(dir.filePath("a.fdb")));
        if (privateFolderUsable) {
            QVERIFY2(r.code == 0, r.err.constData());
            QVERIFY(QFile::exists(run + "/zorva/firebird/firebird.conf"));
            QVERIFY(QFileInfo(run + "/zorva/firebird-lock").isDir());
            QCOMPARE(QFileInfo(run + "/zorva/firebird-lock").permissions() & 0x0077, QFileDevice::Permissions(0));
        } else {
            QCOMPARE(r.code, 1);
            QVERIFY2(r.err.contains("No private folder"), r.err.constData());
            QVERIFY(!QFile::exists(dir.filePath("a.fdb")));
        }
    }

    // Files a killed process left in the lock folder are removed when no program of ours runs, and
    // kept while one does (they are its engine's).
    void staleLockFilesClearedOnlyWhenUnused() {
        QTemporaryDir dir;
        const QString run = makeRun(dir);
        const QString lock = run + "/zorva/firebird-lock";
        QVERIFY(QDir().mkpath(lock));
        QFile::setPermissions(run + "/zorva", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A damaged shared-memory file as a killed process may leave it.
        QFile stale(lock + "/fb_user_mapping");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(4096, '\xff'));
        stale.close();
        const QProcessEnvironment env = environment(run);
        const QString file = dir.filePath("a.fdb");
        Run r = cli(env, create(file));
        QVERIFY2(r.code == 0, r.err.constData());
        QVERIFY(QFileInfo(lock + "/fb_user_mapping").size() != 4096);

        QProcess holder;
        start(holder, env, db(file) + QStringList{"listen", "--timeout", "60"});
        QVERIFY(holder.waitForStarted());
        QFile mark(lock + "/kept");
        // The holder is inside the engine once a notice reaches it.
        QTRY_VERIFY_WITH_TIMEOUT((cli(env, db(file) + QStringList{"notify"}).code == 0
                                  && holder.waitForReadyRead(1000) && holder.readAllStandardOutput().contains("UDELEJTE")),
                                 30000);
        QVERIFY(mark.open(QIODevice::WriteOnly));
        mark.close();
        r = cli(env, db(file) + QStringList{"sql", "select count(*) from rdb$database"});
        QVERIFY2(r.code == 0, r.err.constData());
        QVERIFY(QFile::exists(lock + "/kept"));
        holder.kill();
        holder.waitForFinished();
    }

    // A program of ours stopped while it holds the engine's locks: the next one does not wait for
    // ever, it says what blocks it and how to recover.
    void blockedEngineIsReported() {
        QTemporaryDir dir;
        const QString run = makeRun(dir);
        QProcessEnvironment env = environment(run);
        const QString file = dir.filePath("a.fdb");
        Run r = cli(env, create(file));
        QVERIFY2(r.code == 0, r.err.constData());
        QProcess holder;
        start(holder, env, db(file) + QStringList{"listen", "--timeout", "120"});
        QVERIFY(holder.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT((cli(env, db(file) + QStringList{"notify"}).code == 0
                                  && holder.waitForReadyRead(1000) && holder.readAllStandardOutput().contains("UDELEJTE")),
                                 30000);
        const QString pid = QString::number(holder.processId());
        QVERIFY(holder.processId() > 0);
        ::kill(pid_t(holder.processId()), SIGSTOP);
        // The lock a stopped engine can hold at any moment, taken here where the test can time it:
        // the one every engine takes while it sets up its shared memory.
        const int init = ::open(QFile::encodeName(run + "/zorva/firebird-lock/fb_init").constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(init >= 0 && ::flock(init, LOCK_EX) == 0);
        env.insert("ZORVA_FB_ATTACH_TIMEOUT", "3");
        r = cli(env, db(file) + QStringList{"sql", "update verze set verze_cislo = verze_cislo"}, uid_t(-1), 60000);
        ::close(init);
        ::kill(pid_t(holder.processId()), SIGCONT);
        holder.kill();
        holder.waitForFinished();
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("did not answer within 3 s"), r.err.constData());
        QVERIFY2(r.err.contains(("PID " + pid).toLatin1()), r.err.constData());
        QVERIFY2(r.ms < 30000, QByteArray::number(r.ms).constData());
        // With the stopped program gone the database opens again.
        r = cli(env, db(file) + QStringList{"sql", "select count(*) from rdb$database"});
        QVERIFY2(r.code == 0, r.err.constData());
    }

    // Processes killed in the middle of attaching (a crash, an impatient user) leave the engine
    // usable: a database is still created and opened afterwards.
    void killedWhileAttaching() {
        QTemporaryDir dir;
        const QString run = makeRun(dir);
        const QProcessEnvironment env = environment(run);
        const QString file = dir.filePath("a.fdb");
        Run r = cli(env, create(file));
        QVERIFY2(r.code == 0, r.err.constData());
        QRandomGenerator random(14028);
        for (int round = 0; round < 12; ++round) {
            // Two at once, so that one dies while the other is inside the engine as well.
            QProcess a, b;
            start(a, env, db(file) + QStringList{"sql", "update verze set verze_cislo = verze_cislo"});
            start(b, env, create(dir.filePath(QStringLiteral("k%1.fdb").arg(round))));
            QVERIFY(a.waitForStarted() && b.waitForStarted());
            QTest::qWait(int(random.bounded(30, 400)));
            killNow(a);
            QTest::qWait(int(random.bounded(0, 150)));
            killNow(b);
            a.waitForFinished();
            b.waitForFinished();
        }
        r = cli(env, create(dir.filePath("after.fdb")));
        QVERIFY2(r.code == 0, r.err.constData());
        r = cli(env, db(file) + QStringList{"sql", "select count(*) from rdb$relations"});
        QVERIFY2(r.code == 0, r.err.constData());
    }

    // A program killed while it held the mutex of one of the engine's shared files (it was in the
    // middle of attaching) left every later program of the user waiting for ever, database
    // creation included, while a program of ours kept the lock folder in use.
    void abandonedEngineMutexIsFreed() {
        QTemporaryDir dir;
        const QString run = makeRun(dir);
        QProcessEnvironment env = environment(run);
        const QString file0 = dir.filePath("a.fdb");
        Run r = cli(env, create(file0));
        QVERIFY2(r.code == 0, r.err.constData());
        QProcess holder;
        start(holder, env, db(file0) + QStringList{"listen", "--timeout", "120"});
        QVERIFY(holder.waitForStarted());
        // The trace sessions' file stays while any engine runs on the folder; the killed
        // processes of the crash test left its mutex taken.
        const QString shared = run + "/zorva/firebird-lock/fb12_trace";
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(shared).size() > 64, 30000);
        // A process that takes the file's mutex and dies holding it.
        const pid_t taker = ::fork();
        if (taker == 0) {
            const int fd = ::open(QFile::encodeName(shared).constData(), O_RDWR);
            void *m = fd < 0 ? MAP_FAILED : ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (m == MAP_FAILED || ::pthread_mutex_trylock(reinterpret_cast<pthread_mutex_t *>(static_cast<char *>(m) + 16)) != 0)
                ::_exit(1);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(taker, &status, 0), taker);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        env.insert("ZORVA_FB_ATTACH_TIMEOUT", "10");
        r = cli(env, create(dir.filePath("after.fdb")), uid_t(-1), 60000);
        const Run opened = cli(env, db(file0) + QStringList{"sql", "select count(*) from rdb$database"}, uid_t(-1), 60000);
        holder.kill();
        holder.waitForFinished();
        QVERIFY2(r.code == 0, r.err.constData());
        QVERIFY2(opened.code == 0, opened.err.constData());
        QVERIFY2(r.ms < 8000, QByteArray::number(r.ms).constData());
    }

    // An ordinary user on a machine with the Firebird server package (whose /tmp/firebird only its
    // group may enter) creates and opens a database; while root has a database open embedded, the
    // other user is told to go through the server instead of damaging it.
    void ordinaryUser() {
        if (::geteuid() != 0)
            QSKIP("starting a program as another user needs root");
        QTemporaryDir dir;
        openForOthers(dir.path());
        const QString home = dir.filePath("home");
        const QString run = dir.filePath("run");
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(run));
        QVERIFY(chownTo(home, kOtherUid) && chownTo(run, kOtherUid));
        QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QProcessEnvironment env = environment(run, home);
        const QString own = home + "/own.fdb";
        Run r = cli(env, create(own), kOtherUid);
        QVERIFY2(r.code == 0, r.err.constData());
        r = cli(env, db(own) + QStringList{"db", "version"}, kOtherUid);
        QVERIFY2(r.code == 0, r.err.constData());

        // Root's database, open in this process, which both users could write.
        TempDatabase shared;
        QVERIFY2(shared.create(), qPrintable(shared.error()));
        TSQLDATA rootDb;
        QVERIFY2(rootDb.ConnectQuiet(shared.connectionString(), shared.user(), shared.password()),
                 qPrintable(rootDb.LastConnectError()));
        openForOthers(shared.folder());
        ::chmod(QFile::encodeName(shared.filePath()).constData(), 0666);
        r = cli(env, db(shared.filePath()) + QStringList{"sql", "select count(*) from rdb$database"}, kOtherUid);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("open in the embedded engine of the user root"), r.err.constData());
        QVERIFY2(r.err.contains(("localhost:" + shared.filePath()).toUtf8()), r.err.constData());
        // Root's process is not disturbed.
        QCOMPARE(rootDb.SelectInt("select 5 from rdb$database"), 5);
        rootDb.Disconnect();
    }

    void connectionKinds_data() {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("embedded");
        QTest::newRow("absolute path") << "/data/zorva.gdb" << true;
        QTest::newRow("relative path") << "zorva.gdb" << true;
        QTest::newRow("colon in the path") << "/data/a:b.gdb" << true;
        QTest::newRow("host") << "server:/data/zorva.gdb" << false;
        QTest::newRow("host and port") << "server/3051:/data/zorva.gdb" << false;
        QTest::newRow("inet") << "inet://server/data/zorva.gdb" << false;
    }
    void connectionKinds() {
        QFETCH(QString, connection);
        QFETCH(bool, embedded);
        QCOMPARE(FirebirdEnvironment::isEmbedded(connection), embedded);
    }
};

QTEST_GUILESS_MAIN(TestFirebirdEnv)
#include "tst_firebirdenv.moc"
