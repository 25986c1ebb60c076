/*
 * Tests the day periods kept by TYP_PERIODY and the helpers of the options page that build and
 * read the same text. A period is written as "first,last#" followed by parts "length,colour,text#"
 * and closed by "|". The parts repeat as a cycle counted from the first day, and DayMarks gives
 * "colour,text|" for each period that covers the day. FromText returns a list of messages, empty
 * when everything was read, and ToText writes the same form back. AddPeriod and AddPart build
 * periods directly and return a 1-based index, or -1 when a limit is hit.
 */
#include "calendar/calendardates.h"
#include "calendar/dayperiods.h"

#include <QtTest>

// Day periods: the marks of a day, the text form and its limits.
class TestDayPeriods : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void marks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("expected");
        // Parts of 2 and 1 days make a 3-day cycle counted from 1.1.2024: offsets 0 and 1 give A,
        // offset 2 gives B, and offset 3 (3 mod 3 = 0) gives A again.
        const QString ab = "01.01.2024,31.12.2024#2,255,A#1,65280,B#|";
        QTest::newRow("first day") << ab << QDate(2024, 1, 1) << "255,A|";
        QTest::newRow("second day") << ab << QDate(2024, 1, 2) << "255,A|";
        QTest::newRow("third day, second part") << ab << QDate(2024, 1, 3) << "65280,B|";
        QTest::newRow("fourth day, cycle again") << ab << QDate(2024, 1, 4) << "255,A|";
        QTest::newRow("before the range") << ab << QDate(2023, 12, 31) << "";
        QTest::newRow("last day of the range") << ab << QDate(2024, 12, 31) << "65280,B|";  // day 365: 365 mod 3 = 2
        QTest::newRow("after the range") << ab << QDate(2025, 1, 1) << "";
        // The cycle is 1 day of A then 2 days of a part whose text is one space. On 3.1 the offset
        // is 2, which falls in that second part, so no mark is given, yet the part still takes its
        // two days.
        QTest::newRow("empty text still counts in the cycle") << "01.01.2024,31.12.2024#1,1,A#2,2, #|" << QDate(2024, 1, 3) << "";
        // Offset 3 mod 3 = 0 gives the first part again.
        QTest::newRow("after the empty part") << "01.01.2024,31.12.2024#1,1,A#2,2, #|" << QDate(2024, 1, 4) << "1,A|";
        // The cycle length is 1, so every day gives A and the zero-length Z is never reached.
        QTest::newRow("zero-length part marks nothing") << "01.01.2024,31.12.2024#0,9,Z#1,1,A#|" << QDate(2024, 1, 1) << "1,A|";
        // The cycle is 2 + 1 = 3 days because the -1 part is not counted. Offset 2 gives B; if -1
        // were added, the cycle would be 2 days and offset 2 would give A.
        QTest::newRow("negative part neither marks nor shifts") << "01.01.2024,31.12.2024#2,1,A#-1,9,Z#1,2,B#|" << QDate(2024, 1, 3)
                                                                << "2,B|";
        // When no part has a positive length, the cycle has no length and the day gets no mark.
        QTest::newRow("only empty parts") << "01.01.2024,31.12.2024#0,1,A#|" << QDate(2024, 1, 1) << "";
        QTest::newRow("no parts") << "01.01.2024,31.12.2024#|" << QDate(2024, 1, 1) << "";
        // Both periods cover 9.1 with 1-day cycles, so both marks appear, in the order the periods
        // are written.
        QTest::newRow("two periods in order") << "01.01.2024,31.01.2024#1,1,A#|01.01.2024,31.01.2024#1,2,B#|" << QDate(2024, 1, 9)
                                              << "1,A|2,B|";
    }
    void marks() {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        QFETCH(QString, expected);
        TYP_PERIODY p;
        // An empty message list means the text was read without errors.
        QVERIFY(p.FromText(text).isEmpty());
        // The time of day does not move a day into the next part.
        QCOMPARE(p.DayMarks(dateToSerial(day) + 0.75), expected);
    }

    void textRoundTrip() {
        TYP_PERIODY p;
        p.Clear();
        // AddPeriod takes two serial days and returns the number of the new period.
        QCOMPARE(p.AddPeriod(dateToSerial(2024, 1, 1), dateToSerial(2024, 12, 31)), 1);
        // The part text holds the separator characters, but the expected ToText output shows only
        // "A" for it.
        QCOMPARE(p.AddPart(1, 4, 255, "A,;|#"), 1);
        QCOMPARE(p.AddPart(1, 4, 65280, "B"), 2);
        QCOMPARE(p.AddPeriod(dateToSerial(2025, 3, 5), dateToSerial(2025, 3, 9)), 2);
        // A colour of 0 and a text with diacritics are written back as they are.
        QCOMPARE(p.AddPart(2, 1, 0, "Noční"), 1);
        // Days and months are written with two digits.
        const QString text = "01.01.2024,31.12.2024#4,255,A#4,65280,B#|05.03.2025,09.03.2025#1,0,Noční#|";
        QCOMPARE(p.ToText(), text);
        TYP_PERIODY q;
        QVERIFY(q.FromText(text).isEmpty());
        QCOMPARE(q.ToText(), text);
        // count holds the number of periods that were read.
        QCOMPARE(q.count, 2);
    }

    void limits() {
        TYP_PERIODY p;
        p.Clear();
        // No period exists yet, so the part has nowhere to go.
        QCOMPARE(p.AddPart(1, 1, 1, "A"), -1);  // no such period
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(p.AddPeriod(1, 2), i);
        // There is room for 10 periods; the 11th is refused.
        QCOMPARE(p.AddPeriod(1, 2), -1);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(p.AddPart(1, 1, 1, "A"), i);
        // Each period takes 3 parts; the 4th is refused.
        QCOMPARE(p.AddPart(1, 1, 1, "A"), -1);

        QString text;
        // 11 periods of 4 one-day parts each, so both limits are crossed.
        for (int i = 0; i < 11; ++i)
            text += "01.01.2024,31.12.2024#1,1,A#1,1,B#1,1,C#1,1,D#|";
        TYP_PERIODY q;
        const QStringList messages = q.FromText(text);
        // "Error Perioda_1" is given once, for the 11th period, and none of that period's parts
        // are reported.
        QCOMPARE(messages.count("Error Perioda_1"), 1);
        // The fourth part of each of the 10 kept periods gives one "Error Perioda_2".
        QCOMPARE(messages.count("Error Perioda_2"), 10);
        QCOMPARE(q.count, 10);
        // The kept parts A, B and C make a 3-day cycle. On 4.1 the offset is 3, which gives A,
        // once for each of the 10 periods.
        QCOMPARE(q.DayMarks(dateToSerial(2024, 1, 4)), QString("1,A|").repeated(10));
    }

    // "Nastavit" of the options page: only parts longer than 0 are added, in order.
    void optionsPage() {
        // The inputs have three part slots, and only slots with a length above 0 are written.
        PeriodInputs in;
        in.firstDay = "1.1.2024";
        in.lastDay = "31.12.2024";
        in.lengths = {4, 0, 2};
        in.colours = {255, 1, 65280};
        in.texts = {"Ranní", "nic", "Volno"};
        QString text, error;
        QVERIFY(PeriodTextFromInputs(in, &text, &error));
        // The zero-length middle slot is dropped, and the dates come back with two-digit days and
        // months.
        QCOMPARE(text, QString("01.01.2024,31.12.2024#4,255,Ranní#2,65280,Volno#|"));
        // Only the first period of the text is read back; the appended second one is ignored.
        const PeriodInputs back = PeriodInputsFromText(text + "02.02.2025,03.02.2025#1,1,X#|");
        QCOMPARE(back.firstDay, QString("1.1.2024"));
        QCOMPARE(back.lastDay, QString("31.12.2024"));
        // The written parts fill the slots from the front, and the unused last slot gets length 0.
        QCOMPARE(back.lengths, (std::array<int, 3>{4, 2, 0}));
        QCOMPARE(back.texts[1], QString("Volno"));
        // Empty text gives empty inputs.
        QCOMPARE(PeriodInputsFromText("").firstDay, QString());

        // An empty date, an impossible date and a date with a time are each refused with the same
        // message.
        for (const QString &bad : {"", "31.2.2024", "1.1.2024 8:00"}) {
            in.lastDay = bad;
            text = "kept";
            QVERIFY(!PeriodTextFromInputs(in, &text, &error));
            QCOMPARE(error, QString("Neplatné datum !"));
            // On failure the output text is left as it was.
            QCOMPARE(text, QString("kept"));
        }
    }
};

QTEST_GUILESS_MAIN(TestDayPeriods)
#include "tst_dayperiods.moc"
