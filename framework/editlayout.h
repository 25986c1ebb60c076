#pragma once
#include <QString>
#include <QStringList>

class IniFile;
struct EditDefinition;

// A table's editor layout kept in the INI file, section "EDIT_TABLE_" + table: for field n from 1
// the keys "POLE_" + n in three digits + "_" + NAZEV_POLE, NAZEV_ZOBRAZOVANO, TYP, PARAMETR, TOP,
// LEFT, WIDTH, LABEL_LEFT, LABEL_TOP. Reading stops at the first n with neither a column nor a
// kind. True when the section gave fields: they replace the definition's.
bool ReadEditLayout(const IniFile &ini, const QString &table, EditDefinition &d);
// The section's keys and values for the current fields ("KEY=value" lines, the "Export do INI"
// text), and writing them into the file ("Uložení do INI").
QStringList EditLayoutIniLines(const EditDefinition &d);
bool WriteEditLayout(IniFile &ini, const EditDefinition &d);
// "Nastavení standardních hodnot": the section goes, the built-in layout applies again.
void EraseEditLayout(IniFile &ini, const QString &table);
// "Export systém": one NazvyPoliAdd line per field.
QStringList EditLayoutSystemLines(const EditDefinition &d);
