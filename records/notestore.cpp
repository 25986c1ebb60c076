/*
 * Reads the notes the current user may see as flat rows for the tree builder, moves a note under
 * another after a cycle check inside one reserved transaction, and releases one record lock.
 * MoveNote decides its result from three values set inside the transaction callback together with
 * the text the transaction returns, which is empty on success.
 */
#include "notestore.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"
#include "security/rights.h"

#include <QSet>

QString NoteTreeQuery() {
    return QStringLiteral("Select NAZEV,POZNAMKY_ID,NADRIZ_ID from poznamky ") + ReadFilter(QStringLiteral("POZNAMKY"), true)
           + QStringLiteral(" order by NAZEV;");
}

QList<NoteRow> ReadNoteRows(TSQLDATA &db) {
    TMKDATASET rows;
    db.FillDataset(NoteTreeQuery(), rows);
    QList<NoteRow> out;
    out.reserve(rows.RecordCount());
    // Dataset rows and columns count from 1, and the columns follow the select list: 1 NAZEV, 2
    // POZNAMKY_ID, 3 NADRIZ_ID.
    for (int r = 1; r <= rows.RecordCount(); ++r)
        out.push_back({TextToInt(rows.Value(r, 2)), TextToInt(rows.Value(r, 3)), rows.Value(r, 1)});
    return out;
}

QString NoteMoveStatement(int targetId, int draggedId) {
    return QStringLiteral("update poznamky set nadriz_id=") + QString::number(targetId) + QStringLiteral(" where poznamky_id=")
           + QString::number(draggedId) + QLatin1Char(';');
}

NoteMove MoveNote(TSQLDATA &db, int draggedId, int targetId, QString *error) {
    // Zero or negative keys mean a drop on nothing; these cases return before any database work.
    if (draggedId <= 0 || targetId <= 0 || draggedId == targetId)
        return NoteMove::Unchanged;
    bool refused = false;
    bool targetGone = false;
    QString execError;
    const QString result = db.RunReserved(QStringLiteral("POZNAMKY"), [&](TSQLDATA::Transaction &tx) {
        // Walk up from the target; meeting the dragged note means the target lies below it.
        QString err;
        // The target must still exist. A count other than 1 with no error text means it is gone,
        // and that is reported as text 1050.
        if (tx.selectInt(QStringLiteral("select count(*) from poznamky where poznamky_id=") + QString::number(targetId) + QLatin1Char(';'), &err) != 1) {
            targetGone = err.isEmpty();
            execError = err;
            return false;
        }
        QSet<int> walked;
        int key = targetId;
        // The walk stops at a top-level note (parent 0) or at a key seen before, so a circle
        // already in the data cannot loop forever. Example: dragging 5 onto 9 with parents 9→7→5
        // meets 5 and is refused.
        while (key != 0 && !walked.contains(key)) {
            if (key == draggedId) {
                refused = true;
                return false;
            }
            walked.insert(key);
            key = tx.selectInt(QStringLiteral("select nadriz_id from poznamky where poznamky_id=") + QString::number(key) + QLatin1Char(';'), &err);
            if (!err.isEmpty()) {
                execError = err;
                return false;
            }
        }
        execError = tx.exec(NoteMoveStatement(targetId, draggedId));
        return execError.isEmpty();
    });
    // Checked first: a refusal also makes the transaction fail, but it is reported as no change
    // rather than as an error.
    if (refused)
        return NoteMove::Unchanged;
    if (!result.isEmpty()) {
        if (error)
            *error = targetGone ? LangText(1050) : !execError.isEmpty() ? execError : result;
        return NoteMove::Failed;
    }
    return NoteMove::Moved;
}

QString ReleaseRecordLock(TSQLDATA &db, const QString &table, int id) {
    // Only the row matching this table, this record key and this user is deleted; all three values
    // are quoted, the numbers too.
    return db.ExecSQL(QStringLiteral("DELETE FROM MISTA where MISTO=") + QuoteSingle(table) + QStringLiteral(" and ZAZNAM=")
                      + QuoteSingle(QString::number(id)) + QStringLiteral(" and UZIVATEL_ID=")
                      + QuoteSingle(QString::number(Session::currentUserId())));
}
