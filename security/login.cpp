/*
 * Picks the user who logs in, checks names and passwords against table uzivatel, fills Session for
 * that user and keeps the prihlasen flag and heartbeat timestamp that mark a logged-in station. A
 * login goes through ChooseUser or LoginWithDialog, either of which ends in AfterLogin on success;
 * ClaimLogin then marks the user's row, Heartbeat refreshes it and releases users whose timestamp
 * has gone stale, and Logout clears the flag. Database writes return error strings, which are
 * shown with the failed statement.
 */
#include "login.h"

#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "text/czechcase.h"
#include "localisation/langtext.h"
#include "passwords.h"

namespace {
// Shows the failed statement on one line and the database error below it.
void showWriteError(const QString &statement, const QString &error) {
    prompt().message(statement + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
}
}

// Mode 0 logs in the only account with login rights when its password is blank; mode 1 logs in the
// account whose login matches the system user name case-insensitively with an empty password; mode
// 2 always asks; any other mode ends. The system name is offered as the name to prefill in every
// case.
LoginService::ChooseResult LoginService::ChooseUser(int mode, const QString &systemUserName, const QString &defaultGroupName) {
    ChooseResult r;
    r.prefillName = systemUserName;
    switch (mode) {
    case 0: {
        r.choice = Choice::ShowDialog;
        // Exactly one account must have login rights; otherwise text 1037 is shown with its %s
        // turned into a line break and the dialog is asked for.
        if (m_db.SelectInt(QStringLiteral("Select count(*) from uzivatel where pravo_prihlaseni=1")) != 1) {
            prompt().message(LangText(1037).replace(QStringLiteral("%s"), QStringLiteral("\r\n")), Prompt::Kind::Error);
            return r;
        }
        const QString password = m_db.SelectStr(QStringLiteral("Select FIRST 1 heslo from uzivatel where pravo_prihlaseni=1"));
        // A password made only of spaces counts as blank; any other password needs the dialog.
        if (!password.trimmed().isEmpty())
            return r;
        r.userId = m_db.SelectInt(QStringLiteral("Select FIRST 1 uzivatel_id from uzivatel where pravo_prihlaseni=1"));
        break;
    }
    case 1: {
        r.choice = Choice::ShowDialog;
        const QString w = QuoteStr(systemUserName);
        const QString where = QStringLiteral(" from uzivatel where (pravo_prihlaseni=1) and (upper(login)=upper(%1) and (heslo=\"\"));").arg(w);
        // An empty system name or no matching passwordless account falls back to the dialog.
        if (systemUserName.isEmpty() || m_db.SelectInt(QStringLiteral("Select count(*)") + where) == 0)
            return r;
        r.userId = m_db.SelectInt(QStringLiteral("Select uzivatel_id") + where);
        break;
    }
    case 2:
        r.choice = Choice::ShowDialog;
        return r;
    default:
        r.choice = Choice::End;
        return r;
    }
    // A non-positive id from either automatic mode also falls back to the dialog instead of
    // logging in.
    if (r.userId <= 0) {
        r.choice = Choice::ShowDialog;
        return r;
    }
    r.choice = Choice::Done;
    AfterLogin(r.userId, defaultGroupName);
    return r;
}

LoginService::CheckResult LoginService::CheckCredentials(const QString &name, const QString &password, int *userId) {
    // Names only: the passwords of the other accounts never leave the database.
    TMKDATASET users;
    m_db.FillDataset(QStringLiteral("Select uzivatel_id,login from uzivatel;"), users);
    // Names are compared after Czech upper-casing; rows are numbered from 1, and when several
    // logins match, the last row wins.
    const QString wanted = CzechUpperCase(name);
    int id = 0;
    for (int row = 1; row <= users.RecordCount(); ++row)
        if (CzechUpperCase(users.Value(row, 2)) == wanted)
            id = users.Value(row, 1).toInt();
    TMKDATASET account;
    if (id != 0)
        m_db.FillDataset(QStringLiteral("Select heslo,pravo_prihlaseni from uzivatel where uzivatel_id=%1;").arg(id), account);
    if (account.RecordCount() < 1) {
        // As slow as a wrong password, so the answer's time does not tell which names exist.
        DummyPasswordCheck(password);
        return CheckResult::WrongNameOrPassword;
    }
    const QString stored = account.Value(1, 1);
    // The password is checked before the login right, so NoLoginRight is only reported to someone
    // who typed the right password.
    if (!VerifyPassword(stored, password))
        return CheckResult::WrongNameOrPassword;
    if (account.Value(1, 2).trimmed() != QLatin1String("1"))
        return CheckResult::NoLoginRight;
    // A plain, legacy or under-iterated stored value is replaced by a fresh hash after a
    // successful check; the column is widened first so the hash fits, and a failed update is shown
    // with the hash masked but does not stop the login.
    if (PasswordNeedsRehash(stored)) {
        EnsurePasswordColumnWidth(m_db);
        const QString hash = HashPassword(password);
        const QString sql = QStringLiteral("update uzivatel set heslo=%1 where uzivatel_id=%2").arg(QuoteStr(hash), QString::number(id));
        const QString error = m_db.ExecSQL(sql);
        if (!error.isEmpty())
            showWriteError(WithoutPassword(sql, hash), error);
    }
    if (userId)
        *userId = id;
    return CheckResult::Ok;
}

bool LoginService::LoginWithDialog(const QString &name, const QString &password, const QString &defaultGroupName) {
    int id = 0;
    // Every failure gives the same message (text 1036), whether the name, the password or the
    // login right was wrong.
    if (CheckCredentials(name, password, &id) != CheckResult::Ok) {
        prompt().message(LangText(1036), Prompt::Kind::Error);
        return false;
    }
    AfterLogin(id, defaultGroupName);
    return true;
}

// Clears Session, then sets the user, the group ids, the default group and the administrator flag.
// The default group is the group named defaultGroupName, else the group whose popis equals the
// user's popis ignoring case, else the first group membership, else 0; for example, with an empty
// name and no matching popis but memberships 4,7, group 4 is chosen.
LoginService::UserInfo LoginService::AfterLogin(int userId, const QString &defaultGroupName) {
    Session::clear();
    Session::setCurrentUserId(userId);
    QList<int> groups;
    const QString list = m_db.SelectColumn(
        QStringLiteral("Select uzivskupina_id from spoj_uzivatel_uzivskupina where uzivatel_id=%1").arg(userId), QStringLiteral(","));
    for (const QString &g : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        groups << g.trimmed().toInt();
    Session::setGroups(groups);

    int group = 0;
    if (!defaultGroupName.trimmed().isEmpty())
        group = m_db.SelectInt(QStringLiteral("Select uzivskupina_id from uzivskupina where popis=%1;").arg(QuoteStr(defaultGroupName)));
    if (group == 0)
        group = m_db.SelectInt(QStringLiteral("Select uzivskupina_id from uzivatel,uzivskupina where"
                                              "(uzivatel.uzivatel_id=%1) and (upper(uzivatel.popis)=upper(uzivskupina.popis))")
                                   .arg(userId));
    if (group == 0 && !groups.isEmpty())
        group = groups.first();
    Session::setDefaultGroupId(group);

    TMKDATASET user;
    m_db.FillDataset(QStringLiteral("Select * from uzivatel where uzivatel_id=%1").arg(userId), user);
    // Reset first, so a missing user row leaves default values instead of those of the previous
    // user.
    m_info = UserInfo{};
    if (user.RecordCount() >= 1) {
        m_info.administrator = user.ValueByName(1, QStringLiteral("ADMINISTRATOR")).trimmed() == QLatin1String("1");
        m_info.lastAlarmDate = user.ValueByName(1, QStringLiteral("ALARM_POSL_DATUM"));
        m_info.lastAlarmTime = user.ValueByName(1, QStringLiteral("ALARM_POSL_CAS"));
    }
    Session::setAdministrator(m_info.administrator);
    return m_info;
}

bool LoginService::ClaimLogin(int netWaitMinutes) {
    const int user = Session::currentUserId();
    // Stale logins are released before the check, so this user's own flag left by a station that
    // stopped answering does not block the claim.
    Heartbeat(false, netWaitMinutes);
    if (m_db.SelectInt(QStringLiteral("select prihlasen from uzivatel where uzivatel_id=%1").arg(user)) != 0)
        return false;
    // The condition makes the claim atomic: of two stations claiming at once, the row count
    // tells the loser that the other one was first.
    const QString sql = QStringLiteral("update uzivatel set prihlasen=1 where uzivatel_id=%1 and (prihlasen=0 or prihlasen is null)").arg(user);
    int rows = 0;
    const QString error = m_db.ExecSQLCount(sql, &rows);
    if (!error.isEmpty()) {
        showWriteError(sql, error);
        return false;
    }
    if (rows != 1)
        return false;
    Heartbeat(true, netWaitMinutes);
    m_db.NotifyChange();
    return true;
}

void LoginService::Heartbeat(bool refreshOwn, int netWaitMinutes) {
    if (refreshOwn) {
        // Sets the flag again with the server's current time, which is what keeps this station
        // from being seen as stale.
        const QString sql = QStringLiteral("update uzivatel set prihlasen=1, zivot_timestamp=%1 where uzivatel_id=%2")
                                .arg(QStringLiteral("CURRENT_TIMESTAMP"))
                                .arg(Session::currentUserId());
        const QString error = m_db.ExecSQL(sql);
        if (!error.isEmpty())
            showWriteError(sql, error);
    }
    // The cutoff is server time minus netWaitMinutes as a fraction of a day: 15 minutes gives
    // 15/1440, about 0.0104 days back; flagged users older than that are released.
    const QString cutoff = m_db.ServerTimeText(-(double(netWaitMinutes) / 1440.0));
    const QString find = QStringLiteral("Select FIRST 1 uzivatel_id from uzivatel where (prihlasen<>0) and (zivot_timestamp<\"%1\") ;").arg(cutoff);
    // Each pass releases one user; the bound only guards against a write that changes nothing.
    const int limit = m_db.SelectInt(QStringLiteral("Select count(*) from uzivatel")) + 1;
    for (int pass = 0; pass < limit; ++pass) {
        const int dead = m_db.SelectInt(find);
        if (dead == 0)
            break;
        // One transaction: a user logged out with his record locks left behind would keep
        // those records locked for good.
        const QStringList batch{QStringLiteral("update uzivatel set prihlasen=0 where (uzivatel_id=%1)").arg(dead),
                                QStringLiteral("DELETE FROM MISTA where UZIVATEL_ID=") + QuoteSingle(QString::number(dead))};
        const QString error = m_db.ExecSQLList(batch);
        // On an error the loop stops, since the same user would be found again on the next pass.
        if (!error.isEmpty()) {
            showWriteError(batch.first(), error);
            break;
        }
    }
}

void LoginService::Logout() {
    // Clears the flag of the current user; the change is announced even when the write failed.
    const QString sql = QStringLiteral("update uzivatel set prihlasen=%1 where uzivatel_id=%2").arg(0).arg(Session::currentUserId());
    const QString error = m_db.ExecSQL(sql);
    if (!error.isEmpty())
        showWriteError(sql, error);
    m_db.NotifyChange();
}
