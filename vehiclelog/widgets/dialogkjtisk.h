#pragma once
#include "localisation/widgets/formlokalizace.h"
#include "vehiclelog/logbook.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class TMKEDITDC;
class TSQLDATA;

// The print dialog of the log book. For the printed book it asks the car, the period, two title
// lines, the odometer and five reasons to total; for the list of one car's trips the car and
// the period.
class TForm_DialogKJTisk : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    enum class Mode { CarAndPeriod, PrintedBook };
    explicit TForm_DialogKJTisk(TSQLDATA &db, Mode mode = Mode::CarAndPeriod, QWidget *parent = nullptr);
    // 0 when no car is chosen; dates invalid when left empty.
    int CarId() const;
    QDate From() const;
    QDate To() const;
    bool Confirmed() const { return m_confirmed; }
    // Shown again: the cars and the reasons read anew, what was chosen and typed kept.
    void Reload();
    // Everything the printed book needs but the test mode.
    LogBookOptions Options() const;

    QComboBox *CB_Auto;
    TMKEDITDC *Edit_Od;
    TMKEDITDC *Edit_Do;
    QLineEdit *Edit_Titulek1;
    QLineEdit *Edit_Titulek2;
    QLineEdit *Edit_Tachometr;
    QComboBox *CB_Duvod[5];

private:
    void confirm();
    TSQLDATA &m_db;
    bool m_confirmed = false;
};

// The statement that lists the cars a user may choose.
QString CarChoiceQuery();
