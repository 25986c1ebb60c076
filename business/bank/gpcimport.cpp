/*
 * Turns loaded GPC statements into BU_VYPIS rows. A fixed set of insert values is built for each
 * record, every record of a file is prepared before anything is written, and the whole file then
 * goes to the database in one call. The target account is either given by id or found from the
 * header's account number. A multi-file run reports through prompt(), and a separate path only
 * previews the files as HTML.
 */
#include "gpcimport.h"

#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "localisation/langtext.h"

#include <QFileInfo>

QString GpcInvalidFileMessage(const QString &path) {
    return QStringLiteral("Soubor není ve správném formátu ! ") + QStringLiteral("\n\r") + path;
}

QString GpcInsertSql() {
    return QStringLiteral(
        "insert into BU_VYPIS(BU_ID,DATUM,UCET,BANKA,DOPLNUJICI_UDAJ,VARIABILNI,SPECIFICKY,KONSTANTNI,CASTKA,CASTKA_DEBET,"
        "CASTKA_KREDIT,CASTKA_ZUSTATEK,PORADOVE_CISLO,PORADOVE_CISLO_V_DAVCE,POZNAMKA,KOD_UCTOVANI,BU_DRUH_PLATBY_ID,"
        "vytvoril_kdo,vytvoril_kdy,editoval_kdo,editoval_kdy) "
        "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,CURRENT_TIMESTAMP,?,CURRENT_TIMESTAMP)");
}

// Values follow the column order of GpcInsertSql: nineteen placeholders, with the two timestamps
// filled by the engine. UCET takes the counter-account, not the client's, and DATUM takes the due
// date. A code-1 record of 1500.00 stores CASTKA -150000, CASTKA_DEBET 150000 and CASTKA_KREDIT 0,
// all in hundredths at scale 2, while an unknown code stores 0 in all three.
// PORADOVE_CISLO_V_DAVCE is the record's own number i, and POZNAMKA is an empty string.
SqlParams GpcInsertParams(const TBU_GPC &gpc, int i, int buId, int paymentKindId, int userId, QString *error) {
    const QString dueText = gpc.Veta_DatumSplatnostiText(i);
    QDate due;
    // A blank due date stays a null QDate; only filled text that fails to parse stops the record.
    if (!dueText.trimmed().isEmpty()) {
        due = TBU_GPC::DateFromDDMMYY(dueText);
        if (!due.isValid()) {
            if (error)
                *error = QStringLiteral("Neplatné datum splatnosti: ") + dueText;
            return {};
        }
    }
    const int code = gpc.Veta_KodUctovani(i);
    const qint64 amount = gpc.Veta_CastkaHundredths(i);
    // Amounts go in hundredths, exactly as cut from the line.
    return {buId,
            due,
            gpc.Veta_CisloProtiuctu(i),
            gpc.Veta_KodBanky(i),
            gpc.Veta_DoplnujiciUdaj(i),
            gpc.Veta_VariabilniSymbol(i),
            gpc.Veta_Specificky(i),
            gpc.Veta_KonstantniSymbol(i),
            SqlParam::Decimal(gpc.Veta_CastkaSeZnamenkemHundredths(i), 2),
            SqlParam::Decimal(code == 1 || code == 4 ? amount : 0, 2),
            SqlParam::Decimal(code == 2 || code == 5 ? amount : 0, 2),
            QStringLiteral("0"),
            gpc.Souhrn_PoradoveCVypisu(),
            i,
            QString(),
            code,
            paymentKindId > 0 ? SqlParam(paymentKindId) : SqlParam(),
            userId,
            userId};
}

// Validity is checked again here, so callers may pass any loaded file. ImportTick sees each record
// before it is built, and when it returns false the rows gathered so far are dropped and nothing
// is written. LineNumbers.value(i) is record i's line in the file, because loading appends to both
// lists together.
QList<ImportRow> GpcImportRows(const TBU_GPC &gpc, int buId, int paymentKindId, int userId, ImportResult &result,
                               const ImportProgress &progress) {
    QList<ImportRow> rows;
    if (!gpc.SpravnaData()) {
        result.error = QStringLiteral("Soubor není ve správném formátu ! ");
        return {};
    }
    const int n = gpc.PocetVet();
    rows.reserve(n);
    for (int i = 1; i <= n; ++i) {
        if (!ImportTick(progress, i, n, result))
            return {};
        QString error;
        SqlParams values = GpcInsertParams(gpc, i, buId, paymentKindId, userId, &error);
        if (values.isEmpty()) {
            // For bank 0100 the due date comes from the header, so the header line is at fault.
            FailAtLine(result, gpc.VratKodBanky() == QLatin1String("0100") ? gpc.LineNumbers.value(0) : gpc.LineNumbers.value(i), error);
            return {};
        }
        rows.append({gpc.LineNumbers.value(i), std::move(values)});
    }
    return rows;
}

// The account's own payment kind is stamped on every line, and the user id comes from the session.
// Rows are written only when preparation ended with neither an error nor a cancellation.
GpcImportResult ImportGpcIntoAccount(TSQLDATA &db, const TBU_GPC &gpc, int buId, const GpcProgress &progress) {
    GpcImportResult result;
    if (db.SelectInt(QStringLiteral("Select count(*) from BU where (BU_ID=%1);").arg(buId)) != 1) {
        result.error = QStringLiteral("Bankovní účet %1 neexistuje !").arg(buId);
        return result;
    }
    const int paymentKind = db.SelectInt(QStringLiteral("Select BU_DRUH_PLATBY_ID from BU where (BU_ID=%1);").arg(buId));
    const QList<ImportRow> rows = GpcImportRows(gpc, buId, paymentKind, Session::currentUserId(), result, progress);
    if (!result.error.isEmpty() || result.cancelled)
        return result;
    return WriteImportRows(db, GpcInsertSql(), rows, true);
}

GpcImportResult ImportGpcByStatementAccount(TSQLDATA &db, const TBU_GPC &gpc, const GpcProgress &progress,
                                            bool *accountProblem) {
    if (accountProblem)
        *accountProblem = false;
    const QString account = QuoteStr(gpc.Souhrn_CisloUctu());
    // The count is checked first. Zero or several accounts with this number stop the import and
    // set *accountProblem, and the message states the count found.
    const int count = db.SelectInt(QStringLiteral("Select count(*) from BU where (BU_UCET=%1);").arg(account));
    if (count != 1) {
        GpcImportResult result;
        if (accountProblem)
            *accountProblem = true;
        result.error = QStringLiteral(
                           "Soubor obsahuje výpis pro následující účet:\r\n%1\r\n%2\r\nTento účet je v bankovních účtech "
                           "zadán %3x, musí být zadán 1x !")
                           .arg(gpc.Souhrn_CisloUctu(), gpc.Souhrn_NazevUctu(), QString::number(count));
        return result;
    }
    const int buId = db.SelectInt(QStringLiteral("Select BU_ID from BU where (BU_UCET=%1);").arg(account));
    return ImportGpcIntoAccount(db, gpc, buId, progress);
}

// For each file: an unreadable file or one that is not a statement is reported and skipped. A
// cancellation stops the whole run without a message, and an account problem is reported and also
// stops the run. Any other failure is reported and the next file is tried. Only files that succeed
// add their rows and set *anyImported.
int ImportGpcFiles(TSQLDATA &db, const QStringList &paths, const GpcProgress &progress, bool *anyImported) {
    int rows = 0;
    if (anyImported)
        *anyImported = false;
    for (const QString &path : paths) {
        TBU_GPC gpc;
        if (!gpc.Load(path) || !gpc.SpravnaData()) {
            prompt().message(GpcInvalidFileMessage(path), Prompt::Kind::Error);
            continue;
        }
        bool accountProblem = false;
        const GpcImportResult r = ImportGpcByStatementAccount(db, gpc, progress, &accountProblem);
        if (r.cancelled)
            break;
        if (!r.ok) {
            prompt().message(r.error, Prompt::Kind::Error);
            if (accountProblem)
                break;
            continue;
        }
        rows += r.rows;
        if (anyImported)
            *anyImported = true;
    }
    return rows;
}

// Uses the same validity check and message as ImportGpcFiles, so a preview reports the same bad
// files an import would.
QString GpcFilesPreviewHtml(const QStringList &paths) {
    QString html;
    bool first = true;
    for (const QString &path : paths) {
        TBU_GPC gpc;
        if (!gpc.Load(path) || !gpc.SpravnaData()) {
            prompt().message(GpcInvalidFileMessage(path), Prompt::Kind::Error);
            continue;
        }
        if (!first)
            html += QStringLiteral("<hr>");
        first = false;
        html += QStringLiteral("<b>") + QFileInfo(path).fileName().toHtmlEscaped() + QStringLiteral("</b><br>\r\n");
        html += gpc.PrehledDoHTML();
    }
    return html;
}
