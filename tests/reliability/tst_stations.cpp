// Two stations on one database, each a process of its own (this program started again with
// --station), embedded through the shared configuration root or through the server as host:path:
// record locks, concurrent changes of one record, invoice numbers drawn at once, change notices.

#include "business/goods/quickinvoice.h"
#include "calendar/eventeditor.h"
#include "calendar/taskeditor.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "framework/editdefinition.h"
#include "framework/editrecord.h"
#include "framework/widgets/formedit.h"
#include "localisation/langtext.h"
#include "records/address/addresseditor.h"
#include "records/noteeditor.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

EditOpening invoiceOpening(int key) {
    EditOpening o;
    o.number = 27;
    o.recordId = key;
    o.chooseText = [](const QStringList &) { return -1; };
    return o;
}

// One editor of a kind, loaded on a record, with its title (or a text column) changed and saved
// as the window would. save() returns the text the user would be shown, empty when saved.
class Editor {
public:
    virtual ~Editor() = default;
    virtual bool load(int key) = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual QString save() = 0;
};

class EventEditor : public Editor {
    TSQLDATA &m_db;
    EventEditorCore m_core;

public:
    explicit EventEditor(TSQLDATA &db) : m_db(db) {}
    bool load(int key) override {
        QString e;
        return m_core.Load(m_db, key, QStringLiteral("12.03.2026"), QStringLiteral("10:00"), 0, &e);
    }
    void setTitle(const QString &t) override { m_core.event.title = t; }
    QString save() override {
        const EventWriteResult r = m_core.Save(m_db);
        return r.ok ? QString() : r.error;
    }
};

class TaskEditor : public Editor {
    TSQLDATA &m_db;
    TaskEditorCore m_core;

public:
    explicit TaskEditor(TSQLDATA &db) : m_db(db) {}
    bool load(int key) override {
        QString e;
        if (!m_core.Load(m_db, key, 0, &e))
            return false;
        if (key == 0)
            m_core.task.date = QStringLiteral("12.03.2026");
        return true;
    }
    void setTitle(const QString &t) override { m_core.task.title = t; }
    QString save() override {
        const EventWriteResult r = m_core.Save(m_db);
        return r.ok ? QString() : r.error;
    }
};

class NoteEditor : public Editor {
    NoteEditorCore m_core;
    FakePrompt m_prompt;

public:
    explicit NoteEditor(TSQLDATA &db) : m_core(db) {}
    bool load(int key) override { return m_core.Load(key, 0, QString(), 1); }
    void setTitle(const QString &t) override { m_core.name = t; }
    QString save() override {
        m_prompt.messages.clear();
        return m_core.Save() ? QString() : m_prompt.messages.join(QLatin1Char('|'));
    }
    int key() const { return m_core.Key(); }
};

class AddressEditor : public Editor {
    TSQLDATA &m_db;
    AddressEditorCore m_core;

public:
    explicit AddressEditor(TSQLDATA &db) : m_db(db) {}
    bool load(int key) override {
        QString e;
        return m_core.Load(m_db, key, 0, &e);
    }
    void setTitle(const QString &t) override { m_core.address.setField(QStringLiteral("NAZEV"), t); }
    QString save() override {
        const AddressWriteResult r = m_core.Save(m_db);
        return r.ok ? QString() : r.error;
    }
    int key() const { return m_core.address.id; }
};

// The generic record editor on an issued invoice.
class RecordEditor : public Editor {
    TSQLDATA &m_db;
    EditRecordCore m_core;

public:
    explicit RecordEditor(TSQLDATA &db) : m_db(db), m_core(db) {}
    bool load(int key) override {
        EditOpening o = invoiceOpening(key);
        m_core.SetDefinition(ApplyEditDefinition(m_db, o));
        QString e;
        return m_core.Load(key, &e);
    }
    void setTitle(const QString &t) override { m_core.setText(m_core.fieldIndex(QStringLiteral("POZNAMKA_NAKLADY")), t); }
    QString save() override {
        QString e;
        return m_core.Save(&e) ? QString() : e;
    }
    EditRecordCore &core() { return m_core; }
};

std::unique_ptr<Editor> makeEditor(const QString &kind, TSQLDATA &db) {
    if (kind == QLatin1String("event"))
        return std::make_unique<EventEditor>(db);
    if (kind == QLatin1String("task"))
        return std::make_unique<TaskEditor>(db);
    if (kind == QLatin1String("note"))
        return std::make_unique<NoteEditor>(db);
    if (kind == QLatin1String("address"))
        return std::make_unique<AddressEditor>(db);
    return std::make_unique<RecordEditor>(db);
}

// Where each kind keeps the text the test changes.
QString titleQuery(const QString &kind, int key) {
    const QString k = QString::number(key);
    if (kind == QLatin1String("event"))
        return QStringLiteral("select NAZEV from KU where KU_ID=") + k;
    if (kind == QLatin1String("task"))
        return QStringLiteral("select NAZEV from UKOLY where UKOLY_ID=") + k;
    if (kind == QLatin1String("note"))
        return QStringLiteral("select NAZEV from POZNAMKY where POZNAMKY_ID=") + k;
    if (kind == QLatin1String("address"))
        return QStringLiteral("select NAZEV from ADRESAR_ZAKL where ADRESAR_ZAKL_ID=") + k;
    return QStringLiteral("select POZNAMKA_NAKLADY from JF where JF_ID=") + k;
}

void logIn(int user) {
    Session::setCurrentUserId(user);
    Session::setGroups({1});
    Session::setDefaultGroupId(1);
    Session::setAdministrator(true);
}

// ---- the station: reads one command a line, answers one line ----

int runStation(const QStringList &args) {
    // --station <connection> <user> <password> <station user id>
    TSQLDATA db;
    SQLDATA = &db;
    FakePrompt prompt;
    logIn(args.value(5).toInt());
    if (!db.ConnectQuiet(args.value(2), args.value(3), args.value(4))) {
        std::cout << "error " << db.LastConnectError().toStdString() << std::endl;
        return 1;
    }
    int changes = 0;
    QObject::connect(&db, &TDataModuleIb::databaseChanged, [&] { ++changes; });
    std::unique_ptr<Editor> editor;
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList c = QString::fromStdString(line).split(QLatin1Char(' '));
        const QString cmd = c.value(0);
        QString answer = QStringLiteral("ok");
        if (cmd == QLatin1String("lock")) {
            answer = db.LockRecord(c.value(1), c.value(2).toInt(), c.value(3).toInt()) ? QStringLiteral("1") : QStringLiteral("0");
        } else if (cmd == QLatin1String("edit-mode")) {
            // A record opened for viewing (net_mode 1) switched to editing.
            answer = db.ChangeLockMode(c.value(1), c.value(2).toInt(), 2) ? QStringLiteral("1") : QStringLiteral("0");
        } else if (cmd == QLatin1String("unlock")) {
            db.UnlockTable(c.value(1));
        } else if (cmd == QLatin1String("unlock-all")) {
            // What the program does for its user when it starts.
            answer = db.UnlockAll().isEmpty() ? QStringLiteral("ok") : QStringLiteral("error");
        } else if (cmd == QLatin1String("load")) {
            editor = makeEditor(c.value(1), db);
            answer = editor->load(c.value(2).toInt()) ? QStringLiteral("ok") : QStringLiteral("error");
        } else if (cmd == QLatin1String("title")) {
            editor->setTitle(c.mid(1).join(QLatin1Char(' ')));
        } else if (cmd == QLatin1String("save")) {
            const QString e = editor->save();
            answer = e.isEmpty() ? QStringLiteral("ok") : QStringLiteral("error ") + QString(e).replace(QLatin1Char('\n'), QLatin1Char(' '));
        } else if (cmd == QLatin1String("quick-invoices") || cmd == QLatin1String("editor-invoices")) {
            // Creates n issued invoices one after another, each with the number offered at
            // that moment; answers the numbers written and how often a number was taken meanwhile.
            const int n = c.value(1).toInt();
            QStringList numbers;
            int clashes = 0;
            for (int i = 0; i < n; ++i) {
                if (cmd == QLatin1String("quick-invoices")) {
                    QuickInvoiceCore q(db);
                    QuickInvoiceCore::Header h;
                    h.type = 0;
                    h.number = q.NextNumber(0);
                    h.issued = QDate(2026, 3, 12);
                    QString used, next;
                    const QString e = q.Create(h, &used, &next);
                    if (!e.isEmpty()) {
                        answer = QStringLiteral("error ") + e;
                        break;
                    }
                    if (used != h.number)
                        ++clashes;
                    numbers << used;
                } else {
                    RecordEditor r(db);
                    r.load(0);
                    const int field = r.core().fieldIndex(QStringLiteral("CISLO"));
                    QString e;
                    int tries = 0;
                    // A number taken meanwhile is refused and the next free one offered: the
                    // user saves again.
                    while (!r.core().Save(&e) && ++tries < 20)
                        ++clashes;
                    if (tries >= 20) {
                        answer = QStringLiteral("error ") + e;
                        break;
                    }
                    numbers << r.core().text(field).trimmed();
                }
            }
            if (answer == QLatin1String("ok"))
                answer = QStringLiteral("ok ") + QString::number(clashes) + QLatin1Char(' ') + numbers.join(QLatin1Char(','));
        } else if (cmd == QLatin1String("invoice-open")) {
            // A new issued invoice in the editor, with the number it is offered.
            auto r = std::make_unique<RecordEditor>(db);
            r->load(0);
            answer = QStringLiteral("ok ") + r->core().text(r->core().fieldIndex(QStringLiteral("CISLO"))).trimmed();
            editor = std::move(r);
        } else if (cmd == QLatin1String("invoice-save")) {
            auto *r = static_cast<RecordEditor *>(editor.get());
            const QString e = r->save();
            answer = e.isEmpty() ? QStringLiteral("ok ") + r->core().text(r->core().fieldIndex(QStringLiteral("CISLO"))).trimmed()
                                 : QStringLiteral("error ") + e;
        } else if (cmd == QLatin1String("reserved-count")) {
            // n reserved sections, each counting the rows of kind 7 and adding one: answers the
            // counts seen, which are all different when the sections take turns.
            QStringList seen;
            for (int i = 0; i < c.value(1).toInt() && answer == QLatin1String("ok"); ++i) {
                int count = -1;
                const QString e = db.RunReserved(QStringLiteral("JF"), [&](TDataModuleIb::Transaction &tx) {
                    QString err;
                    count = tx.selectInt(QStringLiteral("select count(*) from JF where TYP_DOKLADU=7"), &err);
                    return err.isEmpty() && tx.exec(QStringLiteral("insert into JF(JF_ID,TYP_DOKLADU,CISLO) values(gen_id(GEN_JF_ID,1),7,'P')")).isEmpty();
                });
                if (!e.isEmpty())
                    answer = QStringLiteral("error ") + e;
                seen << QString::number(count);
            }
            if (answer == QLatin1String("ok"))
                answer = QStringLiteral("ok ") + seen.join(QLatin1Char(','));
        } else if (cmd == QLatin1String("notify")) {
            answer = db.NotifyChange() ? QStringLiteral("ok") : QStringLiteral("error");
        } else if (cmd == QLatin1String("wait-change")) {
            // Notices arrive through the event loop; count the ones since the last call.
            const int before = changes;
            QElapsedTimer t;
            t.start();
            while (changes == before && t.elapsed() < c.value(1).toInt())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            answer = QString::number(changes - before);
        } else if (cmd == QLatin1String("quit")) {
            break;
        } else {
            answer = QStringLiteral("error unknown ") + cmd;
        }
        std::cout << answer.toStdString() << std::endl;
    }
    editor.reset();
    db.Disconnect();
    return 0;
}

} // namespace

// ---- the tests ----

class Station {
public:
    QProcess p;
    bool start(const TempDatabase &tdb, int user) {
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({QStringLiteral("--station"), tdb.connectionString(), tdb.user(), tdb.password(), QString::number(user)});
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        return p.waitForStarted(10000) && read(20000) == QLatin1String("ready");
    }
    QString read(int ms = 20000) {
        QElapsedTimer t;
        t.start();
        while (!p.canReadLine() && t.elapsed() < ms)
            if (!p.waitForReadyRead(int(ms - t.elapsed())) && p.state() != QProcess::Running)
                break;
        return p.canReadLine() ? QString::fromUtf8(p.readLine()).trimmed() : QStringLiteral("(no answer)");
    }
    // Handed over at once: QProcess would otherwise keep it until this process waits on it.
    void send(const QByteArray &line) {
        p.write(line);
        p.waitForBytesWritten();
    }
    QString ask(const QString &command, int ms = 20000) {
        send(command.toUtf8() + '\n');
        return read(ms);
    }
    void kill() {
        p.kill();
        p.waitForFinished();
    }
    ~Station() {
        if (p.state() == QProcess::Running) {
            p.write("quit\n");
            if (!p.waitForFinished(10000))
                kill();
        }
    }
};

class TestStations : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;
    QHash<QString, int> keys;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + QStringLiteral(": ") + e));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(CreateSchemaDatabase(tdb).isEmpty());
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        logIn(1);
        exec(QStringLiteral("insert into UZIVATEL(UZIVATEL_ID,POPIS) values(2,'Druhá stanice')"));
        // One record of each kind, written by the editors themselves.
        for (const QString kind : {"event", "task", "note", "address", "record"}) {
            std::unique_ptr<Editor> e = makeEditor(kind, db);
            QVERIFY(e->load(0));
            e->setTitle(QStringLiteral("původní"));
            QCOMPARE(e->save(), QString());
        }
        exec(QStringLiteral("update JF set CISLO='FA0001'"));
        keys[QStringLiteral("event")] = db.SelectInt(QStringLiteral("select max(KU_ID) from KU"));
        keys[QStringLiteral("task")] = db.SelectInt(QStringLiteral("select max(UKOLY_ID) from UKOLY"));
        keys[QStringLiteral("note")] = db.SelectInt(QStringLiteral("select max(POZNAMKY_ID) from POZNAMKY"));
        keys[QStringLiteral("address")] = db.SelectInt(QStringLiteral("select max(ADRESAR_ZAKL_ID) from ADRESAR_ZAKL"));
        keys[QStringLiteral("record")] = db.SelectInt(QStringLiteral("select max(JF_ID) from JF"));
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            QVERIFY2(it.value() > 0, qPrintable(it.key()));
    }

    // Locks on (net_mode 1/2): the second station cannot take what the first holds, gets it once
    // the first lets it go, and a lock of a station that died stays until that user starts again.
    void recordLocks() {
        Station a, b;
        QVERIFY(a.start(tdb, 1));
        QVERIFY(b.start(tdb, 2));
        QCOMPARE(a.ask(QStringLiteral("lock ADRESAR_ZAKL 5 2")), QStringLiteral("1"));
        QCOMPARE(b.ask(QStringLiteral("lock ADRESAR_ZAKL 5 2")), QStringLiteral("0"));
        QCOMPARE(b.ask(QStringLiteral("lock ADRESAR_ZAKL 5 1")), QStringLiteral("0")); // not even to view
        QCOMPARE(b.ask(QStringLiteral("lock ADRESAR_ZAKL 6 2")), QStringLiteral("1")); // another record is free
        // Saved and closed: the editor releases the table's locks of its user.
        QCOMPARE(a.ask(QStringLiteral("unlock ADRESAR_ZAKL")), QStringLiteral("ok"));
        QCOMPARE(b.ask(QStringLiteral("lock ADRESAR_ZAKL 5 2")), QStringLiteral("1"));
        QCOMPARE(b.ask(QStringLiteral("unlock ADRESAR_ZAKL")), QStringLiteral("ok"));

        // net_mode 1: both may view a record, neither may edit it while the other views it.
        QCOMPARE(a.ask(QStringLiteral("lock UKOLY 3 1")), QStringLiteral("1"));
        QCOMPARE(b.ask(QStringLiteral("lock UKOLY 3 1")), QStringLiteral("1"));
        QCOMPARE(a.ask(QStringLiteral("edit-mode UKOLY 3")), QStringLiteral("0"));
        QCOMPARE(b.ask(QStringLiteral("unlock UKOLY")), QStringLiteral("ok"));
        QCOMPARE(a.ask(QStringLiteral("edit-mode UKOLY 3")), QStringLiteral("1"));
        QCOMPARE(b.ask(QStringLiteral("lock UKOLY 3 1")), QStringLiteral("0"));
        QCOMPARE(a.ask(QStringLiteral("unlock UKOLY")), QStringLiteral("ok"));

        // Both race for one free record: exactly one gets it.
        a.send("lock KU 7 2\n");
        b.send("lock KU 7 2\n");
        const QString ra = a.read(), rb = b.read();
        QCOMPARE(QStringList({ra, rb}).join(QLatin1Char(',')).count(QLatin1Char('1')), 1);
        QCOMPARE(a.ask(QStringLiteral("unlock KU")), QStringLiteral("ok"));
        QCOMPARE(b.ask(QStringLiteral("unlock KU")), QStringLiteral("ok"));

        // The holder dies: its row in MISTA outlives it and the record stays locked ...
        QCOMPARE(a.ask(QStringLiteral("lock POZNAMKY 9 2")), QStringLiteral("1"));
        a.kill();
        QCOMPARE(b.ask(QStringLiteral("lock POZNAMKY 9 2")), QStringLiteral("0"));
        // ... until that user's program starts again and releases its locks.
        Station again;
        QVERIFY(again.start(tdb, 1));
        QCOMPARE(again.ask(QStringLiteral("unlock-all")), QStringLiteral("ok"));
        QCOMPARE(b.ask(QStringLiteral("lock POZNAMKY 9 2")), QStringLiteral("1"));
        QCOMPARE(b.ask(QStringLiteral("unlock-all")), QStringLiteral("ok"));
    }

    // Locks off: both load one record, the first saves, the second's save must not overwrite it.
    void concurrentChange_data() {
        QTest::addColumn<QString>("kind");
        for (const char *k : {"event", "task", "note", "address", "record"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void concurrentChange() {
        QFETCH(QString, kind);
        const int key = keys.value(kind);
        const QString load = QStringLiteral("load ") + kind + QLatin1Char(' ') + QString::number(key);
        Station a, b;
        QVERIFY(a.start(tdb, 1));
        QVERIFY(b.start(tdb, 2));
        QCOMPARE(a.ask(load), QStringLiteral("ok"));
        QCOMPARE(b.ask(load), QStringLiteral("ok"));
        QCOMPARE(a.ask(QStringLiteral("title od A")), QStringLiteral("ok"));
        QCOMPARE(a.ask(QStringLiteral("save")), QStringLiteral("ok"));
        QCOMPARE(b.ask(QStringLiteral("title od B")), QStringLiteral("ok"));
        const QString refused = b.ask(QStringLiteral("save"));
        QVERIFY2(refused.startsWith(QStringLiteral("error ")) && refused.contains(QString(LangText(1151)).replace(QLatin1Char('\n'), QLatin1Char(' '))),
                 qPrintable(refused));
        QCOMPARE(db.SelectStr(titleQuery(kind, key)).trimmed(), QStringLiteral("od A"));
        // A's window keeps working: its next save is not taken for a conflict with itself.
        QCOMPARE(a.ask(QStringLiteral("title od A znovu")), QStringLiteral("ok"));
        QCOMPARE(a.ask(QStringLiteral("save")), QStringLiteral("ok"));
        // B's base moved on at its refused save, before A's second one: that is refused too.
        QVERIFY(b.ask(QStringLiteral("save")).startsWith(QStringLiteral("error ")));
        // Told twice, B overwrites on purpose by saving again.
        QCOMPARE(b.ask(QStringLiteral("save")), QStringLiteral("ok"));
        QCOMPARE(db.SelectStr(titleQuery(kind, key)).trimmed(), QStringLiteral("od B"));
    }

    // Both stations draw issued invoice numbers at the same time, through the quick invoice and
    // through the invoice editor: every invoice is written, no number twice.
    void invoiceNumbers_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("quick invoice") << "quick-invoices";
        QTest::newRow("invoice editor") << "editor-invoices";
    }
    void invoiceNumbers() {
        QFETCH(QString, command);
        const int perStation = 40;
        const int before = db.SelectInt(QStringLiteral("select count(*) from JF where TYP_DOKLADU=0"));
        Station a, b;
        QVERIFY(a.start(tdb, 1));
        QVERIFY(b.start(tdb, 2));
        const QByteArray line = (command + QLatin1Char(' ') + QString::number(perStation) + QLatin1Char('\n')).toUtf8();
        a.send(line);
        b.send(line);
        const QString ra = a.read(60000), rb = b.read(60000);
        QVERIFY2(ra.startsWith(QStringLiteral("ok ")), qPrintable(ra));
        QVERIFY2(rb.startsWith(QStringLiteral("ok ")), qPrintable(rb));
        const QStringList numbers = ra.section(QLatin1Char(' '), 2).split(QLatin1Char(',')) + rb.section(QLatin1Char(' '), 2).split(QLatin1Char(','));
        QCOMPARE(numbers.size(), 2 * perStation);
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from JF where TYP_DOKLADU=0")), before + 2 * perStation);
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from (select CISLO from JF where TYP_DOKLADU=0 group by CISLO having count(*)>1)")), 0);
        qInfo("%s: %d invoices, numbers taken meanwhile %s + %s times", qPrintable(command), 2 * perStation, qPrintable(ra.section(QLatin1Char(' '), 1, 1)),
              qPrintable(rb.section(QLatin1Char(' '), 1, 1)));
    }

    // The check-then-write sections (record locks, invoice numbers) of two stations take turns:
    // no count is seen twice. Embedded engines of two processes let both into a reserved table
    // at once before the sections also took a row lock.
    void reservedSectionsTakeTurns() {
        const int perStation = 40;
        Station a, b;
        QVERIFY(a.start(tdb, 1));
        QVERIFY(b.start(tdb, 2));
        const QByteArray line = "reserved-count " + QByteArray::number(perStation) + '\n';
        a.send(line);
        b.send(line);
        const QString ra = a.read(), rb = b.read();
        QVERIFY2(ra.startsWith(QStringLiteral("ok ")), qPrintable(ra));
        QVERIFY2(rb.startsWith(QStringLiteral("ok ")), qPrintable(rb));
        QStringList seen = ra.mid(3).split(QLatin1Char(',')) + rb.mid(3).split(QLatin1Char(','));
        seen.removeDuplicates();
        QCOMPARE(seen.size(), 2 * perStation);
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from JF where TYP_DOKLADU=7")), 2 * perStation);
    }

    // Two editors offered the same number: the second save is refused with the next free
    // number in the field, and saving again writes that one.
    void invoiceNumberOfferedTwice() {
        Station a, b;
        QVERIFY(a.start(tdb, 1));
        QVERIFY(b.start(tdb, 2));
        const QString offered = a.ask(QStringLiteral("invoice-open"));
        QVERIFY2(offered.startsWith(QStringLiteral("ok ")) && offered.size() > 3, qPrintable(offered));
        QCOMPARE(b.ask(QStringLiteral("invoice-open")), offered);
        QCOMPARE(a.ask(QStringLiteral("invoice-save")), offered);
        const QString number = offered.mid(3);
        const QString refused = b.ask(QStringLiteral("invoice-save"));
        QVERIFY2(refused.startsWith(QStringLiteral("error Číslo ") + number + QStringLiteral(" již existuje !")), qPrintable(refused));
        const QString saved = b.ask(QStringLiteral("invoice-save"));
        QVERIFY2(saved.startsWith(QStringLiteral("ok ")) && saved != offered, qPrintable(saved));
        QVERIFY(refused.endsWith(saved.mid(3) + QLatin1Char('.')));
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from JF where TYP_DOKLADU=0 and CISLO=") + QuoteStr(number)), 1);
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from JF where TYP_DOKLADU=0 and CISLO=") + QuoteStr(saved.mid(3))), 1);
    }

    // A change notice posted by one station reaches the other: a bare notice and an editor's save.
    void changeNotice() {
        Station a, b;
        QVERIFY(a.start(tdb, 1));
        QVERIFY(b.start(tdb, 2));
        // The listener's first answer only arms it; a notice sent before that is not lost as a
        // change but not told either, so the first one may need repeating.
        bool reached = false;
        for (int attempt = 0; attempt < 5 && !reached; ++attempt) {
            QCOMPARE(a.ask(QStringLiteral("notify")), QStringLiteral("ok"));
            reached = b.ask(QStringLiteral("wait-change 3000")) != QLatin1String("0");
        }
        QVERIFY(reached);
        QCOMPARE(a.ask(QStringLiteral("load event ") + QString::number(keys.value(QStringLiteral("event")))), QStringLiteral("ok"));
        QCOMPARE(a.ask(QStringLiteral("title oznámeno")), QStringLiteral("ok"));
        QCOMPARE(a.ask(QStringLiteral("save")), QStringLiteral("ok"));
        QCOMPARE(b.ask(QStringLiteral("wait-change 10000")), QStringLiteral("1"));
        // Nothing further is told without a further change.
        QCOMPARE(b.ask(QStringLiteral("wait-change 500")), QStringLiteral("0"));
    }

    // The editor window: the conflict is said in words and what was typed stays.
    void editorWindowKeepsInput() {
        FakePrompt fp;
        const int key = keys.value(QStringLiteral("record"));
        TFormEdit w(db, 1);
        QVERIFY(w.OpenDefinition(invoiceOpening(key)));
        w.show();
        auto *input = qobject_cast<QLineEdit *>(w.control(w.core().fieldIndex(QStringLiteral("POZNAMKA_NAKLADY"))));
        QVERIFY(input);
        input->setText(QStringLiteral("napsáno v okně"));
        // Another station saves the same invoice meanwhile.
        TSQLDATA other;
        QVERIFY(other.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        QCOMPARE(other.ExecSQL(QStringLiteral("update JF set POZNAMKA_NAKLADY='jiná stanice' where JF_ID=") + QString::number(key)), QString());
        other.Disconnect();
        w.button(QStringLiteral("SB_SAVE"))->click();
        QVERIFY(!fp.messages.isEmpty());
        QCOMPARE(fp.messages.last(), LangText(1151));
        QVERIFY(w.inUse());
        QCOMPARE(input->text(), QStringLiteral("napsáno v okně"));
        QCOMPARE(db.SelectStr(titleQuery(QStringLiteral("record"), key)).trimmed(), QStringLiteral("jiná stanice"));
        // Saving again is the user's choice to overwrite.
        w.button(QStringLiteral("SB_SAVE"))->click();
        QVERIFY(!w.inUse());
        QCOMPARE(db.SelectStr(titleQuery(QStringLiteral("record"), key)).trimmed(), QStringLiteral("napsáno v okně"));
    }

    void cleanupTestCase() {
        SQLDATA = nullptr;
        db.Disconnect();
    }
};

int main(int argc, char **argv) {
    if (argc > 1 && qstrcmp(argv[1], "--station") == 0) {
        QCoreApplication app(argc, argv);
        PrepareTestFirebird();
        return runStation(app.arguments());
    }
    QApplication app(argc, argv);
    TestStations t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_stations.moc"
