#pragma once
#include "calendar/overview.h"
#include "localisation/widgets/formlokalizace.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class TSQLDATA;

// "Zorva přehled událostí": a read-only tree of everything about some days, one address-book
// entry or one order code. The tree comes from the calendar core; a double click asks openItem
// to open the node's record in its editor.
class TFormPrehledUdalosti : public TFormLokalizace<QWidget> {
    Q_OBJECT
public:
    TFormPrehledUdalosti(TSQLDATA &db, int slot, QWidget *parent = nullptr);

    // The day's tree, after the trees already shown unless clearFirst.
    void ShowDay(bool clearFirst, const QDate &day);
    void ShowAddress(int address);
    void ShowOrder(const QString &order);
    // Builds the current mode again (the refresh button and the two check boxes).
    void Rebuild();

    // Opens the record of the selected node; text 1046 when nothing is selected.
    void OpenSelected();
    std::function<void(OverviewKind kind, int key)> openItem;

    const QList<OverviewNode> &nodes() const { return m_nodes; }
    int slot() const { return m_slot; }

    QTreeWidget *TreeView1;
    QCheckBox *CheckBox_KJ;
    QCheckBox *CheckBox_Podpoznamky;
    QPushButton *Button_Obnovit;

private:
    enum class Mode { Day, Address, Order };
    void fill();
    OverviewOptions options() const;

    TSQLDATA &m_db;
    int m_slot;
    Mode m_mode = Mode::Day;
    QList<QDate> m_days;
    int m_address = 0;
    QString m_order;
    QList<OverviewNode> m_nodes;
};

// The overview windows of one main window: at most 100 at once, a closed one reused.
class OverviewWindows {
public:
    using Factory = std::function<std::unique_ptr<TFormPrehledUdalosti>(int slot)>;
    explicit OverviewWindows(Factory factory) : m_factory(std::move(factory)) {}
    // A window that is not shown; null after text 1022 when all hundred are.
    TFormPrehledUdalosti *acquire();
    int created() const;

private:
    Factory m_factory;
    std::array<std::unique_ptr<TFormPrehledUdalosti>, 100> m_slots;
};
