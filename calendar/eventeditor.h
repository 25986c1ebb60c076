#pragma once
#include "eventcategorylist.h"
#include "eventstore.h"

#include "data/editguard.h"

#include <QString>
#include <QStringList>

#include <functional>

class TSQLDATA;

// The state and rules of the event editor window: what it loads, which inputs are enabled,
// what the alarm switch fills in, when closing asks, and what saving and deleting write. The
// window holds the widgets and copies their values in and out of `event`.
class EventEditorCore {
public:
    // Fills a new event (key 0) on dateText at timeText, or loads an existing one. False with
    // text 1050 in *error when the event no longer exists: the window must close without
    // showing a blank form. lockMode 1 starts read-only.
    bool Load(TSQLDATA &db, int key, const QString &dateText, const QString &timeText, int lockMode, QString *error);

    EventData event;
    EventCategoryList categories;
    QStringList orderCodes;

    bool IsNew() const { return event.id == 0; }
    bool ReadOnly() const { return m_readOnly; }
    bool MayDelete() const { return m_mayDelete && !IsNew(); }
    bool RightsBoxEnabled() const { return m_rightsBox && !m_readOnly; }
    // Lock mode 1 granted mode 2: editable again when the change right allows it.
    void Unlocked();

    bool TimesEnabled() const { return !event.wholeDay && !m_readOnly; }
    bool AlarmInputsEnabled() const { return event.alarm && !m_readOnly; }
    bool AlarmFileEnabled() const { return AlarmInputsEnabled() && event.alarmType != 0; }

    // The alarm switch: on fills an empty alarm date with the event date, an empty alarm time
    // with the start time, and offers the alarm type of the last save.
    void SetAlarm(bool on);
    static int LastAlarmType();
    static void ResetLastAlarmType();

    // Any input, the category list, the rights box or the address links changed.
    void MarkChanged() { m_changed = true; }
    bool Changed(bool noteModified) const { return m_changed || noteModified; }
    // Closing an unsaved changed window asks text 1027.
    bool AsksOnClose(bool noteModified) const { return !m_saved && Changed(noteModified); }

    // Save: the categories come from the list; the key of a new event is kept, so a second save
    // changes the same record. The error is the text to show (1023, 1024, or the statement and the
    // server's text).
    EventWriteResult Save(TSQLDATA &db);
    // confirm asks text 1026; refused without the delete right (1025).
    EventWriteResult Delete(TSQLDATA &db, const std::function<bool(const QString &)> &confirm);

    // The text of the JU notice sent by "Uložit a poslat JU", and its kind: 5 new, 6 changed.
    QString JuText() const;
    int JuKind() const { return m_wasNew ? 5 : 6; }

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

// "Kopíruje zkrácené názvy z adresáře na začátek názvu události": the title with the short names
// joined by "," in front, then "-". When the title already holds "-", ask(text 1146) answers
// 1 Yes (drop everything up to and including the first "-"), 0 No (keep it), -1 Cancel (the
// title stays as it is). No names: the title stays.
QString TitleWithShortNames(const QString &title, const QStringList &shortNames, const std::function<int(const QString &)> &ask);
QString ShortNamesQuery(const QList<int> &addressKeys);
