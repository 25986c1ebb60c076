/*
 * Checks the From–To list's helpers on events built in memory: FreeSlotTexts gives one day's free
 * slot texts, and FromToRows gives the rows of a range of days, with or without free slots. Spans
 * written as text become events through a helper, and each expected result is the full empty day
 * minus the slots that events take. The cases show that a slot is taken when it starts inside an
 * event, from the event's start up to but not including its end, and that a start falling between
 * slots takes none.
 */
#include "calendar/fromtolist.h"

#include <QtTest>

// The From–To list's rows and free slots, computed from events without a database.
class TestFromToList : public QObject {
    Q_OBJECT

    // "H:MM-H:MM", or "H:MM" for an event without an end, on day d.
    static QList<FromToEvent> events(const QStringList &spans, const QDate &d) {
        // Keys count up from 1 in the order of the spans, and each event's title is its own span
        // text, so a row shows which span it came from. Without a '-' the end is left as a default
        // QDateTime.
        QList<FromToEvent> list;
        int key = 1;
        for (const QString &s : spans) {
            FromToEvent e;
            e.key = key++;
            const QStringList parts = s.split('-');
            e.start = QDateTime(d, QTime::fromString(parts.at(0), "H:mm"));
            if (parts.size() > 1)
                e.end = QDateTime(d, QTime::fromString(parts.at(1), "H:mm"));
            e.title = s;
            list << e;
        }
        return list;
    }
    static QStringList emptyDay() {
        QStringList s;
        // 6 hourly slots from 0:00, then 26 half-hourly slots from 6:00 to 18:30, then 4 hourly
        // slots from 19:00 to 22:00, 36 in all.
        for (int h = 0; h < 6; ++h)
            s << QString("%1:00").arg(h);
        for (int h = 6; h < 19; ++h)
            s << QString("%1:00").arg(h) << QString("%1:30").arg(h);
        for (int h = 19; h <= 22; ++h)
            s << QString("%1:00").arg(h);
        return s;
    }
    static QStringList without(QStringList all, const QStringList &gone) {
        for (const QString &g : gone)
            all.removeAll(g);
        return all;
    }

private Q_SLOTS:
    void freeSlots_data() {
        QTest::addColumn<QStringList>("spans");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty day: 36 slots 0:00-22:00") << QStringList{} << emptyDay();
        QTest::newRow("9:00-10:00 takes 9:00 and 9:30") << QStringList{"9:00-10:00"} << without(emptyDay(), {"9:00", "9:30"});
        QTest::newRow("a start between slots takes none") << QStringList{"9:15"} << emptyDay();
        QTest::newRow("a short event inside a long one") << QStringList{"8:00-12:00", "9:00-9:30"}
                                                         << without(emptyDay(), {"8:00", "8:30", "9:00", "9:30", "10:00", "10:30", "11:00", "11:30"});
        QTest::newRow("hourly in the evening") << QStringList{"19:00-21:00"} << without(emptyDay(), {"19:00", "20:00"});
        QTest::newRow("an event at midnight") << QStringList{"0:00-2:30"} << without(emptyDay(), {"0:00", "1:00", "2:00"});
    }
    void freeSlots() {
        QFETCH(QStringList, spans);
        QFETCH(QStringList, expected);
        const QDate d(2027, 3, 2);
        QCOMPARE(FreeSlotTexts(events(spans, d), d), expected);
    }

    void rowsOfTwoDays() {
        const QDate d1(2027, 3, 2), d2(2027, 3, 3);
        QList<FromToEvent> list = events({"22:00-23:30"}, d1) + events({"0:00"}, d2);
        // Both calls to events() start keys at 1, so the next day's event gets 7 to tell it apart
        // in the row texts.
        list[1].key = 7;
        const QList<FromToRow> rows = FromToRows(list, d1, d2, true);
        QStringList texts;
        for (const FromToRow &r : rows)
            texts << r.when + "|" + r.title + "|" + QString::number(r.key) + (r.tall ? "|tall" : "");
        // 22:00 is taken, 23:00 lies inside the event, the next day's 0:00 is the event without end.
        QCOMPARE(texts.mid(texts.indexOf("2.3.2027 21:00:00*||0"), 4),
                 QStringList({"2.3.2027 21:00:00*||0", "2.3.2027 22:00:00 - 23:30:00|22:00-23:30|1|tall", "3.3.2027 00:00:00|0:00|7",
                              "3.3.2027 01:00:00*||0"}));
        QCOMPARE(texts.last(), QString("3.3.2027 22:00:00*||0"));
        // Without free slots only the events remain.
        QCOMPARE(FromToRows(list, d1, d2, false).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestFromToList)
#include "tst_fromtolist.moc"
