/*
 * Paints the year as 12 month rows by 31 day columns and turns mouse positions into days and click
 * kinds. TYearGridWidget keeps everything a paint needs in public fields; a paint that finds valid
 * cleared first calls reload, which TFrame_YearView points at load. load reads either the year's
 * event lines, when one line fits in a row, and derives the counts from them, or only the counts,
 * both under the frame's category filter. Setup, the filter, a date change, the refresh button and
 * a resize all clear valid, so the next paint reads again, at most once. Clicks come back as
 * dayClicked and DayClick_ hands them to the optional newEvent, openEvent or dayList callbacks.
 */
#include "yearview.h"

#include "calendar/calendardates.h"
#include "calendar/widgets/infobar.h"
#include "data/sqldata.h"
#include "data/usersettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Mouse tracking makes mouseMoveEvent fire with no button held, which the hover information needs;
// the paint fills the whole widget itself, so Qt need not erase it first.
TYearGridWidget::TYearGridWidget(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawGrid1"));
    setMouseTracking(true);
    setMinimumSize(400, 200);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Column 0 is the month-number column and row 0 the day-number header; every other cell follows a
// 1-pixel gap, so cells sit w+1 apart. Example: width 1000 gives columnWidth (1000-22)/31-2 = 29,
// and column 3 starts at 22+1+2*30 = 83.
QRect TYearGridWidget::cellRect(int column, int row) const {
    const int w = columnWidth(), h = rowHeight();
    const int x = column == 0 ? 0 : kMonthColumnWidth + 1 + (column - 1) * (w + 1);
    const int y = row == 0 ? 0 : kHeaderHeight + 1 + (row - 1) * (h + 1);
    return QRect(x, y, column == 0 ? kMonthColumnWidth : w, row == 0 ? kHeaderHeight : h);
}

// Inverse of cellRect, but the result is (month, day) while cellRect takes (column = day, row =
// month). Example with w = 30: p.x() = 83 gives x = 60, 60 % 30 = 0 and day 60/30+1 = 3. Points on
// a 1-pixel gap (remainder w-1), in the headers, past day 31 or month 12, or in zero-sized cells
// give (0, 0).
QPoint TYearGridWidget::cellAt(const QPoint &p) const {
    const int w = columnWidth() + 1, h = rowHeight() + 1;
    if (w <= 1 || h <= 1)
        return {};
    const int x = p.x() - kMonthColumnWidth - 1, y = p.y() - kHeaderHeight - 1;
    if (x < 0 || y < 0 || x % w >= w - 1 || y % h >= h - 1 || x / w >= 31 || y / h >= 12)
        return {};
    return {y / h + 1, x / w + 1};  // (month, day)
}

// Also turns days a month lacks, such as 31 April, and the (0, 0) of cellAt into 0.
double TYearGridWidget::dayAt(int month, int day) const {
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
        return 0;
    return dateToSerial(year, month, day);
}

void TYearGridWidget::paintEvent(QPaintEvent *) {
    // valid is set before reload runs, so a failed read is not retried on every paint, only after
    // the next invalidation.
    if (!valid) {
        valid = true;
        if (reload)
            reload();
    }
    QPainter p(this);
    // The grey shows through the 1-pixel gaps between cells as the grid lines.
    p.fillRect(rect(), QColor(160, 160, 160));
    p.setFont(CalendarBoldFont());
    p.fillRect(cellRect(0, 0), CalendarColour(colours.headerBack));
    for (int d = 1; d <= 31; ++d) {
        const QRect r = cellRect(d, 0);
        p.fillRect(r, CalendarColour(colours.headerBack));
        p.setPen(CalendarColour(colours.headerText));
        p.drawText(r, Qt::AlignCenter, QString::number(d));
    }
    for (int m = 1; m <= 12; ++m) {
        const QRect r = cellRect(0, m);
        p.fillRect(r, CalendarColour(colours.headerBack));
        // paintDay leaves its frame pen set, so each month header sets the pen again.
        p.setPen(CalendarColour(colours.headerText));
        p.setFont(CalendarBoldFont());
        p.drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(m));
        for (int d = 1; d <= 31; ++d)
            paintDay(p, m, d);
    }
}

// Days past the month's end get the gap colours and a cross. Real days get a background from
// LookOfDay, the count at the top left and, only when lines were read, as many lines as
// FittingLines allows, with an overflow bar when some are left out. Text is clipped to the cell
// inside save/restore, so the frame and selection drawn afterwards are not clipped.
void TYearGridWidget::paintDay(QPainter &p, int month, int d) {
    const QRect r = cellRect(d, month);
    // Cells have no pixels when the widget is too small, because rowHeight and columnWidth clamp
    // to 0.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    if (d > DaysInMonth(month, year)) {
        p.fillRect(r, CalendarColour(colours.gapBack));
        p.setPen(CalendarColour(colours.gapText));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        return;
    }
    const double day = dateToSerial(year, month, d);
    const int count = counts.count(month, d);
    const HolidayInfo holiday = HolidayName(country, day);
    const DayLook look = LookOfDay(colours, day == today, holiday.isHoliday, count);
    p.fillRect(r, CalendarColour(look.background));
    p.save();
    p.setClipRect(r);
    if (count > 0) {
        p.setFont(CalendarBoldFont());
        p.setPen(CalendarColour(look.text));
        p.drawText(r.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(count));
        if (linesRead) {
            const int fitting = FittingLines(r.height(), 0, count);
            // EventLineTop is given the place counting from 1 while lines.line counts from 0; a
            // place with no line is skipped.
            for (int i = 1; i <= fitting; ++i)
                if (const CalendarEventLine *l = lines.line(day, i - 1))
                    DrawEventLine(p, r, EventLineTop(0, i), *l, colours.noCategoryText, icons);
            if (fitting < count)
                DrawOverflowBar(p, r, colours.overflowBar);
        }
    }
    p.restore();
    const QDate date(year, month, d);
    const bool weekend = date.dayOfWeek() >= 6;
    if (weekend || holiday.isHoliday || look.today) {
        // Later assignments win: today's colour over a holiday's over the weekend's; today also
        // gets a 2-pixel frame inset by one pixel.
        int frame = colours.weekendFrame;
        if (holiday.isHoliday)
            frame = colours.holidayText;
        if (look.today)
            frame = colours.todayText;
        p.setPen(QPen(CalendarColour(frame), look.today ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(look.today ? r.adjusted(1, 1, -1, -1) : r.adjusted(0, 0, -1, -1));
    }
    if (day == selected) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void TYearGridWidget::mouseMoveEvent(QMouseEvent *e) {
    const QPoint cell = cellAt(e->position().toPoint());
    // Emits only when the cell changes; moving onto a gap or header gives (0, 0), so hovered(0) is
    // emitted once there.
    if (cell != m_hover) {
        m_hover = cell;
        Q_EMIT hovered(dayAt(cell.x(), cell.y()));
    }
}

void TYearGridWidget::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    const QPoint cell = cellAt(pos);
    const double day = dayAt(cell.x(), cell.y());
    // Releases over no day are ignored before the selection moves.
    if (day == 0)
        return;
    selected = day;
    update();
    // cell is (month, day), so its parts are swapped back into cellRect's (column, row) order.
    const QRect r = cellRect(cell.y(), cell.x());
    const int count = counts.count(cell.x(), cell.y());
    // Without the lines read, nothing below the count line can be told apart: the day's list.
    const DayClick click = ResolveDayClick(pos.y() - r.top(), linesRead ? r.height() : 0, 0, count, false);
    Q_EMIT dayClicked(day, click);
}

// ---------------------------------------------------------------------------------------------

TFrame_YearView::TFrame_YearView(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame_YearView1"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    m_info = new TFrame_INFO_LISTA(this);
    outer->addWidget(m_info);
    auto *row = new QHBoxLayout;
    // Creates one tool button and appends it to the row; the call order sets the row's order:
    // previous, year label, next, stretch, filter text, refresh.
    auto button = [this, row](QToolButton *&b, const char *name, const char *caption, QStyle::StandardPixmap icon) {
        b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromUtf8(caption));
        b->setText(QString::fromUtf8(caption));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        row->addWidget(b);
    };
    button(SB_PrevYear, "SB_PrevYear", "Předchozí rok", QStyle::SP_ArrowLeft);
    Label_Rok = new QLabel(this);
    Label_Rok->setObjectName(QStringLiteral("Label_Rok"));
    QFont f = Label_Rok->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 4);
    Label_Rok->setFont(f);
    row->addWidget(Label_Rok);
    button(SB_NextYear, "SB_NextYear", "Následující rok", QStyle::SP_ArrowRight);
    row->addStretch();
    m_filter = new QLabel(this);
    m_filter->setObjectName(QStringLiteral("Label_Kategorie"));
    row->addWidget(m_filter);
    button(SB_Refresh, "SB_Refresh", "Znovunačte data", QStyle::SP_BrowserReload);
    outer->addLayout(row);
    m_grid = new TYearGridWidget(this);
    outer->addWidget(m_grid, 1);

    // SetDate only marks the grid for a read; the read waits for the first paint, and until Setup
    // gives a database load leaves an empty year.
    m_grid->today = dateToSerial(QDate::currentDate());
    m_grid->reload = [this] { load(); };
    SetDate(QDate(QDate::currentDate().year(), 1, 1));
    connect(SB_PrevYear, &QToolButton::clicked, this, [this] { StepYears(-1); });
    connect(SB_NextYear, &QToolButton::clicked, this, [this] { StepYears(1); });
    connect(SB_Refresh, &QToolButton::clicked, this, [this] {
        if (m_db && m_db->Connected())
            m_db->RestartTransaction();
        Rebuild();
    });
    // A day of 0 tells the information bar there is nothing to show.
    connect(m_grid, &TYearGridWidget::hovered, this, [this](double day) { m_info->ShowDay(day != 0, day); });
    connect(m_grid, &TYearGridWidget::dayClicked, this, [this](double day, DayClick click) { DayClick_(day, click); });
}

void TFrame_YearView::Setup(TSQLDATA *db) {
    m_db = db;
    const UserSettings &s = CurrentUserSettings();
    m_grid->colours = CalendarColours::fromSettings(s);
    m_grid->country = s.holidays;
    Rebuild();
}

// load passes the negation of anyCategory to both the line read and the count read.
void TFrame_YearView::SetCategoryFilter(const QString &keys, bool anyCategory) {
    m_keys = keys;
    m_anyCategory = anyCategory;
    Rebuild();
}

void TFrame_YearView::SetIconFolder(const QString &folder) {
    m_grid->icons.setFolder(folder);
    m_grid->update();
}

void TFrame_YearView::StepYears(int years) { SetDate(serialToDate(AddYearsClamped(dateToSerial(m_date), years))); }

void TFrame_YearView::SetDate(const QDate &date) {
    m_date = date;
    Label_Rok->setText(QString::number(date.year()));
    Rebuild();
}

void TFrame_YearView::SetToday(const QDate &date) {
    m_grid->today = dateToSerial(date);
    m_grid->update();
}

// Colours are read again only once a database has been set; the read itself waits for the next
// paint.
void TFrame_YearView::Rebuild() {
    if (m_db)
        m_grid->colours = CalendarColours::fromSettings(CurrentUserSettings());
    m_grid->valid = false;
    m_grid->update();
}

void TFrame_YearView::resizeEvent(QResizeEvent *e) {
    // Whether lines fit depends on the height: read again.
    m_grid->valid = false;
    QFrame::resizeEvent(e);
}

// The year, an empty count table (-1 for days a month lacks) and no lines are set before the
// connection check, so an unconnected view shows an empty grid of the right year.
void TFrame_YearView::load() {
    const int year = m_date.year();
    m_grid->year = year;
    m_grid->counts = YearCounts(year);
    m_grid->lines.clear();
    m_grid->linesRead = false;
    if (!m_db || !m_db->Connected())
        return;
    ++m_grid->reads;
    QString error;
    // Lines only when one fits: then the counts come from them, still one statement.
    if (FittingLines(m_grid->rowHeight(), 0, 1) > 0) {
        if (m_grid->lines.load(*m_db, m_keys, !m_anyCategory, dateToSerial(year, 1, 1), dateToSerial(year, 12, 31), true, &error)) {
            m_grid->linesRead = true;
            m_grid->counts = YearCountsFromLines(year, m_grid->lines);
            return;
        }
    } else if (LoadYearCounts(*m_db, m_grid->counts, m_keys, !m_anyCategory, true, &error)) {
        return;
    }
    qWarning("year view: %s", qPrintable(error));
}

void TFrame_YearView::DayClick_(double day, DayClick click) {
    const QDate date = serialToDate(day);
    // Every callback is optional; OpenEvent does nothing when no line is found at the clicked
    // place, and the day list gets the same date as both bounds.
    switch (click.kind) {
    case DayClick::NewEvent:
        if (newEvent)
            newEvent(date);
        break;
    case DayClick::OpenEvent:
        if (const CalendarEventLine *l = m_grid->lines.line(day, click.line); l && openEvent)
            openEvent(l->key);
        break;
    case DayClick::DayList:
        if (dayList)
            dayList(date, date);
        break;
    case DayClick::Nothing: break;
    }
}

void TFrame_YearView::SetFilterDescription(const QString &text) { m_filter->setText(text); }
