#pragma once
#include "pimevent.h"
#include "vcardformat.h"

#include <QString>
#include <memory>

// The personal-information store the calendar exchanges events with: where the desktop keeps
// the user's calendar. On this system it is an iCalendar file named in the configuration.
class PimStore {
public:
    virtual ~PimStore() = default;
    // The events of the store, recurring ones expanded over the range (invalid dates: no bound).
    virtual bool ReadEvents(const QDate &from, const QDate &to, QList<PimEvent> &events, QString *error) = 0;
    // Adds the events; one whose UID is already in the store replaces it.
    virtual bool AddEvents(const QList<PimEvent> &events, QString *error) = 0;
    // Removes every event of the store; the number removed, -1 with *error on failure.
    virtual int ClearEvents(QString *error) = 0;
    // The contacts of the store.
    virtual bool ReadContacts(QList<PimAddress> &contacts, QString *error) = 0;
};

// An iCalendar file, and a vCard file of contacts; written whole through QSaveFile, so a failed
// write leaves the old file.
class ICalendarFileStore : public PimStore {
public:
    explicit ICalendarFileStore(const QString &path, const QString &contactsPath = {}) : m_path(path), m_contactsPath(contactsPath) {}
    bool ReadEvents(const QDate &from, const QDate &to, QList<PimEvent> &events, QString *error) override;
    bool AddEvents(const QList<PimEvent> &events, QString *error) override;
    int ClearEvents(QString *error) override;
    bool ReadContacts(QList<PimAddress> &contacts, QString *error) override;
    const QString &path() const { return m_path; }

private:
    QString m_path, m_contactsPath;
};

// The store named by the configuration's calendar file (and contacts file); null when no calendar
// file is configured (the caller says so with text 1015).
std::unique_ptr<PimStore> ConfiguredPimStore(const QString &calendarFile, const QString &contactsFile = {});
