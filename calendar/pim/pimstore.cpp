/*
 * Stores calendar events and contacts in files, using the iCalendar and vCard code to convert
 * between bytes and PimEvent or PimAddress. Each change reads the whole file, edits it in memory
 * and writes it whole through QSaveFile. A missing calendar file is empty when adding or clearing,
 * but an error when reading.
 */
#include "pimstore.h"

#include "icalendarformat.h"
#include "text/savefile.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

namespace {

// With missingIsEmpty a missing file yields empty bytes and success; error must not be null when
// the open fails.
bool readFile(const QString &path, QByteArray &bytes, bool missingIsEmpty, QString *error) {
    QFile f(path);
    if (!f.exists() && missingIsEmpty) {
        bytes.clear();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + f.errorString();
        return false;
    }
    bytes = f.readAll();
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error) {
    QSaveFile f(path);
    // Any failed step returns false with the file's error text; CommitWhole is the last step.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !CommitWhole(f)) {
        *error = path + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return true;
}

}  // namespace

bool ICalendarFileStore::ReadEvents(const QDate &from, const QDate &to, QList<PimEvent> &events, QString *error) {
    QByteArray bytes;
    if (!readFile(m_path, bytes, false, error))
        return false;
    const auto parsed = ParseICalendar(bytes, from, to, error);
    if (!parsed)
        return false;
    events = *parsed;
    return true;
}

bool ICalendarFileStore::AddEvents(const QList<PimEvent> &events, QString *error) {
    QByteArray bytes;
    // A missing file is read as empty, so MergeICalendar starts a new calendar.
    if (!readFile(m_path, bytes, true, error))
        return false;
    const auto merged = MergeICalendar(bytes, events, QDateTime::currentDateTimeUtc(), error);
    return merged && writeFile(m_path, *merged, error);
}

int ICalendarFileStore::ClearEvents(QString *error) {
    QByteArray bytes;
    if (!readFile(m_path, bytes, true, error))
        return -1;
    int removed = 0;
    const auto cleared = ClearICalendar(bytes, &removed, error);
    // The count is returned only after the write succeeds.
    if (!cleared || !writeFile(m_path, *cleared, error))
        return -1;
    return removed;
}

bool ICalendarFileStore::ReadContacts(QList<PimAddress> &contacts, QString *error) {
    // Without a contacts path, reading fails instead of returning an empty list.
    if (m_contactsPath.isEmpty()) {
        *error = QStringLiteral("Soubor kontaktů není nastaven.");
        return false;
    }
    QByteArray bytes;
    if (!readFile(m_contactsPath, bytes, false, error))
        return false;
    const auto parsed = ParseVCards(bytes, error);
    if (!parsed)
        return false;
    contacts = *parsed;
    return true;
}

std::unique_ptr<PimStore> ConfiguredPimStore(const QString &calendarFile, const QString &contactsFile) {
    // A blank calendar path gives no store; both paths are trimmed before use.
    if (calendarFile.trimmed().isEmpty())
        return nullptr;
    return std::make_unique<ICalendarFileStore>(calendarFile.trimmed(), contactsFile.trimmed());
}
