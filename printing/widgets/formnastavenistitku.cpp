/*
 * Builds the label sheet dialog, reads its fields into LabelSettings and writes them back, and
 * saves or loads them as .zorva_label files. One dialog is kept for the whole run, so each print
 * starts from the last values. PrintLabels hides the page count when a list is given and runs the
 * dialog modally; after Tisk it shows the sheet's HTML in the print window.
 */
#include "formnastavenistitku.h"

#include "htmlprintwindow.h"
#include "data/prompt.h"
#include "printing/labelsettingsfile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString kFilter = QStringLiteral("*.zorva_label");
}

TFormNastaveniStitku::TFormNastaveniStitku(QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("FormNastaveniStitku"));
    setWindowTitle(QStringLiteral("ZORVA - Tisk štítků"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Each spin box takes 0 … 10000 and goes into the form under its caption. box is a reference,
    // so the lambda assigns the member pointer passed in.
    auto spin = [&](QSpinBox *&box, const char *name, const QString &caption) {
        box = new QSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, 10000);
        form->addRow(caption, box);
    };
    spin(JvSpinEdit_PocetStran, "JvSpinEdit_PocetStran", QStringLiteral("Počet stran"));
    // The caption label is kept so that SetForList can hide it together with its field. The cast
    // gives null when the label is not a QLabel, and SetForList checks for that.
    m_pageCountLabel = qobject_cast<QLabel *>(form->labelForField(JvSpinEdit_PocetStran));
    spin(JvSpinEdit_SirkaPapiru, "JvSpinEdit_SirkaPapiru", QStringLiteral("Šířka papíru"));
    spin(JvSpinEditVyskaPapiru, "JvSpinEditVyskaPapiru", QStringLiteral("Výška papíru"));
    spin(JvSpinEdit_PocetSloupcu, "JvSpinEdit_PocetSloupcu", QStringLiteral("Počet sloupců"));
    spin(JvSpinEdit_POcetRadku, "JvSpinEdit_POcetRadku", QStringLiteral("Počet řádků"));
    spin(JvSpinEdit_SirkaStitku, "JvSpinEdit_SirkaStitku", QStringLiteral("Šířka štítku"));
    spin(JvSpinEdit_VyskaStitku, "JvSpinEdit_VyskaStitku", QStringLiteral("Výška štítku"));
    spin(JvSpinEditPosunOdHornihoOkraje, "JvSpinEditPosunOdHornihoOkraje", QStringLiteral("Posun od horního okraje štítku"));
    spin(JvSpinEditPosunOdLevehoOkraje, "JvSpinEditPosunOdLevehoOkraje", QStringLiteral("Posun od levého okraje štítku"));
    layout->addLayout(form);
    TextLabelu = new QPlainTextEdit(this);
    TextLabelu->setObjectName(QStringLiteral("TextLabelu"));
    layout->addWidget(TextLabelu, 1);
    auto *hint = new QLabel(QStringLiteral("%000 číslo štítku, %001, %002, … sloupce seznamu"), this);
    hint->setObjectName(QStringLiteral("Label_Napoveda"));
    layout->addWidget(hint);
    auto *row = new QHBoxLayout;
    auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // No button is auto-default, so Enter in a field presses none of them.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    QPushButton *print = button("BitBtn_Tisk", QStringLiteral("Tisk"));
    QPushButton *save = button("BitBtn_Ulozit", QStringLiteral("Uložit"));
    QPushButton *load = button("BitBtn_Nacist", QStringLiteral("Načíst"));
    row->addStretch();
    QPushButton *cancel = button("BitBtn_Storno", QStringLiteral("Storno"));
    layout->addLayout(row);
    // Tisk only accepts the dialog; PrintLabels reads the settings after exec returns.
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this] {
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit nastavení štítků"), {}, kFilter);
        if (path.isEmpty())
            return;
        // A name without a suffix gets ".zorva_label"; a name with any other suffix is kept as
        // typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".zorva_label");
        SaveTo(path);
    });
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Načíst nastavení štítků"), {}, kFilter);
        if (!path.isEmpty())
            LoadFrom(path);
    });
    // Fills the fields with the defaults of a new LabelSettings.
    SetSettings(LabelSettings{});
    resize(420, 520);
}

LabelSettings TFormNastaveniStitku::Settings() const {
    LabelSettings s;
    s.pageCount = JvSpinEdit_PocetStran->value();
    s.paperWidth = JvSpinEdit_SirkaPapiru->value();
    s.paperHeight = JvSpinEditVyskaPapiru->value();
    s.colCount = JvSpinEdit_PocetSloupcu->value();
    s.rowCount = JvSpinEdit_POcetRadku->value();
    s.labelWidth = JvSpinEdit_SirkaStitku->value();
    s.labelHeight = JvSpinEdit_VyskaStitku->value();
    s.marginTop = JvSpinEditPosunOdHornihoOkraje->value();
    s.marginLeft = JvSpinEditPosunOdLevehoOkraje->value();
    QString text = TextLabelu->toPlainText();
    // Empty text gives no lines at all rather than one empty line. Lines are split only at "\n".
    s.text = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    return s;
}

void TFormNastaveniStitku::SetSettings(const LabelSettings &s) {
    JvSpinEdit_PocetStran->setValue(s.pageCount);
    JvSpinEdit_SirkaPapiru->setValue(s.paperWidth);
    JvSpinEditVyskaPapiru->setValue(s.paperHeight);
    JvSpinEdit_PocetSloupcu->setValue(s.colCount);
    JvSpinEdit_POcetRadku->setValue(s.rowCount);
    JvSpinEdit_SirkaStitku->setValue(s.labelWidth);
    JvSpinEdit_VyskaStitku->setValue(s.labelHeight);
    JvSpinEditPosunOdHornihoOkraje->setValue(s.marginTop);
    JvSpinEditPosunOdLevehoOkraje->setValue(s.marginLeft);
    TextLabelu->setPlainText(s.text.join(QLatin1Char('\n')));
}

void TFormNastaveniStitku::SetForList(bool list) {
    JvSpinEdit_PocetStran->setVisible(!list);
    if (m_pageCountLabel)
        m_pageCountLabel->setVisible(!list);
}

bool TFormNastaveniStitku::SaveTo(const QString &path) {
    if (SaveLabelSettings(path, Settings()))
        return true;
    prompt().message(QStringLiteral("Soubor nelze uložit: ") + path, Prompt::Kind::Error);
    return false;
}

bool TFormNastaveniStitku::LoadFrom(const QString &path) {
    // LoadLabelSettings works on a copy of the current fields, and the dialog is updated only when
    // it succeeds.
    LabelSettings s = Settings();
    if (!LoadLabelSettings(path, s)) {
        prompt().message(QStringLiteral("Soubor nelze načíst: ") + path, Prompt::Kind::Error);
        return false;
    }
    SetSettings(s);
    return true;
}

TFormNastaveniStitku *LabelSettingsWindow() {
    // Kept for the run: the last values are the next print's. Parentless, so it outlives any
    // window that opened it.
    static QPointer<TFormNastaveniStitku> window;
    // The QPointer becomes null if the dialog is deleted, and a new dialog is then made.
    if (!window)
        window = CreateLocalised<TFormNastaveniStitku>();
    return window;
}

void PrintLabels(QWidget *parent, const QList<QStringList> *grid) {
    TFormNastaveniStitku *settings = LabelSettingsWindow();
    // The page count is used only for blank labels, so it is hidden when a list is given.
    settings->SetForList(grid != nullptr);
    if (settings->exec() != QDialog::Accepted)
        return;
    // Settings are read after the dialog closes with Tisk. Storno prints nothing and leaves the
    // values in the dialog.
    ShowHtmlPage(LabelSheetHtml(settings->Settings(), grid), parent);
}
