/*
 * Turns dataset rows into the MySQL statements of the web script, escapes values, reads the
 * tunnel's answer to a key query, and serialises the script. `ComposeWebTable` drives one
 * `WebScriptWriter` per table: an optional delete, one insert head, then rows. The writer keeps
 * state across calls, because `m_open` says whether the next compact row may join the last
 * statement. `WebScriptBytes` is where the text becomes Windows-1250 bytes.
 */
#include "webscript.h"

#include "data/mkdataset.h"
#include "text/win1250.h"

QString MySqlEscapeSingleByte(const QString &text) {
    QString out;
    out.reserve(text.size() + 8);
    // The loop works on UTF-16 units and leaves every other character unchanged; conversion to
    // cp1250 happens only in `WebScriptBytes`.
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0: out += QLatin1String("\\0"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '"': out += QLatin1String("\\\""); break;
        case 0x1a: out += QLatin1String("\\Z"); break;
        default: out += c;
        }
    }
    return out;
}

QString MySqlLiteral(const QString &value, bool isNull, const WebEscape &escape) {
    if (isNull)
        return QStringLiteral("NULL");
    // An escaper from the connection takes precedence; without one, the single-byte rules apply.
    return QLatin1Char('\'') + (escape ? escape(value) : MySqlEscapeSingleByte(value)) + QLatin1Char('\'');
}

WebScriptWriter::WebScriptWriter(bool compact, WebEscape escape, int maxRows)
    : m_compact(compact), m_escape(std::move(escape)), m_maxRows(qMax(1, maxRows)) {}

void WebScriptWriter::addDelete(int step, const QString &webTable) {
    // Closing the open insert is required here. Otherwise the next `addRow` would append its tuple
    // to this delete statement, which is now `last()`.
    finishInsert();
    m_statements.append({step, {QStringLiteral("Delete from ") + webTable + QLatin1Char(';')}, 0});
}

void WebScriptWriter::beginInsert(int step, const QString &webTable, const QStringList &columns) {
    // Any open insert is closed so that the next row starts a statement with the new head. A new
    // head alone adds no statement, so a table with no rows gives no insert.
    finishInsert();
    m_step = step;
    m_head = QStringLiteral("insert into ") + webTable + QLatin1Char('(') + columns.join(QLatin1Char(',')) + QStringLiteral(") values");
}

void WebScriptWriter::addRow(const QStringList &values, const QList<bool> &nulls) {
    QStringList literals;
    literals.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        literals << MySqlLiteral(values.at(i), i < nulls.size() && nulls.at(i), m_escape);
    const QString tuple = QLatin1Char('(') + literals.join(QLatin1Char(',')) + QLatin1Char(')');
    if (!m_compact) {
        m_statements.append({m_step, {m_head + tuple + QLatin1Char(';')}, 1});
        return;
    }
    // A row joins the open statement while it is under `maxRows`. The trailing ";" of the last
    // line becomes "," and the new tuple closes the statement. With `maxRows` 2 and three rows,
    // the first statement is "head(a)," followed by "(b);", and the third row opens a new
    // statement with its own head.
    if (m_open && m_statements.last().rows < m_maxRows) {
        WebStatement &s = m_statements.last();
        s.lines.last().back() = QLatin1Char(',');
        s.lines << tuple + QLatin1Char(';');
        ++s.rows;
        return;
    }
    m_statements.append({m_step, {m_head + tuple + QLatin1Char(';')}, 1});
    m_open = true;
}

void WebScriptWriter::finishInsert() { m_open = false; }

QList<WebStatement> WebScriptWriter::takeStatements() {
    finishInsert();
    // The writer is left with no statements, so a second take returns an empty list.
    return std::exchange(m_statements, {});
}

QList<WebStatement> ComposeWebTable(int step, const QString &webTable, const TMKDATASET &rows, const QString &keyColumn,
                                    const QSet<QString> *webKeys, bool compact, const WebEscape &escape, int maxRows) {
    WebScriptWriter writer(compact, escape, maxRows);
    // Replace mode empties the web table first; add mode keeps the web's rows.
    if (!webKeys)
        writer.addDelete(step, webTable);
    // Row 0 of the dataset is taken as the column list and data rows run from 1; column positions
    // are 1-based as well.
    const QStringList columns = rows.Row(0);
    writer.beginInsert(step, webTable, columns);
    // A `keyIndex` of 0 or less turns the filter off, and every row goes in. Rows are matched by
    // the key's text value, so "12" and "12.0" are different keys.
    const int keyIndex = webKeys ? rows.FieldIndex(keyColumn) : 0;
    for (int r = 1; r <= rows.RecordCount(); ++r) {
        if (webKeys && keyIndex > 0 && webKeys->contains(rows.Value(r, keyIndex)))
            continue;
        QList<bool> nulls;
        nulls.reserve(columns.size());
        for (int c = 1; c <= columns.size(); ++c)
            nulls << rows.IsNull(r, c);
        writer.addRow(rows.Row(r), nulls);
    }
    return writer.takeStatements();
}

// Separators and whitespace between keys are skipped, so ";;" adds no empty key. Duplicates
// collapse in the set. A quoted key may contain ";".
QSet<QString> ParseTunnelKeys(const QString &response) {
    QSet<QString> keys;
    const QString text = response.trimmed();
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text.at(i).isSpace() || text.at(i) == QLatin1Char(';')))
            ++i;
        if (i >= text.size())
            break;
        QString key;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < text.size()) {
                if (text.at(i) == QLatin1Char('"')) {
                    // A doubled quote stands for one quote: the input "a""b" gives a"b. An
                    // unterminated quote takes the rest of the text as the key.
                    if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                        key += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                key += text.at(i++);
            }
            // Anything after the closing quote, up to the next ";", is dropped.
            while (i < text.size() && text.at(i) != QLatin1Char(';'))
                ++i;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            // An unquoted key runs to the next ";" or the end, trimmed.
            key = text.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? text.size() : end;
        }
        keys.insert(key);
    }
    return keys;
}

QStringList WebScriptLines(const QList<WebStatement> &statements) {
    QStringList lines;
    for (const WebStatement &s : statements)
        lines += s.lines;
    return lines;
}

QByteArray WebScriptBytes(const QList<WebStatement> &statements) {
    // The header line and every script line end in CR LF. Each line is encoded separately, so a
    // compact insert stays one line per row in the file.
    QByteArray bytes = "SET NAMES cp1250;\r\n";
    for (const WebStatement &s : statements)
        for (const QString &line : s.lines)
            bytes += Win1250::encode(line) + "\r\n";
    return bytes;
}
