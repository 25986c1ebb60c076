#pragma once
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class TMKDATASET;

// One statement of the script, as the lines it is written in: a compact insert is its head with
// the first row, then one line per further row. The last line ends in ";".
struct WebStatement {
    int step = -1;  // index in the export plan
    QStringList lines;
    int rows = 0;   // rows it inserts (0 for a delete)
    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// What mysql_real_escape_string does on a connection whose character set has one byte per
// character (cp1250): NUL, line feed, carriage return, backslash, both quotes and Ctrl+Z get a
// backslash. Used where the script is written without a connection (a file, the tunnel).
QString MySqlEscapeSingleByte(const QString &text);
using WebEscape = std::function<QString(const QString &)>;
// The value as a MySQL literal: NULL bare (strict mode refuses "" in a number column), anything
// else escaped in single quotes, which mean a text whatever the server's ANSI_QUOTES says.
// Numbers come from the data layer with a "." already.
QString MySqlLiteral(const QString &value, bool isNull, const WebEscape &escape);

// Writes the statements of the script. Inserts are one statement per row, or in compact mode
// multi-row inserts of at most maxRows rows; each compact statement starts with its own head, so
// a left-out row never leaves a statement without one.
class WebScriptWriter {
public:
    WebScriptWriter(bool compact, WebEscape escape, int maxRows = 1000);

    void addDelete(int step, const QString &webTable);
    void beginInsert(int step, const QString &webTable, const QStringList &columns);
    // values as text, nulls per value; the writer escapes them.
    void addRow(const QStringList &values, const QList<bool> &nulls);
    void finishInsert();

    const QList<WebStatement> &statements() const { return m_statements; }
    QList<WebStatement> takeStatements();

private:
    bool m_compact;
    WebEscape m_escape;
    int m_maxRows;
    int m_step = -1;
    QString m_head;
    bool m_open = false;  // the last statement still takes rows
    QList<WebStatement> m_statements;
};

// The statements of one table from its rows. With webKeys (add mode) a row whose keyColumn value
// is already on the web is left out; otherwise the table is first emptied on the web.
QList<WebStatement> ComposeWebTable(int step, const QString &webTable, const TMKDATASET &rows, const QString &keyColumn,
                                    const QSet<QString> *webKeys, bool compact, const WebEscape &escape, int maxRows = 1000);

// The keys the tunnel's script answers to a "line" query: values in double quotes separated by
// ";" (a doubled quote inside stands for one).
QSet<QString> ParseTunnelKeys(const QString &response);

// The script as a file or an upload: "SET NAMES cp1250;" first, so that whoever runs it reads
// the Windows-1250 bytes as such; CR LF line ends.
QByteArray WebScriptBytes(const QList<WebStatement> &statements);
QStringList WebScriptLines(const QList<WebStatement> &statements);
