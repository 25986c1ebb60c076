#pragma once
#include "business/bank/statementpairing.h"
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TMKComboBox;
class TSQLDATA;

// "ZORVA - párování výpisů": one record of a statement with the invoice it would pay. "Párovat"
// (enabled only for a single match) closes with OK and the chosen payment method.
class TformParovaniVypisu : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TformParovaniVypisu(TSQLDATA &db, QWidget *parent = nullptr);

    void ShowOffer(const GpcPairingOffer &offer, int preselectedMethod);
    // The chosen method, 0 when none is chosen.
    int ChosenMethod() const;

    QLabel *Label_Datum, *Label_Castka, *Label_Ucet, *Label_VariabilniSymbol, *Label_DoplnujiciUdaj, *Label_KonstantniSymbol,
        *Label_Specificky, *Label_INFO;
    TMKComboBox *MKCB_FORMA_UHRADY;
    QPushButton *BitBtn_Zparovat, *BitBtn_Storno;
};

// The desktop's answers for the interactive pass: message boxes and the pairing window.
class DesktopGpcPairingUi : public GpcPairingUi {
public:
    DesktopGpcPairingUi(TSQLDATA &db, QWidget *parent);
    ~DesktopGpcPairingUi() override;
    FileAnswer askFile(const QString &question) override;
    std::optional<int> confirm(const GpcPairingOffer &offer, int preselectedMethod) override;
    void error(const QString &text) override;

private:
    QWidget *m_parent;
    TformParovaniVypisu *m_window;
};
