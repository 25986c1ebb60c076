#pragma once
#include "records/address/addresslinks.h"
#include "vehiclelog/tripentry.h"

#include <QFrame>
#include <functional>

class IniFile;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TMKComboBox;
class TMKEDITDC;
class TMKListBox;
class TSQLDATA;

// The trip entry of the main window's work area. The rules are those of TripEntryCore; the frame
// copies its inputs into the core before every action and shows the core's state after it.
class TFrameZadavaniJizd : public QFrame {
    Q_OBJECT
public:
    // ini: the program's configuration (KNIHA_JIZD, KJ/test); may be null.
    TFrameZadavaniJizd(TSQLDATA &db, IniFile *ini, QWidget *parent = nullptr);

    // The address list's filter (the category strip and the read rights); the read filter of the
    // user's groups alone when unset.
    std::function<AddressFilter()> addressFilter;

    // On show and SB_REFRESHClick: reasons, cars, addresses, orders and the settings.
    void Load();
    // After a change notice or a new choice of categories: the lists only, so frequent addresses
    // and shift options that were changed but not saved stay as they are.
    void ReloadLists();
    TripEntryCore &Core() { return m_core; }

    // The buttons, callable without their clicks.
    void TakeAddress(int addressId);
    void TakeFrequent(int which);  // 0..4
    void BitBtn_SAVEClick();
    void SB_SAVE_VZDALENOSTClick();
    void SB_PRIDATClick();
    void SpeedButton2Click();
    void SB_NovaAdresaClick();
    void BitBtn_SaveToIniClick();

    TMKEDITDC *Edit_DATUM;
    QToolButton *SpeedButton1;
    QComboBox *MKCB_DUVOD;
    QToolButton *SB_PRIDAT, *SpeedButton2;
    QComboBox *ComboBox_Zakazka;
    TMKComboBox *MKCB_AUTO;
    QLineEdit *Edit_OD[7];
    QLineEdit *Edit_DO[7];
    QLabel *Label_OD_ID, *Label_DO_ID;
    QToolButton *SB_OD_DO, *SB_DO_OD, *SB_OD_VYMAZAT, *SB_DO_VYMAZAT;
    QSpinBox *Edit_VZDALENOST, *Edit_VZDALENOST_MAX;
    QCheckBox *ChB_ObaSmery;
    QToolButton *SB_SAVE_VZDALENOST;
    TMKComboBox *MKCB_Caste_Adresy[5];
    QToolButton *SB_Caste_Adresy[5];
    QRadioButton *RB_Od, *RB_Do;
    QCheckBox *ChB_PosunPriVlozeni, *ChB_PosunPriUlozeni;
    TMKListBox *MKLB_ADRESY;
    QToolButton *SB_NovaAdresa, *SB_REFRESH;
    QPushButton *BitBtn_SAVE, *BitBtn_SaveToIni;

Q_SIGNALS:
    void tripSaved(int key);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void toCore();
    void fromCore();
    void showError(const QString &error);
    void load(bool withSettings);
    void fillAddressList(TMKComboBox *combo, const QList<QPair<int, QString>> &addresses, int selectId);
    TSQLDATA &m_db;
    IniFile *m_ini;
    TripEntryCore m_core;
    int m_carIndex = -1;  // the car chosen last, kept while the program runs
    bool m_updating = false;
    bool m_loaded = false;
};
