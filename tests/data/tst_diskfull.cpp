// A disk that refuses a write half-way (full, over quota, a dying stick): every file the program
// replaces must stay whole as it was, and the caller must learn of the failure. The refusal is
// real: the write runs in a child process whose file-size limit is lower than the new content.
#include "app/core/inioptions.h"
#include "calendar/pim/pimstore.h"
#include "data/inifile.h"
#include "exchange/itemfiles/itemfile.h"
#include "network/netclipboard.h"
#include "printing/labelsettingsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Save = std::function<bool(const QString &path)>;
Q_DECLARE_METATYPE(Save)

namespace {
// Larger than the limit of the child, so no writer can finish.
const QString kLong = QString(3000, QChar(0x10D));  // "č"
constexpr rlim_t kLimit = 512;

// The save's result in a child that may write no file beyond kLimit bytes; SIGXFSZ is ignored
// as a program would see it: the write fails with EFBIG instead of killing the process.
bool saveOnFullDisk(const Save &save, const QString &path) {
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(save(path) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status))
        qFatal("the writing child ended by a signal");
    return WEXITSTATUS(status) == 0;
}

QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestDiskFull : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oldFileStaysWhole_data() {
        QTest::addColumn<Save>("prepare");  // writes the old file, without a limit
        QTest::addColumn<Save>("save");     // the new content the disk refuses

        QTest::newRow("configuration key") << Save([](const QString &p) {
            return IniFile(p).writeString("MAIN", "login", "2");
        }) << Save([](const QString &p) {
            IniFile ini(p);
            // The program goes on with what the disk holds, not with what it failed to write.
            return ini.writeString("TIME", "sntpserver", kLong) || ini.readString("TIME", "sntpserver") != QString();
        });
        QTest::newRow("options tab") << Save([](const QString &p) {
            return IniFile(p).writeString("MAIN", "login", "2");
        }) << Save([](const QString &p) {
            IniFile ini(p);
            IniOptions o = IniOptions::load(ini, 0);
            o.sntpServer = kLong;
            return o.saveIniTab(ini);
        });
        // Saving labels removed the old file first: a failed write lost the saved layout.
        QTest::newRow("label settings") << Save([](const QString &p) {
            return SaveLabelSettings(p, LabelSettings{});
        }) << Save([](const QString &p) {
            LabelSettings s;
            s.colCount = 3;
            s.text = QStringList{kLong};
            return SaveLabelSettings(p, s);
        });
        QTest::newRow("item file") << Save([](const QString &p) {
            ItemFile f;
            f.set("ZORVA", "type", "P");
            return f.save(p);
        }) << Save([](const QString &p) {
            ItemFile f;
            f.set("ZORVA", "type", "P");
            f.set("DATA", "memo", kLong);
            return f.save(p);
        });
        QTest::newRow("net clipboard") << Save([](const QString &p) {
            return SaveNetClipboardFile(p, "krátký text").isEmpty();
        }) << Save([](const QString &p) { return SaveNetClipboardFile(p, kLong).isEmpty(); });
        QTest::newRow("calendar export") << Save([](const QString &p) {
            PimEvent e;
            e.uid = "a";
            e.summary = "Porada";
            e.date = QDate(2026, 12, 14);
            QString error;
            return ICalendarFileStore(p).AddEvents({e}, &error);
        }) << Save([](const QString &p) {
            PimEvent e;
            e.uid = "b";
            e.summary = "Dlouhá";
            e.date = QDate(2026, 12, 15);
            e.description = kLong;
            QString error;
            return ICalendarFileStore(p).AddEvents({e}, &error);
        });
    }
    void oldFileStaysWhole() {
        QFETCH(Save, prepare);
        QFETCH(Save, save);
        QTemporaryDir dir;
        const QString path = dir.filePath("soubor");
        QVERIFY(prepare(path));
        const QByteArray before = bytesOf(path);
        QVERIFY(!before.isEmpty());
        QVERIFY(qint64(before.size()) < qint64(kLimit));

        QVERIFY2(!saveOnFullDisk(save, path), "a refused write was reported as saved");
        QCOMPARE(bytesOf(path), before);
        // Nothing half-written is left beside it either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"soubor"});

        // The same save on a healthy disk goes through: the failure above was the disk's.
        QVERIFY(save(path));
        QVERIFY(bytesOf(path) != before);
    }

    // Keys written together reach the disk together: the failure of the one save keeps all of
    // the old values, and the object reads the disk's values afterwards.
    void settingsWrittenTogether() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zorva.ini");
        QVERIFY(IniFile(path).writeString("A", "x", "1"));
        const bool saved = saveOnFullDisk([](const QString &p) {
            IniFile ini(p);
            const bool ok = ini.writeTogether([&] {
                ini.writeString("A", "x", "2");
                ini.writeString("B", "y", kLong);
            });
            return ok || ini.readString("A", "x") != "1" || ini.errorString().isEmpty();
        }, path);
        QVERIFY(!saved);
        IniFile ini(path);
        QCOMPARE(ini.readString("A", "x"), QStringLiteral("1"));
        QVERIFY(!ini.sectionExists("B"));
    }
};

QTEST_GUILESS_MAIN(TestDiskFull)
#include "tst_diskfull.moc"
