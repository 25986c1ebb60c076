// iCalendar files from other calendars: read for import, and taken as the existing file when
// our events are added to it or it is cleared.
#include "calendar/pim/icalendarformat.h"
#include "fuzzinput.h"


FUZZ_WITH_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    QString error;
    // A fixed range keeps the expansion of rules without an end independent of today.
    ParseICalendar(bytes, QDate(2020, 1, 1), QDate(2020, 12, 31), &error);
    PimEvent event;
    event.uid = QStringLiteral("fuzz@zorva");
    event.summary = QStringLiteral("Porada");
    event.date = QDate(2020, 3, 1);
    event.start = QTime(9, 0);
    event.end = QTime(10, 0);
    event.categories = {QStringLiteral("Práce")};
    event.contacts = {{QStringLiteral("Jana Nováková"), QStringLiteral("jana@example.cz")}};
    const QDateTime stamp(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    MergeICalendar(bytes, {event}, stamp, &error);
    int removed = 0;
    ClearICalendar(bytes, &removed, &error);
    return 0;
}
