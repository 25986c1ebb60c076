/*
 * Builds the desktop-picture dialog: a folder line with a folder chooser, an interval spinner in
 * minutes, buttons to set a chosen picture or a random one from the folder, and a status label.
 * All picture changes go through the WallpaperSetter held by reference, so the setter has to
 * outlive the dialog. setPicture and nextPicture both end in report, which puts either the shown
 * file's name or the setter's error text into Label_Stav. folder() and interval() expose what the
 * user has edited.
 */
#include "formpozadi.h"

#include "platform/wallpaper.h"
#include "tools/wallpaper.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TFormPozadi::TFormPozadi(const QString &folder, int intervalMinutes, WallpaperSetter &setter, QWidget *parent)
    : QDialog(parent), m_setter(setter) {
    setObjectName(QStringLiteral("TFormPozadi"));
    setWindowTitle(QStringLiteral("Zorva - Nastavení plochy"));

    Edit_CestaKSouborum = new QLineEdit(folder, this);
    Edit_CestaKSouborum->setObjectName(QStringLiteral("Edit_CestaKSouborum"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("…"));
    SpeedButton1->setToolTip(QStringLiteral("Vybere složku"));
    JvSpinEdit_Pozadi_Interval = new QSpinBox(this);
    JvSpinEdit_Pozadi_Interval->setObjectName(QStringLiteral("JvSpinEdit_Pozadi_Interval"));
    // The interval runs from 0 to 1440 minutes (one day); as the tooltip says, 0 turns the
    // automatic change off.
    JvSpinEdit_Pozadi_Interval->setRange(0, 24 * 60);
    // A negative stored interval is shown as 0, meaning no automatic change.
    JvSpinEdit_Pozadi_Interval->setValue(qMax(0, intervalMinutes));
    JvSpinEdit_Pozadi_Interval->setSuffix(QStringLiteral(" min"));
    JvSpinEdit_Pozadi_Interval->setToolTip(
        QStringLiteral("Interval automatické změny obrázku v minutách, pokud je uvedena 0 pak se automaticky nic nemění"));
    BitBtn1 = new QPushButton(QStringLiteral("&Vybrat obrázek na plochu"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Nastaví obrázek na plochu"));
    BitBtn3 = new QPushButton(QStringLiteral("&Další obrázek"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(QStringLiteral("Zobrazí další obrázek ze zvolené složky (Obrázky vybírá v náhodném pořadí)"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("?"));
    SpeedButton2->setToolTip(QStringLiteral("Pracovní plocha"));
    Label_Stav = new QLabel(this);
    Label_Stav->setObjectName(QStringLiteral("Label_Stav"));
    Label_Stav->setWordWrap(true);
    // The status label first names the desktop the setter serves; report and the "?" button
    // overwrite it later.
    Label_Stav->setText(QStringLiteral("Plocha: ") + setter.name());

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(Edit_CestaKSouborum, 1);
    folderRow->addWidget(SpeedButton1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Složka s obrázky:"), folderRow);
    form->addRow(QStringLiteral("Interval automatické změny obrázku:"), JvSpinEdit_Pozadi_Interval);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    buttons->addWidget(SpeedButton2);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(Label_Stav);
    layout->addWidget(close);
    // The width is fixed at 520 pixels and the height comes from the layout, so the rows are not
    // stretched.
    resize(520, sizeHint().height());

    // The Close button emits rejected, and that is wired to accept, so closing through it ends
    // exec() with Accepted rather than Rejected.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::accept);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        // The chooser opens in the current trimmed folder; Cancel returns an empty string and
        // leaves the line as it was.
        const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Složka s obrázky"), this->folder());
        if (!chosen.isEmpty())
            Edit_CestaKSouborum->setText(chosen);
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Obrázek na plochu"), this->folder(),
                                                          QStringLiteral("Obrázky (*.png *.jpg *.jpeg *.bmp *.PNG *.JPG *.JPEG *.BMP);;Všechny soubory (*)"));
        if (!file.isEmpty())
            setPicture(file);
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { nextPicture(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect r = screen ? screen->availableGeometry() : QRect();
        // QRect::right() and bottom() are inclusive (left + width - 1), so 1 is added to report
        // the outer edge; a 1920-pixel screen at 0 shows Right 1920. With no primary screen, the
        // null QRect prints Left 0 Top 0 Right 0 BotTom 0.
        Label_Stav->setText(QStringLiteral("Left: ") + QString::number(r.left()) + QStringLiteral(" Top ") + QString::number(r.top())
                            + QStringLiteral(" Right ") + QString::number(r.right() + 1) + QStringLiteral(" BotTom ")
                            + QString::number(r.bottom() + 1));
    });
}

// Trimmed so spaces typed around the path are not returned to the caller or passed to
// Wallpaper::next.
QString TFormPozadi::folder() const { return Edit_CestaKSouborum->text().trimmed(); }
int TFormPozadi::interval() const { return JvSpinEdit_Pozadi_Interval->value(); }

// The setter's result goes straight to report: an empty text shows the file name, anything else is
// shown as the error.
void TFormPozadi::setPicture(const QString &file) { report(file, m_setter.set(file)); }

void TFormPozadi::nextPicture() {
    QString error;
    const QString file = Wallpaper::next(folder(), m_setter, &error);
    // An empty file covers two cases, no folder set and no picture in the folder, and they are
    // told apart by the folder text. A setter refusal comes back with a non-empty file and goes to
    // report instead.
    if (file.isEmpty()) {
        Label_Stav->setText(folder().isEmpty() ? QStringLiteral("Není zvolena složka s obrázky.")
                                               : QStringLiteral("Ve složce nejsou žádné obrázky (.png, .jpg, .bmp)."));
        return;
    }
    report(file, error);
}

void TFormPozadi::report(const QString &file, const QString &error) {
    // On success only the file name is shown, without its folder.
    Label_Stav->setText(error.isEmpty() ? QStringLiteral("Na ploše je ") + QFileInfo(file).fileName() : error);
}
