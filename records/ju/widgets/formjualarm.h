#pragma once
#include "localisation/widgets/formlokalizace.h"
#include "records/ju/judelivery.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// The JU window: heading, day and time, the text, and the buttons. Every button closes it; the
// choice it keeps is 0 ("OK", or closed) unless "Zobraz" or a postpone button was used.
class TFormJUAlarm : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TFormJUAlarm(QWidget *parent = nullptr);

    void Fill(const JuShown &ju);
    JuChoice Choice() const { return m_choice; }

    QGroupBox *GroupBox1;
    QLabel *LabelPopisOkna, *LabelDatum, *LabelCas, *LabelNazev;
    QPushButton *Button10Minut, *Button1Hodina, *ButtonZitra, *ButtonZobraz, *ButtonOK;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choose(JuChoice choice);
    JuChoice m_choice = JuChoice::Ok;
};

// The program's side of the delivery: one JU window, made at first need and reused, shown
// modally for each JU.
class JuAlarmWindows : public JuWindow {
public:
    ~JuAlarmWindows() override;
    JuChoice ShowJu(const JuShown &ju) override;
    // Null until the first JU.
    TFormJUAlarm *Window() const { return m_window; }

private:
    TFormJUAlarm *m_window = nullptr;
};
