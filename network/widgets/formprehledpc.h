#pragma once
#include "localisation/widgets/formlokalizace.h"
#include "network/computerlist.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "ZORVA - Přehled počítačů v síti ": the configured computers, their addresses and answer
// times, and short messages to them through the configured command.
class TForm_PREHLED_PC : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TForm_PREHLED_PC(ComputerListSettings settings, QWidget *parent = nullptr,
                              ComputerList::Resolver resolve = HostAddress);

    QListWidget *ListBox1 = nullptr;
    QPushButton *BitBtn_IP = nullptr;
    QPushButton *BitBtn_Ping = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *Edit_ZPRAVA = nullptr;
    QPushButton *BitBtn_ODESLE_NETSEND_VYBRANYM = nullptr;
    QPushButton *BitBtn_ODESLE_NETSEND_VSEM = nullptr;
    QLabel *Label_Poznamka = nullptr;   // what the list could not do, else hidden

    void FillList(bool addresses, bool answerTimes);
    void BitBtn_IPClick() { FillList(true, false); }
    void BitBtn_PingClick() { FillList(true, true); }
    void BitBtn_ODESLE_NETSEND_VYBRANYMClick();
    void BitBtn_ODESLE_NETSEND_VSEMClick();

    ComputerList &list() { return m_list; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void report(const QString &error);

    ComputerList m_list;
};
