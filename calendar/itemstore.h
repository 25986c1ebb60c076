#pragma once
#include "eventstore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLDATA;

// What events and tasks store alike: the category rows with at most one main category, the
// address links, the save of the batch followed by the rich-text note, and the reading of these
// back. The table names differ ("ku" / "ukoly"), the steps do not.
namespace ItemStore {

// The first entry marked main is the main one; any later mark is dropped.
QList<EventCategoryLink> WithOneMain(const QList<EventCategoryLink> &links);

// One "Insert into <item>_kat(<ITEM>_ID,KU_C_KAT_ID,HLAVNI) values(...);" per link, in order.
QStringList CategoryInserts(const QString &item, int key, const QList<EventCategoryLink> &links);
// The address links of an item: the old rows go first for an existing item.
QStringList AddressLinkStatements(const QString &item, int key, const QList<int> &addresses, bool existing);

// The date part of a stored date or timestamp text ("NULL" shows empty), and the time part.
QString StoredDatePart(const QString &stored);
QString StoredTimePart(const QString &stored);

// The text shown after a failed batch: the failing statement, a line break and the server's text.
QString BatchError(const QStringList &batch, const QString &error, int failed);

// Runs the batch; on success writes the note through the stored procedure (when writeNote) and
// notifies the other stations. The result carries key on success.
EventWriteResult WriteWithNote(TSQLDATA &db, const QStringList &batch, int key, const QString &noteProcedure,
                               const QByteArray &note, bool writeNote);
// Runs a delete batch and notifies.
EventWriteResult RunDelete(TSQLDATA &db, const QStringList &batch, int key);

// The checked categories and the address links of a stored item, in key order of the links.
QList<EventCategoryLink> ReadCategoryLinks(TSQLDATA &db, const QString &categoriesQuery);
QList<int> ReadAddressLinks(TSQLDATA &db, const QString &item, int key);

}  // namespace ItemStore
