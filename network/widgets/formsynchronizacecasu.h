#pragma once
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SntpClient;
struct SntpResult;

// "Synchronizace času": asks a time server and, on "&Nastav čas", sets the clock from it. The
// question runs in the background, so the window stays alive while a server is silent.
class TForm_Synchronizacecasu : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    // server: TIME/sntpserver of the configuration
    explicit TForm_Synchronizacecasu(const QString &server, QWidget *parent = nullptr);

    QLineEdit *Edit_IPAdresa = nullptr;
    QPushButton *BitBtn_ZjistiCas = nullptr;
    QPushButton *BitBtn_NastavCas = nullptr;
    QLabel *Label_UTC = nullptr;
    QLabel *Label_Lokalni = nullptr;
    QLabel *Label_Info = nullptr;   // the offset, why it failed, how the clock gets set

    void BitBtn_ZjistiCasClick() { ask(false); }
    void BitBtn_NastavCasClick() { ask(true); }
    int timeoutMs = 3000;

Q_SIGNALS:
    void answered();

private:
    void ask(bool setClock);
    void showAnswer(const SntpResult &result);

    SntpClient *m_client = nullptr;
    QString m_host;
    bool m_setClock = false;
};
