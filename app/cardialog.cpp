/*
 * Wraps the log book dialog's car-and-period mode in one call. The call fills the caller's car key
 * and dates only when the user accepts.
 */
#include "cardialog.h"

#include "data/sqldata.h"

bool AskCarDialog(QWidget *parent, int *carId, QDate *from, QDate *to) {
    // Without a global connection, no dialog is shown and the outputs stay untouched.
    if (!SQLDATA)
        return false;
    auto *dialog = CreateLocalised<TForm_DialogKJTisk>(*SQLDATA, TForm_DialogKJTisk::Mode::CarAndPeriod, parent);
    const bool ok = dialog->exec() == QDialog::Accepted;
    if (ok) {
        *carId = dialog->CarId();
        *from = dialog->From();
        *to = dialog->To();
    }
    // The dialog has a parent, so it is deleted by hand here. Its values were copied out before
    // this line.
    delete dialog;
    return ok;
}
