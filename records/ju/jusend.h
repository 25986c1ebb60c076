#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

class TSQLDATA;

struct JuSendResult {
    QList<int> keys;  // the new JUs, one per addressee
    QString error;    // the database's text; nothing was written then
};

// The members of a user group other than the sender, each once, in the order the database
// gives them. Group 0 (a record without a read group) has none.
QList<int> JuGroupRecipients(TSQLDATA &db, int groupId, int senderId);

// Writes one JU per addressee in one transaction, due at the moment given: a message (kind 2,
// no source) or an update notice (kinds 3–10 with the record's key).
JuSendResult SendJu(TSQLDATA &db, const QList<int> &addressees, const QString &text, int kind, int sourceKey, int senderId,
                    const QDateTime &moment);

// ODESLI_JU_ZPRAVU_O_AKTUALIZACI: the update notice of a saved record to every member of its
// read group except the sender, due now. No member: nothing is written and no key returned.
JuSendResult SendJuUpdateNotice(TSQLDATA &db, const QString &text, int kind, int groupId, int recordKey, int senderId,
                                const QDateTime &now);

// The editors' "save and send": the notice from the current user at the current time; an error
// is shown alone, and so is a notice that reached nobody. The save before it stands either way.
void AnnounceJuUpdate(TSQLDATA &db, const QString &text, int kind, int groupId, int recordKey);
