/*
 * The month view: a grid widget paints rows of weeks, each day with its date, holiday name, period
 * marks and event lines, and turns mouse and key input into signals. The frame around it holds the
 * tool bar, the title, the filter label and the inactive switch, handles those signals, and
 * reaches the rest of the program only through optional callbacks such as newEvent, openEvent,
 * dayList and changed. Rebuild only marks the grid invalid; the next paint calls reload, which is
 * loadLines, to fetch the lines for the shown days with the category filter. Setup must give the
 * database first, or the grid stays empty. Moves, copies, deletes and day colours write to the
 * database, then call Rebuild and changed; export and print build HTML from the same grid and
 * lines.
 */
#include "monthview.h"

#include "calendar/calendardates.h"
#include "calendar/eventcopy.h"
#include "calendar/eventquery.h"
#include "calendar/eventstore.h"
#include "calendar/monthhtml.h"
#include "calendar/widgets/daycolourdialog.h"
#include "calendar/widgets/infobar.h"
#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "data/usersettings.h"
#include "localisation/langtext.h"
#include "platform/shell.h"
#include "security/rights.h"
#include "text/savefile.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The grid lines between the cells.
const QColor kLineColour(160, 160, 160);

// Counts the non-empty parts between '|' separators, so "1,a|2,b" gives 2 and an empty string
// gives 0.
int markCount(const QString &marks) { return int(marks.split(QLatin1Char('|'), Qt::SkipEmptyParts).size()); }

// Upper-cases only the first character and leaves the rest as it is; empty text comes back
// unchanged.
QString capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// The right of the current user over one event, by its rights column ("F_EDITOVAT", "F_SMAZAT").
bool eventRight(TSQLDATA &db, int key, const char *column) {
    // The key goes in as a number; the column's value is read as a group number, and IsMember
    // decides on it.
    QStringList rows;
    db.SelectList(QStringLiteral("Select ") + QLatin1String(column) + QStringLiteral(" from ku where ku_id=") + QString::number(key),
                  false, rows, QStringLiteral("\t"));
    // No row for the key means no right.
    return !rows.isEmpty() && IsMember(rows.first().trimmed().toInt());
}
} // namespace

// ---- the grid --------------------------------------------------------------------------------

TMonthGridWidget::TMonthGridWidget(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawGrid1"));
    // Mouse tracking lets mouseMoveEvent run without a pressed button, which the hovered signal
    // needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 200);
    // The paint event fills the whole widget first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Gives the number of period marks on a day; clickAt needs it to know where the event lines begin.
int TMonthGridWidget::marksOf(double day) const { return markCount(periods.DayMarks(day)); }

DayClick TMonthGridWidget::clickAt(const QPoint &p) const {
    const MonthGrid::Cell cell = cellAt(p);
    // Header and week-number cells give a default DayClick.
    if (!cell.isDay())
        return {};
    const double day = grid.cellDate(cell.column, cell.row);
    const QRect r = grid.cellRect(cell.column, cell.row);
    // ResolveDayClick gets the click's height inside the cell, the row height, the number of marks
    // and the number of events, and picks the kind and the line index from them.
    return ResolveDayClick(p.y() - r.top(), grid.rowHeight(), marksOf(day), lines.count(day));
}

// The cell geometry is worked out again from the new widget size.
void TMonthGridWidget::resizeEvent(QResizeEvent *) { grid.setSize(width(), height()); }

void TMonthGridWidget::paintEvent(QPaintEvent *) {
    // Rebuild clears valid. The flag is set again before reload runs, so each invalidation loads
    // the lines only once, and always before the cells are drawn.
    if (!valid) {
        valid = true;
        if (reload)
            reload();
    }
    QPainter p(this);
    // Whatever the cells leave uncovered keeps this colour and shows as the grid lines.
    p.fillRect(rect(), kLineColour);
    // The header row and the week column.
    p.setFont(CalendarBoldFont());
    // Cell (0,0) is the corner above the week-number column.
    const QRect corner = grid.cellRect(0, 0);
    p.fillRect(corner, CalendarColour(colours.headerBack));
    for (int c = 1; c <= 7; ++c) {
        const QRect r = grid.cellRect(c, 0);
        p.fillRect(r, CalendarColour(colours.headerBack));
        p.setPen(CalendarColour(colours.headerText));
        // The weekday comes from the column, so a Sunday-first grid also reorders the day names.
        const QString name = DayName(grid.weekdayOfColumn(c), 0, language);
        p.drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, p.fontMetrics().elidedText(name, Qt::ElideRight, r.width() - 2));
    }
    for (int row = 1; row <= grid.weekRows(); ++row) {
        const QRect r = grid.cellRect(0, row);
        p.fillRect(r, CalendarColour(colours.weekBack));
        p.setPen(CalendarColour(colours.weekText));
        // The week number is followed by a period, as in "23.".
        p.drawText(r.adjusted(1, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(grid.weekNumber(row)) + QLatin1Char('.'));
        for (int c = 1; c <= 7; ++c)
            paintDay(p, c, row);
    }
}

void TMonthGridWidget::paintDay(QPainter &p, int column, int row) {
    const QRect r = grid.cellRect(column, row);
    // A cell with no width or height, as in a very small window, draws nothing.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const double day = grid.cellDate(column, row);
    const int count = lines.count(day);
    const HolidayInfo holiday = HolidayName(country, day);
    std::optional<int> own;
    // A day's own colour is asked for only when day colours are on and the lookup is set;
    // otherwise LookOfDay decides without it.
    if (dayColoursOn && dayColour)
        own = dayColour(day);
    const DayLook look = LookOfDay(colours, day == today, holiday.isHoliday, count, own);
    p.fillRect(r, CalendarColour(look.background));
    p.save();
    // The clip keeps long texts inside the cell. restore() below removes it before the today frame
    // is drawn.
    p.setClipRect(r);

    p.setFont(CalendarBoldFont());
    p.setPen(CalendarColour(look.text));
    const QString date = ShortDateText(day);
    p.drawText(QRect(r.left() + 2, r.top() + 1, r.width() - 2, kDateLineHeight), Qt::AlignLeft | Qt::AlignTop, date);
    if (holiday.isHoliday) {
        // The holiday's name after the date, where there is room.
        const int x = r.left() + 2 + p.fontMetrics().horizontalAdvance(date) + 6;
        p.setFont(CalendarLineFont());
        p.drawText(QRect(x, r.top() + 2, r.right() - x, kDateLineHeight), Qt::AlignLeft | Qt::AlignTop,
                   p.fontMetrics().elidedText(holiday.name, Qt::ElideRight, std::max(0, r.right() - x)));
    }

    // Each mark is "colour,text". Section 0 is the colour number; section(',', 1) keeps everything
    // after the first comma, so "12,a,b" shows "a,b".
    const QStringList marks = periods.DayMarks(day).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    p.setFont(CalendarLineFont());
    for (int k = 1; k <= marks.size(); ++k) {
        const QString &mark = marks.at(k - 1);
        p.setPen(CalendarColour(mark.section(QLatin1Char(','), 0, 0).toInt()));
        // Because k starts at 1, the first mark sits one line below the date line.
        p.drawText(QRect(r.left() + 2, r.top() + 2 + kLineHeight * k, r.width() - 2, kLineHeight), Qt::AlignLeft | Qt::AlignTop,
                   mark.section(QLatin1Char(','), 1));
    }
    if (count > 0) {
        // FittingLines gives how many event lines fit below the marks. Lines beyond that are not
        // drawn, and the overflow bar says so.
        const int fitting = FittingLines(r.height(), int(marks.size()), count);
        for (int i = 1; i <= fitting; ++i)
            DrawEventLine(p, r, EventLineTop(int(marks.size()), i), *lines.line(day, i - 1), colours.noCategoryText, icons);
        if (fitting < count)
            DrawOverflowBar(p, r, colours.overflowBar);
    }
    p.restore();
    // Today stays recognisable when a holiday or its events colour the cell.
    if (look.today) {
        p.setPen(QPen(CalendarColour(colours.todayText), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
    // The dotted selection frame shows only while the grid has focus.
    if (day == selected && hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void TMonthGridWidget::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return;
    // The press cell, position and Ctrl state are kept, because the release decides between a
    // click and a drop.
    m_downPos = e->position().toPoint();
    m_downCell = cellAt(m_downPos);
    m_downCtrl = e->modifiers() & Qt::ControlModifier;
    // This marks a press in progress. The press only becomes a drag once it moves the start-drag
    // distance.
    m_dragging = true;
}

void TMonthGridWidget::mouseMoveEvent(QMouseEvent *e) {
    const QPoint pos = e->position().toPoint();
    const MonthGrid::Cell cell = cellAt(pos);
    if (!(cell == m_hover)) {
        m_hover = cell;
        // Non-day cells send 0, which the frame shows as no day.
        Q_EMIT hovered(cell.isDay() ? grid.cellDate(cell.column, cell.row) : 0);
    }
    // Only the cursor changes here. Ctrl held at the press or now shows the copy cursor, but the
    // drop itself uses only the Ctrl state from the press.
    if (m_dragging && (pos - m_downPos).manhattanLength() >= QApplication::startDragDistance()) {
        const bool onEvent = clickAt(m_downPos).kind == DayClick::OpenEvent;
        if (onEvent)
            setCursor(m_downCtrl || e->modifiers() & Qt::ControlModifier ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    }
}

void TMonthGridWidget::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    unsetCursor();
    const QPoint pos = e->position().toPoint();
    const MonthGrid::Cell cell = cellAt(pos);
    const bool moved = (pos - m_downPos).manhattanLength() >= QApplication::startDragDistance();
    // A click is a release that did not move the drag distance, or that came back to the press
    // cell without Ctrl. A Ctrl-drag onto its own cell therefore copies the event to the same day.
    if (!moved || (cell == m_downCell && !m_downCtrl)) {
        if (cell.isDay()) {
            const double day = grid.cellDate(cell.column, cell.row);
            selected = day;
            Q_EMIT dayClicked(day, clickAt(pos));
        }
        return;
    }
    // A drop: only an event line can be dragged, and only onto a day.
    if (!m_downCell.isDay() || !cell.isDay())
        return;
    const DayClick source = clickAt(m_downPos);
    if (source.kind != DayClick::OpenEvent)
        return;
    // The signal carries the source day, the line index, the target day and whether to copy.
    Q_EMIT dropped(grid.cellDate(m_downCell.column, m_downCell.row), source.line, grid.cellDate(cell.column, cell.row), m_downCtrl);
}

void TMonthGridWidget::mouseDoubleClickEvent(QMouseEvent *e) {
    const MonthGrid::Cell cell = cellAt(e->position().toPoint());
    // The second click of a double click on a day is not a second request.
    m_dragging = false;
    // Only the week-number column (column 0, below the header) answers a double click.
    if (e->button() == Qt::LeftButton && cell.column == 0 && cell.row >= 1)
        Q_EMIT weekDoubleClicked(cell.row);
}

void TMonthGridWidget::contextMenuEvent(QContextMenuEvent *e) {
    if (cellAt(e->pos()).isDay())
        Q_EMIT contextMenuAt(e->pos());
}

// Every key goes to the frame's keyStep; the grid handles none itself.
void TMonthGridWidget::keyPressEvent(QKeyEvent *e) { Q_EMIT keyStep(e->key(), e->modifiers()); }

void TMonthGridWidget::leaveEvent(QEvent *) {
    // Clearing the hover lets a return to the same cell send hovered again. No hovered(0) is sent
    // on leaving.
    m_hover = {};
}

// ---- the frame -------------------------------------------------------------------------------

TFrame_MonthView::TFrame_MonthView(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame_MonthView1"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    auto *bar = new QVBoxLayout;
    bar->setSpacing(1);
    // Builds one bar button: object name, Czech caption and tooltip, a standard icon, and a fixed
    // width of 78 so the column stays even.
    auto button = [this, bar](QToolButton *&b, const char *name, const char *caption, const char *hint, QStyle::StandardPixmap icon) {
        b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(hint));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFixedWidth(78);
        bar->addWidget(b);
    };
    button(SB_REFRESH, "SB_REFRESH", "Načíst", "Znovunačte data", QStyle::SP_BrowserReload);
    button(SB_PrevMonth, "SB_PrevMonth", "Měsíc zpět", "Posune zobrazení na předchozí týdny", QStyle::SP_MediaSeekBackward);
    button(SB_PrevWeek, "SB_PrevWeek", "Týden zpět", "Posune zobrazení na předchozí týdny o jeden řádek", QStyle::SP_ArrowUp);
    button(SB_NextWeek, "SB_NextWeek", "Týden dál", "Posune zobrazení na následující týdny o jeden řádek", QStyle::SP_ArrowDown);
    button(SB_NextMonth, "SB_NextMonth", "Měsíc dál", "Posune zobrazení na následující týdny", QStyle::SP_MediaSeekForward);
    button(SB_AktualDate, "SB_AktualDate", "Dnes", "Nastaví zobrazení tak, aby byl zobrazen aktuální datum na prvním řádku",
           QStyle::SP_DialogApplyButton);
    button(SB_AktualMonth, "SB_AktualMonth", "Tento měsíc", "Nastaví zobrazení tak, aby byl zobrazen aktuální měsíc",
           QStyle::SP_FileDialogDetailedView);
    button(SB_MINUS, "SB_MINUS", "Méně týdnů", "Zmenší počet zobrazovaných týdnů o jeden", QStyle::SP_TitleBarShadeButton);
    button(SB_PLUS, "SB_PLUS", "Více týdnů", "Zvetší počet zobrazovaných týdnů o jeden", QStyle::SP_TitleBarUnshadeButton);
    button(SB_UZKY_WEEKEND, "SB_UZKY_WEEKEND", "Úzký víkend", "Nastavuje úzké nebo široké sloupce Soboty a Neděle",
           QStyle::SP_ToolBarHorizontalExtensionButton);
    // Only the narrow-weekend button is a toggle; its toggled signal saves the setting.
    SB_UZKY_WEEKEND->setCheckable(true);
    button(SB_ExportDoHtml, "SB_ExportDoHtml", "Do HTML", "Export do HTML", QStyle::SP_DialogSaveButton);
    button(SB_Print, "SB_Print", "Tisk", "Tisk", QStyle::SP_FileIcon);
    bar->addStretch();

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    m_info = new TFrame_INFO_LISTA(this);
    right->addWidget(m_info);
    auto *titleRow = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label_Mesic"));
    QFont f = m_title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 3);
    m_title->setFont(f);
    titleRow->addWidget(m_title, 1);
    m_filter = new QLabel(this);
    m_filter->setObjectName(QStringLiteral("Label_Kategorie"));
    titleRow->addWidget(m_filter);
    titleRow->addSpacing(12);
    chkZobrazovatNeaktivni = new QCheckBox(QStringLiteral("Zobrazovat i neaktivní události"), this);
    chkZobrazovatNeaktivni->setObjectName(QStringLiteral("chkZobrazovatNeaktivni"));
    // Checked at start, so inactive events are shown until the user unchecks it.
    chkZobrazovatNeaktivni->setChecked(true);
    titleRow->addWidget(chkZobrazovatNeaktivni);
    right->addLayout(titleRow);
    m_grid = new TMonthGridWidget(this);
    right->addWidget(m_grid, 1);
    outer->addLayout(bar);
    outer->addLayout(right, 1);

    // Until Setup repositions the view, it starts on today.
    m_grid->grid.setStart(dateToSerial(QDate::currentDate()));
    m_grid->today = dateToSerial(QDate::currentDate());
    // This ties the lazy reload in paintEvent to loadLines.
    m_grid->reload = [this] { loadLines(); };
    // The lookup runs for each painted day and queries the database for the current user; without
    // a database it gives no colour.
    m_grid->dayColour = [this](double day) -> std::optional<int> {
        return m_db ? DayColour(*m_db, day, Session::currentUserId()) : std::nullopt;
    };

    connect(SB_REFRESH, &QToolButton::clicked, this, [this] {
        // The transaction is restarted only on a live connection; Rebuild then reloads the lines
        // on the next paint.
        if (m_db && m_db->Connected())
            m_db->RestartTransaction();
        Rebuild();
    });
    connect(SB_PrevMonth, &QToolButton::clicked, this, [this] { m_grid->grid.stepMonths(-1); Rebuild(); });
    connect(SB_NextMonth, &QToolButton::clicked, this, [this] { m_grid->grid.stepMonths(1); Rebuild(); });
    connect(SB_PrevWeek, &QToolButton::clicked, this, [this] { m_grid->grid.stepWeeks(-1); Rebuild(); });
    connect(SB_NextWeek, &QToolButton::clicked, this, [this] { m_grid->grid.stepWeeks(1); Rebuild(); });
    connect(SB_AktualDate, &QToolButton::clicked, this, [this] {
        // Setting 1 means today in the first row, and the view is positioned at once.
        CurrentUserSettings().monthViewStart = 1;
        PositionByStartSetting();
    });
    connect(SB_AktualMonth, &QToolButton::clicked, this, [this] {
        // Any other value, here 2, means the view starts on the first of today's month.
        CurrentUserSettings().monthViewStart = 2;
        PositionByStartSetting();
    });
    connect(SB_MINUS, &QToolButton::clicked, this, [this] { ChangeRows(-1); });
    connect(SB_PLUS, &QToolButton::clicked, this, [this] { ChangeRows(1); });
    // toggled also fires when the state is set from code, which is why Setup blocks the signals.
    connect(SB_UZKY_WEEKEND, &QToolButton::toggled, this, [this](bool on) {
        m_grid->grid.setNarrowWeekend(on);
        CurrentUserSettings().narrowWeekend = on;
        Rebuild();
    });
    connect(SB_ExportDoHtml, &QToolButton::clicked, this, [this] { ExportToHtml(); });
    connect(SB_Print, &QToolButton::clicked, this, [this] { Print(); });
    connect(chkZobrazovatNeaktivni, &QCheckBox::toggled, this, [this] { Rebuild(); });

    connect(m_grid, &TMonthGridWidget::dayClicked, this, [this](double day, DayClick click) { DayClick_(day, click); });
    connect(m_grid, &TMonthGridWidget::weekDoubleClicked, this, [this](int row) {
        // The week's first and last columns give the date range for the day list.
        if (dayList)
            dayList(serialToDate(m_grid->grid.cellDate(1, row)), serialToDate(m_grid->grid.cellDate(7, row)));
    });
    connect(m_grid, &TMonthGridWidget::dropped, this, [this](double from, int line, double to, bool copy) { Drop(from, line, to, copy); });
    // Day 0 comes from a non-day cell and hides the day information.
    connect(m_grid, &TMonthGridWidget::hovered, this, [this](double day) { m_info->ShowDay(day != 0, day); });
    connect(m_grid, &TMonthGridWidget::contextMenuAt, this, [this](const QPoint &pos) { contextMenu(pos); });
    connect(m_grid, &TMonthGridWidget::keyStep, this, [this](int key, Qt::KeyboardModifiers m) { keyStep(key, m); });
    updateTitle();
}

void TFrame_MonthView::Setup(TSQLDATA *db) {
    m_db = db;
    const UserSettings &s = CurrentUserSettings();
    MonthGrid &g = m_grid->grid;
    // 0 is the view's own: six weeks.
    g.setRows(s.monthWeekRows == 0 ? 7 : s.monthWeekRows);
    // firstDayOfWeek 1 means Sunday first.
    g.setSundayFirst(s.firstDayOfWeek == 1);
    g.setNarrowWeekend(s.narrowWeekend);
    // Without the block, setChecked would fire toggled, which writes the setting back and
    // rebuilds.
    SB_UZKY_WEEKEND->blockSignals(true);
    SB_UZKY_WEEKEND->setChecked(s.narrowWeekend);
    SB_UZKY_WEEKEND->blockSignals(false);
    m_grid->colours = CalendarColours::fromSettings(s);
    m_grid->periods.FromText(s.dayPeriods);
    m_grid->country = s.holidays;
    // Only the first letter of the language is used, and 'C' when it is empty.
    m_grid->language = s.language.isEmpty() ? QLatin1Char('C') : s.language.at(0);
    // Positions the view, which rebuilds it; the lines then load on the next paint.
    PositionByStartSetting();
}

void TFrame_MonthView::SetCategoryFilter(const QString &keys, bool anyCategory) {
    m_keys = keys;
    // The flag reaches the load inverted, see loadLines.
    m_anyCategory = anyCategory;
    Rebuild();
}

void TFrame_MonthView::SetIconFolder(const QString &folder) {
    m_grid->icons.setFolder(folder);
    m_grid->update();
}

void TFrame_MonthView::SetDayColoursEnabled(bool on) {
    m_grid->dayColoursOn = on;
    m_grid->update();
}

void TFrame_MonthView::Rebuild() {
    // Colours and periods may have changed in the settings meanwhile.
    if (m_db) {
        m_grid->colours = CalendarColours::fromSettings(CurrentUserSettings());
        m_grid->periods.FromText(CurrentUserSettings().dayPeriods);
    }
    // The lines are not loaded here; the next paint loads them.
    m_grid->valid = false;
    m_grid->update();
    updateTitle();
}

void TFrame_MonthView::PositionByStartSetting() {
    const QDate today = serialToDate(m_grid->today);
    // This uses the grid's today and not the clock, so SetToday also moves this position.
    SetStart(CurrentUserSettings().monthViewStart == 1 ? today : QDate(today.year(), today.month(), 1));
}

void TFrame_MonthView::SetStart(const QDate &date) {
    m_grid->grid.setStart(dateToSerial(date));
    Rebuild();
}

QDate TFrame_MonthView::Start() const { return serialToDate(m_grid->grid.start()); }

void TFrame_MonthView::ChangeRows(int delta) {
    MonthGrid &g = m_grid->grid;
    // Lowering is refused below 3 rows, so from 3 one step reaches 2 and stops there. Raising has
    // no limit here.
    if (delta < 0 && g.rows() < 3)
        return;
    g.setRows(g.rows() + delta);
    // The new count is stored as the user's setting.
    CurrentUserSettings().monthWeekRows = g.rows();
    Rebuild();
}

void TFrame_MonthView::SetToday(const QDate &date) {
    m_grid->today = dateToSerial(date);
    // Only a repaint; the lines are not reloaded.
    m_grid->update();
}

void TFrame_MonthView::loadLines() {
    if (!m_db || !m_db->Connected()) {
        // Without a live database the grid shows no events.
        m_grid->lines.clear();
        return;
    }
    QString error;
    const MonthGrid &g = m_grid->grid;
    // The lines cover firstDay to lastDay, filtered by the category keys. The inactive checkbox
    // decides whether inactive events are included.
    if (!m_grid->lines.load(*m_db, m_keys, !m_anyCategory, g.firstDay(), g.lastDay(), chkZobrazovatNeaktivni->isChecked(), &error))
        qWarning("month view: %s", qPrintable(error));
}

void TFrame_MonthView::updateTitle() {
    const MonthGrid &g = m_grid->grid;
    // The month of most of the shown days, and the span when the rows reach into others.
    const QDate middle = serialToDate(g.firstDay() + (7 * g.weekRows()) / 2);
    m_title->setText(capitalised(MonthName(middle.month(), 0, m_grid->language)) + QLatin1Char(' ') + QString::number(middle.year())
                     + QStringLiteral("   (") + ShortDateText(g.firstDay()) + QStringLiteral(" – ") + ShortDateText(g.lastDay())
                     + QLatin1Char(')'));
}

void TFrame_MonthView::DayClick_(double day, DayClick click) {
    const QDate date = serialToDate(day);
    switch (click.kind) {
    case DayClick::NewEvent:
        if (newEvent)
            newEvent(date);
        break;
    case DayClick::OpenEvent:
        // The line is looked up again; a missing line or a missing callback does nothing.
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

void TFrame_MonthView::Drop(double sourceDay, int sourceLine, double targetDay, bool copy) {
    const CalendarEventLine *l = m_grid->lines.line(sourceDay, sourceLine);
    if (!l || !m_db)
        return;
    // A move onto its own day changes nothing; a copy there is a second event on the day.
    if (!copy && std::floor(sourceDay) == std::floor(targetDay))
        return;
    // Only a move needs the edit right; a copy leaves the source as it is.
    if (!copy && !eventRight(*m_db, l->key, "F_EDITOVAT")) {
        prompt().message(LangText(1023), Prompt::Kind::Error);
        return;
    }
    EventCopyRequest request;
    request.sourceId = l->key;
    // A copy keeps the source event, and a move does not.
    request.keepSource = copy;
    request.firstDay = std::floor(targetDay);
    EventCopyQuestions questions;
    // CopyEvent's question about a turned-off alarm goes to a warning prompt.
    questions.alarmTurnedOff = [](const QString &text) { return prompt().ask(text, Prompt::Kind::Warning); };
    const EventCopyResult result = CopyEvent(*m_db, request, questions);
    if (!result.ok) {
        // A cancelled copy ends silently; any other failure shows its error.
        if (!result.cancelled)
            prompt().message(result.error, Prompt::Kind::Error);
        return;
    }
    Rebuild();
    if (changed)
        changed();
}

void TFrame_MonthView::DeleteEventAt(double day, int line) {
    const CalendarEventLine *l = m_grid->lines.line(day, line);
    if (!l || !m_db)
        return;
    const int key = l->key;
    const bool may = eventRight(*m_db, key, "F_SMAZAT");
    // The confirmation is asked only when the user has the delete right. Without it, DeleteEvent
    // gets false and its error text is shown.
    if (may && !prompt().ask(LangText(1026)))
        return;
    const EventWriteResult result = DeleteEvent(*m_db, key, may);
    if (!result.ok) {
        prompt().message(result.error, Prompt::Kind::Error);
        return;
    }
    Rebuild();
    if (changed)
        changed();
}

void TFrame_MonthView::DayColourDialog(double day) {
    // With day colours off, the dialog is refused with a warning.
    if (!m_grid->dayColoursOn) {
        prompt().message(QStringLiteral("Funkce není dostupná !"), Prompt::Kind::Warning);
        return;
    }
    if (!m_db)
        return;
    TForm_NastaveniBarvy dialog(*m_db, day, Session::currentUserId(), this);
    // A showDayColourDialog hook replaces exec; true from it counts as accepted and triggers a
    // rebuild.
    if (showDayColourDialog ? showDayColourDialog(dialog) : dialog.exec() == QDialog::Accepted) {
        Rebuild();
        if (changed)
            changed();
    }
}

QString TFrame_MonthView::Html(bool details) const {
    MonthHtmlOptions options;
    options.details = details;
    // The HTML is at least 400 pixels wide, otherwise as wide as the grid.
    options.width = std::max(400, m_grid->width());
    options.today = m_grid->today;
    options.country = m_grid->country;
    options.language = m_grid->language;
    // The HTML uses the lines already loaded, so they must match the shown range.
    return MonthHtml(m_grid->grid, m_grid->lines, options);
}

bool TFrame_MonthView::ExportHtml(const QString &path, bool details) {
    // A pending reload is done first, so an export made before a paint still matches the shown
    // days.
    if (!m_grid->valid)
        loadLines();
    if (details && m_db) {
        // The item files go into a "zorva" folder beside the HTML file.
        const QString folder = QFileInfo(path).absoluteDir().filePath(QStringLiteral("zorva"));
        QString error;
        if (!WriteEventItemFiles(*m_db, m_grid->lines, m_grid->grid.firstDay(), m_grid->grid.lastDay(), folder, &error)) {
            // Text 1034 holds three places: a line break, the folder and a line break.
            QString text = LangText(1034);
            // Each "%s" is replaced in order; any extra "%s" stays as it is.
            const QString parts[] = {QStringLiteral("\n"), folder, QStringLiteral("\n")};
            for (const QString &part : parts) {
                const int at = text.indexOf(QStringLiteral("%s"));
                if (at >= 0)
                    text.replace(at, 2, part);
            }
            prompt().message(text, Prompt::Kind::Warning);
            // When the item files fail, the export still goes on, without details.
            details = false;
        }
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves any older file in
    // place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !WriteWhole(file, Html(details).toUtf8()) || !CommitWhole(file)) {
        prompt().message(path + QStringLiteral(": ") + file.errorString(), Prompt::Kind::Error);
        return false;
    }
    return true;
}

void TFrame_MonthView::ExportToHtml() {
    // An askExportPath hook replaces the save dialog; an empty path cancels.
    QString path = askExportPath ? askExportPath()
                                 : QFileDialog::getSaveFileName(this, QStringLiteral("Export do HTML"), QString(), QStringLiteral("*.html"));
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".html", so "plan" becomes "plan.html".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".html");
    int answer = 0;
    if (askExportDetails) {
        answer = askExportDetails();
    } else {
        const auto b = QMessageBox::question(this, QStringLiteral("ZORVA"), LangText(1035),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        // Yes (1) exports with details, No (0) without them, and Cancel (-1) stops. No is the
        // default button.
        answer = b == QMessageBox::Yes ? 1 : b == QMessageBox::No ? 0 : -1;
    }
    if (answer < 0)
        return;
    // The wait cursor is restored before the exported file is opened on the desktop.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ExportHtml(path, answer == 1);
    QApplication::restoreOverrideCursor();
    if (ok)
        desktopShell().open(path);
}

void TFrame_MonthView::Print() {
    if (printPage) {
        // A printPage hook gets the HTML without details in place of the print dialog.
        printPage(Html(false));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Prints landscape at high resolution, through a QTextDocument built from the HTML.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("Zorva"));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextDocument document;
    document.setHtml(Html(false));
    document.print(&printer);
}

void TFrame_MonthView::contextMenu(const QPoint &pos) {
    const MonthGrid::Cell cell = m_grid->cellAt(pos);
    if (!cell.isDay())
        return;
    const double day = m_grid->grid.cellDate(cell.column, cell.row);
    const QDate date = serialToDate(day);
    // The click under the cursor is resolved once and copied into the actions, so "Editace
    // položky" acts like a plain click at that spot.
    const DayClick click = m_grid->clickAt(pos);
    const bool onEvent = click.kind == DayClick::OpenEvent;
    QMenu menu(this);
    menu.addAction(QStringLiteral("&Editace položky"), this, [this, day, click] { DayClick_(day, click); });
    menu.addAction(QStringLiteral("&Nová položka v tomto dni"), this, [this, date] {
        if (newEvent)
            newEvent(date);
    });
    menu.addAction(QStringLiteral("&Přehled položek v tomto dni"), this, [this, date] {
        if (dayList)
            dayList(date, date);
    });
    QAction *copy = menu.addAction(QStringLiteral("&Kopie položky"), this, [this, day, click] {
        if (const CalendarEventLine *l = m_grid->lines.line(day, click.line); l && copyDialog)
            copyDialog(l->key);
    });
    // Copy and delete are enabled only when the cursor is on an event line.
    copy->setEnabled(onEvent);
    QAction *remove = menu.addAction(QStringLiteral("&Smazat položku"), this, [this, day, click] { DeleteEventAt(day, click.line); });
    remove->setEnabled(onEvent);
    menu.addAction(QStringLiteral("Pře&hled všech událostí v tomto dni"), this, [this, date] {
        if (overview)
            overview(date);
    });
    menu.addAction(QStringLiteral("Nastavení &barvy"), this, [this, day] { DayColourDialog(day); });
    menu.exec(m_grid->mapToGlobal(pos));
}

void TFrame_MonthView::keyStep(int key, Qt::KeyboardModifiers) {
    MonthGrid &g = m_grid->grid;
    double &sel = m_grid->selected;
    // A selection outside the shown days, as at start or after paging, moves to today when today
    // is shown, otherwise to the start.
    if (sel < g.firstDay() || sel > g.lastDay())
        sel = m_grid->today >= g.firstDay() && m_grid->today <= g.lastDay() ? m_grid->today : g.start();
    int move = 0;
    switch (key) {
    case Qt::Key_PageUp: g.stepMonths(-1); Rebuild(); return;
    case Qt::Key_PageDown: g.stepMonths(1); Rebuild(); return;
    // Home selects today and starts the view there.
    case Qt::Key_Home: sel = m_grid->today; SetStart(serialToDate(m_grid->today)); return;
    case Qt::Key_Plus: ChangeRows(1); return;
    case Qt::Key_Minus: ChangeRows(-1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens a new event on the selected day.
        if (newEvent)
            newEvent(serialToDate(sel));
        return;
    case Qt::Key_Left: move = -1; break;
    case Qt::Key_Right: move = 1; break;
    // Up and Down move a whole week, 7 days.
    case Qt::Key_Up: move = -7; break;
    case Qt::Key_Down: move = 7; break;
    default: return;
    }
    sel += move;
    // Leaving the shown weeks moves them by one.
    if (sel < g.firstDay()) {
        g.stepWeeks(-1);
        Rebuild();
    } else if (sel > g.lastDay()) {
        g.stepWeeks(1);
        Rebuild();
    }
    // The selected day is shown in the info bar.
    m_info->ShowDay(true, sel);
    m_grid->update();
}

// The filter text is shown as plain text beside the title.
void TFrame_MonthView::SetFilterDescription(const QString &text) { m_filter->setText(text); }
