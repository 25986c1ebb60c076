#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// The text columns of ADRESAR_ZAKL the address editor holds, upper case, in the order of its
// save statements.
const QStringList &AddressTextColumns();
// The short name's input takes at most this many characters; the save cuts to it as well.
constexpr int kShortNameLength = 10;

struct AddressCategoryLink {
    int categoryId = 0;
    bool main = false;
    bool operator==(const AddressCategoryLink &) const = default;
};

// An address as the editor holds it. Text fields are addressed by their column name.
struct AddressData {
    int id = 0;  // 0 for a new address
    QString field(const QString &column) const { return fields.value(column.toUpper()); }
    void setField(const QString &column, const QString &value) { fields.insert(column.toUpper(), value); }
    QHash<QString, QString> fields;
    int readGroup = 0, editGroup = 0, deleteGroup = 0, adminGroup = 0;
    QList<AddressCategoryLink> categories;
    QByteArray note;  // the rich text as stored, Windows-1250
    bool noteModified = true;
    // Read by LoadAddress only.
    QString createdLabel = QStringLiteral("?");
    QString editedLabel = QStringLiteral("?");
};

void SetDefaultRights(AddressData &address, int groupId);

// The statements that write the address and its categories (only the first main mark counts)
// in one batch. newKey is the key of a new address.
QStringList AddressSaveBatch(const AddressData &address, int newKey, int userId);

struct AddressWriteResult {
    bool ok = false;
    int key = 0;
    QString error;  // 1023 or 1025, or the failing statement, a line break and the server's text
};
// The editor's save: the batch, then the note through UPDATE_ADRESAR_ZAKL_POZNAMKA (not after a
// failed batch), then the change notice, which is sent after a failed batch too.
AddressWriteResult SaveAddress(TSQLDATA &db, const AddressData &address, bool mayChange);

// The address with its creator and changer (left joins: a user who no longer exists leaves the
// label's name empty), its categories and its note.
QString LoadAddressQuery(int key);
QString AddressCategoriesQuery(int key);
// False with text 1050 in *error when the address no longer exists.
bool LoadAddress(TSQLDATA &db, int key, AddressData &address, QString *error);

// Deleting takes the address, its categories and its attached files; links of events, tasks
// and notes stay.
QStringList AddressDeleteBatch(int key);
AddressWriteResult DeleteAddress(TSQLDATA &db, int key, bool mayDelete);

// The address categories dialog. colour is a Windows colour value. Key 0 leaves the key to the
// table's trigger.
QString AddressCategoryInsertStatement(int key, const QString &name, int colour, int order);
QString AddressCategoryUpdateStatement(int key, const QString &name, int colour, int order);
struct AddressCategory {
    int id = 0;
    QString name;
    int colour = 0;
    int order = 0;
};
// False when there is no such category.
bool LoadAddressCategory(TSQLDATA &db, int key, AddressCategory &category);
AddressWriteResult SaveAddressCategory(TSQLDATA &db, int key, const QString &name, int colour, int order);
// Refused with text 1033 while any address uses the category.
AddressWriteResult DeleteAddressCategory(TSQLDATA &db, int key);
