#pragma once
#include <QString>
#include <QStringList>

struct st_mysql;

// One connection to a MySQL or MariaDB server through the MariaDB client library, in cp1250:
// statements go as Windows-1250 bytes and come back decoded from them.
class TDataModuleMYSQL {
public:
    TDataModuleMYSQL();
    ~TDataModuleMYSQL();
    TDataModuleMYSQL(const TDataModuleMYSQL &) = delete;
    TDataModuleMYSQL &operator=(const TDataModuleMYSQL &) = delete;

    // host may carry a port ("db.example.cz:3307"); without one the client's default applies.
    bool Connect(const QString &host, const QString &user, const QString &password, const QString &database);
    bool Connected() const { return m_mysql != nullptr; }
    void Close();
    // Runs one statement; the server's error text, empty on success.
    QString ExecSQL(const QString &sql);
    // The first column of every row; false (and LastError) when the statement fails.
    bool SelectColumn(const QString &sql, QStringList *values);
    // mysql_real_escape_string on this connection: the rules of its character set.
    QString Escape(const QString &text) const;
    const QString &LastError() const { return m_error; }

private:
    st_mysql *m_mysql = nullptr;
    QString m_error;
};
