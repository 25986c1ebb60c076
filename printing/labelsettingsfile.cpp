/*
 * Saves label sheet settings to an INI file and loads them back. Both directions go through the
 * kNumbers table of keys and pointers to LabelSettings members, so a number added there is written
 * and read under the same key.
 */
#include "labelsettingsfile.h"

#include "data/inifile.h"

#include <QFile>

namespace {
const QString kSection = QStringLiteral("ZORVA_LABEL");
const QString kText = QStringLiteral("ZORVA_LABEL_TEXT");

struct NumberKey {
    const char *key;
    int LabelSettings::*field;
};
const NumberKey kNumbers[] = {
    {"pagecount", &LabelSettings::pageCount},     {"paper_width", &LabelSettings::paperWidth},
    {"paper_height", &LabelSettings::paperHeight}, {"colcount", &LabelSettings::colCount},
    {"rowcount", &LabelSettings::rowCount},       {"label_width", &LabelSettings::labelWidth},
    {"label_height", &LabelSettings::labelHeight}, {"label_margin_top", &LabelSettings::marginTop},
    {"label_margin_left", &LabelSettings::marginLeft},
};
} // namespace

bool SaveLabelSettings(const QString &path, const LabelSettings &s) {
    // The file is written anew, but only by replacing it whole: removing it first lost the saved
    // labels whenever the new file could not be written.
    IniFile ini(path);
    bool ok = true;
    const bool saved = ini.writeTogether([&] {
        ini.clear();
        // The version number is written but not read back by LoadLabelSettings.
        ok = ini.writeInteger(kSection, QStringLiteral("version"), 1);
        for (const NumberKey &n : kNumbers)
            ok = ok && ini.writeInteger(kSection, QLatin1String(n.key), s.*n.field);
        ok = ok && ini.writeInteger(kText, QStringLiteral("Count"), int(s.text.size()));
        for (int i = 0; ok && i < s.text.size(); ++i)
            ok = ini.writeString(kText, QString::number(i), s.text.at(i));
    });
    return ok && saved;
}

bool LoadLabelSettings(const QString &path, LabelSettings &s) {
    if (!QFile::exists(path))
        return false;
    const IniFile ini(path);
    for (const NumberKey &n : kNumbers)
        s.*n.field = ini.readInteger(kSection, QLatin1String(n.key), s.*n.field);
    s.text.clear();
    // Lines are read under the keys 0 to Count − 1; a missing Count or a Count of 0 leaves text
    // empty.
    const int count = ini.readInteger(kText, QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i)
        s.text << ini.readString(kText, QString::number(i));
    return true;
}
