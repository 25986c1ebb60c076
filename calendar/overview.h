#pragma once
#include <QDate>
#include <QList>
#include <QString>

class TSQLDATA;

// The events overview without its window: everything the database holds about one day, one
// address-book entry or one order code, as a list of nodes in tree order. The window turns the
// levels into a tree; the kind and key of each node decide which editor a double click opens.

enum class OverviewKind {
    None = 0,        // group heading or root
    Address = 1,
    Event = 2,
    Task = 3,
    Note = 4,
    Trip = 5,
    Inspection = 6,
    IssuedInvoice = 7,
    ReceivedInvoice = 8,
    StatementLine = 9,
    Goods = 10,
};

struct OverviewNode {
    enum class Look { Root, Heading, Address, Item };
    int level = 0;  // 0 for a root; a child is one deeper than the node above it that is its parent
    QString text;
    OverviewKind kind = OverviewKind::None;
    int key = 0;
    Look look = Look::Item;
    bool operator==(const OverviewNode &) const = default;
};

struct OverviewOptions {
    bool trips = false;     // the vehicle log's trips too
    bool subNotes = true;   // each linked note with its whole subtree
};

// The statements of the three modes. Each reads only what the current user may read: the read
// filter is appended wherever the table has a read group.
QString OverviewDayEventsQuery(const QDate &day);
QString OverviewDayTasksQuery(const QDate &day);
QString OverviewDayTripsQuery(const QDate &day);
QString OverviewOrderEventsQuery(const QString &order);
QString OverviewOrderTasksQuery(const QString &order);
QString OverviewAddressEventsQuery(int address);

// Appends the tree of one day: its root, then "Kalendář", "Úkoly" (and "Kniha jízd") when they
// have items.
void AppendDayOverview(TSQLDATA &db, QList<OverviewNode> &nodes, const QDate &day, const OverviewOptions &options);
// The tree of one address-book entry: every group heading, empty ones too ("Revize" only when
// there are inspections).
void AppendAddressOverview(TSQLDATA &db, QList<OverviewNode> &nodes, int address, const OverviewOptions &options);
// The tree of one order code.
void AppendOrderOverview(TSQLDATA &db, QList<OverviewNode> &nodes, const QString &order, const OverviewOptions &options);

// The nodes as indented text, one line a node: what the command line prints and tests compare.
QString OverviewText(const QList<OverviewNode> &nodes);
