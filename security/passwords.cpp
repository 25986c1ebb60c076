/*
 * Stores passwords as "prefix iterations$salt$hash" built with PBKDF2-SHA256 over the Czech
 * upper-cased password, checks those and older plain stored values, tells when a stored value
 * should be hashed again and widens the column that holds it. The iteration count in g_iterations
 * is shared by the whole process and serves both for new hashes and as the rehash threshold;
 * g_derivations counts every derivation, dummy checks included. Also derives MD5-based generated
 * passwords and cuts the host out of an address.
 */
#include "passwords.h"

#include "data/sqldata.h"
#include "data/sqltext.h"
#include "text/czechcase.h"
#include "text/win1250.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <atomic>

namespace {
// "$pbkdf2-sha256$": the Windows-1250 bytes of the upper-cased password, as earlier versions
// stored it (characters outside the code page became "?"); verified, never written any more.
const QString kLegacyPrefix = QStringLiteral("$pbkdf2-sha256$");
// "$pbkdf2-sha256u$": the UTF-8 bytes, so every character counts.
const QString kPrefix = QStringLiteral("$pbkdf2-sha256u$");
// Base64 without padding makes 12 salt bytes 16 characters and 24 hash bytes 32 characters.
constexpr int kSaltBytes = 12;
constexpr int kHashBytes = 24;
// Upper bound for both stored counts in parse and the setting in SetPasswordIterations.
constexpr int kMaxIterations = 10000000;
int g_iterations = kPasswordIterations;
std::atomic<quint64> g_derivations{0};

constexpr auto kB64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

struct StoredHash {
    bool valid = false;
    bool legacy = false;
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// A stored value is valid only with a known prefix, exactly three '$'-separated parts, an
// iteration count from 1 to kMaxIterations and a non-empty hash; "$pbkdf2-sha256u$1000$abc$def"
// splits into "1000", "abc" and "def". An empty salt is accepted.
StoredHash parse(const QString &stored) {
    StoredHash h;
    QString rest;
    if (stored.startsWith(kPrefix)) {
        rest = stored.mid(kPrefix.size());
    } else if (stored.startsWith(kLegacyPrefix)) {
        rest = stored.mid(kLegacyPrefix.size());
        h.legacy = true;
    } else {
        return h;
    }
    const QStringList parts = rest.split(QLatin1Char('$'));
    if (parts.size() != 3)
        return h;
    bool ok = false;
    h.iterations = parts.at(0).toInt(&ok);
    if (!ok || h.iterations < 1 || h.iterations > kMaxIterations)
        return h;
    h.salt = QByteArray::fromBase64(parts.at(1).toLatin1(), kB64);
    h.hash = QByteArray::fromBase64(parts.at(2).toLatin1(), kB64);
    h.valid = !h.hash.isEmpty();
    return h;
}

// Both forms hash the upper-cased text, so passwords do not depend on letter case; only the byte
// encoding differs.
QByteArray key(const QString &typed, bool legacy) {
    const QString upper = CzechUpperCase(typed);
    return legacy ? Win1250::encode(upper) : upper.toUtf8();
}

// Always writes the current prefix, so a rehash also turns a legacy value into the UTF-8 form.
QString compose(int iterations, const QByteArray &salt, const QByteArray &hash) {
    return kPrefix + QString::number(iterations) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64(kB64)) + QLatin1Char('$')
           + QString::fromLatin1(hash.toBase64(kB64));
}
}

QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length) {
    g_derivations.fetch_add(1, std::memory_order_relaxed);
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt, iterations, quint64(length));
}

quint64 PasswordDerivationCount() { return g_derivations.load(std::memory_order_relaxed); }

// Clamps into 1 to kMaxIterations; 0 becomes 1.
void SetPasswordIterations(int iterations) { g_iterations = qBound(1, iterations, kMaxIterations); }
int PasswordIterations() { return g_iterations; }

QString HashPassword(const QString &typed) {
    // An empty password is stored as an empty string, not hashed.
    if (typed.isEmpty())
        return {};
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return compose(g_iterations, salt, Pbkdf2Sha256(key(typed, false), salt, g_iterations, kHashBytes));
}

QString WithoutPassword(const QString &statement, const QString &storedPassword) {
    if (storedPassword.isEmpty())
        return statement;
    // Masks the password as it appears quoted inside the SQL text.
    return QString(statement).replace(QuoteStr(storedPassword), QStringLiteral("***"));
}

// 16 prefix characters, 8 digits for the largest count, '$', 16 salt characters, '$' and 32 hash
// characters: 74 in all.
int PasswordHashLength() { return int(kPrefix.size()) + 8 + 1 + (kSaltBytes * 4 + 2) / 3 + 1 + (kHashBytes * 4 + 2) / 3; }

bool IsPasswordHash(const QString &stored) { return stored.startsWith(kPrefix) || stored.startsWith(kLegacyPrefix); }

bool VerifyPassword(const QString &stored, const QString &typed) {
    if (!IsPasswordHash(stored))
        return CzechUpperCase(stored) == CzechUpperCase(typed);
    const StoredHash h = parse(stored);
    if (!h.valid)
        return false;
    // The derived key has the stored hash's length, so hashes of any size can be compared.
    const QByteArray got = Pbkdf2Sha256(key(typed, h.legacy), h.salt, h.iterations, int(h.hash.size()));
    // Compare without an early exit.
    int diff = got.size() == h.hash.size() ? 0 : 1;
    for (qsizetype i = 0; i < qMin(got.size(), h.hash.size()); ++i)
        diff |= got[i] ^ h.hash[i];
    return diff == 0;
}

void DummyPasswordCheck(const QString &typed) {
    // A fixed salt: only the time of the derivation matters, not its result.
    static const QByteArray salt(kSaltBytes, 'z');
    const QByteArray unused = Pbkdf2Sha256(key(typed, false), salt, g_iterations, kHashBytes);
    Q_UNUSED(unused);
}

bool PasswordNeedsRehash(const QString &stored) {
    // An empty stored password stays empty; a plain stored value fails parse and is therefore
    // rehashed.
    if (stored.isEmpty())
        return false;
    const StoredHash h = parse(stored);
    return !h.valid || h.legacy || h.iterations < g_iterations;
}

QString EnsurePasswordColumnWidth(TSQLDATA &db) {
    const int width = db.SelectInt(QStringLiteral(
        "select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
        "where r.RDB$RELATION_NAME = 'UZIVATEL' and r.RDB$FIELD_NAME = 'HESLO'"));
    // A width of 0 (column length not found) or one already wide enough changes nothing and
    // returns no error.
    if (width == 0 || width >= PasswordHashLength())
        return {};
    return db.ExecSQL(QStringLiteral("ALTER TABLE UZIVATEL ALTER COLUMN HESLO TYPE VARCHAR(100)"));
}

// The MD5 runs over the Windows-1250 bytes of the text.
QByteArray Md5Bytes(const QString &text) { return QCryptographicHash::hash(Win1250::encode(text), QCryptographicHash::Md5); }

QString Md5Hex(const QString &text) { return QString::fromLatin1(Md5Bytes(text).toHex()); }

GeneratedPassword GeneratePassword(const QString &address, const QString &master, int from, int length) {
    GeneratedPassword g;
    g.full = Md5Hex(address.trimmed() + master.trimmed());
    // from is 1-based and values below 1 count as 1; mid clips the length, so from 3 and length 8
    // take characters 3 to 10 of the 32 hex digits.
    g.shortened = g.full.mid(qMax(1, from) - 1, qMax(0, length));
    return g;
}

QString AddressHost(const QString &address) {
    QString s = address.trimmed();
    const qsizetype scheme = s.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        s = s.mid(scheme + 3);
    const qsizetype cut = s.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (cut >= 0)
        s = s.left(cut);
    const qsizetype at = s.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        s = s.mid(at + 1);
    // A host in brackets is not cut at a colon, since its own colons would split it.
    if (!s.startsWith(QLatin1Char('['))) {
        const qsizetype colon = s.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            s = s.left(colon);
    }
    return s;
}
