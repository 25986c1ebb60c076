/*
 * Runs the "!" commands of the expression language. run drops the leading character, and parse
 * splits the rest into an upper-cased name and its arguments. The name is then looked up in a
 * table built once on first use. Each table entry pairs a handler with a flag for commands that
 * reach files or the clipboard, and those run only when the caller is the calculator. A handler
 * reads its arguments through Call, which asks the engine to evaluate unquoted non-numeric
 * arguments. A handler reports failure by setting Call::error, which run turns into a message, the
 * returned error code and a result of 0.
 */
#include "expressioncommands.h"
#include "identifierchecks.h"

#include "data/prompt.h"
#include "text/czechcase.h"
#include "text/win1250.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace {

// The arguments of one command as handlers see them. error stays 0 on success, and any other value
// makes run discard the handler's result.
struct Call {
    ExpressionEngine &engine;
    QString name;
    QStringList args;
    QList<bool> quoted;
    int error = 0;

    // A missing argument reads as an empty string, so handlers need no bounds checks.
    QString text(int i) const { return i < args.size() ? args.at(i) : QString(); }
    // A literal number is returned as is, and an empty or quoted argument that is no number counts
    // as 0. Only the rest go to the engine: for example "2.5" gives 2.5 and a quoted "abc" gives
    // 0.
    double number(int i) {
        if (i >= args.size())
            return 0.0;
        const QString a = args.at(i).trimmed();
        bool ok = false;
        const double v = a.toDouble(&ok);
        if (ok || a.isEmpty() || quoted.value(i))
            return ok ? v : 0.0;
        // A register or a small calculation written as an argument.
        int e = 0;
        // An evaluation error yields 0 instead of failing the command.
        const double r = engine.evaluateStatementPure(a, &e);
        return e ? 0.0 : r;
    }
    // Truncates toward zero: 3.9 gives 3 and -3.9 gives -3.
    qint64 whole(int i) { return qint64(std::trunc(number(i))); }
};

// Windows attribute bits of a file, as formulas written for the system expect them.
int attributeBits(const QFileInfo &fi) {
    // A writable, visible regular file gives 0x20 (32), and a read-only hidden directory gives
    // 0x01 | 0x02 | 0x10 (19).
    int bits = 0;
    if (!fi.isWritable())
        bits |= 0x01;
    if (fi.isHidden())
        bits |= 0x02;
    if (fi.isDir())
        bits |= 0x10;
    else
        bits |= 0x20;
    return bits;
}

double fileNameCount(Call &c) {
    const QFileInfo mask(c.text(0));
    const int attributes = int(c.whole(1));
    QDir dir = mask.dir();
    QDir::Filters filters = QDir::Files;
    if (attributes & 0x10)
        filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    if (attributes & 0x02)
        filters |= QDir::Hidden;
    return double(dir.entryList(QStringList{mask.fileName()}, filters).size());
}

// Returns 0 when the file cannot be opened or the needle is empty. The text from Win1250::decode
// is searched line by line, so a needle never matches across a line break. A third argument of 0
// returns 1 at the first hit, and anything else returns the total count.
double searchContent(Call &c) {
    QFile f(c.text(0));
    if (!f.open(QIODevice::ReadOnly))
        return 0.0;
    const QString needle = c.text(1);
    const bool countAll = c.number(2) != 0;
    if (needle.isEmpty())
        return 0.0;
    const QStringList lines = Win1250::decode(f.readAll()).split(QLatin1Char('\n'));
    qint64 count = 0;
    for (QString line : lines) {
        // A line ending in "\r\n" loses its carriage return so it cannot be part of a match.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qint64 n = line.count(needle);
        if (n && !countAll)
            return 1.0;
        count += n;
    }
    return double(count);
}

// Replaces occurrences of one byte string with another of the same length, up to the count in the
// fourth argument, and returns how many were replaced.
double replaceBytes(Call &c) {
    const QByteArray from = Win1250::encode(c.text(1));
    const QByteArray to = Win1250::encode(c.text(2));
    const qint64 limit = c.whole(3);
    QFile f(c.text(0));
    // Equal lengths keep the file's size, so writing the buffer back from offset 0 overwrites
    // every byte and leaves none stale at the end.
    if (from.size() != to.size() || from.isEmpty() || !f.open(QIODevice::ReadWrite))
        return 0.0;
    QByteArray data = f.readAll();
    qint64 done = 0;
    qsizetype pos = 0;
    // The search resumes after the inserted bytes, so replaced text is not scanned again: "aaa"
    // with "aa"→"bb" gives "bba" and one replacement. A limit of 0 or less replaces nothing.
    while (done < limit && (pos = data.indexOf(from, pos)) >= 0) {
        data.replace(pos, from.size(), to);
        pos += to.size();
        ++done;
    }
    // The file is left untouched when nothing matched.
    if (done) {
        f.seek(0);
        f.write(data);
    }
    return double(done);
}

// Appends one line "date time text\r\n" encoded with Win1250::encode. Unlike most handlers it
// returns 0 on success, and 1 when the file cannot be opened or written.
double writeLog(Call &c) {
    QFile f(c.text(0));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1.0;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss")) +
                         QLatin1Char(' ') + c.text(1) + QStringLiteral("\r\n");
    return f.write(Win1250::encode(line)) < 0 ? 1.0 : 0.0;
}

// Kinds 3 and 4 show arguments 3 to 5 as three lines of an information or error message and return
// 1. Kind 5 asks with arguments 2 to 4 and returns 1 for yes, 0 otherwise. Any other kind is a
// command error.
double dialog(Call &c) {
    const qint64 kind = c.whole(0);
    auto lines = [&c](int first) {
        return QStringList{c.text(first), c.text(first + 1), c.text(first + 2)}.join(QLatin1Char('\n'));
    };
    switch (kind) {
    case 3:
        prompt().message(lines(3), Prompt::Kind::Information);
        return 1.0;
    case 4:
        prompt().message(lines(3), Prompt::Kind::Error);
        return 1.0;
    case 5:
        return prompt().ask(lines(2)) ? 1.0 : 0.0;
    default:
        c.error = 1;
        return 0.0;
    }
}

// Checks the second argument by the kind given in the first: 1 uses IsValidIco, 2 uses
// IsValidBirthNumber, 3 accepts either, and 4 uses IsValidDic with the fourth argument. Kind 5
// works like 4 but also accepts the non-payer texts. A kind outside 1–5 returns 0 without an
// error.
double test(Call &c) {
    const qint64 kind = c.whole(0);
    const QString value = c.text(1);
    const bool emptyAllowed = c.number(2) != 0;
    const QString second = c.text(3);
    if (kind < 1 || kind > 5)
        return 0.0;
    // A non-zero third argument lets a blank value pass for every kind.
    if (emptyAllowed && value.trimmed().isEmpty())
        return 1.0;
    switch (kind) {
    case 1: return IsValidIco(value) ? 1.0 : 0.0;
    case 2: return IsValidBirthNumber(value) ? 1.0 : 0.0;
    case 3: return IsValidIco(value) || IsValidBirthNumber(value) ? 1.0 : 0.0;
    case 4: return IsValidDic(value, second) ? 1.0 : 0.0;
    default:
        if (ExpressionCommands::nonPayerTexts().contains(CzechLowerCase(value.trimmed())))
            return 1.0;
        return IsValidDic(value, second) ? 1.0 : 0.0;
    }
}

// The first argument picks the operation, and the second gives the count n of values read from
// argument 2 onward into x[1]…. An n above 10 is an error.
double matSpec(Call &c) {
    const qint64 mode = c.whole(0);
    const qint64 n = c.whole(1);
    if (n > 10) {
        c.error = 1;
        return 0.0;
    }
    // Only x[1] to x[9] are filled from arguments; the rest stay 0.
    double x[11] = {};
    for (int i = 1; i <= 9; ++i)
        x[i] = c.number(i + 1);
    switch (mode) {
    case 1:
    case 2: {
        // Modes 1 and 2 give the maximum or the minimum of x[1]…x[n]. With n of 1 or less the
        // result is x[1].
        double r = x[1];
        for (qint64 i = 2; i <= n; ++i)
            r = mode == 1 ? qMax(r, x[i]) : qMin(r, x[i]);
        return r;
    }
    case 3:
    case 4: {
        bool any = false, every = true;
        // Modes 3 and 4 test x[1] against the ranges [x[2],x[3]], [x[4],x[5]] and so on: mode 3
        // needs any range to hold it, mode 4 needs all of them. With n 5 and x 4,1,5,6,9, the
        // value 4 lies in 1–5 but not in 6–9, so mode 3 gives 1 and mode 4 gives 0. With n of 2 or
        // less no range is checked, so mode 3 gives 0 and mode 4 gives 1.
        for (qint64 i = 2; i < n; i += 2) {
            const bool inside = x[1] >= x[i] && x[1] <= x[i + 1];
            any = any || inside;
            every = every && inside;
        }
        return (mode == 3 ? any : every) ? 1.0 : 0.0;
    }
    // Mode 5 returns 1 when x[1] equals any of x[2]…x[n].
    case 5:
        for (qint64 i = 2; i <= n; ++i)
            if (x[1] == x[i])
                return 1.0;
        return 0.0;
    default:
        return 0.0;
    }
}

using Handler = std::function<double(Call &)>;

struct Command {
    Handler run;
    bool touchesSystem = false;  // files, the clipboard: never from a stored formula
};

// Builds the name→command table. Names are stored upper-case to match the upper-cased name from
// parse.
QHash<QString, Command> buildCommands() {
    QHash<QString, Command> t;
    // Only the third argument flags a command as touching the system. The default false lets a
    // command run from stored formulas.
    auto add = [&t](const char *name, Handler h, bool system = false) { t.insert(QLatin1String(name), {h, system}); };
    add("ORD", [](Call &c) {
        const QByteArray b = Win1250::encode(c.text(0));
        // The first byte after encoding, read unsigned, so the result lies in 0–255. An empty text
        // gives 0.
        return b.isEmpty() ? 0.0 : double(quint8(b.at(0)));
    });
    add("MOD", [](Call &c) {
        const qint64 a = c.whole(0), b = c.whole(1);
        // The C++ remainder keeps the dividend's sign, so MOD(-7,2) gives -1 and DIV(-7,2) gives
        // -3. A divisor of 0 gives 0, not an error.
        return b == 0 ? 0.0 : double(a % b);
    });
    add("DIV", [](Call &c) {
        const qint64 a = c.whole(0), b = c.whole(1);
        return b == 0 ? 0.0 : double(a / b);
    });
    add("TEST", test);
    add("DIALOG", dialog);
    add("EXEC", [](Call &) { return -999.0; });
    // Accepted without effect, returning 0.
    for (const char *n : {"NET_PRIHLASEN", "NET_POSLI_HLASKU", "WRITELN", "CLS", "MKD", "CALL", "JUMP", "JUMP_NAV",
                          "JUMP_BE", "JUMP_END", "JUMP_REPEAT", "NAV", "END", "BEGIN", "REPEAT", "ENDPROC", "GOTO",
                          "TWRITE", "TWRITELN"})
        add(n, [](Call &) { return 0.0; });
    // Accepted without effect, returning 1.
    for (const char *n : {"SET", "QSET", "CHR", "KONVERZE", "ID_POLE", "FILE_JMENO", "FILE_TMP_JM", "RET_MAT"})
        add(n, [](Call &) { return 1.0; });
    add("PREVOD", [](Call &c) {
        const qint64 kind = c.whole(0);
        if (kind >= 401 && kind <= 410)
            return 1.0;
        c.error = 1;
        return 0.0;
    });
    // These set an error, so run reports it and returns 0 despite the 1 returned here.
    for (const char *n : {"TCLOSE", "TEOF", "TEOLN", "TREAD", "TREADLN"})
        add(n, [](Call &c) {
            c.error = 1;  // no text file is ever open
            return 1.0;
        });
    add("MAT_SPEC", matSpec);

    // Every command from here on is flagged, so a stored formula calling one fails with
    // NotFromFormula before the handler runs.
    add("FILE_EXIST", [](Call &c) { return QFileInfo(c.text(0)).isFile() ? 1.0 : 0.0; }, true);
    add("FILE_JMENO_POCET", fileNameCount, true);
    add("FILE_HLEDEJ_OBSAH", searchContent, true);
    add("FILE_NAHRAD", replaceBytes, true);
    add("FILE_DELETE", [](Call &c) { return QFile::remove(c.text(0)) ? 1.0 : 0.0; }, true);
    add("GET_FILE_SIZE", [](Call &c) {
        const QFileInfo fi(c.text(0));
        // A missing path and an empty file both give 0.
        return fi.exists() ? double(fi.size()) : 0.0;
    }, true);
    add("GET_FILE_ATTRIBUT", [](Call &c) {
        const QFileInfo fi(c.text(0));
        return fi.exists() ? double(attributeBits(fi)) : 0.0;
    }, true);
    add("VYTVOR_PROTOKOL", writeLog, true);
    // The clipboard transfers of the old system are not available; they say so by their code.
    add("SOUB_DO_WINCLIP", [](Call &c) {
        // The error depends only on whether the path names an existing file; nothing is copied.
        c.error = QFileInfo(c.text(0)).isFile() ? 9 : 2;
        return 0.0;
    }, true);
    for (const char *n : {"WINCLIP_DO_SOUB", "WINCLIP_DELETE"})
        add(n, [](Call &c) {
            c.error = 9;
            return 0.0;
        }, true);
    return t;
}

const QHash<QString, Command> &commands() {
    // Initialized once on the first call; the language guarantees a single initialization even
    // when first calls run concurrently.
    static const QHash<QString, Command> t = buildCommands();
    return t;
}

}  // namespace

// These texts are compared with a trimmed value after CzechLowerCase, so they must stay
// lower-case.
const QStringList &ExpressionCommands::nonPayerTexts() {
    static const QStringList texts{QStringLiteral("neplátce"), QStringLiteral("neplátce dph")};
    return texts;
}

// Splits a command such as NAME(a,"b,c",d) into the trimmed, upper-cased name and the arguments a,
// b,c (quotes dropped) and d. Without "(" the whole text is the name and there are no arguments.
// Without a ")" after the "(" the arguments run to the end of the text.
bool ExpressionCommands::parse(const QString &command, QString *name, QStringList *args, QList<bool> *quoted) {
    args->clear();
    quoted->clear();
    const int open = command.indexOf(QLatin1Char('('));
    *name = (open < 0 ? command : command.left(open)).trimmed().toUpper();
    if (open < 0)
        return true;
    int close = command.lastIndexOf(QLatin1Char(')'));
    if (close < open)
        close = command.size();
    const QString inner = command.mid(open + 1, close - open - 1);
    // Empty or blank parentheses give no arguments, not one empty argument.
    if (inner.trimmed().isEmpty())
        return true;
    QString current;
    bool inQuotes = false, wasQuoted = false;
    for (const QChar ch : inner) {
        // A quote character toggles the quoted state and is dropped, so commas inside quotes stay
        // part of the argument.
        if (ch == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            wasQuoted = true;
            continue;
        }
        // An argument that contained a quote keeps its spaces, including those outside the quotes;
        // other arguments are trimmed.
        if (ch == QLatin1Char(',') && !inQuotes) {
            *args << (wasQuoted ? current : current.trimmed());
            *quoted << wasQuoted;
            current.clear();
            wasQuoted = false;
            continue;
        }
        current += ch;
    }
    *args << (wasQuoted ? current : current.trimmed());
    *quoted << wasQuoted;
    // The arguments are filled even when there are more than 24; only the result tells the caller
    // to reject them.
    return args->size() <= 24;
}

// Order matters here. An unknown name is reported as BadToken before the argument-count and caller
// checks, and either of those checks sets an error that keeps the handler from running.
double ExpressionCommands::run(ExpressionEngine &engine, const QString &line, ExpressionCaller caller, int *error) {
    *error = 0;
    const QString command = line.mid(1).trimmed();  // without "!"
    Call call{engine, {}, {}, {}, 0};
    const bool ok = parse(command, &call.name, &call.args, &call.quoted);
    const auto it = commands().constFind(call.name);
    if (it == commands().constEnd()) {
        prompt().message(QStringLiteral("Neznámý příkaz\n") + line, Prompt::Kind::Error);
        *error = ExpressionError::BadToken;
        return 0.0;
    }
    if (!ok) {
        call.error = 1;  // more than 24 arguments
    } else if (it->touchesSystem && caller != ExpressionCaller::Calculator) {
        // A formula from the shared database runs on every station; it may not touch files.
        call.error = ExpressionError::NotFromFormula;
    }
    double value = 0.0;
    if (!call.error)
        value = it->run(call);
    // An error set by the handler is reported the same way as those set above, and the result is
    // then 0 whatever the handler returned.
    if (call.error) {
        prompt().message(QStringLiteral("CHYBA PŘI VÝPOČTU :") + QString::number(call.error) + QLatin1Char('\n') + line,
                         Prompt::Kind::Error);
        *error = call.error;
        return 0.0;
    }
    return value;
}
