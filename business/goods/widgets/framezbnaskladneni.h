#pragma once
#include "business/goods/goodsreceipt.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TMKComboBox;
class TSQLDATA;

// Receiving goods: one piece a time against a received invoice, with the web shop's file. The
// rules live in goodsreceipt.h and webshopxml.h.
class TFrameZB_naskladneni : public QWidget {
    Q_OBJECT
public:
    TFrameZB_naskladneni(TSQLDATA &db, QWidget *parent = nullptr);

    // [OBCHOD] of the program's INI file.
    QString xmlFolder, photoMask;

    void Refresh();
    GoodsReceipt Receipt() const;
    void Naskladnit();
    void VytvoritXml();
    void NacistXml();
    void WeightChanged();
    void KindChosen();
    void Photo();

    std::function<void(const QString &text, bool error)> tell;
    std::function<void(const QString &path)> openFile;

    QLineEdit *Edit_CISLO, *Edit_Nazev, *Edit_Popis, *Edit_Poznamka, *Edit_Hmotnost, *Edit_NakupniCena, *Edit_P_CENA, *Edit_Cena_Za_Kg;
    QSpinBox *SpinDph, *SpinZaruka;
    QComboBox *ComboBox_Zakazka;
    TMKComboBox *MKCB_Faktura, *MKCB_Vyrobce, *MKCB_Druh, *MKCB_Kategorie, *MKCB_Velikost, *MKCB_Stav, *MKCB_Sklad, *MKCB_MJ, *MKCB_Barva, *MKCB_Material,
        *MKCB_Urceni;
    QPushButton *BitBtn_Naskladnit, *BitBtn_VytvoritXml, *BitBtn_NacistXml, *BitBtn_Foto;

private:
    TSQLDATA &m_db;
};
