#pragma once
#include "calendar/monthgrid.h"
#include "calendar/monthgriddata.h"
#include "calendar/widgets/monthviewpaint.h"
#include "calendar/yearcounts.h"

#include <QDate>
#include <QFrame>

#include <functional>

class QLabel;
class QToolButton;
class TFrame_INFO_LISTA;
class TSQLDATA;

// The year as 12 month rows of 31 day columns: the count of each day's events and as many of its
// lines as fit. One statement per rebuild: the year's lines when a line fits in a row, else only
// the counts.
class TYearGridWidget : public QWidget {
    Q_OBJECT
public:
    explicit TYearGridWidget(QWidget *parent = nullptr);
    static constexpr int kHeaderHeight = 20;
    static constexpr int kMonthColumnWidth = 22;

    int year = 2000;
    YearCounts counts;
    CalendarLines lines;
    bool linesRead = false;
    CalendarColours colours;
    CategoryIcons icons;
    QString country = QStringLiteral("CZ");
    double today = 0;
    double selected = 0;
    bool valid = false;
    std::function<void()> reload;
    // How many statements the reads ran (one per rebuild).
    int reads = 0;

    int rowHeight() const { return std::max(0, (height() - kHeaderHeight) / 12 - 2); }
    int columnWidth() const { return std::max(0, (width() - kMonthColumnWidth) / 31 - 2); }
    QRect cellRect(int column, int row) const;  // column 0-31, row 0-12
    // The (month, day) of a point; month 0 outside the cells.
    QPoint cellAt(const QPoint &p) const;
    // The day of a cell, 0 for a place that is no day.
    double dayAt(int month, int day) const;

Q_SIGNALS:
    void dayClicked(double day, DayClick click);
    void hovered(double day);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    void paintDay(QPainter &p, int month, int day);
    QPoint m_hover;
};

// "Kalendář - Rok": the year label, the year buttons, the information bar and the grid.
class TFrame_YearView : public QFrame {
    Q_OBJECT
public:
    explicit TFrame_YearView(QWidget *parent = nullptr);

    void Setup(TSQLDATA *db);
    void SetCategoryFilter(const QString &keys, bool anyCategory);
    void SetIconFolder(const QString &folder);
    // What the category strip lets through, in words.
    void SetFilterDescription(const QString &text);
    // The same day and month in another year (29 February becomes 28 February).
    void StepYears(int years);
    void SetDate(const QDate &date);
    QDate Date() const { return m_date; }
    void SetToday(const QDate &date);
    void Rebuild();

    std::function<void(const QDate &)> newEvent;
    std::function<void(int)> openEvent;
    std::function<void(const QDate &, const QDate &)> dayList;

    TYearGridWidget *Grid() const { return m_grid; }
    TFrame_INFO_LISTA *InfoBar() const { return m_info; }
    QLabel *Label_Rok = nullptr;
    QToolButton *SB_PrevYear = nullptr, *SB_NextYear = nullptr, *SB_Refresh = nullptr;

    void DayClick_(double day, DayClick click);

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void load();
    TSQLDATA *m_db = nullptr;
    QString m_keys;
    bool m_anyCategory = true;
    QDate m_date;
    TYearGridWidget *m_grid;
    TFrame_INFO_LISTA *m_info;
    QLabel *m_filter;
};
