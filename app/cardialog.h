#pragma once
#include "vehiclelog/widgets/dialogkjtisk.h"

#include <QDate>

class QWidget;

// Shows the car-only form of the log book's dialog; false when cancelled.
bool AskCarDialog(QWidget *parent, int *carId, QDate *from, QDate *to);
