/*
 * Builds, writes and reads the web shop's XML file for one goods piece. WebShopXml looks up list
 * texts and notes for a GoodsReceipt and emits one escaped element per line, and WriteWebShopXml
 * stores that through QSaveFile at WebShopXmlPath. ReadWebShopXml walks the elements of such a
 * file and maps codes and texts back to list ids. Every lookup goes through firstText, so a failed
 * read gives empty text instead of an exception.
 */
#include "webshopxml.h"

#include "goodsreceipt.h"

#include "data/sqldata.h"
#include "data/sqltext.h"
#include "text/savefile.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace {

// Runs a query expected to give one text and trims the result. A SqlReadError becomes an empty
// string, so callers treat a failed read like a missing value.
QString firstText(TSQLDATA &db, const QString &sql) {
    try {
        return db.SelectStr(sql).trimmed();
    } catch (const SqlReadError &) {
        return {};
    }
}

QString codeListText(TSQLDATA &db, const char *table, int id) {
    if (id <= 0)
        return {};
    return firstText(db, QStringLiteral("Select popis from %1 where %1_id=%2").arg(QLatin1String(table), QString::number(id)));
}

QString noteOf(TSQLDATA &db, const char *table, int id) {
    if (id <= 0)
        return {};
    return firstText(db, QStringLiteral("Select poznamka from %1 where %1_id=%2").arg(QLatin1String(table), QString::number(id)));
}

int idByNote(TSQLDATA &db, const char *table, const QString &value) {
    bool ok = false;
    // A value that is not a whole number, such as "ring", matches nothing and gives 0.
    const int code = value.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    // The note is text: its code is compared as the number it holds.
    const QString t = QLatin1String(table);
    QStringList rows;
    try {
        // Every id and note of the table is read, with the two joined by the 0x1f separator that
        // section() splits on below. A failed read gives 0.
        db.SelectList(QStringLiteral("Select %1_id,poznamka from %1").arg(t), false, rows, QStringLiteral("\x1f"));
    } catch (const SqlReadError &) {
        return 0;
    }
    for (const QString &r : rows) {
        bool isNumber = false;
        // isNumber excludes notes that do not parse: their toInt gives 0, which would otherwise
        // match a code of 0. The first matching row wins.
        if (r.section(QChar(0x1f), 1).trimmed().toInt(&isNumber) == code && isNumber)
            return r.section(QChar(0x1f), 0, 0).trimmed().toInt();
    }
    return 0;
}

}  // namespace

// The folder is joined without adding a separator, so it must end with one: "shop/" and " A12 "
// give "shop/A12.xml".
QString WebShopXmlPath(const QString &folder, const QString &goodsNumber) { return folder + goodsNumber.trimmed() + QStringLiteral(".xml"); }

QByteArray WebShopXml(TSQLDATA &db, const GoodsReceipt &r, const QString &photoMask) {
    const QString producer = r.producerId > 0 ? firstText(db, QStringLiteral("Select nazev from adresar_zakl where adresar_zakl_id=") + QString::number(r.producerId))
                                              : QString();
    // Every "%s" in the mask becomes the trimmed goods number, e.g. "foto/%s.jpg" with " A12 "
    // gives "foto/A12.jpg".
    const QString photo = QString(photoMask).replace(QLatin1String("%s"), r.number.trimmed());
    QStringList lines;
    auto element = [&](const char *name, const QString &value) {
        lines << QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>') + value.toHtmlEscaped() + QStringLiteral("</") + QLatin1String(name) + QLatin1Char('>');
    };
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") << QStringLiteral("<mkmimino>") << QStringLiteral("<data>");
    element("typ", QStringLiteral("0"));
    element("kategorie", noteOf(db, "zb_druh", r.kindId));
    element("fotogalerie", noteOf(db, "zb_sklad", r.storeId));
    element("urceni", noteOf(db, "zb_urceni", r.purposeId));
    element("foto", photo);
    element("nazev", r.name);
    // Empty state or material texts keep their separators: "Ring" with no state and "gold" gives
    // "Ring, , gold".
    element("popis", r.description + QStringLiteral(", ") + codeListText(db, "zb_stav", r.stateId) + QStringLiteral(", ") + codeListText(db, "zb_material", r.materialId));
    element("rozmery", QString());
    element("vyrobce", producer);
    element("vyrobce2", producer);
    element("velikost", codeListText(db, "zb_velikost", r.sizeId));
    element("cena", r.sellingPrice.trimmed());
    element("sleva", QString());
    element("postovne", QString());
    element("poznamka", r.number);
    element("rotate", QStringLiteral("0"));
    lines << QStringLiteral("</data>") << QStringLiteral("</mkmimino>");
    // The byte-order mark is prepended as raw bytes before the UTF-8 text, and every line ends in
    // CR LF, including the last.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

bool WriteWebShopXml(TSQLDATA &db, const GoodsReceipt &r, const QString &folder, const QString &photoMask, QString *error) {
    if (folder.trimmed().isEmpty())
        return true;
    QSaveFile f(WebShopXmlPath(folder, r.number));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any older file as it was. The || chain stops at the first failing step.
    if (!f.open(QIODevice::WriteOnly) || !WriteWhole(f, WebShopXml(db, r, photoMask)) || !CommitWhole(f)) {
        *error = QStringLiteral("Soubor XML nelze zapsat: ") + f.fileName() + QStringLiteral("\r\n") + f.errorString();
        return false;
    }
    return true;
}

bool ReadWebShopXml(TSQLDATA &db, const QString &path, WebShopValues *values, QString *error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Soubor nelze otevřít: ") + path;
        return false;
    }
    QXmlStreamReader x(&f);
    WebShopValues v;
    // Only start elements below the mkmimino and data wrappers are handled. Other tokens and the
    // wrappers are skipped, and unknown names such as typ or foto are read and dropped.
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() == QLatin1String("mkmimino") || x.name() == QLatin1String("data"))
            continue;
        const QString name = x.name().toString();
        // SkipChildElements keeps only the element's own text. An empty value is skipped, so it
        // leaves the field at its default instead of clearing it.
        const QString value = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        if (value.isEmpty())
            continue;
        if (name == QLatin1String("kategorie"))
            v.kindId = idByNote(db, "zb_druh", value);
        else if (name == QLatin1String("fotogalerie"))
            v.storeId = idByNote(db, "zb_sklad", value);
        else if (name == QLatin1String("urceni"))
            v.purposeId = idByNote(db, "zb_urceni", value);
        else if (name == QLatin1String("nazev")) {
            v.name = value;
            v.hasName = true;
        } else if (name == QLatin1String("popis")) {
            v.description = value;
            v.hasDescription = true;
        } else if (name == QLatin1String("vyrobce") || name == QLatin1String("vyrobce2")) {
            // Both vyrobce and vyrobce2 are looked up by exact name. A later name that is found
            // overrides an earlier one, while a name not in adresar_zakl keeps the earlier id. An
            // unknown size, by contrast, sets sizeId back to 0.
            const int p = firstText(db, QStringLiteral("Select first 1 adresar_zakl_id from adresar_zakl where nazev=") + QuoteStr(value)).toInt();
            if (p > 0)
                v.producerId = p;
        } else if (name == QLatin1String("velikost")) {
            v.sizeId = firstText(db, QStringLiteral("Select first 1 zb_velikost_id from zb_velikost where popis=") + QuoteStr(value)).toInt();
        } else if (name == QLatin1String("cena")) {
            v.sellingPrice = value;
            v.hasPrice = true;
        }
    }
    // A parse error is reported even when some elements were already read. *values is written only
    // on success, so the caller's values stay untouched on failure.
    if (x.hasError()) {
        *error = QStringLiteral("Soubor není platné XML: ") + path + QStringLiteral("\r\n") + x.errorString();
        return false;
    }
    *values = v;
    return true;
}
