#pragma once
#include <QDate>
#include <QString>

#include <functional>

class QWidget;

// Writes the page of the calendar for the days from..to.
using CalendarPageWriter = std::function<QString(const QDate &from, const QDate &to)>;

// Calendar printing: the page of the range in the print window (deleted afterwards). A range
// with an empty date ends here without a word, as the period dialog allows empty dates.
void PrintCalendar(QWidget *parent, const QDate &from, const QDate &to, const CalendarPageWriter &writer);
