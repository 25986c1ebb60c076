/*
 * Copies or moves one calendar event (table ku) onto other days. CopyEvent reads the source row
 * into a map of column names, asks the optional questions, works out the target days and reserves
 * one key per copy. Then, in a single write transaction, it inserts each copy with its categories,
 * address links and note, and deletes the source when moving. The source is locked only for a move
 * in network mode, and the lock is released on every return through finish. PrepareEventCopy and
 * QuickCopyRequest build the source summary and a one-day request.
 */
#include "eventcopy.h"

#include "calendardates.h"
#include "eventstore.h"
#include "data/importbatch.h"
#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"

#include <QHash>

namespace {

QString num(int n) { return QString::number(n); }

// The part after the first blank of a stored date-time; empty when there is no blank, so a value
// that holds only a date gives no time.
QString timeOf(const QString &stored) {
    const QString t = stored.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : t.mid(blank + 1).trimmed();
}

// Serial day of the date part before the first blank, or 0 when it cannot be read, so two
// unreadable values compare equal.
double dayOf(const QString &stored) {
    const QString t = stored.trimmed();
    const QDate d = ParseDateText(t.left(t.indexOf(QLatin1Char(' ')) < 0 ? t.size() : t.indexOf(QLatin1Char(' '))));
    return d.isValid() ? dateToSerial(d) : 0;
}

} // namespace

// Walks every serial day from first to last inclusive and keeps those whose weekday flag is set.
// dayOfWeek runs from 1 for Monday to 7 for Sunday, so index 0 is Monday. A first day after the
// last gives no day.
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

QString EventCopyInsertSql() {
    // The six day values fill the first placeholders and the fifteen row values the rest, in the
    // order of the column list; both timestamps come from the engine.
    return QStringLiteral("insert into ku(KU_ID,DATUM,CAS_OD,CAS_DO,ALARM_DATUM,ALARM_CAS,CELY_DEN,NAZEV,ALARM,ALARM_TYP_AKCE,ALARM_AKCE,"
                          "F_CIST,F_EDITOVAT,F_SMAZAT,F_ALARM,F_ADMINISTROVAT,VYTVORIL_KDO,EDITOVAL_KDO,AKTIVNI,ZAKAZKA,KU_TYP,"
                          "VYTVORIL_KDY,EDITOVAL_KDY) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,CURRENT_TIMESTAMP,CURRENT_TIMESTAMP)");
}

namespace {
// Moves the stored time onto the copy's day. A missing or unreadable time becomes NULL.
SqlParam stampOnDay(const QDate &day, const QString &stored) {
    const QTime time = ParseTimeText(timeOf(stored));
    return time.isValid() ? SqlParam(QDateTime(day, time)) : SqlParam();
}
SqlParam intOrNullParam(const QString &v) { return v.trimmed().isEmpty() ? SqlParam() : SqlParam(v.trimmed().toInt()); }
SqlParam flagParam(bool on) { return SqlParam(on ? QStringLiteral("1") : QStringLiteral("0")); }
}

// The alarm date is always the copy's own day, whatever the source's alarm date was.
SqlParams EventCopyDayValues(const QHash<QString, QString> &s, double day, int newKey) {
    const QDate date = serialToDate(day);
    return {newKey, date, stampOnDay(date, s.value(QStringLiteral("CAS_OD"))), stampOnDay(date, s.value(QStringLiteral("CAS_DO"))), date,
            stampOnDay(date, s.value(QStringLiteral("ALARM_CAS")))};
}

// AKTIVNI counts as on unless it reads 0, so an empty value copies as active. The copying user
// becomes both creator and editor, and alarmOff writes the alarm flag as 0.
SqlParams EventCopyRowValues(const QHash<QString, QString> &s, int userId, bool alarmOff) {
    const auto v = [&s](const char *name) { return s.value(QLatin1String(name)); };
    return {flagParam(v("CELY_DEN").trimmed() == QLatin1String("1")),
            v("NAZEV"),
            flagParam(!alarmOff && v("ALARM").trimmed() == QLatin1String("1")),
            intOrNullParam(v("ALARM_TYP_AKCE")),
            v("ALARM_AKCE"),
            intOrNullParam(v("F_CIST")),
            intOrNullParam(v("F_EDITOVAT")),
            intOrNullParam(v("F_SMAZAT")),
            intOrNullParam(v("F_ALARM")),
            intOrNullParam(v("F_ADMINISTROVAT")),
            userId,
            userId,
            flagParam(v("AKTIVNI").trimmed() != QLatin1String("0")),
            v("ZAKAZKA"),
            intOrNullParam(v("KU_TYP"))};
}

EventCopyResult CopyEvent(TSQLDATA &db, const EventCopyRequest &req, const EventCopyQuestions &questions) {
    EventCopyResult r;
    const int id = req.sourceId;
    const bool removeSource = !req.keepSource;
    // Only a move in network mode takes the lock on the source.
    const bool locking = removeSource && db.NetMode() != 0;
    if (locking && !db.LockRecordAsk(QStringLiteral("KU"), id, 2)) {
        r.cancelled = true;
        return r;
    }
    auto finish = [&](EventCopyResult &result) -> EventCopyResult {
        // Only this event's lock goes: an editor of another event keeps its own.
        if (locking)
            db.ExecSQL(QStringLiteral("DELETE FROM MISTA where MISTO='KU' and ZAZNAM=") + QuoteSingle(num(id))
                       + QStringLiteral(" and UZIVATEL_ID=") + QuoteSingle(num(Session::currentUserId())));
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
    // Names are upper-cased so the lookups by upper-case column name match.
    for (int c = 1; c <= row.FieldCount(); ++c)
        source.insert(row.FieldName(c).toUpper(), row.Value(1, c));

    // Every copy puts its alarm on its own day, so an alarm on a day other than the event's would
    // move. It is switched off on the copies instead, and the user may cancel.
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
    // Range mode with the first day after the last is an error. Single mode copies to firstDay
    // only, and lastDay is not used.
    if (req.rangeMode) {
        if (req.firstDay > req.lastDay) {
            r.error = LangText(1057);
            return finish(r);
        }
        days = CopyTargetDays(req.firstDay, req.lastDay, req.weekdays);
    } else {
        days << req.firstDay;
    }
    // Above kCopyConfirmLimit copies the user is asked; without a manyCopies callback the copy
    // goes ahead.
    if (days.size() > kCopyConfirmLimit && questions.manyCopies && !questions.manyCopies(int(days.size()))) {
        r.cancelled = true;
        return finish(r);
    }

    // Categories come as "id<tab>main" lines and links as one id per line, both read before the
    // transaction.
    QStringList categories, links;
    db.SelectList(QStringLiteral("select KU_C_KAT_ID,HLAVNI from ku_kat where (ku_id=") + num(id) + QStringLiteral(") order by KU_KAT_ID;"),
                  false, categories, QStringLiteral("\t"));
    db.SelectList(QStringLiteral("select adresar_zakl_id from spoj_adresar_zakl_ku where (ku_id=") + num(id) + QStringLiteral(");"), false,
                  links, QStringLiteral("\t"));
    // Only whether a note exists is read; the text itself is copied inside the engine.
    const bool withNote = db.SelectInt(QStringLiteral("select count(*) from ku where (ku_id=") + num(id)
                                       + QStringLiteral(") and (poznamka is not null);"))
                          > 0;

    // Every key at once: one generator call instead of one per copy.
    QList<int> keys;
    if (!days.isEmpty()) {
        int first = 0;
        try {
            // The keys follow on from the first one: three days with a first key of 500 give 500,
            // 501 and 502.
            first = ReserveKeys(db, QStringLiteral("KU_ID"), int(days.size()));
        } catch (const SqlReadError &e) {
            r.error = QStringLiteral("select GEN_ID(KU_ID,") + num(int(days.size())) + QStringLiteral(") from rdb$database;\n")
                      + QString::fromUtf8(e.what());
            return finish(r);
        }
        for (int i = 0; i < days.size(); ++i)
            keys << first + i;
    }

    // The copies, their categories, links and note, and the removal of the source go in one
    // transaction through statements prepared once: all of it is written, or nothing.
    const int user = Session::currentUserId();
    const SqlParams rowValues = EventCopyRowValues(source, user, alarmOff);
    QString failedStatement;
    // A non-empty returned text counts as the error. failedStatement keeps the statement that
    // failed so that it can go into the message.
    const QString error = db.RunWrite([&](TDataModuleIb::Transaction &tx) -> QString {
        QString err;
        // prepare records the SQL that failed; the check after all four prepares stops on the
        // failure it recorded.
        auto prepare = [&](const QString &sql) {
            auto p = tx.prepare(sql, &err);
            if (!p)
                failedStatement = sql;
            return p;
        };
        auto run = [&](TDataModuleIb::PreparedStatement &p, const QString &sql, const SqlParams &values) {
            err = p.Execute(values);
            if (!err.isEmpty())
                failedStatement = StatementWithValues(sql, values);
            return err.isEmpty();
        };
        const QString insertSql = EventCopyInsertSql();
        const QString categorySql = QStringLiteral("insert into ku_kat(KU_ID,KU_C_KAT_ID,HLAVNI) values(?,?,?)");
        const QString linkSql = QStringLiteral("insert into spoj_adresar_zakl_ku(adresar_zakl_id,ku_id) values(?,?)");
        // The note travels inside the engine from the source row: no size limit, no second copy
        // through the client, and it is gone with the rest when the transaction is rolled back.
        const QString noteSql = QStringLiteral("update ku set POZNAMKA=(select s.POZNAMKA from ku s where s.KU_ID=?) where KU_ID=?");
        if (!keys.isEmpty()) {
            auto insert = prepare(insertSql);
            // Statements that are not needed are not prepared. Their loops run over the same empty
            // lists, so they are never used.
            auto category = categories.isEmpty() ? nullptr : prepare(categorySql);
            auto link = links.isEmpty() ? nullptr : prepare(linkSql);
            auto noteCopy = withNote ? prepare(noteSql) : nullptr;
            if (!failedStatement.isEmpty())
                return err;
            for (int i = 0; i < keys.size(); ++i) {
                const int key = keys.at(i);
                // Day values come first, to match the column order of EventCopyInsertSql.
                if (!run(*insert, insertSql, EventCopyDayValues(source, days.at(i), key) + rowValues))
                    return err;
                for (const QString &c : categories) {
                    const QStringList v = c.split(QLatin1Char('\t'));
                    const SqlParam categoryId = v.value(0).trimmed().isEmpty() ? SqlParam() : SqlParam(v.value(0).trimmed().toInt());
                    // An empty category id becomes NULL, and HLAVNI is 1 only for exactly "1".
                    if (!run(*category, categorySql, {key, categoryId, v.value(1).trimmed() == QLatin1String("1") ? 1 : 0}))
                        return err;
                }
                for (const QString &l : links)
                    if (!run(*link, linkSql, {l.trimmed().isEmpty() ? SqlParam() : SqlParam(l.trimmed().toInt()), key}))
                        return err;
                // The source id and the new key go in the order of the two placeholders.
                if (noteCopy && !run(*noteCopy, noteSql, {id, key}))
                    return err;
            }
        }
        // Deleting the source comes after every copy is written, in the same transaction, so a
        // failed copy leaves the source in place.
        if (removeSource)
            for (const QString &sql : {QStringLiteral("delete from ku where ku_id=") + num(id) + QLatin1Char(';'),
                                       QStringLiteral("delete from ku_kat where ku_id=") + num(id) + QLatin1Char(';'),
                                       QStringLiteral("delete from spoj_adresar_zakl_ku where ku_id=") + num(id) + QLatin1Char(';')})
                if (err = tx.exec(sql); !err.isEmpty()) {
                    failedStatement = sql;
                    return err;
                }
        return QString();
    });
    if (!error.isEmpty()) {
        // The failing statement, with its values when it was a prepared execute, goes on the line
        // before the error text.
        r.error = (failedStatement.isEmpty() ? QString() : failedStatement + QLatin1Char('\n')) + error;
        return finish(r);
    }
    // Listeners are told of the change only after the write has succeeded.
    db.NotifyChange();
    r.ok = true;
    r.newKeys = keys;
    return finish(r);
}

// source must not be null; error may be. The date is the short text of the DATUM day, empty when
// it cannot be read. The warning is the same LangText 1056 message that CopyEvent asks about, with
// each %s turned into a line break.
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

// A one-day request offsetDays after the source date: an offset of 7 puts the copy one week later.
// A move drops the source; the range mode and weekdays stay at the request's defaults.
EventCopyRequest QuickCopyRequest(const EventCopySource &source, int offsetDays, bool move) {
    EventCopyRequest r;
    r.sourceId = source.key;
    r.keepSource = !move;
    const QDate d = ParseDateText(source.date);
    r.firstDay = r.lastDay = dateToSerial(d) + offsetDays;
    return r;
}
