#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class QThread;

// A read that the server refused. Reads raise (the caller shows the error window); writes return
// the server's text instead.
class SqlReadError : public std::runtime_error {
public:
    SqlReadError(const QString &message, const QString &sql)
        : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql) {}
    const QString &message() const { return m_message; }
    const QString &sql() const { return m_sql; }

private:
    QString m_message;
    QString m_sql;
};

// A typed parameter of a prepared statement ("?" in its text). A default one is NULL, and so is an
// invalid date. Text goes to the engine in Windows-1250 with its length, so any character
// (a quote, a NUL) is only data.
class SqlParam {
public:
    enum class Kind { Null, Text, Integer, Decimal, Double, Timestamp };
    SqlParam() = default;
    SqlParam(std::nullptr_t) {}
    SqlParam(const QString &text) : m_kind(Kind::Text), m_text(text) {}
    SqlParam(const char *utf8) : m_kind(Kind::Text), m_text(QString::fromUtf8(utf8)) {}
    SqlParam(int n) : m_kind(Kind::Integer), m_integer(n) {}
    SqlParam(qint64 n) : m_kind(Kind::Integer), m_integer(n) {}
    SqlParam(double d) : m_kind(Kind::Double), m_double(d) {}
    // A date is a timestamp at midnight (dialect 1 has no date without time).
    SqlParam(const QDate &date) : SqlParam(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime()) {}
    SqlParam(const QDateTime &dateTime) : m_kind(dateTime.isValid() ? Kind::Timestamp : Kind::Null), m_dateTime(dateTime) {}
    // units × 10^−scale exactly, e.g. Decimal(-150025, 2) is −1500.25.
    static SqlParam Decimal(qint64 units, int scale) {
        SqlParam p(units);
        p.m_kind = Kind::Decimal;
        p.m_scale = scale;
        return p;
    }

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    const QString &text() const { return m_text; }
    qint64 integer() const { return m_integer; }
    int scale() const { return m_scale; }
    double number() const { return m_double; }
    const QDateTime &dateTime() const { return m_dateTime; }
    // The value as it would read in a statement: NULL, a quoted text, a number, a quoted date.
    QString toLiteral() const;
    bool operator==(const SqlParam &other) const { return m_kind == other.m_kind && toLiteral() == other.toLiteral(); }

private:
    Kind m_kind = Kind::Null;
    QString m_text;
    qint64 m_integer = 0;
    int m_scale = 0;
    double m_double = 0;
    QDateTime m_dateTime;
};
using SqlParams = QList<SqlParam>;

// One field of a fetched row: its text form as the rest of the program reads it, and NULL.
struct FieldText {
    QString text;
    bool isNull = false;
};

// Owner of the connection to the Firebird database, on the client library directly: SQL dialect 1,
// connection character set WIN1250, one shared read transaction, every write in a transaction of
// its own. The event listener turns "UDELEJTE REFRESH" into the databaseChanged signal.
class TDataModuleIb : public QObject {
    Q_OBJECT
public:
    explicit TDataModuleIb(QObject *parent = nullptr);
    ~TDataModuleIb() override;

    // Shows text 1002 with the connection string through the prompt and returns false on failure.
    bool Connect(const QString &database, const QString &user, const QString &password);
    // The same without any message; the server's text is in LastConnectError().
    bool ConnectQuiet(const QString &database, const QString &user, const QString &password);
    void Disconnect();
    bool Connected() const;
    QString LastConnectError() const { return m_connectError; }
    QString DatabaseName() const { return m_database; }

    // Ends the shared read transaction; the next read starts a fresh one that sees what other
    // stations have committed.
    void RestartTransaction();

    // Runs a query and hands every row to the callback; the header callback gets the field names
    // first. Raises SqlReadError when the server refuses.
    void Query(const QString &sql, const std::function<void(const QStringList &)> &header,
               const std::function<void(const QList<FieldText> &)> &row);

    // The same, each row handed over as one line in the comma encoding of TMKDATASET.
    void QueryLines(const QString &sql, const std::function<void(const QStringList &)> &header,
                    const std::function<void(QString &&)> &line);
    // The same with the (0-based) columns of the row that are NULL, empty for a row without any:
    // in the line a NULL is an empty item like an empty text.
    void QueryRows(const QString &sql, const std::function<void(const QStringList &)> &header,
                   const std::function<void(QString &&line, const QList<int> &nullColumns)> &line);

    QString ExecSQL(const QString &sql);
    QString ExecSQLList(const QStringList &statements);
    // The same; on failure *failedIndex is the index of the statement the server refused.
    QString ExecSQLList(const QStringList &statements, int *failedIndex);
    // ExecSQL that also tells how many rows the statement touched.
    QString ExecSQLCount(const QString &sql, int *rows);

    // Runs fn inside one write transaction that holds the named table reserved for protected
    // write, so that two stations doing the same check-then-insert on it are served one after
    // the other. fn reads and writes through the Transaction it is given; returning false rolls
    // back. The result is the server's error text, empty on success. fn must not wait on the user
    // (no message box): every other station locking the table waits as long. Sections of all
    // tables also take turns on one row lock (see the definition), so they are short by rule.
    // A statement prepared once inside a transaction and executed there as often as needed: the
    // engine parses it once, and values travel as typed parameters, never as statement text.
    class PreparedStatement {
    public:
        virtual ~PreparedStatement() = default;
        virtual int ParameterCount() const = 0;
        // Runs the statement once with one value per "?"; the server's error text, empty on success.
        virtual QString Execute(const SqlParams &params, int *rows = nullptr) = 0;
    };
    class Transaction {
    public:
        virtual ~Transaction() = default;
        virtual int selectInt(const QString &sql, QString *error) = 0;
        // The first column of the first row as text, trimmed; empty when there is no row.
        virtual QString selectStr(const QString &sql, QString *error) = 0;
        virtual QString exec(const QString &sql, int *rows = nullptr) = 0;
        // Null with *error set when the server refuses the text. The statement belongs to this
        // transaction: use it and let it go inside fn.
        virtual std::unique_ptr<PreparedStatement> prepare(const QString &sql, QString *error) = 0;
    };
    QString RunReserved(const QString &table, const std::function<bool(Transaction &)> &fn);
    // Runs fn inside one write transaction: all of its writes or none. fn returns an error text;
    // empty commits, anything else rolls back and is returned.
    QString RunWrite(const std::function<QString(Transaction &)> &fn);

    // A write transaction begun when an editor loads a record and kept open until it saves:
    // it sees the database as it was at the load (snapshot), so a change another station
    // committed to the same rows in between makes the save fail with the engine's update
    // conflict instead of being written over. Rolled back when dropped unused
    // and on Disconnect.
    class WriteThrough;
    class EditSnapshot {
    public:
        ~EditSnapshot();
        EditSnapshot(const EditSnapshot &) = delete;
        EditSnapshot &operator=(const EditSnapshot &) = delete;
        // Still waiting for the save (false once a write has taken it, or after Disconnect).
        bool Active() const;
        // The write that took it was refused because another station had changed or was
        // changing the same rows.
        bool Conflict() const;
        // A write has taken it (successfully or not): the editor needs a fresh one.
        bool Used() const;
        struct State;

    private:
        friend class TDataModuleIb;
        friend class WriteThrough;
        explicit EditSnapshot(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        std::shared_ptr<State> m_state;
    };
    // Null when no transaction can be started (not connected).
    std::unique_ptr<EditSnapshot> BeginEditSnapshot();

    // While it lives, the first write (ExecSQL, ExecSQLList, RunWrite, SaveBlob) runs inside the
    // snapshot and commits it; later writes run as usual. A null or spent snapshot changes nothing.
    class WriteThrough {
    public:
        WriteThrough(TDataModuleIb &db, EditSnapshot *snapshot);
        ~WriteThrough();
        WriteThrough(const WriteThrough &) = delete;
        WriteThrough &operator=(const WriteThrough &) = delete;

    private:
        TDataModuleIb &m_db;
    };

    bool NotifyChange();
    int GenId(const QString &generator);
    QString SaveBlob(const QString &procedure, int id, const QByteArray &content);
    // The named BLOB field of the first row; empty when there is no row.
    QByteArray LoadBlob(const QString &sql, const QString &field);
    QDateTime ServerTime(double offsetDays = 0);
    QString ServerTimeText(double offsetDays = 0);

    // Whether Connect starts the listener (the desktop program does; one-shot commands need not).
    void SetListenOnConnect(bool listen) { m_listenOnConnect = listen; }
    // Listens for "UDELEJTE REFRESH" (started by Connect, stopped by Disconnect).
    void StartEventListener();
    void StopEventListener();

    // Makes a new database file (dialect 1, WIN1250) and leaves it closed.
    static QString CreateDatabase(const QString &database, const QString &user, const QString &password);
    static QString DropDatabase(const QString &database, const QString &user, const QString &password);
    // Switches the database's forced (synchronous) writes; off only while a new database is
    // being filled, where thousands of commits would each wait for the disk.
    static QString SetForcedWrites(const QString &database, const QString &user, const QString &password, bool on);

Q_SIGNALS:
    // Another station (or this one) called NotifyChange: message 1125 of the main window.
    void databaseChanged();

private:
    struct Impl;
    struct WriteTx;
    std::unique_ptr<Impl> d;
    QString m_database;
    QString m_connectError;
    bool m_listenOnConnect = true;
};
