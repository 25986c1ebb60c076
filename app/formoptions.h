#pragma once
#include "app/core/inioptions.h"
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TMKEDITDC;
class IniFile;
struct Configuration;

// The options dialog. Three tabs edit the configuration file, each saved by its own "Uložit"
// after a confirmation; the others edit the user's settings and apply on OK.
class TFormOptions : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    // ini and config belong to the main window; config receives the values that take effect at
    // once.
    TFormOptions(IniFile *ini, Configuration *config, QWidget *parent = nullptr);

    // Every control shows the stored value; done each time the dialog is shown.
    void ShowStoredValues();
    // The "Uložit" buttons: false when the user declined (text 1106) or the file could not be
    // written.
    bool SaveIniTab();
    bool SaveRevizeTab();
    bool SaveMenuTab();
    // The values of the user-settings tabs into the settings.
    void ApplyUserSettings();

    IniOptions ValuesShown() const;

    // "Periody": "Nastavit" stores the one period of the inputs in the user's settings and asks
    // the views to paint it; "Zrušit" clears the inputs and the stored periods. False with
    // "Neplatné datum !" when a day is missing or wrong.
    bool SetPeriods();
    void ClearPeriods();
    // The colour of a part's button (a Windows colour value).
    int PeriodColour(int part) const { return m_periodColours[part]; }
    void SetPeriodColour(int part, int colour);
    // The colour dialog of the colour buttons; tests answer in its place.
    std::function<bool(int *colour)> chooseColour;

    QTabWidget *PageControl1;
    // "INI Soubor"
    QRadioButton *RB_Login0, *RB_Login1, *RB_Login2;
    QCheckBox *ChB_TimeAuto;
    QLineEdit *Edit_SntpServer, *Edit_Clipboard, *Edit_BitmapPath;
    QCheckBox *ChB_Removable, *ChB_DisplayTitleCategory;
    QComboBox *CB_DefaultGroup;
    QRadioButton *RB_NetMode0, *RB_NetMode1, *RB_NetMode2;
    QPushButton *BT_SaveIni;
    // "Modul Revize"
    QRadioButton *RB_Months, *RB_Years;
    QCheckBox *ChB_NextPeriodEdit, *ChB_RevizeVisible;
    QLineEdit *Edit_RevizePathPrint;
    // "Zobrazovaní v menu"
    QList<QCheckBox *> ChB_Menu;
    // user settings
    QSpinBox *SE_LatDeg, *SE_LatMin, *SE_LatSec, *SE_LonDeg, *SE_LonMin, *SE_LonSec;
    QSpinBox *SE_OverviewDays;
    QComboBox *CB_OverviewAtStart;
    QCheckBox *ChB_NotesExpanded;
    QLineEdit *Edit_ReminderAddress, *Edit_ReminderPassword;
    // "Periody"
    TMKEDITDC *MKEDITDC_PeriodaOd, *MKEDITDC_PeriodaDo;
    QSpinBox *SE_Delka[3];
    QLineEdit *Edit_Text[3];
    QToolButton *BT_Barva[3];
    QPushButton *BT_Nastavit, *BT_Zrusit;

Q_SIGNALS:
    // The stored day periods changed: the views are painted again (message 1125).
    void periodsChanged();

private:
    bool confirmSave();
    // Tells the user when the settings file could not be written; passes the result on.
    bool saved(bool ok);
    void showPeriods();
    int m_periodColours[3] = {0, 0, 0};
    IniFile *m_ini;
    Configuration *m_config;
};
