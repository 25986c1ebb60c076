#pragma once
#include <QByteArray>
#include <QString>

// Log-in passwords are compared after the Czech upper-casing, so log-in stays case-insensitive.
// They are stored as a salted, slow hash of the UTF-8 form of that upper-cased text:
//   "$pbkdf2-sha256u$<iterations>$<salt>$<hash>" (salt and hash in unpadded base64).
// Hashes of earlier versions ("$pbkdf2-sha256$…", of the Windows-1250 form) are still verified.
// An empty password stays empty: it means "no password" to the automatic log-in modes.
constexpr int kPasswordIterations = 600000;
QString HashPassword(const QString &typed);
bool IsPasswordHash(const QString &stored);
// Accepts the hash forms and, for databases of earlier versions, the password as typed.
bool VerifyPassword(const QString &stored, const QString &typed);
// True when a successful log-in should replace the stored form: typed text, the Windows-1250
// hash form, or fewer iterations than new hashes get.
bool PasswordNeedsRehash(const QString &stored);
// One derivation at the current cost whose result is thrown away: a log-in with an unknown
// name takes as long as one with a wrong password.
void DummyPasswordCheck(const QString &typed);
// The iteration count of new hashes; tests lower it to stay fast.
void SetPasswordIterations(int iterations);
int PasswordIterations();
// How many derivations this process has run: lets a test see that every refused log-in costs
// the same work without timing it.
quint64 PasswordDerivationCount();
// PBKDF2 with HMAC-SHA256 (RFC 8018).
QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length);
// The statement as it may be shown in an error message: the stored password (hash or, from an
// earlier version, the typed text) written as ***.
QString WithoutPassword(const QString &statement, const QString &storedPassword);
// Longest text HashPassword produces, for the width of the password column.
int PasswordHashLength();

class TSQLDATA;
// Databases of earlier versions keep passwords in a narrower column than the hash needs; widen
// it (a wider text column loses nothing). Returns the server's error, empty when wide enough.
QString EnsurePasswordColumnWidth(TSQLDATA &db);

// MD5 (RFC 1321) of the Windows-1250 bytes of the text.
QByteArray Md5Bytes(const QString &text);
QString Md5Hex(const QString &text);

// The password generator: MD5 of trimmed address followed by trimmed master password as 32
// lower-case hexadecimal digits, and the part of it from position `from` (1-based) of `length`.
struct GeneratedPassword {
    QString full;
    QString shortened;
};
GeneratedPassword GeneratePassword(const QString &address, const QString &master, int from, int length);
// The host part of an address: protocol, user, password, port, path and parameters removed.
QString AddressHost(const QString &address);
