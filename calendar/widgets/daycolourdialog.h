#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TSQLDATA;

// "ZORVA - Nastavení barvy": the colour of one day for the current user, or for everybody.
class TForm_NastaveniBarvy : public QDialog {
    Q_OBJECT
public:
    TForm_NastaveniBarvy(TSQLDATA &db, double day, int userId, QWidget *parent = nullptr);

    // The colour shown (Windows value); a click on the square opens the colour dialog.
    int Colour() const { return m_colour; }
    void SetColour(int colour);
    // "&Uložit" and "&Smazat": the dialog closes accepted; an error (black, the database) keeps
    // it open after the message.
    bool Save();
    bool Delete();

    QLabel *Label_Datum;
    QPushButton *Shape_Barva, *BT_Ulozit, *BT_Smazat;
    QCheckBox *ChB_ProVsechny;

private:
    TSQLDATA &m_db;
    double m_day;
    int m_user;
    int m_colour = 16777215;
};
