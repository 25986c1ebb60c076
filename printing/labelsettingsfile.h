#pragma once
#include "labelsheet.h"

// ".zorva_label" files: an INI file, section ZORVA_LABEL with the numbers and ZORVA_LABEL_TEXT
// with the template lines (Count, then "0" … Count − 1).

// Replaces the file; false when it cannot be written.
bool SaveLabelSettings(const QString &path, const LabelSettings &s);
// Each number missing from the file keeps its value in s; the lines are replaced by the file's.
// False when the file does not exist.
bool LoadLabelSettings(const QString &path, LabelSettings &s);
