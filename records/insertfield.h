#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The fields an owner of the rich-text frame registers for "insert field": a caption for the
// list, the placeholder that printing replaces ("#n-" column ";") and the field's current value.
struct RichEditField {
    QString caption, placeholder, value;
};

// The first choice for a field with a value: the placeholder (text 1127) or the value (1128).
QStringList FieldValueChoices(const RichEditField &field);
// The second choice, for a placeholder whose value holds commas: the whole field (1129) and one
// entry per comma for the pieces 1, 2, … (1130).
QStringList FieldPartChoices(const RichEditField &field);
// What part k of the second choice inserts: the placeholder itself for 0, else the placeholder
// without its last character followed by "," k ";".
QString FieldPartText(const QString &placeholder, int part);
