#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// The statements of JU messages, text in and text out: no database is needed to build them.

// Source kinds of a JU (column ODKUD).
namespace JuKind {
constexpr int Reminder = 0;
constexpr int Repeated = 1;
constexpr int Message = 2;
constexpr int AddressNew = 3, AddressChanged = 4;
constexpr int EventNew = 5, EventChanged = 6;
constexpr int TaskNew = 7, TaskChanged = 8;
constexpr int NoteNew = 9, NoteChanged = 10;
}

// The heading the JU window shows for a kind, in the interface language; empty for kinds 0 and
// unknown ones.
QString JuHeading(int kind);

// The earliest pending JU of the user: key, day, time, text, kind, source key and the sender.
QString JuNextPendingQuery(int userId);
// Marks the JU shown, only while it is still pending: the row count tells whether this station
// got it (1) or another copy of the program was first (0).
QString JuClaimStatement(int juId);
// A new moment; the JU is pending again.
QString JuPostponeStatement(int juId, const QDateTime &moment);
QString JuStateQuery(int juId);

// "DD.MM.YYYY H:MM:SS" in double quotes: the moment as a date-time literal.
QString JuMomentLiteral(const QDate &date, const QTime &time);

// One JU for one addressee, as the generation, the update notices and messages write it.
struct JuInsert {
    QDate date;
    QString time;       // H:MM:SS, empty for none
    QString text;
    int addressee = 0;
    int author = 0;     // creator and editor
    int kind = 0;
    int sourceKey = 0;
    bool generated = false;
};
// "insert into JU(…)  values(…);" with both moments CURRENT_TIMESTAMP; the text is cut to the
// column's 255 characters.
QString JuInsertStatement(const JuInsert &ju);

// Mass definitions valid on the day, of every author.
QString JuMassDefinitionsQuery(const QDate &today);
// The user's generated JUs, resolved or not.
QString JuDeleteGeneratedStatement(int userId);
QString JuGroupMembersQuery(int groupId);
