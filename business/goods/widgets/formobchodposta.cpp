/*
 * A dialog that collects invoices into a print list and shows the postal sheet built from them.
 * The left list holds invoices newest first. A double-click copies a row's id and text to the
 * right list through Choose. The open button runs Otevrit, which passes the right list's ids and
 * the typed date to PostalReportCells and sends the resulting page to show.
 */
#include "formobchodposta.h"

#include "business/goods/postalreport.h"
#include "framework/widgets/mklistbox.h"
#include "printing/widgets/htmlprintwindow.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

TformObchodPosta::TformObchodPosta(TSQLDATA &db, const QString &templatePath, QWidget *parent) : QDialog(parent), m_db(db), m_template(templatePath) {
    setObjectName(QStringLiteral("formObchodPosta"));
    setWindowTitle(QStringLiteral("Obchod Pošta"));
    ListBox_Faktury = new TMKListBox(this);
    ListBox_Faktury->setObjectName(QStringLiteral("ListBox_Faktury"));
    ListBox_Vyber = new TMKListBox(this);
    ListBox_Vyber->setObjectName(QStringLiteral("ListBox_Vyber"));
    Edit_Datum = new QLineEdit(this);
    Edit_Datum->setObjectName(QStringLiteral("Edit_Datum"));
    auto *open = new QPushButton(QStringLiteral("Otevřít"), this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Faktury"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Výběr pro tisk"), this), 0, 1);
    grid->addWidget(ListBox_Faktury, 1, 0);
    grid->addWidget(ListBox_Vyber, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Datum"), this), 2, 0);
    grid->addWidget(Edit_Datum, 2, 1);
    grid->addWidget(open, 3, 1);
    ListBox_Faktury->NaplnSQL(QStringLiteral("Select JF_ID as ID, CISLO as CISLO from JF order by DATUM_VYSTAVENI desc;"));
    // show is a public hook: replacing it sends the page elsewhere, and clearing it makes Otevrit
    // build nothing.
    show = [this](const QString &html) { ShowHtmlPage(html, this); };
    connect(ListBox_Faktury, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { Choose(ListBox_Faktury->row(item)); });
    connect(open, &QPushButton::clicked, this, [this] {
        const QString error = Otevrit();
        if (!error.isEmpty())
            QMessageBox::critical(this, windowTitle(), error);
    });
    resize(520, 420);
}

void TformObchodPosta::Choose(int row) {
    // Guards against a row of -1, which QListWidget::row gives for an item not in the list.
    if (row < 0 || row >= ListBox_Faktury->count())
        return;
    ListBox_Vyber->Pridej(ListBox_Faktury->VratID(row), ListBox_Faktury->item(row)->text());
}

QString TformObchodPosta::Otevrit() {
    // Both template checks return before the report is built, so a blank or missing template stops
    // the sheet.
    if (m_template.trimmed().isEmpty())
        return QStringLiteral("Šablona není nastavena v INI !");
    if (!QFileInfo::exists(m_template))
        return QStringLiteral("Šablona neexistuje !\r\n") + m_template;
    QList<int> ids;
    // Ids are taken in the order of the print list, as the user added them.
    for (int i = 0; i < ListBox_Vyber->count(); ++i)
        ids << ListBox_Vyber->VratID(i);
    if (show)
        show(PostalReportHtml(PostalReportCells(m_db, ids, Edit_Datum->text())));
    return {};
}
