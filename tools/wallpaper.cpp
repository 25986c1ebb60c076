/*
 * Picks a random picture from a folder and hands it to a desktop setter. pictures lists the
 * matching files, pick chooses among them with a caller-given random function, and next links pick
 * to a fresh generator and the setter.
 */
#include "wallpaper.h"

#include "platform/wallpaper.h"

#include <QDir>
#include <QRandomGenerator>

namespace Wallpaper {

QStringList pictures(const QString &folder) {
    const QString trimmed = folder.trimmed();
    if (trimmed.isEmpty())
        return {};
    QDir dir(trimmed);
    dir.setNameFilters({QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")});
    // Only files are listed, so a sub-folder whose name matches a filter, such as one called
    // "old.png", is left out; hidden and system files are kept.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList out;
    // QDir's name filters are case-insensitive by default: "OBRAZ.BMP" counts.
    for (const QString &name : dir.entryList())
        out << dir.filePath(name);
    return out;
}

QString pick(const QString &folder, const std::function<quint32(quint32)> &below) {
    const QStringList files = pictures(folder);
    if (files.isEmpty())
        return {};
    // The modulo keeps the index inside the list whatever below returns; with 3 files and below
    // returning 4, files.at(1) is chosen.
    return files.at(qsizetype(below(quint32(files.size()))) % files.size());
}

QString next(const QString &folder, WallpaperSetter &setter, QString *error) {
    QRandomGenerator rng = QRandomGenerator::securelySeeded();
    // QRandomGenerator::bounded(n) returns a value in [0, n), which is the contract pick expects
    // of below.
    const QString file = pick(folder, [&rng](quint32 n) { return rng.bounded(n); });
    if (file.isEmpty())
        return {};
    // The file is returned even when the setter refuses it, so a caller can tell "nothing to pick"
    // (empty result) from "desktop refused" (non-empty *error).
    const QString e = setter.set(file);
    if (error)
        *error = e;
    return file;
}
}
