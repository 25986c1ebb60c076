/*
 * Writes JU messages and update notices. JuGroupRecipients turns a group's member column into a
 * list of ids without duplicates or the sender. SendJu builds one insert per addressee and runs
 * them all in a single RunWrite, collecting the new keys. SendJuUpdateNotice chains the two, and
 * AnnounceJuUpdate adds the current user, the current time and the messages shown to the user.
 */
#include "jusend.h"

#include "justatements.h"

#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"

QList<int> JuGroupRecipients(TSQLDATA &db, int groupId, int senderId) {
    QList<int> members;
    if (groupId <= 0)
        return members;
    // SelectColumn joins the column with "|" and it is split back here; SkipEmptyParts drops empty
    // pieces. "5|7|5|3" with sender 7 gives [5, 3].
    const QString column = db.SelectColumn(JuGroupMembersQuery(groupId), QStringLiteral("|"));
    for (const QString &item : column.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int id = TextToInt(item);
        // An id of 0 is skipped, as is a repeat; the first occurrence keeps its place.
        if (id != 0 && id != senderId && !members.contains(id))
            members << id;
    }
    return members;
}

JuSendResult SendJu(TSQLDATA &db, const QList<int> &addressees, const QString &text, int kind, int sourceKey, int senderId,
                    const QDateTime &moment) {
    JuSendResult result;
    // With no addressee there is no transaction: keys and error both come back empty, the case
    // AnnounceJuUpdate reports as reaching nobody.
    if (addressees.isEmpty())
        return result;
    QStringList statements;
    for (int addressee : addressees) {
        JuInsert ju;
        ju.date = moment.date();
        // Every JU sent here gets a time, so its cas holds the full moment.
        ju.time = moment.time().toString(QStringLiteral("H:mm:ss"));
        ju.text = text;
        ju.addressee = addressee;
        ju.author = senderId;
        ju.kind = kind;
        ju.sourceKey = sourceKey;
        QString s = JuInsertStatement(ju);
        // This drops the ';' that ends JuInsertStatement, so the returning clause can follow and
        // selectInt can read the new key.
        s.chop(1);
        statements << s + QStringLiteral(" returning JU_ID;");
    }
    QList<int> keys;
    // The first statement that fails returns its error and ends the loop. Keys reach the result
    // only when the whole write reported no error, so partial keys never escape.
    result.error = db.RunWrite([&](TDataModuleIb::Transaction &tx) {
        for (const QString &s : statements) {
            QString error;
            const int key = tx.selectInt(s, &error);
            if (!error.isEmpty())
                return error;
            keys << key;
        }
        return QString();
    });
    if (result.error.isEmpty())
        result.keys = keys;
    return result;
}

JuSendResult SendJuUpdateNotice(TSQLDATA &db, const QString &text, int kind, int groupId, int recordKey, int senderId,
                                const QDateTime &now) {
    JuSendResult result;
    QList<int> members;
    try {
        members = JuGroupRecipients(db, groupId, senderId);
    } catch (const SqlReadError &e) {
        result.error = e.message();
        return result;
    }
    // The record's key goes in as the JU's source key.
    return SendJu(db, members, text, kind, recordKey, senderId, now);
}

void AnnounceJuUpdate(TSQLDATA &db, const QString &text, int kind, int groupId, int recordKey) {
    const JuSendResult r = SendJuUpdateNotice(db, text, kind, groupId, recordKey, Session::currentUserId(), QDateTime::currentDateTime());
    // An error is shown alone. Empty keys without an error means the group had no other member.
    if (!r.error.isEmpty())
        prompt().message(r.error, Prompt::Kind::Plain);
    else if (r.keys.isEmpty())
        prompt().message(QStringLiteral("Změna nebyla nikomu oznámena: ve skupině s právem čtení není jiný uživatel."),
                         Prompt::Kind::Information);
}
