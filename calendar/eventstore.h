#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// One category of an event, in the order of the editor's list.
struct EventCategoryLink {
    int categoryId = 0;
    bool main = false;
    bool operator==(const EventCategoryLink &) const = default;
};

// An event as the editor holds it: dates and times as the texts of the inputs (D.M.YYYY,
// H:MM[:SS]), empty when not entered.
struct EventData {
    int id = 0;  // 0 for a new event
    QString date;
    QString timeFrom;
    QString timeTo;
    QString orderCode;
    bool wholeDay = false;
    bool active = true;
    QString title;
    bool alarm = false;
    QString alarmDate;
    QString alarmTime;
    int alarmType = 0;
    QString alarmFile;
    int readGroup = 0, editGroup = 0, deleteGroup = 0, alarmGroup = 0, adminGroup = 0;
    QList<EventCategoryLink> categories;
    QList<int> addressLinks;
    QByteArray note;
    bool noteModified = true;
    // Read by LoadEvent only.
    int kind = 0;  // KU_TYP, never written
    QString createdLabel = QStringLiteral("?");
    QString editedLabel = QStringLiteral("?");
};

// A new key from the generator; 0 with the statement and the server's text in *error.
int TakeKey(TSQLDATA &db, const QString &generator, QString *error);

// The categories of a new event get the user's default group in every right.
void SetDefaultRights(EventData &event, int groupId);

// True when every date and time text is empty or valid and the date is a real day.
bool EventInputsValid(const EventData &event);

// The statements that write the event, its categories (at most the first main one counts as
// main) and its address links, in one batch. newKey is the key of a new event.
QStringList EventSaveBatch(const EventData &event, int newKey, int userId);

struct EventWriteResult {
    bool ok = false;
    int key = 0;
    QString error;  // the text to show: 1023, 1024, or the failing statement, a line break and the server's text
};
// Writes the event: the batch, then the note through UPDATE_KU_POZNAMKA (not after a failed
// batch), then the change notice. mayChange is the editor's change right for the record.
EventWriteResult SaveEvent(TSQLDATA &db, const EventData &event, bool mayChange);

// The event row with its creator and changer (left joins: a user who no longer exists leaves
// the label's name empty), the categories and address links, and the note.
QString LoadEventQuery(int key);
// The editor's list for an existing event. HLAVNI is named with its table: ku_c_kat has a
// column of that name too, which the engine would otherwise pick without a word in dialect 1.
QString EventCategoriesQuery(int key);
QString NewEventCategoriesQuery();
// False with text 1050 in *error when the event no longer exists.
bool LoadEvent(TSQLDATA &db, int key, EventData &event, QString *error);

// Deleting takes the event, its address links and its categories in one batch.
QStringList EventDeleteBatch(int key);
EventWriteResult DeleteEvent(TSQLDATA &db, int key, bool mayDelete);

// Calendar categories. colour is a Windows colour value (red in the low byte).
int ColourFromRgbText(const QString &rrggbb, bool *ok);
QString CategoryInsertStatement(int key, const QString &name, int colour, int order);
QString CategoryUpdateStatement(int key, const QString &name, int colour, int order);
// Counts the links of events and of tasks.
QString CategoryUseQuery(int key);
EventWriteResult AddCategory(TSQLDATA &db, const QString &name, int colour, int order);
// The categories dialog's save: a new category (key 0) or a change of an existing one.
EventWriteResult SaveCategory(TSQLDATA &db, int key, const QString &name, int colour, int order);
// Refused with text 1033 while any event or task uses the category.
EventWriteResult DeleteCategory(TSQLDATA &db, int key);
