/*
 * Implements the editor core that the window drives. Load resets the state, reads the order codes
 * and either the stored event with its category links or the category rows for a new event. It
 * then derives the read-only, change, delete and rights-box flags from the record's groups. The
 * edit guard is begun in Load and wraps the write in Save. The alarm type of the last save lives
 * in a file-scope variable shared by every editor, so SetAlarm in a later editor offers it.
 */
#include "eventeditor.h"

#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "security/rights.h"

namespace {
// Shared by every EventEditorCore; written by Save and ResetLastAlarmType, read by SetAlarm and
// LastAlarmType.
int lastAlarmType = 0;
}

int EventEditorCore::LastAlarmType() { return lastAlarmType; }
void EventEditorCore::ResetLastAlarmType() { lastAlarmType = 0; }

bool EventEditorCore::Load(TSQLDATA &db, int key, const QString &dateText, const QString &timeText, int lockMode, QString *error) {
    // The defaults set here are overwritten when LoadEvent reads an existing record; a new event
    // keeps them.
    m_changed = m_saved = false;
    event = EventData{};
    event.date = dateText;
    event.timeFrom = timeText;
    SetDefaultRights(event, Session::defaultGroupId());
    orderCodes.clear();
    db.SelectList(QStringLiteral("Select ZAKAZKA from ZAKAZKY order by ZAKAZKA;"), false, orderCodes, QStringLiteral("\t"));
    TMKDATASET rows;
    // The second argument starts the guard for existing records only; a failed load resets it
    // before returning.
    m_guard.Begin(db, key != 0);
    if (key != 0) {
        if (!LoadEvent(db, key, event, error)) {
            m_guard.Reset();
            return false;
        }
        db.FillDataset(EventCategoriesQuery(key), rows);
    } else {
        db.FillDataset(NewEventCategoriesQuery(), rows);
    }
    categories.Fill(rows);
    const EditorRights rights = RightsForRecord(event.editGroup, event.deleteGroup, event.adminGroup);
    m_mayChange = !rights.readOnly;
    // Lock mode 1 forces read-only even with the change right; m_mayChange keeps that right so
    // Unlocked can restore editing.
    m_readOnly = rights.readOnly || lockMode == 1;
    m_mayDelete = rights.canDelete;
    m_rightsBox = rights.rightsFrameEnabled;
    m_wasNew = key == 0;
    return true;
}

void EventEditorCore::Unlocked() { m_readOnly = !m_mayChange; }

void EventEditorCore::SetAlarm(bool on) {
    event.alarm = on;
    if (!on)
        return;
    // Only empty fields are filled, so turning the alarm off and on again keeps a date or time
    // already entered, while the type is always replaced.
    if (event.alarmDate.trimmed().isEmpty())
        event.alarmDate = event.date;
    if (event.alarmTime.trimmed().isEmpty())
        event.alarmTime = event.timeFrom;
    event.alarmType = lastAlarmType;
}

EventWriteResult EventEditorCore::Save(TSQLDATA &db) {
    // Recorded before the write, so even a failed save changes the type the next SetAlarm offers.
    lastAlarmType = event.alarmType;
    event.categories = categories.Links();
    const bool wasNew = IsNew();
    EventWriteResult r;
    // When the guard's Save returns true, the result becomes text 1151 with ok false, whatever
    // SaveEvent reported.
    if (m_guard.Save(db, [&] { return (r = SaveEvent(db, event, m_mayChange)).ok; })) {
        r.ok = false;
        r.error = LangText(1151);
    }
    if (r.ok) {
        // Keeping the new key makes IsNew false. m_wasNew holds the state before this save, so
        // JuKind gives 5 after a new event's first save and 6 after later ones.
        event.id = r.key;
        event.noteModified = false;
        m_saved = true;
        m_changed = false;
        m_wasNew = wasNew;
    }
    return r;
}

EventWriteResult EventEditorCore::Delete(TSQLDATA &db, const std::function<bool(const QString &)> &confirm) {
    if (IsNew())
        return {};
    // Without the delete right no question is asked; DeleteEvent is called with false.
    if (!m_mayDelete)
        return DeleteEvent(db, event.id, false);
    // A missing confirm callback deletes without asking.
    if (confirm && !confirm(LangText(1026)))
        return {};
    return DeleteEvent(db, event.id, true);
}

QString EventEditorCore::JuText() const {
    return event.date + QLatin1Char(' ') + event.timeFrom + QLatin1Char('-') + event.timeTo + QLatin1Char(' ') + event.title.trimmed();
}

QString ShortNamesQuery(const QList<int> &addressKeys) {
    QStringList keys;
    for (int k : addressKeys)
        keys << QString::number(k);
    // The keys are formatted from ints, so only digits and commas reach the statement.
    return QStringLiteral("select NAZEV_ZKRACENY from ADRESAR_ZAKL where ADRESAR_ZAKL_ID in (") + keys.join(QLatin1Char(','))
           + QStringLiteral(");");
}

QString TitleWithShortNames(const QString &title, const QStringList &shortNames, const std::function<int(const QString &)> &ask) {
    if (shortNames.isEmpty())
        return title;
    QString rest = title;
    if (title.contains(QLatin1Char('-'))) {
        // A missing ask callback answers 0, keeping the title. Example: title "ABC-Porada", names
        // X and Y: answer 1 gives "X,Y-Porada", answer 0 gives "X,Y-ABC-Porada".
        const int answer = ask ? ask(LangText(1146).replace(QLatin1String("%s"), QLatin1String("\n"))) : 0;
        if (answer < 0)
            return title;
        if (answer == 1)
            rest = title.mid(title.indexOf(QLatin1Char('-')) + 1);
    }
    return shortNames.join(QLatin1Char(',')) + QLatin1Char('-') + rest;
}
