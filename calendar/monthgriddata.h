#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class TSQLDATA;

// The events of a range of days as the month and year views paint them, read with one statement
// of the event query (the day lines with their day in front) and kept per day.

struct CalendarEventLine {
    double date = 0;
    int key = 0;
    std::optional<int> colour;  // of the main category; none for an event without one
    QString category;           // name of the main category
    QString title;
    QString start;              // H:MM, empty when the event has no start time
    int type = 0;               // KU_TYP, read but not painted
    bool alarm = false;
    bool active = true;
    // "H:MM title", or the title alone without a start time.
    QString text() const;
};

// The statement: the event query over from..to with the day and the eight values of a day line,
// the category filter and its mode, inactive events as the setting says.
QString CalendarLinesQuery(const QString &categoryList, bool mainCategoryMode, double from, double to, bool showInactive);

class CalendarLines {
public:
    // Reads the range; false with the server's text in *error when the statement is refused (the
    // lines are then empty).
    bool load(TSQLDATA &db, const QString &categoryList, bool mainCategoryMode, double from, double to,
              bool showInactive, QString *error = nullptr);
    void clear();
    // One row as the statement returns it: the day text and the eight values.
    void addRow(const QString &day, const QString &key, const QString &colour, const QString &category,
                const QString &title, const QString &start, const QString &type, const QString &alarm,
                const QString &active);

    double from() const { return m_from; }
    double to() const { return m_to; }
    int count(double day) const;
    // The day's lines in the order of the query (start, then title).
    QList<CalendarEventLine> linesOf(double day) const;
    const CalendarEventLine *line(double day, int index) const;
    int total() const { return int(m_lines.size()); }

private:
    double m_from = 0, m_to = -1;
    QList<CalendarEventLine> m_lines;
    // Per day the indexes of its lines: the rows are kept by day whatever order the statement
    // returns them in (an event written without a start time sorts before every day's first).
    QHash<int, QList<int>> m_byDay;
};

// The colour of a whole day (table KU_BARVA) for a user, or for everybody with user 0. A save
// replaces the day's row of that user in the same batch, so a day never holds two rows of one
// user. Black is refused: it is the "no colour" of the lookup.
QString DayColourDeleteStatement(double date, int userId);
QStringList DayColourSaveBatch(double date, int userId, int colour);
// The server's text, empty on success; "Černá barva nelze použít !" for black.
QString SaveDayColour(TSQLDATA &db, double date, int userId, int colour);
QString DeleteDayColour(TSQLDATA &db, double date, int userId);
