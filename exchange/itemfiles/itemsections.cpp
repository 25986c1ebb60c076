/*
 * Converts record rights, address links and categories to item-file sections and back: writing
 * stores group names, address display texts and category names, and reading resolves them against
 * this database's tables. WriteAddressLinks and WriteCategories empty their section first and
 * number entries from 1. The readers walk those numbered keys and stop at the first empty value.
 * Categories take their table, key and name columns from table().
 */
#include "itemsections.h"

#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "records/address/addresslinks.h"
#include "text/czechcase.h"

namespace {
const QString kRight = QStringLiteral("RIGHT");
const QString kLinks = QStringLiteral("ADDRESSLINK");
const QString kCategory = QStringLiteral("CATEGORY");

QString groupName(TSQLDATA &db, int id) {
    // Ids of zero or less write an empty name, which ReadRights reads back as the user's default
    // group.
    if (id <= 0)
        return {};
    return db.SelectStr(QStringLiteral("Select popis from uzivskupina where uzivskupina_id=") + QString::number(id));
}

// The display-text expression without its column name, to compare with.
QString displayTextExpression() {
    QString e = AddressDisplayTextExpression();
    // Removing the 8 characters of " as text" lets the expression stand to the left of '=' in
    // AddressByTextQuery.
    if (e.endsWith(QLatin1String(" as text"), Qt::CaseInsensitive))
        e.chop(8);
    return e;
}

struct CategoryTable {
    const char *table, *key, *name;
};
CategoryTable table(ItemSections::CategoryKind kind) {
    if (kind == ItemSections::CategoryKind::Calendar)
        return {"ku_c_kat", "KU_C_KAT_ID", "KU_C_KAT_NAZEV"};
    return {"adresar_c_kat", "ADRESAR_C_KAT_ID", "ADRESAR_C_KAT_NAZEV"};
}
}

namespace ItemSections {

void WriteRights(ItemFile &file, TSQLDATA &db, const Rights &r) {
    file.set(kRight, QStringLiteral("read"), groupName(db, r.read));
    file.set(kRight, QStringLiteral("edit"), groupName(db, r.edit));
    file.set(kRight, QStringLiteral("delete"), groupName(db, r.remove));
    file.set(kRight, QStringLiteral("admin"), groupName(db, r.admin));
    if (r.hasAlarm)
        file.set(kRight, QStringLiteral("alarm"), groupName(db, r.alarm));
}

Rights ReadRights(const ItemFile &file, TSQLDATA &db, bool hasAlarm) {
    TMKDATASET groups;
    // Groups are ordered by id, so when two names match after trimming and upper-casing, the
    // lowest id wins.
    db.FillDataset(QStringLiteral("Select uzivskupina_id,popis from uzivskupina order by uzivskupina_id"), groups);
    const auto lookUp = [&](const QString &key) {
        // For example "správci" in the file matches a group described as " Správci ". An empty
        // value skips the search.
        const QString wanted = CzechUpperCase(file.value(kRight, key));
        if (!wanted.isEmpty())
            for (int row = 1; row <= groups.RecordCount(); ++row)
                if (CzechUpperCase(groups.Value(row, 2).trimmed()) == wanted)
                    return groups.Value(row, 1).toInt();
        return Session::defaultGroupId();
    };
    Rights r;
    r.read = lookUp(QStringLiteral("read"));
    r.edit = lookUp(QStringLiteral("edit"));
    r.remove = lookUp(QStringLiteral("delete"));
    r.admin = lookUp(QStringLiteral("admin"));
    r.hasAlarm = hasAlarm;
    if (hasAlarm)
        r.alarm = lookUp(QStringLiteral("alarm"));
    return r;
}

QString AddressByTextQuery(const QString &displayText) {
    // When several addresses share a display text, first 1 with the order by id takes the lowest
    // id.
    return QStringLiteral("Select first 1 adresar_zakl.adresar_zakl_id as ID from adresar_zakl where ") + displayTextExpression() + QLatin1Char('=') + QuoteStr(displayText) + QStringLiteral(" order by adresar_zakl.adresar_zakl_id;");
}

void WriteAddressLinks(ItemFile &file, TSQLDATA &db, const QList<int> &addressIds) {
    file.eraseSection(kLinks);
    int n = 0;
    for (const int id : addressIds) {
        const QString text = db.SelectStr(QStringLiteral("Select ") + AddressDisplayTextExpression()
                                          + QStringLiteral(" from adresar_zakl where adresar_zakl.adresar_zakl_id=") + QString::number(id));
        // An address that is no longer found uses no number, so the keys stay consecutive and
        // ReadAddressLinks does not stop early.
        if (text.isEmpty())
            continue;
        file.set(kLinks, ItemFiles::NumberedKey(++n, 5), QLatin1Char('\'') + text + QLatin1Char('\''));
    }
}

QList<int> ReadAddressLinks(const ItemFile &file, TSQLDATA &db) {
    QList<int> ids;
    for (int n = 1;; ++n) {
        const QString text = file.value(kLinks, ItemFiles::NumberedKey(n, 5));
        if (text.isEmpty())
            break;
        const int id = db.SelectInt(AddressByTextQuery(text));
        // Zero or less means no match; a second text matching an address already taken adds
        // nothing.
        if (id > 0 && !ids.contains(id))
            ids << id;
    }
    return ids;
}

void WriteCategories(ItemFile &file, TSQLDATA &db, CategoryKind kind, const QList<EventCategoryLink> &links) {
    const CategoryTable t = table(kind);
    const auto name = [&](int id) {
        return db.SelectStr(QStringLiteral("Select %1 from %2 where %3=%4").arg(QLatin1String(t.name), QLatin1String(t.table), QLatin1String(t.key), QString::number(id)));
    };
    // Emptying the section first keeps entries of a longer earlier list from surviving.
    file.eraseSection(kCategory);
    for (const EventCategoryLink &l : links)
        if (l.main) {
            file.set(kCategory, QStringLiteral("main"), name(l.categoryId));
            break;
        }
    int n = 0;
    for (const EventCategoryLink &l : links)
        file.set(kCategory, ItemFiles::NumberedKey(++n, 3), name(l.categoryId));
}

QList<EventCategoryLink> ReadCategories(const ItemFile &file, TSQLDATA &db, CategoryKind kind) {
    const CategoryTable t = table(kind);
    const QString main = file.value(kCategory, QStringLiteral("main"));
    QList<EventCategoryLink> links;
    bool mainSet = false;
    for (int n = 1;; ++n) {
        const QString name = file.value(kCategory, ItemFiles::NumberedKey(n, 3));
        if (name.isEmpty())
            break;
        // The lowest key wins when several categories share the name.
        const int id = db.SelectInt(QStringLiteral("Select first 1 %1 from %2 where %3=").arg(QLatin1String(t.key), QLatin1String(t.table), QLatin1String(t.name))
                                    + QuoteStr(name) + QStringLiteral(" order by ") + QLatin1String(t.key));
        if (id <= 0)
            continue;
        bool known = false;
        for (const EventCategoryLink &l : links)
            known = known || l.categoryId == id;
        if (known)
            continue;
        // Only the first numbered name equal to main becomes main: names Práce then Domov with
        // main Domov give Práce not main and Domov main.
        const bool isMain = !mainSet && !main.isEmpty() && name == main;
        mainSet = mainSet || isMain;
        links.append({id, isMain});
    }
    // When main is missing or matched nothing that was found, the first link becomes main, so a
    // non-empty result has exactly one main.
    if (!mainSet && !links.isEmpty())
        links.first().main = true;
    return links;
}

}  // namespace ItemSections
