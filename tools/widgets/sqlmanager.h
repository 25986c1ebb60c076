#pragma once
#include "data/backup.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class TFrameStringGrid;
class TSQLDATA;

// "Zorva - Přímá práce s SQL": the administrator's direct access to the database — any table in
// the browse grid, statements, queries, script files, the structure — and its backup and restore.
class TPagesDlgSQLMANAGER : public QDialog {
    Q_OBJECT
public:
    TPagesDlgSQLMANAGER(TSQLDATA &db, const DatabaseBackup::Login &login, QWidget *parent = nullptr);

    // Opens a row of the browsed table in the record editor (message 1246); false when none can.
    std::function<bool(const QString &table, int key)> openRecord;

    QTabWidget *pages = nullptr;
    QComboBox *ComboBox_Tabulky = nullptr;
    QPushButton *Button_Browse = nullptr;
    TFrameStringGrid *Grid = nullptr;
    QComboBox *ComboBox_SQL = nullptr;
    QPushButton *Button_RunSQL = nullptr;
    QComboBox *ComboBox_Select = nullptr;
    QPushButton *Button_RunSelect = nullptr;
    QTableWidget *StringGrid_Select = nullptr;
    QPlainTextEdit *Memo_Struktura = nullptr;
    QTreeWidget *Tree_Struktura = nullptr;
    QPlainTextEdit *Memo_Zaloha = nullptr;

    // The buttons' work, callable without dialogs; each returns what the window shows.
    QString browse(const QString &table);
    QString runStatement(const QString &sql);
    QString runSelect(const QString &sql);
    QString runScript(const QString &path, bool encoded);
    QString encodeScript(const QString &source, const QString &target);
    void showMetadata(int kind);
    void fillTree();
    QString backupTo(const QString &file);
    QString restoreTo(const QString &file, const QString &newDatabase);

private:
    void buildBrowsePage();
    void buildStatementPage();
    void buildSelectPage();
    void buildStructurePage();
    void buildTreePage();
    void buildBackupPage();
    void showResult(const QString &error, const QString &done);
    DatabaseBackup::Progress progressFor(const QString &title);

    TSQLDATA &m_db;
    DatabaseBackup::Login m_login;
    QString m_browsedTable;
};
