#pragma once
#include <QString>

#include <functional>

struct Configuration;
class QWidget;
class TSQLDATA;

// The main window's entries that attach e-mail files to the addresses named in them: one file,
// every file of a folder, or the messages of the FILE_POP_GET mailbox. Each asks what it needs,
// works under a progress window where it takes long, and reports in a message box.
struct MailFileDialogs {
    QWidget *parent = nullptr;
    // The file (*.eml, *.txt, *.*) and the folder; empty when cancelled. Tests replace them.
    std::function<QString()> askFile;
    std::function<QString()> askFolder;
    // The main window's caption shows the counter and the file name while a folder is worked
    // through; an empty text restores it.
    std::function<void(const QString &text)> showProgress;
};
MailFileDialogs DefaultMailFileDialogs(QWidget *parent);

// "Přiřazení jednoho souboru do adresáře dle obsažených mailů"
void AssignOneMailFile(TSQLDATA &db, const MailFileDialogs &dialogs);
// "Přiřazení více souborů do adresáře dle obsažených mailů": asks text 1141 first.
void AssignMailFolder(TSQLDATA &db, const MailFileDialogs &dialogs);
// "Načtení souborů z poštovního účtu": text 1144 when the mailbox is not configured.
void FetchMailbox(TSQLDATA &db, const Configuration &config, const MailFileDialogs &dialogs);
