/*
 * Exercises the mail-file helpers of the address records against a temporary schema database and a
 * scripted POP3 server. FakePop3 runs one session on a thread of its own. start() blocks until the
 * listening port is known, the code under test connects to that port, and finish() joins the
 * thread. Only after finish() can the lists the server filled (commands, encryptedCommands,
 * deleted) be read without racing it. TestMailFiles points the global SQLDATA at its own
 * connection for the whole run, and no slot removes the rows it inserts, so later slots see the
 * addresses that earlier ones added.
 */
#include "data/configuration.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "records/address/mailfiles.h"
#include "tests/support/schemadatabase.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>
#include <future>
#include <thread>

// Hands the accepted connection over as a descriptor, so the session can be a QSslSocket.
class DescriptorServer : public QTcpServer {
public:
    // Stays -1 until a connection arrives; serve() treats a negative value as no connection even
    // when waiting reported one.
    qintptr descriptor = -1;

protected:
    // Overriding this keeps QTcpServer from creating its own socket for the connection. Only the
    // latest descriptor is kept, which is enough for the single session that serve() runs.
    void incomingConnection(qintptr socketDescriptor) override { descriptor = socketDescriptor; }
};

// A POP3 server on loopback for one session, on its own thread: it answers from a list of
// messages, fails RETR of one message when asked, removes what was marked only at QUIT, and
// offers STLS when given a certificate.
class FakePop3 {
public:
    // Both hold PEM text; keyPem is read as an elliptic-curve key, matching the key that the stls
    // slot has openssl make.
    QByteArray certificatePem, keyPem;  // STLS offered when set
    // Lines received while the socket was already encrypted, in order, so the first entry shows
    // which command was the first to travel under TLS.
    QList<QByteArray> encryptedCommands;
    QList<QByteArray> messages;
    // 1-based number of the message whose RETR is refused; 0 refuses none, because RETR only
    // accepts numbers from 1 up.
    int failRetr = 0;
    // Compared byte for byte with what follows "PASS " on the received line.
    QByteArray password = "tajné";
    // Stays empty when the session ends any way other than QUIT, so a test can tell committed
    // deletions from messages that were only marked.
    QList<int> deleted;        // removed at QUIT
    // Every trimmed command line in arrival order, plain and encrypted alike.
    QList<QByteArray> commands;

    // Blocks until the server thread is listening and returns its port, which the system picks
    // because serve() listens on port 0.
    quint16 start() {
        std::promise<quint16> ready;
        auto port = ready.get_future();
        // ready lives in this stack frame; serve() uses it only through set_value, which must
        // happen before port.get() can return.
        m_thread = std::thread([this, &ready] { serve(ready); });
        return port.get();
    }
    // Must run before a test reads the public lists, since the thread writes them until the
    // session ends; the joinable() check makes a second call, such as the one in the destructor,
    // do nothing.
    void finish() {
        if (m_thread.joinable())
            m_thread.join();
    }
    ~FakePop3() { finish(); }

private:
    void serve(std::promise<quint16> &ready) {
        DescriptorServer server;
        server.listen(QHostAddress::LocalHost, 0);
        ready.set_value(server.serverPort());
        // Gives up after 20 seconds without a client, so a client that never connects ends the
        // thread instead of hanging the test.
        if (!server.waitForNewConnection(20000) || server.descriptor < 0)
            return;
        QSslSocket socket;
        socket.setSocketDescriptor(server.descriptor);
        QSslSocket *s = &socket;
        // Every reply uses this blocking write, so each answer has left the socket before the next
        // command is awaited.
        auto send = [&](const QByteArray &text) {
            s->write(text);
            s->waitForBytesWritten(5000);
        };
        send("+OK fake POP3 ready\r\n");
        QList<int> marked;
        // The loop also ends when the client disconnects without QUIT, which leaves deleted empty.
        while (s->state() == QAbstractSocket::ConnectedState) {
            // A complete line may already sit in the buffer from an earlier read; only otherwise
            // does it wait, and 20 seconds of silence end the session.
            if (!s->canReadLine() && !s->waitForReadyRead(20000))
                return;
            // Data arrived, but not yet a whole line.
            if (!s->canReadLine())
                continue;
            const QByteArray line = s->readLine().trimmed();
            commands << line;
            if (s->isEncrypted())
                encryptedCommands << line;
            // The verb is matched case-insensitively; arg is 0 when there is no second word or it
            // is not a number, and every numbered command rejects 0.
            const QByteArray verb = line.split(' ').value(0).toUpper();
            const int arg = line.split(' ').value(1).toInt();
            if (verb == "CAPA")
                send(certificatePem.isEmpty() ? "+OK\r\nUSER\r\nUIDL\r\n.\r\n" : "+OK\r\nUSER\r\nSTLS\r\n.\r\n");
            else if (verb == "STLS" && !certificatePem.isEmpty()) {
                // The reply goes out in plain text before the handshake starts, so the client can
                // read it before switching to TLS itself.
                send("+OK begin TLS\r\n");
                s->setLocalCertificate(QSslCertificate(certificatePem));
                s->setPrivateKey(QSslKey(keyPem, QSsl::Ec));
                s->startServerEncryption();
                // A failed handshake, for instance a client that rejects the certificate, ends the
                // session before any further command.
                if (!s->waitForEncrypted(20000))
                    return;
            }
            else if (verb == "USER")
                send("+OK\r\n");
            else if (verb == "PASS")
                send(line.mid(5) == password ? "+OK logged in\r\n" : "-ERR wrong password\r\n");
            else if (verb == "STAT")
                send("+OK " + QByteArray::number(messages.size()) + " 1000\r\n");
            else if (verb == "RETR" && arg >= 1 && arg <= messages.size() && arg != failRetr) {
                QByteArray body;
                // Dot-stuffing: each line starting with "." gets a second one in front. Splitting
                // on LF leaves the CR on each piece, so a message ending in CRLF gives a last
                // empty piece whose added LF is what chop(1) removes. For "a\r\n.b\r\n" the body
                // becomes "a\r\n..b\r\n".
                for (const QByteArray &l : messages.at(arg - 1).split('\n'))
                    body += (l.startsWith('.') ? "." + l : l) + "\n";
                body.chop(1);
                // The CR LF ending the message's last line is the one before the final ".".
                send("+OK message follows\r\n" + body + (body.endsWith("\r\n") ? ".\r\n" : "\r\n.\r\n"));
            } else if (verb == "DELE" && arg >= 1 && arg <= messages.size()) {
                marked << arg;
                send("+OK marked\r\n");
            } else if (verb == "QUIT") {
                // DELE takes effect only here, as in POP3, where marked messages are removed when
                // the session is closed with QUIT.
                deleted = marked;
                send("+OK bye\r\n");
                s->disconnectFromHost();
                return;
            } else {
                // Also the answer to a refused RETR, an out-of-range DELE, STLS without a
                // certificate and every other verb.
                send("-ERR no such message\r\n");
            }
        }
    }
    std::thread m_thread;
};

class TestMailFiles : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // Connection that each slot uses, both directly and through the global SQLDATA set in
    // initTestCase.
    TSQLDATA db;

    // Headers and body are separated by an empty line, and the body's last line gets its CRLF
    // here; FakePop3 relies on that ending to close the transfer with just ".\r\n".
    static QByteArray message(const QByteArray &subject, const QByteArray &date, const QByteArray &body) {
        return "From: jan@example.cz\r\nSubject: " + subject + "\r\nDate: " + date + "\r\n\r\n" + body + "\r\n";
    }

private Q_SLOTS:
    void initTestCase() {
        // An empty result from CreateSchemaDatabase means the schema was built.
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
    }
    // The global is cleared so it does not point at db once the test object and its connection are
    // gone.
    void cleanupTestCase() { SQLDATA = nullptr; }

    void extractAddresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("addresses");
        // A repeated address keeps the place of its first occurrence, whether or not it was
        // written in angle brackets.
        QTest::newRow("twice") << "Od: <jan@firma.cz>\nKopie: jan@firma.cz, eva@firma.cz" << QStringList{"jan@firma.cz", "eva@firma.cz"};
        // A shorter address inside a longer one is still an address of its own.
        QTest::newRow("tail of another") << "jan@firma.cz; an@firma.cz" << QStringList{"jan@firma.cz", "an@firma.cz"};
        // Parentheses and the trailing dot are not part of the address; dots, a plus, an
        // underscore, digits and a hyphen are.
        QTest::newRow("letters around") << "(x.y+z_1@mail-2.example.org)." << QStringList{"x.y+z_1@mail-2.example.org"};
        // An @ without a name on both sides matches nothing.
        QTest::newRow("lone @") << "cena @ 5 Kč, @@, a@ @b" << QStringList{};
        // Addresses differing only in case are both kept, each as written.
        QTest::newRow("case kept") << "Jan@Firma.cz jan@firma.cz" << QStringList{"Jan@Firma.cz", "jan@firma.cz"};
    }
    void extractAddresses() {
        QFETCH(QString, text);
        QFETCH(QStringList, addresses);
        QCOMPARE(ExtractEmailAddresses(text), addresses);
    }

    // A file naming an address twice is attached once to each matching address; again, nothing new.
    void assignFile() {
        db.ExecSQL("insert into adresar_zakl(adresar_zakl_id,nazev,email1,email2) values(1,\"A\",\"jan@firma.cz\",NULL)");
        // Row 2 carries the address only in email2, so both columns are searched.
        db.ExecSQL("insert into adresar_zakl(adresar_zakl_id,nazev,email1,email2) values(2,\"B\",\"info@firma.cz\",\"jan@firma.cz\")");
        // Row 3's address is the tail of the one in the file, yet it is not attached: only whole
        // addresses match.
        db.ExecSQL("insert into adresar_zakl(adresar_zakl_id,nazev,email1) values(3,\"C\",\"an@firma.cz\")");
        QTemporaryDir dir;
        // Quotes and a space in the path go into the SQL as data; the stored name must come back
        // unchanged.
        const QString path = dir.filePath("zprava \"1\".eml");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("From: jan@firma.cz\r\nTo: jan@firma.cz\r\n\r\nDobrý den");
        f.close();
        QStringList found;
        QCOMPARE(AssignMailFile(db, path, &found), QString());
        // The address appears in both From and To, yet it is reported once.
        QCOMPARE(found, QStringList{"jan@firma.cz"});
        QStringList rows;
        db.SelectList("select cil_id,jmeno,popis,cil from soubor order by cil_id", false, rows, "|");
        // One row for each matching address: cil_id is the address key, jmeno and popis both hold
        // the full path, and cil is 1.
        QCOMPARE(rows, QStringList({"1|" + path + "|" + path + "|1", "2|" + path + "|" + path + "|1"}));
        // The list of found addresses may be left out.
        QCOMPARE(AssignMailFile(db, path), QString());
        QCOMPARE(db.SelectInt("select count(*) from soubor"), 2);
    }

    void foundMessage() {
        // Without any address only text 1139 is shown; otherwise text 1140, a CR and each address
        // followed by a comma.
        QCOMPARE(FoundAddressesMessage({}), LangText(1139));
        QCOMPARE(FoundAddressesMessage({"a@b.cz", "c@d.cz"}), LangText(1140) + "\ra@b.cz,c@d.cz,");
        const QStringList many{"jan.novak@firma.cz", "eva.novakova@firma.cz", "petr.svoboda@firma.cz"};  // 63 with the commas
        // The 63 characters are over the limit, so the first 59 are kept and "..." follows,
        // cutting into the last address.
        QCOMPARE(FoundAddressesMessage(many), LangText(1140) + "\rjan.novak@firma.cz,eva.novakova@firma.cz,petr.svoboda@firma...");
    }

    void fileNames() {
        QTemporaryDir dir;
        const QDateTime when(QDate(2024, 3, 1), QTime(9, 30, 5));
        // Each space, dot, slash, colon and question mark becomes an underscore and accents are
        // dropped; then an underscore and a yyyyMMdd_hhmmss stamp follow, so the final "?" and
        // that separator give two underscores in a row.
        const QString first = MailFileName(dir.path(), "Faktura č. 5/2024: ok?", when);
        QCOMPARE(QFileInfo(first).fileName(), QString("Faktura_c__5_2024__ok__20240301_093005.eml"));
        // Creating the file takes the name, so the next call appends _1 before the extension.
        QFile(first).open(QIODevice::WriteOnly);
        QCOMPARE(QFileInfo(MailFileName(dir.path(), "Faktura č. 5/2024: ok?", when)).fileName(),
                 QString("Faktura_c__5_2024__ok__20240301_093005_1.eml"));
    }

    // Every message saved byte for byte under its subject and date, then all deleted.
    void fetchSavesThenDeletes() {
        QTemporaryDir dir;
        FakePop3 server;
        // A base64 encoded word in UTF-8 as the subject: the file name is built from the decoded
        // text.
        const QByteArray czech = "=?utf-8?B?" + QString("Nabídka č. 7").toUtf8().toBase64() + "?=";
        // The first body has a line starting with "." to check that the client undoes the
        // dot-stuffing; the last two messages share subject and date.
        server.messages = {message(czech, "Fri, 01 Mar 2024 09:30:00 +0100", "Řádek\r\n.tečkou začíná\r\n"),
                           message("Ahoj", "Sat, 02 Mar 2024 10:00:00 +0000", "a"), message("Ahoj", "Sat, 02 Mar 2024 10:00:00 +0000", "b")};
        Pop3Account account;
        account.host = "127.0.0.1";
        account.port = server.start();
        account.user = "jan";
        account.password = "tajné";
        account.folder = dir.path();
        QStringList steps;
        // The callback receives one progress text for each step.
        const Pop3FetchResult r = FetchMailFiles(account, [&](const QString &s) { steps << s; });
        server.finish();
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.messages, 3);
        QStringList names;
        for (const QString &p : r.savedFiles)
            names << QFileInfo(p).fileName();
        // The stamp keeps the clock time written in the Date header instead of shifting it by the
        // offset: both the +0100 and the +0000 header give their own hour unchanged.
        QCOMPARE(names, QStringList({"Nabidka_c__7_20240301_093000.eml", "Ahoj_20240302_100000.eml", "Ahoj_20240302_100000_1.eml"}));
        for (int i = 0; i < 3; ++i) {
            QFile f(r.savedFiles.at(i));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Byte equality means the saved file is the message with the stuffing dots and the
            // closing line removed, with its CRLF endings kept.
            QCOMPARE(f.readAll(), server.messages.at(i));
        }
        QCOMPARE(server.deleted, QList<int>({1, 2, 3}));
        // Every message is retrieved before the first DELE, so a failed download has not yet
        // removed anything from the server.
        QCOMPARE(steps, QStringList({"Get 1/3", "Get 2/3", "Get 3/3", "Delete 1/3", "Delete 2/3", "Delete 3/3"}));
        QVERIFY(r.deleteErrors.isEmpty());
    }

    void failuresLeaveTheMailboxUntouched_data() {
        QTest::addColumn<int>("failRetr");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("saved");
        // RETR of message 2 is refused: the error is text 1142 with %d set to the message number,
        // and message 1, saved before, stays on disk.
        QTest::newRow("second message fails") << 2 << QByteArray("tajné") << LangText(1142).replace("%d", "2") << 1;
        // The server refuses PASS, so nothing is fetched.
        QTest::newRow("wrong password") << 0 << QByteArray("jiné") << QString("Nepodařilo se připojit k účtu") << 0;
    }
    void failuresLeaveTheMailboxUntouched() {
        QFETCH(int, failRetr);
        QFETCH(QByteArray, password);
        QFETCH(QString, error);
        QFETCH(int, saved);
        QTemporaryDir dir;
        FakePop3 server;
        server.messages = {message("A", "Fri, 01 Mar 2024 09:30:00 +0100", "1"), message("B", "Fri, 01 Mar 2024 09:31:00 +0100", "2"),
                           message("C", "Fri, 01 Mar 2024 09:32:00 +0100", "3")};
        server.failRetr = failRetr;
        server.password = password;
        // Members in order: host, port, user, password, folder. The account always sends the first
        // password, so the server in the second row rejects it.
        Pop3Account account{"127.0.0.1", server.start(), "jan", "tajné", dir.path()};
        const Pop3FetchResult r = FetchMailFiles(account);
        server.finish();
        QVERIFY(!r.ok);
        // startsWith, because more detail may follow the expected text.
        QVERIFY2(r.error.startsWith(error), qPrintable(r.error));
        QCOMPARE(r.savedFiles.size(), saved);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), saved);
        QVERIFY(server.deleted.isEmpty());
        // Even after a failure the client ends the session with QUIT, and since no DELE was sent,
        // nothing is removed.
        QVERIFY(server.commands.last() == "QUIT");
        for (const QByteArray &c : server.commands)
            QVERIFY2(!c.startsWith("DELE"), c.constData());
    }

    // Offered STLS, the client talks TLS before it names the user; a certificate it cannot
    // trust ends the session before the password is sent.
    void stls() {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS library");
        QTemporaryDir dir;
        QProcess openssl;
        // A self-signed P-256 certificate for the loopback address with a matching IP
        // subjectAltName, so the host check passes once the certificate itself is trusted; -nodes
        // leaves the key unencrypted for QSslKey.
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                                  "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir.filePath("key.pem"),
                                  "-out", dir.filePath("cert.pem")});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            QSKIP("openssl cannot make a test certificate");
        QFile cert(dir.filePath("cert.pem")), key(dir.filePath("key.pem"));
        QVERIFY(cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
        const QByteArray certPem = cert.readAll(), keyPem = key.readAll();
        // Saved messages go into their own folder, apart from the PEM files.
        QVERIFY(QDir(dir.path()).mkdir("posta"));
        // The same server twice: once with the certificate named as CA file, once without, when
        // verification must fail.
        for (const bool trusted : {true, false}) {
            FakePop3 server;
            server.certificatePem = certPem;
            server.keyPem = keyPem;
            server.messages = {message("Tajné", "Fri, 01 Mar 2024 09:30:00 +0100", "x")};
            Pop3Account account{"127.0.0.1", server.start(), "jan", "tajné", dir.filePath("posta"), 20000};
            // Naming the self-signed certificate as CA file is what makes it trusted.
            if (trusted)
                account.caFile = dir.filePath("cert.pem");
            const Pop3FetchResult r = FetchMailFiles(account);
            server.finish();
            if (trusted) {
                QVERIFY2(r.ok, qPrintable(r.error));
                QCOMPARE(r.savedFiles.size(), 1);
                // The first command under TLS is USER, so no credential crossed the plain channel.
                QCOMPARE(server.encryptedCommands.value(0), QByteArray("USER jan"));
                QCOMPARE(server.deleted, QList<int>({1}));
            } else {
                QVERIFY(!r.ok);
                QVERIFY2(r.error.startsWith("Nepodařilo se připojit k účtu"), qPrintable(r.error));
                // Without trust neither USER nor PASS may appear at all.
                for (const QByteArray &c : server.commands)
                    QVERIFY2(!c.startsWith("PASS") && !c.startsWith("USER"), c.constData());
            }
        }
    }

    void accountFromConfiguration_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("ok");
        QTest::newRow("complete") << "pop.example.cz" << "jan" << "/tmp/posta" << true;
        // A host of one space counts as missing.
        QTest::newRow("no server") << " " << "jan" << "/tmp/posta" << false;
        QTest::newRow("no user") << "pop.example.cz" << "" << "/tmp/posta" << false;
        QTest::newRow("no folder") << "pop.example.cz" << "jan" << "" << false;
    }
    void accountFromConfiguration() {
        QFETCH(QString, host);
        QFETCH(QString, user);
        QFETCH(QString, folder);
        QFETCH(bool, ok);
        Configuration c;
        c.popIp = host;
        c.popUser = user;
        c.popPath = folder;
        // Port 0 in the configuration turns into the POP3 default 110.
        c.popPort = 0;
        Pop3Account account;
        QString error;
        QCOMPARE(Pop3AccountFromConfiguration(c, account, &error), ok);
        // Each missing field gives the same text 1144.
        QCOMPARE(error, ok ? QString() : LangText(1144));
        if (ok)
            QCOMPARE(account.port, 110);
    }

    void folderFiles() {
        QTemporaryDir dir;
        // The hidden file, the subfolder and the symbolic link odkaz.eml are left out, while a.txt
        // is kept although it is not .eml; the result holds full paths ordered by name.
        for (const char *name : {"b.eml", "a.txt", ".skryty"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir("slozka"));
        QVERIFY(QFile::link(dir.filePath("a.txt"), dir.filePath("odkaz.eml")));
        QCOMPARE(MailFolderFiles(dir.path()), QStringList({dir.filePath("a.txt"), dir.filePath("b.eml")}));
        QCOMPARE(MailFolderQuestion(2), QString("Opravdu chcete importovat 2 položek ?"));
    }

    // Fetched messages are attached to the addresses they name.
    void fetchAndAssign() {
        // The address appears only in the first message's body, so bodies are searched, not just
        // headers.
        db.ExecSQL("insert into adresar_zakl(adresar_zakl_id,nazev,email1) values(20,\"Pošta\",\"posta@firma.cz\")");
        QTemporaryDir dir;
        FakePop3 server;
        server.messages = {message("Dotaz", "Fri, 01 Mar 2024 09:30:00 +0100", "Od posta@firma.cz"),
                           message("Jiný", "Fri, 01 Mar 2024 09:31:00 +0100", "nikdo")};
        Pop3Account account{"127.0.0.1", server.start(), "jan", "tajné", dir.path()};
        const QString report = FetchAndAssignMail(db, account);
        server.finish();
        // Both messages count as processed, including the one that names no known address.
        QCOMPARE(report, QString("Bylo zpracováno mailů: 2"));
        QStringList rows;
        db.SelectList("select jmeno from soubor where cil=1 and cil_id=20", false, rows);
        // The stored name is the full path of the saved file.
        QCOMPARE(rows, QStringList{dir.filePath("Dotaz_20240301_093000.eml")});
    }

    void noServer() {
        QTcpServer probe;  // a port nobody listens on once the probe is closed
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        Pop3Account account{"127.0.0.1", port, "jan", "x", QDir::tempPath(), 5000};
        const Pop3FetchResult r = FetchMailFiles(account);
        QVERIFY(!r.ok);
        // A refused connection is reported with the same opening text as a rejected login.
        QVERIFY(r.error.startsWith("Nepodařilo se připojit k účtu"));
    }
};

QTEST_GUILESS_MAIN(TestMailFiles)
#include "tst_mailfiles.moc"
