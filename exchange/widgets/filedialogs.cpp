/*
 * Runs the file-based imports and exports behind file dialogs. Each entry point picks one or more
 * files, then runs the import inside a scoped Progress that shows a cancellable window and a busy
 * cursor, and reports the outcome. The Progress sits in its own block, so its window is closed and
 * the cursor restored before any message box appears. DBF, VIRAN and CSV imports share finish,
 * which turns an ImportResult into the boolean the caller uses to refresh. GPC imports report
 * through a flag and a row count instead.
 */
#include "filedialogs.h"

#include "business/bank/gpcimport.h"
#include "data/prompt.h"
#include "data/sqldata.h"
#include "exchange/csv/csvexchange.h"
#include "exchange/dbf/dbfimport.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QProgressDialog>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// An empty list always means nothing was chosen. In single mode an empty file name becomes an
// empty list, not a list holding one empty string.
QStringList openFiles(QWidget *parent, const QString &filter, bool many) {
    if (many)
        return QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
    const QString f = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    return f.isEmpty() ? QStringList() : QStringList{f};
}

// Progress with a cancel button while an import prepares its rows; the busy cursor meanwhile.
class Progress {
public:
    // The range is 0 to 100 until the first callback sets the real maximum. The window is modal to
    // its parent and appears only when the work lasts longer than 500 ms. The destructor pops the
    // busy cursor pushed here.
    explicit Progress(QWidget *parent, const QString &label) : m_dialog(label, QStringLiteral("Přerušit"), 0, 100, parent) {
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(500);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Progress() { QApplication::restoreOverrideCursor(); }
    // The maximum is at least 1, so a total of 0 gives a range of 0..1. Processing events lets a
    // click on the cancel button register during a long import.
    bool operator()(int done, int total) {
        m_dialog.setMaximum(qMax(total, 1));
        m_dialog.setValue(done);
        QApplication::processEvents();
        return !m_dialog.wasCanceled();
    }
    // The lambda holds this, so it must not be called once the Progress is gone. Every caller uses
    // it only inside the block that owns the Progress.
    std::function<bool(int, int)> callback() {
        return [this](int done, int total) { return (*this)(done, total); };
    }

private:
    QProgressDialog m_dialog;
};

// A cancelled import returns false without a message, and a failed one shows its error. Only a
// successful import sends the change notice and returns true.
bool finish(TSQLDATA &db, const ImportResult &r) {
    if (r.cancelled)
        return false;
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    db.NotifyChange();
    return true;
}

}  // namespace

// Nothing is shown when the preview text is empty. The layout, view and buttons are children of
// the stack dialog, so they are destroyed with it.
void ShowGpcPreviewOf(QWidget *parent, const QStringList &paths) {
    const QString html = GpcFilesPreviewHtml(paths);
    if (html.isEmpty())
        return;
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Načtení bankovních výpisů"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *view = new QTextBrowser(&dialog);
    view->setHtml(html);
    layout->addWidget(view);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(1000, 600);
    dialog.exec();
}

void ShowGpcPreview(QWidget *parent) {
    const QStringList paths = openFiles(parent, QStringLiteral("*.gpc (*.gpc);;*.* (*)"), true);
    if (!paths.isEmpty())
        ShowGpcPreviewOf(parent, paths);
}

bool RunGpcImport(QWidget *parent, TSQLDATA &db) {
    const QStringList paths = openFiles(parent, QStringLiteral("*.gpc (*.gpc);;*.* (*)"), true);
    return !paths.isEmpty() && RunGpcImportOf(parent, db, paths);
}

bool RunGpcImportOf(QWidget *parent, TSQLDATA &db, const QStringList &paths) {
    bool any = false;
    int rows = 0;
    {
        Progress progress(parent, QStringLiteral("Import bankovních výpisů"));
        rows = ImportGpcFiles(db, paths, progress.callback(), &any);
    }
    // The change notice and the count message come only when the import set any, so a run that
    // imported nothing stays silent.
    if (any) {
        db.NotifyChange();
        prompt().message(QStringLiteral("Importováno řádků výpisů: ") + QString::number(rows) + QLatin1Char('.'), Prompt::Kind::Information);
    }
    return any;
}

bool RunDbfImport(QWidget *parent, TSQLDATA &db, const QString &table, const QString &code) {
    const QStringList paths = openFiles(parent, QStringLiteral("*.dbf (*.dbf)"), false);
    if (paths.isEmpty())
        return false;
    ImportResult r;
    {
        Progress progress(parent, paths.first());
        r = ImportDbfTable(db, paths.first(), table, code, progress.callback());
    }
    return finish(db, r);
}

bool RunViranImport(QWidget *parent, TSQLDATA &db) {
    const QStringList paths = openFiles(parent, QStringLiteral("*.dbf (*.dbf)"), false);
    // The warning comes after the file is chosen. Declining it returns false before anything is
    // read.
    if (paths.isEmpty() || !prompt().ask(ViranWarningText(), Prompt::Kind::Warning))
        return false;
    ImportResult r;
    {
        Progress progress(parent, paths.first());
        r = ImportViranAddresses(db, paths.first(), progress.callback(), false);
    }
    return finish(db, r);
}

bool RunCsvImport(QWidget *parent, TSQLDATA &db, const QString &table, const QString &code) {
    const QStringList paths = openFiles(parent, QStringLiteral("*.csv (*.csv)"), false);
    if (paths.isEmpty())
        return false;
    ImportResult r;
    {
        Progress progress(parent, paths.first());
        r = ImportCsv(db, table, paths.first(), code, progress.callback());
    }
    return finish(db, r);
}

void RunCsvExport(QWidget *parent, TSQLDATA &db, const QString &table, const QString &code) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setNameFilter(QStringLiteral("*.csv (*.csv)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    bool ok;
    {
        // There is no progress window here, only the busy cursor, and it is restored before any
        // error message.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = ExportCsv(db, table, dialog.selectedFiles().first(), code, &error);
        QApplication::restoreOverrideCursor();
    }
    if (!ok)
        prompt().message(error, Prompt::Kind::Error);
}
