#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The ".zorva" item file: an INI text in Windows-1250 with sections in the order they were
// written. A value is one line; reading drops the blanks around it and one pair of matching
// quotes (" or ') enclosing it, as the private-profile functions of the old system did, so a
// value written in apostrophes comes back without them.
class ItemFile {
public:
    // False with a reason when the file cannot be read; the object is empty then.
    bool load(const QString &path, QString *error = nullptr);
    void parse(const QByteArray &bytes);
    // Written whole (a reader never sees half a file), CRLF line ends.
    bool save(const QString &path, QString *error = nullptr) const;
    QByteArray bytes() const;

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key) const;
    QStringList keys(const QString &section) const;
    // A line break in a value would start a new key: it becomes a blank.
    void set(const QString &section, const QString &key, const QString &value);
    void eraseSection(const QString &section);

private:
    struct Entry {
        QString key, value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    const Section *find(const QString &name) const;
    Section &findOrAdd(const QString &name);
    QList<Section> m_sections;
};

namespace ItemFiles {
constexpr int kFormatVersion = 1;

// USER and FILE as every writer starts a file, then DATATYPE/type.
void WriteHeader(ItemFile &file, const QString &type, const QDateTime &now = QDateTime::currentDateTime());
// FILE/type as a whole number; a missing section or key, or a text that is no number, counts as
// 999 (a damaged file is refused like a newer one).
int Version(const ItemFile &file);
bool VersionSupported(const ItemFile &file);
QString Type(const ItemFile &file);

// The note as plain lines in DATAMEMO (the section is erased first), and back as rich text.
void WriteMemo(ItemFile &file, const QByteArray &rtf);
QString MemoText(const ItemFile &file);
QByteArray ReadMemo(const ItemFile &file);

// The side file that carries the formatted note of the task/event copy: the same path with the
// extension ".rtf".
QString SideFilePath(const QString &itemPath);

// "c" and the 1-based number padded to width digits: c00001 (address links), c001 (categories).
QString NumberedKey(int number, int width);
}
