#pragma once
#include <QDialog>

class QLineEdit;
class TMKListBox;
class TSQLDATA;

// "Obchod Pošta": invoices chosen by double-click into the print list, then the postal sheet of
// their customers with the date typed.
class TformObchodPosta : public QDialog {
    Q_OBJECT
public:
    TformObchodPosta(TSQLDATA &db, const QString &templatePath, QWidget *parent = nullptr);

    void Choose(int row);
    // Checks the template, then shows the sheet; the error text when it cannot.
    QString Otevrit();

    TMKListBox *ListBox_Faktury;
    TMKListBox *ListBox_Vyber;
    QLineEdit *Edit_Datum;
    // The sheet's page; by default into the print window.
    std::function<void(const QString &html)> show;

private:
    TSQLDATA &m_db;
    QString m_template;
};
