/*
 * Builds the menu texts for inserting a rich-text field, and the placeholder text for a chosen
 * part of its value.
 */
#include "insertfield.h"

#include "localisation/langtext.h"

QStringList FieldValueChoices(const RichEditField &field) {
    return {LangText(1127) + QStringLiteral(" (") + field.placeholder + QLatin1Char(')'),
            LangText(1128) + QStringLiteral(" (") + field.value + QLatin1Char(')')};
}

QStringList FieldPartChoices(const RichEditField &field) {
    QStringList out{LangText(1129) + QLatin1Char('(') + field.placeholder + QLatin1Char(')')};
    const QStringList pieces = field.value.split(QLatin1Char(','));
    const int commas = int(field.value.count(QLatin1Char(',')));
    // One entry per comma, showing the piece before it: for "a,b,c" the entries are 1 (a) and 2
    // (b); the last piece gets none.
    for (int k = 1; k <= commas; ++k)
        out << LangText(1130) + QLatin1Char(' ') + QString::number(k) + QStringLiteral(" (") + pieces.value(k - 1) + QLatin1Char(')');
    return out;
}

QString FieldPartText(const QString &placeholder, int part) {
    if (part <= 0)
        return placeholder;
    // For "#3-NAME;" and part 2 this gives "#3-NAME,2;".
    return placeholder.left(placeholder.size() - 1) + QLatin1Char(',') + QString::number(part) + QLatin1Char(';');
}
