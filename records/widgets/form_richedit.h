#pragma once
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>

class TFrame_Richedit;

// The text editor window: the rich-text frame alone, caption "Zorva". The main window's
// "Textový editor" and the template editors show it modally.
class TForm_RichEdit : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TForm_RichEdit(QWidget *parent = nullptr);
    TFrame_Richedit *Frame_Richedit1;
};
