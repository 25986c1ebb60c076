/*
 * Paints the moon and sun pictures with QPainter and fills the day information bar. ShowDay either
 * computes a DayInformation for a date with dayInformation or passes a default one.
 * ShowInformation keeps it in m_info and copies its texts and visibility flags onto the labels. An
 * empty dateText is treated as "off": no weekday prefix and no name-day caption. The sun pictures
 * are painted once in the constructor, while the moon picture is painted again each time it is
 * shown.
 */
#include "infobar.h"

#include "calendar/calendardates.h"
#include "calendar/moon.h"
#include "data/usersettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

// A dark disc is drawn first, then one closed polygon for the lit part is drawn over it in a pale
// colour.
QPixmap MoonPicture(double phase, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1, 1, size - 2, size - 2);
    p.setPen(QPen(QColor(90, 90, 110), 1));
    p.setBrush(QColor(45, 45, 60));
    p.drawEllipse(disc);
    // The lit part: half the disc on the lit side, and the terminator an ellipse whose half-width
    // follows the cosine of the phase angle.
    const double angle = 2 * M_PI * (phase - std::floor(phase));
    const double r = disc.width() / 2, cx = disc.center().x(), cy = disc.center().y();
    // Traced: phase 0 gives k = 1, so the terminator lies on the limb and the lit area is empty.
    // Phase 0.5 gives angle π, not waxing, and k = -1, so the terminator falls on the far limb and
    // the whole disc is lit.
    const bool waxing = angle < M_PI;
    const double k = std::cos(angle);  // 1 new, -1 full
    QPainterPath lit;
    const int steps = 48;
    // t runs from -π/2 to π/2, so cos t ≥ 0. The limb is traced from the top to the bottom of the
    // disc on the lit side, chosen by the waxing sign.
    for (int i = 0; i <= steps; ++i) {  // the limb, top to bottom on the lit side
        const double t = -M_PI / 2 + M_PI * i / steps;
        const double x = cx + (waxing ? 1 : -1) * r * std::cos(t), y = cy + r * std::sin(t);
        i == 0 ? lit.moveTo(x, y) : lit.lineTo(x, y);
    }
    // The terminator is traced back from bottom to top so the path closes without crossing itself.
    // A positive k keeps it on the lit side, giving a crescent; a negative k pushes it across,
    // giving a gibbous moon.
    for (int i = steps; i >= 0; --i) {  // the terminator, bottom to top
        const double t = -M_PI / 2 + M_PI * i / steps;
        const double x = cx + (waxing ? 1 : -1) * k * r * std::cos(t), y = cy + r * std::sin(t);
        lit.lineTo(x, y);
    }
    lit.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 240, 190));
    p.drawPath(lit);
    return pixmap;
}

// A half sun sits on a horizon at 68% of the height, with five short rays, a horizon line and a
// vertical arrow below it.
QPixmap SunPicture(bool rise, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double horizon = size * 0.68;
    const double r = size * 0.26;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 190, 30));
    // drawPie takes angles in sixteenths of a degree, so 0 to 180*16 is the upper half of the
    // circle.
    p.drawPie(QRectF(size / 2.0 - r, horizon - r, 2 * r, 2 * r), 0, 180 * 16);
    p.setPen(QPen(QColor(255, 160, 0), 1.5));
    // i runs from 1 to 5, giving rays at 30° to 150°; the 0° and 180° rays, which would lie along
    // the horizon, are left out.
    for (int i = 1; i < 6; ++i) {
        const double a = M_PI * i / 6;
        p.drawLine(QPointF(size / 2.0 + std::cos(a) * (r + 2), horizon - std::sin(a) * (r + 2)),
                   QPointF(size / 2.0 + std::cos(a) * (r + 5), horizon - std::sin(a) * (r + 5)));
    }
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.drawLine(QPointF(1, horizon), QPointF(size - 1, horizon));
    // The arrow says up or down.
    p.setPen(QPen(rise ? QColor(0, 128, 0) : QColor(180, 0, 0), 1.5));
    // For size 24 the horizon is at 16.32, so the arrow runs from 18.32 down to 23. The arrowhead
    // is at the top for sunrise and at the bottom for sunset.
    const double ax = size / 2.0, top = horizon + 2, bottom = size - 1;
    p.drawLine(QPointF(ax, top), QPointF(ax, bottom));
    if (rise) {
        p.drawLine(QPointF(ax, top), QPointF(ax - 3, top + 3));
        p.drawLine(QPointF(ax, top), QPointF(ax + 3, top + 3));
    } else {
        p.drawLine(QPointF(ax, bottom), QPointF(ax - 3, bottom - 3));
        p.drawLine(QPointF(ax, bottom), QPointF(ax + 3, bottom - 3));
    }
    return pixmap;
}

// The bar keeps a fixed height of 40. It ends with ShowDay(false), so it starts with no date
// shown.
TFrame_INFO_LISTA::TFrame_INFO_LISTA(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame_INFO_LISTA"));
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(40);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(6);
    // Each label gets an object name so that it can be found by name.
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Label_Aktualni_Datum = label("Label_Aktualni_Datum");
    QFont bold = Label_Aktualni_Datum->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 1);
    Label_Aktualni_Datum->setFont(bold);
    Label_Aktualni_Datum->setMinimumWidth(150);
    Label_Svatek = label("Label_Svatek");
    Label_Svatek->setStyleSheet(QStringLiteral("color: #008000; font-weight: bold;"));
    Label_JmeninyCaption = label("Label_JmeninyCaption");
    Label_Jmeniny = label("Label_Jmeniny");
    Moon1 = label("Moon1");
    Moon1->setFixedSize(32, 32);
    Image_VYCHOD_SLUNCE = label("Image_VYCHOD_SLUNCE");
    Image_VYCHOD_SLUNCE->setPixmap(SunPicture(true, 24));
    Image_VYCHOD_SLUNCE->setToolTip(QStringLiteral("Východ slunce"));
    Label_VYCHOD_SLUNCE = label("Label_VYCHOD_SLUNCE");
    Image_ZAPAD_SLUNCE = label("Image_ZAPAD_SLUNCE");
    Image_ZAPAD_SLUNCE->setPixmap(SunPicture(false, 24));
    Image_ZAPAD_SLUNCE->setToolTip(QStringLiteral("Západ slunce"));
    Label_ZAPAD_SLUNCE = label("Label_ZAPAD_SLUNCE");
    Label_JAKYJECAS = label("Label_JAKYJECAS");
    layout->addWidget(Label_Aktualni_Datum);
    layout->addWidget(Label_Svatek);
    layout->addWidget(Label_JmeninyCaption);
    // A stretch factor of 1 gives the name-days text all the spare width; the other widgets keep
    // their natural size.
    layout->addWidget(Label_Jmeniny, 1);
    layout->addWidget(Moon1);
    layout->addSpacing(6);
    layout->addWidget(Image_VYCHOD_SLUNCE);
    layout->addWidget(Label_VYCHOD_SLUNCE);
    layout->addWidget(Image_ZAPAD_SLUNCE);
    layout->addWidget(Label_ZAPAD_SLUNCE);
    layout->addSpacing(6);
    layout->addWidget(Label_JAKYJECAS);
    ShowDay(false);
}

void TFrame_INFO_LISTA::ShowDay(bool on, double date) { ShowInformation(on ? dayInformation(date) : DayInformation()); }

void TFrame_INFO_LISTA::ShowInformation(const DayInformation &info) {
    m_info = info;
    // An empty dateText switches the bar off: the date label gets the text unchanged and the
    // name-day caption is cleared.
    const bool on = !info.dateText.isEmpty();
    QString date = info.dateText;
    if (on) {
        // The weekday helps more than anything else when the mouse is over a cell of another week.
        const QDate d = serialToDate(ParseDate(DateForm::CzechDate, info.dateText).value_or(0));
        // The first letter of the user's language setting selects the day-name language, with 'C'
        // when the setting is empty. The result is the lowercased day name, a space, then the date
        // text.
        date = DayName(d.dayOfWeek(), 0, CurrentUserSettings().language.isEmpty() ? QLatin1Char('C') : CurrentUserSettings().language.at(0)).toLower() + QLatin1Char(' ') + info.dateText;
    }
    Label_Aktualni_Datum->setText(date);
    Label_Svatek->setText(info.holidayText);
    Label_JmeninyCaption->setText(on ? QStringLiteral("Jmeniny:") : QString());
    Label_Jmeniny->setText(info.nameDaysText);
    Moon1->setVisible(info.moonVisible);
    // The pixmap and tooltip are refreshed only while the moon is visible. The tooltip percentage
    // is the illuminated fraction times 100, rounded; for example, 0.473 shows 47.
    if (info.moonVisible) {
        Moon1->setPixmap(MoonPicture(info.moonPhase, 30));
        Moon1->setToolTip(QStringLiteral("Měsíc osvětlen z %1 %").arg(qRound(moonIlluminatedFraction(info.moonPhase) * 100)));
    }
    // All four sun widgets follow the same sunVisible flag. The time texts are set even while they
    // are hidden.
    Image_VYCHOD_SLUNCE->setVisible(info.sunVisible);
    Image_ZAPAD_SLUNCE->setVisible(info.sunVisible);
    Label_VYCHOD_SLUNCE->setVisible(info.sunVisible);
    Label_ZAPAD_SLUNCE->setVisible(info.sunVisible);
    Label_VYCHOD_SLUNCE->setText(info.sunriseText);
    Label_ZAPAD_SLUNCE->setText(info.sunsetText);
    Label_JAKYJECAS->setVisible(info.regimeVisible);
    Label_JAKYJECAS->setText(info.regimeText);
}
