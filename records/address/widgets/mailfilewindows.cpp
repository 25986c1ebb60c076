/*
 * Runs the main window's three mail-attachment commands on top of the mailfiles functions, adding
 * the file or folder question, a progress window and a closing message box. MailFileDialogs
 * carries the parent and replaceable callbacks. DefaultMailFileDialogs fills only the two
 * questions, with Qt file dialogs, so every callback is checked before it is called.
 */
#include "mailfilewindows.h"

#include "data/configuration.h"
#include "data/prompt.h"
#include "records/address/mailfiles.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

MailFileDialogs DefaultMailFileDialogs(QWidget *parent) {
    MailFileDialogs d;
    d.parent = parent;
    d.askFile = [parent] { return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("*.eml;;*.txt;;*.*")); };
    d.askFolder = [parent] { return QFileDialog::getExistingDirectory(parent); };
    return d;
}

void AssignOneMailFile(TSQLDATA &db, const MailFileDialogs &dialogs) {
    // An unset askFile or a cancelled dialog gives an empty path, which ends the command without a
    // message.
    const QString path = dialogs.askFile ? dialogs.askFile() : QString();
    if (path.isEmpty())
        return;
    QStringList found;
    // found collects the addresses matched in the file and is reported only when there is no
    // error.
    const QString error = AssignMailFile(db, path, &found);
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    prompt().message(FoundAddressesMessage(found), Prompt::Kind::Information);
}

void AssignMailFolder(TSQLDATA &db, const MailFileDialogs &dialogs) {
    const QString folder = dialogs.askFolder ? dialogs.askFolder() : QString();
    if (folder.isEmpty())
        return;
    const QStringList files = MailFolderFiles(folder);
    // The user confirms with the file count before anything is assigned.
    if (!prompt().ask(MailFolderQuestion(files.size())))
        return;
    QProgressDialog progress(QString(), QStringLiteral("Přerušit"), 0, int(files.size()), dialogs.parent);
    progress.setWindowModality(Qt::WindowModal);
    // WindowModal blocks only the parent; the progress window appears only once the work has run
    // for 500 ms.
    progress.setMinimumDuration(500);
    QStringList errors;
    // Cancel stops before the next file, and files already assigned stay so; errors are gathered
    // so that one bad file does not stop the rest.
    for (int i = 0; i < files.size() && !progress.wasCanceled(); ++i) {
        const QString text = QString::number(i + 1) + QStringLiteral(" - ") + QFileInfo(files.at(i)).fileName();
        progress.setLabelText(text);
        progress.setValue(i);
        if (dialogs.showProgress)
            dialogs.showProgress(text);
        const QString error = AssignMailFile(db, files.at(i));
        if (!error.isEmpty())
            errors << error;
    }
    // Reaching the maximum finishes the progress window, and an empty text restores the caption.
    progress.setValue(int(files.size()));
    if (dialogs.showProgress)
        dialogs.showProgress(QString());
    if (!errors.isEmpty())
        prompt().message(errors.join(QStringLiteral("\n\n")), Prompt::Kind::Error);
}

void FetchMailbox(TSQLDATA &db, const Configuration &config, const MailFileDialogs &dialogs) {
    Pop3Account account;
    QString error;
    if (!Pop3AccountFromConfiguration(config, account, &error)) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    // A 0..0 range shows a busy indicator, and the null cancel text leaves out the cancel button,
    // so the fetch cannot be interrupted.
    QProgressDialog progress(QStringLiteral("Připojování k poštovnímu účtu…"), QString(), 0, 0, dialogs.parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    const QString result = FetchAndAssignMail(db, account, [&](const QString &step) {
        progress.setLabelText(step);
        if (dialogs.showProgress)
            dialogs.showProgress(step);
        // The fetch runs on this thread, so events are processed at each step to let the progress
        // window repaint.
        QApplication::processEvents();
    });
    progress.close();
    if (dialogs.showProgress)
        dialogs.showProgress(QString());
    // The summary is shown as information whatever it says.
    prompt().message(result, Prompt::Kind::Information);
}
