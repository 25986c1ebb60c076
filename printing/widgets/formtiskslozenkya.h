#pragma once
#include "localisation/widgets/formlokalizace.h"
#include "printing/postalorder.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;

// Postal order form A: the inputs, the kind, their data files, preview and print through the
// print window.
class TFormTiskSlozenkyA : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TFormTiskSlozenkyA(QWidget *parent = nullptr);

    PostalOrderData Data() const;
    void SetData(const PostalOrderData &d);
    bool SaveTo(const QString &path);
    bool LoadFrom(const QString &path);
    // The template beside the program unless set (tests).
    void SetTemplatePath(const QString &path) { m_templatePath = path; }
    QString TemplatePath() const;

    // "Náhled" (immediate = false) and "Tisk" (immediate = true). The shown page is handed to
    // show, the print window unless a test sets another.
    void PrintForm(bool immediate);
    std::function<void(const QString &path, bool immediate)> showPage;

    QRadioButton *RB_PoukazkaA;
    QRadioButton *RB_DobirkovaA;
    QLineEdit *Edit_ucel_platby;
    QLineEdit *Edit_odesilatel_jmeno;
    QLineEdit *Edit_odesilatel_prijmeni;
    QLineEdit *Edit_odesilatel_adresa_01;
    QLineEdit *Edit_odesilatel_adresa_02;
    QLineEdit *Edit_zprava_pro_prijemce_01;
    QLineEdit *Edit_zprava_pro_prijemce_02;
    QLineEdit *Edit_adresa_majitele_uctu_01;
    QLineEdit *Edit_adresa_majitele_uctu_02;
    QLineEdit *Edit_adresa_majitele_uctu_03;
    QLineEdit *Edit_v_symbol;
    QLineEdit *Edit_s_symbol;
    QLineEdit *Edit_k_symbol;
    QLineEdit *Edit_cislo_uctu;
    QLineEdit *Edit_kod_banky;
    QLineEdit *Edit_castka;
    QLabel *Label_prijmeni;
    QLabel *Label_jmeno;
    QLabel *Label_adresa;
    QLabel *Label_zprava;

private:
    void kindChanged();
    QString m_templatePath;
};

// The postal order dialog (main menu "Tisk složenky A").
void PrintPostalOrder(QWidget *parent);
