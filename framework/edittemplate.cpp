/*
 * Fills RTF templates with a record's values. documentText turns the RTF bytes into the visible
 * characters, each tied to the byte range it came from. FillEditTemplate finds placeholders ("#",
 * key, ";") in that text and replaces their byte ranges with RTF-escaped, Win1250-encoded values.
 * EditTemplateValue resolves a key against the fields of an EditRecordCore. EditTemplateFields
 * lists, for each field, a caption, the placeholder naming its column and its current value.
 */
#include "edittemplate.h"

#include "editrecord.h"
#include "text/rtfescape.h"

#include "text/czechcase.h"
#include "text/win1250.h"

namespace {

// One character of the document's text and the bytes of the file it came from.
struct TextChar {
    QChar c;
    qsizetype from, to;
};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Destinations whose content is not part of the document's text.
bool skippedDestination(const QByteArray &word) {
    // Exact, case-sensitive names, consulted only for a control word that opens its group; groups
    // opened with \* are skipped without this list.
    static const char *const names[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "listtable", "listoverridetable",
                                        "themedata", "colorschememapping", "datastore", "latentstyles", "rsidtbl", "generator", "xmlnstbl",
                                        "mmathPr", "filetbl", "revtbl", "bkmkstart", "bkmkend", "fldinst"};
    for (const char *n : names) {
        if (word == n)
            return true;
    }
    return false;
}

// The document's text with the source range of each character. Breaks (\par, \line, \tab, a
// group boundary) are kept as characters that no placeholder contains.
QList<TextChar> documentText(const QByteArray &rtf) {
    QList<TextChar> out;
    QList<bool> skipStack{false};
    qsizetype skipDepth = -1; // group depth from which everything is skipped
    int depth = 0;
    // True only between a '{' and its first token, so a destination word counts only as the first
    // thing in its group.
    bool groupStart = false;
    int pendingFallback = 0;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n;) {
        const char c = rtf.at(i);
        const bool skipping = skipDepth >= 0;
        if (c == '{') {
            ++depth;
            groupStart = true;
            if (!skipping)
                out << TextChar{QChar(0x1), i, i + 1};
            ++i;
            continue;
        }
        if (c == '}') {
            // Closing the group where skipping began ends it; that closing brace is then emitted
            // as a break.
            if (skipDepth >= 0 && depth <= skipDepth)
                skipDepth = -1;
            --depth;
            groupStart = false;
            if (skipDepth < 0)
                out << TextChar{QChar(0x1), i, i + 1};
            ++i;
            continue;
        }
        // Line ends in the RTF source are neither text nor breaks.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c == '\\' && i + 1 < n) {
            const char d = rtf.at(i + 1);
            if (isLetter(d)) {
                qsizetype j = i + 1;
                while (j < n && isLetter(rtf.at(j)))
                    ++j;
                const QByteArray word = rtf.mid(i + 1, j - i - 1);
                // p moves past the optional signed numeric parameter and one delimiting space,
                // which belongs to the control word.
                qsizetype p = j;
                if (p < n && rtf.at(p) == '-')
                    ++p;
                while (p < n && isDigit(rtf.at(p)))
                    ++p;
                const QByteArray param = rtf.mid(j, p - j);
                if (p < n && rtf.at(p) == ' ')
                    ++p;
                if (groupStart && skipDepth < 0 && skippedDestination(word))
                    skipDepth = depth;
                groupStart = false;
                if (skipDepth < 0) {
                    // A break spans the whole control word, so no placeholder can run across it.
                    if (word == "par" || word == "line" || word == "tab" || word == "cell" || word == "row" || word == "sect" || word == "page")
                        out << TextChar{QChar(0x1), i, p};
                    else if (word == "u") {
                        const int code = param.toInt();
                        out << TextChar{QChar(char16_t(code < 0 ? code + 65536 : code)), i, p};
                        pendingFallback = 1;
                        i = p;
                        continue;
                    }
                }
                i = p;
                continue;
            }
            // \* at the start of a group marks an optional destination, and the whole group is
            // skipped.
            if (d == '*') {
                if (groupStart && skipDepth < 0)
                    skipDepth = depth;
                i += 2;
                continue;
            }
            groupStart = false;
            // A \'xx escape needs both hex digits present; an unreadable pair adds nothing but its
            // four bytes are still consumed.
            if (d == '\'' && i + 3 < n) {
                bool ok = false;
                const int byte = rtf.mid(i + 2, 2).toInt(&ok, 16);
                if (skipDepth < 0) {
                    if (pendingFallback > 0) {
                        --pendingFallback;
                        if (!out.isEmpty())
                            out.last().to = i + 4;
                    } else if (ok) {
                        out << TextChar{Win1250::decode(QByteArray(1, char(byte))).at(0), i, i + 4};
                    }
                }
                i += 4;
                continue;
            }
            // Escaped braces and backslash become literal characters, \~ becomes a space, and
            // other control symbols add nothing.
            if (skipDepth < 0) {
                if (d == '\\' || d == '{' || d == '}')
                    out << TextChar{QChar(QLatin1Char(d)), i, i + 2};
                else if (d == '~')
                    out << TextChar{QChar(QLatin1Char(' ')), i, i + 2};
            }
            i += 2;
            continue;
        }
        groupStart = false;
        if (skipDepth < 0) {
            if (pendingFallback > 0) {
                --pendingFallback;
                if (!out.isEmpty())
                    out.last().to = i + 1;
            } else {
                // Each plain byte decodes as one Win1250 character.
                out << TextChar{Win1250::decode(QByteArray(1, c)).at(0), i, i + 1};
            }
        }
        ++i;
    }
    return out;
}


// Case-insensitive; near the end of the text mid returns fewer characters, so the result is false.
bool isPrefix(const QString &text, qsizetype at) {
    const QString p = text.mid(at, 2).toLower();
    return p == QLatin1String("c-") || p == QLatin1String("n-") || p == QLatin1String("p-");
}

} // namespace

// Keys are prefix, name, optional ",k": c- a 1-based field number, n- a column name, p- a caption.
// An unknown prefix gives an empty text; an unmatched name returns the key without its prefix.
QString EditTemplateValue(const EditRecordCore &core, const QString &key, const EditDisplayText &display) {
    const QString prefix = key.left(2).toLower();
    if (prefix != QLatin1String("c-") && prefix != QLatin1String("n-") && prefix != QLatin1String("p-"))
        return {};
    QString name = key.mid(2);
    int piece = 0;
    // A trailing ",k" with k > 0 picks the k-th comma-separated piece: "n-PRICE,2" on "10,20,30"
    // gives "20". Otherwise the comma stays part of the name.
    const qsizetype comma = name.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) {
        bool ok = false;
        const int k = name.mid(comma + 1).trimmed().toInt(&ok);
        if (ok && k > 0) {
            piece = k;
            name = name.left(comma);
        }
    }
    const QString wanted = CzechUpperCase(name.trimmed());
    int found = -1;
    // found < 0 in the condition stops at the first matching field.
    for (int i = 0; i < core.fieldCount() && found < 0; ++i) {
        const EditField &f = core.field(i);
        if (prefix == QLatin1String("c-"))
            found = wanted == QString::number(i + 1) ? i : -1;
        else if (prefix == QLatin1String("n-"))
            found = wanted == f.column.toUpper() || wanted == f.bareColumn() ? i : -1;
        else
            found = wanted == CzechUpperCase(f.caption.trimmed()) ? i : -1;
    }
    if (found < 0)
        return key.mid(2);
    // display, when given, supplies the shown form; otherwise the control's stored text is used.
    const QString value = display ? display(found) : core.text(found);
    return piece == 0 ? value : value.section(QLatin1Char(','), piece - 1, piece - 1);
}

// value receives each key without its '#' and ';', and its result replaces the whole placeholder.
QByteArray FillEditTemplate(const QByteArray &rtf, const std::function<QString(const QString &key)> &value) {
    const QList<TextChar> chars = documentText(rtf);
    QString text;
    text.reserve(chars.size());
    for (const TextChar &t : chars)
        text += t.c;
    struct Hit {
        qsizetype from, to;
        QByteArray replacement;
    };
    QList<Hit> hits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('#'))
            continue;
        const bool escaped = i > 0 && text.at(i - 1) == QLatin1Char('\\');
        if (!escaped && !isPrefix(text, i + 1))
            continue;
        const qsizetype end = text.indexOf(QLatin1Char(';'), i + 1);
        // A placeholder stays inside one paragraph and one group.
        const qsizetype brk = text.indexOf(QChar(0x1), i + 1);
        // Without a ';', or with a break before it, the '#' stays as plain text.
        if (end < 0 || (brk >= 0 && brk < end))
            continue;
        const qsizetype start = escaped ? i - 1 : i;
        const QString key = text.mid(i + 1, end - i - 1);
        // The byte range runs from the first character's start to the ';' end, so formatting words
        // inside the placeholder are removed with it.
        hits << Hit{chars[start].from, chars[end].to, Win1250::encode(RtfEscapedText(value(key)))};
        // Scanning resumes after the ';', so hits are in ascending order and never overlap.
        i = end;
    }
    QByteArray out = rtf;
    // Replacing from the last hit backwards keeps the byte offsets of earlier hits valid.
    for (qsizetype h = hits.size() - 1; h >= 0; --h)
        out.replace(hits[h].from, hits[h].to - hits[h].from, hits[h].replacement);
    return out;
}

QList<EditTemplateField> EditTemplateFields(const EditRecordCore &core, const EditDisplayText &display) {
    QList<EditTemplateField> out;
    for (int i = 0; i < core.fieldCount(); ++i) {
        const EditField &f = core.field(i);
        // A blank caption falls back to the column name; the placeholder is the escaped form
        // \#n-COLUMN; that FillEditTemplate accepts.
        out << EditTemplateField{f.caption.trimmed().isEmpty() ? f.column : f.caption, QStringLiteral("\\#n-") + f.column + QLatin1Char(';'),
                                 display ? display(i) : core.text(i)};
    }
    return out;
}
