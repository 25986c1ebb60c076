/*
 * Connects the bank page's entries to the pairing, balance and overview routines. Each one runs
 * its database work under a wait cursor, reports through the prompt, and calls NotifyChange only
 * when something was written. GPC pairing goes from the file dialog through RunGpcPairingOf to
 * PairGpcFiles, with the desktop pairing window answering its questions. The automatic pass shows
 * its progress in the window caption and then sorts its messages into single error boxes and one
 * box of refused lines.
 */
#include "bankactions.h"

#include "business/bank/balances.h"
#include "business/bank/statementpairing.h"
#include "data/prompt.h"
#include "data/sqldata.h"
#include "formparovanivypisu.h"
#include "printing/widgets/htmlprintwindow.h"
#include "statementoverviewdialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>

namespace {
// The destructor restores the cursor even when the wrapped call leaves early; the callers' inner
// braces end its life before any message box opens.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

int RunGpcPairing(QWidget *parent, TSQLDATA &db) {
    // A cancelled dialog gives an empty list, which pairs nothing and returns 0.
    const QStringList paths = QFileDialog::getOpenFileNames(parent, QString(), QString(), QStringLiteral("*.gpc (*.gpc);;*.* (*)"));
    return paths.isEmpty() ? 0 : RunGpcPairingOf(parent, db, paths);
}

int RunGpcPairingOf(QWidget *parent, TSQLDATA &db, const QStringList &paths) {
    DesktopGpcPairingUi ui(db, parent);
    const int paired = PairGpcFiles(db, paths, ui);
    if (paired > 0)
        db.NotifyChange();
    return paired;
}

int RunStatementPairing(QWidget *window, TSQLDATA &db) {
    AutoPairingResult r;
    {
        const QString caption = window ? window->windowTitle() : QString();
        BusyCursor busy;
        r = PARUJ_VYPISY_PROTI_FAKTURAM(db, [window](int done, int total) {
            if (!window)
                return;
            window->setWindowTitle(QStringLiteral("Páruji ") + QString::number(done) + QLatin1Char('/') + QString::number(total));
            // Excluding user input lets the caption repaint during the pass while clicks and keys
            // wait until it ends.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // The caption is restored inside the block, before any message is shown.
        if (window)
            window->setWindowTitle(caption);
    }
    // The kinds' messages one by one; the refused lines together, in one box.
    QStringList refused;
    // Messages with these two prefixes each get their own box; any other message counts as a
    // refused line.
    for (const QString &m : r.messages) {
        if (m.startsWith(QLatin1String("DRUHY PLATBY")) || m.startsWith(QLatin1String("Chyba #PA1")))
            prompt().message(m, Prompt::Kind::Error);
        else
            refused << m;
    }
    if (!refused.isEmpty()) {
        // With 13 refused lines, the box lists the first 10 and then "… a dalších 3.".
        constexpr int kShown = 10;
        QString text = QStringLiteral("Tyto řádky výpisů nebylo možné spárovat:\r\n\r\n") + refused.mid(0, kShown).join(QStringLiteral("\r\n\r\n"));
        if (refused.size() > kShown)
            text += QStringLiteral("\r\n\r\n… a dalších ") + QString::number(refused.size() - kShown) + QLatin1Char('.');
        prompt().message(text, Prompt::Kind::Error);
    }
    if (!r.paired.isEmpty())
        db.NotifyChange();
    // The summary is shown even when nothing was paired, for example "Spárováno řádků výpisů: 0 z
    // 5.".
    prompt().message(QStringLiteral("Spárováno řádků výpisů: ") + QString::number(r.paired.size()) + QStringLiteral(" z ")
                         + QString::number(r.candidates) + QLatin1Char('.'),
                     Prompt::Kind::Information);
    return int(r.paired.size());
}

bool RunBalanceRecalculation(QWidget *, TSQLDATA &db) {
    QString error;
    {
        BusyCursor busy;
        error = BU_PREPOCTI_ZUSTATKY(db);
    }
    // An empty string means the recalculation succeeded.
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    db.NotifyChange();
    prompt().message(BalancesRecomputedText(), Prompt::Kind::Information);
    return true;
}

void ShowStatementOverview(QWidget *parent, TSQLDATA &db) {
    // The choice starts on 1 January of the current year; every choice is read before the delete,
    // because the dialog is gone by the time the report is built.
    TFormPrehledVypisu *dialog = CreateLocalised<TFormPrehledVypisu>(db, QDate(QDate::currentDate().year(), 1, 1), parent);
    const bool ok = dialog->exec() == QDialog::Accepted;
    const QDate from = dialog->From(), to = dialog->To();
    const QList<int> accounts = dialog->Accounts();
    const StatementOverviewKind kind = dialog->Kind();
    delete dialog;
    if (!ok)
        return;
    QString html;
    {
        BusyCursor busy;
        html = StatementOverviewHtml(db, from, to, accounts, kind);
    }
    // The report fragment is wrapped in a page that declares UTF-8, so its Czech text displays
    // correctly.
    ShowHtmlPage(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + html + QStringLiteral("</body></html>"), parent);
}
