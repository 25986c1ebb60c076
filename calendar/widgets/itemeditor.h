#pragma once
#include "calendar/eventcategorylist.h"
#include "localisation/widgets/formlokalizace.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class TCategoryListBox;
class TFrameAdresar;
class TFrame_Prava;
class TFrame_Richedit;
class TMKEDITDC;
class TSQLDATA;

// What the event and the task editor have in common, as the inputs show it.
struct ItemEditorFields {
    QString title;
    QString orderCode;
    bool active = true;
    bool alarm = false;
    QString alarmDate;  // D.M.YYYY or empty
    QString alarmTime;  // H:MM or empty
    int alarmType = 0;  // 0 "Dialog", 1 "Dialog + Zvuk", 2 "Pouze zvuk", 3 "Spustit soubor"
    QString alarmFile;
    int readGroup = 0, editGroup = 0, deleteGroup = 0, alarmGroup = 0, adminGroup = 0;
    QString createdLabel = QStringLiteral("?");
    QString editedLabel = QStringLiteral("?");
};

// What "Do úkolů" and "Do kalendáře" carry from one kind of editor to a new one of the other: the
// task's due date and time become the event's date and end time (the event has no start time),
// and the other way round.
struct ItemCopy {
    ItemEditorFields fields;
    QString date;    // D.M.YYYY
    QString timeFrom;  // an event's start (an item file carries it), else empty
    QString timeTo;  // H:MM or empty
    bool wholeDay = false;
    QByteArray note;
    QList<EventCategoryLink> categories;
    QList<int> addressIds;
};

// The window part the event editor shares with the task editor: the tool bar, the title and
// order code, "Aktivní", the alarm inputs with their file browse and test buttons, the category
// list, the rights, the place of the address links, the note and the creator and changer labels,
// and the closing question. A subclass puts its own date and time inputs into DatesLayout(),
// keeps its core object and answers the hooks below. Windows are kept by their pool: closing
// hides the window and gives its slot back.
class TItemEditor : public TFormLokalizace<QWidget> {
    Q_OBJECT
public:
    explicit TItemEditor(TSQLDATA &db, QWidget *parent = nullptr);

    bool InUse() const { return m_inUse; }
    // Whether anything shown differs from what was loaded.
    bool Modified() const;
    // The configured infrared and sending programs (the send buttons follow them).
    void SetSendPrograms(const QString &irdaProgram, const QString &sendApplication, const QString &sendCommand);

    // "Uložit" and "Uložit a poslat JU": save, and close after a good save.
    bool SaveAndClose(bool notice);
    void DeleteItem();
    void ReRead();
    void UnlockItem();
    // The file test button: plays a sound for types 1 and 2, opens the file for type 3.
    void TestAlarmFile();

    // The main window's OpenItemFile (path, with rich text), not silent: the copy to the other
    // kind goes through it. False when no editor could be opened (the pool is full, or the file was
    // refused), and the source then stays open and unsaved.
    static inline std::function<bool(const QString &path, bool withRtf)> openItemFile;
    // A new item's inputs filled from a copy; the item counts as edited.
    virtual void FillFromCopy(const ItemCopy &copy) = 0;
    // "Do úkolů" / "Do kalendáře": this item written to a temporary item file of the other kind
    // (the note's formatting beside it), opened in a new editor of that kind, the files deleted;
    // then this item is saved and its window closes (a failed save is said and the window stays).
    bool CopyToOtherKind();

    // Item files: what the inputs show written as this kind (or as type), and a file read into
    // this new item (text 1028 or 1029 said, nothing changed, on a refused file).
    bool WriteItemFile(const QString &path, const QString &type, bool withRtf, QString *error);
    bool ReadItemFile(const QString &path, bool withRtf);
    // "Uloží záznam do souboru typu ZORVA" to the path askItemFilePath gives (a save dialog unless a
    // test answers; empty cancels), and "Odešle záznam ve tvaru .zorva emailem".
    std::function<QString()> askItemFilePath;
    bool SaveItemFile();
    bool SendItemFile();

    // Yes (1) / No (0) / Cancel (-1) questions; a dialog unless a test answers in its place.
    std::function<int(const QString &text)> askYesNoCancel;
    // The sound of the alarm test. The desktop's player by default (the desktop opener, which
    // returns at once): the program has no sound output of its own yet.
    std::function<bool(const QString &file)> playSound;

    QToolButton *SB_Save, *SB_SAVE_AND_JU, *SB_Delete, *SB_ReRead, *SB_Odemknout, *SB_NazvyAdres, *SB_SaveZorva, *SB_SendZorva,
        *SB_CopyTo;
    QLineEdit *Edit_NAZEV;
    QComboBox *ComboBox_Zakazka;
    QCheckBox *ChB_Aktivni;
    QCheckBox *ChB_Alarm;
    TMKEDITDC *MKEDITDC_AlarmDatum, *MKEDITDC_AlarmCas;
    QComboBox *CB_AlarmTyp;
    QLineEdit *Edit_AlarmAkce;
    QToolButton *SB_AlarmSoubor, *SB_AlarmTest;
    TCategoryListBox *ListBox_Kategorie;
    TFrame_Prava *Frame_Prava1;
    TFrame_Richedit *Frame_Richedit1;
    // The linked addresses; the kind's save batch writes them.
    TFrameAdresar *FrameAdresar1;
    QLabel *Label_Vytvoril, *Label_Zmenil;

Q_SIGNALS:
    // After a save or a delete: the views reload.
    void itemChanged(int key);

protected:
    // The hooks of the kind: load again, save, delete, unlock, release the slot, the question
    // on closing, and what the alarm switch fills in.
    virtual bool reloadItem(QString *error) = 0;
    virtual bool saveItem(bool notice, QString *error) = 0;  // the window's inputs are already in the core
    virtual bool deleteItem(QString *error, bool *asked) = 0;
    virtual bool unlockItem() = 0;
    virtual void releaseItem() = 0;
    virtual int itemKey() const = 0;
    virtual QString closeQuestion() const = 0;
    virtual void alarmSwitched(bool on) = 0;
    virtual void takeInputs() = 0;

    // The dates group of the subclass, in the upper left corner.
    QFormLayout *DatesLayout() const { return m_dates; }
    // The export buttons of the tool bar; the kind adds its own.
    QHBoxLayout *ExportBar() const { return m_exportBar; }
    const QString &IrdaProgram() const { return m_irda; }
    const QString &SendApplication() const { return m_sendApplication; }
    const QString &SendCommand() const { return m_sendCommand; }
    TSQLDATA &Db() const { return m_db; }
    void SetInUse(bool inUse) { m_inUse = inUse; }

    // The copy of what the inputs show, the kind's own date and end time added by the caller.
    ItemCopy CopyOfInputs() const;
    // The common part of FillFromCopy, for a window just opened on a new item.
    void FillCommon(const ItemCopy &copy, const QStringList &orderCodes, const QString &linkName, EventCategoryList categories);
    // The kind's item type: "KU" or "U"; a copy goes to the other one.
    virtual QString itemType() const = 0;
    // Adds the kind's date and end time to a copy of its inputs.
    virtual void completeCopy(ItemCopy &copy) const = 0;

    // The common inputs in and out, and their enabled state.
    // linkName is the address-link frame's owner table ("KU", "UKOLY").
    void ShowFields(const ItemEditorFields &fields, const QStringList &orderCodes, const QByteArray &note, const QString &linkName,
                    int key, bool lockMode1);
    ItemEditorFields Fields() const;
    void ApplyEnabled(bool readOnly, bool mayDelete, bool rightsBox, bool linksEditable, bool alarmInputs, bool alarmFile);
    void ShowAlarm(bool on, const QString &date, const QString &time, int type);
    // Loading fills the inputs without counting as an edit.
    bool Loading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }
    void MarkEdited();
    void ClearEdited();
    void closeEvent(QCloseEvent *event) override;

private:
    void browseAlarmFile();
    TSQLDATA &m_db;
    QFormLayout *m_dates;
    QHBoxLayout *m_exportBar;
    QString m_irda, m_sendApplication, m_sendCommand;
    bool m_inUse = false;
    bool m_loading = false, m_edited = false, m_closingAfterSave = false, m_saved = false;
};

// Time inputs show hours and minutes; stored times carry seconds.
QString ShortTimeText(const QString &time);
