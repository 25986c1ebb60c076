/*
 * Imports address-book contacts into adresar_zakl with the same flow as event import. For each
 * contact, ImportContacts can look up entries with the same name, first name and surname, then
 * takes a new key and collects the statements from ImportContactBatch. All batches run afterwards
 * in one write transaction. Only when that succeeds is the report filled and NotifyChange called.
 */
#include "contactexchange.h"

#include "calendar/eventstore.h"
#include "data/sqldata.h"
#include "data/sqltext.h"

namespace {

QString sameText(const char *column, const QString &value) {
    return QStringLiteral("(coalesce(") + QLatin1String(column) + QStringLiteral(",\"\")=") + QuoteStr(value) + QLatin1Char(')');
}

}  // namespace

QString ExistingContactQuery(const PimAddress &c) {
    return QStringLiteral("select adresar_zakl_id from adresar_zakl where ") + sameText("NAZEV", c.field("NAZEV")) + QStringLiteral(" and ")
           + sameText("JMENO", c.field("JMENO")) + QStringLiteral(" and ") + sameText("PRIJMENI", c.field("PRIJMENI")) + QLatin1Char(';');
}

QStringList ImportContactBatch(const PimAddress &c, int key, const QList<int> &replaced, const ContactImportOptions &o) {
    QStringList batch;
    // Replaced entries and their links are deleted before the new entry is saved, all in the same
    // batch.
    for (int old : replaced) {
        batch << AddressDeleteBatch(old);
        // Links of events, tasks and notes to the replaced entry would point nowhere.
        for (const char *item : {"ku", "ukoly", "poznamky"})
            batch << QStringLiteral("delete from spoj_adresar_zakl_") + QLatin1String(item) + QStringLiteral(" where adresar_zakl_id=")
                         + QString::number(old);
    }
    // The contact gives only the fields. Rights and categories come from the options, so every
    // imported entry gets the same ones.
    AddressData a;
    for (auto it = c.fields.cbegin(); it != c.fields.cend(); ++it)
        a.setField(it.key(), it.value());
    a.readGroup = o.readGroup;
    a.editGroup = o.editGroup;
    a.deleteGroup = o.deleteGroup;
    a.adminGroup = o.adminGroup;
    a.categories = o.categories;
    batch << AddressSaveBatch(a, key, o.userId);
    // Properties are joined with CRLF line ends and cut to 30000 characters before the note
    // update.
    if (!c.properties.isEmpty())
        batch << QStringLiteral("update adresar_zakl set POZNAMKA=") + QuoteStr(c.properties.join(QStringLiteral("\r\n")).left(30000))
                     + QStringLiteral(" where adresar_zakl_id=") + QString::number(key);
    return batch;
}

EventImportReport ImportContacts(TSQLDATA &db, const QList<PimAddress> &contacts, const ContactImportOptions &o) {
    EventImportReport report;
    QStringList statements;
    QList<int> keys;
    int overwritten = 0;
    for (const PimAddress &c : contacts) {
        ++report.read;
        QList<int> existing;
        // In Add mode no look-up runs, so existing stays empty and nothing is replaced or skipped.
        if (o.existing != ExistingEvent::Add)
            db.Query(ExistingContactQuery(c), nullptr, [&](const QList<FieldText> &r) { existing << r.at(0).text.toInt(); });
        if (!existing.isEmpty() && o.existing == ExistingEvent::Skip)
            continue;
        QString error;
        // Key 0 means the key could not be taken. Returning here, before the transaction, writes
        // nothing of the whole list.
        const int key = TakeKey(db, QStringLiteral("ADRESAR_ZAKL_ID"), &error);
        if (key == 0) {
            report.errors << error;
            return report;
        }
        statements << ImportContactBatch(c, key, existing, o);
        // Counts contacts, not entries: a contact that replaces two entries adds one.
        if (!existing.isEmpty())
            ++overwritten;
        keys << key;
    }
    // Stops at the first refused statement and returns it with the server's text, so the
    // transaction writes none of the batch.
    const QString error = db.RunWrite([&](TSQLDATA::Transaction &tx) -> QString {
        for (const QString &sql : statements) {
            const QString e = tx.exec(sql);
            if (!e.isEmpty())
                return sql + QLatin1Char('\n') + e;
        }
        return QString();
    });
    if (!error.isEmpty()) {
        report.errors << error;
        return report;
    }
    report.overwritten = overwritten;
    report.written = int(keys.size());
    report.keys = keys;
    db.NotifyChange();
    return report;
}
