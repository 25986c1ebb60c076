#pragma once
#include "localisation/widgets/formlokalizace.h"
#include "vehiclelog/careditor.h"

#include <QWidget>

class QLineEdit;
class QToolButton;
class TFrame_Prava;
class TSQLDATA;

// The car editor: plate, description and the rights with the alarm right. The rules are those of
// CarEditorCore; the window shows the car and closes itself after a save or a delete.
class Tedit_KJ_AUTO : public TFormLokalizace<QWidget> {
    Q_OBJECT
public:
    explicit Tedit_KJ_AUTO(TSQLDATA &db, QWidget *parent = nullptr);

    // Key 0 is a new car; false (with text 1050 shown) when the car is gone.
    bool Open(int key);
    CarEditorCore &Core() { return m_core; }
    bool Modified() const;

    // Uloz_zaznam: the reason is shown on failure.
    bool Uloz_zaznam();
    void SB_SAVEClick();       // saves and closes; text 1024 after a failure
    void SB_DELETEClick();
    void SpeedButton1Click();  // reloads

    QLineEdit *Edit_SPZ;
    QLineEdit *Edit_POPIS;
    TFrame_Prava *FramePrava;
    QToolButton *SB_SAVE, *SB_DELETE, *SpeedButton1;

Q_SIGNALS:
    void saved(int key);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void show_();
    void copyIn();
    TSQLDATA &m_db;
    CarEditorCore m_core;
    bool m_closing = false;
    bool m_loading = false;
};
