/*
 * Holds the category entries of an editor and keeps the rule of at most one main entry, and only a
 * checked one, as entries are filled, checked and double-clicked. Links then turns the checked
 * entries into the rows to save.
 */
#include "eventcategorylist.h"

#include "data/mkdataset.h"

void EventCategoryList::Fill(const TMKDATASET &rows) {
    m_entries.clear();
    // Field positions start at 1, so an index above 0 means the query had the link column. Linked
    // categories carry a KU_KAT_ID, the others an empty value.
    const bool withLinks = rows.FieldIndex(QStringLiteral("KU_KAT_ID")) > 0;
    for (int r = 1; r <= rows.RecordCount(); ++r) {
        Entry e;
        e.id = rows.AsInteger(r, QStringLiteral("KU_C_KAT_ID"));
        e.name = rows.ValueByName(r, QStringLiteral("KU_C_KAT_NAZEV"));
        e.colour = rows.AsInteger(r, QStringLiteral("KU_C_KAT_BARVA"));
        if (withLinks) {
            e.checked = !rows.ValueByName(r, QStringLiteral("KU_KAT_ID")).isEmpty();
            // A category is main only when it is also linked.
            e.main = e.checked && rows.ValueByName(r, QStringLiteral("HLAVNI")).trimmed() == QLatin1String("1");
        }
        Add(e);
    }
}

void EventCategoryList::Add(const Entry &entry) {
    // Entries past the thousandth are dropped without notice.
    if (m_entries.size() >= kMaxEntries)
        return;
    Entry e = entry;
    // A second main mark (rows written by an older program) is not kept.
    for (const Entry &other : m_entries)
        if (other.main)
            e.main = false;
    m_entries << e;
}

void EventCategoryList::DoubleClick(int index) {
    if (index < 0 || index >= m_entries.size())
        return;
    for (Entry &e : m_entries)
        e.main = false;
    m_entries[index].checked = true;
    m_entries[index].main = true;
}

void EventCategoryList::SetChecked(int index, bool checked) {
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries[index].checked = checked;
    if (!checked)
        m_entries[index].main = false;
    chooseMain();
}

// Keeps a main entry that is still checked. Otherwise every mark is cleared and the first checked
// entry becomes main. Example: A is checked and main, B is checked; unchecking A makes B main.
void EventCategoryList::chooseMain() {
    for (const Entry &e : m_entries)
        if (e.main && e.checked)
            return;
    for (Entry &e : m_entries) {
        e.main = false;
    }
    for (Entry &e : m_entries)
        if (e.checked) {
            e.main = true;
            return;
        }
}

QString EventCategoryList::DisplayText(int index) const {
    // The index is not checked here, unlike in DoubleClick and SetChecked.
    const Entry &e = m_entries.at(index);
    return (e.main ? QStringLiteral(">") : QStringLiteral(" ")) + e.name;
}

QList<EventCategoryLink> EventCategoryList::Links() const {
    QList<EventCategoryLink> links;
    for (const Entry &e : m_entries)
        if (e.checked)
            links << EventCategoryLink{e.id, e.main};
    return links;
}
