#pragma once
#include "addressstore.h"

#include <QByteArray>
#include <QString>

// The fields a print template can name, in their numbered order (1..25): column and the Czech
// caption, which the language table translates.
struct AddressTemplateField {
    const char *column;
    const char *caption;
};
const QList<AddressTemplateField> &AddressTemplateFields();

// The value of one placeholder key, the text between "\#" and ";": "c-" field number, "n-" column
// or "p-" caption (names and captions in any case), optionally followed by "," k for the k-th
// comma-separated piece of the value. An unknown field gives the key without its prefix, an
// unknown prefix the empty text.
QString AddressTemplateValue(const AddressData &address, const QString &key);

// An RTF template with its placeholders filled, searching from the start and going on behind
// each inserted value. A placeholder is "\#" key ";" as the document shows it (in the file "\\#",
// the backslash escaped); letters of the key written as RTF escapes count as letters, and values
// are written as RTF text. A "\#" without a ";" after it ends the filling. The bytes are
// Windows-1250 as RTF files are.
QByteArray FillAddressTemplate(const QByteArray &rtf, const AddressData &address);

// The template printing's answer for a file: empty when it can be filled as RTF, else the text
// to show ("Dokument nebyl nalezen." for a missing file; "Word neni k dispozici." for ".doc" and
// ".dot", which would need the word processor).
QString AddressTemplateRefusal(const QString &path);

// The insert-field buttons of the template editor: caption, the placeholder "#n-" column ";"
// and the current value, in field order.
struct AddressTemplateInsertField {
    QString caption, placeholder, value;
};
QList<AddressTemplateInsertField> AddressTemplateInsertFields(const AddressData &address);
