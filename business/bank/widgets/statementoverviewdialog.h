#pragma once
#include "business/bank/statementoverview.h"
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>

class QListWidget;
class QRadioButton;
class TMKEDITDC;
class TSQLDATA;

// The choices of the statement overview: a period, the accounts (all chosen at first) and which
// of the two reports.
class TFormPrehledVypisu : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    TFormPrehledVypisu(TSQLDATA &db, const QDate &from, QWidget *parent = nullptr);

    QDate From() const;
    QDate To() const;
    QList<int> Accounts() const;
    StatementOverviewKind Kind() const;

    TMKEDITDC *Edit_Od;
    TMKEDITDC *Edit_Do;
    QListWidget *ListBox_Ucty;
    QRadioButton *RB_Obe, *RB_DleDruhu, *RB_DleData;
};
