// Sub-commands of the generic record editor: every edit definition opened, filled, saved and
// deleted as the editor window does it, without the window.
#include "clicommand.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "framework/editdefinition.h"
#include "framework/editrecord.h"
#include "localisation/langtext.h"
#include "records/notestore.h"
#include "security/login.h"

namespace {

// The text is trimmed before parsing. Zero, negative and non-numeric values are all refused, with
// the message starting with `what`, such as "KEY must be a positive whole number".
int wholeArgument(const QString &text, const QString &what) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        throw CliUsageError{what + QStringLiteral(" must be a positive whole number")};
    return n;
}

// --user is mandatory for every record command, and its value goes through the same
// positive-number check.
int userArgument(CliContext &ctx) {
    bool present = false;
    const QString text = ctx.takeOption(QStringLiteral("--user"), {}, &present);
    if (!present)
        throw CliUsageError{QStringLiteral("--user ID is required")};
    return wholeArgument(text, QStringLiteral("--user"));
}

// The number is parsed first, so "abc" fails as "DEF must be ..." before any lookup. An unknown
// number points the user to "record defs". The returned reference is the catalogue entry found by
// FindEditDefinition.
const EditCatalogueEntry &definitionArgument(const QString &text) {
    const EditCatalogueEntry *e = FindEditDefinition(wholeArgument(text, QStringLiteral("DEF")));
    if (!e)
        throw CliUsageError{QStringLiteral("no edit definition ") + text + QStringLiteral(" (see record defs)")};
    return *e;
}

// An index into EditDefinition::fields, paired with the raw text to type in. The index stays -1
// only until assignments() fills it.
struct Assignment {
    int field = -1;
    QString value;
};

// COLUMN=VALUE pairs checked against the definition's fields before anything is read or written.
QList<Assignment> assignments(const QStringList &args, const EditDefinition &d) {
    QList<Assignment> out;
    for (const QString &arg : args) {
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw CliUsageError{QStringLiteral("values are COLUMN=VALUE, not ") + arg};
        const int i = d.fieldIndex(arg.left(eq));
        if (i < 0 || !d.fields[i].isColumn())
            throw CliUsageError{arg.left(eq) + QStringLiteral(" is not a field of definition ") + QString::number(d.number)};
        out << Assignment{i, arg.mid(eq + 1)};
    }
    return out;
}

// Login proceeds only when exactly one uzivatel row has the id. AfterLogin then sets up that
// user's session for the open, save and delete that follow.
bool logIn(CliContext &ctx, TSQLDATA &db, int user) {
    if (db.SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) != 1) {
        ctx.err << "no user " << user << "\n";
        return false;
    }
    LoginService(db).AfterLogin(user, {});
    return true;
}

// Types the values in as a user would: a field the user cannot type into refuses.
bool typeIn(CliContext &ctx, EditRecordCore &core, const QList<Assignment> &values) {
    for (const Assignment &a : values) {
        if (core.fieldReadOnly(a.field)) {
            // The localised text is followed by the column that refused.
            ctx.err << LangText(1024) << "\n" << core.field(a.field).column << ": jen pro čtení\n";
            return false;
        }
        core.setText(a.field, a.value);
    }
    return true;
}

// The core's error text is printed as is, and false makes the caller exit 1.
bool save(CliContext &ctx, EditRecordCore &core) {
    QString error;
    if (!core.Save(&error)) {
        ctx.err << error << "\n";
        return false;
    }
    return true;
}

// Opens the definition for the key (0: new) and loads it; null after a message.
std::unique_ptr<EditRecordCore> open(CliContext &ctx, TSQLDATA &db, int number, int key) {
    EditOpening opening;
    opening.number = number;
    opening.recordId = key;
    opening.networkMode = db.NetMode() != 0;
    const EditDefinition d = ApplyEditDefinition(db, opening);
    auto core = std::make_unique<EditRecordCore>(db);
    core->SetDefinition(d);
    QString error;
    if (!core->Load(opening.recordId, &error)) {
        ctx.err << error << "\n";
        return nullptr;
    }
    return core;
}

// A record being changed is locked for editing as the editor's unlock does; released after.
class RecordLock {
public:
    // The level 2 is passed straight to LockRecord. taken() reports its result.
    RecordLock(TSQLDATA &db, const QString &table, int key) : m_db(db), m_table(table), m_key(key) { m_taken = db.LockRecord(table, key, 2); }
    ~RecordLock() {
        if (m_taken)
            ReleaseRecordLock(m_db, m_table, m_key);
    }
    bool taken() const { return m_taken; }

private:
    TSQLDATA &m_db;
    QString m_table;
    int m_key;
    bool m_taken = false;
};

// Prints one line per catalogue entry, tab-separated. The caption is stored as UTF-8 bytes and is
// decoded for output.
const CliRegistrar recordDefsCommand({QStringLiteral("record defs"), QStringLiteral("record defs                every edit definition: number TAB caption TAB table"),
                                      [](CliContext &ctx) {
                                          ctx.noUnknownOptions();
                                          if (!ctx.args.isEmpty())
                                              throw CliUsageError{QStringLiteral("record defs takes no arguments")};
                                          for (const EditCatalogueEntry &e : EditCatalogue())
                                              ctx.out << e.number << '\t' << QString::fromUtf8(e.caption) << '\t' << e.table << '\n';
                                          return 0;
                                      }});

const CliRegistrar recordNewCommand(
    {QStringLiteral("record new"),
     QStringLiteral("record new DEF --user ID [--parent ID] [COLUMN=VALUE]...\n"
                    "                             a new record of edit definition DEF with the values typed in (dates D.M.YYYY,\n"
                    "                             numbers with \",\" or \".\", lists by id); prints the new key;\n"
                    "                             --parent: a new row of that parent's detail list (25 of payment ID)"),
     [](CliContext &ctx) {
         // Without --parent the key is 0, which gives a plain new record.
         const int user = userArgument(ctx);
         bool parentGiven = false;
         const QString parentText = ctx.takeOption(QStringLiteral("--parent"), {}, &parentGiven);
         const int parent = parentGiven ? wholeArgument(parentText, QStringLiteral("--parent")) : 0;
         ctx.noUnknownOptions();
         if (ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("record new takes DEF")};
         const EditCatalogueEntry &entry = definitionArgument(ctx.args.first());
         TSQLDATA *db = ctx.database();
         if (!db || !logIn(ctx, *db, user))
             return 1;
         std::unique_ptr<EditRecordCore> core = open(ctx, *db, entry.number, -parent);
         if (!core)
             return 1;
         // The values can only be checked after open(), because the field list comes from the
         // definition applied for this user and key. The first argument, DEF, is skipped.
         const QList<Assignment> values = assignments(ctx.args.mid(1), core->definition());
         if (!typeIn(ctx, *core, values) || !save(ctx, *core))
             return 1;
         // After the save, recordId() holds the key the new row received, and that key is what the
         // command prints.
         ctx.out << core->recordId() << '\n';
         return 0;
     }});

const CliRegistrar recordGetCommand({QStringLiteral("record get"),
                                     QStringLiteral("record get DEF KEY --user ID   COLUMN=VALUE of every field as the editor shows it"),
                                     [](CliContext &ctx) {
                                         const int user = userArgument(ctx);
                                         ctx.noUnknownOptions();
                                         if (ctx.args.size() != 2)
                                             throw CliUsageError{QStringLiteral("record get takes DEF and KEY")};
                                         const EditCatalogueEntry &entry = definitionArgument(ctx.args.at(0));
                                         const int key = wholeArgument(ctx.args.at(1), QStringLiteral("KEY"));
                                         TSQLDATA *db = ctx.database();
                                         if (!db || !logIn(ctx, *db, user))
                                             return 1;
                                         std::unique_ptr<EditRecordCore> core = open(ctx, *db, entry.number, key);
                                         if (!core)
                                             return 1;
                                         // Every field of the definition is listed, including
                                         // fields that are not columns, each with the text the
                                         // core holds for it.
                                         for (int i = 0; i < core->fieldCount(); ++i)
                                             ctx.out << core->field(i).column << '=' << core->text(i) << '\n';
                                         return 0;
                                     }});

const CliRegistrar recordSetCommand(
    {QStringLiteral("record set"), QStringLiteral("record set DEF KEY --user ID COLUMN=VALUE...   change fields of a record and save it"),
     [](CliContext &ctx) {
         const int user = userArgument(ctx);
         ctx.noUnknownOptions();
         // Three arguments are the minimum: DEF, KEY and one COLUMN=VALUE.
         if (ctx.args.size() < 3)
             throw CliUsageError{QStringLiteral("record set takes DEF, KEY and at least one COLUMN=VALUE")};
         const EditCatalogueEntry &entry = definitionArgument(ctx.args.at(0));
         const int key = wholeArgument(ctx.args.at(1), QStringLiteral("KEY"));
         TSQLDATA *db = ctx.database();
         if (!db || !logIn(ctx, *db, user))
             return 1;
         std::unique_ptr<EditRecordCore> core = open(ctx, *db, entry.number, key);
         if (!core)
             return 1;
         // The pairs are validated before the read-only and lock checks, so a bad column name is a
         // usage error even on a record that cannot be changed.
         const QList<Assignment> values = assignments(ctx.args.mid(2), core->definition());
         if (core->readOnly()) {
             ctx.err << LangText(1023) << '\n';
             return 1;
         }
         // The lock is taken only after every refusal that needs no lock. It is held through
         // typing and saving and released when the command returns.
         RecordLock lock(*db, core->definition().table, key);
         if (!lock.taken()) {
             ctx.err << LangText(1118) << '\n';
             return 1;
         }
         return typeIn(ctx, *core, values) && save(ctx, *core) ? 0 : 1;
     }});

const CliRegistrar recordDeleteCommand({QStringLiteral("record delete"), QStringLiteral("record delete DEF KEY --user ID   delete a record as the editor does"),
                                        [](CliContext &ctx) {
                                            const int user = userArgument(ctx);
                                            ctx.noUnknownOptions();
                                            if (ctx.args.size() != 2)
                                                throw CliUsageError{QStringLiteral("record delete takes DEF and KEY")};
                                            const EditCatalogueEntry &entry = definitionArgument(ctx.args.at(0));
                                            const int key = wholeArgument(ctx.args.at(1), QStringLiteral("KEY"));
                                            TSQLDATA *db = ctx.database();
                                            if (!db || !logIn(ctx, *db, user))
                                                return 1;
                                            std::unique_ptr<EditRecordCore> core = open(ctx, *db, entry.number, key);
                                            if (!core)
                                                return 1;
                                            // canDelete is asked before locking, so a record that
                                            // cannot be deleted is never locked.
                                            if (!core->canDelete()) {
                                                ctx.err << LangText(1025) << '\n';
                                                return 1;
                                            }
                                            RecordLock lock(*db, core->definition().table, key);
                                            if (!lock.taken()) {
                                                ctx.err << LangText(1118) << '\n';
                                                return 1;
                                            }
                                            QString error;
                                            if (!core->Delete(&error)) {
                                                ctx.err << error << '\n';
                                                return 1;
                                            }
                                            return 0;
                                        }});

} // namespace
