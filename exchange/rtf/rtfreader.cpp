#include "rtfreader.h"

#include "text/win1250.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <climits>
#include <optional>

namespace Rtf {
namespace {

enum class Destination { Text, Skip, FontTable, ColorTable, FieldInstruction };

// Compared with == so that a run ends whenever any property, the link included, changes.
struct CharProps {
    bool bold = false, italic = false, underline = false, strike = false;
    int font = -1;        // index in the font table; -1 the document's default font
    int halfPoints = 0;   // 0: the document's default size
    int colour = 0;       // index in the colour table; 0 is "auto"
    QString href;         // inside the result of a HYPERLINK field
    bool operator==(const CharProps &) const = default;
};

// Saved on '{' and restored on '}', which is how every formatting change and destination is scoped
// to its group.
struct State {
    CharProps chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    int uc = 1;  // characters of fallback after \uN
    Destination destination = Destination::Text;
    bool starred = false;  // "{\*" seen: the next word names a destination we may skip
};

// One font-table entry; a charset of 238 makes codePage() decode the font's text as 1250.
struct Font {
    QString name;
    int charset = 0;
};

// Bytes 0x80..0x9F of code page 1252; the rest of it is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes below 0x80 are ASCII in every code page. For code pages other than 1250 and 1252, and for
// 1252 from 0xA0 up, the byte is taken as its Latin-1 character.
QChar decodeByte(unsigned char byte, int codePage) {
    if (byte < 0x80)
        return QChar(byte);
    if (codePage == 1250)
        return QChar(Win1250::toUnicode(byte));
    if (codePage == 1252 && byte < 0xA0)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(byte);
}

// Destinations whose text is not part of the document even when they are not marked with \*.
bool isSkippedDestination(const QByteArray &word) {
    // A listed word turns its group's destination to Skip, so {\info{\title X}} adds no text;
    // nested groups inherit Skip from the pushed state.
    static const QList<QByteArray> words = {
        "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf",
        "footnote", "object", "listtable", "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl", "themedata",
        "colorschememapping", "datastore", "latentstyles", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "nonshppict",
        "bkmkstart", "bkmkend", "generator", "userprops", "docvar", "template", "filetbl", "listtext", "pntext", "pntxta",
        "pntxtb", "shp", "shpinst", "atnid", "atnauthor", "annotation", "xe", "tc", "private", "mmathPr", "fonttblalt"};
    return words.contains(word);
}

bool isUnderlineWord(const QByteArray &word) {
    static const QList<QByteArray> words = {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
                                            "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"};
    return words.contains(word);
}

// The link of a field instruction such as HYPERLINK "http://…" (switches like \l ignored).
QString hyperlinkTarget(const QString &instruction) {
    const QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    const qsizetype open = text.indexOf(QLatin1Char('"'));
    if (open < 0)
        return text.mid(9).trimmed().section(QLatin1Char(' '), 0, 0);
    const qsizetype close = text.indexOf(QLatin1Char('"'), open + 1);
    return text.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

class Reader {
public:
    Reader(const QByteArray &rtf, QTextDocument *document) : m_in(rtf), m_cursor(document) {}

    void run() {
        const qsizetype n = m_in.size();
        qsizetype i = 0;
        while (i < n) {
            const unsigned char c = static_cast<unsigned char>(m_in.at(i));
            if (c == '{') {
                m_stack.push_back(m_state);
                m_state.starred = false;
                m_skip = 0;
                ++i;
            } else if (c == '}') {
                m_skip = 0;
                // An unmatched '}' is ignored, so the outermost state is never popped.
                if (!m_stack.isEmpty()) {
                    // closeGroup runs before the pop because it needs the inner group's
                    // destination to finish a font entry, and the text it flushes still carries
                    // the inner group's properties.
                    closeGroup();
                    m_state = m_stack.takeLast();
                }
                ++i;
            } else if (c == '\\') {
                i = control(i + 1);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                // Other control bytes below 0x20 are dropped.
                if (c == '\t' || c >= 0x20)
                    character(decodeByte(c, codePage()));
                ++i;
            }
        }
        // Pending text is inserted, but a pending break is never realized, so a trailing \par
        // leaves no empty paragraph.
        flush();
        applyAlignment();
    }

private:
    // A current font with charset 238 decodes as 1250; otherwise the document's \ansicpg applies,
    // which is 1252 until one is read.
    int codePage() const {
        if (m_state.chars.font >= 0) {
            const auto it = m_fonts.constFind(m_state.chars.font);
            if (it != m_fonts.constEnd() && it->charset == 238)
                return 1250;
        }
        return m_codePage;
    }

    qsizetype control(qsizetype i) {
        const qsizetype n = m_in.size();
        if (i >= n)
            return i;
        const char c = m_in.at(i);
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return symbol(i);
        const qsizetype start = i;
        // Control words are at most 32 letters; a longer run of letters is split into several
        // words.
        while (i < n && i - start < 32 && std::isalpha(static_cast<unsigned char>(m_in.at(i))))
            ++i;
        const QByteArray word = m_in.mid(start, i - start);
        std::optional<qint64> param;
        bool negative = false;
        if (i < n && m_in.at(i) == '-' && i + 1 < n && std::isdigit(static_cast<unsigned char>(m_in.at(i + 1)))) {
            negative = true;
            ++i;
        }
        if (i < n && std::isdigit(static_cast<unsigned char>(m_in.at(i)))) {
            qint64 value = 0;
            const qsizetype digits = i;
            // Only the first 10 digits count, so a huge parameter cannot overflow qint64; the
            // remaining digits are still consumed. For example "\fs24 " gives word fs and
            // parameter 24.
            while (i < n && std::isdigit(static_cast<unsigned char>(m_in.at(i)))) {
                if (i - digits < 10)
                    value = value * 10 + (m_in.at(i) - '0');
                ++i;
            }
            param = negative ? -value : value;
        }
        // A single space is the word's delimiter and not text.
        if (i < n && m_in.at(i) == ' ')
            ++i;
        // \bin is handled before the fallback count, so its raw bytes are skipped even then. A
        // length of zero or less skips nothing, and the jump stops at the end of input.
        if (word == "bin") {
            // Raw bytes follow; they are never text.
            const qint64 len = param.value_or(0);
            return len > 0 ? qMin<qint64>(n, i + len) : i;
        }
        if (m_skip > 0) {
            --m_skip;
            return i;
        }
        controlWord(word, param);
        return i;
    }

    qsizetype symbol(qsizetype i) {
        const char c = m_in.at(i);
        switch (c) {
        case '\\': case '{': case '}':
            character(QChar::fromLatin1(c));
            return i + 1;
        case '~':
            character(QChar(0x00A0));
            return i + 1;
        case '_':
            character(QChar(0x2011));
            return i + 1;
        case '*':
            m_state.starred = true;
            return i + 1;
        case '\'': {
            // With fewer than two hex digits left, reading ends here; digits that do not parse are
            // consumed without output.
            if (i + 2 >= m_in.size())
                return m_in.size();
            bool ok = false;
            const unsigned value = m_in.mid(i + 1, 2).toUInt(&ok, 16);
            if (ok)
                character(decodeByte(static_cast<unsigned char>(value), codePage()));
            return i + 3;
        }
        // A backslash before a line end acts as \par.
        case '\r': case '\n':
            if (m_skip > 0) {
                --m_skip;
                return i + 1;
            }
            paragraph();
            return i + 1;
        default:
            // \- (optional hyphen), \: and the rest: nothing to show, but they count as one
            // character of a \uN fallback.
            if (m_skip > 0)
                --m_skip;
            return i + 1;
        }
    }

    void controlWord(const QByteArray &w, std::optional<qint64> param) {
        // A word without a parameter, or with a nonzero one, switches on: \b bolds and \b0
        // unbolds.
        const bool on = !param || *param != 0;
        // Clamping keeps a 10-digit parameter inside int.
        const int p = static_cast<int>(qBound(qint64(INT_MIN), param.value_or(0), qint64(INT_MAX)));
        // After \*, fldinst still collects its instruction; any other word, known or not, makes
        // the whole group skipped.
        if (m_state.starred) {
            m_state.starred = false;
            if (w == "fldinst") {
                m_state.destination = Destination::FieldInstruction;
                m_fieldInstruction.clear();
            } else {
                m_state.destination = Destination::Skip;
            }
            return;
        }
        if (m_state.destination == Destination::Skip)
            return;
        if (m_state.destination == Destination::FontTable) {
            // \fN opens entry N with defaults; its name then arrives as text up to ';' in
            // character().
            if (w == "f") {
                m_fontIndex = p;
                m_fonts[p] = Font{};
                m_fontName.clear();
            } else if (w == "fcharset" && m_fontIndex >= 0) {
                m_fonts[m_fontIndex].charset = p;
            }
            return;
        }
        if (m_state.destination == Destination::ColorTable) {
            // The components are held until the ';' that ends the entry in character().
            if (w == "red")
                m_red = p, m_colourSet = true;
            else if (w == "green")
                m_green = p, m_colourSet = true;
            else if (w == "blue")
                m_blue = p, m_colourSet = true;
            return;
        }
        CharProps &ch = m_state.chars;
        if (w == "par" || w == "sect" || w == "page" || w == "row") {
            paragraph();
        } else if (w == "line") {
            character(QChar(QChar::LineSeparator));
        } else if (w == "tab" || w == "cell") {
            character(QLatin1Char('\t'));
        } else if (w == "u") {
            character(QChar(static_cast<char16_t>(p < 0 ? p + 65536 : p)));
            m_skip = m_state.uc;
        } else if (w == "uc") {
            // A negative count becomes 0.
            m_state.uc = qMax(0, p);
        } else if (w == "b") {
            ch.bold = on;
        } else if (w == "i") {
            ch.italic = on;
        } else if (w == "strike" || w == "striked") {
            ch.strike = on;
        } else if (isUnderlineWord(w)) {
            ch.underline = on;
        } else if (w == "ulnone") {
            ch.underline = false;
        } else if (w == "plain") {
            // \plain resets the character properties but keeps the link, so text inside a field
            // result stays linked.
            ch = CharProps{.href = ch.href};
        } else if (w == "f") {
            ch.font = p;
        } else if (w == "fs") {
            // Beyond 1638 points no word processor goes; such a value is damage, not a size.
            if (param && p >= 0 && p <= 3276)
                ch.halfPoints = p;
        } else if (w == "cf") {
            // A negative index falls to 0, the auto colour.
            ch.colour = qMax(0, p);
        } else if (w == "pard") {
            // \pard resets only the alignment, the one paragraph property kept.
            m_state.alignment = Qt::AlignLeft;
        } else if (w == "ql") {
            m_state.alignment = Qt::AlignLeft;
        } else if (w == "qc") {
            m_state.alignment = Qt::AlignHCenter;
        } else if (w == "qr") {
            m_state.alignment = Qt::AlignRight;
        } else if (w == "qj") {
            m_state.alignment = Qt::AlignJustify;
        } else if (w == "ansicpg") {
            m_codePage = p;
        } else if (w == "deff") {
            m_defaultFont = p;
        } else if (w == "fonttbl") {
            m_state.destination = Destination::FontTable;
            m_fontIndex = -1;
        } else if (w == "colortbl") {
            m_state.destination = Destination::ColorTable;
            // A new colour table replaces the old one; its entries are numbered from 0 in the
            // order of their ';'.
            m_colours.clear();
            m_colourSet = false;
            m_red = m_green = m_blue = 0;
        } else if (w == "fldinst") {
            m_state.destination = Destination::FieldInstruction;
            m_fieldInstruction.clear();
        } else if (w == "fldrslt") {
            // The field result is ordinary text carrying the link read from the field's
            // instruction.
            m_state.destination = Destination::Text;
            ch.href = hyperlinkTarget(m_fieldInstruction);
        } else if (w == "emdash") {
            character(QChar(0x2014));
        } else if (w == "endash") {
            character(QChar(0x2013));
        } else if (w == "bullet") {
            character(QChar(0x2022));
        } else if (w == "lquote") {
            character(QChar(0x2018));
        } else if (w == "rquote") {
            character(QChar(0x2019));
        } else if (w == "ldblquote") {
            character(QChar(0x201C));
        } else if (w == "rdblquote") {
            character(QChar(0x201D));
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            character(QLatin1Char(' '));
        } else if (isSkippedDestination(w)) {
            m_state.destination = Destination::Skip;
        }
        // Every other word only changes what we do not keep; its group's text stays.
    }

    void character(QChar c) {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        switch (m_state.destination) {
        case Destination::Text:
            // A run keeps the properties of its first character; when they change, the run so far
            // is inserted and a new one starts.
            if (m_pending.isEmpty())
                m_pendingProps = m_state.chars;
            else if (!(m_pendingProps == m_state.chars)) {
                flush();
                m_pendingProps = m_state.chars;
            }
            m_pending.append(c);
            break;
        case Destination::FontTable:
            if (c == QLatin1Char(';')) {
                if (m_fontIndex >= 0)
                    m_fonts[m_fontIndex].name = m_fontName.trimmed();
                m_fontName.clear();
            } else {
                m_fontName.append(c);
            }
            break;
        case Destination::ColorTable:
            if (c == QLatin1Char(';')) {
                // An entry without red, green or blue, such as a leading lone ';', is an invalid
                // colour, which format() treats as auto.
                m_colours.push_back(m_colourSet ? QColor(qBound(0, m_red, 255), qBound(0, m_green, 255), qBound(0, m_blue, 255)) : QColor());
                m_colourSet = false;
                m_red = m_green = m_blue = 0;
            }
            break;
        case Destination::FieldInstruction:
            m_fieldInstruction.append(c);
            break;
        case Destination::Skip:
            break;
        }
    }

    void closeGroup() {
        flush();
        // A font entry written without its closing ";" still names its font.
        if (m_state.destination == Destination::FontTable && m_fontIndex >= 0 && !m_fontName.trimmed().isEmpty()) {
            m_fonts[m_fontIndex].name = m_fontName.trimmed();
            m_fontName.clear();
        }
    }

    QTextCharFormat format(const CharProps &p) const {
        QTextCharFormat f;
        f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(p.italic);
        f.setFontUnderline(p.underline);
        f.setFontStrikeOut(p.strike);
        // The font falls back to \deff; a size of \fs24 becomes 12 points.
        const int font = p.font >= 0 ? p.font : m_defaultFont;
        const auto it = m_fonts.constFind(font);
        if (it != m_fonts.constEnd() && !it->name.isEmpty())
            f.setFontFamilies({it->name});
        if (p.halfPoints > 0)
            f.setFontPointSize(p.halfPoints / 2.0);
        // Index 0, an index beyond the table and an invalid entry all leave the default colour.
        if (p.colour > 0 && p.colour < m_colours.size() && m_colours.at(p.colour).isValid())
            f.setForeground(m_colours.at(p.colour));
        if (!p.href.isEmpty()) {
            f.setAnchor(true);
            f.setAnchorHref(p.href);
        }
        return f;
    }

    // Turns a paragraph end marked by paragraph() into a new block once something follows. The new
    // block takes the alignment and character format in force at that moment.
    void realizeBreak() {
        if (!m_breakPending)
            return;
        applyAlignment();
        QTextBlockFormat block;
        block.setAlignment(m_state.alignment);
        m_cursor.insertBlock(block, format(m_state.chars));
        m_breakPending = false;
    }

    void flush() {
        if (m_pending.isEmpty())
            return;
        // The break comes first so that the text lands in the new block.
        realizeBreak();
        m_cursor.insertText(m_pending, format(m_pendingProps));
        m_pending.clear();
        applyAlignment();
    }

    void applyAlignment() {
        // While a break is pending, the cursor still sits in the finished paragraph, whose
        // alignment must not follow a \pard\qc meant for the next one.
        if (m_breakPending)
            return;
        QTextBlockFormat block = m_cursor.blockFormat();
        if (block.alignment() != m_state.alignment) {
            block.setAlignment(m_state.alignment);
            m_cursor.setBlockFormat(block);
        }
    }

    // A paragraph ends here; the next one begins only when something follows, so that the \par
    // closing the last paragraph leaves no empty paragraph behind.
    void paragraph() {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (m_state.destination != Destination::Text)
            return;
        flush();
        // A break left pending by an earlier \par is realized first, so \par\par yields one empty
        // paragraph between the texts.
        realizeBreak();
        applyAlignment();
        m_breakPending = true;
    }

    // Refers to the caller's bytes, which must outlive the Reader.
    const QByteArray &m_in;
    QTextCursor m_cursor;
    State m_state;
    // The states of the enclosing groups, innermost last.
    QList<State> m_stack;
    int m_skip = 0;
    int m_codePage = 1252;
    int m_defaultFont = -1;
    QHash<int, Font> m_fonts;
    // The font-table entry being read; -1 before the first \f.
    int m_fontIndex = -1;
    QString m_fontName;
    QList<QColor> m_colours;
    bool m_colourSet = false;
    int m_red = 0, m_green = 0, m_blue = 0;
    QString m_fieldInstruction;
    QString m_pending;
    CharProps m_pendingProps;
    bool m_breakPending = false;
};

void readPlain(const QByteArray &bytes, QTextDocument *document) {
    // Plain text is taken as code page 1250, with CRLF and lone CR turned into LF.
    QString text = Win1250::decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    document->setPlainText(text);
}

}

bool looksLikeRtf(const QByteArray &bytes) {
    qsizetype i = 0;
    // Leading spaces, tabs and line ends are allowed, so " \r\n{\rtf1" counts as RTF.
    while (i < bytes.size() && (bytes.at(i) == ' ' || bytes.at(i) == '\r' || bytes.at(i) == '\n' || bytes.at(i) == '\t'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

void read(const QByteArray &rtf, QTextDocument *document) {
    // The document is cleared first, so it holds only what is read.
    document->clear();
    if (!looksLikeRtf(rtf)) {
        readPlain(rtf, document);
        return;
    }
    Reader(rtf, document).run();
}

}
