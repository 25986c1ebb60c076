#pragma once
#include "eventexchange.h"
#include "records/address/addressstore.h"
#include "vcardformat.h"

class TSQLDATA;

struct ContactImportOptions {
    ExistingEvent existing = ExistingEvent::Add;   // what happens to an entry with the same name, first name and surname
    QList<AddressCategoryLink> categories;
    int readGroup = 0, editGroup = 0, deleteGroup = 0, adminGroup = 0;
    int userId = 0;
};

// The look-up of an entry already there (a missing value compared as empty).
QString ExistingContactQuery(const PimAddress &contact);
// One contact's statements: the entries it replaces with their categories, files and the links
// of events, tasks and notes to them, then the new entry with its categories and its note (the
// contact's properties, one "NAME=value" a line).
QStringList ImportContactBatch(const PimAddress &contact, int key, const QList<int> &replaced, const ContactImportOptions &options);
// All contacts in one transaction, as ImportEvents does for events; the same report.
EventImportReport ImportContacts(TSQLDATA &db, const QList<PimAddress> &contacts, const ContactImportOptions &options);
