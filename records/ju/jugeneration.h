#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

class TSQLDATA;

// One mass JU definition (table JU_ZADANI) as the generation reads it. Empty numbers are 0.
struct JuMassDefinition {
    int id = 0;
    QDate validFrom;
    QString time;  // H:MM:SS of CAS, empty when the definition has no time
    QString text;
    int every = 0;
    int day = 0;
    int month = 0;
};

// Whether the definition produces a JU at this moment: on its day of the month (any day for 0)
// in its month (any month for 0); with EVERY n of 2 or more only on the one day n days after
// PLATNOST_OD; and not once its time of day has passed. The validity range is the query's.
bool JuMassDefinitionProduces(const JuMassDefinition &definition, const QDateTime &now);

struct JuGenerationResult {
    int made = 0;
    // On failure the last insert built (empty when none) and the database's error text; nothing
    // was changed then.
    QString error;
    QString lastStatement;
    QString message() const { return lastStatement + QLatin1Char('\n') + error; }
};

// VYGENERUJ_JU_Z_HROMADNYCH: replaces the user's generated JUs by today's, from the definitions
// of every author, in one transaction.
JuGenerationResult GenerateJuFromMassDefinitions(TSQLDATA &db, int userId, const QDateTime &now);
