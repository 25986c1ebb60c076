/*
 * Shows the events of a date range as a two-column grid of time and title. Reload reads the events
 * of the pickers' range under the current category filter, turns them into rows with FromToRows
 * (free slots included when "Zobrazovat nepoužité" is checked) and keeps them in m_rows, which
 * each grid row index points into. Double clicks and the context menu look rows up in m_rows and
 * hand the work to the callbacks; dayShown gets the range's first day after every reload.
 */
#include "browsepanel.h"

#include "data/prompt.h"
#include "data/sqldata.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Windows colours keep red in the low byte.
QColor windowsColour(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

TBrowsePanel::TBrowsePanel(TSQLDATA &db, QWidget *parent) : TFormLokalizace<QFrame>(parent), m_db(db) {
    setObjectName(QStringLiteral("BrowsePanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QHBoxLayout;
    // Both pickers start on today, so the first reload shows a single day.
    DateEdit_Od = new QDateEdit(QDate::currentDate(), this);
    DateEdit_Od->setObjectName(QStringLiteral("DateEdit_Od"));
    DateEdit_Do = new QDateEdit(QDate::currentDate(), this);
    DateEdit_Do->setObjectName(QStringLiteral("DateEdit_Do"));
    for (QDateEdit *e : {DateEdit_Od, DateEdit_Do}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    }
    CheckBox_Nepouzite = new QCheckBox(QStringLiteral("Zobrazovat nepoužité"), this);
    CheckBox_Nepouzite->setObjectName(QStringLiteral("CheckBox_Nepouzite"));
    bar->addWidget(new QLabel(QStringLiteral("Od"), this));
    bar->addWidget(DateEdit_Od);
    bar->addWidget(new QLabel(QStringLiteral("Do"), this));
    bar->addWidget(DateEdit_Do);
    bar->addWidget(CheckBox_Nepouzite);
    bar->addStretch();
    layout->addLayout(bar);
    StringGrid1 = new QTableWidget(0, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Název")});
    QFont bold = StringGrid1->horizontalHeader()->font();
    bold.setBold(true);
    StringGrid1->horizontalHeader()->setFont(bold);
    StringGrid1->setColumnWidth(0, 200);
    StringGrid1->setColumnWidth(1, 300);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setWordWrap(true);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(StringGrid1, 1);

    for (QDateEdit *e : {DateEdit_Od, DateEdit_Do})
        connect(e, &QDateEdit::dateChanged, this, [this] {
            // m_loading is set while SetRange changes both dates; without it each setDate would
            // reload, the first time with one old and one new date.
            if (!m_loading)
                Reload();
        });
    connect(CheckBox_Nepouzite, &QCheckBox::toggled, this, [this] { Reload(); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TBrowsePanel::ActivateCell);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // rowAt gives -1 below the last row; the copy entry is disabled then and for free slots,
        // and CopyRow checks the same again.
        const int row = StringGrid1->rowAt(pos.y());
        QMenu menu(this);
        QAction *copy = menu.addAction(QStringLiteral("&Kopie záznamu"));
        copy->setEnabled(row >= 0 && row < m_rows.size() && !m_rows.at(row).freeSlot());
        if (menu.exec(StringGrid1->viewport()->mapToGlobal(pos)) == copy)
            CopyRow(row);
    });
}

void TBrowsePanel::SetRange(const QDate &from, const QDate &to) {
    m_loading = true;
    DateEdit_Od->setDate(from);
    DateEdit_Do->setDate(to);
    m_loading = false;
    // One reload after both dates are set.
    Reload();
}

void TBrowsePanel::SetCategoryFilter(const QString &keys, bool anyCategory) {
    m_keys = keys;
    m_anyCategory = anyCategory;
    // A hidden panel only stores the filter; its rows stay as they were until the next Reload.
    if (isVisible())
        Reload();
}

void TBrowsePanel::Reload() {
    const QDate from = DateEdit_Od->date(), to = DateEdit_Do->date();
    try {
        // The "any category" flag is passed inverted; on any exception the grid is emptied and the
        // message shown.
        m_rows = FromToRows(ReadFromToEvents(m_db, m_keys, !m_anyCategory, from, to, false), from, to, CheckBox_Nepouzite->isChecked());
    } catch (const std::exception &e) {
        m_rows.clear();
        prompt().message(QString::fromUtf8(e.what()), Prompt::Kind::Error);
    }
    // Clearing first drops every old item before the new row count is set.
    StringGrid1->setRowCount(0);
    StringGrid1->setRowCount(int(m_rows.size()));
    QFont bold = StringGrid1->font();
    bold.setBold(true);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const FromToRow &r = m_rows.at(i);
        // In a tall row " - " becomes a line break, so start and end stand on two lines of the
        // 50-pixel row.
        auto *when = new QTableWidgetItem(r.tall ? QString(r.when).replace(QStringLiteral(" - "), QStringLiteral("\n- ")) : r.when);
        when->setFont(bold);
        when->setForeground(Qt::black);
        auto *title = new QTableWidgetItem(r.title);
        if (r.freeSlot()) {
            title->setBackground(Qt::white);
        } else {
            title->setBackground(QColor(194, 247, 252));
            // The title takes the event's colour as a Windows value: 255 gives pure red, 255 << 16
            // pure blue.
            title->setForeground(windowsColour(r.colour));
        }
        StringGrid1->setItem(i, 0, when);
        StringGrid1->setItem(i, 1, title);
        StringGrid1->setRowHeight(i, r.tall ? 50 : 20);
    }
    // Called with the range's first day even when the read failed.
    if (dayShown)
        dayShown(from);
}

void TBrowsePanel::ActivateCell(int row, int column) {
    if (row < 0 || row >= m_rows.size())
        return;
    const FromToRow &r = m_rows.at(row);
    // Only the title column of a real event opens it; column 0, or any cell of a free slot, starts
    // a new event at the row's start.
    if (column == 1 && !r.freeSlot()) {
        if (openEvent)
            openEvent(r.key);
        return;
    }
    if (newEvent)
        newEvent(r.start.date(), r.start.time());
}

void TBrowsePanel::CopyRow(int row) {
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).freeSlot())
        return;
    if (copyEvent)
        copyEvent(m_rows.at(row).key);
    // Reloads so that a copy inside the range shows up; this happens even without a copyEvent
    // callback.
    Reload();
}
