#pragma once
#include <QString>

// The page set-up of the print window, kept for the user between runs. The print window writes
// no header or footer of its own; the fields are kept so that a set-up that asks for them is
// seen as wrong for the pre-printed forms. Margins are millimetres as text ("," accepted).
struct PageSetup {
    QString header;
    QString footer;
    QString marginTop = QStringLiteral("5");
    QString marginBottom = QStringLiteral("5");
    QString marginLeft = QStringLiteral("5");
    QString marginRight = QStringLiteral("5");
    QString paper = QStringLiteral("A4");   // a page size name Qt knows ("A4", "Letter", …)
    bool landscape = false;

    // A margin as a number; 0 for text that is not one.
    static double Millimetres(const QString &text);
};

// The user's file: <config>/zorva/pagesetup.ini, section PageSetup.
QString PageSetupPath();
PageSetup LoadPageSetup(const QString &path = PageSetupPath());
bool SavePageSetup(const PageSetup &setup, const QString &path = PageSetupPath());
