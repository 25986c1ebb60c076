/*
 * Tests the network windows: the time window, the clipboard monitor, the computer overview, and
 * the NetworkWindows owner behind the tray items. FakeNtpServer, FakeSystemClock,
 * FakeProcessRunner and FakePrompt are created per test. The windows are driven through their
 * buttons and slots, and their labels, lists and the system clipboard are then checked. shot()
 * saves a picture of a window only when ZORVA_DEMO_SHOT names a folder.
 */
#include "localisation/langtext.h"
#include "network/widgets/formclipboardmonitor.h"
#include "network/widgets/formprehledpc.h"
#include "network/widgets/formsynchronizacecasu.h"
#include "network/widgets/networkwindows.h"
#include "tests/network/fakentpserver.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeprocess.h"
#include "tests/support/fakeprompt.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TestNetworkWindows : public QObject {
    Q_OBJECT
    static QClipboard *clipboard() { return QGuiApplication::clipboard(); }
    // Events are processed first so the picture shows the window's latest state.
    static void shot(QWidget *w, const char *name) {
        QCoreApplication::processEvents();
        if (qEnvironmentVariableIsSet("ZORVA_DEMO_SHOT"))
            w->grab().save(qEnvironmentVariable("ZORVA_DEMO_SHOT") + "/" + name + ".png");
    }

private Q_SLOTS:
    // The window shows a server's time on loopback; "Nastav čas" without the right sets nothing
    // and says how the clock gets set.
    void clockWindow() {
        FakePrompt prompt;
        FakeSystemClock clock;
        clock.nowNs = utcNs(2024, 7, 1, 10, 0, 0);
        FakeNtpServer server;
        // The server's clock is 1.25 s ahead of the fake clock.
        server.serverNs = clock.nowNs + 1250000000LL;
        TForm_Synchronizacecasu w(QStringLiteral("127.0.0.1:") + QString::number(server.port()));
        w.show();
        QSignalSpy answered(&w, &TForm_Synchronizacecasu::answered);

        w.BitBtn_ZjistiCas->click();
        // Both buttons stay disabled until the pending query is answered.
        QVERIFY(!w.BitBtn_NastavCas->isEnabled());   // one question at a time
        QVERIFY(answered.wait(5000));
        // The server time 10:00:01.25 is shown cut to whole seconds, and +2 is added for summer.
        QCOMPARE(w.Label_UTC->text(), QStringLiteral("1.7.2024 10:00:01 UTC"));
        QCOMPARE(w.Label_Lokalni->text(), QStringLiteral("1.7.2024 12:00:01 Lokální čas"));
        QCOMPARE(w.Label_Info->text(), QStringLiteral("Místní hodiny se zpožďují o 1250 ms."));
        QVERIFY(clock.setTo.isEmpty());
        QVERIFY(w.BitBtn_NastavCas->isEnabled());

        w.BitBtn_NastavCas->click();
        QVERIFY(answered.wait(5000));
        // The time set is now plus the offset, 10:00:01.250. The fake's default answer gives the
        // note with the timedatectl advice.
        QCOMPARE(clock.setTo, QList<qint64>{utcNs(2024, 7, 1, 10, 0, 1, 250)});
        QVERIFY(w.Label_Info->text().contains("timedatectl"));
        shot(&w, "synchronizacecasu");

        server.answer = false;
        // A short timeout keeps the wait for a silent server brief.
        w.timeoutMs = 200;
        w.BitBtn_NastavCas->click();
        QVERIFY(answered.wait(5000));
        QCOMPARE(w.Label_UTC->text(), QStringLiteral("Nepodařilo se navázat spojení !"));
        QVERIFY(w.Label_Lokalni->text().isEmpty());
        // The failed query adds no set request, so the count stays 1.
        QCOMPARE(clock.setTo.size(), 1);

        w.Edit_IPAdresa->setText("  ");
        w.BitBtn_ZjistiCas->click();
        // A blank address fails at once, with no wait and no message box.
        QCOMPARE(w.Label_UTC->text(), QStringLiteral("Nepodařilo se navázat spojení !"));
        QVERIFY(prompt.messages.isEmpty());
    }

    // A real time server, where one is named (ZORVA_SNTP_SERVER=host[:port]); only asks, never
    // sets the clock.
    void clockWindowWithRealServer() {
        const QString server = qEnvironmentVariable("ZORVA_SNTP_SERVER");
        if (server.isEmpty())
            QSKIP("no time server named in ZORVA_SNTP_SERVER");
        TForm_Synchronizacecasu w(server);
        w.show();
        QSignalSpy answered(&w, &TForm_Synchronizacecasu::answered);
        w.BitBtn_ZjistiCas->click();
        // A real server is given a longer wait than loopback.
        QVERIFY(answered.wait(10000));
        shot(&w, "synchronizacecasu_server");
        QVERIFY2(w.Label_UTC->text().endsWith(" UTC"), qPrintable(w.Label_UTC->text() + w.Label_Info->text()));
        QVERIFY(w.Label_Info->text().startsWith("Místní hodiny"));
    }

    // Without a network clipboard nothing happens and nothing is shown.
    void clipboardWithoutPath() {
        FakePrompt prompt;
        // An empty path disables both buttons, and calling the slots directly changes nothing
        // either.
        TForm_ClipboardMonitor w(QString{});
        QVERIFY(!w.SB_SAVETONETCLIPBOARD->isEnabled());
        QVERIFY(!w.SB_LOADFROMNETCLIPBOARD->isEnabled());
        clipboard()->setText("zůstane");
        w.SAVETONETCLIPBOARD();
        w.LOADFROMNETCLIPBOARD();
        QCOMPARE(clipboard()->text(), QStringLiteral("zůstane"));
        QVERIFY(prompt.messages.isEmpty());
    }

    // One station saves, the other loads: same text, same line breaks.
    void clipboardThroughTheNetwork() {
        FakePrompt prompt;
        QTemporaryDir dir;
        const QString path = dir.filePath("schranka.txt");
        // Two monitors on one path act as two stations sharing the file.
        TForm_ClipboardMonitor station1(path), station2(path);
        QVERIFY(station1.SB_SAVETONETCLIPBOARD->isEnabled());
        const QString text = QStringLiteral("Faktura č. 2024/15\nDodavatel: Žižkovská s.r.o.\n\n");
        clipboard()->setText(text);
        station1.SAVETONETCLIPBOARD();
        QVERIFY(QFile::exists(path));
        clipboard()->setText("něco jiného");
        station2.LOADFROMNETCLIPBOARD();
        QCOMPARE(clipboard()->text(), text);

        // A picture alone is not saved; the shared file keeps the text.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        clipboard()->setImage(picture);
        // With only an image on the clipboard, text saving is disabled and image saving enabled.
        QVERIFY(!station1.SB_SAVETEXT->isEnabled() && station1.SB_SAVEIMage->isEnabled());
        QCOMPARE(station1.shownKind(), QStringLiteral("image"));
        station1.SAVETONETCLIPBOARD();
        station2.LOADFROMNETCLIPBOARD();
        // The save of an image-only clipboard left the file alone, so station 2 loads the earlier
        // text.
        QCOMPARE(clipboard()->text(), text);

        // An empty shared file leaves the clipboard as it is.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.close();
        clipboard()->setText("beze změny");
        station2.LOADFROMNETCLIPBOARD();
        QCOMPARE(clipboard()->text(), QStringLiteral("beze změny"));

        // A file that cannot be read: an error box and the clipboard unchanged.
        QFile::remove(path);
        // The missing file gives exactly one message box.
        station2.LOADFROMNETCLIPBOARD();
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(clipboard()->text(), QStringLiteral("beze změny"));
    }

    // The tray items work on the monitor without showing it; it is made once and kept.
    void trayItems() {
        FakePrompt prompt;
        QTemporaryDir dir;
        const QString path = dir.filePath("schranka.txt");
        // Only the clipboard path matters to this test; the other arguments are left empty.
        NetworkWindows windows(nullptr, {}, path, {});
        clipboard()->setText("z lišty");
        windows.SaveToNetClipboard();
        // The tray action has already created the monitor without showing it. The same pointer
        // comes back after ShowClipboardMonitor.
        TForm_ClipboardMonitor *monitor = windows.clipboardMonitor();
        QVERIFY(!monitor->isVisible());
        clipboard()->setText("jiný");
        windows.LoadFromNetClipboard();
        QCOMPARE(clipboard()->text(), QStringLiteral("z lišty"));
        windows.ShowClipboardMonitor();
        QVERIFY(monitor->isVisible());
        QCOMPARE(windows.clipboardMonitor(), monitor);
        QVERIFY(prompt.messages.isEmpty());
    }

    void convertToPlainText() {
        TForm_ClipboardMonitor w(QString{});
        // The clipboard takes ownership of the QMimeData passed to setMimeData, so it is not
        // deleted here.
        auto *data = new QMimeData;
        data->setHtml("<b>Tučně</b> a <i>kurzívou</i>");
        data->setText("Tučně a kurzívou");
        clipboard()->setMimeData(data);
        QCOMPARE(w.shownKind(), QStringLiteral("html"));
        QVERIFY(w.SB_SAVETEXT->isEnabled() && w.SB_PRINTTEXT->isEnabled() && !w.SB_SAVEIMage->isEnabled());
        shot(&w, "clipboardmonitor");
        // The conversion drops the HTML form and keeps the plain text.
        w.CLIPBOARD_CONVERT_NA_TEXT();
        QVERIFY(!clipboard()->mimeData()->hasHtml());
        QCOMPARE(clipboard()->text(), QStringLiteral("Tučně a kurzívou"));
        QCOMPARE(w.shownKind(), QStringLiteral("text"));

        clipboard()->clear();
        w.CLIPBOARD_CONVERT_NA_TEXT();
        QCOMPARE(w.shownKind(), QStringLiteral("empty"));
        // On an empty clipboard the convert button stays enabled while both save buttons are off.
        QVERIFY(!w.SB_SAVETEXT->isEnabled() && !w.SB_SAVEIMage->isEnabled() && w.SB_KONVERT_NA_TEXT->isEnabled());
    }

    void computerWindow() {
        FakePrompt prompt;
        FakeProcessRunner runner;
        runner.answer = [](const ProcessRequest &r) {
            ProcessResult result;
            result.started = true;
            result.exitCode = 0;
            if (r.program == QLatin1String("ping"))
                result.output = "64 bytes from 192.168.1.10: icmp_seq=1 ttl=64 time=3.2 ms\n";
            return result;
        };
        ComputerListSettings settings;
        settings.computers = {"kancelar", "sklad"};
        settings.messageCommand = "notify %computer% %message%";
        // The resolver gives the same address for every name.
        TForm_PREHLED_PC w(settings, nullptr, [](const QString &) { return QStringLiteral("192.168.1.10"); });
        w.show();
        QCOMPARE(w.ListBox1->count(), 2);
        QCOMPARE(w.ListBox1->item(0)->text(), QStringLiteral("kancelar"));
        // The ping runs synchronously, so the list has changed when click() returns.
        w.BitBtn_Ping->click();
        QCOMPARE(w.ListBox1->item(1)->text(), QStringLiteral("sklad - 192.168.1.10 - 3 ms"));
        shot(&w, "prehledpc");
        w.hide();
        // Showing the window again refills the list with bare names.
        w.show();
        QCOMPARE(w.ListBox1->item(1)->text(), QStringLiteral("sklad"));

        runner.runs.clear();
        w.Edit_ZPRAVA->setText("   ");
        // A blank message gives one message box with this text and runs nothing.
        w.BitBtn_ODESLE_NETSEND_VSEM->click();
        QCOMPARE(prompt.messages, QStringList{LangText(1055)});
        w.Edit_ZPRAVA->setText("Ahoj");
        w.ListBox1->item(1)->setSelected(true);
        w.BitBtn_ODESLE_NETSEND_VYBRANYM->click();
        QCOMPARE(runner.runs.size(), 1);
        QCOMPARE(runner.runs.first().arguments, QStringList({"sklad", "Ahoj"}));
        // A successful send adds no message box.
        QCOMPARE(prompt.messages.size(), 1);
    }
};

QTEST_MAIN(TestNetworkWindows)
#include "tst_networkwindows.moc"
