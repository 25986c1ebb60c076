#pragma once
#include "pagesetup.h"
#include "templatefiller.h"

#include <QString>

// The inputs of postal order form A as typed. kind 1: "Poštovní poukázka A", kind 2: the
// cash-on-delivery form "Poštovní dobírková poukázka A".
struct PostalOrderData {
    QString ucelPlatby;
    QString odesilatelJmeno;
    QString odesilatelPrijmeni;
    QString adresa01;
    QString adresa02;
    QString zpravaProPrijemce01;
    QString zpravaProPrijemce02;
    QString adresaMajiteleUctu01;
    QString adresaMajiteleUctu02;
    QString adresaMajiteleUctu03;
    QString vSymbol;
    QString sSymbol;
    QString kSymbol;
    QString cisloUctu;
    QString kodBanky;
    QString castka;
    int typ = 1;
};

// Postal order data files: section SLOZENKA_A. Loading fills every field (missing keys give
// empty text, a missing or other kind 1). False when the file cannot be read or written.
bool SavePostalOrder(const QString &path, const PostalOrderData &d);
bool LoadPostalOrder(const QString &path, PostalOrderData &d);

// The amount as the form wants it: two decimals, right-aligned in 11 characters (150 becomes
// "     150.00"). A "," typed as the decimal point counts as ".".
QString PostalAmountText(const QString &typed);
// Empty when the amount can be printed, else what is wrong with it.
QString PostalAmountError(const QString &typed);

// The values of the form under their template names, formatted as the form wants them.
void AddPostalOrderValues(TemplateFiller &filler, const PostalOrderData &d);

// The template beside the program: form/postovni_poukazka_a.html.
QString PostalOrderTemplatePath(const QString &programFolder);
// The template's text (Windows-1250, lines joined with CRLF); empty when the file is missing.
QString ReadPrintTemplate(const QString &path);

// Where the filled template is written: beside the template with ".$$$" appended, or, when that
// folder cannot be written, a new file in privateFolder. *needsBase tells that the page must
// then carry a base address pointing to the template's folder, so its images are still found.
QString FilledTemplatePath(const QString &templatePath, const QString &privateFolder, bool *needsBase);
// Puts <base href="…"> for the template's folder at the start of the page's head.
QString WithBaseAddress(const QString &html, const QString &templatePath);

// Empty when the page set-up prints the form right, else the warning to show.
QString PageSetupWarning(const PageSetup &setup);

// Fills the template with the form's values and writes the page (FilledTemplatePath); returns
// its path, or empty with *error set. The caller deletes the file after showing it.
QString WriteFilledPostalOrder(const PostalOrderData &d, const QString &templatePath, const QString &privateFolder,
                               QString *error);
