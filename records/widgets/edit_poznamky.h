#pragma once
#include "localisation/widgets/formlokalizace.h"
#include "records/noteeditor.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TFrameAdresar;
class TFrame_Prava;
class TFrame_Richedit;
class TSQLDATA;

// The note editor window. The rules are those of NoteEditorCore; the window shows the note,
// reports edits and closes itself after a save or a delete. Windows are kept for reuse by their
// pool: closing hides the window and gives its slot back.
class TEdit_POZNAMKY : public TFormLokalizace<QWidget> {
    Q_OBJECT
public:
    explicit TEdit_POZNAMKY(TSQLDATA &db, QWidget *parent = nullptr);

    // Loads the note (key 0: a new note under parentKey) into the window; false when the note
    // no longer exists (the caller shows text 1050). Open mode 1 disables every input.
    bool Open(int key, int parentKey, const QString &parentPath, int slot, int openMode = 0);
    // A window taken again from the pool: open mode 0, editable, send buttons by the settings.
    void ResetForReuse();
    void SetSendPrograms(const QString &irdaProgram, const QString &sendApplication, const QString &sendCommand);
    bool InUse() const { return m_core.InUse(); }
    NoteEditorCore &Core() { return m_core; }
    // Whether anything shown differs from what was loaded.
    bool Modified() const;

    // TLACITKO_ULOZ: saves and closes; on failure text 1024 and the window stays.
    bool SaveAndClose(bool notice);
    void DeleteNote();
    void ReRead();
    void UnlockNote();

    // Item files of type "P": a file read into this new note (text 1028 or 1029 said, nothing
    // changed, on a refused one), the note written to askItemFilePath's path (a save dialog unless
    // a test answers; empty cancels), and the note sent as "zorva-p" + key + ".zorva" by mail.
    bool ReadItemFile(const QString &path);
    bool WriteItemFile(const QString &path, QString *error);
    std::function<QString()> askItemFilePath;
    bool SaveItemFile();
    bool SendItemFile();
    // "Do události" / "Do úkolů": the main window opens a new event (true) or task for today with
    // the note's name and text; false when none could be opened. Then this note is saved and closes.
    static inline std::function<bool(bool event, const QString &name, const QByteArray &rtf)> copyToItem;
    bool CopyToItem(bool event);

    QLineEdit *Edit_NAZEV;
    QComboBox *ComboBox_Zakazka;
    QLabel *Label_NazevParent, *Label_Vytvoril, *Label_Zmenil;
    TFrame_Prava *Frame_Prava1;
    TFrameAdresar *FrameAdresar1;
    TFrame_Richedit *Frame_Richedit1;
    QToolButton *SB_Save, *SB_SAVE_AND_JU, *SB_Delete, *SB_ReRead, *SB_Odemknout, *SB_SaveZorva, *SB_SendZorva, *SpeedButton1,
        *SB_SendTXTToIRDA, *SB_SendHTMLToIRDA, *SB_SEND_TXT_TO_APPLICATION, *SB_SEND_HTML_TO_APPLICATION, *SB_CopyToUdalost, *SB_CopyToUkoly;

Q_SIGNALS:
    // After a save or a delete: the tree reloads.
    void noteChanged(int key);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showNote();
    void applyInputs();
    void takeInputs();
    bool sendForm(bool html, bool toApplication);
    TSQLDATA &m_db;
    NoteEditorCore m_core;
    bool m_loading = false, m_edited = false, m_closingAfterSave = false;
    QString m_irda, m_sendApplication, m_sendCommand;
};
