#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class WallpaperSetter;

// The random change of the desktop picture from a chosen folder.
namespace Wallpaper {
// Picture files of the folder (not its sub-folders) that desktops take as a wallpaper: ".bmp",
// ".png", ".jpg", ".jpeg", in any case; sorted by name so that a seeded pick is repeatable.
QStringList pictures(const QString &folder);

// Picks uniformly among the pictures: below(n) returns a number in [0, n). Empty when the folder
// setting is empty (after trimming) or holds no picture.
QString pick(const QString &folder, const std::function<quint32(quint32)> &below);

// NextWallpaper: a freshly seeded pick handed to the setter. Does nothing (and returns an empty
// text) for an empty folder setting or a folder without pictures. Otherwise returns the chosen
// file; *error gets the setter's reason when the desktop refused.
QString next(const QString &folder, WallpaperSetter &setter, QString *error = nullptr);
}
