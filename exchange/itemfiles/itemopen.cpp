/*
 * Decides what kind of record an item file holds and imports it by filling an empty editor core
 * and saving it. The reverse path exports a stored record by its kind code to a file. Classify
 * reads only the header, picks the event, address, task or note reader or a generic editor
 * definition, and ImportFile dispatches on that result. The remaining functions list importable
 * files, pick temporary and mail file paths, and delete an item together with its ".rtf" side
 * file.
 */
#include "itemopen.h"

#include "itemkinds.h"

#include "calendar/eventeditor.h"
#include "calendar/taskeditor.h"
#include "data/sqldata.h"
#include "framework/editdefinition.h"
#include "framework/editrecord.h"
#include "localisation/langtext.h"
#include "platform/mail.h"
#include "platform/privatefolder.h"
#include "records/address/addresseditor.h"
#include "records/address/addresslinks.h"
#include "records/noteeditor.h"
#include "text/czechcase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace ItemOpen {

// Receives the upper-cased type from Classify; 0 means no generic definition handles the type.
int DefinitionForType(const QString &t) {
    if (t == QLatin1String("REVIZE_1"))
        return 11;
    if (t == QLatin1String("JF_PF"))
        return 29;
    if (t == QLatin1String("JF"))
        return 27;
    if (t == QLatin1String("JF_FADO"))
        return 30;
    return 0;
}

Target Classify(const QString &path) {
    Target t;
    ItemFile file;
    // A file that cannot be read has no FILE section, so its version counts as 999 and it is
    // refused below.
    file.load(path);
    if (!ItemFiles::VersionSupported(file)) {
        t.versionRefused = true;
        t.error = LangText(1028);
        return t;
    }
    t.type = ItemFiles::Type(file).trimmed();
    const QString upper = CzechUpperCase(t.type);
    // Compared after Czech upper-casing, so "ku" and "KU" both select events.
    if (upper == QLatin1String("KU"))
        t.kind = Kind::Event;
    else if (upper == QLatin1String("A"))
        t.kind = Kind::Address;
    else if (upper == QLatin1String("U"))
        t.kind = Kind::Task;
    else if (upper == QLatin1String("P"))
        t.kind = Kind::Note;
    else if ((t.definition = DefinitionForType(upper)) != 0)
        t.kind = Kind::Generic;
    else
        t.error = LangText(1017);
    return t;
}

QString FileInformation(const QString &path) {
    const QFileInfo info(path);
    // Three CRLF-separated lines; a missing file reports size 0.
    return QStringLiteral("Soubor: ") + path + QStringLiteral("\r\n")
           + (info.exists() ? QStringLiteral("Soubor existuje") : QStringLiteral("Soubor neexistuje")) + QStringLiteral("\r\n")
           + QStringLiteral("Velikost souboru:") + QString::number(info.exists() ? info.size() : 0);
}

void CheckCategories(EventCategoryList &list, const QList<EventCategoryLink> &links) {
    // Pass 0 applies the main links by double click, and pass 1 checks the others, so the main
    // category is always handled first.
    for (int pass = 0; pass < 2; ++pass)
        for (const EventCategoryLink &link : links) {
            if (link.main != (pass == 0))
                continue;
            // There is no break, so a category id listed twice in the list is acted on at each
            // position.
            for (int i = 0; i < list.Entries().size(); ++i)
                if (list.Entries().at(i).id == link.categoryId) {
                    if (link.main)
                        list.DoubleClick(i);
                    else
                        list.SetChecked(i, true);
                }
        }
}

namespace {
// Failures always carry key 0.
ImportResult failed(Kind kind, const QString &error) { return {false, kind, 0, error}; }
}

ImportResult ImportFile(TSQLDATA &db, const QString &path, bool withRtf) {
    const Target target = Classify(path);
    // This covers a refused version and an unknown type alike; the kind is then reported as None.
    if (!target.error.isEmpty())
        return failed(Kind::None, target.error);
    QString error;
    switch (target.kind) {
    case Kind::Address: {
        AddressEditorCore core;
        // The editor is loaded empty (key 0) before the file is read into it, and the key of the
        // new record comes from Save.
        if (!core.Load(db, 0, 0, &error))
            return failed(target.kind, error);
        const auto r = ItemKinds::ReadAddress(db, path, core.address);
        if (!r.ok)
            return failed(target.kind, r.error);
        core.MarkChanged();
        const AddressWriteResult w = core.Save(db);
        return {w.ok, target.kind, w.key, w.error};
    }
    case Kind::Event: {
        EventEditorCore core;
        if (!core.Load(db, 0, {}, {}, 0, &error))
            return failed(target.kind, error);
        const auto r = ItemKinds::ReadEvent(db, path, withRtf, core.event);
        if (!r.ok)
            return failed(target.kind, r.error);
        CheckCategories(core.categories, core.event.categories);
        core.MarkChanged();
        const EventWriteResult w = core.Save(db);
        return {w.ok, target.kind, w.key, w.error};
    }
    case Kind::Task: {
        TaskEditorCore core;
        if (!core.Load(db, 0, 0, &error))
            return failed(target.kind, error);
        const auto r = ItemKinds::ReadTask(db, path, withRtf, core.task);
        if (!r.ok)
            return failed(target.kind, r.error);
        CheckCategories(core.categories, core.task.categories);
        core.MarkChanged();
        const EventWriteResult w = core.Save(db);
        return {w.ok, target.kind, w.key, w.error};
    }
    case Kind::Note: {
        NoteItem item;
        // The note is read before any editor exists, so a refused file creates nothing.
        const auto r = ItemKinds::ReadNote(db, path, item);
        if (!r.ok)
            return failed(target.kind, r.error);
        NoteEditorCore core(db);
        core.Load(0, 0, {}, 0, 0);
        core.SetContent(item.name, item.order, item.rtf);
        core.readGroup = item.readGroup;
        core.editGroup = item.editGroup;
        core.deleteGroup = item.deleteGroup;
        core.adminGroup = item.adminGroup;
        const QList<int> links = item.addressLinks;
        // The links are copied into the lambda, and the key it receives is the one the note gets
        // when saved.
        core.linkStatements = [links](int key) { return AddressLinkStatements(QStringLiteral("POZNAMKY"), key, links, true); };
        if (!core.Save())
            return failed(target.kind, LangText(1024));
        core.Release();
        return {true, target.kind, core.Key(), {}};
    }
    case Kind::Generic: {
        EditOpening opening;
        opening.number = target.definition;
        EditRecordCore record(db);
        record.SetDefinition(ApplyEditDefinition(db, opening));
        if (!record.definition().problem.isEmpty())
            return failed(target.kind, record.definition().problem);
        if (!record.Load(0, &error))
            return failed(target.kind, error);
        const auto r = ItemKinds::ReadGeneric(db, path, record);
        if (!r.ok)
            return failed(target.kind, r.error);
        if (!record.Save(&error))
            return failed(target.kind, error);
        return {true, target.kind, record.recordId(), {}};
    }
    case Kind::None:
        break;
    }
    // Reached only for Kind::None, because every other case returns.
    return failed(Kind::None, LangText(1017));
}

QStringList FolderFiles(const QString &folder) {
    QStringList out;
    const QDir dir(folder);
    // Only regular files matching *.zorva, sorted by name; hidden files and symbolic links are
    // skipped, and paths are returned absolute.
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral("*.zorva")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : entries)
        if (!info.isHidden() && !info.isSymLink())
            out << info.absoluteFilePath();
    return out;
}

bool ExportRecord(TSQLDATA &db, const QString &kind, int key, const QString &path, QString *error) {
    QString why;
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (kind == QLatin1String("A")) {
        AddressData a;
        if (!LoadAddress(db, key, a, &why))
            return fail(why);
        return ItemKinds::WriteAddress(db, a, path, error);
    }
    if (kind == QLatin1String("KU")) {
        EventData e;
        if (!LoadEvent(db, key, e, &why))
            return fail(why);
        // Exports never write an ".rtf" side file for events or tasks.
        return ItemKinds::WriteEvent(db, e, path, false, error);
    }
    if (kind == QLatin1String("U")) {
        TaskData t;
        if (!LoadTask(db, key, t, &why))
            return fail(why);
        return ItemKinds::WriteTask(db, t, path, false, error);
    }
    if (kind == QLatin1String("P")) {
        NoteEditorCore core(db);
        if (!core.Load(key, 0, {}, 0, 0))
            return fail(LangText(1050));
        // The fields are read after Release, which shows they remain in the core.
        core.Release();
        NoteItem n{core.name, core.order, core.rtf, core.readGroup, core.editGroup, core.deleteGroup, core.adminGroup, {}};
        TMKDATASET rows;
        db.FillDataset(AddressLinksQuery(QStringLiteral("POZNAMKY"), key), rows);
        for (int r = 1; r <= rows.RecordCount(); ++r)
            n.addressLinks << rows.Value(r, 1).toInt();
        return ItemKinds::WriteNote(db, n, path, error);
    }
    bool isNumber = false;
    // Any other code must be the number of an existing edit definition whose export type is not
    // empty.
    const int number = kind.toInt(&isNumber);
    if (!isNumber || !FindEditDefinition(number))
        return fail(QStringLiteral("Neznámý druh položky: ") + kind);
    EditOpening opening;
    opening.number = number;
    opening.recordId = key;
    EditRecordCore record(db);
    record.SetDefinition(ApplyEditDefinition(db, opening));
    if (record.definition().exportType.isEmpty())
        return fail(QStringLiteral("Záznamy této definice se do souboru typu ZORVA neukládají."));
    if (!record.Load(key, &why))
        return fail(why);
    return ItemKinds::WriteGeneric(db, record, path, error);
}

QString TemporaryItemPath() {
    for (;;) {
        // The file is kept (no auto-remove), so the name stays taken until the caller removes it.
        QTemporaryFile file(QDir::temp().filePath(QStringLiteral("~XXXXXX.zorva")));
        file.setAutoRemove(false);
        if (!file.open())
            return {};
        const QString path = file.fileName();
        // A leftover side file with the same stem would be read as the note by a withRtf import,
        // so such a name is dropped and another one is tried.
        if (!QFile::exists(ItemFiles::SideFilePath(path)))
            return path;
        file.remove();
    }
}

QString MailFilePath(const QString &stem, int key) {
    const QString folder = PrivateFolder();
    // For example, stem "adresa" and key 12 give adresa12.zorva in the private folder; without
    // that folder the result is empty.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(stem + QString::number(key) + QStringLiteral(".zorva"));
}

QString MailFile(const QString &path, const QString &subject) { return mailClient().newMail({}, subject, {path}); }

void RemoveWithSideFile(const QString &path) {
    QFile::remove(path);
    // A missing side file is no problem, since QFile::remove then only returns false.
    QFile::remove(ItemFiles::SideFilePath(path));
}

}  // namespace ItemOpen
