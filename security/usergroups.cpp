/*
 * Builds and runs the SQL that creates, loads, saves and deletes users and user groups, and their
 * membership rows in spoj_uzivatel_uzivskupina. The *Statements functions only build text.
 * SaveUser, SaveGroup and DeleteGroup take new ids from GenId, run the batch through runBatch, and
 * call NotifyChange only when it succeeds. A user's password is hashed only when newPassword is
 * set; otherwise the stored form is written back as it was loaded. Deleting a group first moves
 * every rights column that pointed at it to a replacement group, then removes its links and its
 * row.
 */
#include "usergroups.h"

#include "data/prompt.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "passwords.h"

namespace {
// `shown` stands for the first statement in the message (a password never reaches a message).
bool runBatch(TSQLDATA &db, const QStringList &statements, const QString &shown = {}) {
    // An empty result from ExecSQLList means the whole list ran; any other text is the server's
    // error.
    const QString error = db.ExecSQLList(statements);
    if (error.isEmpty())
        return true;
    // A caller with a secret in the statement passes a masked copy as `shown`, so the raw first
    // statement is never displayed.
    prompt().message((shown.isEmpty() ? statements.value(0) : shown) + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
    return false;
}

// A new user is inserted with prihlasen 0. An existing one is updated and all its link rows are
// deleted first. In both cases one link row is then inserted per id in u.groups, so membership is
// always rebuilt from the record.
QStringList userStatements(const UserRecord &u, bool isNew, const QString &password) {
    QStringList s;
    if (isNew) {
        // One arg() call: a chained one would read a "%1" inside a name as its own placeholder.
        s << QStringLiteral("insert into uzivatel(uzivatel_id,login,popis,heslo,administrator,PRAVO_PRIHLASENI,prihlasen) "
                            " values(%1,%2,%3,%4,%5,%6,%7);")
                 .arg(QString::number(u.id), QuoteStr(u.login), QuoteStr(u.description), QuoteStr(password), BoolToSQL(u.administrator),
                      BoolToSQL(u.loginRight), QStringLiteral("0"));
    } else {
        s << QStringLiteral("update uzivatel set login=%1,popis=%2,heslo=%3,administrator=%4,pravo_prihlaseni=%5 where uzivatel_id=%6")
                 .arg(QuoteStr(u.login), QuoteStr(u.description), QuoteStr(password), BoolToSQL(u.administrator), BoolToSQL(u.loginRight),
                      QString::number(u.id));
        // Without this delete, groups taken out of u.groups would keep their old link rows.
        s << QStringLiteral("delete from spoj_uzivatel_uzivskupina where uzivatel_id=%1;").arg(u.id);
    }
    for (int g : u.groups)
        s << QStringLiteral("insert into spoj_uzivatel_uzivskupina(uzivatel_id,uzivskupina_id) values(%1,%2);").arg(u.id).arg(g);
    return s;
}
}

// Gives the same statements SaveUser runs, but without an id from the generator and without
// widening the column; hashes only when newPassword is set.
QStringList UserSaveStatements(const UserRecord &u, bool isNew) {
    return userStatements(u, isNew, u.newPassword ? HashPassword(u.password) : u.password);
}

// Mirrors userStatements from the group's side: the link rows of group g.id are rebuilt from
// g.users.
QStringList GroupSaveStatements(const GroupRecord &g, bool isNew) {
    QStringList s;
    if (isNew) {
        s << QStringLiteral("insert into uzivskupina(uzivskupina_id,popis) "
                            " values(%1,%2);")
                 .arg(QString::number(g.id), QuoteStr(g.description));
    } else {
        s << QStringLiteral("update uzivskupina set popis=%1 where uzivskupina_id=%2").arg(QuoteStr(g.description), QString::number(g.id));
        s << QStringLiteral("delete from spoj_uzivatel_uzivskupina where uzivskupina_id=%1;").arg(g.id);
    }
    for (int u : g.users)
        s << QStringLiteral("insert into spoj_uzivatel_uzivskupina(uzivatel_id,uzivskupina_id) values(%1,%2);").arg(u).arg(g.id);
    return s;
}

// Removes the user row and its links; the groups themselves stay.
QStringList UserDeleteStatements(int userId) {
    return {QStringLiteral("delete from uzivatel where uzivatel_id=%1;").arg(userId),
            QStringLiteral("delete from spoj_uzivatel_uzivskupina where uzivatel_id=%1;").arg(userId)};
}

// Id 0, or an id with no row, gives a record carrying only that id. Dataset values are 1-based by
// row and column. The flags are true only when the trimmed text is exactly "1".
UserRecord LoadUser(TSQLDATA &db, int id) {
    UserRecord u;
    u.id = id;
    if (id == 0)
        return u;
    TMKDATASET ds;
    db.FillDataset(QStringLiteral("Select LOGIN,HESLO,POPIS,ADMINISTRATOR,PRAVO_PRIHLASENI from uzivatel where (uzivatel.uzivatel_id=%1);").arg(id),
                   ds);
    if (ds.RecordCount() < 1)
        return u;
    u.login = ds.Value(1, 1);
    // Kept in stored form (a hash, or typed text from an earlier version), so saving without
    // newPassword writes it back unchanged.
    u.password = ds.Value(1, 2);
    u.description = ds.Value(1, 3);
    u.administrator = ds.Value(1, 4).trimmed() == QLatin1String("1");
    u.loginRight = ds.Value(1, 5).trimmed() == QLatin1String("1");
    TMKDATASET groups;
    // The left join lists every group, and column 3 is filled only where this user has a link.
    // Example: groups A(3) and B(5), user linked to 5 only, gives u.groups == {5}.
    db.FillDataset(QStringLiteral("Select uzivskupina.uzivskupina_id as ID,POPIS,spoj_uzivatel_uzivskupina.uzivskupina_id as HODNOTA from uzivskupina "
                                  "left join spoj_uzivatel_uzivskupina on"
                                  " (uzivskupina.uzivskupina_id=spoj_uzivatel_uzivskupina.uzivskupina_id) and (spoj_uzivatel_uzivskupina.uzivatel_id=%1) "
                                  "order by popis")
                       .arg(id),
                   groups);
    for (int r = 1; r <= groups.RecordCount(); ++r)
        if (!groups.Value(r, 3).isEmpty())
            u.groups << groups.Value(r, 1).toInt();
    return u;
}

GroupRecord LoadGroup(TSQLDATA &db, int id) {
    GroupRecord g;
    g.id = id;
    if (id == 0)
        return g;
    g.description = db.SelectStr(QStringLiteral("Select popis from uzivskupina where uzivskupina_id=%1").arg(id));
    TMKDATASET users;
    // Same left-join pattern as LoadUser, seen from the group: only users with a link row get into
    // g.users, in order of popis.
    db.FillDataset(QStringLiteral("Select uzivatel.uzivatel_id as ID,POPIS,spoj_uzivatel_uzivskupina.uzivskupina_id as HODNOTA from uzivatel "
                                  "left join spoj_uzivatel_uzivskupina on"
                                  " (uzivatel.uzivatel_id=spoj_uzivatel_uzivskupina.uzivatel_id) and (spoj_uzivatel_uzivskupina.uzivskupina_id=%1) "
                                  "order by popis")
                       .arg(id),
                   users);
    for (int r = 1; r <= users.RecordCount(); ++r)
        if (!users.Value(r, 3).isEmpty())
            g.users << users.Value(r, 1).toInt();
    return g;
}

// Returns the saved id, or 0 when the batch failed. A new id is taken before the statements are
// built because they embed it.
int SaveUser(TSQLDATA &db, UserRecord user) {
    const bool isNew = user.id == 0;
    if (user.newPassword)
        EnsurePasswordColumnWidth(db);
    if (isNew)
        user.id = db.GenId(QStringLiteral("UZIVATEL_ID"));
    // Computed once, so the text masked by WithoutPassword is exactly the text inside the
    // statement.
    const QString stored = user.newPassword ? HashPassword(user.password) : user.password;
    const QStringList statements = userStatements(user, isNew, stored);
    if (!runBatch(db, statements, WithoutPassword(statements.first(), stored)))
        return 0;
    db.NotifyChange();
    return user.id;
}

// Same flow as SaveUser without a password: id 0 means new, failure returns 0.
int SaveGroup(TSQLDATA &db, GroupRecord group) {
    const bool isNew = group.id == 0;
    if (isNew)
        group.id = db.GenId(QStringLiteral("UZIVSKUPINA_ID"));
    if (!runBatch(db, GroupSaveStatements(group, isNew)))
        return 0;
    db.NotifyChange();
    return group.id;
}

// Reads the Firebird system tables for base tables (not views) that have any of the five rights
// columns. The result holds pairs of a lower-case table name and its columns in rightOrder. The
// five known tables come first, in the listed order, and then the rest in QMap key order. Example:
// KU with F_SMAZAT and F_CIST gives ("ku", {"F_CIST","F_SMAZAT"}).
QList<QPair<QString, QStringList>> RightsColumns(TSQLDATA &db) {
    const QStringList rightOrder{QStringLiteral("F_CIST"), QStringLiteral("F_EDITOVAT"), QStringLiteral("F_SMAZAT"), QStringLiteral("F_ALARM"),
                                 QStringLiteral("F_ADMINISTROVAT")};
    TMKDATASET ds;
    db.FillDataset(QStringLiteral("select RDB$RELATION_NAME, RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$FIELD_NAME in "
                                  "('F_CIST','F_EDITOVAT','F_SMAZAT','F_ALARM','F_ADMINISTROVAT') and RDB$RELATION_NAME in "
                                  "(select RDB$RELATION_NAME from RDB$RELATIONS where RDB$VIEW_BLR is null) order by RDB$RELATION_NAME"),
                   ds);
    QMap<QString, QStringList> found;
    for (int r = 1; r <= ds.RecordCount(); ++r)
        found[ds.Value(r, 1).trimmed().toUpper()] << ds.Value(r, 2).trimmed().toUpper();
    auto ordered = [&](const QStringList &columns) {
        QStringList out;
        for (const QString &c : rightOrder)
            if (columns.contains(c))
                out << c;
        return out;
    };
    QList<QPair<QString, QStringList>> result;
    for (const QString &t : {QStringLiteral("UKOLY"), QStringLiteral("POZNAMKY"), QStringLiteral("KU"), QStringLiteral("KJ_AUTO"),
                             QStringLiteral("ADRESAR_ZAKL")})
        if (found.contains(t))
            result << qMakePair(t.toLower(), ordered(found.take(t)));
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        result << qMakePair(it.key().toLower(), ordered(it.value()));
    return result;
}

// One update per rights column, then the link rows and the group row. Example: ("ku",{"F_CIST"}),
// 7 replaced by 3, gives "update ku set F_CIST=3 where F_CIST=7;". %2 occurs twice and one arg()
// call fills both places.
QStringList GroupReplacementStatements(const QList<QPair<QString, QStringList>> &columns, int deletedId, int replacementId) {
    QStringList s;
    for (const auto &table : columns)
        for (const QString &column : table.second)
            s << QStringLiteral("update %1 set %2=%3 where %2=%4;").arg(table.first, column, QString::number(replacementId), QString::number(deletedId));
    s << QStringLiteral("delete from spoj_uzivatel_uzivskupina where uzivskupina_id=%1;").arg(deletedId);
    s << QStringLiteral("delete from uzivskupina where uzivskupina_id=%1;").arg(deletedId);
    return s;
}

// Checks run in this order: the user's confirmation, at least two groups existing, then a
// replacement that is positive and different from the deleted group. chooseReplacement is called
// only after the first two checks pass; an empty function counts as 0 and is refused.
bool DeleteGroup(TSQLDATA &db, int groupId, const std::function<int()> &chooseReplacement) {
    if (!prompt().ask(LangText(1026)))
        return false;
    if (db.SelectInt(QStringLiteral("select count(*) from uzivskupina;")) < 2) {
        prompt().message(LangText(1033), Prompt::Kind::Error);
        return false;
    }
    const int replacement = chooseReplacement ? chooseReplacement() : 0;
    if (replacement <= 0 || replacement == groupId) {
        prompt().message(LangText(1122), Prompt::Kind::Error);
        return false;
    }
    if (!runBatch(db, GroupReplacementStatements(RightsColumns(db), groupId, replacement)))
        return false;
    db.NotifyChange();
    return true;
}
