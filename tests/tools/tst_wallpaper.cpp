/*
 * Tests the random desktop picture. Wallpaper::pictures lists the picture files of a folder, pick
 * chooses one through a supplied random function, and next hands the chosen file to a
 * WallpaperSetter, reporting its refusal. CreateWallpaperSetter chooses a setter from
 * XDG_CURRENT_DESKTOP and DISPLAY, and its program runs are captured by FakeProcessRunner. The
 * folders and files are created once in initTestCase and shared by every test, including the
 * window and the command-line tool.
 */
#include "platform/wallpaper.h"
#include "tests/support/fakeprocess.h"
#include "tools/wallpaper.h"
#include "tools/widgets/formpozadi.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

namespace {
// Records every file it is asked to set and returns refuse as its error text, where empty means
// success.
class RecordingSetter : public WallpaperSetter {
public:
    QStringList files;
    QString refuse;
    QString set(const QString &file) override {
        files << file;
        return refuse;
    }
    QString name() const override { return QStringLiteral("test"); }
};

// Creates an empty file; a failed open ends only this helper, and the test still records the
// failure.
void touch(const QString &path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
}

// The random desktop picture: which files count, the empty cases, the desktops' own programs.
class TestWallpaper : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The picture folder's name holds spaces, a literal %1 and accented letters, so a path that is
    // formatted with arg or split on spaces would not be found.
    QString pictures, empty;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        pictures = dir.filePath("Obrázky %1 léto");
        empty = dir.filePath("prázdná");
        // A folder whose name ends in .png must not be counted as a picture.
        QVERIFY(QDir().mkpath(pictures + "/podsložka.png"));
        QVERIFY(QDir().mkpath(empty));
        // Only the bmp, png, jpg and jpeg extensions count, in any letter case; gif, txt and a
        // .bak suffix are skipped. The result is in case-insensitive name order, so B.BMP falls
        // between a.bmp and c.Png.
        for (const char *name : {"a.bmp", "B.BMP", "c.Png", "d.jpg", "e.JPEG", "pozn.txt", "f.bmp.bak", "g.gif"})
            touch(pictures + "/" + name);
        touch(empty + "/readme.txt");
    }

    void onlyPicturesAreTaken() {
        QStringList names;
        for (const QString &f : Wallpaper::pictures(pictures))
            names << QFileInfo(f).fileName();
        QCOMPARE(names, QStringList({"a.bmp", "B.BMP", "c.Png", "d.jpg", "e.JPEG"}));
        // A trimmed folder setting still finds them.
        QCOMPARE(Wallpaper::pictures("  " + pictures + " ").size(), 5);
        // Every picture can be picked, nothing else.
        QSet<QString> picked;
        // pick calls the function with n = 5, the number of pictures, and uses the result as the
        // index; i % 5 for i from 0 to 4 hits each index once, giving five distinct files.
        for (quint32 i = 0; i < 5; ++i)
            picked << Wallpaper::pick(pictures, [i](quint32 n) { return i % n; });
        QCOMPARE(picked.size(), 5);
    }

    // For each of these folders, next returns an empty name, calls no setter and leaves the error
    // text as it was.
    void nothingHappensWithoutPictures_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty setting") << QString();
        QTest::newRow("blank setting") << QString("   ");
        QTest::newRow("no pictures") << empty;
        QTest::newRow("missing folder") << dir.filePath("není");
    }
    void nothingHappensWithoutPictures() {
        QFETCH(QString, folder);
        RecordingSetter setter;
        QString error = "untouched";
        QCOMPARE(Wallpaper::next(folder, setter, &error), QString());
        QCOMPARE(setter.files, QStringList());
        QCOMPARE(error, QString("untouched"));
    }

    // next returns the file it chose, passes exactly that file to set, and copies the setter's
    // refusal into error.
    void nextHandsThePictureOver() {
        RecordingSetter setter;
        setter.refuse = "plocha odmítla";
        QString error;
        const QString file = Wallpaper::next(pictures, setter, &error);
        QCOMPARE(setter.files, QStringList{file});
        QVERIFY(Wallpaper::pictures(pictures).contains(file));
        QCOMPARE(error, QString("plocha odmítla"));
    }

    // Each desktop's own program, with the file as one argument.
    void setterOfEachDesktop_data() {
        // XDG_CURRENT_DESKTOP may be a colon-separated list such as "ubuntu:GNOME". GNOME and
        // Cinnamon get a file URI with UTF-8 percent-encoding, MATE and feh get the plain path,
        // and Xfce first lists its properties with -l.
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("firstRun");
        const QString file = "/home/jana/Obrázky/moře a pláž.jpg";
        QTest::newRow("GNOME") << "ubuntu:GNOME" << ":0"
                               << QStringList{"gsettings", "set", "org.gnome.desktop.background", "picture-uri",
                                              "file:///home/jana/Obr%C3%A1zky/mo%C5%99e%20a%20pl%C3%A1%C5%BE.jpg"};
        QTest::newRow("Cinnamon") << "X-Cinnamon" << ":0"
                                  << QStringList{"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri",
                                                 "file:///home/jana/Obr%C3%A1zky/mo%C5%99e%20a%20pl%C3%A1%C5%BE.jpg"};
        QTest::newRow("MATE") << "MATE" << ":0" << QStringList{"gsettings", "set", "org.mate.background", "picture-filename", file};
        QTest::newRow("Xfce") << "XFCE" << ":0" << QStringList{"xfconf-query", "-c", "xfce4-desktop", "-l"};
        QTest::newRow("plain X") << "" << ":0" << QStringList{"feh", "--bg-fill", "--no-fehbg", file};
    }
    void setterOfEachDesktop() {
        QFETCH(QString, desktop);
        QFETCH(QString, display);
        QFETCH(QStringList, firstRun);
        FakeProcessRunner runner;
        // Every run starts and exits with 0. The listing run gets three properties: two last-image
        // properties on different monitors and one image-style.
        runner.answer = [](const ProcessRequest &r) {
            ProcessResult out;
            out.started = true;
            out.exitCode = 0;
            if (r.arguments.contains("-l"))
                out.output = "/backdrop/screen0/monitor0/workspace0/last-image\n/backdrop/screen0/monitor0/workspace0/image-style\n"
                             "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n";
            return out;
        };
        QProcessEnvironment env;
        env.insert("XDG_CURRENT_DESKTOP", desktop);
        env.insert("DISPLAY", display);
        const auto setter = CreateWallpaperSetter(env);
        QCOMPARE(setter->set("/home/jana/Obrázky/moře a pláž.jpg"), QString());
        QVERIFY(!runner.runs.isEmpty());
        // The first run is compared as program name followed by its arguments.
        QCOMPARE(QStringList{runner.runs.first().program} + runner.runs.first().arguments, firstRun);
        if (desktop == "XFCE") {
            QCOMPARE(runner.runs.size(), 3);  // both monitors, not the style property
            // The third run sets the second monitor's last-image to the plain path.
            QCOMPARE(runner.runs.at(2).arguments,
                     QStringList({"-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitorHDMI-1/workspace0/last-image", "-s",
                                  "/home/jana/Obrázky/moře a pláž.jpg"}));
        }
    }

    // A default ProcessResult means the program did not start, and the refusal then names feh.
    // Without DISPLAY, the setter refuses with its own text and starts nothing.
    void refusalsAreSaid() {
        FakeProcessRunner runner;
        runner.answer = [](const ProcessRequest &) { return ProcessResult{}; };  // not started
        QProcessEnvironment env;
        env.insert("DISPLAY", ":0");
        QVERIFY(CreateWallpaperSetter(env)->set("/x.png").contains("feh"));
        QVERIFY(!CreateWallpaperSetter(QProcessEnvironment())->set("/x.png").isEmpty());
        QCOMPARE(runner.runs.size(), 1);  // nothing is run without a display
    }

    // The window starts with the folder, the interval and the setter. nextPicture reads the folder
    // from Edit_CestaKSouborum and says in Label_Stav when there are no pictures.
    void windowSetsAndSays() {
        RecordingSetter setter;
        TFormPozadi window(empty, 5, setter);
        window.nextPicture();
        QCOMPARE(setter.files, QStringList());
        QVERIFY(window.Label_Stav->text().contains("nejsou"));
        window.Edit_CestaKSouborum->setText(pictures);
        window.nextPicture();
        QCOMPARE(setter.files.size(), 1);
        QCOMPARE(window.folder(), pictures);
        QCOMPARE(window.interval(), 5);
    }

    // The same --seed must print the same file. A folder without pictures ends with exit code 1
    // and prints nothing.
    void cliPicksRepeatably() {
        QProcess p;
        p.start(ZORVA_CLI_PATH, {"wallpaper", "next", pictures, "--seed", "7"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray first = p.readAllStandardOutput();
        QVERIFY(Wallpaper::pictures(pictures).contains(QString::fromUtf8(first).trimmed()));
        p.start(ZORVA_CLI_PATH, {"wallpaper", "next", pictures, "--seed", "7"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.readAllStandardOutput(), first);
        p.start(ZORVA_CLI_PATH, {"wallpaper", "next", empty});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
    }
};

QTEST_MAIN(TestWallpaper)
#include "tst_wallpaper.moc"
