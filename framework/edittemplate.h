#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class EditRecordCore;

// The text a field shows (a list shows its chosen item's text, not the id).
using EditDisplayText = std::function<QString(int field)>;

// The value of a placeholder key, the text between "\#" and ";": "c-" and the field's position
// (from 1), "n-" and its column, "p-" and its caption; a "," and K after it takes the K-th
// comma-separated part. An unknown field gives the key without its prefix.
QString EditTemplateValue(const EditRecordCore &core, const QString &key, const EditDisplayText &display = {});

// An RTF template with its placeholders filled. Only the document's text is searched: control
// words, their parameters, and destinations that are not text (font and colour tables, styles,
// pictures, "\*" groups) are left as they are, so a "#" in them is never taken for a
// placeholder. A placeholder as the document shows it is "\#" key ";" (in the file the backslash
// is escaped); the frame's insert field writes "#" with a "c-", "n-" or "p-" key, which counts
// too. Values are written as RTF text. The bytes are Windows-1250 as RTF files are.
QByteArray FillEditTemplate(const QByteArray &rtf, const std::function<QString(const QString &key)> &value);

// The template editor's list of fields: caption, placeholder "\#n-" column ";", current value.
struct EditTemplateField {
    QString caption, placeholder, value;
};
QList<EditTemplateField> EditTemplateFields(const EditRecordCore &core, const EditDisplayText &display = {});
