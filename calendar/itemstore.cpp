/*
 * Builds and runs the statements that events and tasks share, with the item's table name as a
 * parameter. The builders return lists that callers append to one batch. WriteWithNote and
 * RunDelete run such a batch through ExecSQLList, turn a failure into the failing statement and
 * the server's text, and notify the other stations on success. The readers turn query results back
 * into category links and address keys.
 */
#include "itemstore.h"

#include "data/mkdataset.h"
#include "data/sqldata.h"

namespace ItemStore {

namespace {
QString num(int n) { return QString::number(n); }
}

// Marks [true,false,true] give [true,false,false]; a list with no mark stays without one. Order
// and duplicates are kept.
QList<EventCategoryLink> WithOneMain(const QList<EventCategoryLink> &links) {
    QList<EventCategoryLink> out;
    bool seen = false;
    for (EventCategoryLink l : links) {
        l.main = l.main && !seen;
        seen = seen || l.main;
        out << l;
    }
    return out;
}

// For item "ku" each statement begins "Insert into ku_kat(KU_ID,...". An empty list gives no
// statements.
QStringList CategoryInserts(const QString &item, int key, const QList<EventCategoryLink> &links) {
    QStringList out;
    for (const EventCategoryLink &l : WithOneMain(links))
        out << QStringLiteral("Insert into ") + item + QStringLiteral("_kat(") + item.toUpper() + QStringLiteral("_ID,KU_C_KAT_ID,HLAVNI) values(")
                   + num(key) + QLatin1Char(',') + num(l.categoryId) + QLatin1Char(',') + num(l.main ? 1 : 0) + QStringLiteral(");");
    return out;
}

// For an existing item the delete comes first, so the list replaces the stored links; an empty
// list then just clears them. A new item gets inserts only.
QStringList AddressLinkStatements(const QString &item, int key, const QList<int> &addresses, bool existing) {
    QStringList out;
    if (existing)
        out << QStringLiteral("delete from spoj_adresar_zakl_") + item + QStringLiteral(" where ") + item + QStringLiteral("_id=") + num(key)
                   + QLatin1Char(';');
    for (int address : addresses)
        out << QStringLiteral("insert into spoj_adresar_zakl_") + item + QStringLiteral("(adresar_zakl_id,") + item + QStringLiteral("_id) values(")
                   + num(address) + QLatin1Char(',') + num(key) + QStringLiteral(");");
    return out;
}

// Returns the text before the first blank, so a bare date comes back whole. Only this part maps
// "NULL" to empty; the time part gets empty from "NULL" anyway, since it has no blank.
QString StoredDatePart(const QString &stored) {
    const QString t = stored.trimmed();
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return blank < 0 ? t : t.left(blank);
}

// The text after the first blank, trimmed, or empty when there is no blank.
QString StoredTimePart(const QString &stored) {
    const QString t = stored.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : t.mid(blank + 1).trimmed();
}

QString BatchError(const QStringList &batch, const QString &error, int failed) {
    // A failed index outside the batch, such as the initial -1, falls back to the first statement;
    // an empty batch gives an empty statement.
    const QString statement = failed >= 0 && failed < batch.size() ? batch.at(failed) : batch.value(0);
    return statement + QLatin1Char('\n') + error;
}

// The note is written only after the whole batch succeeds.
EventWriteResult WriteWithNote(TSQLDATA &db, const QStringList &batch, int key, const QString &noteProcedure,
                               const QByteArray &note, bool writeNote) {
    EventWriteResult r;
    int failed = -1;
    const QString error = db.ExecSQLList(batch, &failed);
    if (!error.isEmpty()) {
        r.error = BatchError(batch, error, failed);
        return r;
    }
    // Set before the note, so a caller learns the key even when only the note failed; in that case
    // r.ok stays false.
    r.key = key;
    if (writeNote) {
        const QString noteError = db.SaveBlob(noteProcedure, key, note);
        if (!noteError.isEmpty()) {
            // The record itself is written: the others must see it even without its note.
            r.error = noteProcedure + QLatin1Char('\n') + noteError;
            db.NotifyChange();
            return r;
        }
    }
    db.NotifyChange();
    r.ok = true;
    return r;
}

EventWriteResult RunDelete(TSQLDATA &db, const QStringList &batch, int key) {
    EventWriteResult r;
    int failed = -1;
    const QString error = db.ExecSQLList(batch, &failed);
    if (!error.isEmpty()) {
        r.error = BatchError(batch, error, failed);
        return r;
    }
    db.NotifyChange();
    r.ok = true;
    r.key = key;
    return r;
}

// Records run from 1 to RecordCount. A row counts only when KU_KAT_ID is non-empty, that is, when
// the left join found a link, and it is main only when HLAVNI is exactly "1".
QList<EventCategoryLink> ReadCategoryLinks(TSQLDATA &db, const QString &categoriesQuery) {
    QList<EventCategoryLink> out;
    TMKDATASET cats;
    db.FillDataset(categoriesQuery, cats);
    for (int r = 1; r <= cats.RecordCount(); ++r)
        if (!cats.ValueByName(r, QStringLiteral("KU_KAT_ID")).isEmpty())
            out << EventCategoryLink{cats.AsInteger(r, QStringLiteral("KU_C_KAT_ID")),
                                     cats.ValueByName(r, QStringLiteral("HLAVNI")).trimmed() == QLatin1String("1")};
    return out;
}

QList<int> ReadAddressLinks(TSQLDATA &db, const QString &item, int key) {
    QStringList links;
    // Keys come back in adresar_zakl_id order, one text each; a text that is not a number becomes
    // 0 through toInt.
    db.SelectList(QStringLiteral("select adresar_zakl_id from spoj_adresar_zakl_") + item + QStringLiteral(" where (") + item
                      + QStringLiteral("_id=") + num(key) + QStringLiteral(") order by adresar_zakl_id;"),
                  false, links, QStringLiteral("\t"));
    QList<int> out;
    for (const QString &l : links)
        out << l.trimmed().toInt();
    return out;
}

}  // namespace ItemStore
