/*
 * Converts addresses, events, tasks, notes and generic editor records to and from item files. Each
 * writer builds a fresh ItemFile in a fixed order (header, DATA keys, memo, then the rights,
 * address-link and category sections written through ItemSections) and saves it. Each reader loads
 * the file, runs CheckFile, and only then copies DATA and the other sections into the caller's
 * record. Generic records are driven by their field definitions, where list fields travel as
 * display texts and memo fields as one line with '|' for line breaks. ApplyMapping edits a loaded
 * file in place, copying values between keys and closing up the numbered address links.
 */
#include "itemkinds.h"

#include "itemsections.h"

#include "data/mkdataset.h"
#include "data/sqldata.h"
#include "framework/editrecord.h"
#include "localisation/langtext.h"
#include "text/czechcase.h"
#include "text/savefile.h"

#include <QFile>
#include <QSaveFile>

namespace {
const QString kData = QStringLiteral("DATA");

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// Any whole number other than zero counts as on; a missing key or a non-numeric text counts as
// off.
bool isOn(const ItemFile &f, const QString &key) { return f.value(kData, key).toInt() != 0; }
QString data(const ItemFile &f, const char *key) { return f.value(kData, QLatin1String(key)); }

// The address keys of DATA and the columns they carry.
struct AddressKey {
    const char *key, *column;
};
// The array order is the order the DATA keys appear in a written address file.
const AddressKey kAddressKeys[] = {
    {"title", "NAZEV"},       {"firstname", "JMENO"},    {"lastname", "PRIJMENI"}, {"title2", "NAZEV2"},
    {"title_a", "TITUL"},     {"title_b", "ZA_PRIJMENIM"}, {"function", "FUNKCE"}, {"street", "ULICE"},
    {"city", "MESTO"},        {"zipcode", "PSC"},        {"country", "STAT"},      {"email1", "EMAIL1"},
    {"email2", "EMAIL2"},     {"phone1", "TELEFON1"},    {"phone2", "TELEFON2"},   {"phone3", "MOBIL1"},
    {"phone4", "MOBIL2"},     {"fax1", "FAX1"},          {"www1", "WWW1"},         {"www2", "WWW2"},
    {"ic", "ICO"},            {"dic", "DIC"},            {"bank_account", "BU_UCET"}, {"bank_number", "BU_BANKA"},
    {"truncate_title", "NAZEV_ZKRACENY"},
};

// The result is ignored by every caller shown; CheckFile decides.
bool load(const QString &path, ItemFile &file) {
    // An unreadable file reads as one without a FILE section: the version check refuses it.
    return file.load(path);
}

QByteArray noteOf(const ItemFile &file, const QString &path, bool withRtf) {
    // With withRtf, a side file that exists and opens wins outright, even if it is empty;
    // otherwise the note is rebuilt from the plain memo lines.
    if (withRtf) {
        QFile side(ItemFiles::SideFilePath(path));
        if (side.exists() && side.open(QIODevice::ReadOnly))
            return side.readAll();
    }
    return ItemFiles::ReadMemo(file);
}

bool writeSide(const QString &path, const QByteArray &rtf, QString *error) {
    // Replaced whole or not at all: the rich text of an earlier save stays if this one fails.
    QSaveFile side(ItemFiles::SideFilePath(path));
    // A short write counts as a failure, and then CommitWhole is not reached.
    if (!side.open(QIODevice::WriteOnly) || side.write(rtf) != rtf.size() || !CommitWhole(side)) {
        if (error)
            *error = side.errorString();
        return false;
    }
    return true;
}

bool save(const ItemFile &file, const QString &path, QString *error) {
    // Any existing file at path is deleted before the new one is written.
    QFile::remove(path);
    return file.save(path, error);
}

bool isMemo(const EditField &f) { return f.kind == QLatin1String("memo"); }
bool isList(const EditField &f) {
    // These three kinds are stored as ids but written to files as their display text.
    return f.kind == QLatin1String("comboboxdb") || f.kind == QLatin1String("comboboxdb0") || f.kind == QLatin1String("comboboxid");
}

// The (id, text) entries a list field offers, as its control fills itself.
QList<QPair<QString, QString>> listEntries(TSQLDATA &db, const EditField &f) {
    QList<QPair<QString, QString>> out;
    if (f.kind == QLatin1String("comboboxid")) {
        // A parameter such as "1;Text|2;Other" gives (1, Text) and (2, Other). The id is
        // normalised through toInt (" 01 " gives 1, and a non-number gives 0), and the text is
        // everything after the first ';'.
        for (const QString &entry : f.parameter.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            out.append({QString::number(entry.section(QLatin1Char(';'), 0, 0).trimmed().toInt()), entry.section(QLatin1Char(';'), 1)});
        return out;
    }
    TMKDATASET rows;
    // The query is run on every call; the first column gives the normalised id and the second
    // column gives the text.
    db.FillDataset(f.parameter, rows);
    for (int r = 1; r <= rows.RecordCount(); ++r)
        out.append({QString::number(rows.Value(r, 1).toInt()), rows.Value(r, 2)});
    return out;
}
}

namespace ItemKinds {

ReadResult CheckFile(const ItemFile &file, const QString &expectedType, bool upperCase) {
    // The version is checked first, so a file that is both too new and of the wrong type reports
    // text 1028.
    if (!ItemFiles::VersionSupported(file))
        return {false, LangText(1028)};
    const QString type = ItemFiles::Type(file).trimmed();
    // The stored type is trimmed, but expectedType is not.
    const bool same = upperCase ? CzechUpperCase(type) == CzechUpperCase(expectedType) : type == expectedType;
    if (!same)
        return {false, LangText(1029)};
    return {true, {}};
}

// --- addresses ----------------------------------------------------------------------------

bool WriteAddress(TSQLDATA &db, const AddressData &a, const QString &path, QString *error, const QString &type) {
    ItemFile f;
    ItemFiles::WriteHeader(f, type);
    for (const AddressKey &k : kAddressKeys)
        f.set(kData, QLatin1String(k.key), a.field(QLatin1String(k.column)));
    ItemFiles::WriteMemo(f, a.note);
    // The alarm group is 0 and the last flag is false, as for notes and generic records; events
    // and tasks pass their alarm group and true.
    ItemSections::WriteRights(f, db, {a.readGroup, a.editGroup, a.deleteGroup, a.adminGroup, 0, false});
    // Address category links are converted to event links so that one category writer serves both.
    QList<EventCategoryLink> links;
    for (const AddressCategoryLink &l : a.categories)
        links.append({l.categoryId, l.main});
    ItemSections::WriteCategories(f, db, ItemSections::CategoryKind::Address, links);
    return save(f, path, error);
}

ReadResult ReadAddress(TSQLDATA &db, const QString &path, AddressData &a) {
    ItemFile f;
    load(path, f);
    ReadResult r = CheckFile(f, QStringLiteral("A"));
    if (!r.ok)
        return r;
    for (const AddressKey &k : kAddressKeys)
        a.setField(QLatin1String(k.column), f.value(kData, QLatin1String(k.key)));
    a.note = ItemFiles::ReadMemo(f);
    // This is set whatever the file holds, even when the memo is empty.
    a.noteModified = true;
    const ItemSections::Rights rights = ItemSections::ReadRights(f, db, false);
    a.readGroup = rights.read;
    a.editGroup = rights.edit;
    a.deleteGroup = rights.remove;
    a.adminGroup = rights.admin;
    a.categories.clear();
    for (const EventCategoryLink &l : ItemSections::ReadCategories(f, db, ItemSections::CategoryKind::Address))
        a.categories.append({l.categoryId, l.main});
    return r;
}

// --- events and tasks ---------------------------------------------------------------------

bool WriteEvent(TSQLDATA &db, const EventData &e, const QString &path, bool withRtf, QString *error, const QString &type) {
    ItemFile f;
    ItemFiles::WriteHeader(f, type);
    f.set(kData, QStringLiteral("date"), e.date);
    f.set(kData, QStringLiteral("time_from"), e.timeFrom);
    f.set(kData, QStringLiteral("time_to"), e.timeTo);
    f.set(kData, QStringLiteral("order"), e.orderCode);
    f.set(kData, QStringLiteral("title"), e.title);
    f.set(kData, QStringLiteral("all_day"), flag(e.wholeDay));
    f.set(kData, QStringLiteral("active"), flag(e.active));
    f.set(kData, QStringLiteral("alarm"), flag(e.alarm));
    f.set(kData, QStringLiteral("alarm_date"), e.alarmDate);
    f.set(kData, QStringLiteral("alarm_time"), e.alarmTime);
    f.set(kData, QStringLiteral("alarm_action"), e.alarmFile);
    // Beyond the keys other installations know: without it an alarm would come back as a plain dialog.
    f.set(kData, QStringLiteral("alarm_type"), QString::number(e.alarmType));
    ItemFiles::WriteMemo(f, e.note);
    // The side file is written before the item file; if it fails, no item file is saved.
    if (withRtf && !writeSide(path, e.note, error))
        return false;
    ItemSections::WriteRights(f, db, {e.readGroup, e.editGroup, e.deleteGroup, e.adminGroup, e.alarmGroup, true});
    ItemSections::WriteAddressLinks(f, db, e.addressLinks);
    ItemSections::WriteCategories(f, db, ItemSections::CategoryKind::Calendar, e.categories);
    return save(f, path, error);
}

ReadResult ReadEvent(TSQLDATA &db, const QString &path, bool withRtf, EventData &e) {
    ItemFile f;
    load(path, f);
    ReadResult r = CheckFile(f, QStringLiteral("KU"));
    if (!r.ok)
        return r;
    e.date = data(f, "date");
    e.timeFrom = data(f, "time_from");
    e.timeTo = data(f, "time_to");
    e.orderCode = data(f, "order");
    e.title = data(f, "title");
    e.wholeDay = isOn(f, QStringLiteral("all_day"));
    e.active = isOn(f, QStringLiteral("active"));
    e.alarm = isOn(f, QStringLiteral("alarm"));
    e.alarmDate = data(f, "alarm_date");
    e.alarmTime = data(f, "alarm_time");
    e.alarmFile = data(f, "alarm_action");
    // A missing key or a non-number gives 0; "7" becomes 3 and "-1" becomes 0.
    e.alarmType = qBound(0, data(f, "alarm_type").toInt(), 3);
    e.note = noteOf(f, path, withRtf);
    e.noteModified = true;
    const ItemSections::Rights rights = ItemSections::ReadRights(f, db, true);
    e.readGroup = rights.read;
    e.editGroup = rights.edit;
    e.deleteGroup = rights.remove;
    e.adminGroup = rights.admin;
    e.alarmGroup = rights.alarm;
    e.addressLinks = ItemSections::ReadAddressLinks(f, db);
    e.categories = ItemSections::ReadCategories(f, db, ItemSections::CategoryKind::Calendar);
    return r;
}

// Unlike events, tasks carry no time_from or all_day key.
bool WriteTask(TSQLDATA &db, const TaskData &t, const QString &path, bool withRtf, QString *error, const QString &type) {
    ItemFile f;
    ItemFiles::WriteHeader(f, type);
    f.set(kData, QStringLiteral("date"), t.date);
    f.set(kData, QStringLiteral("time_to"), t.timeTo);
    f.set(kData, QStringLiteral("title"), t.title);
    f.set(kData, QStringLiteral("order"), t.orderCode);
    f.set(kData, QStringLiteral("alarm"), flag(t.alarm));
    f.set(kData, QStringLiteral("active"), flag(t.active));
    f.set(kData, QStringLiteral("alarm_date"), t.alarmDate);
    f.set(kData, QStringLiteral("alarm_time"), t.alarmTime);
    f.set(kData, QStringLiteral("alarm_action"), t.alarmFile);
    f.set(kData, QStringLiteral("alarm_type"), QString::number(t.alarmType));
    ItemFiles::WriteMemo(f, t.note);
    if (withRtf && !writeSide(path, t.note, error))
        return false;
    ItemSections::WriteRights(f, db, {t.readGroup, t.editGroup, t.deleteGroup, t.adminGroup, t.alarmGroup, true});
    ItemSections::WriteAddressLinks(f, db, t.addressLinks);
    ItemSections::WriteCategories(f, db, ItemSections::CategoryKind::Calendar, t.categories);
    return save(f, path, error);
}

ReadResult ReadTask(TSQLDATA &db, const QString &path, bool withRtf, TaskData &t) {
    ItemFile f;
    load(path, f);
    ReadResult r = CheckFile(f, QStringLiteral("U"));
    if (!r.ok)
        return r;
    t.date = data(f, "date");
    t.timeTo = data(f, "time_to");
    t.title = data(f, "title");
    t.orderCode = data(f, "order");
    t.alarm = isOn(f, QStringLiteral("alarm"));
    t.active = isOn(f, QStringLiteral("active"));
    t.alarmDate = data(f, "alarm_date");
    t.alarmTime = data(f, "alarm_time");
    t.alarmFile = data(f, "alarm_action");
    t.alarmType = qBound(0, data(f, "alarm_type").toInt(), 3);
    t.note = noteOf(f, path, withRtf);
    t.noteModified = true;
    const ItemSections::Rights rights = ItemSections::ReadRights(f, db, true);
    t.readGroup = rights.read;
    t.editGroup = rights.edit;
    t.deleteGroup = rights.remove;
    t.adminGroup = rights.admin;
    t.alarmGroup = rights.alarm;
    t.addressLinks = ItemSections::ReadAddressLinks(f, db);
    t.categories = ItemSections::ReadCategories(f, db, ItemSections::CategoryKind::Calendar);
    return r;
}

// --- notes --------------------------------------------------------------------------------

bool WriteNote(TSQLDATA &db, const NoteItem &n, const QString &path, QString *error, const QString &type) {
    ItemFile f;
    ItemFiles::WriteHeader(f, type);
    f.set(kData, QStringLiteral("title"), n.name);
    f.set(kData, QStringLiteral("order"), n.order);
    ItemFiles::WriteMemo(f, n.rtf);
    ItemSections::WriteRights(f, db, {n.readGroup, n.editGroup, n.deleteGroup, n.adminGroup, 0, false});
    ItemSections::WriteAddressLinks(f, db, n.addressLinks);
    return save(f, path, error);
}

ReadResult ReadNote(TSQLDATA &db, const QString &path, NoteItem &n) {
    ItemFile f;
    load(path, f);
    ReadResult r = CheckFile(f, QStringLiteral("P"));
    if (!r.ok)
        return r;
    n.name = data(f, "title");
    n.order = data(f, "order");
    n.rtf = ItemFiles::ReadMemo(f);
    const ItemSections::Rights rights = ItemSections::ReadRights(f, db, false);
    n.readGroup = rights.read;
    n.editGroup = rights.edit;
    n.deleteGroup = rights.remove;
    n.adminGroup = rights.admin;
    n.addressLinks = ItemSections::ReadAddressLinks(f, db);
    return r;
}

// --- generic records ----------------------------------------------------------------------

QString ListText(TSQLDATA &db, const EditRecordCore &record, int field, const QString &id) {
    // Normalised like the ids of listEntries, so "007" matches the entry with id 7.
    const QString wanted = QString::number(id.trimmed().toInt());
    // Each call rebuilds the entry list, which for a query list means a database round trip.
    for (const auto &entry : listEntries(db, record.field(field)))
        if (entry.first == wanted)
            return entry.second;
    return {};
}

QString ListId(TSQLDATA &db, const EditRecordCore &record, int field, const QString &text) {
    // The first entry with exactly this text wins; an unknown text gives an empty id.
    for (const auto &entry : listEntries(db, record.field(field)))
        if (entry.second == text)
            return entry.first;
    return {};
}

ItemFile GenericFile(TSQLDATA &db, const EditRecordCore &record, const QString &type) {
    const EditDefinition &d = record.definition();
    ItemFile f;
    ItemFiles::WriteHeader(f, type.isEmpty() ? d.exportType : type);
    for (int i = 0; i < record.fieldCount(); ++i) {
        const EditField &field = record.field(i);
        QString value;
        // Fields without a column still get a DATA key, with an empty value.
        if (field.isColumn()) {
            value = record.text(i);
            // A list id with no matching entry is written as an empty text.
            if (isList(field))
                value = ListText(db, record, i, value);
            else if (isMemo(field))
                value.replace(QStringLiteral("\r\n"), QStringLiteral("|")).replace(QLatin1Char('\n'), QLatin1Char('|'));
        }
        f.set(kData, field.column, value);
    }
    if (d.showNote)
        ItemFiles::WriteMemo(f, record.note());
    if (d.showRights)
        ItemSections::WriteRights(f, db, {record.rightsGroup(0), record.rightsGroup(1), record.rightsGroup(2), record.rightsGroup(3), 0, false});
    return f;
}

bool WriteGeneric(TSQLDATA &db, const EditRecordCore &record, const QString &path, QString *error, const QString &type) {
    return save(GenericFile(db, record, type), path, error);
}

ReadResult ReadGeneric(TSQLDATA &db, const QString &path, EditRecordCore &record) {
    ItemFile f;
    load(path, f);
    return ReadGeneric(db, f, record);
}

ReadResult ReadGeneric(TSQLDATA &db, const ItemFile &f, EditRecordCore &record) {
    const EditDefinition &d = record.definition();
    // Type names are compared after upper-casing here, unlike the fixed kinds.
    ReadResult r = CheckFile(f, d.exportType, true);
    // An empty export type would match a file whose type is empty, so it is refused outright; this
    // also replaces a version error with 1029.
    if (d.exportType.isEmpty())
        r = {false, LangText(1029)};
    if (!r.ok)
        return r;
    for (int i = 0; i < record.fieldCount(); ++i) {
        const EditField &field = record.field(i);
        if (!field.isColumn())
            continue;
        const QString value = f.value(kData, field.column);
        if (isList(field)) {
            const QString id = ListId(db, record, i, value);
            // A display text the list does not offer leaves the field's current id unchanged.
            if (!id.isEmpty())
                record.setText(i, id);
        } else if (isMemo(field)) {
            record.setText(i, QString(value).replace(QLatin1Char('|'), QLatin1Char('\n')));
        } else {
            const QString now = record.text(i).trimmed();
            // With fillEmptyOnly, a field already holding text other than "0" keeps it. Otherwise
            // a key missing from the file clears the field.
            if (d.fillEmptyOnly && !now.isEmpty() && now != QLatin1String("0"))
                continue;
            record.setText(i, value);
        }
    }
    // Without a DATAMEMO section, the record's note stays as it was.
    if (d.showNote && f.hasSection(QStringLiteral("DATAMEMO")))
        record.setNote(ItemFiles::ReadMemo(f));
    if (d.showRights) {
        const ItemSections::Rights rights = ItemSections::ReadRights(f, db, false);
        record.setRightsGroup(0, rights.read);
        record.setRightsGroup(1, rights.edit);
        record.setRightsGroup(2, rights.remove);
        record.setRightsGroup(3, rights.admin);
    }
    return r;
}

void ApplyMapping(TSQLDATA &, ItemFile &file, const QString &mapping) {
    // Every source is read before any target is written, so one entry cannot feed another.
    QList<QPair<QStringList, QString>> moves;
    // Each entry must have exactly one '>' and one comma per side, as in "DATA,title>DATA,name";
    // anything else is skipped. For example, "A,x>A,y|A,y>A,x" swaps the two values.
    for (const QString &entry : mapping.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList sides = entry.split(QLatin1Char('>'));
        if (sides.size() != 2)
            continue;
        const QStringList from = sides.at(0).split(QLatin1Char(','));
        const QStringList to = sides.at(1).split(QLatin1Char(','));
        if (from.size() != 2 || to.size() != 2)
            continue;
        moves.append({to, file.value(from.at(0).trimmed(), from.at(1).trimmed())});
    }
    for (const auto &m : moves)
        file.set(m.first.at(0).trimmed(), m.first.at(1).trimmed(), m.second);
    // An empty link would end the reader's walk early: the links that have an address close up.
    const QString links = QStringLiteral("ADDRESSLINK");
    QStringList texts;
    // The walk stops at the first missing number, which matches the five-digit key width. Keys
    // beyond a gap are not collected and disappear with the erased section.
    for (int n = 1; n <= 99999 && file.hasKey(links, ItemFiles::NumberedKey(n, 5)); ++n)
        if (const QString t = file.value(links, ItemFiles::NumberedKey(n, 5)); !t.isEmpty())
            texts << t;
    file.eraseSection(links);
    for (int n = 0; n < texts.size(); ++n)
        file.set(links, ItemFiles::NumberedKey(n + 1, 5), QLatin1Char('\'') + texts.at(n) + QLatin1Char('\''));
}

}  // namespace ItemKinds
