/*
 * Decides which mass JU definitions fire at a given moment and writes today's firing ones as JUs
 * of one user. GenerateJuFromMassDefinitions reads the definitions valid today and passes each row
 * through JuMassDefinitionProduces. It builds one batch: first the delete of the user's generated
 * JUs, then one insert per firing definition. The whole batch goes to the database in a single
 * ExecSQLList call.
 */
#include "jugeneration.h"

#include "justatements.h"

#include "data/mkdataset.h"
#include "data/sqldata.h"
#include "data/sqltext.h"

bool JuMassDefinitionProduces(const JuMassDefinition &d, const QDateTime &now) {
    const QDate today = now.date();
    // A stored 0 is replaced by today's value, so the comparison below always holds for it; day 0
    // with month 3 fires on every day of March.
    const int day = d.day != 0 ? d.day : today.day();
    const int month = d.month != 0 ? d.month : today.month();
    // Not every n-th day: only the one day that lies exactly n days after the start.
    const bool everyHolds = d.every <= 1 || (d.validFrom.isValid() && d.validFrom.daysTo(today) == d.every);
    if (!everyHolds || day != today.day() || month != today.month())
        return false;
    // An unparsable time does not block. With time 9:00 the definition fires up to 9:00:00 and no
    // longer at 9:00:30, because only a strictly later time fails.
    if (!d.time.isEmpty()) {
        const QTime at = ParseTimeText(d.time);
        if (at.isValid() && now.time() > at)
            return false;
    }
    return true;
}

JuGenerationResult GenerateJuFromMassDefinitions(TSQLDATA &db, int userId, const QDateTime &now) {
    JuGenerationResult result;
    const QDate today = now.date();
    TMKDATASET rows;
    try {
        db.FillDataset(JuMassDefinitionsQuery(today), rows);
    } catch (const SqlReadError &e) {
        result.error = e.message();
        return result;
    }
    // The delete leads the batch, so the run replaces rather than adds. It is sent even when
    // nothing fires, and then it only removes the generated JUs.
    QStringList batch{JuDeleteGeneratedStatement(userId)};
    for (int r = 1; r <= rows.RecordCount(); ++r) {
        JuMassDefinition d;
        d.id = TextToInt(rows.ValueByName(r, QStringLiteral("JU_ZADANI_ID")));
        d.validFrom = ParseDateText(DatePart(rows.ValueByName(r, QStringLiteral("PLATNOST_OD")).trimmed()));
        d.time = TimePart(rows.ValueByName(r, QStringLiteral("CAS")).trimmed()).trimmed();
        d.text = rows.ValueByName(r, QStringLiteral("NAZEV"));
        d.every = TextToInt(rows.ValueByName(r, QStringLiteral("EVERY")));
        d.day = TextToInt(rows.ValueByName(r, QStringLiteral("DEN")));
        d.month = TextToInt(rows.ValueByName(r, QStringLiteral("MESIC")));
        if (!JuMassDefinitionProduces(d, now))
            continue;
        JuInsert ju;
        ju.date = today;
        ju.time = d.time;
        ju.text = d.text;
        // Whoever wrote the definition, the JU is addressed to and authored by the user who runs
        // the generation.
        ju.addressee = ju.author = userId;
        ju.kind = JuKind::Repeated;
        ju.sourceKey = d.id;
        ju.generated = true;
        // This is overwritten on every insert, so it holds the last one built.
        result.lastStatement = JuInsertStatement(ju);
        batch << result.lastStatement;
        ++result.made;
    }
    result.error = db.ExecSQLList(batch);
    // The count only stands for a batch that went through.
    if (!result.error.isEmpty())
        result.made = 0;
    return result;
}
