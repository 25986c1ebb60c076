/*
 * A window shows an overview tree of events in one of three modes: one or more days, an address,
 * or an order. Each Show method stores the mode and its argument, sets the title with the slot
 * number, and calls fill. fill gets a flat list of nodes with levels from the Append*Overview
 * functions and nests them into the tree. Each tree item keeps its index into that list, and
 * OpenSelected uses it to pass the node's kind and key to openItem. OverviewWindows hands out
 * these windows from a fixed set of slots and creates each window only when it is first needed.
 */
#include "overviewwindow.h"

#include "data/prompt.h"
#include "data/usersettings.h"
#include "localisation/langtext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TFormPrehledUdalosti::TFormPrehledUdalosti(TSQLDATA &db, int slot, QWidget *parent)
    : TFormLokalizace<QWidget>(parent, Qt::Window), m_db(db), m_slot(slot) {
    setObjectName(QStringLiteral("FormPrehledUdalosti"));
    setWindowTitle(QStringLiteral("Zorva přehled událostí"));
    resize(520, 560);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    CheckBox_KJ = new QCheckBox(QStringLiteral("Kniha jízd"), this);
    CheckBox_KJ->setObjectName(QStringLiteral("CheckBox_KJ"));
    CheckBox_KJ->setToolTip(QStringLiteral("Zobrazuje i záznamy z knihy jízd"));
    CheckBox_Podpoznamky = new QCheckBox(QStringLiteral("Podpoznámky"), this);
    CheckBox_Podpoznamky->setObjectName(QStringLiteral("CheckBox_Podpoznamky"));
    CheckBox_Podpoznamky->setToolTip(QStringLiteral("Zobrazuje celý strom poznámek"));
    Button_Obnovit = new QPushButton(QStringLiteral("Obnovit"), this);
    Button_Obnovit->setObjectName(QStringLiteral("Button_Obnovit"));
    bar->addWidget(CheckBox_KJ);
    bar->addWidget(CheckBox_Podpoznamky);
    bar->addStretch();
    bar->addWidget(Button_Obnovit);
    layout->addLayout(bar);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(TreeView1, 1);

    // The boxes get their stored state before the toggled handlers are connected, so setting them
    // here neither writes the settings nor rebuilds a window that has no mode yet.
    const UserSettings &s = CurrentUserSettings();
    CheckBox_KJ->setChecked(s.overviewTrips);
    CheckBox_Podpoznamky->setChecked(s.overviewSubNotes);
    connect(CheckBox_KJ, &QCheckBox::toggled, this, [this](bool on) {
        CurrentUserSettings().overviewTrips = on;
        Rebuild();
    });
    connect(CheckBox_Podpoznamky, &QCheckBox::toggled, this, [this](bool on) {
        CurrentUserSettings().overviewSubNotes = on;
        Rebuild();
    });
    connect(Button_Obnovit, &QPushButton::clicked, this, &TFormPrehledUdalosti::Rebuild);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelected(); });
}

OverviewOptions TFormPrehledUdalosti::options() const { return {CheckBox_KJ->isChecked(), CheckBox_Podpoznamky->isChecked()}; }

void TFormPrehledUdalosti::ShowDay(bool clearFirst, const QDate &day) {
    // Days add up while the window stays in day mode. For example, ShowDay(false, d1) and then
    // ShowDay(false, d2) lists both days, but ShowDay(true, d2) lists only d2.
    if (clearFirst || m_mode != Mode::Day)
        m_days.clear();
    m_mode = Mode::Day;
    m_days << day;
    setWindowTitle(LangText(1105) + QStringLiteral(" (") + QString::number(m_slot) + QLatin1Char(')'));
    // The check boxes belong to the address tree; the day's trips follow the stored setting.
    for (QWidget *w : {static_cast<QWidget *>(CheckBox_KJ), static_cast<QWidget *>(CheckBox_Podpoznamky), static_cast<QWidget *>(Button_Obnovit)}) {
        w->setEnabled(false);
        w->setVisible(false);
    }
    fill();
}

void TFormPrehledUdalosti::ShowAddress(int address) {
    m_mode = Mode::Address;
    m_address = address;
    setWindowTitle(LangText(1105) + QStringLiteral(" (") + QString::number(m_slot) + QLatin1Char(')'));
    for (QWidget *w : {static_cast<QWidget *>(CheckBox_KJ), static_cast<QWidget *>(CheckBox_Podpoznamky), static_cast<QWidget *>(Button_Obnovit)}) {
        w->setEnabled(true);
        w->setVisible(true);
    }
    fill();
}

void TFormPrehledUdalosti::ShowOrder(const QString &order) {
    m_mode = Mode::Order;
    m_order = order;
    setWindowTitle(LangText(1107) + QStringLiteral(" (") + QString::number(m_slot) + QLatin1Char(')'));
    // The sub-notes box is hidden here but not unchecked, so its last state still reaches
    // options() and AppendOrderOverview.
    CheckBox_Podpoznamky->setVisible(false);
    CheckBox_KJ->setVisible(true);
    CheckBox_KJ->setEnabled(true);
    Button_Obnovit->setVisible(true);
    Button_Obnovit->setEnabled(true);
    fill();
}

void TFormPrehledUdalosti::Rebuild() { fill(); }

void TFormPrehledUdalosti::fill() {
    m_nodes.clear();
    const OverviewOptions o = options();
    switch (m_mode) {
    case Mode::Day:
        for (const QDate &d : m_days)
            AppendDayOverview(m_db, m_nodes, d, OverviewOptions{CurrentUserSettings().overviewTrips, o.subNotes});
        break;
    case Mode::Address: AppendAddressOverview(m_db, m_nodes, m_address, o); break;
    case Mode::Order: AppendOrderOverview(m_db, m_nodes, m_order, o); break;
    }
    TreeView1->clear();
    QList<QTreeWidgetItem *> parents;
    for (qsizetype i = 0; i < m_nodes.size(); ++i) {
        const OverviewNode &n = m_nodes.at(i);
        // parents is the chain of ancestors. Cutting it to the node's level picks the parent. With
        // [a, b, c] and level 2, it becomes [a, b] and the item goes under b. With level 5 and a
        // single ancestor, the item goes under that ancestor.
        parents.resize(qMin<qsizetype>(parents.size(), n.level));
        QTreeWidgetItem *item = parents.isEmpty() ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(parents.last());
        item->setText(0, n.text);
        // This index into m_nodes is what OpenSelected reads. fill rebuilds the list and the tree
        // together, so the indices stay valid.
        item->setData(0, Qt::UserRole, int(i));
        QFont f = item->font(0);
        switch (n.look) {
        case OverviewNode::Look::Root:
            f.setBold(true);
            item->setForeground(0, Qt::red);
            break;
        case OverviewNode::Look::Heading:
            f.setBold(true);
            item->setForeground(0, Qt::blue);
            break;
        case OverviewNode::Look::Address: item->setForeground(0, Qt::darkGreen); break;
        case OverviewNode::Look::Item: break;
        }
        item->setFont(0, f);
        parents << item;
    }
    TreeView1->expandAll();
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
}

void TFormPrehledUdalosti::OpenSelected() {
    QTreeWidgetItem *item = TreeView1->currentItem();
    if (!item) {
        prompt().message(LangText(1046), Prompt::Kind::Error);
        return;
    }
    const OverviewNode &n = m_nodes.at(item->data(0, Qt::UserRole).toInt());
    // Headings, roots and trips have nothing to open.
    if (n.kind == OverviewKind::None || n.kind == OverviewKind::Trip || n.key == 0)
        return;
    if (openItem)
        openItem(n.kind, n.key);
}

// The slots are tried in order. An empty slot is filled by the factory with its 1-based number,
// and the first window that exists and is hidden is returned. If the factory returns null, that
// slot is skipped. When every slot is visible or cannot be created, message 1022 is shown and null
// is returned.
TFormPrehledUdalosti *OverviewWindows::acquire() {
    for (int i = 0; i < int(m_slots.size()); ++i) {
        if (!m_slots[i])
            m_slots[i] = m_factory(i + 1);
        if (m_slots[i] && !m_slots[i]->isVisible())
            return m_slots[i].get();
    }
    prompt().message(LangText(1022), Prompt::Kind::Error);
    return nullptr;
}

// This counts the windows created so far, whether they are shown or not.
int OverviewWindows::created() const {
    int n = 0;
    for (const auto &w : m_slots)
        n += w ? 1 : 0;
    return n;
}
