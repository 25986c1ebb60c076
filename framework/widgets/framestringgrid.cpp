/*
 * Shows a browse list as a table with a toolbar. StringGridModel presents the core's cells,
 * colours, sort arrows and filter marks to a QTableView, converting the view's 0-based rows to the
 * core's 1-based rows. TFrameStringGrid builds the toolbar, search box and table, and turns each
 * button, key, header click and context-menu entry into a call on m_core. After a call that
 * changes the data it resets the model, recomputes column widths and updates the row count. Search
 * has three modes kept in the core: -1 hides it, -2 searches all columns through buttons or Enter,
 * and 0 or more searches one column as the user types. Opening and adding records go through
 * notifyHandler; filters, column layout, search options and mailing each build a modal dialog on
 * the spot.
 */
#include "framestringgrid.h"

#include "gridprint.h"
#include "printing/widgets/formnastavenistitku.h"
#include "printing/widgets/htmlprintwindow.h"

#include "framework/browsedefinitions.h"

#include "data/prompt.h"
#include "data/usersettings.h"
#include "localisation/langtext.h"
#include "platform/mail.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Replaces only the first "%s" or "%d" with value, e.g. "Send to %d addresses?" with "3" gives
// "Send to 3 addresses?". Text without a placeholder is returned unchanged.
QString formatText(QString text, const QString &value) {
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("%[sd]")));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

// Shown when no handler is set or the handler refuses to open or create the record.
const QString kNoEditor = QStringLiteral("Editor tohoto záznamu zatím není k dispozici.");

} // namespace

// The int holds red in its low byte, then green, then blue. For example 0x800000 gives red 0,
// green 0, blue 128 (a dark blue), and 0xFF0000 gives pure blue.
QColor WindowsColour(int colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// A funnel drawn here rather than a character: no font the desktop may lack is needed.
QIcon FilterMarkIcon() {
    // Built once, on the first call, and the same icon is returned afterwards.
    static const QIcon icon = [] {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x90));
        // A wide top edge narrows to a short stem, giving the funnel outline inside 12×12 pixels.
        p.drawPolygon(QPolygonF{QPointF(0.5, 1), QPointF(11.5, 1), QPointF(7, 6.5), QPointF(7, 11), QPointF(5, 10), QPointF(5, 6.5)});
        return QIcon(pixmap);
    }();
    return icon;
}

// A flat table: a valid parent index has no children, so only the root reports rows and columns.
int StringGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_core.RowCount(); }
int StringGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_core.ColumnCount(); }

QVariant StringGridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    // The core counts data rows from 1, so view row 0 is core row 1.
    const int row = index.row() + 1;
    // The cell found by the last search is painted white on dark blue, overriding the row's own
    // colours.
    const bool hit = m_core.HitRow() == row && m_core.HitColumn() == index.column();
    switch (role) {
    case Qt::DisplayRole:
        return m_core.Cell(row, index.column());
    case Qt::TextAlignmentRole:
        return int((m_core.RightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return hit ? QColor(Qt::white) : WindowsColour(m_core.TextColour(row));
    case Qt::BackgroundRole:
        return hit ? WindowsColour(0x800000) : WindowsColour(m_core.BackColour(row));
    case Qt::FontRole:
        // Struck-out rows get a default font with strike-out set; other rows return nothing, so
        // the view keeps its own font.
        if (m_core.StruckOut(row)) {
            QFont f;
            f.setStrikeOut(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: {
        QString text = m_core.Caption(section);
        // SortColumn is signed and 1-based: 0 means no sort mark, positive gets ▲ and negative
        // gets ▼. For example -3 puts ▼ before the caption of section 2.
        if (std::abs(m_core.SortColumn()) == section + 1 && m_core.SortColumn() != 0)
            text = (m_core.SortColumn() > 0 ? QStringLiteral("▲ ") : QStringLiteral("▼ ")) + text;
        return text;
    }
    case Qt::DecorationRole:
        return m_core.ColumnFiltered(section) ? FilterMarkIcon() : QVariant();
    case Qt::ForegroundRole:
        // The caption of the column being searched is blue. Modes -1 and -2 never equal a section,
        // so no caption is blue then.
        return m_core.SearchMode() == section ? WindowsColour(0xFF0000) : QColor(Qt::black);
    case Qt::FontRole: {
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

// A full reset: the core's contents change wholesale, so the views ask again for every row and
// column.
void StringGridModel::reload() {
    beginResetModel();
    endResetModel();
}

// Converts the core's 1-based row to a model index. Row 0 or below, or a negative column, is
// ignored.
void StringGridModel::cellChanged(int row, int column) {
    if (row >= 1 && column >= 0) {
        const QModelIndex i = index(row - 1, column);
        Q_EMIT dataChanged(i, i);
    }
}

TFrameStringGrid::TFrameStringGrid(QWidget *parent) : QWidget(parent), m_model(new StringGridModel(m_core, this)) {
    setObjectName(QStringLiteral("TFrameStringGrid"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 6, 0);
    // Creates an auto-raised tool button, connects its click to the callable and adds it to the
    // bar. The button is returned so the constructor can keep those whose state changes later (new
    // record, print, search).
    auto button = [&](const QString &name, const QString &text, const QString &tip, auto slot) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    // The search mark is removed before refreshing, so the refreshed rows are not painted as a
    // hit.
    button(QStringLiteral("SBRefresh"), QStringLiteral("Refresh"), QStringLiteral("Refresh"), [this] {
        m_core.ZrusOznaceniVyhledani();
        Refresh();
    });
    m_new = button(QStringLiteral("SBNewRecord"), QStringLiteral("Nový záznam"), QStringLiteral("Nový záznam"), [this] { NewRecord(); });
    button(QStringLiteral("SB_EXPORT_CSV"), QStringLiteral("CSV"), QStringLiteral("Export do CSV"), [this] {
        // The extension is added only when missing, ignoring case: "list" becomes "list.csv",
        // while "LIST.CSV" stays as it is.
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Zorva"), {}, QStringLiteral("*.csv"));
        if (!path.isEmpty())
            ExportCsv(path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".csv"));
    });
    button(QStringLiteral("SB_EXPORT_HTML"), QStringLiteral("HTML"), QStringLiteral("Export do HTML"), [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Zorva"), {}, QStringLiteral("*.html"));
        if (!path.isEmpty())
            ExportHtml(path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".html"));
    });
    m_print = button(QStringLiteral("SB_TISK"), QStringLiteral("Tisk"), QStringLiteral("Vytiskne položky"), [this] { Print(); });
    button(QStringLiteral("SB_TiskStitku"), QStringLiteral("Štítky"), QStringLiteral("Tisk štítků"), [this] { PrintLabelsOfRows(); });
    button(QStringLiteral("SB_FilterOFF"), QStringLiteral("Bez filtru"), QStringLiteral("Zruší všechny filtry"), [this] { ClearFilters(); });
    // Editable, but with NoInsert, so typed text never becomes an item. The items come only from
    // NastaveniHledani, as the values of the searched column.
    m_search = new QComboBox(this);
    m_search->setObjectName(QStringLiteral("JvComboBox_Search"));
    m_search->setEditable(true);
    m_search->setInsertPolicy(QComboBox::NoInsert);
    // Narrow enough that the list beside the navigation bar fits a 1024-pixel screen.
    m_search->setMinimumWidth(120);
    m_search->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_search->setMinimumContentsLength(14);
    // The filter catches Return, Enter and Ctrl+L typed in the combo (see eventFilter).
    m_search->installEventFilter(this);
    // Each edit runs the incremental search, but only in single-column mode (see
    // onSearchTextChanged).
    connect(m_search, &QComboBox::editTextChanged, this, &TFrameStringGrid::onSearchTextChanged);
    bar->addWidget(m_search);
    m_searchButton = button(QStringLiteral("SB_Search"), QStringLiteral("Najít"), QStringLiteral("Najít od začátku  (Ctrl+F)"),
                            [this] { SearchFromStart(); });
    m_searchNext = button(QStringLiteral("SB_SearchNext"), QStringLiteral("Další"), QStringLiteral("Najít další  (Ctrl+L)"),
                          [this] { SearchNext(); });
    m_searchOptions = button(QStringLiteral("SB_SearchOptions"), QStringLiteral("…"), QStringLiteral("Nastaví podmínky vyhledávání"),
                             [this] { editSearchOptions(); });
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("Label_POCET_ZAZNAMU"));
    // The count gives way before the buttons do; it is never cut at the frame's edge otherwise.
    m_count->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_count->setMinimumWidth(0);
    bar->addWidget(m_count, 1);
    layout->addLayout(bar);

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("StringGrid"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A read-only view with whole-row, single selection. Every change goes through the core and a
    // model reset.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    // Rows have one fixed height, which showLoaded sets from the user's settings.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setSectionsMovable(false);
    m_view->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #808080; padding-left: 2px; "
                                                             "border: 0px; border-right: 1px solid #606060; }"));
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->installEventFilter(this);
    // A header click sorts through SortByColumn, which reloads with the section number plus 1.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrameStringGrid::SortByColumn);
    // The view row is turned into the core's 1-based row before opening it.
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { OpenRow(i.row() + 1); });
    connect(m_view, &QWidget::customContextMenuRequested, this, &TFrameStringGrid::showPopup);
    layout->addWidget(m_view);
    // Starts with the search hidden and no hit. The count shows the empty core.
    NastaveniHledani(-1, false, true);
    m_count->setText(CountText());
}

QString TFrameStringGrid::CountText() const { return m_core.RowCountText(); }

// The guard flag keeps the clearing from running an incremental search on the emptied text.
void TFrameStringGrid::clearSearchText() {
    m_settingUpSearch = true;
    m_search->clear();
    m_search->setEditText(QString());
    m_settingUpSearch = false;
}

// The core is reset before the search box and the model, so the model reset reads the new, empty
// definition.
void TFrameStringGrid::ResetDefinition() {
    m_core.ResetDefinition();
    clearSearchText();
    NastaveniHledani(-1, false, true);
    m_model->reload();
}

// The view is brought up to date even when loading fails. The wait cursor is restored only after
// the widgets are updated.
bool TFrameStringGrid::LoadData(int sort) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_core.LoadData(sort);
    showLoaded();
    QApplication::restoreOverrideCursor();
    return ok;
}

// Row height is at least 12 pixels. The New and Print buttons follow the core's permissions for
// the loaded list.
void TFrameStringGrid::showLoaded() {
    m_model->reload();
    m_view->verticalHeader()->setDefaultSectionSize(std::max(12, m_core.Settings().listRowHeight));
    applyWidths();
    m_count->setText(CountText());
    m_new->setEnabled(m_core.NewAllowed);
    m_print->setEnabled(m_core.PrintAllowed);
}

// The search mode set by the definition is applied without clearing a hit (false, false).
bool TFrameStringGrid::OpenDefinition(const QString &name, const QString &extraCondition, const BrowseContext &context) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // What was typed to search the previous list means nothing in this one.
    clearSearchText();
    const bool shown = OpenBrowseDefinition(m_core, name, extraCondition, context);
    showLoaded();
    NastaveniHledani(m_core.SearchMode(), false, false);
    QApplication::restoreOverrideCursor();
    return shown;
}

void TFrameStringGrid::applyWidths() {
    // A width stated in characters is honoured (so long names and amounts are readable at once);
    // the user's saved widths win over it. Without either, the column is as wide as its caption
    // (at least 60 pixels), so that no caption is cut on a first look.
    const QList<int> widths = m_core.SavedWidths();
    // The width of one digit turns a width stated in characters into pixels.
    const int digit = m_view->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QFont headerFont = m_view->horizontalHeader()->font();
    headerFont.setBold(true);
    const QFontMetrics headerMetrics(headerFont);
    const QFontMetrics cells(m_view->font());
    for (int c = 0; c < m_core.ColumnCount(); ++c) {
        const int stated = m_core.Columns()[m_core.ZSL(c)].width;
        // The header text may already carry the ▲/▼ sort mark, so the caption width includes it.
        const QString caption = m_model ? m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
        // 24 pixels are added to the caption's width for the section's padding and the filter
        // icon.
        const int captionWidth = headerMetrics.horizontalAdvance(caption) + 24;
        // Stated widths are generous (50 characters for a number); a first look should show
        // several columns, so they are kept within 250 pixels, never narrower than the caption.
        int w = stated > 0 ? std::max(std::clamp(stated * digit + 8, 24, 250), std::min(captionWidth, 300))
                           : std::clamp(captionWidth, 60, 300);
        // A column takes the width of its widest value among the first rows: a date whole
        // (it is unreadable when cut), other values up to 250 pixels.
        const GridColumn &column = m_core.Columns()[m_core.ZSL(c)];
        const bool date = IsDateKind(column.kind()) || column.type.compare(QLatin1String("mkdate"), Qt::CaseInsensitive) == 0;
        int widest = 0;
        // Only the first 200 rows are measured, so the measuring stays bounded on long lists.
        for (int r = 1; r <= std::min(m_core.RowCount(), 200); ++r)
            widest = std::max(widest, cells.horizontalAdvance(m_core.Cell(r, c)) + 12);
        // A date column widens to its widest value whatever that is. Other columns widen to at
        // most 250 pixels, but are never narrowed below w.
        w = std::max(w, date ? widest : std::min(widest, 250));
        // A positive saved width replaces everything computed above. A zero, or a missing entry,
        // leaves the computed width.
        if (c < widths.size() && widths[c] > 0)
            w = widths[c];
        m_view->setColumnWidth(c, w);
    }
}

void TFrameStringGrid::changeEvent(QEvent *event) {
    // Headers and count are redrawn only when RetranslateBrowseCaptions reports a change. The base
    // handler runs in every case.
    if (event->type() == QEvent::LanguageChange && RetranslateBrowseCaptions(m_core)) {
        // std::max keeps the last section at 0 rather than -1 when there are no columns.
        m_model->headerDataChanged(Qt::Horizontal, 0, std::max(0, m_core.ColumnCount() - 1));
        m_count->setText(CountText());
    }
    QWidget::changeEvent(event);
}

// Order: captions translated, core refreshed, model reset, widths recomputed, count updated. The
// core's result is returned even if it failed.
bool TFrameStringGrid::Refresh() {
    // Captions in the language chosen since the list was opened.
    RetranslateBrowseCaptions(m_core);
    const bool ok = m_core.Refresh();
    m_model->reload();
    applyWidths();
    m_count->setText(CountText());
    // When the search is in use, its value list is rebuilt for the refreshed rows. The hit is kept
    // (clearHit false).
    if (m_search->isVisible() || m_core.SearchMode() != -1)
        NastaveniHledani(m_core.SearchMode(), false, false);
    return ok;
}

// Mode -1 hides the search. Mode -2 shows the combo and its three buttons. Mode 0 or more shows
// only the combo, filled with that column's values. The typed text survives the refill.
void TFrameStringGrid::NastaveniHledani(int mode, bool focus, bool clearHit) {
    if (clearHit)
        m_core.ZrusOznaceniVyhledani();
    m_core.SetSearchMode(mode);
    // The flag stops clear() and addItems() from starting incremental searches through
    // editTextChanged.
    m_settingUpSearch = true;
    const bool visible = mode != -1;
    m_search->setVisible(visible);
    const bool allColumns = mode == -2;
    m_searchButton->setVisible(allColumns);
    m_searchNext->setVisible(allColumns);
    m_searchOptions->setVisible(allColumns);
    if (mode >= 0) {
        const QString text = m_search->currentText();
        m_search->clear();
        m_search->addItems(m_core.ColumnValues(mode));
        m_search->setEditText(text);
    } else if (allColumns && m_search->count() > 0) {
        const QString text = m_search->currentText();
        m_search->clear();
        m_search->setEditText(text);
    }
    m_settingUpSearch = false;
    // Headers are told to repaint, so the blue caption follows the new mode.
    m_model->headerDataChanged(Qt::Horizontal, 0, std::max(0, m_core.ColumnCount() - 1));
    if (focus && visible)
        m_search->setFocus();
}

// Only single-column mode searches as text is typed; mode -2 waits for a button, Enter or Ctrl+L.
// When nothing matches (row 0 or less), the current row is left where it is.
void TFrameStringGrid::onSearchTextChanged(const QString &text) {
    if (m_settingUpSearch || m_core.SearchMode() < 0)
        return;
    const int row = m_core.SearchColumn(m_core.SearchMode(), text);
    if (row > 0)
        afterHit(row);
}

// The model is reset so the hit colours repaint. A negative hit column falls back to the first
// column.
void TFrameStringGrid::afterHit(int row) {
    m_model->reload();
    const QModelIndex i = m_model->index(row - 1, std::max(0, m_core.HitColumn()));
    m_view->setCurrentIndex(i);
    m_view->scrollTo(i);
}

namespace {
// Field order must match GridSearchOptions. searchWholeValue is the inverse of the "anywhere" box
// in editSearchOptions.
GridSearchOptions currentSearchOptions(const UserSettings &s) {
    return {s.searchCaseSensitive, s.searchDiacriticSensitive, s.searchWholeValue, s.searchRegularExpression};
}
} // namespace

// Searches all columns from row 1. An error from the core is shown and nothing moves. A negative
// row shows text 1131.
void TFrameStringGrid::SearchFromStart() {
    QString error;
    const int row = m_core.SearchAll(m_search->currentText(), 1, currentSearchOptions(m_core.Settings()), &error);
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    if (row < 0) {
        prompt().message(LangText(1131), Prompt::Kind::Information);
        return;
    }
    afterHit(row);
    m_view->setFocus();
}

void TFrameStringGrid::SearchNext() {
    // The search starts after the current row: current view row 3 (core row 4) searches from 5.
    // With no current row it searches from 1.
    const int current = m_view->currentIndex().isValid() ? m_view->currentIndex().row() + 1 : 0;
    QString error;
    const int row = m_core.SearchAll(m_search->currentText(), current + 1, currentSearchOptions(m_core.Settings()), &error);
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    if (row < 0) {
        prompt().message(LangText(1131), Prompt::Kind::Information);
        return;
    }
    afterHit(row);
}

void TFrameStringGrid::SortByColumn(int displayColumn) {
    // A non-empty FixedOrder ignores header clicks. Section 2 reloads with sort 3, which the
    // header then marks.
    if (!m_core.FixedOrder.isEmpty() || displayColumn < 0)
        return;
    LoadData(displayColumn + 1);
}

void TFrameStringGrid::OpenRow(int row) {
    // The hit is cleared even when nothing is opened.
    m_core.ZrusOznaceniVyhledani();
    // Rows outside 1..RowCount, or a list with NotifyMessage 0, open nothing and say nothing.
    if (row < 1 || row > m_core.RowCount() || m_core.NotifyMessage == 0)
        return;
    // The row key, trimmed, is read as an int. A key that is not a number becomes 0 through toInt.
    const int key = m_core.RowKey(row).trimmed().toInt();
    if (!notifyHandler || !notifyHandler(m_core.NotifyMessage, key, m_core.NotifyParam))
        prompt().message(kNoEditor, Prompt::Kind::Information);
}

// Same path as OpenRow, but the handler gets the list's ParentId where OpenRow passes the row's
// key.
void TFrameStringGrid::NewRecord() {
    m_core.ZrusOznaceniVyhledani();
    if (m_core.NotifyMessage == 0)
        return;
    if (!notifyHandler || !notifyHandler(m_core.NotifyMessage, m_core.ParentId, m_core.NotifyParam))
        prompt().message(kNoEditor, Prompt::Kind::Information);
}

void TFrameStringGrid::ShowColumnSum(int displayColumn) {
    const bool ok = m_core.ColumnSummable(displayColumn);
    // SumaSloupce's text is shown either way, as an error when the column cannot be summed.
    prompt().message(m_core.SumaSloupce(displayColumn), ok ? Prompt::Kind::Information : Prompt::Kind::Error);
}

void TFrameStringGrid::CopyColumn(int displayColumn) {
    QApplication::clipboard()->setText(m_core.ColumnClipboardText(displayColumn));
    prompt().message(LangText(1012), Prompt::Kind::Information);
}

void TFrameStringGrid::MailColumn(int displayColumn, const QString &subject, const QString &body, bool numbered, int startNumber) {
    // Asks with the count of all rows (RowCount), not of the addresses found.
    if (!prompt().ask(formatText(LangText(1098), QString::number(m_core.RowCount()))))
        return;
    const QList<QPair<int, QString>> addresses = m_core.MailAddresses(displayColumn);
    QString error;
    if (numbered) {
        // Each message carries its own number, so each address gets a message of its own.
        for (const auto &[row, address] : addresses) {
            // Each row's number is startNumber + row - 1: start 100 and row 3 append "(102)" to
            // the body. The loop stops at the first error; mails created before it are not undone.
            error = mailClient().newMail({address}, subject, {}, body + QStringLiteral("(%1)").arg(startNumber + row - 1));
            if (!error.isEmpty())
                break;
        }
    } else if (!addresses.isEmpty()) {
        // One message to all of them; blind copies, so no one sees the others' addresses.
        QStringList all;
        for (const auto &a : addresses)
            all << a.second;
        // With no addresses and no numbering, no mail is created and the success text below is
        // still shown.
        error = mailClient().newBulkMail(all, subject, body);
    }
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    prompt().message(LangText(1099), Prompt::Kind::Information);
}

void TFrameStringGrid::ExportCsv(const QString &path) {
    const QString error = m_core.ExportCSV(path);
    if (!error.isEmpty())
        prompt().message(path + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
}

void TFrameStringGrid::ExportHtml(const QString &path) {
    const QString error = m_core.ExportHTML(path);
    if (!error.isEmpty())
        prompt().message(path + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
}

// Printing shows the core's HTML in the print window, not a direct print.
void TFrameStringGrid::Print() { ShowHtmlPage(m_core.PrintHtml(), this); }

// Row 0 holds the visible captions, followed by one list per data row: 3 rows of 2 columns give 4
// lists of 2 cells.
QList<QStringList> TFrameStringGrid::RowsForLabels() const {
    QList<QStringList> rows;
    for (int r = 0; r <= m_core.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_core.ColumnCount(); ++c)
            cells << (r == 0 ? m_core.Caption(c) : m_core.Cell(r, c));
        rows << cells;
    }
    return rows;
}

void TFrameStringGrid::PrintLabelsOfRows() {
    const QList<QStringList> rows = RowsForLabels();
    PrintLabels(this, &rows);
}

// The core drops every filter, then Refresh reloads the list.
void TFrameStringGrid::ClearFilters() {
    m_core.ClearFilters();
    Refresh();
}

bool TFrameStringGrid::SetColumnFilter(int displayColumn, int op, const QString &value1, const QString &value2, bool caseSensitive) {
    // The display column is mapped through ZSL to a field index before the core sees it. On an
    // error nothing is refreshed and false is returned.
    const QString error = m_core.SetFilter(m_core.ZSL(displayColumn), op, value1, value2, caseSensitive);
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    Refresh();
    return true;
}

void TFrameStringGrid::EditFilter(int displayColumn) {
    const int field = m_core.ZSL(displayColumn);
    // A negative field index opens no dialog.
    if (field < 0)
        return;
    m_core.ZrusOznaceniVyhledani();
    const GridColumn column = m_core.Columns()[field];
    // In a Boolean column, values "1" and "0" are shown as Ano and Ne in the combos.
    const bool boolean = column.kind() == GridValueKind::Boolean;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("TFormStringGridFilter"));
    dialog.setWindowTitle(LangText(1076) + column.caption);
    // The title bar shows the whole title (with room for the window buttons).
    dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 140);
    auto *grid = new QGridLayout(&dialog);
    // The button ids 0–9 are the operator passed to SetColumnFilter. 0 clears the filter and 8
    // (range) uses both values.
    const QStringList labels = {QStringLiteral("Vše - žádný filtr"), QStringLiteral("=  (přesná shoda)"), QStringLiteral("<> (nerovná se)"),
                                QStringLiteral(">="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("Obsahuje"),
                                QStringLiteral("Je v rozsahu"), QStringLiteral("Začíná na")};
    auto *group = new QButtonGroup(&dialog);
    for (int i = 0; i < labels.size(); ++i) {
        auto *rb = new QRadioButton(labels[i], &dialog);
        rb->setObjectName(QStringLiteral("RB%1").arg(i));
        group->addButton(rb, i);
        grid->addWidget(rb, i, 0);
    }
    auto shown = [&](const QString &v) {
        if (!boolean)
            return v;
        return v == QLatin1String("1") ? QStringLiteral("Ano") : v == QLatin1String("0") ? QStringLiteral("Ne") : v;
    };
    auto *cb1 = new QComboBox(&dialog);
    cb1->setObjectName(QStringLiteral("CB_1"));
    cb1->setEditable(true);
    cb1->addItems(m_core.ColumnValues(displayColumn));
    cb1->setEditText(shown(column.filter1));
    auto *cb2 = new QComboBox(&dialog);
    cb2->setObjectName(QStringLiteral("CB_2"));
    cb2->setEditable(true);
    cb2->addItems(m_core.ColumnValues(displayColumn));
    cb2->setEditText(shown(column.filter2));
    auto *cs = new QCheckBox(QStringLiteral("Rozlišovat velikost písmen"), &dialog);
    cs->setObjectName(QStringLiteral("CB_RozlisovatVelikostPismen"));
    cs->setChecked(column.filterCaseSensitive);
    // The first value sits beside the "=" row and the second beside the range row, which needs it.
    grid->addWidget(cb1, 1, 1);
    grid->addWidget(cb2, 8, 1);
    grid->addWidget(cs, 10, 0, 1, 2);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    grid->addWidget(box, 11, 0, 1, 2);
    connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The first value is enabled for every operator but 0; the second only for 8.
    auto enable = [=](int op) {
        cb1->setEnabled(op != 0);
        cb2->setEnabled(op == 8);
    };
    connect(group, &QButtonGroup::idClicked, &dialog, enable);
    // column.filterOp must be one of the ids 0–9 given above, or button() finds no button.
    group->button(column.filterOp)->setChecked(true);
    enable(column.filterOp);
    // Refresh runs on Cancel too, so the hit cleared above disappears from the view.
    if (dialog.exec() == QDialog::Accepted)
        SetColumnFilter(displayColumn, group->checkedId(), cb1->currentText(), cb2->currentText(), cs->isChecked());
    else
        Refresh();
}

void TFrameStringGrid::EditColumns() {
    // Without a layout name the order cannot be saved, so the dialog does not open and text 1062
    // is shown.
    if (m_core.LayoutName.isEmpty()) {
        prompt().message(LangText(1062), Prompt::Kind::Error);
        return;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Zorva"));
    auto *layout = new QGridLayout(&dialog);
    auto *shownList = new QListWidget(&dialog);
    auto *hiddenList = new QListWidget(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("&Zobrazované"), &dialog), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("&Nezobrazované"), &dialog), 0, 2);
    layout->addWidget(shownList, 1, 0);
    layout->addWidget(hiddenList, 1, 2);
    // The left list holds the visible captions in their order; the right list holds fields whose
    // PSL is negative.
    for (int c = 0; c < m_core.ColumnCount(); ++c)
        shownList->addItem(m_core.Caption(c));
    for (int f = 0; f < m_core.Columns().size(); ++f) {
        if (m_core.PSL(f) < 0)
            hiddenList->addItem(m_core.Columns()[f].caption);
    }
    auto *moves = new QVBoxLayout;
    // takeItem(-1) returns null, so a button pressed with nothing selected does nothing.
    auto move = [](QListWidget *from, QListWidget *to) {
        if (QListWidgetItem *i = from->takeItem(from->currentRow()))
            to->addItem(i);
    };
    auto *left = new QPushButton(QStringLiteral("<"), &dialog);
    auto *right = new QPushButton(QStringLiteral(">"), &dialog);
    auto *up = new QPushButton(QStringLiteral("↑"), &dialog);
    auto *down = new QPushButton(QStringLiteral("↓"), &dialog);
    connect(left, &QPushButton::clicked, &dialog, [=] { move(hiddenList, shownList); });
    connect(right, &QPushButton::clicked, &dialog, [=] { move(shownList, hiddenList); });
    // A move past either end is ignored: the first row cannot go up, the last cannot go down.
    auto shift = [=](int by) {
        const int r = shownList->currentRow();
        if (r < 0 || r + by < 0 || r + by >= shownList->count())
            return;
        QListWidgetItem *i = shownList->takeItem(r);
        shownList->insertItem(r + by, i);
        shownList->setCurrentRow(r + by);
    };
    connect(up, &QPushButton::clicked, &dialog, [=] { shift(-1); });
    connect(down, &QPushButton::clicked, &dialog, [=] { shift(1); });
    for (QPushButton *b : {left, right, up, down})
        moves->addWidget(b);
    layout->addLayout(moves, 1, 1);
    auto *save = new QPushButton(QStringLiteral("Uložit"), &dialog);
    connect(save, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(save, 2, 2);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new order is saved by caption text, as the lists hold captions only.
    QStringList captions;
    for (int i = 0; i < shownList->count(); ++i)
        captions << shownList->item(i)->text();
    const QString error = m_core.SaveColumnOrder(captions);
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    // The search is hidden and the hit cleared, since the column numbers may now differ.
    NastaveniHledani(-1, false, true);
    Refresh();
}

// Current pixel widths in display order. The next applyWidths takes every positive one over the
// computed width.
void TFrameStringGrid::SaveWidths() {
    QList<int> widths;
    for (int c = 0; c < m_core.ColumnCount(); ++c)
        widths << m_view->columnWidth(c);
    const QString error = m_core.SaveColumnWidths(widths);
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
}

void TFrameStringGrid::editSearchOptions() {
    // The settings are changed in place, and only on OK. Cancel leaves them as they were.
    UserSettings &s = m_core.Settings();
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("TFormNastavParametryVyhl"));
    dialog.setWindowTitle(QStringLiteral("Zorva"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *cs = new QCheckBox(QStringLiteral("Rozlišovat malá a velká písmena "), &dialog);
    auto *dia = new QCheckBox(QStringLiteral("Rozlišovat písmena s diakritikou a bez"), &dialog);
    auto *anywhere = new QCheckBox(QStringLiteral("Může se vyskytovat kdekoli ve slově"), &dialog);
    auto *re = new QCheckBox(QStringLiteral("Regulární výraz"), &dialog);
    cs->setChecked(s.searchCaseSensitive);
    dia->setChecked(s.searchDiacriticSensitive);
    anywhere->setChecked(!s.searchWholeValue);
    re->setChecked(s.searchRegularExpression);
    for (QWidget *w : {static_cast<QWidget *>(cs), static_cast<QWidget *>(dia), static_cast<QWidget *>(anywhere), static_cast<QWidget *>(re)})
        layout->addWidget(w);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return;
    s.searchCaseSensitive = cs->isChecked();
    s.searchDiacriticSensitive = dia->isChecked();
    s.searchWholeValue = !anywhere->isChecked();
    s.searchRegularExpression = re->isChecked();
}

void TFrameStringGrid::mailDialog(int displayColumn) {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Zorva"));
    auto *layout = new QGridLayout(&dialog);
    auto *subject = new QLineEdit(&dialog);
    subject->setObjectName(QStringLiteral("EditSubject"));
    auto *memo = new QPlainTextEdit(&dialog);
    memo->setObjectName(QStringLiteral("Memo1"));
    auto *numbered = new QCheckBox(QStringLiteral("Přidat číslo do mailu"), &dialog);
    auto *start = new QSpinBox(&dialog);
    // The start number may be any value in ±1 000 000 and defaults to 1 (see MailColumn's
    // numbering).
    start->setRange(-1000000, 1000000);
    start->setValue(1);
    layout->addWidget(new QLabel(QStringLiteral("Předmět"), &dialog), 0, 0);
    layout->addWidget(subject, 0, 1);
    layout->addWidget(memo, 1, 0, 1, 2);
    layout->addWidget(numbered, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("Od čísla"), &dialog), 3, 0);
    layout->addWidget(start, 3, 1);
    auto *send = new QPushButton(QStringLiteral("Odeslat"), &dialog);
    connect(send, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(send, 4, 1);
    if (dialog.exec() == QDialog::Accepted)
        MailColumn(displayColumn, subject->text(), memo->toPlainText(), numbered->isChecked(), start->value());
}

void TFrameStringGrid::showPopup(const QPoint &pos) {
    const QModelIndex index = m_view->indexAt(pos);
    // A click below the rows has no index, so the column comes from the x position and the row is
    // 0.
    const int column = index.isValid() ? index.column() : m_view->columnAt(pos.x());
    const int row = index.isValid() ? index.row() + 1 : 0;
    QMenu menu(this);
    // The model and count are updated only when the core reports the row deleted.
    QAction *del = menu.addAction(QStringLiteral("&Vymazání řádku"), this, [=, this] {
        if (m_core.DeleteRow(row, column)) {
            m_model->reload();
            m_count->setText(CountText());
        }
    });
    // Deleting needs the core's permission and a real row under the click.
    del->setEnabled(m_core.DeleteAllowed && row > 0);
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Nastavení filtru pro tento sloupec"), this, [=, this] { EditFilter(column); });
    menu.addAction(QStringLiteral("&Hledání ve sloupci"), this, [=, this] { NastaveniHledani(column, true, true); });
    menu.addAction(QStringLiteral("H&ledání ve všech sloupcích"), this, [this] {
        NastaveniHledani(-2, true, true);
        // The first row becomes current, so a following "next" search starts at row 2.
        if (m_core.RowCount() > 0)
            m_view->setCurrentIndex(m_model->index(0, 0));
    });
    menu.addAction(QStringLiteral("&Součet hodnot ve sloupci"), this, [=, this] { ShowColumnSum(column); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("N&astavení zobrazování sloupců"), this, [this] { EditColumns(); });
    menu.addAction(QStringLiteral("&Uložení rozložení a zobrazování sloupců"), this, [this] { SaveWidths(); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("E&xport sloupce do schránky"), this, [=, this] { CopyColumn(column); });
    menu.addAction(QStringLiteral("&Odeslání mailu na všechny adresy ve sloupci"), this, [=, this] { mailDialog(column); });
    menu.exec(m_view->viewport()->mapToGlobal(pos));
}

bool TFrameStringGrid::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            // Ctrl+F jumps to the search box only from the table, and only while the box is shown.
            if (key->key() == Qt::Key_F && watched == m_view && m_search->isVisible()) {
                m_search->setFocus();
                return true;
            }
            // Ctrl+L finds the next match from the table or the combo, but only in all-columns
            // mode.
            if (key->key() == Qt::Key_L && m_core.SearchMode() == -2) {
                SearchNext();
                return true;
            }
        }
        // Enter in the combo, in all-columns mode, searches from the start. Returning true keeps
        // the combo from also handling the key.
        if (watched == m_search && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_core.SearchMode() == -2) {
            SearchFromStart();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
