/*
 * Checks both dates and the writer, then shows the page the writer returns in the print window.
 */
#include "calendarprintjob.h"

#include "htmlprintwindow.h"

void PrintCalendar(QWidget *parent, const QDate &from, const QDate &to, const CalendarPageWriter &writer) {
    if (!from.isValid() || !to.isValid() || !writer)
        return;
    ShowHtmlPage(writer(from, to), parent);
}
