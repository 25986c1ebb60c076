/*
 * Reads and writes a sectioned key=value text file held wholly in memory, plus helpers for the
 * header, version, type and memo sections that the item writers and readers share. load or parse
 * fills m_sections, the accessors look sections and keys up without regard to case, set and
 * eraseSection edit the list, and bytes or save turn it back into Windows-1250 text. Sections and
 * keys keep the order of their first appearance, and a duplicate section name merges into the
 * first one.
 */
#include "itemfile.h"

#include "exchange/rtf/rtftext.h"
#include "exchange/rtf/rtfwriter.h"
#include "text/win1250.h"
#include "text/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Strips blanks, then one pair of matching outer quotes: "'abc'" gives abc, while "'abc\"" and a
// lone "'" stay as they are.
QString unquoted(QString value) {
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value;
}
}

bool ItemFile::load(const QString &path, QString *error) {
    // Cleared first, so a failed open leaves an empty object and a later lookup of FILE finds
    // nothing.
    m_sections.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    parse(f.readAll());
    return true;
}

void ItemFile::parse(const QByteArray &bytes) {
    m_sections.clear();
    const QString text = Win1250::decode(bytes);
    Section *current = nullptr;
    // Split on LF only; a trailing CR is chopped per line, so CRLF and LF files read alike.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        // A header's name is trimmed; a repeated name reuses the existing section, so its keys add
        // to the first one.
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            // The pointer stays valid because sections are only appended here, where current is
            // replaced at once.
            current = &findOrAdd(t.mid(1, t.size() - 2).trimmed());
            continue;
        }
        // The key is taken from the untrimmed line, and the value is stored raw; blanks and quotes
        // are only dropped when value() reads it.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines before the first header, and lines without '=', are ignored.
        if (!current || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1);
        // A key given twice: the first one counts, as the profile functions read it.
        bool seen = false;
        for (const Entry &e : std::as_const(current->entries))
            seen = seen || e.key.compare(key, Qt::CaseInsensitive) == 0;
        if (!seen)
            current->entries.append({key, value});
    }
}

QByteArray ItemFile::bytes() const {
    QString text;
    for (const Section &s : m_sections) {
        // No blank line between sections, and values are written exactly as stored, with no quotes
        // added.
        text += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const Entry &e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + QStringLiteral("\r\n");
    }
    return Win1250::encode(text);
}

bool ItemFile::save(const QString &path, QString *error) const {
    QSaveFile f(path);
    // Any of the three steps failing reports the QSaveFile error text.
    if (!f.open(QIODevice::WriteOnly) || !WriteWhole(f, bytes()) || !CommitWhole(f)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

const ItemFile::Section *ItemFile::find(const QString &name) const {
    for (const Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

ItemFile::Section &ItemFile::findOrAdd(const QString &name) {
    for (Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    // The new section is appended last, so the written order is the order of first use.
    m_sections.append({name, {}});
    return m_sections.last();
}

bool ItemFile::hasSection(const QString &section) const { return find(section) != nullptr; }

bool ItemFile::hasKey(const QString &section, const QString &key) const {
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QString ItemFile::value(const QString &section, const QString &key) const {
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return unquoted(e.value);
    return {};
}

QStringList ItemFile::keys(const QString &section) const {
    QStringList out;
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            out << e.key;
    return out;
}

void ItemFile::set(const QString &section, const QString &key, const QString &value) {
    QString v = value;
    // CRLF is replaced before the single characters, so "a\r\nb" becomes "a b" and not "a  b".
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    Section &s = findOrAdd(section);
    for (Entry &e : s.entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = v;
            return;
        }
    s.entries.append({key, v});
}

void ItemFile::eraseSection(const QString &section) {
    // Only the first match is removed; because findOrAdd merges names without regard to case,
    // there is never a second one.
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (m_sections.at(i).name.compare(section, Qt::CaseInsensitive) == 0) {
            m_sections.removeAt(i);
            return;
        }
}

namespace ItemFiles {

void WriteHeader(ItemFile &file, const QString &type, const QDateTime &now) {
    file.set(QStringLiteral("USER"), QStringLiteral("sign"), QStringLiteral("0"));
    file.set(QStringLiteral("USER"), QStringLiteral("number"), QStringLiteral("00000"));
    // Day and month carry no leading zeros, and neither does the hour in the time below.
    file.set(QStringLiteral("FILE"), QStringLiteral("date"), now.date().toString(QStringLiteral("d.M.yyyy")));
    file.set(QStringLiteral("FILE"), QStringLiteral("time"), now.time().toString(QStringLiteral("H:mm:ss")));
    file.set(QStringLiteral("FILE"), QStringLiteral("type"), QString::number(kFormatVersion));
    file.set(QStringLiteral("FILE"), QStringLiteral("code"), QStringLiteral("0"));
    file.set(QStringLiteral("DATATYPE"), QStringLiteral("type"), type);
}

int Version(const ItemFile &file) {
    bool ok = false;
    const int v = file.value(QStringLiteral("FILE"), QStringLiteral("type")).toInt(&ok);
    // A missing key reads as an empty text, whose toInt fails, so it too gives 999.
    return ok ? v : 999;
}

// Only versions below 2 pass; 999 always fails.
bool VersionSupported(const ItemFile &file) { return Version(file) < 2; }

QString Type(const ItemFile &file) { return file.value(QStringLiteral("DATATYPE"), QStringLiteral("type")); }

void WriteMemo(ItemFile &file, const QByteArray &rtf) {
    // Erased first so that numbered lines of a longer earlier memo do not remain beyond the new
    // Count.
    file.eraseSection(QStringLiteral("DATAMEMO"));
    const QString plain = rtf.isEmpty() ? QString() : Rtf::plainText(rtf);
    // Lines are keyed 0 to n-1 beside Count=n; an empty note writes Count=0 and no lines.
    const QStringList lines = plain.isEmpty() ? QStringList() : plain.split(QLatin1Char('\n'));
    file.set(QStringLiteral("DATAMEMO"), QStringLiteral("Count"), QString::number(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        file.set(QStringLiteral("DATAMEMO"), QString::number(i), lines.at(i));
}

QString MemoText(const ItemFile &file) {
    // The stated count is the file's word only: a damaged or hostile "Count=2000000000" would
    // build that many lines. There are no more lines than keys beside Count.
    const int keys = int(file.keys(QStringLiteral("DATAMEMO")).size());
    // Count itself is one key, hence keys - 1: with Count, 0 and 1 present, any stated count is
    // capped at 2. With no section, the result is -1 and the loop does not run.
    const int count = qMin(file.value(QStringLiteral("DATAMEMO"), QStringLiteral("Count")).toInt(), keys - 1);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << file.value(QStringLiteral("DATAMEMO"), QString::number(i));
    return lines.join(QLatin1Char('\n'));
}

QByteArray ReadMemo(const ItemFile &file) {
    const QString text = MemoText(file);
    // An empty memo gives an empty byte array rather than rich text wrapping nothing.
    return text.isEmpty() ? QByteArray() : Rtf::fromPlainText(text);
}

QString SideFilePath(const QString &itemPath) {
    const QFileInfo info(itemPath);
    // Only the last suffix goes: "a/b.zorva" and "a/b" both give "a/b.rtf", and "x.tar.gz" gives
    // "x.tar.rtf".
    const QString base = info.suffix().isEmpty() ? itemPath : itemPath.left(itemPath.size() - info.suffix().size() - 1);
    return base + QStringLiteral(".rtf");
}

// The width is a minimum: NumberedKey(7, 5) gives c00007, and NumberedKey(123456, 5) gives
// c123456.
QString NumberedKey(int number, int width) { return QLatin1Char('c') + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')); }

}  // namespace ItemFiles
