#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class WallpaperSetter;

// "Zorva - Nastavení plochy": the picture folder and the interval of the automatic change. The
// picture is put on the desktop by the setter the window is given.
class TFormPozadi : public QDialog {
    Q_OBJECT
public:
    TFormPozadi(const QString &folder, int intervalMinutes, WallpaperSetter &setter, QWidget *parent = nullptr);

    QString folder() const;
    int interval() const;

    QLineEdit *Edit_CestaKSouborum = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QSpinBox *JvSpinEdit_Pozadi_Interval = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QLabel *Label_Stav = nullptr;

    // The picture dialog's choice, set at once (tests call it with a file).
    void setPicture(const QString &file);
    // BitBtn3: the next random picture of the folder.
    void nextPicture();

private:
    void report(const QString &file, const QString &error);
    WallpaperSetter &m_setter;
};
