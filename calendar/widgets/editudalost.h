#pragma once
#include "itemeditor.h"

#include "calendar/eventeditor.h"

#include <QDate>
#include <QTime>

class QCheckBox;

// The event editor window. The rules are those of EventEditorCore; the window shows the event,
// copies the inputs into the core for a save, and offers the vCalendar exports.
class Teditudalost : public TItemEditor {
    Q_OBJECT
public:
    explicit Teditudalost(TSQLDATA &db, QWidget *parent = nullptr);

    // A new event (key 0) on the date, at the time when it is valid, or the stored event. False
    // when the event no longer exists (the caller shows text 1050 and the slot is free again).
    // lockMode is the record lock the pool took: 1 opens read-only with the unlock button.
    bool Open(int key, const QDate &date, const QTime &time, int slot, int lockMode);
    EventEditorCore &Core() { return m_core; }
    int Slot() const { return m_slot; }

    // "Kopíruje zkrácené názvy z adresáře na začátek názvu události".
    void CopyShortNames();
    // The vCalendar file: saved where the user chooses, or handed to a configured program.
    bool SaveVCalendar(const QString &path);
    bool SendVCalendar(bool toApplication);

    TMKEDITDC *MKEDITDC_DATUM, *MKEDITDC_OD, *MKEDITDC_DO;
    QCheckBox *ChB_CelyDen;
    QToolButton *SB_SaveVCS, *SB_SendVCSToIRDA, *SB_SendVCSToApplication;

protected:
    bool reloadItem(QString *error) override;
    bool saveItem(bool notice, QString *error) override;
    bool deleteItem(QString *error, bool *asked) override;
    bool unlockItem() override;
    void releaseItem() override;
    int itemKey() const override { return m_core.event.id; }
    QString closeQuestion() const override;
    void alarmSwitched(bool on) override;
    void takeInputs() override;
    QString itemType() const override { return QStringLiteral("KU"); }
    void completeCopy(ItemCopy &copy) const override;

public:
    void FillFromCopy(const ItemCopy &copy) override;

private:
    void showEvent_();
    void applyEnabled();
    EventEditorCore m_core;
    int m_slot = 0;
    int m_lockMode = 0;
    int m_lockedKey = 0;
};
