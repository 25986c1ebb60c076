#pragma once
#include "calendar/eventcategorylist.h"
#include "data/configuration.h"
#include "localisation/widgets/formlokalizace.h"
#include "records/address/addresseditor.h"
#include "records/address/addresstemplate.h"

#include <QMap>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;
class TFrame_Prava;
class TFrame_Richedit;
class TFrame_SouboryB;
class TSQLDATA;

// The address editor window. The rules are those of AddressEditorCore; the window shows the
// address, reports edits, checks the identifiers as they are typed and closes itself after a
// save or a delete. Windows are kept for reuse by their pool: closing hides the window and gives
// its slot back.
class Tedit_UZIVATEL_ZAKL : public TFormLokalizace<QWidget> {
    Q_OBJECT
public:
    explicit Tedit_UZIVATEL_ZAKL(TSQLDATA &db, QWidget *parent = nullptr);

    // The programs of dialling and sending and the register look-ups (PHONE, IRDA,
    // SEND_APPLICATION, WWW_INFO).
    void SetConfiguration(const Configuration &config);
    // Loads the address (key 0: a new one) in open mode 0, 1 (viewing until unlocked) or 2; false
    // when it no longer exists (the caller shows text 1050).
    bool Open(int key, int slot, int openMode = 0);
    bool InUse() const { return m_inUse; }
    int Slot() const { return m_slot; }
    AddressEditorCore &Core() { return m_core; }
    // Whether anything shown differs from what was loaded.
    bool Modified() const;
    // The address as the inputs hold it now, saved or not (templates print this).
    AddressData CurrentAddress() const;

    // TLACITKO_ULOZ: saves and closes; on failure the reason, text 1024, and the window stays.
    bool SaveAndClose(bool notice);
    void DeleteAddress();
    void ReRead();
    void UnlockAddress();
    // Gives the slot back without saving or asking (a refused lock).
    void Release();
    // Colours the three identifiers and enables the register links.
    void CheckIdentifiers();

    // The buttons of the contacts, exports and templates, callable without their dialogs.
    void SendMail(int which);       // 1 or 2
    void OpenWeb(int which);        // 1 or 2
    void Dial(const QString &number);
    void OpenRegister(bool dic);    // the "i" beside IČO or DIČ
    void SaveVCard(const QString &path);
    // Item files of type "A": a file read into this new address (text 1028 or 1029 said, nothing
    // changed, on a refused one), the inputs written to a file, and the address sent by mail as
    // "zorva-a" + key + ".zorva".
    bool ReadItemFile(const QString &path);
    bool SaveItemFile(const QString &path);
    bool SendItemFile();
    void SendVCard(bool toApplication);
    // Fills the template at path with the inputs' values: preview shows it, otherwise it prints.
    void PrintTemplate(const QString &path, bool preview);
    void EditTemplate(const QString &path);

    // The file dialogs (open or save, with a filter such as "*.rtf"); empty when cancelled. Tests
    // replace it.
    std::function<QString(bool save, const QString &filter, const QString &suffix)> askFileName;
    // "Nová událost" / "Nový úkol": the main window opens a new event or task editor with this
    // address in its address links; false when no editor could be opened.
    static inline std::function<bool(int addressId)> openNewLinkedEvent;
    static inline std::function<bool(int addressId)> openNewLinkedTask;
    // The events overview of this address (the main window's).
    static inline std::function<bool(int addressId)> openOverview;
    // Shows the filled template (modal) or prints it under the window's caption. Tests replace them.
    std::function<void(const QByteArray &rtf)> previewTemplate;
    std::function<void(const QByteArray &rtf, const QString &title)> printTemplate;
    // The template editor: the text editor window with the template and its insert fields.
    std::function<void(const QByteArray &rtf, const QList<AddressTemplateInsertField> &fields)> editTemplate;

    QMap<QString, QLineEdit *> edits;  // by column, the combos' line edits included
    QLineEdit *Edit_NAZEV, *Edit_NAZEV2, *Edit_NAZEV_ZKRACENY, *Edit_JMENO, *Edit_PRIJMENI, *Edit_Funkce, *Edit_ULICE, *Edit_MESTO,
        *Edit_PSC, *Edit_EMAIL1, *Edit_EMAIL2, *Edit_TELEFON1, *Edit_TELEFON2, *Edit_MOBIL1, *Edit_MOBIL2, *Edit_FAX1, *Edit_WWW1,
        *Edit_WWW2, *Edit_ICO, *Edit_DIC, *Edit_BU_UCET, *Edit_BU_BANKA;
    QComboBox *CB_TITUL, *CB_ZA_PRIJMENIM, *CB_STAT;
    QLabel *Label_Vytvoril, *Label_Zmenil;
    QListWidget *CheckListBox_Kategorie;
    TFrame_Prava *Frame_Prava1;
    TFrame_Richedit *Frame_Richedit1;
    TFrame_SouboryB *Frame_SouboryB1;
    QTabWidget *PageControl1;
    QToolButton *SB_Save, *SB_SaveAndJU, *SB_delete, *SB_ZnovuNacist, *SB_Odemknout, *SB_NewKU, *SB_NewUkol, *SB_PrehledUdalosti,
        *SB_SAVE_ZORVA, *SB_SEND_ZORVA, *SB_SAVE_VCS, *SB_SAVE_VCF_TO_INFRA, *SB_SEND_TO_APPLICATION, *SB_PRINT, *SB_PRINT_AND_EXIT,
        *SB_RTF_PRINT_EDIT, *SB_SENDMAIL1, *SB_SENDMAIL2, *SB_WWW1, *SB_WWW2, *SB_Telefon1, *SB_Telefon2, *SB_Mobil1, *SB_Mobil2,
        *SB_ICO_INFO, *SB_DIC_INFO;

Q_SIGNALS:
    // After a save or a delete (lists reload).
    void addressChanged(int key);
    // The window closed and gave its slot back.
    void released();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildInputs();
    void showAddress();
    void showCategories();
    void applyInputs();
    void takeInputs();
    void edited();
    bool saveWithMessages();
    void closeAfter();
    QString caption() const;
    TSQLDATA &m_db;
    AddressEditorCore m_core;
    EventCategoryList m_categories;
    Configuration m_config;
    AddressIdentifierStates m_identifiers;
    int m_slot = 0;
    bool m_inUse = false, m_loading = false, m_categoriesChanged = false, m_closingAfterSave = false;
};
