/*
 * Builds the text editor dialog as one rich-text frame that fills the window with four-pixel
 * margins, and switches on that frame's file-open button.
 */
#include "form_richedit.h"

#include "frame_richedit.h"

#include <QToolButton>
#include <QVBoxLayout>

TForm_RichEdit::TForm_RichEdit(QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("Form_RichEdit"));
    setWindowTitle(QStringLiteral("Zorva"));
    Frame_Richedit1 = new TFrame_Richedit(this);
    Frame_Richedit1->SB_Open->setEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame_Richedit1);
    resize(760, 520);
}
