#pragma once
#include "exchange/webexport/webexport.h"

#include <QDialog>
#include <QPair>

#include <functional>

class IniFile;
class TSQLDATA;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Export dat": the goods catalogue to the web shop, sent to its database or saved as a script.
class TFormExport : public QDialog {
    Q_OBJECT
public:
    TFormExport(TSQLDATA &db, const IniFile &ini, QWidget *parent = nullptr);

    // The store choice (all stores offered, all chosen): the chosen ids; an empty list or a
    // cancelled dialog exports every store. Tests replace it.
    std::function<QList<int>(const QList<QPair<int, QString>> &stores)> chooseStores;
    // The file of "Do skriptu"; empty: nothing saved. Tests replace it.
    std::function<QString()> chooseScriptFile;

    QComboBox *CB_Cil;
    QRadioButton *RB_NaWeb;
    QRadioButton *RB_DoSkriptu;
    QCheckBox *ChB_Zkracene;
    QCheckBox *CB_POUZIT_FTP_TUNNEL;
    QPushButton *btnTestSpojeni;
    QPushButton *btn1;
    QPushButton *btn2;
    QPushButton *btn3;
    QPushButton *btn4;
    QPushButton *btnCancel;
    QPlainTextEdit *Memo;
    QProgressBar *pbJednotlivy;
    QProgressBar *pbCelkem;

    WebTargetSettings currentTarget() const;
    const WebExportResult &lastResult() const { return m_result; }

public Q_SLOTS:
    void btnTestSpojeniClick();
    void btn4Click();

private:
    void targetChanged();
    bool progress(const WebProgress &p, bool sending);

    TSQLDATA &m_db;
    WebTargetSettings m_targets[2];
    WebExportResult m_result;
    bool m_running = false;
    bool m_cancel = false;
};

// Opens the window modally (one at a time).
void ShowWebExport(QWidget *parent, TSQLDATA &db, const IniFile &ini);
