/*
 * Draws a flat push button whose caption wraps at spaces, and reports sizes that match that
 * wrapped caption. heightForWidth and paintEvent use the same padding and flags, so the height the
 * layout reserves is the height the drawn text takes. sizeHint asks for the caption on one line.
 * minimumSizeHint lets the width shrink to 60 pixels, and the layout then relies on heightForWidth
 * for the extra lines.
 */
#include "navbutton.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
constexpr int kPadX = 6;
constexpr int kPadY = 2;
// heightForWidth measures with these flags and paintEvent draws with them, so changing them in one
// place only would clip the caption or leave gaps.
constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
}

TNavButton::TNavButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {
    setFlat(true);
    setAttribute(Qt::WA_Hover);
    // Preferred, not fixed, in height: a fixed height would make the page's minimum the height
    // of every caption wrapped at some narrow width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect TNavButton::textRect(const QRect &outer) const { return outer.adjusted(kPadX, kPadY, -kPadX, -kPadY); }

int TNavButton::heightForWidth(int width) const {
    // The 20-pixel floor keeps the wrap width positive when the layout offers less than the
    // padding: width 10 gives 20, not -2.
    const int inner = qMax(20, width - 2 * kPadX);
    // The 10000-pixel height only bounds the wrap, so the returned rectangle's height is that of
    // the wrapped text itself.
    const QRect needed = fontMetrics().boundingRect(QRect(0, 0, inner, 10000), kFlags, text());
    return needed.height() + 2 * kPadY;
}

QSize TNavButton::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 2 * kPadX, fontMetrics().height() + 2 * kPadY};
}

QSize TNavButton::minimumSizeHint() const { return {60, fontMetrics().height() + 2 * kPadY}; }

void TNavButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With caption and icon cleared, the style draws only the bevel, and the wrapped text is drawn
    // below inside textRect.
    option.text.clear();
    option.icon = QIcon();
    // A flat button shows its bevel only while pressed, hovered or focused; hover tracking comes
    // from WA_Hover set in the constructor.
    const bool active = isDown() || underMouse() || hasFocus();
    if (active || !isFlat())
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::PlaceholderText));
    p.drawText(textRect(rect()), kFlags, text());
}
