/*
 * Keeps an INI file as its list of lines, each with its own line end, plus an index of sections
 * and their entries that is rebuilt from those lines after every change. Reads go through the
 * index only. Writes edit, insert or erase lines, call index(), then save the whole text encoded
 * as Windows-1250 through QSaveFile. Entry::line and the Section line numbers are positions in
 * m_lines, so every change to the lines must be followed by index() before the index is used
 * again. save() only notes that a save is owed while writeTogether holds it, and a failed save
 * reloads the file from disk.
 */
#include "inifile.h"

#include "text/win1250.h"
#include "text/savefile.h"

#include <QFile>
#include <QSaveFile>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A header is judged on the trimmed line, so "[ Name ]" counts and so does "[]" with an empty
// name; any text after the "]", such as "[a] ;c", makes it an ordinary line.
bool isHeader(const QString &trimmed) { return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')); }
}

IniFile::IniFile(const QString &path) : m_path(path) { reload(); }

// A file that cannot be opened, including one that does not exist yet, leaves no lines, so the
// object starts empty and the first write creates the file.
void IniFile::reload() {
    m_lines.clear();
    QFile f(m_path);
    if (f.open(QIODevice::ReadOnly)) {
        const QString text = Win1250::decode(f.readAll());
        qsizetype from = 0;
        while (from < text.size()) {
            // Lines are split at LF only: "a\r\nb" gives "a" ending in CRLF and "b" with no end. A
            // text ending in LF adds no empty last line.
            const qsizetype nl = text.indexOf(QLatin1Char('\n'), from);
            if (nl < 0) {
                m_lines.push_back(Line{text.mid(from), {}});
                break;
            }
            // The CR just before the LF moves into the line end, so the text a write changes never
            // holds it.
            const bool cr = nl > from && text.at(nl - 1) == QLatin1Char('\r');
            m_lines.push_back(Line{text.mid(from, nl - from - (cr ? 1 : 0)), cr ? kCrLf : QStringLiteral("\n")});
            from = nl + 1;
        }
    }
    index();
}

// Built from scratch each time, because an insert or erase in m_lines shifts every line number the
// old index held.
void IniFile::index() {
    m_sections.clear();
    // Lines before the first header belong to no section, so no key can read or change them.
    Section *current = nullptr;
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const QString &line = m_lines[size_t(i)].text;
        const QString t = line.trimmed();
        if (isHeader(t)) {
            // A new section's last line is its header, so a key added to an empty section goes
            // right below it. Two headers with the same name make two sections, and findSection
            // only ever returns the first.
            m_sections.push_back(Section{t.mid(1, t.size() - 2).trimmed(), i, i, {}});
            current = &m_sections.back();
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Blank lines, ";" comments and lines without "=" are skipped. The key is what stands
        // before the first "=", so a value may hold further "=" signs.
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // last moves to every entry line, repeats included, so a new key goes after all of the
        // section's keys and not after the first of them.
        current->last = i;
        bool seen = false;
        for (const Entry &e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                seen = true; // the first occurrence wins, as Windows reads it
                break;
            }
        if (!seen)
            current->entries.push_back(Entry{key, line.mid(eq + 1).trimmed(), i});
    }
}

const IniFile::Section *IniFile::findSection(const QString &name) const {
    for (const Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

bool IniFile::valueExists(const QString &section, const QString &key) const {
    const Section *s = findSection(section);
    if (!s)
        return false;
    for (const Entry &e : s->entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IniFile::sectionExists(const QString &section) const { return findSection(section) != nullptr; }

QStringList IniFile::sections() const {
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString &section) const {
    QStringList out;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            out << e.key;
    return out;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const {
    const Section *s = findSection(section);
    if (!s)
        return def;
    for (const Entry &e : s->entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return e.value;
    return def;
}

// An empty or missing value also fails toInt, so it gives def; blanks around the number are
// allowed.
int IniFile::readInteger(const QString &section, const QString &key, int def) const {
    const QString v = readString(section, key, QString());
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : def;
}

// def goes in as 1 or 0, so a value such as "yes" or "true" reads as the default and not as true.
bool IniFile::readBool(const QString &section, const QString &key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    const Section *s = findSection(section);
    if (s) {
        for (const Entry &e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                // An unchanged value still saves, so the call still reports whether the file can
                // be written.
                if (e.value == value)
                    return save();
                // Only the value changes: the key's spelling and the blanks around the value stay.
                QString &text = m_lines[size_t(e.line)].text;
                // Example: for "Key = old  ", after is " old  ", lead is 1 and trail is 4, so the
                // line becomes "Key = new  ".
                const qsizetype eq = text.indexOf(QLatin1Char('='));
                const QString after = text.mid(eq + 1);
                qsizetype lead = 0;
                while (lead < after.size() && after.at(lead).isSpace())
                    ++lead;
                qsizetype trail = after.size();
                while (trail > lead && after.at(trail - 1).isSpace())
                    --trail;
                text = text.left(eq + 1) + after.left(lead) + value + after.mid(trail);
                index();
                return save();
            }
        // The new key goes just after the section's last entry. If that line is the file's last
        // and has no end, it gets CRLF first; otherwise the new line would join it.
        const size_t at = size_t(s->last) + 1;
        if (m_lines[at - 1].end.isEmpty())
            m_lines[at - 1].end = kCrLf;
        m_lines.insert(m_lines.begin() + qsizetype(at), Line{key + QLatin1Char('=') + value, kCrLf});
    } else {
        // A new section goes at the end of the file, set off from non-blank text above it by one
        // empty line.
        if (!m_lines.empty()) {
            if (m_lines.back().end.isEmpty())
                m_lines.back().end = kCrLf;
            if (!m_lines.back().text.trimmed().isEmpty())
                m_lines.push_back(Line{{}, kCrLf});
        }
        m_lines.push_back(Line{QLatin1Char('[') + section + QLatin1Char(']'), kCrLf});
        m_lines.push_back(Line{key + QLatin1Char('=') + value, kCrLf});
    }
    index();
    return save();
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::deleteKey(const QString &section, const QString &key) {
    const Section *s = findSection(section);
    // A missing section means the key is already gone, so the call returns true and nothing is
    // saved.
    if (!s)
        return true;
    // Every line of the key goes, later repeats included: they would come into force otherwise.
    const int next = [&] {
        // m_sections is in line order, so the first header after this one ends the section;
        // without one, the section runs to the end of the file.
        for (const Section &other : m_sections)
            if (other.header > s->header)
                return other.header;
        return int(m_lines.size());
    }();
    // Walks backwards so that erasing a line does not shift the lines still to be checked.
    for (int i = next - 1; i > s->header; --i) {
        const QString &line = m_lines[size_t(i)].text;
        const QString t = line.trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (t.startsWith(QLatin1Char(';')) || eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            m_lines.erase(m_lines.begin() + i);
    }
    index();
    return save();
}

bool IniFile::save() {
    // Inside writeTogether the save only records that it is owed; the outermost call makes it.
    if (m_holding > 0) {
        m_held = true;
        return true;
    }
    QString text;
    for (const Line &l : m_lines)
        text += l.text + l.end;
    const QByteArray bytes = Win1250::encode(text);
    // Written beside the old file and renamed over it: a full disk or a broken write keeps the
    // old settings whole.
    QSaveFile f(m_path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && CommitWhole(f)) {
        m_error.clear();
        return true;
    }
    // m_error is cleared only by a good save. The reload drops every change since the last good
    // save, held ones included.
    m_error = f.errorString();
    reload();
    return false;
}

bool IniFile::clear() {
    m_lines.clear();
    index();
    return save();
}

// Nested calls only count the depth and return true. The outermost call saves only if some write
// inside asked for a save, so writes that save nothing leave the file untouched.
bool IniFile::writeTogether(const std::function<void()> &writes) {
    ++m_holding;
    writes();
    if (--m_holding > 0)
        return true;
    if (!m_held)
        return true;
    m_held = false;
    return save();
}
