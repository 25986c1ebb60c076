/*
 * Attaches saved e-mail files to the addresses they mention and fetches POP3 mailboxes into such
 * files. ExtractEmailAddresses scans the text, MailFileAssignBatch turns the addresses into SOUBOR
 * inserts for matching ADRESAR_ZAKL rows, and AssignMailFile runs that batch for one file.
 * FetchMailFiles drives a Pop3Connection through login, STAT, RETR of each message and, only after
 * all were saved, DELE, naming files with MailFileName from the decoded Subject and Date headers;
 * FetchAndAssignMail then attaches each saved file. Pop3Connection keeps one read buffer shared by
 * its line and body readers and the text of its last error.
 */
#include "mailfiles.h"

#include "data/configuration.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "text/convertcodepage.h"
#include "text/win1250.h"
#include "text/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

namespace {

bool isAddressChar(QChar c) {
    const char16_t u = c.unicode();
    // ASCII only: a letter with a diacritic ends an address.
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.' || u == '_';
}

} // namespace

QStringList ExtractEmailAddresses(const QString &text) {
    QStringList found;
    // Each "@" is expanded both ways separately; in "a@b@c" the first gives "a@b" and the second
    // "b@c", since the scan stops at "@".
    for (qsizetype at = text.indexOf(QLatin1Char('@')); at >= 0; at = text.indexOf(QLatin1Char('@'), at + 1)) {
        qsizetype left = at, right = at + 1;
        while (left > 0 && isAddressChar(text.at(left - 1)))
            --left;
        while (right < text.size() && isAddressChar(text.at(right)))
            ++right;
        if (left == at || right == at + 1)
            continue;
        const QString address = text.mid(left, right - left);
        // Exact, case-sensitive comparison, keeping the order of first appearance.
        if (!found.contains(address))
            found << address;
    }
    return found;
}

QString FoundAddressesMessage(const QStringList &addresses) {
    if (addresses.isEmpty())
        return LangText(1139);
    // Two addresses give "a@b,c@d,"; a list longer than 60 keeps its first 59 characters plus
    // "...", 62 in all.
    QString list = addresses.join(QLatin1Char(',')) + QLatin1Char(',');
    if (list.size() > 60)
        list = list.left(59) + QStringLiteral("...");
    return LangText(1140) + QLatin1Char('\r') + list;
}

QStringList MailFileAssignBatch(TSQLDATA &db, const QString &path, const QStringList &addresses, int userId) {
    QStringList batch;
    if (addresses.isEmpty())
        return batch;
    QStringList conditions;
    for (const QString &a : addresses)
        conditions << QStringLiteral("(email1=") + QuoteStr(a) + QStringLiteral(") or (email2=") + QuoteStr(a) + QLatin1Char(')');
    QStringList ids;
    db.SelectList(QStringLiteral("Select adresar_zakl_id from adresar_zakl where ") + conditions.join(QStringLiteral(" or "))
                      + QLatin1Char(';'),
                  false, ids, QStringLiteral("\t"));
    for (const QString &idText : ids) {
        // An id that does not parse becomes 0.
        const int id = idText.trimmed().toInt();
        // cil=1 with cil_id the address key is how the insert below marks an address attachment,
        // so assigning the same file again adds nothing. The check sees the database as it is
        // before the batch runs.
        if (db.SelectInt(QStringLiteral("Select count(*) from SOUBOR where (jmeno=") + QuoteStr(path)
                         + QStringLiteral(") and (cil=1) and (cil_id=") + QString::number(id) + QStringLiteral(");"))
            > 0)
            continue;
        // The path serves as both name and description; the creator and the editor are both userId
        // with the server's timestamp.
        batch << QStringLiteral("insert into soubor(jmeno,popis,cil,cil_id,vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy)  values(")
                     + QuoteStr(path) + QLatin1Char(',') + QuoteStr(path) + QStringLiteral(",1,") + QString::number(id) + QLatin1Char(',')
                     + QString::number(userId) + QStringLiteral(",CURRENT_TIMESTAMP,") + QString::number(userId)
                     + QStringLiteral(",CURRENT_TIMESTAMP);");
    }
    return batch;
}

QString AssignMailFile(TSQLDATA &db, const QString &path, QStringList *found) {
    QFile file(path);
    // On a failed open *found is left untouched.
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(": ") + file.errorString();
    // The whole file is read as Windows-1250 whatever charset the message declares.
    const QStringList addresses = ExtractEmailAddresses(Win1250::decode(file.readAll()));
    if (found)
        *found = addresses;
    const QStringList batch = MailFileAssignBatch(db, path, addresses, Session::currentUserId());
    // No statements: nothing runs, no change notice is sent and the result is empty.
    if (batch.isEmpty())
        return {};
    int failed = -1;
    const QString error = db.ExecSQLList(batch, &failed);
    db.NotifyChange();
    // ExecSQLList reports the failing statement's index in failed; when it stays negative the
    // first statement is shown. The change notice above is sent after a failure too.
    return error.isEmpty() ? QString() : batch.value(failed < 0 ? 0 : failed) + QLatin1Char('\n') + error;
}

QString MailFileName(const QString &folder, const QString &subject, const QDateTime &date) {
    // After ConvertCodePage, isLetterOrNumber is Unicode-aware, so letters that remain stay; "Re:
    // Offer" becomes "Re__Offer".
    QString safe = ConvertCodePage(subject, QStringLiteral("WB"));
    for (QChar &c : safe)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            c = QLatin1Char('_');
    const QString stem = QDir(folder).filePath(safe + QLatin1Char('_') + date.toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString path = stem + QStringLiteral(".eml");
    // k counts from 1 until a name is free, so the second clash gives "_2".
    for (int k = 1; QFileInfo::exists(path); ++k)
        path = stem + QLatin1Char('_') + QString::number(k) + QStringLiteral(".eml");
    return path;
}

namespace {

// One conversation with the server; every call waits at most the account's time-out.
class Pop3Connection {
public:
    // The account is copied; later changes to the caller's account do not reach the connection.
    explicit Pop3Connection(const Pop3Account &a) : m_account(a) {}

    bool open() {
        // The file's certificates are added to the socket's default authorities rather than
        // replacing them.
        if (!m_account.caFile.isEmpty()) {
            QSslConfiguration tls = m_socket.sslConfiguration();
            QList<QSslCertificate> cas = tls.caCertificates();
            cas += QSslCertificate::fromPath(m_account.caFile);
            tls.setCaCertificates(cas);
            m_socket.setSslConfiguration(tls);
        }
        // Only port 995 starts encrypted; every other port starts plain and may upgrade below.
        if (m_account.port == 995) {
            m_socket.connectToHostEncrypted(m_account.host, quint16(m_account.port));
            if (!m_socket.waitForEncrypted(m_account.timeoutMs))
                return fail(m_socket.errorString());
        } else {
            m_socket.connectToHost(m_account.host, quint16(m_account.port));
            if (!m_socket.waitForConnected(m_account.timeoutMs))
                return fail(m_socket.errorString());
        }
        QByteArray line;
        if (!readLine(line) || !line.startsWith("+OK"))
            return fail(QString::fromLatin1(line));
        // Only a plain connection asks for CAPA; a server that does not list STLS, or answers CAPA
        // with an error, stays plain.
        if (!m_socket.isEncrypted() && offersStls()) {
            if (!command("STLS"))
                return false;
            m_socket.startClientEncryption();
            if (!m_socket.waitForEncrypted(m_account.timeoutMs))
                return fail(m_socket.errorString());
        }
        // With &&, PASS is not sent when USER is refused.
        return command("USER " + m_account.user.toUtf8()) && command("PASS " + m_account.password.toUtf8());
    }

    // +OK expected; the rest of the status line in *reply.
    bool command(const QByteArray &text, QByteArray *reply = nullptr) {
        m_socket.write(text + "\r\n");
        QByteArray line;
        if (!readLine(line))
            return false;
        // The reply is set before the status check; for "+OK 2 320" it is "2 320", which STAT's
        // caller splits.
        if (reply)
            *reply = line.mid(3).trimmed();
        // A PASS command is reported as just "PASS", so the password never enters the error text.
        if (!line.startsWith("+OK"))
            return fail(QString::fromUtf8(text.startsWith("PASS ") ? QByteArray("PASS") : text) + QStringLiteral(": ") + QString::fromUtf8(line));
        return true;
    }

    // The lines after a +OK up to the lone ".", with the leading dot of stuffed lines removed.
    bool readBody(QByteArray &body) {
        QByteArray line;
        // Lines are appended to body, which is not cleared; false only when a read fails before
        // the terminator.
        while (readLine(line)) {
            if (line == ".")
                return true;
            // A stuffed line "..x" becomes ".x"; every line gets its CRLF back.
            body += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
        }
        return false;
    }

    void quit() {
        // QUIT's answer is ignored; with POP3 the server removes messages marked by DELE only when
        // QUIT ends the session.
        if (m_socket.state() == QAbstractSocket::ConnectedState) {
            command("QUIT");
            m_socket.disconnectFromHost();
        }
    }

    const QString &error() const { return m_error; }

private:
    bool offersStls() {
        m_socket.write("CAPA\r\n");
        QByteArray line, body;
        if (!readLine(line) || !line.startsWith("+OK") || !readBody(body))
            return false;
        // Body lines end in CR after the split at LF; trimmed removes it before the upper-case
        // comparison.
        for (const QByteArray &cap : body.split('\n'))
            if (cap.trimmed().toUpper() == "STLS")
                return true;
        return false;
    }

    bool readLine(QByteArray &line) {
        // Waits only when no bytes are pending; a time-out or socket error fails with the socket's
        // text.
        while (!m_buffer.contains("\r\n")) {
            if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(m_account.timeoutMs))
                return fail(m_socket.errorString());
            m_buffer += m_socket.readAll();
        }
        const qsizetype end = m_buffer.indexOf("\r\n");
        line = m_buffer.left(end);
        // Bytes after the line stay in m_buffer for the next call, which is why command, readBody
        // and offersStls all read through here.
        m_buffer.remove(0, end + 2);
        return true;
    }

    bool fail(const QString &text) {
        m_error = text;
        return false;
    }

    Pop3Account m_account;
    QSslSocket m_socket;
    QByteArray m_buffer;
    QString m_error;
};

// A header's value, folded lines joined.
QString headerValue(const QByteArray &message, const QByteArray &name) {
    // The headers end at the first blank line, or with the message when there is none.
    const qsizetype headEnd = message.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = message.left(headEnd < 0 ? message.size() : headEnd).split('\n');
    QByteArray value;
    bool inside = false;
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Continuation lines starting with a space or tab are joined with one space.
        if (inside && (line.startsWith(' ') || line.startsWith('\t'))) {
            value += ' ' + line.trimmed();
            continue;
        }
        // The first line that is no continuation ends the value, so only the first occurrence of
        // the header is read.
        if (inside)
            break;
        // The name is matched in any case, with the colon directly after it.
        if (line.toLower().startsWith(name.toLower() + ':')) {
            value = line.mid(name.size() + 1).trimmed();
            inside = true;
        }
    }
    // Latin-1 keeps each byte as one character; encoded words are decoded afterwards.
    return QString::fromLatin1(value);
}

// "=?charset?B|Q?text?=" words of UTF-8, Windows-1250 and Latin 1; others stay as they are.
// Blanks between two encoded words belong to neither.
QString decodeWords(const QString &text) {
    // Groups are charset, encoding and text; blanks after a word are captured only when another
    // encoded word follows, so they are dropped with the match.
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?([BbQq])\\?([^?]*)\\?=(\\s+(?==\\?))?"));
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString charset = m.captured(1).toLower();
        QByteArray raw = m.captured(3).toLatin1();
        const QByteArray bytes = m.captured(2).toUpper() == QLatin1String("B")
                                     ? QByteArray::fromBase64(raw)
                                     : QByteArray::fromPercentEncoding(raw.replace('_', ' ').replace('=', '%'));
        QString decoded;
        if (charset == QLatin1String("utf-8"))
            decoded = QString::fromUtf8(bytes);
        else if (charset == QLatin1String("windows-1250"))
            decoded = Win1250::decode(bytes);
        else if (charset == QLatin1String("us-ascii") || charset == QLatin1String("iso-8859-1"))
            decoded = QString::fromLatin1(bytes);
        else
            decoded = m.captured(0);
        out += text.mid(from, m.capturedStart() - from) + decoded;
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

} // namespace

Pop3FetchResult FetchMailFiles(const Pop3Account &account, const std::function<void(const QString &)> &progress) {
    Pop3FetchResult r;
    Pop3Connection pop(account);
    // quit is still tried so an open session is ended.
    if (!pop.open()) {
        r.error = QStringLiteral("Nepodařilo se připojit k účtu\n") + pop.error();
        pop.quit();
        return r;
    }
    QByteArray stat;
    if (!pop.command("STAT", &stat)) {
        r.error = pop.error();
        pop.quit();
        return r;
    }
    // STAT answers the count and the size; a count that does not parse becomes 0 and nothing is
    // fetched.
    r.messages = stat.split(' ').value(0).toInt();
    for (int i = 1; i <= r.messages; ++i) {
        if (progress)
            progress(QStringLiteral("Get ") + QString::number(i) + QLatin1Char('/') + QString::number(r.messages));
        QByteArray message;
        // A message counts as saved only when RETR is accepted and the whole body up to "." was
        // read.
        bool saved = pop.command("RETR " + QByteArray::number(i)) && pop.readBody(message);
        QString path;
        if (saved) {
            // The time as the sender's Date header gives it, in the sender's zone.
            QDateTime date = QDateTime::fromString(headerValue(message, "Date"), Qt::RFC2822Date);
            // A missing or unparsable Date gives the local current time.
            if (!date.isValid())
                date = QDateTime::currentDateTime();
            path = MailFileName(account.folder, decodeWords(headerValue(message, "Subject")), date);
            QSaveFile file(path);
            // Saved only when every byte was written and CommitWhole succeeded.
            saved = file.open(QIODevice::WriteOnly) && file.write(message) == message.size() && CommitWhole(file);
        }
        if (!saved) {
            // Nothing is deleted on the server and nothing assigned; what was saved stays on disk.
            r.error = LangText(1142).replace(QLatin1String("%d"), QString::number(i));
            if (!pop.error().isEmpty())
                r.error += QLatin1Char('\n') + pop.error();
            pop.quit();
            return r;
        }
        r.savedFiles << path;
    }
    // Message numbers 1 up to savedFiles.size(), which equals messages here because any failed
    // save returned above.
    for (int i = 1; i <= r.savedFiles.size(); ++i) {
        if (progress)
            progress(QStringLiteral("Delete ") + QString::number(i) + QLatin1Char('/') + QString::number(r.messages));
        if (!pop.command("DELE " + QByteArray::number(i)))
            r.deleteErrors << LangText(1143).replace(QLatin1String("%d"), QString::number(i));
    }
    pop.quit();
    r.ok = true;
    return r;
}

bool Pop3AccountFromConfiguration(const Configuration &config, Pop3Account &account, QString *error) {
    // The password may be empty; the other three are tested after trimming.
    if (config.popIp.trimmed().isEmpty() || config.popUser.trimmed().isEmpty() || config.popPath.trimmed().isEmpty()) {
        if (error)
            *error = LangText(1144);
        return false;
    }
    account.host = config.popIp.trimmed();
    // A port of 0 or less gives 110. timeoutMs and caFile keep whatever the account held.
    account.port = config.popPort > 0 ? config.popPort : 110;
    account.user = config.popUser;
    account.password = config.popPassword;
    account.folder = config.popPath;
    return true;
}

QStringList MailFolderFiles(const QString &folder) {
    QStringList files;
    // Without QDir::Hidden hidden files are left out; paths are absolute.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &f : entries)
        files << f.absoluteFilePath();
    return files;
}

QString MailFolderQuestion(int count) { return LangText(1141).replace(QLatin1String("%d"), QString::number(count)); }

QString FetchAndAssignMail(TSQLDATA &db, const Pop3Account &account, const std::function<void(const QString &)> &progress) {
    const Pop3FetchResult r = FetchMailFiles(account, progress);
    // A failed fetch returns its error alone, and nothing is attached.
    if (!r.ok)
        return r.error;
    // The message count comes first, then the deletion errors, then attaching errors.
    QStringList lines{LangText(1145).replace(QLatin1String("%d"), QString::number(r.messages))};
    lines += r.deleteErrors;
    for (const QString &file : r.savedFiles) {
        // One file's error does not stop the others.
        const QString error = AssignMailFile(db, file);
        if (!error.isEmpty())
            lines << error;
    }
    return lines.join(QLatin1Char('\n'));
}
