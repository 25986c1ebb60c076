/*
 * Holds the drawing helpers shared by the calendar views: a packed colour integer becomes a
 * QColor, the category bitmaps are cached per folder, and the two fonts are built fresh on each
 * call. DrawEventLine ties these together: it gets the icon through CategoryIcons, then writes the
 * line's text in the line colour or the fallback colour.
 */
#include "monthviewpaint.h"

#include "calendar/monthgriddata.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

// The low byte is red, the next is green and the third is blue, so 0x0000FF gives pure red and
// 0xFF0000 gives pure blue.
QColor CalendarColour(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void CategoryIcons::setFolder(const QString &folder) {
    // Setting the same folder again keeps the cache; any other folder empties it, because the
    // cached pixmaps came from the old one.
    if (folder == m_folder)
        return;
    m_folder = folder;
    m_icons.clear();
}

QPixmap CategoryIcons::icon(const QString &category) {
    if (m_folder.trimmed().isEmpty() || category.trimmed().isEmpty())
        return {};
    // The cache key is the category as given, while the file name uses the trimmed text, so " A"
    // and "A" are cached apart.
    auto it = m_icons.constFind(category);
    if (it != m_icons.constEnd())
        return *it;
    const QString path = QDir(m_folder).filePath(category.trimmed() + QStringLiteral(".bmp"));
    QPixmap pixmap;
    if (QFileInfo::exists(path))
        pixmap.load(path);
    // A null pixmap for a missing file is cached too, so the file is not looked up again until the
    // folder changes.
    m_icons.insert(category, pixmap);
    return pixmap;
}

QFont CalendarBoldFont() {
    QFont f;
    f.setPixelSize(12);
    f.setBold(true);
    return f;
}

QFont CalendarLineFont() {
    QFont f;
    f.setPixelSize(11);
    return f;
}

void DrawEventLine(QPainter &p, const QRect &cell, int top, const CalendarEventLine &line, int noCategoryColour, CategoryIcons &icons) {
    int x = cell.left() + 2;
    const QPixmap icon = icons.icon(line.category);
    if (!icon.isNull()) {
        if (icon.width() <= 25 && icon.height() <= 25)
            p.drawPixmap(x, cell.top() + top, icon);
        // The text moves past the icon's width even when an icon larger than 25 × 25 was not
        // drawn.
        x += icon.width();
    }
    QFont f = CalendarLineFont();
    f.setStrikeOut(!line.active);
    p.setFont(f);
    p.setPen(CalendarColour(line.colour ? *line.colour : noCategoryColour));
    const QRect text(x, cell.top() + top, cell.right() - x, 13);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               p.fontMetrics().elidedText(line.text(), Qt::ElideRight, std::max(0, text.width())));
}

void DrawOverflowBar(QPainter &p, const QRect &cell, int colour) {
    // For a cell with bottom 99, the bar covers rows 92 to 96 and leaves rows 97 to 99 below it;
    // for a cell 100 wide at x 0, it starts at x 40.
    p.fillRect(QRect(cell.left() + (cell.width() - 20) / 2, cell.bottom() + 1 - 3 - 5, 20, 5), CalendarColour(colour));
}
