#pragma once
#include "localisation/widgets/formlokalizace.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class TMKEDITDC;
class TSQLDATA;

// The trips of one car: asks for the car (those the user may read) and, optionally, a period.
class TForm_DialogKJTisk : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TForm_DialogKJTisk(TSQLDATA &db, QWidget *parent = nullptr);
    // 0 when no car is chosen; dates invalid when left empty.
    int CarId() const;
    QDate From() const;
    QDate To() const;

    QComboBox *CB_Auto;
    TMKEDITDC *Edit_Od;
    TMKEDITDC *Edit_Do;
};

// The statement that lists the cars a user may choose.
QString CarChoiceQuery();

// Shows the dialog; false when cancelled.
bool AskCarDialog(QWidget *parent, int *carId, QDate *from, QDate *to);
