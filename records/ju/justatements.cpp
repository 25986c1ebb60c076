/*
 * Builds the SQL text of JU messages from plain values. Numbers go in through num, dates through
 * DateToSQL, and text through QuoteStr. The statements cover reading the next pending JU, claiming
 * it, postponing it, checking its state, inserting it, and the generation's definitions query and
 * delete.
 */
#include "justatements.h"

#include "data/sqltext.h"
#include "localisation/langtext.h"

namespace {
QString num(int n) { return QString::number(n); }
}

QString JuHeading(int kind) {
    // The texts are not in the order of the kinds: tasks (1112, 1113) come before events.
    static const int texts[] = {0, 1108, 1109, 1110, 1111, 1114, 1115, 1112, 1113, 1116, 1117};
    if (kind < 1 || kind > 10)
        return {};
    return LangText(texts[kind]);
}

QString JuNextPendingQuery(int userId) {
    // FIRST 1 with this order returns the earliest pending JU: by day, then time, then priority.
    return QStringLiteral("select FIRST 1 ju_id,datum,cas,nazev,odkud,odkud_id,vytvoril_kdo from JU where (uzivatel_id=") + num(userId)
           + QStringLiteral(") and (vyreseno=0) order by datum,cas,priorita ;");
}

QString JuClaimStatement(int juId) {
    // The vyreseno=0 condition makes the update touch no row when the JU is already claimed, so
    // the affected-row count tells who got it.
    return QStringLiteral("update JU set vyreseno=1 where (ju_id=") + num(juId) + QStringLiteral(") and (vyreseno=0);");
}

QString JuMomentLiteral(const QDate &date, const QTime &time) {
    return QLatin1Char('"') + date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + time.toString(QStringLiteral("H:mm:ss"))
           + QLatin1Char('"');
}

QString JuPostponeStatement(int juId, const QDateTime &moment) {
    // The day and the full moment are written separately; vyreseno=0 puts the JU back among the
    // pending ones.
    return QStringLiteral("update JU set datum=") + DateToSQL(moment.date()) + QStringLiteral(",cas=") + JuMomentLiteral(moment.date(), moment.time())
           + QStringLiteral(",vyreseno=0 where ju_id=") + num(juId) + QLatin1Char(';');
}

QString JuStateQuery(int juId) { return QStringLiteral("select vyreseno from JU where ju_id=") + num(juId); }

QString JuInsertStatement(const JuInsert &ju) {
    const QString day = ju.date.toString(QStringLiteral("dd.MM.yyyy"));
    // Without a time, cas gets only the quoted day; with one, DateTimeToSQL joins the day and
    // time.
    const QString moment = ju.time.isEmpty() ? QLatin1Char('"') + day + QLatin1Char('"') : DateTimeToSQL(day, ju.time);
    // The values follow this column list. typ_zaznamu, typ_akce, priorita and vyreseno are always
    // 0, and pracovni is the generated flag. JuDeleteGeneratedStatement later removes rows by
    // pracovni=1.
    return QStringLiteral("insert into JU(datum,cas,nazev,uzivatel_id,vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy,typ_zaznamu,typ_akce,"
                          "odkud,odkud_id,priorita,vyreseno,pracovni)  values(")
           + DateToSQL(ju.date) + QLatin1Char(',') + moment + QLatin1Char(',') + QuoteStr(ju.text.left(255)) + QLatin1Char(',') + num(ju.addressee)
           + QLatin1Char(',') + num(ju.author) + QStringLiteral(",CURRENT_TIMESTAMP,") + num(ju.author) + QStringLiteral(",CURRENT_TIMESTAMP,0,0,")
           + num(ju.kind) + QLatin1Char(',') + num(ju.sourceKey) + QStringLiteral(",0,0,") + (ju.generated ? QStringLiteral("1") : QStringLiteral("0"))
           + QStringLiteral(");");
}

QString JuMassDefinitionsQuery(const QDate &today) {
    const QString t = DateToSQL(today);
    // Both bounds are inclusive, so a definition is valid on its first and last day.
    return QStringLiteral("Select * from ju_zadani where (platnost_od<=") + t + QStringLiteral(") and (platnost_do>=") + t + QStringLiteral(");");
}

QString JuDeleteGeneratedStatement(int userId) {
    return QStringLiteral("delete from JU where (uzivatel_id=") + num(userId) + QStringLiteral(") and (pracovni=1);");
}

QString JuGroupMembersQuery(int groupId) {
    return QStringLiteral("Select uzivatel_id from spoj_uzivatel_uzivskupina where (uzivskupina_id=") + num(groupId) + QStringLiteral(");");
}
