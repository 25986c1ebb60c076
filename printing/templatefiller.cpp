/*
 * Turns the placeholders of a print template into values. FillTemplate finds each "\#", takes the
 * text up to the next ";" and hands it to PlaceholderValue. That function finds the value by its
 * case-free name, formats it with FormatTemplateValue, HTML-escapes it and turns its line breaks
 * into <br>. Values must be added with AddValue before filling; they are kept as two parallel
 * lists in the order added.
 */
#include "templatefiller.h"

#include "numberformat.h"
#include "numberwords.h"
#include "text/czechcase.h"

namespace {

const QLatin1String kStart("\\#");

QString lineBreaksAsHtml(QString text) {
    // The order matters: "\n\r" and "\r\n" are one break each, not two.
    text.replace(QLatin1String("\n\r"), QLatin1String("<br>"));
    text.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    text.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return text;
}

} // namespace

QString FormatTemplateValue(const QString &value, const QString &format) {
    const QString f = CzechUpperCase(format.trimmed());
    if (f.isEmpty())
        return value;
    // "C n" picks character n (1-based) of the value: "C2" of "ABC" gives "B", and a position past
    // the end gives empty text. An n that is not a number, or is not positive, gives the value
    // unchanged.
    if (f.startsWith(QLatin1Char('C'))) {
        bool ok = false;
        const int n = f.mid(1).toInt(&ok);
        if (!ok || n <= 0)
            return value;
        return n <= value.size() ? QString(value.at(n - 1)) : QString();
    }
    if (f == QLatin1String("S01"))
        return CzechWords(value, false);
    if (f == QLatin1String("S02"))
        return CzechWords(value, true);
    if (f == QLatin1String("S03"))
        return EnglishWords(value);
    if (f == QLatin1String("S04"))
        return WholePart(value);
    if (f == QLatin1String("S05"))
        return DecimalPart(value);
    if (f == QLatin1String("N_CZ"))
        return FormatNumberCZ(value);
    if (f == QLatin1String("N_EN"))
        return FormatNumberEN(value);
    if (f == QLatin1String("N_DE"))
        return FormatNumberDE(value);
    return value;
}

void TemplateFiller::AddValue(const QString &name, const QString &value) {
    m_names << name;
    m_values << value;
}

QString TemplateFiller::PlaceholderValue(const QString &inside) const {
    const qsizetype comma = inside.indexOf(QLatin1Char(','));
    const QString name = (comma < 0 ? inside : inside.left(comma)).trimmed();
    const QString format = comma < 0 ? QString() : inside.mid(comma + 1);
    const QString wanted = CzechUpperCase(name);
    // When a name was added twice, the first one added wins.
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (CzechUpperCase(m_names.at(i)) == wanted)
            return lineBreaksAsHtml(FormatTemplateValue(m_values.at(i), format).toHtmlEscaped());
    }
    return QStringLiteral("!CHYBA-ZNAČKA:*") + name.toHtmlEscaped() + QStringLiteral("*NEEXISTUJE!");
}

QString TemplateFiller::FillTemplate(const QString &text) const {
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype start = text.indexOf(kStart, pos);
        // The ";" is searched for only after the "\#", so a ";" in plain text before a placeholder
        // is copied as it is.
        const qsizetype end = start < 0 ? -1 : text.indexOf(QLatin1Char(';'), start + kStart.size());
        if (end < 0) {
            out += QStringView(text).mid(pos);
            return out;
        }
        out += QStringView(text).mid(pos, start - pos);
        out += PlaceholderValue(text.mid(start + kStart.size(), end - start - kStart.size()));
        pos = end + 1;
    }
}
