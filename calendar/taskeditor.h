#pragma once
#include "eventcategorylist.h"
#include "taskstore.h"

#include "data/editguard.h"

#include <QString>
#include <QStringList>

#include <functional>

class TSQLDATA;

// The state and rules of the task editor window, as EventEditorCore is for events: what it
// loads, which inputs are enabled, what the alarm switch fills in, when closing asks, and what
// saving and deleting write. The window copies its inputs in and out of `task`.
class TaskEditorCore {
public:
    // Fills a new task (key 0: every input empty, inactive, alarm off) or loads an existing one.
    // False with text 1050 in *error when the task no longer exists. lockMode 1 starts read-only.
    bool Load(TSQLDATA &db, int key, int lockMode, QString *error);

    TaskData task;
    EventCategoryList categories;
    QStringList orderCodes;

    bool IsNew() const { return task.id == 0; }
    bool ReadOnly() const { return m_readOnly; }
    bool MayDelete() const { return m_mayDelete && !IsNew(); }
    // The rights box and the address links need both the change and the administer right.
    bool RightsBoxEnabled() const { return m_rightsBox && !m_readOnly; }
    bool AddressLinksEnabled() const { return RightsBoxEnabled(); }
    void Unlocked();

    bool AlarmInputsEnabled() const { return task.alarm && !m_readOnly; }
    bool AlarmFileEnabled() const { return AlarmInputsEnabled() && task.alarmType != 0; }

    // An inactive task is stored as such and its alarm never rings: the window shows this text
    // beside "Aktivní" (empty while the task is active), in a warning colour when an alarm is set.
    QString InactiveNotice() const;
    bool AlarmSilenced() const { return task.alarm && !task.active; }

    // The alarm switch: on fills an empty alarm date with the due date and an empty alarm time
    // with the due time, and offers the alarm type of the last save ("Dialog" before any).
    void SetAlarm(bool on);
    static int LastAlarmType();
    static void ResetLastAlarmType();

    void MarkChanged() { m_changed = true; }
    bool Changed(bool noteModified) const { return m_changed || noteModified; }
    // Closing an unsaved changed window asks text 1045.
    bool AsksOnClose(bool noteModified) const { return !m_saved && Changed(noteModified); }

    EventWriteResult Save(TSQLDATA &db);
    // confirm asks text 1026; refused without the delete right (1025).
    EventWriteResult Delete(TSQLDATA &db, const std::function<bool(const QString &)> &confirm);

    // The text of the JU notice of "Uložit a oznámit změnu ostatním", and its kind: 7 new, 8 changed.
    QString JuText() const;
    int JuKind() const { return m_wasNew ? 7 : 8; }

private:
    bool m_readOnly = false;
    bool m_mayChange = true;
    bool m_mayDelete = false;
    bool m_rightsBox = false;
    bool m_changed = false;
    bool m_saved = false;
    bool m_wasNew = true;
    EditGuard m_guard;
};
