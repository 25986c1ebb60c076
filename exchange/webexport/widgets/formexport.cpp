/*
 * Builds the export dialog around the differential web export. The other export buttons are
 * created disabled and never connected. `btn4Click` reads the stores from our database and asks
 * which ones to export. It opens a direct or tunnel connection and has `BuildWebScript` build the
 * script, using that connection for the web's keys. It then either sends the script or shows it
 * and saves it to a file. `progress` carries both phases: it updates the bars, pumps events so
 * that Cancel can set `m_cancel`, and returns false to stop. `chooseStores` and `chooseScriptFile`
 * are function members, and `btn4Click` calls them rather than the dialogs directly.
 */
#include "formexport.h"

#include "data/inifile.h"
#include "data/prompt.h"
#include "data/sqldata.h"
#include "text/savefile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// Every store starts selected. Cancel returns an empty list, and so does deselecting every store;
// in the export options an empty `storeIds` means every store.
QList<int> storeDialog(QWidget *parent, const QList<QPair<int, QString>> &stores) {
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Sklady"));
    auto *list = new QListWidget(&d);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const auto &s : stores) {
        auto *item = new QListWidgetItem(s.second, list);
        item->setData(Qt::UserRole, s.first);
        item->setSelected(true);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto *layout = new QVBoxLayout(&d);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (d.exec() != QDialog::Accepted)
        return {};
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// Many refused statements would be as many boxes; one box with the first of them says enough.
QString errorsText(const QStringList &errors) {
    // With 8 errors, the box shows the first 5 and then "… a dalších 3 chyb", each separated by a
    // blank line.
    constexpr int kShown = 5;
    QStringList shown = errors.mid(0, kShown);
    if (errors.size() > kShown)
        shown << QStringLiteral("… a dalších %1 chyb").arg(errors.size() - kShown);
    return shown.join(QStringLiteral("\r\n\r\n"));
}

}  // namespace

TFormExport::TFormExport(TSQLDATA &db, const IniFile &ini, QWidget *parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("FormExport"));
    setWindowTitle(QStringLiteral("Export dat"));
    // Target 1 of the configuration is combo index 0, and target 2 is index 1.
    m_targets[0] = ReadWebTarget(ini, 1);
    m_targets[1] = ReadWebTarget(ini, 2);

    CB_Cil = new QComboBox(this);
    CB_Cil->setObjectName(QStringLiteral("CB_Cil"));
    CB_Cil->addItems({m_targets[0].name, m_targets[1].name});
    RB_NaWeb = new QRadioButton(QStringLiteral("Na web"), this);
    RB_NaWeb->setObjectName(QStringLiteral("RB_NaWeb"));
    RB_NaWeb->setChecked(true);
    RB_DoSkriptu = new QRadioButton(QStringLiteral("Do skriptu"), this);
    RB_DoSkriptu->setObjectName(QStringLiteral("RB_DoSkriptu"));
    ChB_Zkracene = new QCheckBox(QStringLiteral("Zkrácené příkazy"), this);
    ChB_Zkracene->setObjectName(QStringLiteral("ChB_Zkracene"));
    ChB_Zkracene->setChecked(true);
    CB_POUZIT_FTP_TUNNEL = new QCheckBox(QStringLiteral("Použít FTP Tunel"), this);
    CB_POUZIT_FTP_TUNNEL->setObjectName(QStringLiteral("CB_POUZIT_FTP_TUNNEL"));
    btnTestSpojeni = new QPushButton(QStringLiteral("Test spojení"), this);
    btnTestSpojeni->setObjectName(QStringLiteral("btnTestSpojeni"));
    btn1 = new QPushButton(QStringLiteral("Úplný export na WEB"), this);
    btn2 = new QPushButton(QStringLiteral("Zablokování webu"), this);
    btn3 = new QPushButton(QStringLiteral("Odblokování webu"), this);
    for (QPushButton *b : {btn1, btn2, btn3})
        b->setEnabled(false);
    btn4 = new QPushButton(QStringLiteral("Rozdílový export na WEB"), this);
    btn4->setObjectName(QStringLiteral("btn4"));
    btnCancel = new QPushButton(QStringLiteral("Přerušit"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setEnabled(false);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->hide();
    pbJednotlivy = new QProgressBar(this);
    pbJednotlivy->setObjectName(QStringLiteral("pbJednotlivy"));
    pbCelkem = new QProgressBar(this);
    pbCelkem->setObjectName(QStringLiteral("pbCelkem"));
    pbCelkem->setRange(0, kWebExportStepCount);
    pbCelkem->setValue(0);
    pbJednotlivy->setValue(0);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Cíl:"), this), 0, 0);
    grid->addWidget(CB_Cil, 0, 1);
    grid->addWidget(btnTestSpojeni, 0, 2);
    grid->addWidget(RB_NaWeb, 1, 0);
    grid->addWidget(RB_DoSkriptu, 1, 1);
    grid->addWidget(ChB_Zkracene, 2, 0);
    grid->addWidget(CB_POUZIT_FTP_TUNNEL, 2, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btn1, btn2, btn3, btn4, btnCancel})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(QStringLiteral("Tabulka:"), this));
    layout->addWidget(pbJednotlivy);
    layout->addWidget(new QLabel(QStringLiteral("Celkem:"), this));
    layout->addWidget(pbCelkem);
    layout->addWidget(Memo, 1);
    resize(520, 360);

    chooseStores = [this](const QList<QPair<int, QString>> &stores) { return storeDialog(this, stores); };
    chooseScriptFile = [this] {
        QFileDialog d(this, QStringLiteral("Uložit skript"), {}, QStringLiteral("*.sql (*.sql)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("sql"));
        // Cancelling gives an empty path, which `btn4Click` takes as "do not save".
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };

    // A change of target resets the tunnel box to whether that target has an FTP host; the user
    // may still change it afterwards.
    connect(CB_Cil, &QComboBox::currentIndexChanged, this, [this] { targetChanged(); });
    connect(btnTestSpojeni, &QPushButton::clicked, this, &TFormExport::btnTestSpojeniClick);
    connect(btn4, &QPushButton::clicked, this, &TFormExport::btn4Click);
    // The flag is only read by `progress`, so the click takes effect at the next progress report.
    connect(btnCancel, &QPushButton::clicked, this, [this] { m_cancel = true; });
    CB_Cil->setCurrentIndex(0);
    // `setCurrentIndex(0)` emits nothing when the index is already 0, so the tunnel box is set
    // here explicitly.
    targetChanged();
}

WebTargetSettings TFormExport::currentTarget() const {
    const int i = CB_Cil->currentIndex();
    // Any other index, such as -1 on an empty combo, gives default settings with empty values.
    return i == 0 || i == 1 ? m_targets[i] : WebTargetSettings{};
}

void TFormExport::targetChanged() { CB_POUZIT_FTP_TUNNEL->setChecked(currentTarget().hasTunnel()); }

void TFormExport::btnTestSpojeniClick() {
    // The test always connects directly, whatever the tunnel box says.
    auto connection = MakeWebConnection(currentTarget(), false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = connection->open();
    QApplication::restoreOverrideCursor();
    if (ok)
        prompt().message(QStringLiteral("Připojení k databázi se podařilo. "), Prompt::Kind::Information);
    else
        prompt().message(QStringLiteral("Připojení k databázi se nepodařilo!") + QStringLiteral("\r\n") + connection->lastError(), Prompt::Kind::Error);
    connection->close();
}

bool TFormExport::progress(const WebProgress &p, bool sending) {
    if (sending) {
        // The range is at least 0..1, so a step with no rows does not turn the bar into a busy
        // indicator. Only the building phase moves the overall bar, to the number of plan steps
        // done.
        pbJednotlivy->setRange(0, qMax(1, p.count));
        pbJednotlivy->setValue(p.position);
    } else {
        pbCelkem->setValue(p.step);
        pbJednotlivy->setRange(0, qMax(1, p.count));
        pbJednotlivy->setValue(p.position);
    }
    setWindowTitle(p.caption);
    // Events are processed here so that a click on Cancel reaches `m_cancel` during the long run.
    QApplication::processEvents();
    return !m_cancel;
}

void TFormExport::btn4Click() {
    // Events are processed during the run, so this guard keeps a second export from starting
    // inside the first.
    if (m_running)
        return;
    QList<QPair<int, QString>> stores;
    {
        TMKDATASET rows;
        try {
            // A failed read reports the database's message and leaves the dialog unchanged.
            m_db.FillDataset(QStringLiteral("Select ZB_SKLAD_ID,POPIS from zb_sklad order by POPIS;"), rows);
        } catch (const SqlReadError &e) {
            prompt().message(e.message(), Prompt::Kind::Error);
            return;
        }
        for (int r = 1; r <= rows.RecordCount(); ++r)
            stores.append({rows.AsInteger(r, QStringLiteral("ZB_SKLAD_ID")), rows.ValueByName(r, QStringLiteral("POPIS"))});
    }
    WebExportOptions options;
    options.storeIds = chooseStores(stores);
    options.compact = ChB_Zkracene->isChecked();
    const WebTargetSettings target = currentTarget();
    options.prefix = target.prefix;
    const bool toWeb = RB_NaWeb->isChecked();

    auto connection = MakeWebConnection(target, CB_POUZIT_FTP_TUNNEL->isChecked());
    m_running = true;
    m_cancel = false;
    btn4->setEnabled(false);
    btnCancel->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // `finish` undoes everything set from here on: cursor, connection, title, buttons and
    // `m_running`. Every exit path after this point calls it once.
    auto finish = [&] {
        QApplication::restoreOverrideCursor();
        connection->close();
        setWindowTitle(QStringLiteral("Export dat"));
        btn4->setEnabled(true);
        btnCancel->setEnabled(false);
        m_running = false;
    };
    const bool opened = connection->open();
    // In script mode a failed open does not stop the export; only sending needs the web.
    if (!opened && toWeb) {
        // Nothing is built or sent without the web.
        finish();
        prompt().message(connection->failureMessage() + QStringLiteral("\r\n") + connection->lastError(), Prompt::Kind::Error);
        return;
    }
    Memo->hide();
    Memo->clear();
    pbCelkem->setValue(0);
    QElapsedTimer clock;
    clock.start();
    // Saved as a script without the web, the goods are left out (and the reason shown): the
    // web's keys decide which goods are new.
    m_result = BuildWebScript(m_db, options, connection.get(), [this](const WebProgress &p) { return progress(p, false); });
    // `restart` returns the build time and starts timing the second phase.
    const qint64 buildMs = clock.restart();
    if (!m_result.cancelled) {
        if (toWeb) {
            SendWebScript(m_result, *connection, [this](const WebProgress &p) { return progress(p, true); });
        } else {
            Memo->setPlainText(WebScriptLines(m_result.statements).join(QLatin1Char('\n')));
            Memo->show();
            const QString path = chooseScriptFile();
            if (!path.isEmpty()) {
                QSaveFile file(path);
                // A failure to open, write or commit is added to `m_result.errors` with the file's
                // error text.
                if (!file.open(QIODevice::WriteOnly) || !WriteWhole(file, WebScriptBytes(m_result.statements)) || !CommitWhole(file))
                    m_result.errors << QStringLiteral("Soubor %1 nejde zapsat: %2").arg(path, file.errorString());
            }
        }
    }
    // In script mode this time includes showing the script and the time the user spends in the
    // file dialog.
    const qint64 sendMs = clock.elapsed();
    finish();
    // Errors are shown first, including on a cancelled run; a cancelled run then skips the timing
    // message.
    if (!m_result.errors.isEmpty())
        prompt().message(errorsText(m_result.errors), Prompt::Kind::Error);
    if (m_result.cancelled) {
        prompt().message(QStringLiteral("Export byl přerušen."), Prompt::Kind::Warning);
        return;
    }
    prompt().message(QStringLiteral("Příprava exportu trvala %1\r\nExport na web trval %2 sec")
                         .arg(qRound(buildMs / 1000.0))
                         .arg(qRound(sendMs / 1000.0)),
                     Prompt::Kind::Information);
}

void ShowWebExport(QWidget *parent, TSQLDATA &db, const IniFile &ini) {
    // The flag stops a second dialog from opening while `exec` runs this one; it is cleared when
    // the dialog closes.
    static bool open = false;
    if (open)
        return;
    open = true;
    TFormExport form(db, ini, parent);
    form.exec();
    open = false;
}
