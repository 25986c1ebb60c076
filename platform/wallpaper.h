#pragma once
#include <QProcessEnvironment>
#include <QString>

#include <memory>

// Putting a picture on the desktop. Every desktop keeps its wallpaper its own way; the setter is
// chosen from the desktop the program runs in (XDG_CURRENT_DESKTOP), and says plainly when it
// does not know the desktop.
class WallpaperSetter {
public:
    virtual ~WallpaperSetter() = default;
    // Returns the error text, empty when the desktop took the picture.
    virtual QString set(const QString &file) = 0;
    virtual QString name() const = 0;
};

// GNOME (and Unity, Budgie): gsettings org.gnome.desktop.background picture-uri (and the dark one).
// Cinnamon: gsettings org.cinnamon.desktop.background picture-uri. MATE: org.mate.background
// picture-filename. Xfce: xfconf-query on every monitor's last-image property. KDE Plasma: the
// shell's evaluateScript over D-Bus. Anything else with an X display: feh --bg-fill.
// Programs run through processRunner() with argument lists.
std::unique_ptr<WallpaperSetter> CreateWallpaperSetter(const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
