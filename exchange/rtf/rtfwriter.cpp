/*
 * Turns a QTextDocument into RTF bytes in code page 1250. write walks every block and each of its
 * fragments and builds the body first, collecting fonts and colours in two lists along the way.
 * Only when the body is complete are the font table and colour table written in front of it,
 * because the indexes that \f and \cf use are known only then. appendText escapes every piece of
 * text, font names and link targets included. fromPlainText normalises line ends and passes the
 * text through a temporary document into write.
 */
#include "rtfwriter.h"

#include "text/win1250.h"

#include <QColor>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace Rtf {
namespace {

// Used as table entry 0 when the document's default font has no family name.
const char kDefaultFont[] = "Arial";

void appendNumber(QByteArray &out, qint64 n) { out += QByteArray::number(n); }

// Text of a run: ASCII as it is, the rest as \uN with its Windows-1250 fallback.
void appendText(QByteArray &out, const QString &text) {
    // Lower-case digits for the two halves of a \'xx byte.
    static const char hex[] = "0123456789abcdef";
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == QChar::LineSeparator) {
            out += "\\line ";
        } else if (c == 0x00A0) {
            out += "\\~";
        } else if (c < 0x20 || c == QChar::ObjectReplacementCharacter || c == QChar::ParagraphSeparator) {
            // control characters and embedded objects have no text to keep
        } else if (c < 0x80) {
            out += char(c);
        } else {
            out += "\\u";
            appendNumber(out, c > 32767 ? int(c) - 65536 : int(c));
            // The fallback always as \'xx: a bare "?" followed by a blank loses the blank in
            // some readers.
            unsigned char fallback = Win1250::fromUnicode(c);
            // A result of 0 from fromUnicode is taken as "no byte in the code page"; "?" is then
            // written as \'3f.
            if (fallback == 0)
                fallback = '?';
            out += "\\'";
            // High nibble first, then low: 0x3f gives "3f".
            out += hex[fallback >> 4];
            out += hex[fallback & 15];
        }
    }
}

// The first family named by the format, or empty when the format names none; empty means the run
// stays in the default font.
QString fontOf(const QTextCharFormat &f) {
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

}

QByteArray write(const QTextDocument &document, double defaultPointSize) {
    // Entry 0 is the default font, matching \deff0 in the header, so runs in that font need no \f.
    QStringList fonts{document.defaultFont().family()};
    if (fonts.first().isEmpty())
        fonts.first() = QLatin1String(kDefaultFont);
    // A colour's \cf number is its position here plus one, because the written table starts with
    // an empty entry.
    QList<QColor> colours;
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += "\\pard";
        // Only the horizontal bits count. Left or unset alignment adds nothing, since \pard
        // already resets the paragraph.
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            body += "\\qc";
        else if (a & Qt::AlignRight)
            body += "\\qr";
        else if (a & Qt::AlignJustify)
            body += "\\qj";
        // The blank ends the last control word, so text that starts with a letter does not run
        // into it.
        body += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat f = fragment.charFormat();
            QByteArray props;
            const QString family = fontOf(f);
            // Each new family is appended, and its position becomes its \f number: a second family
            // met is \f1.
            if (!family.isEmpty() && family != fonts.first()) {
                qsizetype index = fonts.indexOf(family);
                if (index < 0) {
                    index = fonts.size();
                    fonts << family;
                }
                props += "\\f" + QByteArray::number(index);
            }
            // RTF sizes are half-points: 10.5 pt is written as \fs21. Without either size nothing
            // is written and the reader's default applies.
            if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
                props += "\\fs" + QByteArray::number(qRound(f.fontPointSize() * 2));
            else if (defaultPointSize > 0)
                props += "\\fs" + QByteArray::number(qRound(defaultPointSize * 2));
            // Colours are compared after toRgb, so one colour given in two colour specs shares a
            // table entry.
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
                const QColor c = f.foreground().color().toRgb();
                qsizetype index = colours.indexOf(c);
                if (index < 0) {
                    index = colours.size();
                    colours << c;
                }
                props += "\\cf" + QByteArray::number(index + 1);
            }
            // Weights from DemiBold (600) upward are written as bold.
            if (f.fontWeight() >= QFont::DemiBold)
                props += "\\b";
            if (f.fontItalic())
                props += "\\i";
            if (f.fontUnderline())
                props += "\\ul";
            if (f.fontStrikeOut())
                props += "\\strike";
            QByteArray run;
            // Only a run that has properties gets its own group, so they do not leak into the
            // following text.
            if (props.isEmpty()) {
                appendText(run, fragment.text());
            } else {
                run = '{' + props + ' ';
                appendText(run, fragment.text());
                run += '}';
            }
            // The link becomes a HYPERLINK field whose result is the formatted run. Double quotes
            // in the target are percent-encoded, so they cannot end the quoted argument early.
            if (f.isAnchor() && !f.anchorHref().isEmpty()) {
                QString href = f.anchorHref();
                href.replace(QLatin1Char('"'), QLatin1String("%22"));
                QByteArray link = "{\\field{\\*\\fldinst{HYPERLINK \"";
                appendText(link, href);
                link += "\"}}{\\fldrslt{" + run + "}}}";
                run = link;
            }
            body += run;
        }
        // Every block, the last one too, ends with \par and CRLF.
        body += "\\par\r\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        // \fcharset238 is the east European character set that matches code page 1250.
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset238 ";
        QString name = fonts.at(i);
        // ";" ends a font-table entry, so it cannot stay inside a name.
        name.replace(QLatin1Char(';'), QLatin1Char(' '));
        appendText(out, name);
        out += ";}";
    }
    out += '}';
    // The table is written only when a colour was used. Its leading ";" is the empty entry 0, so
    // \cf1 is the first colour listed.
    if (!colours.isEmpty()) {
        out += "{\\colortbl ;";
        for (const QColor &c : colours)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" + QByteArray::number(c.blue()) + ';';
        out += '}';
    }
    out += "\r\n";
    out += body;
    out += "}\r\n";
    return out;
}

QByteArray fromPlainText(const QString &text) {
    QString t = text;
    // CRLF and lone CR both become LF; one trailing newline is dropped so it does not give an
    // empty last paragraph: "a\r\nb\r\n" becomes "a\nb", two paragraphs.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    QTextDocument document;
    document.setPlainText(t);
    // No default size is given, so runs carry no \fs.
    return write(document);
}

}
