#pragma once
#include "calendar/eventcopy.h"
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMKEDITDC;
class TSQLDATA;

// "Zorva - Kopie položky": copies or moves one event to another day, a day or a week away, or
// copies it onto the chosen weekdays of a range. The work is CopyEvent's; the dialog closes after
// a good copy and stays open with the error after a failed one.
class TForm_Kopie_Udalost : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TForm_Kopie_Udalost(TSQLDATA &db, QWidget *parent = nullptr);

    // Shows the event's title, date and the alarm warning; false with text 1050 when the event
    // no longer exists.
    bool Prepare(int key);
    // What a button does: the request it stands for is carried out.
    bool Run(const EventCopyRequest &request);
    const EventCopyResult &LastResult() const { return m_result; }

    QLabel *Label_Nazev, *Label_Datum, *Label_Varovani;
    QRadioButton *RB_JednotlivyZaznam, *RB_VicenasobnaKopie;
    TMKEDITDC *MKEDITDC, *MKEDITDC_OD, *MKEDITDC_DO;
    QCheckBox *ChB_D1, *ChB_D2, *ChB_D3, *ChB_D4, *ChB_D5, *ChB_D6, *ChB_D7;
    QCheckBox *CB_Ponechat;
    QPushButton *BT_Kopiruj, *BT_Presun, *BT_KopirujRozsah, *BT_PresunNasledujici, *BT_KopirujNasledujici, *BT_PresunPredchozi,
        *BT_KopirujPredchozi, *BT_PresunTyden, *BT_KopirujTyden, *BT_Cancel;

Q_SIGNALS:
    // New events were written (and the source perhaps removed): the views reload.
    void eventsCopied(const QList<int> &newKeys);

private:
    void applyMode();
    bool single(bool move);
    bool rangeCopy();
    TSQLDATA &m_db;
    EventCopySource m_source;
    EventCopyResult m_result;
};

// Opens the dialog for the event (the month view's "Kopie položky", a drag onto another day, the
// event lists); true when something was copied or moved.
bool ShowEventCopyDialog(TSQLDATA &db, int key, QWidget *parent = nullptr);
