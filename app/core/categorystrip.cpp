/*
 * Keeps the category strip's checkboxes in step with the selection text stored in the user
 * settings, and turns them into the id list and the wording used for filtering. applySelection and
 * selectionText are inverses built on the unchecked ids, so a category added after the text was
 * saved comes out checked. filter and describe read only the checked boxes, and applyBulk never
 * touches box 0.
 */
#include "categorystrip.h"

#include <QStringList>

void CategoryStripState::applySelection(const QString &text) {
    // Text that starts with neither "T," nor "F," leaves box 0 as it was.
    if (text.startsWith(QLatin1String("T,")))
        box0 = true;
    else if (text.startsWith(QLatin1String("F,")))
        box0 = false;
    const QStringList items = text.split(QLatin1Char(','));
    for (CategoryBox &box : boxes)
        box.checked = !items.contains(QString::number(box.id));
}

QString CategoryStripState::selectionText() const {
    QString text = box0 ? QStringLiteral("T,") : QStringLiteral("F,");
    for (const CategoryBox &box : boxes)
        if (!box.checked)
            text += QString::number(box.id) + QLatin1Char(',');
    return text;
}

QString CategoryStripState::filter() const {
    QStringList ids;
    for (const CategoryBox &box : boxes)
        if (box.checked)
            ids << QString::number(box.id);
    // "0" stands in when nothing is checked, so the returned list is never empty.
    return ids.isEmpty() ? QStringLiteral("0") : ids.join(QLatin1Char(','));
}

void CategoryStripState::applyBulk(Bulk change) {
    for (CategoryBox &box : boxes)
        box.checked = change == Bulk::CheckAll ? true : change == Bulk::UncheckAll ? false : !box.checked;
}

QString CategoryQuery(CategoryStripState::Kind kind) {
    switch (kind) {
    case CategoryStripState::Kind::Calendar: return QStringLiteral("Select * from ku_c_kat;");
    case CategoryStripState::Kind::Address: return QStringLiteral("Select * from adresar_c_kat;");
    default: return {};
    }
}

QString CategoryStripState::describe() const {
    QStringList names;
    for (const CategoryBox &b : boxes)
        if (b.checked)
            names << b.name;
    // A strip with no boxes at all is described as all categories.
    if (names.isEmpty() && !boxes.isEmpty())
        return QStringLiteral("žádná kategorie");
    if (names.size() == boxes.size() || boxes.isEmpty())
        return QStringLiteral("všechny kategorie");
    return QStringLiteral("kategorie ") + names.join(QStringLiteral(", "));
}
