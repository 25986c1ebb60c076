/*
 * Builds the SQL text for listing, filtering and linking addresses, and keeps the in-memory list
 * of addresses linked to one owner. Every list uses the same display-text expression and order,
 * and AddressReadableText turns that text into what a person reads. Link names go into table and
 * column names, so AddressLinkList::load passes them through AddressLinkName before building its
 * query. The list collects ids and texts, marks itself modified on each change, and writeLinks
 * turns it into the owner's delete-and-insert statements.
 */
#include "addresslinks.h"

#include "data/mkdataset.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"

namespace {

QString num(int n) { return QString::number(n); }

// Gives a comma list of the ids, or an empty string for an empty list; for example {2,5} gives
// "2,5".
QString idList(const QList<int> &ids) {
    QStringList parts;
    for (int id : ids)
        parts << num(id);
    return parts.join(QLatin1Char(','));
}

// Only whole numbers reach the statement: the group list comes from the session, but a stray
// text must not become SQL.
QString groupList(const QString &groups) {
    QStringList parts;
    // Example: " 3, x,5" gives "3,5", because the pieces are trimmed and "x" is dropped.
    for (const QString &g : groups.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = g.trimmed().toInt(&ok);
        if (ok)
            parts << num(id);
    }
    return parts.join(QLatin1Char(','));
}

// An address is readable when it has no read group or group 0, or when its group is among the
// user's. An empty group list leaves only the first two cases.
QString readCondition(const AddressFilter &f) {
    const QString groups = groupList(f.groups);
    QString c = QStringLiteral(" ((adresar_zakl.f_cist is null) or (adresar_zakl.f_cist=0)");
    if (!groups.isEmpty())
        c += QStringLiteral(" or (adresar_zakl.f_cist in (") + groups + QStringLiteral("))");
    return c + QLatin1Char(')');
}

} // namespace

QString AddressDisplayTextExpression() {
    return QStringLiteral("coalesce(nazev_zkraceny,\"\") || \",\" || coalesce(nazev,\"\") || \",\" || coalesce(titul,\"\") || \",\" || "
                          "coalesce(jmeno,\"\") || \",\" || coalesce(prijmeni,\"\") || \",\" || coalesce(za_prijmenim,\"\") || \",\" || "
                          "coalesce(ulice,\"\") || \",\" || coalesce(psc,\"\") || \",\" || coalesce(mesto,\"\") || \",\" || "
                          "coalesce(stat,\"\") || \",\" || coalesce(ico,\"\") || \",\" || coalesce(dic,\"\") || \",\" || "
                          "coalesce(nazev2,\"\") || \",\" as text");
}

QString AddressListOrder() { return QStringLiteral("nazev_zkraceny,nazev,prijmeni"); }

QString AddressReadableText(const QString &displayText) {
    // short name, name, title, first name, surname, title after, street, post code, town, state,
    // IČO, DIČ, second name, each followed by ","
    const QStringList p = displayText.split(QLatin1Char(','));
    // QStringList::value gives an empty string past the end, so a short text yields empty pieces
    // instead of failing.
    const auto piece = [&p](int i) { return p.value(i).trimmed(); };
    const auto joined = [](const QStringList &parts, const QString &separator) {
        QStringList kept;
        for (const QString &s : parts)
            if (!s.isEmpty())
                kept << s;
        return kept.join(separator);
    };
    const QString person = joined({piece(2), piece(3), piece(4), piece(5)}, QStringLiteral(" "));
    const QString town = joined({piece(7), piece(8)}, QStringLiteral(" "));
    const QString ico = piece(10).isEmpty() ? QString() : QStringLiteral("IČO ") + piece(10);
    QStringList rest;
    for (int i = 13; i < p.size(); ++i)  // a name holding "," pushes pieces past the last one
        rest << p.at(i).trimmed();
    // Example: "ABC,Firma,Ing.,Jan,Novák,,Hlavní 1,110 00,Praha,CZ,12345678,,," gives "ABC, Firma,
    // Ing. Jan Novák, Hlavní 1, 110 00 Praha, CZ, IČO 12345678". The DIČ piece, index 11, is not
    // used.
    return joined({piece(0), piece(1), piece(12), person, piece(6), town, piece(9), ico, joined(rest, QStringLiteral(","))}, QStringLiteral(", "));
}

QString AddressLinkName(const QString &text) {
    const QString upper = text.trimmed().toUpper();
    return upper == QLatin1String("KU") || upper == QLatin1String("UKOLY") || upper == QLatin1String("POZNAMKY") ? upper : QString();
}

QString AddressFilterFragment(AddressFilterForm form, const AddressFilter &f) {
    // The pick form joins every category row as adresar_zakl_kat1 for the filter, and only the
    // main row as adresar_zakl_kat2 for the category columns, so an address can repeat once per
    // category. The browse form joins just the main row.
    const bool pick = form == AddressFilterForm::Pick;
    QString joins;
    QString kat;
    if (pick) {
        kat = QStringLiteral("adresar_zakl_kat1");
        joins = QStringLiteral("left join adresar_zakl_kat adresar_zakl_kat1 on (adresar_zakl.adresar_zakl_id=adresar_zakl_kat1.adresar_zakl_id) "
                               "left join adresar_zakl_kat adresar_zakl_kat2 on (adresar_zakl.adresar_zakl_id=adresar_zakl_kat2.adresar_zakl_id) "
                               "and (adresar_zakl_kat2.hlavni=1) "
                               "left join adresar_c_kat on (adresar_zakl_kat2.adresar_c_kat_id=adresar_c_kat.adresar_c_kat_id) ");
    } else {
        kat = QStringLiteral("adresar_zakl_kat");
        joins = QStringLiteral("left join adresar_zakl_kat on (adresar_zakl.adresar_zakl_id=adresar_zakl_kat.adresar_zakl_id) "
                               "and (adresar_zakl_kat.hlavni=1) "
                               "left join adresar_c_kat on (adresar_zakl_kat.adresar_c_kat_id=adresar_c_kat.adresar_c_kat_id) ");
    }
    QString where;
    // An address with no matching category row (a null id) passes, as does one whose category is
    // in the chosen list.
    if (f.categoryFilter && !f.categories.isEmpty())
        where = QStringLiteral(" ((") + kat + QStringLiteral(".adresar_c_kat_id is null) or (") + kat + QStringLiteral(".adresar_c_kat_id in (")
                + idList(f.categories) + QStringLiteral(")))");
    if (f.readFilter)
        where += (where.isEmpty() ? QString() : QStringLiteral(" and")) + readCondition(f);
    // With categories {2,5} and a read filter, the result is the joins, then " where", the
    // category condition, " and" and the read condition. With neither filter, only the joins are
    // returned.
    return where.isEmpty() ? joins : joins + QStringLiteral(" where") + where;
}

// linkName is put into the table and column names exactly as given; load passes it through
// AddressLinkName first.
QString AddressLinksQuery(const QString &linkName, int ownerId) {
    const QString spoj = QStringLiteral("spoj_adresar_zakl_") + linkName;
    return QStringLiteral("Select adresar_zakl.adresar_zakl_id as ID,") + AddressDisplayTextExpression()
           + QStringLiteral(" from adresar_zakl,") + spoj + QStringLiteral(" where (adresar_zakl.adresar_zakl_id=") + spoj
           + QStringLiteral(".adresar_zakl_id) and (") + spoj + QLatin1Char('.') + linkName + QStringLiteral("_id=") + num(ownerId)
           + QStringLiteral(") order by ") + AddressListOrder() + QLatin1Char(';');
}

QString AddressPickQuery(const AddressFilter &filter) {
    // The category filter is switched off on a copy, so the caller's filter stays unchanged.
    // distinct folds the rows that the per-category join repeats.
    AddressFilter f = filter;
    f.categoryFilter = false;
    return QStringLiteral("Select distinct adresar_zakl.adresar_zakl_id as ID,") + AddressDisplayTextExpression()
           + QStringLiteral(" from adresar_zakl ") + AddressFilterFragment(AddressFilterForm::Pick, f) + QStringLiteral(" order by ")
           + AddressListOrder() + QLatin1Char(';');
}

// Example: "KU", owner 7, ids {3,4}, existing owner gives "delete from spoj_adresar_zakl_KU where
// KU_id=7;" and then inserts for (3,7) and (4,7). A new owner has no rows yet, so the delete is
// skipped.
QStringList AddressLinkStatements(const QString &linkName, int ownerId, const QList<int> &addressIds, bool newOwner) {
    QStringList out;
    if (!newOwner)
        out << QStringLiteral("delete from spoj_adresar_zakl_") + linkName + QStringLiteral(" where ") + linkName + QStringLiteral("_id=")
                   + num(ownerId) + QLatin1Char(';');
    for (int id : addressIds)
        out << QStringLiteral("insert into spoj_adresar_zakl_") + linkName + QStringLiteral("(adresar_zakl_id,") + linkName
                   + QStringLiteral("_id) values(") + num(id) + QLatin1Char(',') + num(ownerId) + QStringLiteral(");");
    return out;
}

void AddressLinkList::clear() {
    m_ids.clear();
    m_texts.clear();
    m_modified = false;
}

// Clearing first means an owner of 0 or an unknown link name leaves an empty, unmodified list.
void AddressLinkList::load(TSQLDATA &db, const QString &linkName, int ownerId) {
    clear();
    if (ownerId == 0 || AddressLinkName(linkName).isEmpty())
        return;
    TMKDATASET rows;
    db.FillDataset(AddressLinksQuery(AddressLinkName(linkName), ownerId), rows);
    for (int r = 1; r <= rows.RecordCount(); ++r) {
        m_ids << rows.AsInteger(r, QStringLiteral("ID"));
        m_texts << rows.ValueByName(r, QStringLiteral("TEXT"));
    }
}

QString AddressLinkList::add(int addressId, const QString &text) {
    if (m_ids.contains(addressId))
        return LangText(1100);
    m_ids << addressId;
    m_texts << text;
    m_modified = true;
    return {};
}

QString AddressLinkList::add(TSQLDATA &db, int addressId) {
    TMKDATASET rows;
    db.FillDataset(QStringLiteral("Select ") + AddressDisplayTextExpression() + QStringLiteral(" from adresar_zakl where adresar_zakl_id=")
                       + num(addressId) + QLatin1Char(';'),
                   rows);
    // No row means there is no such address; text 1050 is returned and the list stays unchanged.
    if (rows.RecordCount() < 1)
        return LangText(1050);
    return add(addressId, rows.ValueByName(1, QStringLiteral("TEXT")));
}

void AddressLinkList::remove(int index) {
    // An index outside the list is ignored and leaves the modified flag as it was.
    if (index < 0 || index >= m_ids.size())
        return;
    m_ids.removeAt(index);
    m_texts.removeAt(index);
    m_modified = true;
}
