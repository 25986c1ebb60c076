#pragma once
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>
#include <QFrame>

#include <functional>

class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TSQLDATA;

// The colour square of the category dialog: a double-click asks for the colour.
class ColourSquare : public QFrame {
    Q_OBJECT
public:
    explicit ColourSquare(QWidget *parent = nullptr);
    // A Windows colour value (red in the low byte).
    int Colour() const { return m_colour; }
    void SetColour(int colour);
    // The colour dialog; tests replace it. Returns false when cancelled.
    std::function<bool(int *colour)> chooseColour;

Q_SIGNALS:
    void colourChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_colour = 0;
};

// One address category: name, display order and colour. Saving or deleting closes the dialog
// and tells the main window to reload the address categories.
class TFormEditCiselnikAdresarKategorie : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TFormEditCiselnikAdresarKategorie(TSQLDATA &db, QWidget *parent = nullptr);

    // Key 0 for a new category; false when the category no longer exists (text 1050 shown).
    bool Load(int key);
    int Key() const { return m_key; }
    bool Save();
    bool Delete();

    QLineEdit *Edit_NAZEV;
    QSpinBox *SpinEdit_PORADI;
    ColourSquare *Shape_BARVA;
    QPushButton *BT_Ulozit, *BT_Smazat, *BT_Zavrit;

Q_SIGNALS:
    // A category was saved or deleted.
    void categoriesChanged();

private:
    TSQLDATA &m_db;
    int m_key = 0;
};
