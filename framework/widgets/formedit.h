#pragma once
#include "app/core/editorpool.h"
#include "framework/editrecord.h"

#include <QDialog>
#include <QList>
#include <QComboBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TFrame_Prava;
class TFrame_Richedit;
class TFrameStringGrid;

// The Code 128 bars of a bar-code field; a double-click prints them at half size.
class TBarCodeView : public QWidget {
    Q_OBJECT
public:
    explicit TBarCodeView(QWidget *parent = nullptr);
    void setValue(const QString &digits);
    const QVector<bool> &modules() const { return m_modules; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QVector<bool> m_modules;
    QString m_value;
};

// The generic record editor: one label and one control per field of an edit definition, placed
// where the definition says, with the optional parts it switches on. The rules are the core's
// (EditRecordCore); the window shows its values and hands typing back to it.
class TFormEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormEdit(TSQLDATA &db, int slot = 0, QWidget *parent = nullptr);
    ~TFormEdit() override;

    // Applies the definition (opening) and loads the record; false (after a message) when the
    // record cannot be shown. Nothing is shown yet.
    bool OpenDefinition(EditOpening opening);
    // The same for any table by name (the SQL console's generic editor).
    bool OpenTable(const QString &table, int recordId);
    bool inUse() const { return m_inUse; }
    // Closes without saving and without asking.
    void Release();

    EditRecordCore &core() { return m_core; }
    // Where "ISDOC" writes an invoice (a suggested file name in); the save dialog when unset.
    std::function<QString(const QString &suggested)> isdocPath;
    QWidget *control(int field) const { return m_controls.value(field); }
    QLabel *label(int field) const { return m_labels.value(field); }
    QToolButton *button(const QString &objectName) const;
    TFrameStringGrid *detailList() const { return m_detail; }
    QSpinBox *intervalSpin() const { return m_interval; }
    QLabel *computedLabel(int i) const { return m_computed.value(i); }
    // The INI file whose "EDIT_TABLE_" sections hold layouts kept per table (the program's own).
    static void SetLayoutFile(const QString &path);
    static QString LayoutFile();
    // The design menu's four entries ("Export systém", "Export do INI", "Uložení do INI",
    // "Nastavení standardních hodnot"); the exports' text is returned as shown.
    QString DesignExport(bool system);
    bool DesignSave();
    void DesignDefaults();
    // The text a field shows (a list its chosen item's text).
    QString displayText(int field) const;

    bool Save(bool close);
    void Reload();
    void DeleteRecord();
    void Unlock();
    void Compute();
    // Asks where the main window's switchboard is: new rows of the detail list and opened rows.
    std::function<bool(int message, int first, int second)> notifyHandler;
    // The chosen line of the offered invoice texts (−1: none); a list dialog when not set.
    std::function<int(const QStringList &lines)> chooseText;

    // The events overview of the order in the overview field (SB_PrehledUdalosti); the main
    // window shows it. Unset: the overview is not there.
    std::function<void(const QString &order)> orderOverview;
    void ShowOrderOverview();
    // The address book editor for the address chosen in an address list (a new one when none is):
    // on coming back the lists are read again and a new address is chosen.
    void OpenAddressOf(int field);
    // Item files of the definition's export type: a file read into the shown record (text 1028 or
    // 1029 said, nothing changed, on a refused one); "Uloží záznam do souboru typu ZORVA" to the
    // path askItemFilePath gives (a save dialog unless a test answers; empty cancels); copy button
    // n (1..5): the record as an item file of the button's type, its mapping applied, opened by the
    // main window's openItemFile in a new editor, the file deleted, then this record saved and closed.
    bool ReadItemFile(const QString &path);
    bool SaveItemFile();
    bool CopyToItem(int n);
    std::function<QString()> askItemFilePath;
    static inline std::function<bool(const QString &path)> openItemFile;

    // Esc and the window's close: unsaved changes ask "Chcete data uložit ?" first.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void clearControls();
    QWidget *makeControl(int i);
    void showValues();
    void takeValue(int i);
    void applyReadOnly();
    void refreshComputed();
    void notAvailable(const QString &what);
    void pickTreePairs(int field, QLineEdit *edit);
    void addressEditorClosed();
    void printTemplate(bool andClose);
    void editTemplate();
    // The QR payment code of an issued or proforma invoice, shown beside its fields.
    void refreshPaymentCode();
    QString paymentText(QString *error = nullptr) const;
    void exportIsdoc();
    // False when the user wants to save and the save failed: the window stays.
    bool mayClose();

    TSQLDATA &m_db;
    EditRecordCore m_core;
    int m_slot = 0;
    bool m_inUse = false;
    bool m_loading = false;
    bool m_locked = false; // holding the record lock for editing (network mode)
    QWidget *m_toolbar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_area = nullptr;
    QList<QWidget *> m_controls;
    QList<QLabel *> m_labels;
    QList<QLabel *> m_computed;
    QList<TBarCodeView *> m_barCodes;
    QGroupBox *m_rightsBox = nullptr;
    TFrame_Prava *m_rights = nullptr;
    QGroupBox *m_auditBox = nullptr;
    QLabel *m_created = nullptr;
    QLabel *m_changed = nullptr;
    TFrame_Richedit *m_note = nullptr;
    QGroupBox *m_detailBox = nullptr;
    TFrameStringGrid *m_detail = nullptr;
    QSpinBox *m_interval = nullptr;
    // The address list whose address is open in the address book, and the newest address then.
    int m_addressField = -1;
    int m_addressWatermark = 0;
    bool m_addressWasNew = false;
    QTimer m_popupTimer;
    bool m_openedByPress = false;
    QPointer<QComboBox> m_popupCombo;
    QLabel *m_paymentCode = nullptr;
};

// A TFormEdit as the main window's pool of 100 holds it.
class PooledFormEdit : public PooledEditor {
public:
    PooledFormEdit(TSQLDATA &db, int slot, QWidget *parent);
    ~PooledFormEdit() override;
    void open(const EditorRequest &request) override;
    bool inUse() const override;
    void release() override;
    TFormEdit *window() const { return m_window.get(); }
    std::function<bool(int, int, int)> notifyHandler;
    std::function<void(const QString &order)> orderOverview;

private:
    std::unique_ptr<TFormEdit> m_window;
};
