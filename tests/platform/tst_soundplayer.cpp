#include "platform/desktop/qtsoundplayer.h"

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// The desktop's alarm sound: a missing file is refused at once with its name; a real wave file
// plays, or, on a machine without sound output, is refused with the reason the user is shown.
class TestSoundPlayer : public QObject {
    Q_OBJECT
    static QByteArray wave() {
        // 0.1 s of silence, 8 kHz, 8 bits, mono.
        const QByteArray samples(800, char(0x80));
        QByteArray w = "RIFF";
        auto u32 = [&](quint32 v) { w += QByteArray(reinterpret_cast<const char *>(&(v = qToLittleEndian(v))), 4); };
        auto u16 = [&](quint16 v) { w += QByteArray(reinterpret_cast<const char *>(&(v = qToLittleEndian(v))), 2); };
        u32(36 + samples.size());
        w += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(8000);
        u16(1);
        u16(8);
        w += "data";
        u32(samples.size());
        return w + samples;
    }

private Q_SLOTS:
    void playOrSayWhy() {
        QtSoundPlayer player;
        QString error;
        QVERIFY(!player.play("/nonexistent/zvonek.wav", &error));
        QVERIFY2(error.contains("/nonexistent/zvonek.wav"), qPrintable(error));

        QTemporaryDir dir;
        QFile f(dir.filePath("zvonek.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wave());
        f.close();
        error.clear();
        const bool played = player.play(f.fileName(), &error);
        if (QMediaDevices::audioOutputs().isEmpty())
            QVERIFY2(!played && error.contains("zvukový výstup"), qPrintable(error));
        else
            QVERIFY2(played, qPrintable(error));
    }
};

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
