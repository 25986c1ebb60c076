#pragma once
#include <QString>
#include <QStringList>

// Fills a print template: every placeholder "\#" NAME ["," FORMAT] ";" becomes the value added
// under that name (names compared without regard to case), formatted and HTML-escaped. The
// text is filled in one pass from the start: inserted values are never scanned again, and a
// "\#" with no ";" after it ends the filling with the rest of the text left as it is.
class TemplateFiller {
public:
    void AddValue(const QString &name, const QString &value);
    QString FillTemplate(const QString &text) const;

    // The value of one placeholder's inside (NAME or NAME,FORMAT) as it goes into the page;
    // an unknown name gives "!CHYBA-ZNAČKA:*" NAME "*NEEXISTUJE!".
    QString PlaceholderValue(const QString &inside) const;

private:
    QStringList m_names;
    QStringList m_values;
};

// A value in one of the template formats (C n, S01 … S05, N_CZ, N_EN, N_DE; anything else
// gives the value). The format is compared after Czech upper-casing.
QString FormatTemplateValue(const QString &value, const QString &format);
