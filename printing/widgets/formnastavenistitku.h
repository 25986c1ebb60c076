#pragma once
#include "localisation/widgets/formlokalizace.h"
#include "printing/labelsheet.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QSpinBox;

// The label sheet settings. One window for the whole run (LabelSettingsWindow()), so the last
// values are there for the next print. "Tisk" closes it with OK.
class TFormNastaveniStitku : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TFormNastaveniStitku(QWidget *parent = nullptr);

    LabelSettings Settings() const;
    void SetSettings(const LabelSettings &s);
    // "Počet stran" is asked only for blank labels, not for the rows of a list.
    void SetForList(bool list);

    // "Uložit" and "Načíst" without their file dialogs; false (with a message) on failure.
    bool SaveTo(const QString &path);
    bool LoadFrom(const QString &path);

    QSpinBox *JvSpinEdit_PocetStran;
    QSpinBox *JvSpinEdit_SirkaPapiru;
    QSpinBox *JvSpinEditVyskaPapiru;
    QSpinBox *JvSpinEdit_PocetSloupcu;
    QSpinBox *JvSpinEdit_POcetRadku;
    QSpinBox *JvSpinEdit_SirkaStitku;
    QSpinBox *JvSpinEdit_VyskaStitku;
    QSpinBox *JvSpinEditPosunOdHornihoOkraje;
    QSpinBox *JvSpinEditPosunOdLevehoOkraje;
    QPlainTextEdit *TextLabelu;

private:
    QLabel *m_pageCountLabel;
};

// The one settings window of the run, made at first use.
TFormNastaveniStitku *LabelSettingsWindow();

// Label sheet printing: the settings window, then the sheet in the print window. grid is the
// list as shown (row 0 the captions), or null for blank numbered labels.
void PrintLabels(QWidget *parent, const QList<QStringList> *grid);
