#pragma once
#include "calendar/pim/eventexchange.h"
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>

class PimStore;
class QDateEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TCategoryListBox;
class TFrame_Prava;
class TSQLDATA;

// "Zorva Import": reads the events of the personal-information store into the calendar with the
// chosen rights and categories; recurring events are expanded over the chosen days.
class TImportKU : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    TImportKU(TSQLDATA &db, PimStore &store, QWidget *parent = nullptr);

    // The calendar import: reads the store, writes the events, shows texts 1008–1010 and
    // closes; a store that cannot be read or a refused write is shown and changes nothing.
    void ImportCalendar();
    // The contacts import: the store's vCard file into the address book, likewise.
    void ImportContacts();
    EventImportReport lastReport() const { return m_report; }

    TFrame_Prava *Frame_Prava1;
    TCategoryListBox *FRAME_JvxCheckListBox_KUC1;
    TCategoryListBox *FRAME_JvxCheckListBox_KUC2;
    QRadioButton *RB_1, *RB_2, *RB_3;
    QDateEdit *DateEdit_Od, *DateEdit_Do;
    QPushButton *Button_Import_Kalendar, *Button_Import_Adresar;
    QProgressBar *ProgressBar1;

private:
    void finish(bool read, const QString &error);
    TSQLDATA &m_db;
    PimStore &m_store;
    EventImportReport m_report;
};

// "Od"–"Do" asked before an export (TFormODDO); false on Cancel. An empty date is no bound.
bool AskDateRange(QWidget *parent, QDate &from, QDate &to);
