#pragma once
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;
struct CalendarEventLine;

// Drawing shared by the month and the year view: colours, the event lines with their category
// icons and the bar that says lines were left out.
QColor CalendarColour(int windowsColour);

// The bitmaps "<folder>/<category name>.bmp", read once per name; a null pixmap when the folder is
// not set or there is no such file.
class CategoryIcons {
public:
    void setFolder(const QString &folder);
    QPixmap icon(const QString &category);

private:
    QString m_folder;
    QHash<QString, QPixmap> m_icons;
};

// The fonts of the views: the date and header text (bold) and the event lines (size 8).
QFont CalendarBoldFont();
QFont CalendarLineFont();

// One event line at top within the cell rect: the icon (drawn when at most 25 × 25, the text
// always after its width), then "H:MM title" in the category colour, struck out when inactive.
void DrawEventLine(QPainter &p, const QRect &cell, int top, const CalendarEventLine &line, int noCategoryColour,
                   CategoryIcons &icons);
// The 20 × 5 bar centred 3 pixels above the cell's bottom.
void DrawOverflowBar(QPainter &p, const QRect &cell, int colour);
