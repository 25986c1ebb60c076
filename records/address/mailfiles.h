#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TSQLDATA;
struct Configuration;

// The e-mail addresses in a text: around each "@" the characters A-Z, a-z, 0-9, "+", "-", "."
// and "_" on both sides; each address once (whole addresses compared, exact case), in the
// order found. An "@" with nothing on one side is no address.
QStringList ExtractEmailAddresses(const QString &text);

// What the one-file assignment reports: text 1140, CR and the addresses each followed by ","
// (cut to 59 characters and "..." when longer than 60), or text 1139 when there were none.
QString FoundAddressesMessage(const QStringList &addresses);

// The statements that attach one file to every address whose first or second e-mail is among
// the addresses, skipping addresses that have the file already. Empty when there is nothing to add.
QStringList MailFileAssignBatch(TSQLDATA &db, const QString &path, const QStringList &addresses, int userId);
// Reads the file (Windows-1250 text), finds its addresses and attaches it: the batch's error, or
// empty. *found gets the addresses found.
QString AssignMailFile(TSQLDATA &db, const QString &path, QStringList *found = nullptr);

// The name a fetched message is saved under: subject without diacritics and with every character
// other than a letter, digit or "_" made "_", then "_" and the date as YYYYMMDD_HHMMSS, ".eml";
// "_" k before ".eml" with the first free k when the name is taken in folder.
QString MailFileName(const QString &folder, const QString &subject, const QDateTime &date);

// A POP3 mailbox: FILE_POP_GET's server, port (110; 995 starts with TLS), user, password and
// the folder the messages are saved to.
struct Pop3Account {
    QString host;
    int port = 110;
    QString user;
    QString password;
    QString folder;
    int timeoutMs = 30000;
    // PEM certificates trusted besides the system's, for a server with its own authority.
    QString caFile;
};

struct Pop3FetchResult {
    bool ok = false;
    int messages = 0;           // messages in the mailbox
    QStringList savedFiles;     // full paths, in message order
    QString error;              // why the fetch stopped; nothing was deleted then
    QStringList deleteErrors;   // texts 1143 of messages that could not be deleted
};

// Fetches every message, saves each as a file and, only when all were saved, deletes them on the
// server. Plain connections switch to TLS when the server offers STLS. progress gets "Get i/n" and
// "Delete i/n".
Pop3FetchResult FetchMailFiles(const Pop3Account &account, const std::function<void(const QString &)> &progress = {});

// The mailbox of FILE_POP_GET; false with text 1144 when the server, the user or the folder is
// not set.
bool Pop3AccountFromConfiguration(const Configuration &config, Pop3Account &account, QString *error);

// The files of a folder the many-files assignment takes: plain files, not hidden, no links,
// sorted by name. Text 1141 asks before it starts.
QStringList MailFolderFiles(const QString &folder);
QString MailFolderQuestion(int count);

// Fetches the mailbox and attaches every saved file: text 1145 with the number of messages, or
// the error that stopped the fetch (then nothing is attached). Texts 1143 of failed deletions
// and attaching errors follow on further lines.
QString FetchAndAssignMail(TSQLDATA &db, const Pop3Account &account, const std::function<void(const QString &)> &progress = {});
