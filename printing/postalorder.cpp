/*
 * Handles postal order form A: its data files, its amount check and the filled page shown for
 * printing. kFields ties each PostalOrderData member to its key in the data file and its
 * placeholder name in the template, so saving, loading and filling all walk the same list.
 * WriteFilledPostalOrder runs the steps in order: the values go into a TemplateFiller, the
 * template is read and filled, an output path is chosen, a base address is added when the page
 * lies away from the template's folder, and the bytes are written.
 */
#include "postalorder.h"

#include "htmlfile.h"
#include "numberformat.h"
#include "data/inifile.h"
#include "text/win1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kSection = QStringLiteral("SLOZENKA_A");

struct Field {
    const char *key;      // in the data file
    const char *name;     // in the template
    // A pointer to a QString member, read through d.*member, so one loop serves every field.
    QString PostalOrderData::*member;
};
const Field kFields[] = {
    {"ucel_platby", "UCEL_PLATBY", &PostalOrderData::ucelPlatby},
    {"odesilatel_jmeno", "ODESILATEL_JMENO", &PostalOrderData::odesilatelJmeno},
    {"odesilatel_prijmeni", "ODESILATEL_PRIJMENI", &PostalOrderData::odesilatelPrijmeni},
    {"adresa_01", "ODESILATEL_ADRESA_01", &PostalOrderData::adresa01},
    {"adresa_02", "ODESILATEL_ADRESA_02", &PostalOrderData::adresa02},
    {"zprava_pro_prijemce_01", "ZPRAVA_PRO_PRIJEMCE_01", &PostalOrderData::zpravaProPrijemce01},
    {"zprava_pro_prijemce_02", "ZPRAVA_PRO_PRIJEMCE_02", &PostalOrderData::zpravaProPrijemce02},
    {"adresa_majitele_uctu_01", "ADRESA_MAJITELE_UCTU_01", &PostalOrderData::adresaMajiteleUctu01},
    {"adresa_majitele_uctu_02", "ADRESA_MAJITELE_UCTU_02", &PostalOrderData::adresaMajiteleUctu02},
    {"adresa_majitele_uctu_03", "ADRESA_MAJITELE_UCTU_03", &PostalOrderData::adresaMajiteleUctu03},
    {"v_symbol", "V_SYMBOL", &PostalOrderData::vSymbol},
    {"s_symbol", "S_SYMBOL", &PostalOrderData::sSymbol},
    {"k_symbol", "K_SYMBOL", &PostalOrderData::kSymbol},
    {"cislo_uctu", "CISLO_UCTU", &PostalOrderData::cisloUctu},
    {"kod_banky", "KOD_BANKY", &PostalOrderData::kodBanky},
    {"castka", "CASTKA", &PostalOrderData::castka},
};

// Trims the text and turns "," into ".", so "150,5" is checked and printed as "150.5".
QString normalisedAmount(const QString &typed) {
    QString t = typed.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// The form is laid out for margins of 5 mm, as the warning says.
bool marginTooLarge(const QString &text) { return PageSetup::Millimetres(text) > 5.0; }

} // namespace

bool SavePostalOrder(const QString &path, const PostalOrderData &d) {
    IniFile ini(path);
    bool ok = true;
    const bool saved = ini.writeTogether([&] {
        for (const Field &f : kFields)
            ok = ok && ini.writeString(kSection, QLatin1String(f.key), d.*f.member);
        ok = ok && ini.writeInteger(kSection, QStringLiteral("typ"), d.typ);
    });
    return ok && saved;
}

bool LoadPostalOrder(const QString &path, PostalOrderData &d) {
    if (!QFileInfo(path).isFile())
        return false;
    const IniFile ini(path);
    for (const Field &f : kFields)
        d.*f.member = ini.readString(kSection, QLatin1String(f.key));
    // Any stored kind other than 2 reads as 1, and so does a missing key, through the default of
    // 1.
    d.typ = ini.readInteger(kSection, QStringLiteral("typ"), 1) == 2 ? 2 : 1;
    return true;
}

QString PostalAmountError(const QString &typed) {
    const QString t = normalisedAmount(typed);
    // An empty amount is not an error.
    if (t.isEmpty())
        return {};
    // Digits, then optionally "." with at most two decimals: "150", "150." and "150.5" pass; "-5",
    // "1.234" and "1e3" do not.
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]{0,2})?$"));
    if (!number.match(t).hasMatch())
        return QStringLiteral("Částka musí být číslo, nejvýše se dvěma desetinnými místy.");
    return {};
}

// Example: "150,5" becomes "150.5", then "150.50", then gets five blanks in front to fill 11
// characters.
QString PostalAmountText(const QString &typed) { return RightAligned(WithTwoDecimals(normalisedAmount(typed)), 11); }

void AddPostalOrderValues(TemplateFiller &filler, const PostalOrderData &d) {
    for (const Field &f : kFields) {
        const QString name = QLatin1String(f.name);
        QString value = d.*f.member;
        // The symbols and the account number are right-aligned to 10, 4 and 16 characters, and
        // longer text is kept whole. The bank code and the text fields go in unchanged.
        if (name == QLatin1String("V_SYMBOL") || name == QLatin1String("S_SYMBOL"))
            value = RightAligned(value, 10);
        else if (name == QLatin1String("K_SYMBOL"))
            value = RightAligned(value, 4);
        else if (name == QLatin1String("CISLO_UCTU"))
            value = RightAligned(value, 16);
        else if (name == QLatin1String("CASTKA"))
            value = PostalAmountText(value);
        filler.AddValue(name, value);
    }
}

QString PostalOrderTemplatePath(const QString &programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("form/postovni_poukazka_a.html"));
}

QString ReadPrintTemplate(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Line ends are first made "\n" and one trailing break is dropped. Every break is then written
    // as CRLF, so mixed endings come out alike.
    QString text = Win1250::decode(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n')).join(QLatin1String("\r\n"));
}

QString FilledTemplatePath(const QString &templatePath, const QString &privateFolder, bool *needsBase) {
    // The preferred output sits next to the template, so the page's relative image paths still
    // resolve without a base address.
    const QString beside = templatePath + QStringLiteral(".$$$");
    // Try the folder itself: permission bits do not tell the whole story (root, read-only mounts).
    {
        // Only whether the probe opens matters; the temporary file is removed when the block ends.
        QTemporaryFile probe(QFileInfo(beside).absolutePath() + QStringLiteral("/~zorvaXXXXXX"));
        if (probe.open()) {
            *needsBase = false;
            return beside;
        }
    }
    *needsBase = true;
    if (privateFolder.isEmpty())
        return {};
    QTemporaryFile file(QDir(privateFolder).filePath(QStringLiteral("~XXXXXX.html")));
    // The file must outlive this object, because the page is written into it afterwards and the
    // caller deletes it.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

QString WithBaseAddress(const QString &html, const QString &templatePath) {
    // The folder's file URL ends in "/", so relative names resolve inside the folder rather than
    // beside it.
    const QString folder = QUrl::fromLocalFile(QFileInfo(templatePath).absolutePath() + QLatin1Char('/')).toString();
    const QString base = QStringLiteral("<base href=\"") + folder.toHtmlEscaped() + QStringLiteral("\">");
    static const QRegularExpression head(QStringLiteral("<head[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(html);
    // The base goes right after the opening head tag, ahead of anything that uses relative
    // addresses; a page with no head gets it in front.
    if (m.hasMatch())
        return html.left(m.capturedEnd()) + base + html.mid(m.capturedEnd());
    return base + html;
}

QString PageSetupWarning(const PageSetup &s) {
    // Header or footer text, or any margin above 5 mm, marks the set-up wrong. A margin that is
    // not a number counts as 0 and passes.
    const bool wrong = !s.header.trimmed().isEmpty() || !s.footer.trimmed().isEmpty() || marginTooLarge(s.marginBottom)
                       || marginTooLarge(s.marginLeft) || marginTooLarge(s.marginRight) || marginTooLarge(s.marginTop);
    if (!wrong)
        return {};
    return QStringLiteral("Pro správný tisk je třeba v Internet Exploreru nastavit hodnoty \r\nokrajů na 5mm, hlavičku a "
                          "patičku je třeba nastavit tak, aby se \r\nnetisklo nic.\r\nSoučasné nastavení je nesprávné. "
                          "Tisk proběhne špatně !");
}

QString WriteFilledPostalOrder(const PostalOrderData &d, const QString &templatePath, const QString &privateFolder,
                               QString *error) {
    TemplateFiller filler;
    AddPostalOrderValues(filler, d);
    // A missing template reads as empty text, so an empty page is written rather than an error
    // reported.
    QString page = filler.FillTemplate(ReadPrintTemplate(templatePath));
    bool needsBase = false;
    const QString path = FilledTemplatePath(templatePath, privateFolder, &needsBase);
    if (path.isEmpty()) {
        *error = QStringLiteral("Pro vyplněný formulář není kam zapsat.");
        return {};
    }
    if (needsBase)
        page = WithBaseAddress(page, templatePath);
    // A page left over from a run that ended early is replaced, not added to.
    QFile f(path);
    const QByteArray bytes = HtmlPageBytes(page);
    // On a failed open or a short write, the partial file is deleted and no path is returned.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        *error = f.errorString();
        f.remove();
        return {};
    }
    return path;
}
