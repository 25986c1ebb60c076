/*
 * Moves the program's INI settings into IniOptions and back. load reads every field and gives each
 * missing key a default. Each save method writes one settings tab's keys inside a single
 * writeTogether call and reports success only when every write and the grouped write succeed.
 * kSections and kCaptions pair a menu section with its caption by index, so both must keep the
 * same order and have kMenuVisibilityCount entries.
 */
#include "inioptions.h"

#include "data/inifile.h"

namespace {
const char *const kSections[kMenuVisibilityCount] = {"KJ", "REVIZE", "CALENDAR", "ALARM", "ADDRESS", "SETTING", "SCHEDULE",
                                                     "NOTES", "JU", "JF", "PRAV_PL", "GOODS", "BANK", "ORDER"};
const char *const kCaptions[kMenuVisibilityCount] = {"Kniha jízd", "Revize", "Kalendář", "Alarmy", "Adresář", "Číselníky", "Úkoly",
                                                     "Poznámky", "JU", "JF", "Pravidelné platby", "Zboží", "Banka", "Zakázky"};
const QString MAIN = QStringLiteral("MAIN");
const QString VISIBLE = QStringLiteral("visible");
const QString REVIZE = QStringLiteral("REVIZE");
}

// i is not range-checked; callers must pass 0 to kMenuVisibilityCount-1.
const char *MenuVisibilitySection(int i) { return kSections[i]; }
QString MenuVisibilityCaption(int i) { return QString::fromUtf8(kCaptions[i]); }

IniOptions IniOptions::load(const IniFile &ini, int netModeInForce) {
    IniOptions o;
    o.login = ini.readInteger(MAIN, QStringLiteral("login"), 0);
    o.timeAuto = ini.readInteger(QStringLiteral("TIME"), QStringLiteral("auto"), 0) == 1;
    o.sntpServer = ini.readString(QStringLiteral("TIME"), QStringLiteral("sntpserver"));
    o.clipboardPath = ini.readString(QStringLiteral("CLIPBOARD"), QStringLiteral("pathname"));
    // Only the exact text "removable" sets the flag; a missing key reads as "nonremovable".
    o.removableDisk = ini.readString(MAIN, QStringLiteral("disk"), QStringLiteral("nonremovable")) == QLatin1String("removable");
    o.defaultGroup = ini.readString(MAIN, QStringLiteral("default_group"));
    o.displayTitleCategory = ini.readInteger(MAIN, QStringLiteral("display_title_category"), 0) == 1;
    o.categoryBitmapPath = ini.readString(MAIN, QStringLiteral("display_category_bitmap_path"));
    // A missing net_mode falls back to the mode passed in as currently in force.
    o.netMode = ini.readInteger(MAIN, QStringLiteral("net_mode"), netModeInForce);
    const QString period = ini.readString(REVIZE, QStringLiteral("period_type"), QStringLiteral("M"));
    // Empty text or text starting with 'M' means months; anything else, such as the "R" that
    // saveRevizeTab writes, means years.
    o.periodInYears = !period.isEmpty() && !period.startsWith(QLatin1Char('M'));
    o.nextPeriodEdit = ini.readInteger(REVIZE, QStringLiteral("next_period_edit"), 0) == 1;
    o.revizePathPrint = ini.readString(REVIZE, QStringLiteral("path_print"));
    // This is the same key that menuVisible reads for the "REVIZE" section, so both saveRevizeTab
    // and saveMenuTab write it.
    o.revizeVisible = ini.readBool(REVIZE, VISIBLE, true);
    for (int i = 0; i < kMenuVisibilityCount; ++i) {
        // A missing key shows its box checked, the vehicle log's too: the start hides that page
        // until the key says 1, and saving the tab writes what the boxes show.
        o.menuVisible[i] = ini.readBool(QLatin1String(kSections[i]), VISIBLE, true);
    }
    return o;
}

bool IniOptions::saveIniTab(IniFile &ini) const {
    bool ok = true;
    // ok &= records each write's result without stopping, so one failed write does not skip the
    // rest.
    const bool saved = ini.writeTogether([&] {
        ok &= ini.writeInteger(MAIN, QStringLiteral("login"), login);
        ok &= ini.writeInteger(QStringLiteral("TIME"), QStringLiteral("auto"), timeAuto ? 1 : 0);
        ok &= ini.writeString(QStringLiteral("TIME"), QStringLiteral("sntpserver"), sntpServer);
        ok &= ini.writeString(QStringLiteral("CLIPBOARD"), QStringLiteral("pathname"), clipboardPath);
        // When the flag is off, empty text is written, and load reads that as not removable.
        ok &= ini.writeString(MAIN, QStringLiteral("disk"), removableDisk ? QStringLiteral("removable") : QString());
        ok &= ini.writeString(MAIN, QStringLiteral("default_group"), defaultGroup);
        ok &= ini.writeInteger(MAIN, QStringLiteral("display_title_category"), displayTitleCategory ? 1 : 0);
        ok &= ini.writeString(MAIN, QStringLiteral("display_category_bitmap_path"), categoryBitmapPath);
        ok &= ini.writeInteger(MAIN, QStringLiteral("net_mode"), netMode);
    });
    return ok && saved;
}

bool IniOptions::saveRevizeTab(IniFile &ini) const {
    bool ok = true;
    const bool saved = ini.writeTogether([&] {
        ok &= ini.writeString(REVIZE, QStringLiteral("period_type"), periodInYears ? QStringLiteral("R") : QStringLiteral("M"));
        ok &= ini.writeInteger(REVIZE, QStringLiteral("next_period_edit"), nextPeriodEdit ? 1 : 0);
        ok &= ini.writeString(REVIZE, QStringLiteral("path_print"), revizePathPrint);
        // The flag is written as the text "1" or "0", which load reads back with readBool.
        ok &= ini.writeString(REVIZE, VISIBLE, revizeVisible ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return ok && saved;
}

bool IniOptions::saveMenuTab(IniFile &ini) const {
    bool ok = true;
    const bool saved = ini.writeTogether([&] {
        for (int i = 0; i < kMenuVisibilityCount; ++i)
            ok &= ini.writeString(QLatin1String(kSections[i]), VISIBLE, menuVisible[i] ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return ok && saved;
}
