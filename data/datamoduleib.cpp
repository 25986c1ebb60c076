#include "datamoduleib.h"

#include "firebirdenv.h"

#include "text/win1250.h"
#include "localisation/langtext.h"
#include "mkdataset.h"
#include "prompt.h"

#include <QMetaObject>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <ibase.h>

#include <atomic>
#include <charconv>
#include <clocale>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
// The embedded engine runs in this process and writes a floating-point number as text (a cast
// of a double to varchar) through the C library, which follows the locale Qt took from LANG:
// under a Czech one it wrote "2,25". Numbers keep the C form for the whole process; nothing of
// ours formats numbers by the C library's locale (the interface asks QLocale).
void keepNumbersInCForm() {
    static const bool done = [] { return std::setlocale(LC_NUMERIC, "C") != nullptr; }();
    Q_UNUSED(done);
}


constexpr unsigned short kDialect = 1;
constexpr int kLockTimeoutSeconds = 10;
// Each attempt has waited for another station's whole reserved section first.
constexpr int kReservedAttempts = 100;
const char kEventName[] = "UDELEJTE REFRESH";

QString statusText(const ISC_STATUS *status) {
    QByteArray all;
    char buf[1024];
    const ISC_STATUS *p = status;
    bool first = true;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!first)
            all += '\n';
        all += buf;
        first = false;
    }
    // Server texts come in the connection character set.
    return Win1250::decode(all);
}

// Another station's change of the same rows: a newer committed version than the snapshot saw
// (update conflict, reported under "deadlock"), or one whose writer kept it past the lock wait.
bool isConflictStatus(const ISC_STATUS *status) {
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
        const ISC_STATUS arg = status[i];
        const ISC_STATUS code = status[i + 1];
        if (arg == isc_arg_gds
            && (code == isc_update_conflict || code == isc_deadlock || code == isc_lock_conflict || code == isc_lock_timeout))
            return true;
        i += arg == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

// Parameter blocks give each item's length in one byte: a longer value would wrap, and the rest of
// it would be read as further parameters (a crafted password could name another user). Such values
// are refused before anything is sent.
constexpr int kMaxParameterBytes = 255;

bool appendParameter(QByteArray &block, char tag, const QByteArray &value, const QString &what, QString *error) {
    if (value.size() > kMaxParameterBytes) {
        if (error)
            *error = what + QStringLiteral(" je delší než 255 bajtů (%1 bajtů); takovou hodnotu nelze předat databázi.")
                                .arg(value.size());
        return false;
    }
    block.append(tag);
    block.append(char(value.size()));
    block.append(value);
    return true;
}

// The connection parameters; empty with *error set when a value does not fit.
QByteArray dpb(const QString &user, const QString &password, QString *error) {
    QByteArray b;
    b.append(char(isc_dpb_version1));
    if (!appendParameter(b, isc_dpb_user_name, Win1250::encode(user), QStringLiteral("Jméno uživatele databáze"), error)
        || !appendParameter(b, isc_dpb_password, Win1250::encode(password), QStringLiteral("Heslo databáze"), error))
        return {};
    appendParameter(b, isc_dpb_lc_ctype, QByteArrayLiteral("WIN1250"), {}, nullptr);
    b.append(char(isc_dpb_sql_dialect));
    b.append(char(4));
    const int dialect = kDialect;
    b.append(reinterpret_cast<const char *>(&dialect), 4);
    return b;
}

// Statements are handed over with their length, so a NUL inside a text literal stays part of the
// value instead of ending the statement there. The length field has 16 bits: a longer statement
// goes as NUL-terminated text, and one that holds a NUL is refused rather than cut short.
QString prepareStatement(ISC_STATUS *status, isc_tr_handle *tr, isc_stmt_handle *stmt, const QByteArray &text, XSQLDA *out) {
    unsigned short length = 0;
    if (text.size() <= 0xFFFF)
        length = static_cast<unsigned short>(text.size());
    else if (text.contains('\0'))
        return QStringLiteral("Příkaz delší než 65535 bajtů obsahuje znak NUL.");
    if (isc_dsql_prepare(status, tr, stmt, length, text.constData(), kDialect, out))
        return statusText(status);
    return {};
}

// Statement descriptor with its own buffers.
struct Sqlda {
    XSQLDA *da = nullptr;
    std::vector<std::vector<char>> buffers;
    std::vector<short> nulls;

    explicit Sqlda(int n = 20) { alloc(n); }
    ~Sqlda() { std::free(da); }
    Sqlda(const Sqlda &) = delete;
    Sqlda &operator=(const Sqlda &) = delete;

    void alloc(int n) {
        std::free(da);
        da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
        da->version = SQLDA_VERSION1;
        da->sqln = short(n);
    }
    void bind() {
        buffers.assign(da->sqld, {});
        nulls.assign(da->sqld, 0);
        for (int i = 0; i < da->sqld; ++i) {
            XSQLVAR &v = da->sqlvar[i];
            int len = v.sqllen;
            if ((v.sqltype & ~1) == SQL_VARYING)
                len += 2;
            buffers[i].assign(std::max(len, 8) + 8, 0);
            v.sqldata = buffers[i].data();
            v.sqlind = &nulls[i];
            v.sqltype |= 1; // always ask for the NULL indicator
        }
    }
};

// The text form of every SQL type is written here once, into a UTF-16 buffer: both single values
// (FieldText) and whole encoded lines of a result table are made from it.
void appendAscii(std::u16string &out, const char *from, const char *to) {
    const size_t at = out.size();
    out.resize(at + size_t(to - from));
    char16_t *dst = out.data() + at;
    while (from < to)
        *dst++ = char16_t(static_cast<unsigned char>(*from++));
}

// Text in Windows-1250; with encode as an item of the comma encoding (enclosed in double quotes,
// inner ones doubled, when it holds a character 1..32, a double quote or a comma). Deciding on
// the bytes first lets a whole result be written without a second pass over it.
inline void appendWin1250(std::u16string &out, const char *data, int len, bool encode = false) {
    bool enclose = false;
    for (int i = 0; encode && i < len && !enclose; ++i) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        enclose = (b >= 1 && b <= 32) || b == '"' || b == ',';
    }
    const size_t at = out.size();
    // Room for the worst case (every character a doubled quote); cut to size after.
    out.resize(at + (enclose ? 2 * size_t(len) + 2 : size_t(len)));
    char16_t *dst = out.data() + at;
    if (enclose)
        *dst++ = u'"';
    for (int i = 0; i < len; ++i) {
        const char16_t c = Win1250::toUnicode(static_cast<unsigned char>(data[i]));
        if (enclose && c == u'"')
            *dst++ = c;
        *dst++ = c;
    }
    if (enclose) {
        *dst++ = u'"';
        out.resize(size_t(dst - out.data()));
    }
}

// A scaled integer as a number with a decimal point and no trailing zeros: 123450 at scale -2 is
// "1234.5", -5 at scale -3 is "-0.005", 0 is "0".
char *writeScaled(char *p, char *end, qint64 value, int scale) {
    if (scale >= 0) {
        for (int i = 0; i < scale; ++i)
            value *= 10;
        return std::to_chars(p, end, value).ptr;
    }
    const bool negative = value < 0;
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    char digits[24];
    char *dEnd = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    int count = int(dEnd - digits);
    const int places = -scale;
    int fraction = places;
    // Trailing zeros of the fraction go.
    while (fraction > 0 && count > 0 && digits[count - 1] == '0' && count > 0) {
        --count;
        --fraction;
    }
    if (count == 0 || (magnitude == 0))
        return std::to_chars(p, end, 0).ptr;
    if (negative)
        *p++ = '-';
    // count digits hold the value's digits at "fraction" places after the point.
    const int whole = count - fraction;
    if (whole <= 0) {
        *p++ = '0';
        if (fraction > 0) {
            *p++ = '.';
            for (int i = 0; i < -whole; ++i)
                *p++ = '0';
        }
        for (int i = 0; i < count; ++i)
            *p++ = digits[i];
        return p;
    }
    for (int i = 0; i < whole; ++i)
        *p++ = digits[i];
    if (fraction > 0) {
        *p++ = '.';
        for (int i = whole; i < count; ++i)
            *p++ = digits[i];
    }
    return p;
}

char *writeDate(char *p, char *end, const struct tm &t) {
    p = std::to_chars(p, end, t.tm_mday).ptr;
    *p++ = '.';
    p = std::to_chars(p, end, t.tm_mon + 1).ptr;
    *p++ = '.';
    return std::to_chars(p, end, t.tm_year + 1900).ptr;
}

char *writeTime(char *p, char *end, const struct tm &t) {
    p = std::to_chars(p, end, t.tm_hour).ptr;
    for (const int part : {t.tm_min, t.tm_sec}) {
        *p++ = ':';
        *p++ = char('0' + part / 10);
        *p++ = char('0' + part % 10);
    }
    return p;
}

} // namespace

struct TDataModuleIb::EditSnapshot::State {
    isc_tr_handle tr = 0;
    bool used = false;
    bool conflict = false;
};

struct TDataModuleIb::Impl {
    isc_db_handle db = 0;
    isc_tr_handle readTr = 0;

    // Snapshots handed to editors (rolled back before the connection goes), the one the next
    // write takes, and whether the last failed write met another station's change.
    std::vector<std::weak_ptr<EditSnapshot::State>> snapshots;
    std::shared_ptr<EditSnapshot::State> through;
    bool lastConflict = false;

    QString writeError(const ISC_STATUS *status) {
        lastConflict = lastConflict || isConflictStatus(status);
        return statusText(status);
    }

    // A write's transaction: the snapshot of the WriteThrough in force (taken over, so the caller
    // commits or rolls it back like its own), or a fresh one.
    bool beginWrite(isc_tr_handle *tr, std::shared_ptr<EditSnapshot::State> &taken, QString *error) {
        lastConflict = false;
        if (through && through->tr) {
            taken = std::move(through);
            through.reset();
            *tr = taken->tr;
            taken->tr = 0;
            taken->used = true;
            return true;
        }
        return startTransaction(tr, true, nullptr, error);
    }
    void endWrite(const std::shared_ptr<EditSnapshot::State> &taken, const QString &error) {
        if (taken)
            taken->conflict = !error.isEmpty() && lastConflict;
    }

    void rollbackSnapshots() {
        through.reset();
        for (const auto &w : snapshots)
            if (const auto s = w.lock(); s && s->tr) {
                ISC_STATUS_ARRAY status;
                isc_rollback_transaction(status, &s->tr);
                s->tr = 0;
            }
        snapshots.clear();
    }

    // Event listener
    QThread *listener = nullptr;
    std::atomic<bool> stopListening{false};
    QSemaphore delivered;
    // Deliveries that have come from the engine for the request now queued.
    std::atomic<int> answered{0};
    QMutex bufferMutex;
    ISC_UCHAR *eventBuffer = nullptr;
    ISC_UCHAR *resultBuffer = nullptr;
    ISC_LONG eventBufferLength = 0;
    ISC_LONG eventId = 0;

    bool startTransaction(isc_tr_handle *tr, bool write, const char *reserveTable, QString *error) {
        ISC_STATUS_ARRAY status;
        QByteArray tpb;
        tpb.append(char(isc_tpb_version3));
        tpb.append(char(write ? isc_tpb_write : isc_tpb_read));
        tpb.append(char(isc_tpb_read_committed));
        tpb.append(char(isc_tpb_rec_version));
        if (write) {
            tpb.append(char(isc_tpb_wait));
            tpb.append(char(isc_tpb_lock_timeout));
            tpb.append(char(4));
            const int t = kLockTimeoutSeconds;
            tpb.append(reinterpret_cast<const char *>(&t), 4);
        } else {
            tpb.append(char(isc_tpb_nowait));
        }
        if (reserveTable) {
            if (!appendParameter(tpb, isc_tpb_lock_write, QByteArray(reserveTable), QStringLiteral("Název tabulky"), error))
                return false;
            tpb.append(char(isc_tpb_protected));
        }
        *tr = 0;
        if (isc_start_transaction(status, tr, 1, &db, static_cast<unsigned short>(tpb.size()), tpb.constData())) {
            if (error)
                *error = statusText(status);
            return false;
        }
        return true;
    }

    void endRead() {
        if (readTr) {
            ISC_STATUS_ARRAY status;
            if (isc_commit_transaction(status, &readTr))
                isc_rollback_transaction(status, &readTr);
            readTr = 0;
        }
    }

    // Executes one statement inside tr; returns the error text.
    QString execIn(isc_tr_handle *tr, const QString &sql, int *rows) {
        ISC_STATUS_ARRAY status;
        isc_stmt_handle stmt = 0;
        if (isc_dsql_allocate_statement(status, &db, &stmt))
            return statusText(status);
        const QByteArray text = Win1250::encode(sql);
        Sqlda out(1);
        QString error = prepareStatement(status, tr, &stmt, text, out.da);
        if (error.isEmpty()) {
            if (out.da->sqld > out.da->sqln) {
                out.alloc(out.da->sqld);
                isc_dsql_describe(status, &stmt, kDialect, out.da);
            }
            out.bind();
            const int type = statementType(&stmt);
            ISC_STATUS rc;
            if (type == isc_info_sql_stmt_exec_procedure && out.da->sqld > 0)
                rc = isc_dsql_execute2(status, tr, &stmt, kDialect, nullptr, out.da);
            else
                rc = isc_dsql_execute(status, tr, &stmt, kDialect, nullptr);
            if (rc)
                error = writeError(status);
            else if (rows)
                *rows = affectedRows(&stmt);
            if (type == isc_info_sql_stmt_select)
                isc_dsql_free_statement(status, &stmt, DSQL_close);
        }
        isc_dsql_free_statement(status, &stmt, DSQL_drop);
        return error;
    }

    int statementType(isc_stmt_handle *stmt) {
        ISC_STATUS_ARRAY status;
        const char items[] = {isc_info_sql_stmt_type};
        char buf[16];
        if (isc_dsql_sql_info(status, stmt, sizeof items, items, sizeof buf, buf) || buf[0] != isc_info_sql_stmt_type)
            return 0;
        const short len = short(isc_vax_integer(buf + 1, 2));
        return int(isc_vax_integer(buf + 3, len));
    }

    int affectedRows(isc_stmt_handle *stmt) {
        ISC_STATUS_ARRAY status;
        const char items[] = {isc_info_sql_records};
        char buf[64];
        if (isc_dsql_sql_info(status, stmt, sizeof items, items, sizeof buf, buf) || buf[0] != isc_info_sql_records)
            return 0;
        int total = 0;
        const char *p = buf + 3;
        while (*p != isc_info_end) {
            const char item = *p++;
            const short len = short(isc_vax_integer(p, 2));
            p += 2;
            const int count = int(isc_vax_integer(p, len));
            p += len;
            if (item == isc_info_req_update_count || item == isc_info_req_delete_count || item == isc_info_req_insert_count)
                total += count;
        }
        return total;
    }

    QByteArray readBlob(isc_tr_handle *tr, ISC_QUAD *id) {
        ISC_STATUS_ARRAY status;
        isc_blob_handle blob = 0;
        QByteArray out;
        if (isc_open_blob2(status, &db, tr, &blob, id, 0, nullptr))
            return out;
        char seg[8192];
        unsigned short got = 0;
        for (;;) {
            const ISC_STATUS rc = isc_get_segment(status, &blob, &got, sizeof seg, seg);
            if (rc != 0 && status[1] != isc_segment)
                break;
            out.append(seg, got);
        }
        isc_close_blob(status, &blob);
        return out;
    }

    // Appends the text form of a field that is not NULL: text as it is (CHAR without its trailing
    // blanks), numbers with a decimal point and without trailing zeros, doubles with 15 significant
    // digits, dates "d.M.yyyy" and "d.M.yyyy H:mm:ss" when there is a time. With encode the value
    // is written as an item of the comma encoding; of the forms that are not text only a date with
    // a time (its blank) needs quotes.
    void render(std::u16string &out, isc_tr_handle *tr, const XSQLVAR &v, bool encode = false) {
        const char *data = v.sqldata;
        char buf[64];
        char *p = buf;
        char *const end = buf + sizeof buf;
        switch (v.sqltype & ~1) {
        case SQL_TEXT: {
            int len = v.sqllen;
            while (len > 0 && data[len - 1] == ' ')
                --len;
            appendWin1250(out, data, len, encode);
            return;
        }
        case SQL_VARYING: {
            short len;
            std::memcpy(&len, data, 2);
            appendWin1250(out, data + 2, len, encode);
            return;
        }
        case SQL_SHORT: {
            short n;
            std::memcpy(&n, data, 2);
            p = writeScaled(p, end, n, v.sqlscale);
            break;
        }
        case SQL_LONG: {
            ISC_LONG n;
            std::memcpy(&n, data, 4);
            p = writeScaled(p, end, n, v.sqlscale);
            break;
        }
        case SQL_INT64: {
            ISC_INT64 n;
            std::memcpy(&n, data, 8);
            p = writeScaled(p, end, n, v.sqlscale);
            break;
        }
        case SQL_FLOAT: {
            float n;
            std::memcpy(&n, data, 4);
            p = std::to_chars(p, end, double(n), std::chars_format::general, 15).ptr;
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double n;
            std::memcpy(&n, data, 8);
            p = std::to_chars(p, end, n, std::chars_format::general, 15).ptr;
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, data, sizeof ts);
            struct tm t {};
            isc_decode_timestamp(&ts, &t);
            const bool withTime = t.tm_hour || t.tm_min || t.tm_sec;
            if (withTime && encode)
                *p++ = '"';
            p = writeDate(p, end, t);
            if (withTime) {
                *p++ = ' ';
                p = writeTime(p, end, t);
                if (encode)
                    *p++ = '"';
            }
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE dt;
            std::memcpy(&dt, data, sizeof dt);
            struct tm t {};
            isc_decode_sql_date(&dt, &t);
            p = writeDate(p, end, t);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME tm;
            std::memcpy(&tm, data, sizeof tm);
            struct tm t {};
            isc_decode_sql_time(&tm, &t);
            p = writeTime(p, end, t);
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, data, sizeof id);
            const QByteArray bytes = readBlob(tr, &id);
            appendWin1250(out, bytes.constData(), int(bytes.size()), encode);
            return;
        }
        case SQL_BOOLEAN:
            *p++ = data[0] ? '1' : '0';
            break;
        default:
            break;
        }
        appendAscii(out, buf, p);
    }

    static bool isNull(const XSQLVAR &v) { return v.sqlind && *v.sqlind < 0; }

    std::u16string scratch;
    FieldText fieldText(isc_tr_handle *tr, const XSQLVAR &v) {
        FieldText f;
        if (isNull(v)) {
            f.isNull = true;
            return f;
        }
        scratch.clear();
        render(scratch, tr, v);
        f.text = QString(reinterpret_cast<const QChar *>(scratch.data()), qsizetype(scratch.size()));
        return f;
    }

    // Appends one field to a line in the comma encoding, rendered in place (no string per field:
    // reading a large result is mostly this). Returns false for NULL, which is an empty item.
    bool appendEncoded(std::u16string &line, isc_tr_handle *tr, const XSQLVAR &v, bool first) {
        if (!first)
            line += u',';
        if (isNull(v))
            return false;
        render(line, tr, v, true);
        return true;
    }

    // Opens the query in a fresh read transaction and hands every fetched row (the descriptor with
    // its buffers filled) to perRow. Raises SqlReadError when the server refuses.
    void run(const QString &sql, const std::function<void(const QStringList &)> &header,
             const std::function<void(XSQLDA *)> &perRow) {
        if (!db)
            throw SqlReadError(QStringLiteral("Database is not connected"), sql);
        endRead();
        QString error;
        if (!startTransaction(&readTr, false, nullptr, &error))
            throw SqlReadError(error, sql);
        ISC_STATUS_ARRAY status;
        isc_stmt_handle stmt = 0;
        if (isc_dsql_allocate_statement(status, &db, &stmt))
            throw SqlReadError(statusText(status), sql);
        Sqlda out(20);
        const QByteArray text = Win1250::encode(sql);
        auto fail = [&]() {
            const QString msg = statusText(status);
            ISC_STATUS_ARRAY s2;
            isc_dsql_free_statement(s2, &stmt, DSQL_drop);
            throw SqlReadError(msg, sql);
        };
        const QString prepareError = prepareStatement(status, &readTr, &stmt, text, out.da);
        if (!prepareError.isEmpty()) {
            ISC_STATUS_ARRAY s2;
            isc_dsql_free_statement(s2, &stmt, DSQL_drop);
            throw SqlReadError(prepareError, sql);
        }
        if (out.da->sqld > out.da->sqln) {
            out.alloc(out.da->sqld);
            if (isc_dsql_describe(status, &stmt, kDialect, out.da))
                fail();
        }
        out.bind();
        const int n = out.da->sqld;
        if (header) {
            QStringList names;
            for (int i = 0; i < n; ++i) {
                const XSQLVAR &v = out.da->sqlvar[i];
                names << QString::fromLatin1(v.aliasname, v.aliasname_length);
            }
            header(names);
        }
        if (statementType(&stmt) == isc_info_sql_stmt_exec_procedure) {
            if (isc_dsql_execute2(status, &readTr, &stmt, kDialect, nullptr, out.da))
                fail();
            if (n > 0)
                perRow(out.da);
        } else {
            if (isc_dsql_execute(status, &readTr, &stmt, kDialect, nullptr))
                fail();
            if (n > 0) {
                ISC_STATUS rc;
                while ((rc = isc_dsql_fetch(status, &stmt, kDialect, out.da)) == 0)
                    perRow(out.da);
                if (rc != 100)
                    fail();
            }
        }
        isc_dsql_free_statement(status, &stmt, DSQL_drop);
    }

    static void eventCallback(void *arg, ISC_USHORT length, const ISC_UCHAR *updated) {
        auto *self = static_cast<Impl *>(arg);
        {
            QMutexLocker lock(&self->bufferMutex);
            if (updated && length && self->resultBuffer)
                std::memcpy(self->resultBuffer, updated, std::min<ISC_LONG>(length, self->eventBufferLength));
        }
        self->answered.fetch_add(1);
        self->delivered.release();
    }
};

TDataModuleIb::TDataModuleIb(QObject *parent) : QObject(parent), d(std::make_unique<Impl>()) {}

TDataModuleIb::~TDataModuleIb() { Disconnect(); }

bool TDataModuleIb::Connected() const { return d->db != 0; }

bool TDataModuleIb::ConnectQuiet(const QString &database, const QString &user, const QString &password) {
    keepNumbersInCForm();
    Disconnect();
    m_database = database;
    m_connectError.clear();
    ISC_STATUS_ARRAY status;
    const QByteArray params = dpb(user, password, &m_connectError);
    if (params.isEmpty())
        return false;
    QString refusal;
    const auto outcome = FirebirdEnvironment::attachDatabase(database, params, &d->db, status, &refusal);
    if (outcome != FirebirdEnvironment::Outcome::Done) {
        m_connectError = outcome == FirebirdEnvironment::Outcome::Refused ? refusal : statusText(status);
        d->db = 0;
        return false;
    }
    if (m_listenOnConnect)
        StartEventListener();
    return true;
}

bool TDataModuleIb::Connect(const QString &database, const QString &user, const QString &password) {
    if (ConnectQuiet(database, user, password))
        return true;
    // A database held by another user or an engine that does not answer: the reason goes with the text.
    const QString refusal = FirebirdEnvironment::lastRefusal();
    prompt().message(LangText(1002) + database + (refusal.isEmpty() ? QString() : QStringLiteral("\n\n") + refusal),
                     Prompt::Kind::Plain);
    return false;
}

void TDataModuleIb::Disconnect() {
    if (!d->db)
        return;
    StopEventListener();
    d->endRead();
    // The engine does not let a connection go while a transaction of it is open.
    d->rollbackSnapshots();
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &d->db);
    d->db = 0;
}

void TDataModuleIb::RestartTransaction() { d->endRead(); }

void TDataModuleIb::Query(const QString &sql, const std::function<void(const QStringList &)> &header,
                          const std::function<void(const QList<FieldText> &)> &row) {
    QList<FieldText> values;
    d->run(sql, header, [&](XSQLDA *da) {
        values.resize(da->sqld);
        for (int i = 0; i < da->sqld; ++i)
            values[i] = d->fieldText(&d->readTr, da->sqlvar[i]);
        if (row)
            row(values);
    });
}

void TDataModuleIb::QueryLines(const QString &sql, const std::function<void(const QStringList &)> &header,
                               const std::function<void(QString &&)> &line) {
    QueryRows(sql, header, [&](QString &&text, const QList<int> &) { line(std::move(text)); });
}

void TDataModuleIb::QueryRows(const QString &sql, const std::function<void(const QStringList &)> &header,
                              const std::function<void(QString &&, const QList<int> &)> &line) {
    std::u16string buffer;
    QList<int> nulls;
    d->run(sql, header, [&](XSQLDA *da) {
        buffer.clear();
        nulls.clear();
        for (int i = 0; i < da->sqld; ++i)
            if (!d->appendEncoded(buffer, &d->readTr, da->sqlvar[i], i == 0))
                nulls.append(i);
        line(QString(reinterpret_cast<const QChar *>(buffer.data()), qsizetype(buffer.size())), nulls);
    });
}

QString TDataModuleIb::ExecSQLCount(const QString &sql, int *rows) {
    if (!d->db)
        return QStringLiteral("Database is not connected");
    d->endRead();
    isc_tr_handle tr = 0;
    QString error;
    std::shared_ptr<EditSnapshot::State> held;
    if (!d->beginWrite(&tr, held, &error))
        return error;
    error = d->execIn(&tr, sql, rows);
    ISC_STATUS_ARRAY status;
    if (error.isEmpty()) {
        if (isc_commit_transaction(status, &tr)) {
            error = d->writeError(status);
            isc_rollback_transaction(status, &tr);
        }
    } else {
        isc_rollback_transaction(status, &tr);
    }
    d->endWrite(held, error);
    return error;
}

QString TDataModuleIb::ExecSQL(const QString &sql) { return ExecSQLCount(sql, nullptr); }

QString TDataModuleIb::ExecSQLList(const QStringList &statements) { return ExecSQLList(statements, nullptr); }

QString TDataModuleIb::ExecSQLList(const QStringList &statements, int *failedIndex) {
    if (failedIndex)
        *failedIndex = -1;
    if (!d->db)
        return QStringLiteral("Database is not connected");
    d->endRead();
    isc_tr_handle tr = 0;
    QString error;
    std::shared_ptr<EditSnapshot::State> held;
    if (!d->beginWrite(&tr, held, &error))
        return error;
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const QString &s = statements.at(i);
        if (s.trimmed().isEmpty())
            continue;
        error = d->execIn(&tr, s, nullptr);
        if (!error.isEmpty()) {
            if (failedIndex)
                *failedIndex = int(i);
            break;
        }
    }
    ISC_STATUS_ARRAY status;
    if (error.isEmpty()) {
        if (isc_commit_transaction(status, &tr)) {
            error = d->writeError(status);
            isc_rollback_transaction(status, &tr);
        }
    } else {
        isc_rollback_transaction(status, &tr);
    }
    d->endWrite(held, error);
    return error;
}

namespace {

// Fills an XSQLVAR from a typed parameter. Values of another type than the described one are
// converted by the engine (text to a date or a number, a number to text, ...).
class ParamBinder {
public:
    explicit ParamBinder(int n) : m_text(size_t(n)), m_value(size_t(n)), m_null(size_t(n)) {}

    // False when the value cannot be passed (a text longer than a parameter can carry).
    bool bind(XSQLVAR &v, int i, const SqlParam &p) {
        v.sqlscale = 0;
        v.sqlsubtype = 0;
        m_null[i] = 0;
        v.sqlind = &m_null[i];
        char *value = m_value[i];
        switch (p.kind()) {
        case SqlParam::Kind::Null:
            m_null[i] = -1;
            v.sqltype = SQL_TEXT + 1;
            v.sqllen = 0;
            v.sqldata = value;
            return true;
        case SqlParam::Kind::Text: {
            std::string &bytes = m_text[i];
            const QString &t = p.text();
            bytes.resize(size_t(t.size()));
            for (qsizetype k = 0; k < t.size(); ++k) {
                const char16_t c = t.at(k).unicode();
                const unsigned char b = c < 0x80 ? static_cast<unsigned char>(c) : Win1250::fromUnicode(c);
                bytes[size_t(k)] = char(b || c == 0 ? b : '?');
            }
            if (bytes.size() > 32767)
                return false;
            v.sqltype = SQL_TEXT + 1;
            v.sqllen = static_cast<short>(bytes.size());
            v.sqldata = bytes.data();
            return true;
        }
        case SqlParam::Kind::Integer:
        case SqlParam::Kind::Decimal: {
            const ISC_INT64 n = p.integer();
            std::memcpy(value, &n, 8);
            v.sqltype = SQL_INT64 + 1;
            v.sqlscale = p.kind() == SqlParam::Kind::Decimal ? short(-p.scale()) : 0;
            v.sqllen = 8;
            v.sqldata = value;
            return true;
        }
        case SqlParam::Kind::Double: {
            const double d = p.number();
            std::memcpy(value, &d, 8);
            v.sqltype = SQL_DOUBLE + 1;
            v.sqllen = 8;
            v.sqldata = value;
            return true;
        }
        case SqlParam::Kind::Timestamp: {
            const QDateTime &dt = p.dateTime();
            struct tm t {};
            t.tm_year = dt.date().year() - 1900;
            t.tm_mon = dt.date().month() - 1;
            t.tm_mday = dt.date().day();
            t.tm_hour = dt.time().hour();
            t.tm_min = dt.time().minute();
            t.tm_sec = dt.time().second();
            ISC_TIMESTAMP ts;
            isc_encode_timestamp(&t, &ts);
            ts.timestamp_time += ISC_TIME(dt.time().msec() * 10);
            std::memcpy(value, &ts, sizeof ts);
            v.sqltype = SQL_TIMESTAMP + 1;
            v.sqllen = sizeof ts;
            v.sqldata = value;
            return true;
        }
        }
        return false;
    }

private:
    std::vector<std::string> m_text;
    struct Slot { char bytes[16]; operator char *() { return bytes; } };
    std::vector<Slot> m_value;
    std::vector<short> m_null;
};

} // namespace

QString SqlParam::toLiteral() const {
    switch (m_kind) {
    case Kind::Null: return QStringLiteral("NULL");
    case Kind::Text: {
        QString t = m_text;
        t.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    case Kind::Integer: return QString::number(m_integer);
    case Kind::Decimal: {
        char buf[48];
        char *end = writeScaled(buf, buf + sizeof buf, m_integer, -m_scale);
        return QString::fromLatin1(buf, end - buf);
    }
    case Kind::Double: {
        char buf[48];
        char *end = std::to_chars(buf, buf + sizeof buf, m_double, std::chars_format::general, 15).ptr;
        return QString::fromLatin1(buf, end - buf);
    }
    case Kind::Timestamp:
        return QLatin1Char('"')
               + m_dateTime.toString(m_dateTime.time() == QTime(0, 0) ? QStringLiteral("d.M.yyyy") : QStringLiteral("d.M.yyyy H:mm:ss"))
               + QLatin1Char('"');
    }
    return {};
}

struct TDataModuleIb::WriteTx : TDataModuleIb::Transaction {
    Impl *impl = nullptr;
    isc_tr_handle *tr = nullptr;

    int selectInt(const QString &sql, QString *err) override { return selectStr(sql, err).toDouble(); }

    QString selectStr(const QString &sql, QString *err) override {
        ISC_STATUS_ARRAY status;
        isc_stmt_handle stmt = 0;
        QString result;
        Sqlda out(1);
        const QByteArray text = Win1250::encode(sql);
        QString prepareError;
        if (isc_dsql_allocate_statement(status, &impl->db, &stmt))
            prepareError = statusText(status);
        else
            prepareError = prepareStatement(status, tr, &stmt, text, out.da);
        if (!prepareError.isEmpty()) {
            if (err)
                *err = prepareError;
            isc_dsql_free_statement(status, &stmt, DSQL_drop);
            return {};
        }
        if (out.da->sqld > out.da->sqln) {
            out.alloc(out.da->sqld);
            isc_dsql_describe(status, &stmt, kDialect, out.da);
        }
        out.bind();
        // An INSERT … RETURNING gives its row from the execute itself, not through a cursor.
        if (impl->statementType(&stmt) == isc_info_sql_stmt_exec_procedure && out.da->sqld > 0) {
            if (isc_dsql_execute2(status, tr, &stmt, kDialect, nullptr, out.da)) {
                if (err)
                    *err = impl->writeError(status);
            } else {
                result = impl->fieldText(tr, out.da->sqlvar[0]).text.trimmed();
            }
        } else if (isc_dsql_execute(status, tr, &stmt, kDialect, nullptr)) {
            if (err)
                *err = impl->writeError(status);
        } else if (out.da->sqld > 0 && isc_dsql_fetch(status, &stmt, kDialect, out.da) == 0) {
            result = impl->fieldText(tr, out.da->sqlvar[0]).text.trimmed();
        }
        isc_dsql_free_statement(status, &stmt, DSQL_drop);
        return result;
    }

    QString exec(const QString &sql, int *rows) override { return impl->execIn(tr, sql, rows); }

    struct Prepared : PreparedStatement {
        Impl *impl = nullptr;
        isc_tr_handle *tr = nullptr;
        isc_stmt_handle stmt = 0;
        XSQLDA *in = nullptr;
        int count = 0;
        std::unique_ptr<ParamBinder> binder;

        ~Prepared() override {
            ISC_STATUS_ARRAY status;
            if (stmt)
                isc_dsql_free_statement(status, &stmt, DSQL_drop);
            std::free(in);
        }
        int ParameterCount() const override { return count; }
        QString Execute(const SqlParams &params, int *rows) override {
            if (params.size() != count)
                return QStringLiteral("Příkaz má %1 parametrů, předáno %2.").arg(QString::number(count), QString::number(params.size()));
            for (int i = 0; i < count; ++i)
                if (!binder->bind(in->sqlvar[i], i, params.at(i)))
                    return QStringLiteral("Hodnota parametru %1 je delší než 32767 bajtů.").arg(i + 1);
            ISC_STATUS_ARRAY status;
            if (isc_dsql_execute(status, tr, &stmt, kDialect, count ? in : nullptr))
                return impl->writeError(status);
            if (rows)
                *rows = impl->affectedRows(&stmt);
            return {};
        }
    };

    std::unique_ptr<PreparedStatement> prepare(const QString &sql, QString *err) override {
        auto p = std::make_unique<Prepared>();
        p->impl = impl;
        p->tr = tr;
        ISC_STATUS_ARRAY status;
        QString error;
        if (isc_dsql_allocate_statement(status, &impl->db, &p->stmt))
            error = statusText(status);
        else
            error = prepareStatement(status, tr, &p->stmt, Win1250::encode(sql), nullptr);
        if (error.isEmpty()) {
            p->in = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1)));
            p->in->version = SQLDA_VERSION1;
            p->in->sqln = 1;
            if (isc_dsql_describe_bind(status, &p->stmt, kDialect, p->in) == 0 && p->in->sqld > p->in->sqln) {
                const short n = p->in->sqld;
                std::free(p->in);
                p->in = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
                p->in->version = SQLDA_VERSION1;
                p->in->sqln = n;
                isc_dsql_describe_bind(status, &p->stmt, kDialect, p->in);
            }
            if (status[1])
                error = statusText(status);
        }
        if (!error.isEmpty()) {
            if (err)
                *err = error;
            return {};
        }
        p->count = p->in->sqld;
        p->binder = std::make_unique<ParamBinder>(p->count);
        return p;
    }
};

QString TDataModuleIb::RunReserved(const QString &table, const std::function<bool(Transaction &)> &fn) {
    if (!d->db)
        return QStringLiteral("Database is not connected");
    d->endRead();
    isc_tr_handle tr = 0;
    QString error;
    const QByteArray reserve = table.toUpper().toLatin1();
    ISC_STATUS_ARRAY status;
    // Embedded engines of several processes (SuperClassic) do not always keep a table
    // reservation exclusive: two stations were seen inside it at once and both wrote the same
    // invoice number. Row locks hold between processes, so every reserved section also writes
    // the first row of VERZE, which every database of ours has: the second station waits for
    // the first to end. After that wait the engine reports an update conflict; the section
    // has done nothing yet and starts again. A database without that row relies on the
    // reservation alone.
    for (int attempt = 0;; ++attempt) {
        if (!d->startTransaction(&tr, true, reserve.constData(), &error))
            return error;
        d->lastConflict = false;
        if (d->execIn(&tr, QStringLiteral("update VERZE set VERZE_ID=VERZE_ID where VERZE_ID=1"), nullptr).isEmpty() || !d->lastConflict
            || attempt >= kReservedAttempts)
            break;
        isc_rollback_transaction(status, &tr);
        tr = 0;
    }
    WriteTx tx;
    tx.impl = d.get();
    tx.tr = &tr;
    const bool ok = fn(tx);
    if (ok) {
        if (isc_commit_transaction(status, &tr)) {
            error = d->writeError(status);
            isc_rollback_transaction(status, &tr);
        }
    } else {
        isc_rollback_transaction(status, &tr);
        error = QStringLiteral("rolled back");
    }
    return error;
}

QString TDataModuleIb::RunWrite(const std::function<QString(Transaction &)> &fn) {
    if (!d->db)
        return QStringLiteral("Database is not connected");
    d->endRead();
    isc_tr_handle tr = 0;
    QString error;
    std::shared_ptr<EditSnapshot::State> held;
    if (!d->beginWrite(&tr, held, &error))
        return error;
    WriteTx tx;
    tx.impl = d.get();
    tx.tr = &tr;
    ISC_STATUS_ARRAY status;
    try {
        error = fn(tx);
    } catch (...) {
        // Nothing of a write that did not finish stays, and the connection stays usable.
        isc_rollback_transaction(status, &tr);
        throw;
    }
    if (error.isEmpty()) {
        if (isc_commit_transaction(status, &tr)) {
            error = d->writeError(status);
            isc_rollback_transaction(status, &tr);
        }
    } else {
        isc_rollback_transaction(status, &tr);
    }
    d->endWrite(held, error);
    return error;
}

TDataModuleIb::EditSnapshot::~EditSnapshot() {
    if (m_state && m_state->tr) {
        ISC_STATUS_ARRAY status;
        isc_rollback_transaction(status, &m_state->tr);
        m_state->tr = 0;
    }
}

bool TDataModuleIb::EditSnapshot::Active() const { return m_state && m_state->tr; }
bool TDataModuleIb::EditSnapshot::Conflict() const { return m_state && m_state->conflict; }
bool TDataModuleIb::EditSnapshot::Used() const { return m_state && m_state->used; }

std::unique_ptr<TDataModuleIb::EditSnapshot> TDataModuleIb::BeginEditSnapshot() {
    if (!d->db)
        return {};
    ISC_STATUS_ARRAY status;
    // Snapshot: an update of a row committed anew after the start fails at once with the update
    // conflict. A row another station is writing this moment is waited for (as every write
    // waits) rather than refused: its commit is the conflict, its rollback none.
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(isc_tpb_write));
    tpb.append(char(isc_tpb_concurrency));
    tpb.append(char(isc_tpb_wait));
    tpb.append(char(isc_tpb_lock_timeout));
    tpb.append(char(4));
    const int timeout = kLockTimeoutSeconds;
    tpb.append(reinterpret_cast<const char *>(&timeout), 4);
    auto state = std::make_shared<EditSnapshot::State>();
    if (isc_start_transaction(status, &state->tr, 1, &d->db, static_cast<unsigned short>(tpb.size()), tpb.constData()))
        return {};
    std::erase_if(d->snapshots, [](const std::weak_ptr<EditSnapshot::State> &w) { return w.expired(); });
    d->snapshots.push_back(state);
    return std::unique_ptr<EditSnapshot>(new EditSnapshot(std::move(state)));
}

TDataModuleIb::WriteThrough::WriteThrough(TDataModuleIb &db, EditSnapshot *snapshot) : m_db(db) {
    m_db.d->through = snapshot && snapshot->Active() ? snapshot->m_state : nullptr;
}

TDataModuleIb::WriteThrough::~WriteThrough() { m_db.d->through.reset(); }

bool TDataModuleIb::NotifyChange() { return ExecSQL(QStringLiteral("EXECUTE PROCEDURE PROC_UDELEJTE_REFRESH")).isEmpty(); }

int TDataModuleIb::GenId(const QString &generator) {
    int value = 0;
    Query(QStringLiteral("select GEN_ID(") + generator + QStringLiteral(",1) from rdb$database;"), nullptr,
          [&](const QList<FieldText> &r) { value = int(r.value(0).text.toDouble()); });
    return value;
}

QString TDataModuleIb::SaveBlob(const QString &procedure, int id, const QByteArray &content) {
    if (!d->db)
        return QStringLiteral("Database is not connected");
    d->endRead();
    isc_tr_handle tr = 0;
    QString error;
    std::shared_ptr<EditSnapshot::State> held;
    if (!d->beginWrite(&tr, held, &error))
        return error;
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD blobId{};
    auto rollback = [&]() {
        error = d->writeError(status);
        d->endWrite(held, error);
        ISC_STATUS_ARRAY s2;
        isc_rollback_transaction(s2, &tr);
        return error;
    };
    if (isc_create_blob2(status, &d->db, &tr, &blob, &blobId, 0, nullptr))
        return rollback();
    for (qsizetype off = 0; off < content.size(); off += 32000) {
        const auto len = static_cast<unsigned short>(std::min<qsizetype>(32000, content.size() - off));
        if (isc_put_segment(status, &blob, len, content.constData() + off))
            return rollback();
    }
    if (isc_close_blob(status, &blob))
        return rollback();
    isc_stmt_handle stmt = 0;
    const QByteArray sql = "EXECUTE PROCEDURE " + Win1250::encode(procedure) + "(?, ?)";
    if (isc_dsql_allocate_statement(status, &d->db, &stmt)
        || isc_dsql_prepare(status, &tr, &stmt, static_cast<unsigned short>(sql.size()), sql.constData(), kDialect, nullptr))
        return rollback();
    XSQLDA *in = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(2)));
    in->version = SQLDA_VERSION1;
    in->sqln = 2;
    ISC_LONG idValue = id;
    short noNull = 0;
    if (isc_dsql_describe_bind(status, &stmt, kDialect, in) || in->sqld != 2) {
        std::free(in);
        isc_dsql_free_statement(status, &stmt, DSQL_drop);
        return rollback();
    }
    in->sqlvar[0].sqltype = SQL_LONG + 1;
    in->sqlvar[0].sqlscale = 0;
    in->sqlvar[0].sqllen = 4;
    in->sqlvar[0].sqldata = reinterpret_cast<char *>(&idValue);
    in->sqlvar[0].sqlind = &noNull;
    in->sqlvar[1].sqltype = SQL_BLOB + 1;
    in->sqlvar[1].sqllen = sizeof(ISC_QUAD);
    in->sqlvar[1].sqldata = reinterpret_cast<char *>(&blobId);
    in->sqlvar[1].sqlind = &noNull;
    const ISC_STATUS rc = isc_dsql_execute(status, &tr, &stmt, kDialect, in);
    std::free(in);
    if (rc) {
        ISC_STATUS_ARRAY s2;
        isc_dsql_free_statement(s2, &stmt, DSQL_drop);
        return rollback();
    }
    isc_dsql_free_statement(status, &stmt, DSQL_drop);
    if (isc_commit_transaction(status, &tr))
        return rollback();
    return {};
}

QByteArray TDataModuleIb::LoadBlob(const QString &sql, const QString &field) {
    QByteArray result;
    int column = -1;
    bool first = true;
    Query(sql,
          [&](const QStringList &names) {
              for (int i = 0; i < names.size(); ++i)
                  if (names.at(i).compare(field, Qt::CaseInsensitive) == 0)
                      column = i;
          },
          [&](const QList<FieldText> &r) {
              if (first && column >= 0)
                  result = Win1250::encode(r.value(column).text);
              first = false;
          });
    return result;
}

QDateTime TDataModuleIb::ServerTime(double offsetDays) {
    QString text;
    Query(QStringLiteral("EXECUTE PROCEDURE VRAT_CAS_SERVERU"), nullptr,
          [&](const QList<FieldText> &r) { text = r.value(0).text; });
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("d.M.yyyy H:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text, QStringLiteral("d.M.yyyy")), QTime(0, 0));
    return dt.addMSecs(qint64(offsetDays * 86400000.0));
}

QString TDataModuleIb::ServerTimeText(double offsetDays) {
    return ServerTime(offsetDays).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

void TDataModuleIb::StartEventListener() {
    if (d->listener || !d->db)
        return;
    d->stopListening = false;
    d->eventBufferLength = isc_event_block(&d->eventBuffer, &d->resultBuffer, 1, kEventName);
    d->listener = QThread::create([this]() {
        Impl *impl = d.get();
        bool priming = true;
        while (!impl->stopListening) {
            ISC_STATUS_ARRAY status;
            impl->answered = 0;
            if (isc_que_events(status, &impl->db, &impl->eventId, static_cast<short>(impl->eventBufferLength),
                               impl->eventBuffer, &Impl::eventCallback, impl))
                break;
            impl->delivered.acquire();
            if (impl->stopListening) {
                // The engine answers a freshly queued request at once from its own delivery
                // thread. A cancel or a detach while that first answer is still on its way kills
                // the delivery thread (system_call_failed) and with it the program, so a stop that
                // came right after the connect waits for that answer first, and a moment more for
                // the delivery thread to leave our callback.
                if (priming) {
                    for (int waited = 0; impl->answered.load() == 0 && waited < 5000; waited += 2)
                        QThread::msleep(2);
                    QThread::msleep(20);
                }
                // Queueing and cancelling stay on this one thread: the client library is not safe
                // with one thread re-queueing while another cancels the same request.
                ISC_STATUS_ARRAY cancelStatus;
                isc_cancel_events(cancelStatus, &impl->db, &impl->eventId);
                break;
            }
            ISC_ULONG counts[20] = {0};
            {
                QMutexLocker lock(&impl->bufferMutex);
                isc_event_counts(counts, static_cast<short>(impl->eventBufferLength), impl->eventBuffer, impl->resultBuffer);
            }
            if (!priming && counts[0] > 0)
                QMetaObject::invokeMethod(this, &TDataModuleIb::databaseChanged, Qt::QueuedConnection);
            priming = false;
        }
    });
    d->listener->start();
}

void TDataModuleIb::StopEventListener() {
    if (!d->listener)
        return;
    d->stopListening = true;
    d->delivered.release();
    d->listener->wait();
    delete d->listener;
    d->listener = nullptr;
    d->eventId = 0;
    while (d->delivered.tryAcquire()) {
    }
    // A late delivery of the cancelled request checks the result buffer under the lock.
    QMutexLocker lock(&d->bufferMutex);
    isc_free(reinterpret_cast<ISC_SCHAR *>(d->eventBuffer));
    isc_free(reinterpret_cast<ISC_SCHAR *>(d->resultBuffer));
    d->eventBuffer = d->resultBuffer = nullptr;
}

QString TDataModuleIb::CreateDatabase(const QString &database, const QString &user, const QString &password) {
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    QString path = database;
    path.replace(QLatin1Char('\''), QLatin1String("''"));
    QString u = user, p = password;
    u.replace(QLatin1Char('\''), QLatin1String("''"));
    p.replace(QLatin1Char('\''), QLatin1String("''"));
    // The client turns USER and PASSWORD into a parameter block as well.
    QString error;
    if (dpb(user, password, &error).isEmpty())
        return error;
    const QByteArray sql = (QStringLiteral("CREATE DATABASE '") + path + QStringLiteral("' USER '") + u + QStringLiteral("' PASSWORD '") + p
                            + QStringLiteral("' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1250"))
                               .toLocal8Bit();
    if (sql.contains('\0'))
        return QStringLiteral("Cesta, jméno ani heslo nesmí obsahovat znak NUL.");
    QString refusal;
    switch (FirebirdEnvironment::createDatabase(database, sql, kDialect, &db, status, &refusal)) {
    case FirebirdEnvironment::Outcome::Refused: return refusal;
    case FirebirdEnvironment::Outcome::EngineError: return statusText(status);
    case FirebirdEnvironment::Outcome::Done: break;
    }
    isc_detach_database(status, &db);
    return {};
}

QString TDataModuleIb::SetForcedWrites(const QString &database, const QString &user, const QString &password, bool on) {
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    QString error;
    QByteArray params = dpb(user, password, &error);
    if (params.isEmpty())
        return error;
    params.append(char(isc_dpb_force_write));
    params.append(char(1));
    params.append(char(on ? 1 : 0));
    QString refusal;
    if (const auto outcome = FirebirdEnvironment::attachDatabase(database, params, &db, status, &refusal);
        outcome != FirebirdEnvironment::Outcome::Done)
        return outcome == FirebirdEnvironment::Outcome::Refused ? refusal : statusText(status);
    isc_detach_database(status, &db);
    return {};
}

QString TDataModuleIb::DropDatabase(const QString &database, const QString &user, const QString &password) {
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    QString error;
    const QByteArray params = dpb(user, password, &error);
    if (params.isEmpty())
        return error;
    QString refusal;
    if (const auto outcome = FirebirdEnvironment::attachDatabase(database, params, &db, status, &refusal);
        outcome != FirebirdEnvironment::Outcome::Done)
        return outcome == FirebirdEnvironment::Outcome::Refused ? refusal : statusText(status);
    if (isc_drop_database(status, &db))
        return statusText(status);
    return {};
}
