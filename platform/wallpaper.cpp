/*
 * Picks a wallpaper setter from the desktops named in XDG_CURRENT_DESKTOP and sets a picture
 * through that desktop's own tool. Most setters run commands through processRunner() and runOrSay,
 * which turns a start failure, timeout or non-zero exit into Czech error text. Plasma instead
 * sends a script to the shell over the session D-Bus. Every set() returns that text, and an empty
 * string means the picture was taken.
 */
#include "wallpaper.h"

#include "process.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QUrl>

namespace {

// Every command gets 15 s and the C locale. A program that cannot start gets its own message. A
// timeout, or any exit code other than 0 (a timeout leaves it at -1), adds the program's trimmed
// output to the message.
QString runOrSay(const QString &program, const QStringList &arguments) {
    const ProcessResult r = processRunner().run({program, arguments, 15000, true});
    if (!r.started)
        return QStringLiteral("Program ") + program + QStringLiteral(" nelze spustit (není nainstalován?).");
    if (r.timedOut || r.exitCode != 0)
        return QStringLiteral("Program ") + program + QStringLiteral(" obrázek nenastavil: ")
               + QString::fromLocal8Bit(r.output).trimmed();
    return {};
}

class GSettingsSetter : public WallpaperSetter {
public:
    GSettingsSetter(QString schema, QStringList keys, bool uri, QString name)
        : m_schema(std::move(schema)), m_keys(std::move(keys)), m_uri(uri), m_name(std::move(name)) {}
    QString set(const QString &file) override {
        const QString value = m_uri ? QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) : file;
        for (const QString &key : m_keys) {
            const QString e = runOrSay(QStringLiteral("gsettings"), {QStringLiteral("set"), m_schema, key, value});
            // Older GNOME has no picture-uri-dark; the first key decides.
            if (!e.isEmpty() && key == m_keys.first())
                return e;
        }
        return {};
    }
    QString name() const override { return m_name; }

private:
    QString m_schema;
    QStringList m_keys;
    bool m_uri;
    QString m_name;
};

class XfceSetter : public WallpaperSetter {
public:
    QString set(const QString &file) override {
        // Lists every property of the xfce4-desktop channel. Each one whose name ends in
        // /last-image is then set to the file with its own xfconf-query call.
        const ProcessResult list = processRunner().run(
            {QStringLiteral("xfconf-query"), {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-l")}, 15000, true});
        if (!list.started)
            return QStringLiteral("Program xfconf-query nelze spustit (není nainstalován?).");
        int done = 0;
        for (const QByteArray &line : list.output.split('\n')) {
            const QString property = QString::fromLocal8Bit(line).trimmed();
            if (!property.endsWith(QLatin1String("/last-image")))
                continue;
            const QString e = runOrSay(QStringLiteral("xfconf-query"), {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"),
                                                                        QStringLiteral("-p"), property, QStringLiteral("-s"), file});
            // The first failing property ends the run; properties set before it stay set.
            if (!e.isEmpty())
                return e;
            ++done;
        }
        // done counts the properties set, so a list without any last-image property is reported
        // rather than taken as success.
        return done ? QString() : QStringLiteral("Plocha Xfce nemá žádný monitor s obrázkem pozadí.");
    }
    QString name() const override { return QStringLiteral("Xfce"); }
};

class PlasmaSetter : public WallpaperSetter {
public:
    QString set(const QString &file) override {
        // The file goes in as a JavaScript string literal built from escaped code points, so no
        // character of a file name can end the literal.
        QString literal;
        for (const QChar ch : QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded))
            literal += QStringLiteral("\\u") + QString::number(ch.unicode(), 16).rightJustified(4, QLatin1Char('0'));
        // The script points every desktop of the shell at the image wallpaper plugin and writes
        // the picture into its General group.
        const QString script = QStringLiteral(
                                   "var all = desktops(); for (var i = 0; i < all.length; i++) { var d = all[i]; "
                                   "d.wallpaperPlugin = 'org.kde.image'; d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General']; "
                                   "d.writeConfig('Image', '")
                               + literal + QStringLiteral("'); }");
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                                                           QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
        call << script;
        // The call blocks for up to 15 s. Only an error reply counts as failure; the script's own
        // result is not read.
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 15000);
        if (reply.type() == QDBusMessage::ErrorMessage)
            return QStringLiteral("Plocha KDE obrázek nenastavila: ") + reply.errorMessage();
        return {};
    }
    QString name() const override { return QStringLiteral("KDE Plasma"); }
};

class FehSetter : public WallpaperSetter {
public:
    QString set(const QString &file) override {
        // --no-fehbg keeps feh from writing its restore script into the home folder.
        return runOrSay(QStringLiteral("feh"), {QStringLiteral("--bg-fill"), QStringLiteral("--no-fehbg"), file});
    }
    QString name() const override { return QStringLiteral("X (feh)"); }
};

class UnknownDesktop : public WallpaperSetter {
public:
    QString set(const QString &) override {
        return QStringLiteral("Obrázek na plochu zde nelze nastavit: prostředí plochy nebylo rozpoznáno a není k dispozici grafický displej.");
    }
    QString name() const override { return QStringLiteral("—"); }
};
}

std::unique_ptr<WallpaperSetter> CreateWallpaperSetter(const QProcessEnvironment &env) {
    // The variable may list several names split by colons: ubuntu:GNOME gives UBUNTU and GNOME.
    // The upper-casing makes the match case-insensitive.
    const QStringList desktops = env.value(QStringLiteral("XDG_CURRENT_DESKTOP")).toUpper().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    auto is = [&desktops](const char *name) { return desktops.contains(QString::fromLatin1(name)); };
    // The checks run in this order, so a list naming two known desktops gets the earlier one here;
    // KDE:GNOME gives Plasma.
    if (is("KDE"))
        return std::make_unique<PlasmaSetter>();
    if (is("XFCE"))
        return std::make_unique<XfceSetter>();
    if (is("X-CINNAMON") || is("CINNAMON"))
        return std::make_unique<GSettingsSetter>(QStringLiteral("org.cinnamon.desktop.background"), QStringList{QStringLiteral("picture-uri")},
                                                 true, QStringLiteral("Cinnamon"));
    if (is("MATE"))
        return std::make_unique<GSettingsSetter>(QStringLiteral("org.mate.background"), QStringList{QStringLiteral("picture-filename")}, false,
                                                 QStringLiteral("MATE"));
    if (is("GNOME") || is("UNITY") || is("BUDGIE"))
        return std::make_unique<GSettingsSetter>(QStringLiteral("org.gnome.desktop.background"),
                                                 QStringList{QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark")}, true,
                                                 QStringLiteral("GNOME"));
    // An unrecognised desktop with an X display falls back to feh, whose presence is only found
    // out when set() runs it.
    if (!env.value(QStringLiteral("DISPLAY")).isEmpty())
        return std::make_unique<FehSetter>();
    return std::make_unique<UnknownDesktop>();
}
