/*
 * Edits one task in a window built on TItemEditor, with the task's rules kept in the
 * TaskEditorCore member m_core. Open loads the task through the core and showTask pushes it into
 * the shared inputs and the window's own date and time inputs. takeInputs copies everything back
 * into the core before saveItem or deleteItem hand the work to it. m_lockMode and m_lockedKey
 * carry the record lock from Open through unlockItem to releaseItem, and changes of state end with
 * applyEnabled and showInactiveNotice so the inputs and the notice follow the core.
 */
#include "editukol.h"

#include "categorylistbox.h"

#include "data/prompt.h"
#include "data/sqldata.h"
#include "framework/inputrules.h"
#include "framework/widgets/mkeditdc.h"
#include "localisation/langtext.h"
#include "records/address/widgets/frameadresar.h"
#include "records/ju/jusend.h"
#include "records/notestore.h"
#include "records/widgets/frame_richedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

Teditukol::Teditukol(TSQLDATA &db, QWidget *parent) : TItemEditor(db, parent) {
    setObjectName(QStringLiteral("editukol"));
    setWindowTitle(LangText(1071));
    // The kind number given here, 3 for the date and 5 for the time, is the same one MkEditWiden
    // and MkEditSplit receive for this input in showTask, takeInputs and FillFromCopy.
    MKEDITDC_DATUM = new TMKEDITDC(3, this);
    MKEDITDC_DATUM->setObjectName(QStringLiteral("MKEDITDC_DATUM"));
    MKEDITDC_CAS_DO = new TMKEDITDC(5, this);
    MKEDITDC_CAS_DO->setObjectName(QStringLiteral("MKEDITDC_CAS_DO"));
    MKEDITDC_DATUM->setFixedWidth(120);
    MKEDITDC_CAS_DO->setFixedWidth(75);
    Label_Neaktivni = new QLabel(this);
    Label_Neaktivni->setObjectName(QStringLiteral("Label_Neaktivni"));
    SB_CopyTo->setText(QStringLiteral("Do kalendáře"));
    SB_CopyTo->setToolTip(QStringLiteral("Kopíruje obsah do kalendářní události"));

    auto *when = new QHBoxLayout;
    when->addWidget(MKEDITDC_DATUM);
    when->addWidget(MKEDITDC_CAS_DO);
    when->addSpacing(10);
    when->addWidget(ChB_Aktivni);
    when->addWidget(Label_Neaktivni);
    when->addStretch();
    DatesLayout()->addRow(QStringLiteral("Do kdy má být splněno:"), when);
    DatesLayout()->addRow(QStringLiteral("Název:"), Edit_NAZEV);
    auto *order = new QHBoxLayout;
    order->addWidget(ComboBox_Zakazka);
    order->addStretch();
    ComboBox_Zakazka->setMinimumContentsLength(20);
    DatesLayout()->addRow(QStringLiteral("Zakázka:"), order);

    // textEdited fires only on the user's typing, so the setText calls in showTask and
    // FillFromCopy do not mark the task edited.
    const auto edited = [this] { MarkEdited(); };
    connect(MKEDITDC_DATUM, &QLineEdit::textEdited, this, edited);
    connect(MKEDITDC_CAS_DO, &QLineEdit::textEdited, this, edited);
    // The checkbox writes straight into the core instead of waiting for takeInputs, so the
    // inactive notice is right as soon as the box changes.
    connect(ChB_Aktivni, &QCheckBox::toggled, this, [this](bool on) {
        m_core.task.active = on;
        showInactiveNotice();
    });
    connect(SB_CopyTo, &QToolButton::clicked, this, [this] { CopyToOtherKind(); });
}

bool Teditukol::Open(int key, int slot, int lockMode) {
    m_slot = slot;
    // A new task (key 0) takes no lock, whatever the caller passed. Open(42, 3, 1) gives
    // m_lockMode 1 and m_lockedKey 42, while Open(0, 3, 1) gives 0 and 0, so releaseItem later has
    // nothing to release.
    m_lockMode = key != 0 ? lockMode : 0;
    m_lockedKey = key != 0 && lockMode != 0 ? key : 0;
    QString error;
    // On a failed load the window is not marked in use and nothing is shown, although m_slot and
    // the lock fields are already set.
    if (!m_core.Load(Db(), key, m_lockMode, &error))
        return false;
    SetInUse(true);
    setWindowTitle(LangText(1071) + QStringLiteral(" (") + QString::number(slot) + QLatin1Char(')'));
    showTask();
    return true;
}

void Teditukol::showTask() {
    const TaskData &t = m_core.task;
    ItemEditorFields f;
    f.title = t.title;
    f.orderCode = t.orderCode;
    f.active = t.active;
    f.alarm = t.alarm;
    f.alarmDate = t.alarmDate;
    f.alarmTime = t.alarmTime;
    f.alarmType = t.alarmType;
    f.alarmFile = t.alarmFile;
    f.readGroup = t.readGroup;
    f.editGroup = t.editGroup;
    f.deleteGroup = t.deleteGroup;
    f.alarmGroup = t.alarmGroup;
    f.adminGroup = t.adminGroup;
    f.createdLabel = t.createdLabel;
    f.editedLabel = t.editedLabel;
    ShowFields(f, m_core.orderCodes, t.note, QStringLiteral("UKOLY"), t.id, m_lockMode == 1);
    SetLoading(true);
    MKEDITDC_DATUM->setText(MkEditWiden(t.date, 3));
    MKEDITDC_CAS_DO->setText(MkEditWiden(ShortTimeText(t.timeTo), 5));
    ListBox_Kategorie->ShowList(m_core.categories);
    SetLoading(false);
    // Cleared after every input is filled, so a freshly shown task counts as unedited.
    ClearEdited();
    applyEnabled();
    showInactiveNotice();
}

void Teditukol::showInactiveNotice() {
    Label_Neaktivni->setText(m_core.InactiveNotice());
    // Red when an alarm is set that will not ring.
    Label_Neaktivni->setStyleSheet(m_core.AlarmSilenced() ? QStringLiteral("color: #c00000; font-weight: bold;") : QString());
}

void Teditukol::applyEnabled() {
    const bool readOnly = m_core.ReadOnly();
    // The address links of a task, like its rights, need the administer right too.
    ApplyEnabled(readOnly, m_core.MayDelete(), m_core.RightsBoxEnabled(), m_core.AddressLinksEnabled(), m_core.AlarmInputsEnabled(),
                 m_core.AlarmFileEnabled());
    MKEDITDC_DATUM->setEnabled(!readOnly);
    MKEDITDC_CAS_DO->setEnabled(!readOnly);
}

void Teditukol::takeInputs() {
    TaskData &t = m_core.task;
    const ItemEditorFields f = Fields();
    t.date = MkEditSplit(MKEDITDC_DATUM->text(), 3).date;
    t.timeTo = MkEditSplit(MKEDITDC_CAS_DO->text(), 5).time;
    t.title = f.title;
    t.orderCode = f.orderCode;
    t.active = f.active;
    t.alarm = f.alarm;
    t.alarmDate = f.alarmDate;
    t.alarmTime = f.alarmTime;
    t.alarmType = f.alarmType;
    t.alarmFile = f.alarmFile;
    // When the rights box is disabled, the groups loaded with the task stay in the core, so
    // whatever the disabled inputs show never overwrites them.
    if (m_core.RightsBoxEnabled()) {
        t.readGroup = f.readGroup;
        t.editGroup = f.editGroup;
        t.deleteGroup = f.deleteGroup;
        t.alarmGroup = f.alarmGroup;
        t.adminGroup = f.adminGroup;
    }
    m_core.categories = ListBox_Kategorie->List();
    // The save batch writes the links as the frame lists them.
    t.addressLinks = FrameAdresar1->AddressIds();
    // The note is written only when the editor reports a change or the task is new; otherwise
    // t.note and noteModified keep what the core already holds.
    if (Frame_Richedit1->Modified() || m_core.IsNew()) {
        t.note = Frame_Richedit1->SaveRtf();
        t.noteModified = true;
    }
}

void Teditukol::alarmSwitched(bool on) {
    // The core decides what switching the alarm does to its date, time and type, and that result
    // is shown back instead of the inputs' own values.
    m_core.SetAlarm(on);
    const TaskData &t = m_core.task;
    ShowAlarm(t.alarm, t.alarmDate, t.alarmTime, t.alarmType);
    applyEnabled();
    showInactiveNotice();
}

bool Teditukol::saveItem(bool notice, QString *error) {
    const EventWriteResult r = m_core.Save(Db());
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    // Cleared only after a successful save, so the next takeInputs does not mark an unchanged note
    // for writing again.
    Frame_Richedit1->SetModified(false);
    FrameAdresar1->Saved(m_core.task.id);
    if (notice)
        AnnounceJuUpdate(Db(), m_core.JuText(), m_core.JuKind(), m_core.task.readGroup, m_core.task.id);
    return true;
}

bool Teditukol::deleteItem(QString *error, bool *asked) {
    // asked becomes true only if the core actually calls the question, so the caller can tell
    // whether the user was asked.
    const EventWriteResult r = m_core.Delete(Db(), [asked](const QString &text) {
        *asked = true;
        return prompt().ask(text);
    });
    if (!r.ok)
        *error = r.error;
    return r.ok;
}

bool Teditukol::reloadItem(QString *error) {
    if (m_core.IsNew())
        return true;
    // Reloads under the current lock mode, which unlockItem may have changed from 1 to 2.
    if (!m_core.Load(Db(), m_core.task.id, m_lockMode, error))
        return false;
    showTask();
    return true;
}

bool Teditukol::unlockItem() {
    if (m_lockMode != 1 || m_core.IsNew())
        return false;
    if (!Db().ChangeLockMode(QStringLiteral("UKOLY"), m_core.task.id, 2)) {
        prompt().message(LangText(1120), Prompt::Kind::Error);
        return false;
    }
    // m_lockedKey is left as it is, so releaseItem still releases the lock on this record.
    m_lockMode = 2;
    m_core.Unlocked();
    applyEnabled();
    return true;
}

void Teditukol::releaseItem() {
    // Only a lock taken in Open is released, and resetting both fields makes a second call do
    // nothing.
    if (m_lockedKey != 0)
        ReleaseRecordLock(Db(), QStringLiteral("UKOLY"), m_lockedKey);
    m_lockedKey = 0;
    m_lockMode = 0;
}

QString Teditukol::closeQuestion() const { return LangText(1045); }

void Teditukol::completeCopy(ItemCopy &copy) const {
    copy.date = m_core.task.date;
    copy.timeTo = m_core.task.timeTo;
}

void Teditukol::FillFromCopy(const ItemCopy &copy) {
    FillCommon(copy, m_core.orderCodes, QStringLiteral("UKOLY"), m_core.categories);
    SetLoading(true);
    MKEDITDC_DATUM->setText(MkEditWiden(copy.date, 3));
    MKEDITDC_CAS_DO->setText(MkEditWiden(ShortTimeText(copy.timeTo), 5));
    SetLoading(false);
    applyEnabled();
    showInactiveNotice();
}
