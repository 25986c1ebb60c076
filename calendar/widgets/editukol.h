#pragma once
#include "itemeditor.h"

#include "calendar/taskeditor.h"

class QLabel;

// The task editor window ("Zorva - editace úkolu"). The rules are those of TaskEditorCore; the
// window shows the task, copies the inputs into the core for a save, and says plainly when the
// task is inactive, since an inactive task's alarm never rings.
class Teditukol : public TItemEditor {
    Q_OBJECT
public:
    explicit Teditukol(TSQLDATA &db, QWidget *parent = nullptr);

    // A new task (key 0, every input empty, inactive) or the stored task. False when the task no
    // longer exists. lockMode is the record lock the pool took: 1 opens read-only.
    bool Open(int key, int slot, int lockMode);
    TaskEditorCore &Core() { return m_core; }
    int Slot() const { return m_slot; }

    TMKEDITDC *MKEDITDC_DATUM, *MKEDITDC_CAS_DO;
    // Beside "Aktivní": what an inactive task means.
    QLabel *Label_Neaktivni;

protected:
    bool reloadItem(QString *error) override;
    bool saveItem(bool notice, QString *error) override;
    bool deleteItem(QString *error, bool *asked) override;
    bool unlockItem() override;
    void releaseItem() override;
    int itemKey() const override { return m_core.task.id; }
    QString closeQuestion() const override;
    void alarmSwitched(bool on) override;
    void takeInputs() override;
    QString itemType() const override { return QStringLiteral("U"); }
    void completeCopy(ItemCopy &copy) const override;

public:
    void FillFromCopy(const ItemCopy &copy) override;

private:
    void showTask();
    void applyEnabled();
    void showInactiveNotice();
    TaskEditorCore m_core;
    int m_slot = 0;
    int m_lockMode = 0;
    int m_lockedKey = 0;
};
