/*
 * Reads and writes the print window's page set-up in the PageSetup section of an INI file in the
 * user's configuration folder. Loading starts from the defaults of a new PageSetup and replaces
 * each value the file holds. Saving makes the folder first, then writes every key inside one
 * writeTogether call. Margin text becomes a number only through Millimetres.
 */
#include "pagesetup.h"

#include "data/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kSection = QStringLiteral("PageSetup");
}

double PageSetup::Millimetres(const QString &text) {
    QString t = text.trimmed();
    // "," counts as the decimal point, so "4,5" reads as 4.5; text that is still not a number
    // gives 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

QString PageSetupPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("zorva/pagesetup.ini"));
}

PageSetup LoadPageSetup(const QString &path) {
    PageSetup s;
    const IniFile ini(path);
    s.header = ini.readString(kSection, QStringLiteral("header"), s.header);
    s.footer = ini.readString(kSection, QStringLiteral("footer"), s.footer);
    s.marginTop = ini.readString(kSection, QStringLiteral("margin_top"), s.marginTop);
    s.marginBottom = ini.readString(kSection, QStringLiteral("margin_bottom"), s.marginBottom);
    s.marginLeft = ini.readString(kSection, QStringLiteral("margin_left"), s.marginLeft);
    s.marginRight = ini.readString(kSection, QStringLiteral("margin_right"), s.marginRight);
    s.paper = ini.readString(kSection, QStringLiteral("paper"), s.paper);
    s.landscape = ini.readBool(kSection, QStringLiteral("landscape"), s.landscape);
    return s;
}

bool SavePageSetup(const PageSetup &s, const QString &path) {
    // The configuration folder may not exist yet on a first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile ini(path);
    bool ok = false;
    // ok is set inside the callback, and the && chain stops at the first failing write. The result
    // is true only when every write and the writeTogether call succeed.
    const bool saved = ini.writeTogether([&] {
        ok = ini.writeString(kSection, QStringLiteral("header"), s.header) && ini.writeString(kSection, QStringLiteral("footer"), s.footer)
           && ini.writeString(kSection, QStringLiteral("margin_top"), s.marginTop)
           && ini.writeString(kSection, QStringLiteral("margin_bottom"), s.marginBottom)
           && ini.writeString(kSection, QStringLiteral("margin_left"), s.marginLeft)
           && ini.writeString(kSection, QStringLiteral("margin_right"), s.marginRight)
           && ini.writeString(kSection, QStringLiteral("paper"), s.paper)
           && ini.writeBool(kSection, QStringLiteral("landscape"), s.landscape);
    });
    return ok && saved;
}
