#pragma once
#include "calendar/dayperiods.h"
#include "calendar/monthgrid.h"
#include "calendar/monthgriddata.h"
#include "calendar/widgets/monthviewpaint.h"

#include <QDate>
#include <QFrame>
#include <QPoint>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QToolButton;
class TFrame_INFO_LISTA;
class TForm_NastaveniBarvy;
class TSQLDATA;

// The grid of the month view: paints the model of MonthGrid and turns the mouse and the keys into
// requests of the frame around it.
class TMonthGridWidget : public QWidget {
    Q_OBJECT
public:
    explicit TMonthGridWidget(QWidget *parent = nullptr);

    MonthGrid grid;
    CalendarLines lines;
    TYP_PERIODY periods;
    CalendarColours colours;
    CategoryIcons icons;
    QString country = QStringLiteral("CZ");
    QChar language = QLatin1Char('C');
    double today = 0;
    bool dayColoursOn = false;
    std::function<std::optional<int>(double)> dayColour;
    // The lines are read again before the next paint.
    bool valid = false;
    std::function<void()> reload;
    // The day the keys move (a frame in the grid), 0 for none.
    double selected = 0;

    // The cell and what lies under a point: the day, and the 0-based index of the event line there
    // (-1 for none).
    MonthGrid::Cell cellAt(const QPoint &p) const { return grid.cellAt(p.x(), p.y()); }
    int marksOf(double day) const;
    DayClick clickAt(const QPoint &p) const;

Q_SIGNALS:
    void dayClicked(double day, DayClick click);
    void weekDoubleClicked(int row);
    void dropped(double sourceDay, int sourceLine, double targetDay, bool copy);
    void hovered(double day);  // 0 over the header row, the week column or between the cells
    void contextMenuAt(const QPoint &pos);
    void keyStep(int key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;
    void contextMenuEvent(QContextMenuEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    void paintDay(QPainter &p, int column, int row);
    QPoint m_downPos;
    MonthGrid::Cell m_downCell;
    bool m_downCtrl = false;
    bool m_dragging = false;
    MonthGrid::Cell m_hover;
};

// "Kalendář - Měsíc": the side bar, the information bar and the grid. It never opens an editor
// itself: what it asks for goes to the main window through the callbacks.
class TFrame_MonthView : public QFrame {
    Q_OBJECT
public:
    explicit TFrame_MonthView(QWidget *parent = nullptr);

    // The database and the user's settings (rows, first day, narrow weekend, colours, periods,
    // language, holidays); the start by the positioning setting. Done after log-in.
    void Setup(TSQLDATA *db);
    // The category strip's choice: the selected keys ("0" none) and box 0 (any-category mode).
    void SetCategoryFilter(const QString &keys, bool anyCategory);
    void SetIconFolder(const QString &folder);
    // What the category strip lets through, in words.
    void SetFilterDescription(const QString &text);
    void SetDayColoursEnabled(bool on);
    // Reads the events again and repaints (navigation, change notices, the strip, refresh).
    void Rebuild();
    // The start of the view by the positioning setting: today, or the 1st of the current month.
    void PositionByStartSetting();
    void SetStart(const QDate &date);
    QDate Start() const;
    // One row more or less (only while at least 3 rows in all), stored in the settings.
    void ChangeRows(int delta);
    // Fixes today's date (tests).
    void SetToday(const QDate &date);

    // The page of the export and the print.
    QString Html(bool details) const;
    // "SB_ExportDoHtml" to a given file; false with a message when it could not be written.
    bool ExportHtml(const QString &path, bool details);

    // What the view asks the main window for.
    std::function<void(const QDate &)> newEvent;                       // 1228, −12
    std::function<void(int)> openEvent;                                // 1228, −11
    std::function<void(const QDate &, const QDate &)> dayList;         // 1225, 1226
    std::function<void(int)> copyDialog;                               // the copy dialog of an event
    std::function<void(const QDate &)> overview;                       // the events overview of a day
    std::function<void()> changed;                                     // 1125 after a write of the view
    // The print window of the page without details; without one, Qt's print dialog.
    std::function<void(const QString &html)> printPage;
    // The save dialog of the export and the question 1035 (1 Yes, 0 No, −1 Cancel); tests answer.
    std::function<QString()> askExportPath;
    std::function<int()> askExportDetails;
    // Shows the day-colour dialog; true when it saved or deleted (tests drive the dialog here).
    std::function<bool(TForm_NastaveniBarvy &)> showDayColourDialog;

    TMonthGridWidget *Grid() const { return m_grid; }
    TFrame_INFO_LISTA *InfoBar() const { return m_info; }
    QLabel *Title() const { return m_title; }
    QCheckBox *chkZobrazovatNeaktivni = nullptr;
    QToolButton *SB_REFRESH = nullptr, *SB_PrevMonth = nullptr, *SB_PrevWeek = nullptr, *SB_NextWeek = nullptr,
                *SB_NextMonth = nullptr, *SB_AktualDate = nullptr, *SB_AktualMonth = nullptr, *SB_MINUS = nullptr,
                *SB_PLUS = nullptr, *SB_ExportDoHtml = nullptr, *SB_Print = nullptr, *SB_UZKY_WEEKEND = nullptr;

    // The actions of the view, callable from tests.
    void DayClick_(double day, DayClick click);
    void Drop(double sourceDay, int sourceLine, double targetDay, bool copy);
    void DeleteEventAt(double day, int line);
    void DayColourDialog(double day);
    void ExportToHtml();
    void Print();

private:
    void contextMenu(const QPoint &pos);
    void keyStep(int key, Qt::KeyboardModifiers modifiers);
    void loadLines();
    void updateTitle();
    TSQLDATA *m_db = nullptr;
    QString m_keys;
    bool m_anyCategory = true;
    TMonthGridWidget *m_grid;
    TFrame_INFO_LISTA *m_info;
    QLabel *m_filter;
    QLabel *m_title;
};
