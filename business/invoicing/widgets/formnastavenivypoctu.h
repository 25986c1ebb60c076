#pragma once
#include <QDialog>

class QPlainTextEdit;
class TSQLDATA;

// The invoice formula settings: the formulas of issued and of received invoices, each replaceable
// by one of the built-in sets; OK writes both, Cancel nothing.
class TFormNastaveniVypoctu : public QDialog {
    Q_OBJECT
public:
    TFormNastaveniVypoctu(TSQLDATA &db, QWidget *parent = nullptr);
    // Writes both memos; false with the server's text shown.
    bool Save();

    QPlainTextEdit *Memo_JF;
    QPlainTextEdit *Memo_JF_FADO;

private:
    TSQLDATA &m_db;
};

// Opens the window modally; OK saves.
void ShowFormulaSettings(TSQLDATA &db, QWidget *parent);
