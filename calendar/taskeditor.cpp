/*
 * Holds the task editor's state between the window and the task store. Load resets everything,
 * fills the order codes, reads the task or the categories for a blank one, and derives the rights
 * flags. Save and Delete pass `task` to SaveTask and DeleteTask and update the saved, changed and
 * new flags from the result. The last saved alarm type is shared by every editor in the process.
 */
#include "taskeditor.h"

#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "security/rights.h"

namespace {
// Shared by all TaskEditorCore objects: 0 until the first save or after ResetLastAlarmType.
int lastAlarmType = 0;
}

int TaskEditorCore::LastAlarmType() { return lastAlarmType; }
void TaskEditorCore::ResetLastAlarmType() { lastAlarmType = 0; }

bool TaskEditorCore::Load(TSQLDATA &db, int key, int lockMode, QString *error) {
    // Everything is cleared first, so a failed load leaves a blank task and no leftovers from an
    // earlier one.
    m_changed = m_saved = false;
    task = TaskData{};
    SetDefaultRights(task, Session::defaultGroupId());
    orderCodes.clear();
    db.SelectList(QStringLiteral("Select ZAKAZKA from ZAKAZKY order by ZAKAZKA;"), false, orderCodes, QStringLiteral("\t"));
    TMKDATASET rows;
    m_guard.Begin(db, key != 0);
    if (key != 0) {
        if (!LoadTask(db, key, task, error)) {
            // The guard begun for an existing key is reset again when that key cannot be read.
            m_guard.Reset();
            return false;
        }
        db.FillDataset(TaskCategoriesQuery(key), rows);
    } else {
        db.FillDataset(NewEventCategoriesQuery(), rows);
    }
    categories.Fill(rows);
    const EditorRights rights = RightsForRecord(task.editGroup, task.deleteGroup, task.adminGroup);
    m_mayChange = !rights.readOnly;
    // Lock mode 1 makes the window read-only even with the change right. Unlocked later restores
    // read-only from the change right alone.
    m_readOnly = rights.readOnly || lockMode == 1;
    m_mayDelete = rights.canDelete;
    m_rightsBox = rights.rightsFrameEnabled;
    m_wasNew = key == 0;
    return true;
}

void TaskEditorCore::Unlocked() { m_readOnly = !m_mayChange; }

QString TaskEditorCore::InactiveNotice() const {
    if (task.active)
        return {};
    return task.alarm ? QStringLiteral("Úkol není aktivní: jeho alarm nezazvoní.") : QStringLiteral("Úkol není aktivní.");
}

void TaskEditorCore::SetAlarm(bool on) {
    task.alarm = on;
    if (!on)
        return;
    // Only blank values are filled, so switching the alarm off and on keeps what the user typed.
    if (task.alarmDate.trimmed().isEmpty())
        task.alarmDate = task.date;
    if (task.alarmTime.trimmed().isEmpty())
        task.alarmTime = task.timeTo;
    task.alarmType = lastAlarmType;
}

EventWriteResult TaskEditorCore::Save(TSQLDATA &db) {
    // Recorded before writing, so even a failed save changes the type SetAlarm offers next.
    lastAlarmType = task.alarmType;
    task.categories = categories.Links();
    const bool wasNew = IsNew();
    EventWriteResult r;
    // A true result from the guard marks the save as failed with text 1151, whatever SaveTask
    // returned.
    if (m_guard.Save(db, [&] { return (r = SaveTask(db, task, m_mayChange)).ok; })) {
        r.ok = false;
        r.error = LangText(1151);
    }
    if (r.ok) {
        task.id = r.key;
        task.noteModified = false;
        m_saved = true;
        m_changed = false;
        // wasNew was taken before the id was set, so JuKind reports 7 after the save that created
        // the task.
        m_wasNew = wasNew;
    }
    return r;
}

EventWriteResult TaskEditorCore::Delete(TSQLDATA &db, const std::function<bool(const QString &)> &confirm) {
    if (IsNew())
        return {};
    // Without the delete right, DeleteTask only returns error 1025, and confirm is never asked.
    if (!m_mayDelete)
        return DeleteTask(db, task.id, false);
    // A null confirm deletes without asking.
    if (confirm && !confirm(LangText(1026)))
        return {};
    return DeleteTask(db, task.id, true);
}

QString TaskEditorCore::JuText() const {
    return task.date + QLatin1Char(' ') + task.timeTo + QLatin1Char(' ') + task.title.trimmed();
}
