#pragma once
#include "itemfile.h"

#include "calendar/eventstore.h"

#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// The sections shared by the kinds: rights by group name, address links by display text and
// categories by name. Names travel instead of keys, since keys differ between installations.
namespace ItemSections {

// The rights of a record: read, edit, delete, admin, and alarm for records that have one.
struct Rights {
    int read = 0, edit = 0, remove = 0, admin = 0, alarm = 0;
    bool hasAlarm = false;
};
void WriteRights(ItemFile &file, TSQLDATA &db, const Rights &rights);
// Each name found among the groups (Czech upper case on both sides) gives its group; a name not
// found, or missing, gives the user's default group.
Rights ReadRights(const ItemFile &file, TSQLDATA &db, bool hasAlarm);

// ADDRESSLINK: the display texts of the linked addresses in apostrophes.
void WriteAddressLinks(ItemFile &file, TSQLDATA &db, const QList<int> &addressIds);
// The addresses of this database whose display text equals a text of the file, in file order;
// texts that match nothing are dropped. Reading stops at the first missing or empty key.
QList<int> ReadAddressLinks(const ItemFile &file, TSQLDATA &db);
QString AddressByTextQuery(const QString &displayText);

// CATEGORY of events and tasks (calendar categories) or of addresses (address categories).
enum class CategoryKind { Calendar, Address };
void WriteCategories(ItemFile &file, TSQLDATA &db, CategoryKind kind, const QList<EventCategoryLink> &links);
// Names without a category of exactly that name are ignored; the one named by `main` is main,
// else the first ticked one (the check list's rule).
QList<EventCategoryLink> ReadCategories(const ItemFile &file, TSQLDATA &db, CategoryKind kind);

}  // namespace ItemSections
