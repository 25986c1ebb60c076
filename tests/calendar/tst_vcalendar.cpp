/*
 * Checks three things. VCalendarText's vCalendar 1.0 text for events built from full(),
 * NotePlainText's conversion of plain and RTF notes, and SendVCalendar writing the file and
 * starting a program through FakeDesktopShell. The expected bytes show CRLF line ends, accents
 * reduced to ASCII, escaped separators and quoted-printable for notes with line breaks.
 */
#include "calendar/eventsend.h"
#include "calendar/vcalendar.h"
#include "tests/support/fakeplatform.h"
#include "text/win1250.h"

#include <QtTest>

// vCalendar 1.0 of one event, byte for byte.
class TestVCalendar : public QObject {
    Q_OBJECT

    static EventData full() {
        EventData e;
        e.date = "5.3.2024";
        e.timeFrom = "9:05";
        e.timeTo = "10:30:15";
        e.title = "Porada s panem Žluťáskem";
        e.alarm = true;
        e.alarmDate = "4.3.2024";
        e.alarmTime = "18:00";
        return e;
    }

private Q_SLOTS:
    void fullEvent() {
        // 9:05 is padded to 090500, and 10:30:15 keeps its seconds; the text has no CRLF after
        // END:VCALENDAR.
        QCOMPARE(VCalendarText(full(), "Přinést smlouvu"),
                 QByteArray("BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nDTSTART:20240305T090500\r\nDTEND:20240305T103015\r\n"
                            "SUMMARY:Porada s panem Zlutaskem\r\nDESCRIPTION:Prinest smlouvu\r\nAALARM:20240304T180000\r\n"
                            "END:VEVENT\r\nEND:VCALENDAR"));
    }

    void emptyTimesAndAlarmWithoutTime() {
        EventData e = full();
        e.timeFrom.clear();
        e.timeTo.clear();
        e.alarmTime.clear();
        const QByteArray text = VCalendarText(e, "");
        // Missing times cover the whole day, 000000 to 235959.
        QVERIFY(text.contains("\r\nDTSTART:20240305T000000\r\nDTEND:20240305T235959\r\n"));
        QVERIFY(text.contains("\r\nDESCRIPTION:\r\nEND:VEVENT"));  // no AALARM without its time
        e.date.clear();
        // Without a date the date part is eight zeros.
        QVERIFY(VCalendarText(e, "").contains("DTSTART:00000000T000000\r\n"));
    }

    // Separators in a title or note stay inside their one value.
    void separatorsStayInTheValue() {
        EventData e = full();
        e.title = "Oběd; Jana, Petr \\ spol.";
        const QByteArray text = VCalendarText(e, "a;b");
        // Semicolon, comma and backslash each get a backslash before them.
        QVERIFY2(text.contains("\r\nSUMMARY:Obed\\; Jana\\, Petr \\\\ spol.\r\n"), text.constData());
        QVERIFY(text.contains("\r\nDESCRIPTION:a\\;b\r\n"));
    }

    void multiLineNoteIsQuotedPrintable() {
        const QString note = "První řádek = ano\r\nDruhý" + QString(70, 'x') + "\n";
        const QByteArray text = VCalendarText(full(), note);
        // "=" becomes =3D, and CR LF becomes =0D=0A. The first line is 38 header and 37 value
        // characters plus a soft "=", 76 in all, or 77 with its CR, the limit the loop checks. The
        // remaining 63 x's form the next line, and the note's final newline adds no =0A.
        const QByteArray expected = "\r\nDESCRIPTION;ENCODING=QUOTED-PRINTABLE:Prvni radek =3D ano=0D=0ADruhyxxxxxxx=\r\n"
                                    + QByteArray(63, 'x') + "\r\nAALARM:";
        QVERIFY2(text.contains(expected), text.constData());
        for (const QByteArray &line : text.split('\n'))
            QVERIFY(line.size() <= 77);
    }

    void notePlainText_data() {
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << Win1250::encode("Kůň") << "Kůň";
        QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                                           "{\\*\\generator x;}\\f0\\fs20 K\\'f9\\'f2 \\{a\\}\\par\r\n\\b druh\\u253?\\b0 \\par}")
                             << "Kůň {a}\ndruhý";
    }
    void notePlainText() {
        QFETCH(QByteArray, note);
        QFETCH(QString, expected);
        QCOMPARE(NotePlainText(note), expected);
    }

    // Handing the file to the configured programs: one argument per piece of the pattern, the
    // path kept whole although it holds a blank.
    void sendToPrograms() {
        // The blank in the folder name puts a blank into the file path.
        QTemporaryDir dir(QDir::tempPath() + "/zorva vcs-XXXXXX");
        QVERIFY(dir.isValid());
        FakeDesktopShell shell;
        const QString program = QCoreApplication::applicationFilePath();
        const QByteArray text = VCalendarText(full(), "");
        // The pattern's double blank collapses: it is split on blanks into arguments, and %s
        // becomes the whole file path in a single argument.
        QCOMPARE(SendVCalendar(VCalendarSend::Application, 12, text, program, "action=upload  files=%s", dir.path()), QString());
        const QString file = dir.filePath("zorva-ku12.vcs");
        QCOMPARE(shell.opened, QStringList{program + " action=upload files=" + file});
        QCOMPARE(VCalendarSendArguments("action=upload files=%s", file), QStringList({"action=upload", "files=" + file}));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), text);

        shell.opened.clear();
        // Infrared with an empty pattern passes only the file path, under its own file name.
        QCOMPARE(SendVCalendar(VCalendarSend::Infrared, 12, text, program, "", dir.path()), QString());
        QCOMPARE(shell.opened, QStringList{program + " " + dir.filePath("zorva-infra-ku12.vcs")});
        // No program set, or one that does not exist: nothing is written or started.
        shell.opened.clear();
        QVERIFY(!SendVCalendar(VCalendarSend::Infrared, 13, text, "", "", dir.path()).isEmpty());
        QVERIFY(!SendVCalendar(VCalendarSend::Infrared, 13, text, dir.filePath("missing"), "", dir.path()).isEmpty());
        QVERIFY(shell.opened.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("zorva-infra-ku13.vcs")));
    }
};

QTEST_GUILESS_MAIN(TestVCalendar)
#include "tst_vcalendar.moc"
