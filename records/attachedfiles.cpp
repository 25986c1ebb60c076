/*
 * Reads and writes rows of the SOUBOR table, which link files on disk to a record named by a
 * target kind and its key. SQL is built by concatenation: numbers go through QString::number and
 * texts through QuoteStr. The write functions hand back the string the database layer returns.
 */
#include "attachedfiles.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "platform/shell.h"

namespace {
// The longest path accepted; it is also passed to QuoteStr with each description.
constexpr int kPathColumn = 255;
}

QString AttachedFilesQuery(int target, int targetId) {
    // Ordered by description; the columns come as id, path, description, the positions
    // ReadAttachedFiles reads.
    return QStringLiteral("Select soubor_id,jmeno,popis from soubor where (cil=") + QString::number(target) + QStringLiteral(") and (cil_id=")
           + QString::number(targetId) + QStringLiteral(") order by popis;");
}

QList<AttachedFile> ReadAttachedFiles(TSQLDATA &db, int target, int targetId) {
    TMKDATASET rows;
    db.FillDataset(AttachedFilesQuery(target, targetId), rows);
    QList<AttachedFile> out;
    for (int r = 1; r <= rows.RecordCount(); ++r)
        out.push_back({TextToInt(rows.Value(r, 1)), rows.Value(r, 2), rows.Value(r, 3)});
    return out;
}

QString AttachFiles(TSQLDATA &db, int target, int targetId, const QStringList &paths, const QStringList &descriptions) {
    const QString user = QString::number(Session::currentUserId());
    QStringList batch;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        // Checked before the batch runs, so one over-long path means no row is written; the
        // message names that path.
        if (path.size() > kPathColumn)
            return QStringLiteral("Cesta k souboru je delší než 255 znaků: ") + path;
        // A shorter descriptions list falls back to the path: with three paths and one
        // description, files 2 and 3 are described by their paths.
        const QString description = i < descriptions.size() ? descriptions.at(i) : path;
        batch << QStringLiteral("insert into soubor(jmeno,popis,cil,cil_id,vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy)  values(")
                     + QuoteStr(path) + QLatin1Char(',') + QuoteStr(description, kPathColumn) + QLatin1Char(',') + QString::number(target)
                     + QLatin1Char(',') + QString::number(targetId) + QLatin1Char(',') + user + QStringLiteral(",CURRENT_TIMESTAMP,") + user
                     + QStringLiteral(",CURRENT_TIMESTAMP);");
    }
    // With no paths the database is not called and the result is empty.
    return batch.isEmpty() ? QString() : db.ExecSQLList(batch);
}

QString SetFileDescription(TSQLDATA &db, int fileId, const QString &description) {
    return db.ExecSQL(QStringLiteral("update soubor set popis=") + QuoteStr(description, kPathColumn) + QStringLiteral(" where (soubor_id=")
                      + QString::number(fileId) + QStringLiteral(");"));
}

QString DetachFile(TSQLDATA &db, int fileId) {
    return db.ExecSQL(QStringLiteral("delete from soubor where (soubor_id=") + QString::number(fileId) + QStringLiteral(");"));
}

bool OpenAttachedFile(const QString &path) {
    const QString p = path.trimmed();
    // A path of only whitespace is refused without calling the shell.
    return !p.isEmpty() && desktopShell().open(p);
}
