#pragma once
#include "records/attachedfiles.h"

#include <QFrame>
#include <QListWidget>

#include <functional>

class QToolButton;
class TSQLDATA;

// The list of attached files: wide entries are drawn right-aligned so that the end of the name
// stays visible; the hint is the full path.
class AttachedFileList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
};

// Files attached to a record (table SOUBOR) of a target kind; the address editor uses kind 1.
class TFrame_SouboryB : public QFrame {
    Q_OBJECT
public:
    explicit TFrame_SouboryB(TSQLDATA &db, QWidget *parent = nullptr);

    // An unsaved owner (targetId 0) gets an empty list and no buttons. Read-only keeps only
    // "open".
    void Load(int target, int targetId, bool readOnly);
    const QList<AttachedFile> &Files() const { return m_files; }

    // The button actions without their file dialogs (the dialogs call these).
    bool AddFiles(const QStringList &paths, const QStringList &descriptions = {});
    bool EditDescription();  // SB_EDITACE on the selected entry
    bool DeleteLink();       // SB_Vymazat on the selected entry
    bool OpenSelected();     // SB_OTEVRIT and the double click
    // "New document": an empty OpenDocument text (or spreadsheet) file at path, attached.
    bool NewDocument(const QString &path, bool spreadsheet);

    // The input box of the description (texts 1074 and 1075); returns the default when
    // cancelled. Tests replace it.
    std::function<QString(const QString &current)> askDescription;

    AttachedFileList *ListBox1;
    QToolButton *SB_NEW_SOUBOR, *SB_Vymazat, *SB_EDITACE, *SB_OTEVRIT, *SB_NEWWORD, *SB_NEWEXCEL;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int selectedRow() const;
    void reload();
    void newDocumentClicked(bool spreadsheet);
    TSQLDATA &m_db;
    int m_target = 0, m_targetId = 0;
    bool m_readOnly = false;
    QList<AttachedFile> m_files;
};
