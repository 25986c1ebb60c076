#pragma once
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QSpinBox;
class QTabWidget;

// "&Nastavení zobrazení": the colours of the calendar views and the look of the lists, all of
// them user settings. Closing the dialog applies both tabs.
class TFormNastaveni : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TFormNastaveni(QWidget *parent = nullptr);

    // Every control shows the user's settings; done each time the dialog is shown.
    void ShowStoredValues();
    // Into the user's settings: the calendar colours, then the lists. The signal follows always
    // (the "Aplikuj" buttons) or only when a value changed (closing the dialog).
    void ApplyCalendar(bool always = true);
    void ApplyLists(bool always = true);
    // "Tovární nastavení": the calendar colours as the program comes.
    void FactorySettings();

    // The colour a button shows and will store, as the platform's 24-bit value (red in the low byte).
    static int ColourOf(const QPushButton *button);
    static void SetColour(QPushButton *button, int colour);

    QTabWidget *TabbedNotebook1;
    // Positions 12-24, then 31-33 of the user settings.
    QList<QPushButton *> CalendarColours;
    QPushButton *JvCB_ODD_ROW, *JvCB_EVEN_ROW;
    QSpinBox *SE_ROW_HEIGHT;

Q_SIGNALS:
    // The calendar colours changed: the views are drawn again (message 1125).
    void calendarApplied();
    // The list look changed: the open list is opened again.
    void listsApplied();

protected:
    void done(int result) override;
};
