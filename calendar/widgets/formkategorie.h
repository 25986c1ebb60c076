#pragma once
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TSQLDATA;

// One calendar category: its name, display order and colour. Saving or deleting notifies the
// other stations and tells the main window to build its category strip again.
class TForm_KategorieKalendare : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TForm_KategorieKalendare(TSQLDATA &db, QWidget *parent = nullptr);

    // Key 0: a new category. False with text 1050 when the category no longer exists.
    bool Open(int key);
    int Key() const { return m_key; }
    int Colour() const { return m_colour; }  // a Windows colour value
    void SetColour(int colour);

    // "Uložit": saves and closes; a failure shows the statement and the server's text.
    bool Save();
    // "Smazat": asks text 1026; refused with text 1033 while events or tasks use the category.
    bool Delete();

    // The colour dialog of a double-click on the square; tests answer in its place.
    std::function<bool(int *colour)> chooseColour;

    QLineEdit *Edit_NAZEV;
    QSpinBox *SE_PORADI;
    QLabel *Shape_Barva;
    QPushButton *BT_Ulozit, *BT_Smazat, *BT_Storno;

Q_SIGNALS:
    // A category was saved or deleted: the strip and the views are built again.
    void categoriesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TSQLDATA &m_db;
    int m_key = 0;
    int m_colour = 0;
};
