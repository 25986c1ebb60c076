/*
 * Builds the overview trees of one day, one order code or one address-book entry as a flat list of
 * OverviewNode in tree order. Each Append function adds a level-0 root and then calls group for
 * each section. group runs one statement through rows, adds a level-1 heading and one level-2 item
 * per row, and uses the row's first column as the node key. The query builders join fixed column
 * lists, a condition and the table's read filter. The address mode also adds, under each item, the
 * other address entries linked to it, and it can add the whole subtree of each linked note, built
 * in memory from parent links. OverviewText prints the finished list as indented text.
 */
#include "overview.h"

#include "calendardates.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "security/rights.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace {

using Row = QList<FieldText>;
using Look = OverviewNode::Look;

QString dateLiteral(const QDate &day) { return DateToSQL(day); }

// H:MM of a stored time; empty when the column holds no time of day.
QString shortTime(const QString &dateTime) {
    // Example: a stored value whose time part is "14:30:00" gives "14:30".
    const QString t = TimePart(dateTime.trimmed());
    if (t.isEmpty())
        return {};
    const QStringList parts = t.split(QLatin1Char(':'));
    // A time part with no colon has a single part and comes back unchanged.
    return parts.size() >= 2 ? parts.at(0) + QLatin1Char(':') + parts.at(1) : t;
}

// Formats a number with two decimals, so "12.5" becomes "12.50"; text that does not parse as a
// number is returned unchanged.
QString money(const QString &number) {
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? QString::number(v, 'f', 2) : number;
}

void add(QList<OverviewNode> &nodes, int level, const QString &text, OverviewKind kind, int key, Look look) {
    nodes.append(OverviewNode{level, text, kind, key, look});
}

// The columns follow kEventColumns: key, date, start, end, title. This gives "date 9:00-10:30
// title", and a missing time leaves its side of the dash empty.
QString eventText(const Row &r) {
    return r.at(1).text + QLatin1Char(' ') + shortTime(r.at(2).text) + QLatin1Char('-') + shortTime(r.at(3).text) + QLatin1Char(' ')
           + r.at(4).text;
}
// Used for tasks (date, title), trips (date, reason) and goods (number, name), which all put their
// two shown columns second and third.
QString pairText(const Row &r) { return r.at(1).text + QLatin1Char(' ') + r.at(2).text; }

// Collects every row before any node is added, so group can decide from the count whether a
// heading is needed.
QList<Row> rows(TSQLDATA &db, const QString &sql) {
    QList<Row> result;
    db.Query(sql, nullptr, [&](const Row &r) { result.append(r); });
    return result;
}

// A heading with one item node per row (the first column is the key). Without rows the heading
// is still added when always is set. under is called after each item for its children.
void group(TSQLDATA &db, QList<OverviewNode> &nodes, int level, const QString &heading, bool always, const QString &sql,
           OverviewKind kind, const std::function<QString(const Row &)> &text,
           const std::function<void(const Row &)> &under = {}) {
    const QList<Row> found = rows(db, sql);
    if (found.isEmpty() && !always)
        return;
    // A heading carries kind None and key 0, so OverviewText prints no bracket for it and it opens
    // no editor.
    add(nodes, level, heading, OverviewKind::None, 0, Look::Heading);
    for (const Row &r : found) {
        // A first column that is not a number gives key 0. under runs right after its item, so the
        // children follow their parent in the list, as the level scheme needs.
        add(nodes, level + 1, text(r), kind, r.at(0).text.toInt(), Look::Item);
        if (under)
            under(r);
    }
}

// The trailing space lets callers append "where" directly.
const QString kEventColumns = QStringLiteral("Select ku.ku_id as ID,ku.DATUM,ku.CAS_OD,ku.CAS_DO,ku.NAZEV from ku ");
const QString kTaskColumns = QStringLiteral("Select ukoly.ukoly_id as ID,ukoly.DATUM as DATUM,ukoly.NAZEV as NAZEV from ukoly ");
const QString kTripColumns = QStringLiteral("Select kj.kj_id as ID,kj.datum as DATUM,kj.duvod as DUVOD from kj ");

QString tripsQuery(const QString &condition) { return kTripColumns + QStringLiteral("where (") + condition + QStringLiteral(") order by kj.datum;"); }

// The invoice groups of the address and order modes: received, proforma, issued.
void invoiceGroups(TSQLDATA &db, QList<OverviewNode> &nodes, const QString &receivedWhere, const QString &issuedWhere) {
    // Invoice line: number, dash, issue date, two spaces, base total to two decimals.
    const auto text = [](const Row &r) { return r.at(1).text + QLatin1Char('-') + DatePart(r.at(2).text) + QStringLiteral("  ") + money(r.at(3).text); };
    const QString columns = QStringLiteral(" as ID,CISLO,DATUM_VYSTAVENI,ZAKLAD_CELKEM from ");
    // receivedWhere must be a complete parenthesized condition, because the read filter is
    // appended right after it.
    group(db, nodes, 1, LangText(1136), true,
          QStringLiteral("Select jf_fado.jf_fado_id") + columns + QStringLiteral("jf_fado where ") + receivedWhere + ReadFilter(QStringLiteral("jf_fado"), false)
              + QStringLiteral(" order by DATUM_VYSTAVENI,CISLO;"),
          OverviewKind::ReceivedInvoice, text);
    // The issued invoices come in two groups split by TYP_DOKLADU: type 1 under text 1137 first,
    // then type 0 under text 1138.
    const struct {
        int heading, type;
    } issued[] = {{1137, 1}, {1138, 0}};
    for (const auto &g : issued)
        group(db, nodes, 1, LangText(g.heading), true,
              QStringLiteral("Select jf.jf_id") + columns + QStringLiteral("jf where ") + issuedWhere + QStringLiteral(" and (TYP_DOKLADU=")
                  + QString::number(g.type) + QLatin1Char(')') + ReadFilter(QStringLiteral("jf"), false) + QStringLiteral(" order by DATUM_VYSTAVENI,CISLO;"),
              OverviewKind::IssuedInvoice, text);
}

QString goodsQuery(const QString &condition) {
    return QStringLiteral("Select ZB_ZBOZI_ID as ID,CISLO,NAZEV from ZB_ZBOZI where (") + condition + QStringLiteral(") order by CISLO;");
}

}  // namespace

// Ordered by date, start time and title, so a day's events appear in time order.
QString OverviewDayEventsQuery(const QDate &day) {
    return kEventColumns + QStringLiteral("where (ku.datum=") + dateLiteral(day) + QLatin1Char(')') + ReadFilter(QStringLiteral("ku"), false)
           + QStringLiteral(" order by datum,cas_od,nazev;");
}

QString OverviewDayTasksQuery(const QDate &day) {
    return kTaskColumns + QStringLiteral("where (datum=") + dateLiteral(day) + QLatin1Char(')') + ReadFilter(QStringLiteral("ukoly"), false)
           + QStringLiteral(" order by datum,nazev;");
}

QString OverviewDayTripsQuery(const QDate &day) { return tripsQuery(QStringLiteral("kj.datum=") + dateLiteral(day)); }

// The order code goes in through QuoteStr, as in every order-mode condition.
QString OverviewOrderEventsQuery(const QString &order) {
    return kEventColumns + QStringLiteral("where (ku.zakazka=") + QuoteStr(order) + QLatin1Char(')') + ReadFilter(QStringLiteral("ku"), false)
           + QStringLiteral(" order by datum,cas_od,nazev;");
}

QString OverviewOrderTasksQuery(const QString &order) {
    return kTaskColumns + QStringLiteral("where (zakazka=") + QuoteStr(order) + QLatin1Char(')') + ReadFilter(QStringLiteral("ukoly"), false)
           + QStringLiteral(" order by datum,nazev;");
}

// Events reach the address through the link table. Unlike the day and order queries, it sorts by
// date and then title, not by start time.
QString OverviewAddressEventsQuery(int address) {
    return QStringLiteral("Select ku.ku_id as ID,ku.DATUM,ku.CAS_OD,ku.CAS_DO,ku.NAZEV from ku,spoj_adresar_zakl_ku where "
                          "(spoj_adresar_zakl_ku.ku_id=ku.ku_id) and (spoj_adresar_zakl_ku.adresar_zakl_id=")
           + QString::number(address) + QLatin1Char(')') + ReadFilter(QStringLiteral("ku"), false) + QStringLiteral(" order by datum,nazev;");
}

// Root text is the short date and the day name. The groups pass always=false, so an empty section
// leaves no heading behind.
void AppendDayOverview(TSQLDATA &db, QList<OverviewNode> &nodes, const QDate &day, const OverviewOptions &options) {
    add(nodes, 0, ShortDateText(dateToSerial(day)) + QLatin1Char(' ') + DayName(day.dayOfWeek(), 0, QLatin1Char('C')), OverviewKind::None, 0,
        Look::Root);
    group(db, nodes, 1, LangText(1101), false, OverviewDayEventsQuery(day), OverviewKind::Event, eventText);
    group(db, nodes, 1, LangText(1102), false, OverviewDayTasksQuery(day), OverviewKind::Task, pairText);
    if (options.trips)
        group(db, nodes, 1, LangText(1104), false, OverviewDayTripsQuery(day), OverviewKind::Trip, pairText);
}

// Every group here passes always=true, so the order's tree shows all headings even when a section
// is empty.
void AppendOrderOverview(TSQLDATA &db, QList<OverviewNode> &nodes, const QString &order, const OverviewOptions &options) {
    add(nodes, 0, order, OverviewKind::None, 0, Look::Root);
    group(db, nodes, 1, LangText(1101), true, OverviewOrderEventsQuery(order), OverviewKind::Event, eventText);
    group(db, nodes, 1, LangText(1102), true, OverviewOrderTasksQuery(order), OverviewKind::Task, pairText);
    // One condition on the ZAKAZKA column serves received invoices, issued invoices and goods
    // alike.
    const QString where = QStringLiteral("(ZAKAZKA=") + QuoteStr(order) + QLatin1Char(')');
    invoiceGroups(db, nodes, where, where);
    if (options.trips)
        group(db, nodes, 1, LangText(1104), true, tripsQuery(QStringLiteral("kj.zakazka=") + QuoteStr(order)), OverviewKind::Trip, pairText);
    group(db, nodes, 1, QStringLiteral("Zboží"), true, goodsQuery(where), OverviewKind::Goods, pairText);
}

void AppendAddressOverview(TSQLDATA &db, QList<OverviewNode> &nodes, int address, const OverviewOptions &options) {
    const QString a = QString::number(address);
    // SelectRow joins the row's columns with commas, and that line becomes the root text.
    const QString root = db.SelectRow(QStringLiteral("Select NAZEV_ZKRACENY,NAZEV,TITUL,JMENO,PRIJMENI,ZA_PRIJMENIM,ULICE,PSC,MESTO,STAT,ICO,DIC,NAZEV2 "
                                                     "from adresar_zakl where adresar_zakl_id=")
                                          + a + QLatin1Char(';'),
                                      QStringLiteral(","));
    add(nodes, 0, root, OverviewKind::None, 0, Look::Root);

    // The other entries linked to one item, green under it.
    const auto others = [&](const QString &table, const Row &r, int level) {
        const QString link = QStringLiteral("spoj_adresar_zakl_") + table;
        const QString sql = QStringLiteral("Select adresar_zakl.adresar_zakl_id as ID,NAZEV_ZKRACENY,NAZEV,PRIJMENI from adresar_zakl,") + link
                            + QStringLiteral(" where (") + link + QStringLiteral(".adresar_zakl_id=adresar_zakl.adresar_zakl_id) and (") + link
                            + QLatin1Char('.') + table + QStringLiteral("_id=") + QString::number(r.at(0).text.toInt())
                            + QStringLiteral(") and (adresar_zakl.adresar_zakl_id!=") + a + QLatin1Char(')')
                            + ReadFilter(QStringLiteral("adresar_zakl"), false) + QStringLiteral(" order by NAZEV_ZKRACENY,NAZEV,PRIJMENI;");
        // Each other entry shows as short name, name and surname joined by commas, with kind
        // Address and its own key.
        for (const Row &o : rows(db, sql))
            add(nodes, level, o.at(1).text + QLatin1Char(',') + o.at(2).text + QLatin1Char(',') + o.at(3).text, OverviewKind::Address,
                o.at(0).text.toInt(), Look::Address);
    };

    // Events sit at level 2 and their other addresses at level 3.
    group(db, nodes, 1, LangText(1101), true, OverviewAddressEventsQuery(address), OverviewKind::Event, eventText,
          [&](const Row &r) { others(QStringLiteral("ku"), r, 3); });
    group(db, nodes, 1, LangText(1102), true,
          kTaskColumns + QStringLiteral(",spoj_adresar_zakl_ukoly where (spoj_adresar_zakl_ukoly.ukoly_id=ukoly.ukoly_id) and "
                                        "(spoj_adresar_zakl_ukoly.adresar_zakl_id=")
              + a + QLatin1Char(')') + ReadFilter(QStringLiteral("ukoly"), false) + QStringLiteral(" order by datum,nazev;"),
          OverviewKind::Task, pairText, [&](const Row &r) { others(QStringLiteral("ukoly"), r, 3); });

    // Notes: the linked ones, each with its other addresses and, with sub-notes shown, its subtree.
    const QList<Row> linked = rows(db, QStringLiteral("Select poznamky.poznamky_id as ID,poznamky.NAZEV from poznamky,spoj_adresar_zakl_poznamky where "
                                                      "(spoj_adresar_zakl_poznamky.poznamky_id=poznamky.poznamky_id) and "
                                                      "(spoj_adresar_zakl_poznamky.adresar_zakl_id=")
                                           + a + QLatin1Char(')') + ReadFilter(QStringLiteral("poznamky"), false) + QStringLiteral(" order by NAZEV;"));
    // children maps a parent id to its child notes (id, name), in name order from the query.
    // parentOf maps each note to its parent. Both stay empty when sub-notes are off.
    QHash<int, QList<QPair<int, QString>>> children;
    QHash<int, int> parentOf;
    if (options.subNotes) {
        for (const Row &r : rows(db, QStringLiteral("Select NAZEV,POZNAMKY_ID,NADRIZ_ID from poznamky") + ReadFilter(QStringLiteral("poznamky"), true)
                                         + QStringLiteral(" order by NAZEV;"))) {
            // A note whose parent column is empty or zero gets parent 0, which ends every upward
            // walk.
            const int id = r.at(1).text.toInt(), parent = r.at(2).text.toInt();
            children[parent].append({id, r.at(0).text});
            parentOf.insert(id, parent);
        }
    }
    QSet<int> linkedKeys;
    for (const Row &r : linked)
        linkedKeys.insert(r.at(0).text.toInt());
    // A linked note below another linked note shows only inside that note's subtree.
    const auto belowAnotherLinked = [&](int id) {
        QSet<int> seen{id};
        for (int p = parentOf.value(id); p != 0 && !seen.contains(p); p = parentOf.value(p)) {
            if (linkedKeys.contains(p))
                return true;
            seen.insert(p);
        }
        return false;
    };
    // Unlike the grouped sections, the notes heading is added here directly, so it always appears,
    // even with no linked notes.
    add(nodes, 1, LangText(1103), OverviewKind::None, 0, Look::Heading);
    // Depth first: each child is added, then its own children one level deeper. path holds the
    // notes on the current branch and loses each one after its branch, so siblings do not block
    // one another.
    std::function<void(int, int, QSet<int> &)> subtree = [&](int id, int level, QSet<int> &path) {
        for (const auto &c : children.value(id)) {
            if (path.contains(c.first))
                continue;  // a broken parent chain must not loop
            add(nodes, level, c.second, OverviewKind::Note, c.first, Look::Item);
            path.insert(c.first);
            subtree(c.first, level + 1, path);
            path.remove(c.first);
        }
    };
    for (const Row &r : linked) {
        const int id = r.at(0).text.toInt();
        // Without sub-notes the check is skipped and every linked note shows at level 2.
        if (options.subNotes && belowAnotherLinked(id))
            continue;
        add(nodes, 2, r.at(1).text, OverviewKind::Note, id, Look::Item);
        // Under a note, its other addresses come first at level 3, then its sub-notes starting at
        // level 3.
        others(QStringLiteral("poznamky"), r, 3);
        if (options.subNotes) {
            // Seeding path with the note itself stops a chain that leads back to it.
            QSet<int> path{id};
            subtree(id, 3, path);
        }
    }

    if (options.trips)
        group(db, nodes, 1, LangText(1104), true, tripsQuery(QStringLiteral("kj.do_id=") + a), OverviewKind::Trip, pairText);

    // always is false here, so the inspections heading appears only when some inspection names the
    // address in one of the four roles. arg fills all four %1 with the key.
    group(db, nodes, 1, LangText(1124), false,
          QStringLiteral("Select EVIDENCE_REVIZI_ID as ID,DATUM_REVIZE,DATUM_DALSI_REVIZE,CISLO,REVIDOVANE_ZARIZENI from EVIDENCE_REVIZI where "
                         "((OBJEDNAL_FIRMA_ID=%1) or (OBJEDNAL_OSOBA_ID=%1) or (ZHOTOVITEL_ID=%1) or (REVIZNI_TECHNIK_ID=%1))")
                  .arg(address)
              + ReadFilter(QStringLiteral("EVIDENCE_REVIZI"), false) + QStringLiteral(" order by DATUM_REVIZE;"),
          OverviewKind::Inspection, [](const Row &r) {
              return DatePart(r.at(1).text) + QLatin1Char('-') + DatePart(r.at(2).text) + QLatin1Char(' ') + r.at(3).text + QLatin1Char(' ') + r.at(4).text;
          });

    // Received invoices match the address as customer, supplier branch or supplier. Issued
    // invoices match a wider set of address columns.
    invoiceGroups(db, nodes, QStringLiteral("((ODBERATEL_ID=%1) or (DODAVATEL_STREDISKO_ID=%1) or (DODAVATEL_ID=%1))").arg(address),
                  QStringLiteral("((ODBERATEL_ID=%1) or (ODBERATEL_STREDISKO_ID=%1) or (ODBERATEL_KORESP_ID=%1) or (DODAVATEL_ID=%1) or "
                                 "(PROVIZE_ADRESA_ID=%1))")
                      .arg(address));

    // One goods group per role, each with its own heading and column. The role text is a UTF-8
    // literal, so it goes through fromUtf8.
    const struct {
        const char *role, *column;
    } goods[] = {{"dodavatel", "DODAVATEL_ID"}, {"odběratel", "ODBERATEL_ID"}, {"výrobce", "VYROBCE_ID"}};
    for (const auto &g : goods)
        group(db, nodes, 1, QStringLiteral("Zboží - ") + QString::fromUtf8(g.role), true,
              goodsQuery(QLatin1String(g.column) + QLatin1Char('=') + a), OverviewKind::Goods, pairText);

    // Statement lines show the date, the amount to two decimals with the currency, and the
    // variable symbol.
    group(db, nodes, 1, QStringLiteral("Bankovní výpisy"), true,
          QStringLiteral("Select BU_VYPIS_ID as ID,DATUM,CASTKA,VARIABILNI from BU_VYPIS where (ADRESAR_ZAKL_ID=") + a + QStringLiteral(") order by datum;"),
          OverviewKind::StatementLine,
          [](const Row &r) { return DatePart(r.at(1).text) + QLatin1Char(' ') + money(r.at(2).text) + QStringLiteral(" Kč  ") + r.at(3).text; });
}

// Two spaces per level. Items add their numeric kind and key, so a level-2 task with key 42 prints
// as "    title  [3 42]".
QString OverviewText(const QList<OverviewNode> &nodes) {
    QString out;
    for (const OverviewNode &n : nodes) {
        out += QString(n.level * 2, QLatin1Char(' ')) + n.text;
        if (n.kind != OverviewKind::None)
            out += QStringLiteral("  [") + QString::number(int(n.kind)) + QLatin1Char(' ') + QString::number(n.key) + QLatin1Char(']');
        out += QLatin1Char('\n');
    }
    return out;
}
