// Sub-commands of the address book: the editor's save, the vCard and template exports and the
// address links of events, tasks and notes.
#include "clicommand.h"

#include "business/identifierchecks.h"
#include "calendar/vcalendar.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "records/address/addresslinks.h"
#include "records/address/addressstore.h"
#include "records/address/addresstemplate.h"
#include "records/address/mailfiles.h"
#include "records/address/vcard.h"
#include "security/login.h"
#include "security/rights.h"
#include "text/win1250.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Accepts only a positive whole number. "0", negatives and non-numbers throw a usage error that
// names the argument; for example, "--category x" gives "--category must be a positive whole
// number".
int keyArgument(const QString &text, const QString &what) {
    bool ok = false;
    const int key = text.toInt(&ok);
    if (!ok || key <= 0)
        throw CliUsageError{what + QStringLiteral(" must be a positive whole number")};
    return key;
}

// Logs the user in; -1 after a message when there is no such user.
int logIn(CliContext &ctx, TSQLDATA &db, int user) {
    // The user must match exactly one row. Otherwise the message goes to stderr and nothing is
    // logged in.
    if (db.SelectInt(QStringLiteral("Select count(*) from uzivatel where uzivatel_id=") + QString::number(user)) != 1) {
        ctx.err << "no user " << user << "\n";
        return -1;
    }
    // Returns the user's key so callers can test the result for < 0.
    LoginService(db).AfterLogin(user, {});
    return user;
}

void writeBytes(CliContext &ctx, const QByteArray &bytes) {
    // Flushes the text stream first, so earlier text output reaches stdout before the raw bytes.
    // The bytes bypass the stream's encoding and go out unchanged.
    ctx.out.flush();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    fflush(stdout);
}

// Loads an address by key. On failure it prints the loader's error text and returns false, so
// callers just exit with 1.
bool loadOrSay(CliContext &ctx, TSQLDATA &db, int key, AddressData &a) {
    QString error;
    if (LoadAddress(db, key, a, &error))
        return true;
    ctx.err << error << "\n";
    return false;
}

// These columns take user group keys rather than text, and they are applied after the default
// rights.
const QStringList kRightsColumns{QStringLiteral("F_CIST"), QStringLiteral("F_EDITOVAT"), QStringLiteral("F_SMAZAT"),
                                 QStringLiteral("F_ADMINISTROVAT")};

const CliRegistrar addressAddCommand(
    {QStringLiteral("address add"),
     QStringLiteral("address add --user ID FIELD=VALUE... [--category ID [--main]]...\n"
                    "                             save a new address, print its key; FIELD a column of ADRESAR_ZAKL\n"
                    "                             (NAZEV, JMENO, PRIJMENI, ICO, ..., POZNAMKA the note as given, F_CIST ...)"),
     [](CliContext &ctx) {
         AddressData a;
         QStringList rest;
         // A first pass takes out every "--category ID" with an optional "--main" right after it,
         // so the rest can go through the context's option handling. For example, "--category 3
         // --main --category 5" gives links {3, main} and {5, not main}. A "--main" that does not
         // follow a category ID is refused.
         for (qsizetype i = 0; i < ctx.args.size(); ++i) {
             if (ctx.args.at(i) == QLatin1String("--category")) {
                 if (i + 1 >= ctx.args.size())
                     throw CliUsageError{QStringLiteral("--category takes a category key")};
                 AddressCategoryLink link{keyArgument(ctx.args.at(i + 1), QStringLiteral("--category")), false};
                 i += 1;
                 if (i + 1 < ctx.args.size() && ctx.args.at(i + 1) == QLatin1String("--main")) {
                     link.main = true;
                     i += 1;
                 }
                 a.categories << link;
             } else if (ctx.args.at(i) == QLatin1String("--main")) {
                 throw CliUsageError{QStringLiteral("--main follows a --category ID")};
             } else {
                 rest << ctx.args.at(i);
             }
         }
         // Only the arguments the first pass did not take are left for the option and FIELD=VALUE
         // parsing.
         ctx.args = rest;
         bool present = false;
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &present);
         if (!present)
             throw CliUsageError{QStringLiteral("--user ID is required")};
         const int user = keyArgument(userText, QStringLiteral("--user"));
         ctx.noUnknownOptions();
         QHash<QString, int> rights;
         for (const QString &arg : ctx.args) {
             const qsizetype eq = arg.indexOf(QLatin1Char('='));
             // Refuses both a missing '=' and an empty name, so "=x" is an error too.
             if (eq <= 0)
                 throw CliUsageError{QStringLiteral("address add takes FIELD=VALUE, not ") + arg};
             // The name is trimmed and upper-cased, so "ico=123" sets ICO. The value is kept
             // exactly as given and may be empty.
             const QString column = arg.left(eq).trimmed().toUpper();
             const QString value = arg.mid(eq + 1);
             if (AddressTextColumns().contains(column)) {
                 a.setField(column, value);
             } else if (column == QLatin1String("POZNAMKA")) {
                 // The note is stored as Windows-1250 bytes of the given text.
                 a.note = Win1250::encode(value);
             } else if (kRightsColumns.contains(column)) {
                 bool ok = false;
                 // The value is stored before the check, but a non-number throws straight away, so
                 // it never reaches the address.
                 rights.insert(column, value.trimmed().toInt(&ok));
                 if (!ok)
                     throw CliUsageError{column + QStringLiteral(" takes a user group key")};
             } else {
                 throw CliUsageError{arg.left(eq) + QStringLiteral(" is not a field of an address")};
             }
         }
         TSQLDATA *db = ctx.database();
         // Every argument has been checked by this point, so usage errors never open the database.
         if (!db || logIn(ctx, *db, user) < 0)
             return 1;
         // The session's default group fills all four rights first. Then only the rights columns
         // that were given override them; for example, F_CIST=4 changes the read group alone.
         SetDefaultRights(a, Session::defaultGroupId());
         a.readGroup = rights.value(QStringLiteral("F_CIST"), a.readGroup);
         a.editGroup = rights.value(QStringLiteral("F_EDITOVAT"), a.editGroup);
         a.deleteGroup = rights.value(QStringLiteral("F_SMAZAT"), a.deleteGroup);
         a.adminGroup = rights.value(QStringLiteral("F_ADMINISTROVAT"), a.adminGroup);
         // The editor shows wrong identifiers in red and saves them all the same.
         if (!a.field(QStringLiteral("ICO")).isEmpty() && !IsValidIco(a.field(QStringLiteral("ICO"))))
             ctx.err << "ICO is not valid\n";
         // DIC is checked together with the ICO as given, which may be empty.
         if (!a.field(QStringLiteral("DIC")).isEmpty() && !IsValidDic(a.field(QStringLiteral("DIC")), a.field(QStringLiteral("ICO"))))
             ctx.err << "DIC is not valid\n";
         if (!a.field(QStringLiteral("BU_UCET")).isEmpty() && !IsValidBankAccount(a.field(QStringLiteral("BU_UCET"))))
             ctx.err << "BU_UCET is not valid\n";
         // Warnings above do not stop the save. On success only the new key is printed on stdout.
         const AddressWriteResult r = SaveAddress(*db, a, true);
         if (!r.ok) {
             ctx.err << r.error << "\n";
             return 1;
         }
         ctx.out << r.key << "\n";
         return 0;
     }});

const CliRegistrar addressDeleteCommand(
    {QStringLiteral("address delete"),
     QStringLiteral("address delete ID [--user ID]  delete an address with its categories and files; its links stay"),
     [](CliContext &ctx) {
         bool userGiven = false;
         // Here --user is optional. Without it no one is logged in and the user stays 0.
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &userGiven);
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("address delete takes one address ID")};
         const int key = keyArgument(ctx.args.first(), QStringLiteral("ID"));
         const int user = userGiven ? keyArgument(userText, QStringLiteral("--user")) : 0;
         TSQLDATA *db = ctx.database();
         if (!db || (userGiven && logIn(ctx, *db, user) < 0))
             return 1;
         AddressData a;
         // The address must load first, because its stored groups decide the delete right.
         if (!loadOrSay(ctx, *db, key, a))
             return 1;
         // Without --user the command acts as the database's administrator does.
         const bool mayDelete = !userGiven || RightsForRecord(a.editGroup, a.deleteGroup, a.adminGroup).canDelete;
         const AddressWriteResult r = DeleteAddress(*db, key, mayDelete);
         if (!r.ok) {
             ctx.err << r.error << "\n";
             return 1;
         }
         return 0;
     }});

const CliRegistrar addressVcardCommand(
    {QStringLiteral("address vcard"), QStringLiteral("address vcard ID            the vCard 2.1 text of an address (CR LF line ends)"),
     [](CliContext &ctx) {
         // Takes no options; the single ID is the only argument.
         ctx.noUnknownOptions();
         if (ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("address vcard takes one address ID")};
         const int key = keyArgument(ctx.args.first(), QStringLiteral("ID"));
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         AddressData a;
         if (!loadOrSay(ctx, *db, key, a))
             return 1;
         // The bytes of the file the editor writes, as they are.
         writeBytes(ctx, VCardText(a, NotePlainText(a.note)));
         return 0;
     }});

const CliRegistrar addressLinkCommand(
    {QStringLiteral("address link"),
     QStringLiteral("address link TABLE OWNER_ID ADDRESS_ID... [--remove]\n"
                    "                             link addresses to an event (KU), task (UKOLY) or note (POZNAMKY),\n"
                    "                             or unlink them; prints the owner's linked addresses: ID TAB text"),
     [](CliContext &ctx) {
         // The flag is removed before the other arguments are counted, so it may stand anywhere.
         const bool remove = ctx.takeFlag(QStringLiteral("--remove"));
         ctx.noUnknownOptions();
         if (ctx.args.size() < 3)
             throw CliUsageError{QStringLiteral("address link takes TABLE, OWNER_ID and at least one ADDRESS_ID")};
         // Maps the given table name to its link name, or to empty for anything other than the
         // three accepted names. Only this mapped name and parsed numbers go into the SQL below.
         const QString link = AddressLinkName(ctx.args.at(0));
         if (link.isEmpty())
             throw CliUsageError{QStringLiteral("TABLE is KU, UKOLY or POZNAMKY")};
         const int owner = keyArgument(ctx.args.at(1), QStringLiteral("OWNER_ID"));
         QList<int> addresses;
         for (const QString &a : ctx.args.mid(2))
             addresses << keyArgument(a, QStringLiteral("ADDRESS_ID"));
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         // The owner must exist as exactly one row in its own table before any links are touched.
         if (db->SelectInt(QStringLiteral("select count(*) from ") + link + QStringLiteral(" where ") + link + QStringLiteral("_id=")
                           + QString::number(owner))
             != 1) {
             ctx.err << "no " << link << " " << owner << "\n";
             return 1;
         }
         // The frame's own rules decide, and nothing is written unless every address passes.
         AddressLinkList list;
         list.load(*db, link, owner);
         for (int id : addresses) {
             QString error;
             // Removing looks the key up in the loaded list and drops that entry. Adding returns
             // the frame's refusal text, which is empty when the address is accepted.
             if (remove) {
                 const qsizetype at = list.ids().indexOf(id);
                 if (at < 0)
                     error = QStringLiteral("address ") + QString::number(id) + QStringLiteral(" is not linked");
                 else
                     list.remove(int(at));
             } else {
                 error = list.add(*db, id);
             }
             if (!error.isEmpty()) {
                 ctx.err << id << ": " << error << "\n";
                 return 1;
             }
         }
         // The statements are built from the list as edited in memory, and the whole batch is run
         // in one call.
         const QStringList batch = list.writeLinks(link, owner, false);
         int failed = -1;
         // failed receives the index of the statement that failed, if any.
         const QString error = db->ExecSQLList(batch, &failed);
         // Change listeners are notified even when the batch failed part way.
         db->NotifyChange();
         if (!error.isEmpty()) {
             // Prints the failing statement, or the first one when no index came back, followed by
             // the error text.
             ctx.err << batch.value(failed < 0 ? 0 : failed) << "\n" << error << "\n";
             return 1;
         }
         // Reloads so the output shows what the database now holds. ids() and texts() are parallel
         // lists.
         list.load(*db, link, owner);
         for (int i = 0; i < list.ids().size(); ++i)
             ctx.out << list.ids().at(i) << "\t" << list.texts().at(i) << "\n";
         return 0;
     }});

const CliRegistrar addressTemplateCommand(
    {QStringLiteral("address template"),
     QStringLiteral("address template ID FILE.rtf  the RTF template filled with the address's fields"),
     [](CliContext &ctx) {
         ctx.noUnknownOptions();
         if (ctx.args.size() != 2)
             throw CliUsageError{QStringLiteral("address template takes one address ID and one template FILE")};
         const int key = keyArgument(ctx.args.at(0), QStringLiteral("ID"));
         const QString path = ctx.args.at(1);
         // The suffix is lower-cased, so "X.RTF" passes.
         const QString suffix = QFileInfo(path).suffix().toLower();
         if (suffix != QLatin1String("rtf") && suffix != QLatin1String("doc") && suffix != QLatin1String("dot"))
             throw CliUsageError{QStringLiteral("a template is an .rtf file (or .doc, .dot)")};
         // The template's own refusal is checked before the file is opened.
         const QString refusal = AddressTemplateRefusal(path);
         if (!refusal.isEmpty()) {
             ctx.err << refusal << "\n";
             return 1;
         }
         QFile file(path);
         if (!file.open(QIODevice::ReadOnly)) {
             ctx.err << path << ": " << file.errorString() << "\n";
             return 1;
         }
         const QByteArray rtf = file.readAll();
         // The template is read before connecting, so an unreadable file never opens the database.
         TSQLDATA *db = ctx.database();
         if (!db)
             return 1;
         AddressData a;
         if (!loadOrSay(ctx, *db, key, a))
             return 1;
         // The filled template goes to stdout as raw bytes.
         writeBytes(ctx, FillAddressTemplate(rtf, a));
         return 0;
     }});

const CliRegistrar addressAssignCommand(
    {QStringLiteral("address assign"),
     QStringLiteral("address assign FILE... --user ID  attach e-mail files to the addresses whose e-mail they contain"),
     [](CliContext &ctx) {
         bool present = false;
         const QString userText = ctx.takeOption(QStringLiteral("--user"), {}, &present);
         if (!present)
             throw CliUsageError{QStringLiteral("--user ID is required")};
         const int user = keyArgument(userText, QStringLiteral("--user"));
         ctx.noUnknownOptions();
         if (ctx.args.isEmpty())
             throw CliUsageError{QStringLiteral("address assign takes at least one FILE")};
         TSQLDATA *db = ctx.database();
         if (!db || logIn(ctx, *db, user) < 0)
             return 1;
         for (const QString &path : ctx.args) {
             QStringList found;
             // Each file is passed by absolute path. The first error stops the loop, so later
             // files are not processed, while earlier ones stay attached.
             const QString error = AssignMailFile(*db, QFileInfo(path).absoluteFilePath(), &found);
             if (!error.isEmpty()) {
                 ctx.err << error << "\n";
                 return 1;
             }
             // Carriage returns in the message become spaces, so each file gets one output line.
             ctx.out << path << ": " << FoundAddressesMessage(found).replace(QLatin1Char('\r'), QLatin1Char(' ')) << "\n";
         }
         return 0;
     }});

} // namespace
