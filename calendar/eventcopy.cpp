#include "eventcopy.h"

#include "calendardates.h"
#include "eventstore.h"
#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"

#include <QHash>

namespace {

QString num(int n) { return QString::number(n); }

QString intOrNull(const QString &v) { return v.trimmed().isEmpty() ? QStringLiteral("NULL") : num(v.trimmed().toInt()); }

QString flag(const QString &v) { return BoolToSQL(v.trimmed() == QLatin1String("1")); }

QString timeOf(const QString &stored) {
    const QString t = stored.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : t.mid(blank + 1).trimmed();
}

QString stampOn(const QString &dayText, const QString &stored) {
    const QString time = timeOf(stored);
    return time.isEmpty() ? QStringLiteral("NULL") : DateTimeToSQL(dayText, time);
}

double dayOf(const QString &stored) {
    const QString t = stored.trimmed();
    const QDate d = ParseDateText(t.left(t.indexOf(QLatin1Char(' ')) < 0 ? t.size() : t.indexOf(QLatin1Char(' '))));
    return d.isValid() ? dateToSerial(d) : 0;
}

} // namespace

QList<double> CopyTargetDays(double first, double last, const WeekdaySet &weekdays) {
    QList<double> days;
    for (double d = first; d <= last; d += 1) {
        const QDate date = serialToDate(d);
        if (weekdays[size_t(date.dayOfWeek() - 1)])
            days << d;
    }
    return days;
}

QString ManyCopiesQuestion(int count) {
    return QStringLiteral("Bude vytvořeno ") + num(count) + QStringLiteral(" kopií události. Chcete pokračovat ?");
}

QString EventCopyInsert(const QHash<QString, QString> &s, double day, int newKey, int userId, bool alarmOff) {
    const QString dayText = ShortDateText(day);
    const QString date = DateTextToSQL(dayText);
    return QStringLiteral("insert into ku(KU_ID,DATUM,CAS_OD,CAS_DO,CELY_DEN,NAZEV,ALARM,ALARM_DATUM,ALARM_CAS,ALARM_TYP_AKCE,"
                          "ALARM_AKCE,F_CIST,F_EDITOVAT,F_SMAZAT,F_ALARM,F_ADMINISTROVAT,VYTVORIL_KDY,EDITOVAL_KDY,VYTVORIL_KDO,"
                          "EDITOVAL_KDO,AKTIVNI,ZAKAZKA,KU_TYP) values(")
           + num(newKey) + QLatin1Char(',') + date + QLatin1Char(',') + stampOn(dayText, s.value(QStringLiteral("CAS_OD")))
           + QLatin1Char(',') + stampOn(dayText, s.value(QStringLiteral("CAS_DO"))) + QLatin1Char(',')
           + flag(s.value(QStringLiteral("CELY_DEN"))) + QLatin1Char(',') + QuoteStr(s.value(QStringLiteral("NAZEV")), 255)
           + QLatin1Char(',') + (alarmOff ? BoolToSQL(false) : flag(s.value(QStringLiteral("ALARM")))) + QLatin1Char(',') + date
           + QLatin1Char(',') + stampOn(dayText, s.value(QStringLiteral("ALARM_CAS"))) + QLatin1Char(',')
           + intOrNull(s.value(QStringLiteral("ALARM_TYP_AKCE"))) + QLatin1Char(',') + QuoteStr(s.value(QStringLiteral("ALARM_AKCE")), 255)
           + QLatin1Char(',') + intOrNull(s.value(QStringLiteral("F_CIST"))) + QLatin1Char(',')
           + intOrNull(s.value(QStringLiteral("F_EDITOVAT"))) + QLatin1Char(',') + intOrNull(s.value(QStringLiteral("F_SMAZAT")))
           + QLatin1Char(',') + intOrNull(s.value(QStringLiteral("F_ALARM"))) + QLatin1Char(',')
           + intOrNull(s.value(QStringLiteral("F_ADMINISTROVAT"))) + QStringLiteral(",CURRENT_TIMESTAMP,CURRENT_TIMESTAMP,") + num(userId)
           + QLatin1Char(',') + num(userId) + QLatin1Char(',')
           + (s.value(QStringLiteral("AKTIVNI")).trimmed() == QLatin1String("0") ? BoolToSQL(false) : BoolToSQL(true)) + QLatin1Char(',')
           + QuoteStr(s.value(QStringLiteral("ZAKAZKA")), 20) + QLatin1Char(',') + intOrNull(s.value(QStringLiteral("KU_TYP")))
           + QStringLiteral(");");
}

EventCopyResult CopyEvent(TSQLDATA &db, const EventCopyRequest &req, const EventCopyQuestions &questions) {
    EventCopyResult r;
    const int id = req.sourceId;
    const bool removeSource = !req.keepSource;
    const bool locking = removeSource && db.NetMode() != 0;
    if (locking && !db.LockRecordAsk(QStringLiteral("KU"), id, 2)) {
        r.cancelled = true;
        return r;
    }
    auto finish = [&](EventCopyResult &result) -> EventCopyResult {
        if (locking)
            db.ChangeLockMode(QStringLiteral("KU"), id, 0);
        return result;
    };

    TMKDATASET row;
    db.FillDataset(QStringLiteral("Select KU_ID,DATUM,CAS_OD,CAS_DO,CELY_DEN,NAZEV,ALARM,ALARM_DATUM,ALARM_CAS,ALARM_TYP_AKCE,ALARM_AKCE,"
                                  "F_CIST,F_EDITOVAT,F_SMAZAT,F_ALARM,F_ADMINISTROVAT,VYTVORIL_KDY,EDITOVAL_KDY,VYTVORIL_KDO,EDITOVAL_KDO,"
                                  "AKTIVNI,ZAKAZKA,KU_TYP from ku where (ku.ku_id=")
                       + num(id) + QStringLiteral(");"),
                   row);
    if (row.RecordCount() < 1) {
        r.error = LangText(1050);
        return finish(r);
    }
    QHash<QString, QString> source;
    for (int c = 1; c <= row.FieldCount(); ++c)
        source.insert(row.FieldName(c).toUpper(), row.Value(1, c));

    bool alarmOff = false;
    if (source.value(QStringLiteral("ALARM")).trimmed() == QLatin1String("1")
        && dayOf(source.value(QStringLiteral("ALARM_DATUM"))) != dayOf(source.value(QStringLiteral("DATUM")))) {
        alarmOff = true;
        if (questions.alarmTurnedOff && !questions.alarmTurnedOff(LangText(1056).replace(QLatin1String("%s"), QLatin1String("\n")))) {
            r.cancelled = true;
            return finish(r);
        }
    }

    QList<double> days;
    if (req.rangeMode) {
        if (req.firstDay > req.lastDay) {
            r.error = LangText(1057);
            return finish(r);
        }
        days = CopyTargetDays(req.firstDay, req.lastDay, req.weekdays);
    } else {
        days << req.firstDay;
    }
    if (days.size() > kCopyConfirmLimit && questions.manyCopies && !questions.manyCopies(int(days.size()))) {
        r.cancelled = true;
        return finish(r);
    }

    QStringList categories, links;
    db.SelectList(QStringLiteral("select KU_C_KAT_ID,HLAVNI from ku_kat where (ku_id=") + num(id) + QStringLiteral(") order by KU_KAT_ID;"),
                  false, categories, QStringLiteral("\t"));
    db.SelectList(QStringLiteral("select adresar_zakl_id from spoj_adresar_zakl_ku where (ku_id=") + num(id) + QStringLiteral(");"), false,
                  links, QStringLiteral("\t"));

    QStringList batch;
    QList<int> keys;
    const int user = Session::currentUserId();
    for (double day : days) {
        const int key = TakeKey(db, QStringLiteral("KU_ID"), &r.error);
        if (key <= 0)
            return finish(r);
        keys << key;
        batch << EventCopyInsert(source, day, key, user, alarmOff);
        for (const QString &c : categories) {
            const QStringList v = c.split(QLatin1Char('\t'));
            batch << QStringLiteral("insert into ku_kat(KU_ID,KU_C_KAT_ID,HLAVNI) values(") + num(key) + QLatin1Char(',')
                         + intOrNull(v.value(0)) + QLatin1Char(',') + num(v.value(1).trimmed() == QLatin1String("1") ? 1 : 0)
                         + QStringLiteral(");");
        }
        for (const QString &l : links)
            batch << QStringLiteral("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(") + intOrNull(l) + QLatin1Char(',')
                         + num(key) + QStringLiteral(");");
    }
    if (removeSource)
        batch << QStringLiteral("delete from ku where ku_id=") + num(id) + QLatin1Char(';')
              << QStringLiteral("delete from ku_kat where ku_id=") + num(id) + QLatin1Char(';')
              << QStringLiteral("delete from spoj_adresar_zakl_ku where ku_id=") + num(id) + QLatin1Char(';');

    // The note is read before the batch: a move deletes the source row.
    const QByteArray note =
        db.LoadBlob(QStringLiteral("Select poznamka from ku where (ku.ku_id=") + num(id) + QStringLiteral(");"), QStringLiteral("POZNAMKA"));
    if (!batch.isEmpty()) {
        int failed = -1;
        const QString error = db.ExecSQLList(batch, &failed);
        if (!error.isEmpty()) {
            r.error = batch.value(failed < 0 ? 0 : failed) + QLatin1Char('\n') + error;
            return finish(r);
        }
    }
    if (!note.isEmpty())
        for (int key : keys) {
            const QString error = db.SaveBlob(QStringLiteral("UPDATE_KU_POZNAMKA"), key, note);
            if (!error.isEmpty() && r.error.isEmpty())
                r.error = QStringLiteral("UPDATE_KU_POZNAMKA\n") + error;
        }
    db.NotifyChange();
    r.ok = r.error.isEmpty();
    r.newKeys = keys;
    return finish(r);
}

bool PrepareEventCopy(TSQLDATA &db, int key, EventCopySource *source, QString *error) {
    TMKDATASET row;
    db.FillDataset(QStringLiteral("Select * from ku where ku_id=") + num(key) + QLatin1Char(';'), row);
    if (row.RecordCount() < 1) {
        if (error)
            *error = LangText(1050);
        return false;
    }
    source->key = key;
    source->title = row.ValueByName(1, QStringLiteral("NAZEV"));
    const double day = dayOf(row.ValueByName(1, QStringLiteral("DATUM")));
    source->date = day != 0 ? ShortDateText(day) : QString();
    const bool alarmElsewhere = row.ValueByName(1, QStringLiteral("ALARM")).trimmed() == QLatin1String("1")
                                && dayOf(row.ValueByName(1, QStringLiteral("ALARM_DATUM"))) != day;
    source->warning = alarmElsewhere ? LangText(1056).replace(QLatin1String("%s"), QLatin1String("\n")) : QString();
    return true;
}

EventCopyRequest QuickCopyRequest(const EventCopySource &source, int offsetDays, bool move) {
    EventCopyRequest r;
    r.sourceId = source.key;
    r.keepSource = !move;
    const QDate d = ParseDateText(source.date);
    r.firstDay = r.lastDay = dateToSerial(d) + offsetDays;
    return r;
}
