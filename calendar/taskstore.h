#pragma once
#include "eventstore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// A task as its editor holds it: dates and times as the texts of the inputs (D.M.YYYY,
// H:MM[:SS]), empty when not entered. Categories, links and results are those of events.
struct TaskData {
    int id = 0;  // 0 for a new task
    QString date;     // due date
    QString timeTo;   // due time
    QString orderCode;
    bool active = false;  // a new task starts inactive, and an inactive task never rings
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
    // Read by LoadTask only.
    QString createdLabel = QStringLiteral("?");
    QString editedLabel = QStringLiteral("?");
};

void SetDefaultRights(TaskData &task, int groupId);

// True when every date and time text is empty or valid and the due date is a real day.
bool TaskInputsValid(const TaskData &task);

// The statements that write the task, its categories (only the first main mark counts) and its
// address links, in one batch. newKey is the key of a new task.
QStringList TaskSaveBatch(const TaskData &task, int newKey, int userId);
// Writes the task: the batch, then the note through UPDATE_UKOLY_POZNAMKA (not after a failed
// batch), then the change notice. Errors as for events: 1023, 1024, or statement and server text.
EventWriteResult SaveTask(TSQLDATA &db, const TaskData &task, bool mayChange);

QString LoadTaskQuery(int key);
// The editor's category list for an existing task, in the columns of EventCategoriesQuery.
QString TaskCategoriesQuery(int key);
// False with text 1050 in *error when the task no longer exists.
bool LoadTask(TSQLDATA &db, int key, TaskData &task, QString *error);

// The task, its address links and its category rows go together: category rows left behind
// would keep their category from ever being deleted.
QStringList TaskDeleteBatch(int key);
EventWriteResult DeleteTask(TSQLDATA &db, int key, bool mayDelete);
