/*
 * Glue between the goods menu and its windows: it picks or builds the goods frame inside a holder,
 * moves the goods of settled proformas to a chosen store, and opens the postal report window. Each
 * function works on the database handle it is given and reads the INI file only when one is
 * passed.
 */
#include "goodsactions.h"

#include "framevystavenifaktury.h"
#include "formobchodposta.h"
#include "framezbnaskladneni.h"

#include "business/goods/quickinvoice.h"
#include "data/inifile.h"
#include "data/sqldata.h"
#include "framework/widgets/onefielddialogs.h"

#include <QCoreApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMessageBox>

QWidget *GoodsFrameIn(QWidget *holder, bool receiving, TSQLDATA &db, const IniFile *ini) {
    if (receiving) {
        // findChild searches the holder's whole subtree, so a frame made by an earlier call is
        // reused rather than stacked; the same holds for the invoice frame below.
        auto *f = holder->findChild<TFrameZB_naskladneni *>();
        if (!f)
            f = new TFrameZB_naskladneni(db, holder);
        if (ini) {
            f->xmlFolder = ini->readString(QStringLiteral("OBCHOD"), QStringLiteral("xml_export"));
            f->photoMask = ini->readString(QStringLiteral("OBCHOD"), QStringLiteral("photo_maskname"));
        }
        f->Refresh();
        return f;
    }
    auto *f = holder->findChild<TFrameVystaveniFaktury *>();
    if (!f)
        f = new TFrameVystaveniFaktury(db, holder);
    f->Refresh();
    return f;
}

void RunGoodsAssignment(QWidget *window, TSQLDATA &db) {
    TFormComboBox2 dialog(window);
    dialog.setWindowTitle(QStringLiteral("Přiřazení zboží"));
    if (auto *layout = qobject_cast<QBoxLayout *>(dialog.layout()))
        layout->insertWidget(0, new QLabel(QStringLiteral("Zboží přesunout na sklad"), &dialog));
    dialog.Fill(QStringLiteral("Select ZB_SKLAD_ID as ID, POPIS as POPIS from ZB_SKLAD order by PRIORITA,POPIS;"));
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenId() <= 0)
        return;
    const QString caption = window->windowTitle();
    const QString error = AssignProformaGoods(db, dialog.ChosenId(), [window](int row, int rows) {
        window->setWindowTitle(QString::number(row) + QLatin1Char('/') + QString::number(rows));
        // Only paint and other non-input events run, so the new caption shows while clicks and
        // keys wait until the move is done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    window->setWindowTitle(caption);
    if (!error.isEmpty())
        QMessageBox::critical(window, caption, error);
}

void ShowPostalReport(QWidget *parent, TSQLDATA &db, const IniFile *ini) {
    TformObchodPosta w(db, ini ? ini->readString(QStringLiteral("OBCHOD"), QStringLiteral("posta_podaci_listek")) : QString(), parent);
    w.exec();
}
