#pragma once
#include "localisation/widgets/formlokalizace.h"

#include <QDate>
#include <QDialog>

class TMKEDITDC;

// Asks for a period: two dates, either of which may stay empty (the widest period on that side).
class TForm_Obdobi : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    TForm_Obdobi(const QString &title, const QDate &from, const QDate &to, QWidget *parent = nullptr);
    // Invalid for an empty input.
    QDate From() const;
    QDate To() const;

    TMKEDITDC *Edit_Od;
    TMKEDITDC *Edit_Do;
};

// The date of a date input; invalid when it is empty or not a date.
QDate DateOfInput(const TMKEDITDC *edit);

// Shows the dialog; false when it was cancelled. *from and *to hold the starting values.
bool AskPeriodDialog(QWidget *parent, const QString &title, QDate *from, QDate *to);
