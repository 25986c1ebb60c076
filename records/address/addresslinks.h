#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// The one-line text of an address, computed by the engine: thirteen columns each followed by
// ",", a NULL column giving an empty piece. Named TEXT in the queries that use it.
QString AddressDisplayTextExpression();
// The order of every list of addresses.
QString AddressListOrder();
// The display text as a person reads it: the name pieces of a person joined by blanks, post code
// and town together, empty pieces left out, the rest separated by ", ". The display text itself
// stays the key; this is only what a list shows.
QString AddressReadableText(const QString &displayText);

// The owners an address can be linked to: an event "KU", a task "UKOLY" or a note "POZNAMKY".
// The link name goes into table and column names, so only these three pass (any case); the
// result is the name in upper case, empty for anything else.
QString AddressLinkName(const QString &text);

// The category strip's filter of addresses, in the main list's form (each address once, with
// its main category) or the pick dialog's (an address matches when any of its categories is
// chosen). The category condition is there when the filter is on and categories are chosen; the
// read condition when the read filter is active, for the comma list of the user's groups.
struct AddressFilter {
    bool categoryFilter = false;
    QList<int> categories;
    bool readFilter = false;
    QString groups;
};
enum class AddressFilterForm { Browse, Pick };
QString AddressFilterFragment(AddressFilterForm form, const AddressFilter &filter);

// The linked addresses of an owner (ID, TEXT) and the pick dialog's list (category filter off).
QString AddressLinksQuery(const QString &linkName, int ownerId);
QString AddressPickQuery(const AddressFilter &filter);

// The link rows for the owner's save batch: for an existing owner the old rows go first.
QStringList AddressLinkStatements(const QString &linkName, int ownerId, const QList<int> &addressIds, bool newOwner);

// What the address-link frame holds and does, without its window.
class AddressLinkList {
public:
    void clear();
    void load(TSQLDATA &db, const QString &linkName, int ownerId);
    // Appends an address with its text; text 1100 (and nothing changes) when it is there already.
    QString add(int addressId, const QString &text);
    // Appends an address read from the database: also text 1050 when there is no such address.
    QString add(TSQLDATA &db, int addressId);
    void remove(int index);
    const QList<int> &ids() const { return m_ids; }
    const QStringList &texts() const { return m_texts; }
    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    QStringList writeLinks(const QString &linkName, int ownerId, bool newOwner) const {
        return AddressLinkStatements(linkName, ownerId, m_ids, newOwner);
    }

private:
    QList<int> m_ids;
    QStringList m_texts;
    bool m_modified = false;
};
