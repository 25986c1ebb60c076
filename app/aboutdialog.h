#pragma once
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>

// The about box ("Zorva - O programu"): made at first use, kept for the run.
class TFormAbout : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);
};

// "Zakódování řetezce": asks for a text and a key and shows the scrambled hexadecimal form and
// what unscrambling it gives back.
void ShowScrambleDialog(QWidget *parent);
