#pragma once
#include "calendar/dayinfo.h"

#include <QFrame>

class QLabel;

// The moon of a phase (0 new, 0.5 full) as a picture of the given size: the lit part on the right
// while it waxes, on the left while it wanes, as seen from the northern hemisphere.
QPixmap MoonPicture(double phase, int size);
// The small pictures beside the sunrise and sunset times.
QPixmap SunPicture(bool rise, int size);

// The day information bar above the month and year views: for the day under the mouse its date,
// public holiday, name days, the moon, sunrise and sunset and the clock regime.
class TFrame_INFO_LISTA : public QFrame {
    Q_OBJECT
public:
    explicit TFrame_INFO_LISTA(QWidget *parent = nullptr);

    // Off clears the texts and hides the moon, the sun pictures and the regime.
    void ShowDay(bool on, double date = 0);
    // The same with what is to be shown already computed (tests, and a place other than the
    // user's).
    void ShowInformation(const DayInformation &info);
    const DayInformation &Shown() const { return m_info; }

    QLabel *Label_Aktualni_Datum, *Label_Svatek, *Label_Jmeniny, *Label_JmeninyCaption;
    QLabel *Image_VYCHOD_SLUNCE, *Label_VYCHOD_SLUNCE, *Image_ZAPAD_SLUNCE, *Label_ZAPAD_SLUNCE;
    QLabel *Label_JAKYJECAS, *Moon1;

private:
    DayInformation m_info;
};
