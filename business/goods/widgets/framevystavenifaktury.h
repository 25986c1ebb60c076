#pragma once
#include "business/goods/quickinvoice.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TMKComboBox;
class TMKListBox;
class TSQLDATA;

// The quick invoice from goods on stock: pieces chosen one by one into a proforma or an issued
// invoice, with their totals. The rules live in QuickInvoiceCore.
class TFrameVystaveniFaktury : public QWidget {
    Q_OBJECT
public:
    explicit TFrameVystaveniFaktury(TSQLDATA &db, QWidget *parent = nullptr);

    // Refills the lists and offers the number of the chosen type.
    void Refresh();
    void TypeChosen();
    void Pridat();
    // Asks, then removes the item of the chosen goods list at the row.
    void RemoveRow(int row);
    void Vytvorit();

    QuickInvoiceCore &core() { return m_core; }
    // Asked before an item is removed; the window asks the user (tests answer).
    std::function<bool(const QString &question)> confirm;
    // Told an error text (the window shows a plain message).
    std::function<void(const QString &text)> tell;

    QLineEdit *Edit_CisloFA;
    QComboBox *ComboBox_Zakazka;
    TMKComboBox *MKCB_ODBERATEL;
    QDateEdit *MKEDITDC_DATUM_VYSTAVENI;
    QDateEdit *MKEDITDC_DATUM_SPLATNOSTI;
    TMKComboBox *MKCB_FormaUhrady;
    QRadioButton *RadioZalohova;
    QRadioButton *RadioFaktura;
    TMKComboBox *MKCB_SKLAD;
    TMKComboBox *MKCB_ZB_CISLO;
    QPlainTextEdit *Memo1;
    TMKListBox *MKListBox_ZBOZI;
    QLineEdit *Edit_P_CENA;
    QLineEdit *Edit_N_CENA;
    QLineEdit *Edit_ZISK_CASTKA;
    QLineEdit *Edit_ZISK_PROC;
    QPushButton *BitBtn_Pridat;
    QPushButton *BitBtn_Vytvorit;

private:
    void showTotals();
    int type() const;

    TSQLDATA &m_db;
    QuickInvoiceCore m_core;
};
