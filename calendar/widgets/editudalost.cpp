/*
 * The event editor window: Teditudalost adds the date, time-from, time-to and whole-day inputs and
 * the vCalendar buttons to the shared TItemEditor and keeps the event and its categories in
 * m_core. showEvent_ copies m_core.event into the inputs with loading switched on, and takeInputs
 * copies the inputs back before anything that saves, exports or reads the event. The item hooks
 * (save, delete, reload, unlock, release) hand the work to m_core and the database, while
 * m_lockMode and m_lockedKey track the record lock this window holds.
 */
#include "editudalost.h"

#include "categorylistbox.h"

#include "calendar/eventsend.h"
#include "calendar/vcalendar.h"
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
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
// Auto-raised tool buttons for the export bar, named so they can be found by object name.
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}
}

Teditudalost::Teditudalost(TSQLDATA &db, QWidget *parent) : TItemEditor(db, parent) {
    setObjectName(QStringLiteral("editudalost"));
    setWindowTitle(LangText(1081));
    // The number given to each TMKEDITDC is the one passed to MkEditWiden and MkEditSplit for that
    // field below; they have to stay the same.
    MKEDITDC_DATUM = new TMKEDITDC(3, this);
    MKEDITDC_DATUM->setObjectName(QStringLiteral("MKEDITDC_DATUM"));
    MKEDITDC_OD = new TMKEDITDC(5, this);
    MKEDITDC_OD->setObjectName(QStringLiteral("MKEDITDC_OD"));
    MKEDITDC_DO = new TMKEDITDC(5, this);
    MKEDITDC_DO->setObjectName(QStringLiteral("MKEDITDC_DO"));
    MKEDITDC_DATUM->setFixedWidth(120);
    MKEDITDC_OD->setFixedWidth(75);
    MKEDITDC_DO->setFixedWidth(75);
    ChB_CelyDen = new QCheckBox(QStringLiteral("Celý den"), this);
    ChB_CelyDen->setObjectName(QStringLiteral("ChB_CelyDen"));
    SB_SaveVCS = button(this, "SB_SaveVCS", QStringLiteral("VCS"), QStringLiteral("Uloží záznam do souboru typu VCS"));
    SB_SendVCSToIRDA = button(this, "SB_SendVCSToIRDA", QStringLiteral("VCS IrDA"), QStringLiteral("Odešle záznam typu VCS přes infra port"));
    SB_SendVCSToApplication = button(this, "SB_SendVCSToApplication", QStringLiteral("VCS odeslat"),
                                     QStringLiteral("Odešle data prostřednictvím nastavené aplikace"));
    for (QToolButton *b : {SB_SaveVCS, SB_SendVCSToIRDA, SB_SendVCSToApplication})
        ExportBar()->addWidget(b);

    auto *when = new QHBoxLayout;
    when->addWidget(MKEDITDC_DATUM);
    when->addSpacing(10);
    when->addWidget(new QLabel(QStringLiteral("Od:"), this));
    when->addWidget(MKEDITDC_OD);
    when->addWidget(new QLabel(QStringLiteral("Do:"), this));
    when->addWidget(MKEDITDC_DO);
    when->addSpacing(10);
    when->addWidget(ChB_CelyDen);
    when->addSpacing(10);
    when->addWidget(ChB_Aktivni);
    when->addStretch();
    DatesLayout()->addRow(QStringLiteral("Datum:"), when);
    DatesLayout()->addRow(QStringLiteral("Název:"), Edit_NAZEV);
    auto *order = new QHBoxLayout;
    order->addWidget(ComboBox_Zakazka);
    order->addStretch();
    ComboBox_Zakazka->setMinimumContentsLength(20);
    DatesLayout()->addRow(QStringLiteral("Zakázka:"), order);

    // textEdited fires only for the user's typing, not for setText, so filling the fields never
    // marks the editor as changed.
    const auto edited = [this] { MarkEdited(); };
    connect(MKEDITDC_DATUM, &QLineEdit::textEdited, this, edited);
    connect(MKEDITDC_OD, &QLineEdit::textEdited, this, edited);
    connect(MKEDITDC_DO, &QLineEdit::textEdited, this, edited);
    connect(ChB_CelyDen, &QCheckBox::toggled, this, [this](bool on) {
        // toggled also fires for setChecked during loading, hence the check; wholeDay is written
        // to the event at once so applyEnabled works from the new value.
        if (Loading())
            return;
        MarkEdited();
        m_core.event.wholeDay = on;
        applyEnabled();
    });
    connect(SB_NazvyAdres, &QToolButton::clicked, this, &Teditudalost::CopyShortNames);
    connect(SB_CopyTo, &QToolButton::clicked, this, [this] { CopyToOtherKind(); });
    connect(SB_SaveVCS, &QToolButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QString(), QStringLiteral("udalost.vcs"), QStringLiteral("vCalendar (*.vcs)"));
        if (!path.isEmpty())
            SaveVCalendar(path.endsWith(QLatin1String(".vcs"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".vcs"));
    });
    connect(SB_SendVCSToIRDA, &QToolButton::clicked, this, [this] { SendVCalendar(false); });
    connect(SB_SendVCSToApplication, &QToolButton::clicked, this, [this] { SendVCalendar(true); });
}

bool Teditudalost::Open(int key, const QDate &date, const QTime &time, int slot, int lockMode) {
    m_slot = slot;
    // A new event (key 0) holds no lock; m_lockedKey is set only for an existing key with a lock
    // mode, so releaseItem releases only a lock taken here.
    m_lockMode = key != 0 ? lockMode : 0;
    m_lockedKey = key != 0 && lockMode != 0 ? key : 0;
    // Invalid date or time go to the core as empty texts.
    const QString dateText = date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString();
    const QString timeText = time.isValid() ? time.toString(QStringLiteral("H:mm")) : QString();
    QString error;
    if (!m_core.Load(Db(), key, dateText, timeText, m_lockMode, &error))
        return false;
    SetInUse(true);
    setWindowTitle(LangText(1081) + QStringLiteral(" (") + QString::number(slot) + QLatin1Char(')'));
    showEvent_();
    return true;
}

void Teditudalost::showEvent_() {
    const EventData &e = m_core.event;
    ItemEditorFields f;
    f.title = e.title;
    f.orderCode = e.orderCode;
    f.active = e.active;
    f.alarm = e.alarm;
    f.alarmDate = e.alarmDate;
    f.alarmTime = e.alarmTime;
    f.alarmType = e.alarmType;
    f.alarmFile = e.alarmFile;
    f.readGroup = e.readGroup;
    f.editGroup = e.editGroup;
    f.deleteGroup = e.deleteGroup;
    f.alarmGroup = e.alarmGroup;
    f.adminGroup = e.adminGroup;
    f.createdLabel = e.createdLabel;
    f.editedLabel = e.editedLabel;
    ShowFields(f, m_core.orderCodes, e.note, QStringLiteral("KU"), e.id, m_lockMode == 1);
    // Loading is switched on around the inputs so their handlers ignore the new values;
    // ClearEdited then makes a freshly shown record unchanged, and applyEnabled runs last on the
    // loaded state.
    SetLoading(true);
    MKEDITDC_DATUM->setText(MkEditWiden(e.date, 3));
    MKEDITDC_OD->setText(MkEditWiden(ShortTimeText(e.timeFrom), 5));
    MKEDITDC_DO->setText(MkEditWiden(ShortTimeText(e.timeTo), 5));
    ChB_CelyDen->setChecked(e.wholeDay);
    ListBox_Kategorie->ShowList(m_core.categories);
    SetLoading(false);
    ClearEdited();
    applyEnabled();
}

void Teditudalost::applyEnabled() {
    const bool readOnly = m_core.ReadOnly();
    // Read-only disables date and whole day, while the two time inputs follow TimesEnabled on
    // their own.
    ApplyEnabled(readOnly, m_core.MayDelete(), m_core.RightsBoxEnabled(), !readOnly, m_core.AlarmInputsEnabled(), m_core.AlarmFileEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{MKEDITDC_DATUM, ChB_CelyDen})
        w->setEnabled(!readOnly);
    MKEDITDC_OD->setEnabled(m_core.TimesEnabled());
    MKEDITDC_DO->setEnabled(m_core.TimesEnabled());
    SB_Save->setEnabled(!readOnly);
    SB_SAVE_AND_JU->setEnabled(!readOnly);
    // The send buttons depend only on a configured program, not on read-only.
    SB_SendVCSToIRDA->setEnabled(!IrdaProgram().trimmed().isEmpty());
    SB_SendVCSToApplication->setEnabled(!SendApplication().trimmed().isEmpty());
}

void Teditudalost::takeInputs() {
    EventData &e = m_core.event;
    const ItemEditorFields f = Fields();
    // Split with the same numbers as the inputs were created and widened with.
    e.date = MkEditSplit(MKEDITDC_DATUM->text(), 3).date;
    e.timeFrom = MkEditSplit(MKEDITDC_OD->text(), 5).time;
    e.timeTo = MkEditSplit(MKEDITDC_DO->text(), 5).time;
    e.wholeDay = ChB_CelyDen->isChecked();
    e.title = f.title;
    e.orderCode = f.orderCode;
    e.active = f.active;
    e.alarm = f.alarm;
    e.alarmDate = f.alarmDate;
    e.alarmTime = f.alarmTime;
    e.alarmType = f.alarmType;
    e.alarmFile = f.alarmFile;
    // With the rights box disabled, the rights loaded with the event are kept.
    if (m_core.RightsBoxEnabled()) {
        e.readGroup = f.readGroup;
        e.editGroup = f.editGroup;
        e.deleteGroup = f.deleteGroup;
        e.alarmGroup = f.alarmGroup;
        e.adminGroup = f.adminGroup;
    }
    m_core.categories = ListBox_Kategorie->List();
    // The save batch writes the links as the frame lists them.
    e.addressLinks = FrameAdresar1->AddressIds();
    // The note is taken only when edited or for a new event; otherwise it and its noteModified
    // flag stay as loaded.
    if (Frame_Richedit1->Modified() || m_core.IsNew()) {
        e.note = Frame_Richedit1->SaveRtf();
        e.noteModified = true;
    }
}

void Teditudalost::alarmSwitched(bool on) {
    // The core decides the alarm fields; the inputs then show back what it set.
    m_core.SetAlarm(on);
    const EventData &e = m_core.event;
    ShowAlarm(e.alarm, e.alarmDate, e.alarmTime, e.alarmType);
    applyEnabled();
}

bool Teditudalost::saveItem(bool notice, QString *error) {
    const EventWriteResult r = m_core.Save(Db());
    // On failure nothing is reset, so the user's edits and the modified note stay for another try.
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    Frame_Richedit1->SetModified(false);
    // The address frame learns the id, which a new event receives only in this save.
    FrameAdresar1->Saved(m_core.event.id);
    if (notice)
        AnnounceJuUpdate(Db(), m_core.JuText(), m_core.JuKind(), m_core.event.readGroup, m_core.event.id);
    return true;
}

bool Teditudalost::deleteItem(QString *error, bool *asked) {
    const EventWriteResult r = m_core.Delete(Db(), [asked](const QString &text) {
        *asked = true;
        return prompt().ask(text);
    });
    if (!r.ok)
        *error = r.error;
    return r.ok;
}

bool Teditudalost::reloadItem(QString *error) {
    // A new event has nothing stored to reload, which counts as success.
    if (m_core.IsNew())
        return true;
    if (!m_core.Load(Db(), m_core.event.id, QString(), QString(), m_lockMode, error))
        return false;
    showEvent_();
    return true;
}

bool Teditudalost::unlockItem() {
    // Only a lock of mode 1 on a stored event can be changed to mode 2.
    if (m_lockMode != 1 || m_core.IsNew())
        return false;
    if (!Db().ChangeLockMode(QStringLiteral("KU"), m_core.event.id, 2)) {
        prompt().message(LangText(1120), Prompt::Kind::Error);
        return false;
    }
    // Mode and core change only after the database accepted the new lock mode.
    m_lockMode = 2;
    m_core.Unlocked();
    applyEnabled();
    return true;
}

void Teditudalost::releaseItem() {
    // Only the lock of this window's record goes; other windows keep theirs.
    if (m_lockedKey != 0)
        ReleaseRecordLock(Db(), QStringLiteral("KU"), m_lockedKey);
    // Both are cleared, so a second call releases nothing.
    m_lockedKey = 0;
    m_lockMode = 0;
}

QString Teditudalost::closeQuestion() const { return LangText(1027); }

void Teditudalost::CopyShortNames() {
    // takeInputs first, so the address links are the ones the frame lists now; with none the title
    // is left alone.
    takeInputs();
    if (m_core.event.addressLinks.isEmpty())
        return;
    QStringList names;
    Db().SelectList(ShortNamesQuery(m_core.event.addressLinks), false, names, QStringLiteral("\t"));
    for (QString &n : names)
        n = n.trimmed();
    const QString title = TitleWithShortNames(Edit_NAZEV->text(), names, askYesNoCancel);
    // Marked as changed only when the title really differs.
    if (title != Edit_NAZEV->text()) {
        Edit_NAZEV->setText(title);
        MarkEdited();
    }
}

bool Teditudalost::SaveVCalendar(const QString &path) {
    // The export uses the current inputs, including unsaved ones, and the rich edit's plain text
    // rather than the stored note.
    takeInputs();
    const QString error = ::SaveVCalendar(path, VCalendarText(m_core.event, Frame_Richedit1->PlainText()));
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
    return error.isEmpty();
}

bool Teditudalost::SendVCalendar(bool toApplication) {
    takeInputs();
    // The program follows the target: the send application or the infrared one.
    const QString program = toApplication ? SendApplication() : IrdaProgram();
    const QString error = ::SendVCalendar(toApplication ? VCalendarSend::Application : VCalendarSend::Infrared, m_core.event.id,
                                          VCalendarText(m_core.event, Frame_Richedit1->PlainText()), program, SendCommand());
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
    return error.isEmpty();
}

void Teditudalost::completeCopy(ItemCopy &copy) const {
    // Adds the event's own fields to what FillCommon fills in the other kind of editor.
    copy.date = m_core.event.date;
    copy.timeFrom = m_core.event.timeFrom;
    copy.timeTo = m_core.event.timeTo;
    copy.wholeDay = m_core.event.wholeDay;
}

void Teditudalost::FillFromCopy(const ItemCopy &copy) {
    FillCommon(copy, m_core.orderCodes, QStringLiteral("KU"), m_core.categories);
    SetLoading(true);
    MKEDITDC_DATUM->setText(MkEditWiden(copy.date, 3));
    // An empty start time clears the input instead of widening an empty text; the end time is
    // always widened.
    if (copy.timeFrom.isEmpty())
        MKEDITDC_OD->clear();
    else
        MKEDITDC_OD->setText(MkEditWiden(ShortTimeText(copy.timeFrom), 5));
    MKEDITDC_DO->setText(MkEditWiden(ShortTimeText(copy.timeTo), 5));
    ChB_CelyDen->setChecked(copy.wholeDay);
    // Set in the core too, because the check box's handler ignores the toggle while loading.
    m_core.event.wholeDay = copy.wholeDay;
    SetLoading(false);
    applyEnabled();
}
