#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// A Windows-style INI file: Windows-1250 text, CRLF line ends (a file's own line ends are kept), section and key names compared
// without regard to case, values taken as they stand (no escaping; commas and "\" are kept;
// only the blanks around a value are dropped). Every write is saved at once, as the options
// dialog and the set-up commands expect the file to be current when they return.
class IniFile {
public:
    explicit IniFile(const QString &path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    // A value that is not a whole number gives the default.
    int readInteger(const QString &section, const QString &key, int def = 0) const;
    // A number other than 0 is true, 0 is false; anything else gives the default.
    bool readBool(const QString &section, const QString &key, bool def = false) const;
    bool valueExists(const QString &section, const QString &key) const;
    bool sectionExists(const QString &section) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // Return false when the file cannot be written.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool deleteKey(const QString &section, const QString &key);
    // Empties the file: every section, comment and line goes.
    bool clear();

    // Runs the writes with the saving held back, then saves once: a set of settings that belongs
    // together reaches the disk whole or not at all. Writes may nest. False (and the file as it
    // was on disk) when the save fails.
    bool writeTogether(const std::function<void()> &writes);
    // Why the last save failed; empty after a good one.
    const QString &errorString() const { return m_error; }

    void reload();

private:
    // The file is kept as its lines, so comments, blank lines and lines the program does not
    // know survive a save in their place; writes change or add single lines.
    struct Line {
        QString text;
        QString end; // "\r\n", "\n" or nothing (a last line without an end)
    };
    struct Entry {
        QString key;
        QString value;
        int line;
    };
    struct Section {
        QString name;
        int header;
        int last; // the last line of the header or of an entry
        std::vector<Entry> entries;
    };
    void index();
    const Section *findSection(const QString &name) const;
    // A failed save reads the file back, so what the program holds never differs from the disk.
    bool save();

    int m_holding = 0;
    bool m_held = false;
    QString m_error;

    QString m_path;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
};
