#pragma once
#include <QPushButton>

// A button of a navigation page: flat, its caption left-aligned and wrapped at spaces when the
// page is narrower than the caption, so that no caption is cut.
class TNavButton : public QPushButton {
    Q_OBJECT
public:
    explicit TNavButton(const QString &text, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect(const QRect &outer) const;
};
