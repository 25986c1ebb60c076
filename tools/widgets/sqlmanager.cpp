/*
 * Tabbed administrator dialog over one TSQLDATA connection. Its pages browse a table in a string
 * grid, run single statements and SQL script files (plain or encoded), run queries into a table,
 * list metadata as text and as a tree, and make or restore backups. Each page is built by its
 * build* method and added to pages. Actions return an error text that is empty on success, and
 * showResult or a warning box turns it into a message. Statements and queries that succeed are
 * kept at the top of their combo as a history.
 */
#include "sqlmanager.h"

#include "data/scriptfile.h"
#include "data/sqldata.h"
#include "framework/stringgridcore.h"
#include "framework/widgets/framestringgrid.h"
#include "tools/sqlconsole.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The message id the browse grid sends to ask for a record to be opened; notifyHandler acts on
// this id only.
constexpr int kOpenTableRecord = 1246;

QComboBox *statementCombo(QWidget *parent, const char *name) {
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::InsertAtTop);
    // The history is capped at 30 entries.
    c->setMaxCount(30);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

// Keeps the statement at the top of its combo, as a history of what was run.
void remember(QComboBox *combo, const QString &text) {
    // An existing copy is removed first, so each statement appears once; running the fifth entry
    // again moves it to the top instead of duplicating it.
    const int at = combo->findText(text);
    if (at >= 0)
        combo->removeItem(at);
    combo->insertItem(0, text);
    combo->setCurrentIndex(0);
}
}

TPagesDlgSQLMANAGER::TPagesDlgSQLMANAGER(TSQLDATA &db, const DatabaseBackup::Login &login, QWidget *parent)
    : QDialog(parent), m_db(db), m_login(login) {
    setObjectName(QStringLiteral("TPagesDlgSQLMANAGER"));
    setWindowTitle(QStringLiteral("Zorva - Přímá práce s SQL"));
    pages = new QTabWidget(this);
    // pages must exist before the build* calls, because each of them adds its tab to it.
    buildBrowsePage();
    buildStatementPage();
    buildSelectPage();
    buildStructurePage();
    buildTreePage();
    buildBackupPage();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    resize(900, 600);
    // The structure tree is filled lazily, the first time its tab is shown, and only while it is
    // still empty; a database with nothing to show and no error is read again on each visit.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (pages->widget(index)->objectName() == QLatin1String("TabSheet_IBStruktura") && Tree_Struktura->topLevelItemCount() == 0)
            fillTree();
    });
}

void TPagesDlgSQLMANAGER::buildBrowsePage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Browse"));
    ComboBox_Tabulky = new QComboBox(page);
    ComboBox_Tabulky->setObjectName(QStringLiteral("ComboBox_Tabulky"));
    ComboBox_Tabulky->setEditable(true);
    // The table list is read once, when the page is built; a table created later can still be
    // typed in, because browse reads the names again.
    ComboBox_Tabulky->addItems(SqlConsole::TableNames(m_db));
    ComboBox_Tabulky->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Button_Browse = new QPushButton(QStringLiteral("Browse"), page);
    Grid = new TFrameStringGrid(page);
    Grid->hide();
    // A request is handled only for kOpenTableRecord and only when an openRecord callback is set;
    // otherwise the handler returns false.
    Grid->notifyHandler = [this](int message, int key, int) {
        return message == kOpenTableRecord && openRecord && openRecord(m_browsedTable, key);
    };
    auto *row = new QHBoxLayout;
    row->addWidget(ComboBox_Tabulky, 1);
    row->addWidget(Button_Browse);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(Grid, 1);
    layout->addStretch();
    pages->addTab(page, QStringLiteral("Browse tabulky"));
    connect(Button_Browse, &QPushButton::clicked, this, [this] {
        const QString error = browse(ComboBox_Tabulky->currentText());
        if (!error.isEmpty())
            QMessageBox::warning(this, windowTitle(), error);
    });
}

QString TPagesDlgSQLMANAGER::browse(const QString &typed) {
    // ChosenTable gives the upper-cased name or an empty string, so only a current table name,
    // checked against a fresh list, reaches the grid's TableName.
    const QString table = SqlConsole::ChosenTable(typed, SqlConsole::TableNames(m_db));
    if (table.isEmpty())
        return QStringLiteral("Tabulka \"") + typed.trimmed() + QStringLiteral("\" v databázi není.");
    QStringList fields;
    // The field names read here become both the grid's columns and the candidates for its key.
    m_db.ListMetadata(12, table, {}, fields);
    StringGridCore &core = Grid->core();
    // The definition is reset first, so no columns or key from the previously browsed table
    // remain.
    Grid->ResetDefinition();
    core.TableName = table;
    // The console's rule is the key column TABLE_ID; a table without one is still shown, keyed
    // by its first column.
    core.KeyField = fields.contains(table + QStringLiteral("_ID")) ? table + QStringLiteral("_ID") : fields.value(0);
    core.KeyWithoutTable = false;
    core.NotifyMessage = kOpenTableRecord;
    core.NewAllowed = false;
    for (const QString &f : fields)
        core.AddColumn(f, f);
    core.EndDefaultColumns();
    // Remembered for notifyHandler, so open-record requests name the table now in the grid even if
    // the combo text has changed since.
    m_browsedTable = table;
    // The grid is shown only after a successful load, so a first browse that fails leaves it
    // hidden.
    if (!Grid->LoadData(0))
        return QStringLiteral("Tabulku ") + table + QStringLiteral(" nelze načíst.");
    Grid->show();
    return {};
}

void TPagesDlgSQLMANAGER::buildStatementPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_QuerySQL"));
    ComboBox_SQL = statementCombo(page, "ComboBox_SQL");
    Button_RunSQL = new QPushButton(QStringLiteral("Spustit"), page);
    auto *fromFile = new QPushButton(QStringLiteral("SQL ze souboru SQL"), page);
    auto *fromEncoded = new QPushButton(QStringLiteral("SQL z kódovaného souboru SQL"), page);
    auto *encode = new QPushButton(QStringLiteral("Zakódování souboru SQL"), page);
    auto *row = new QHBoxLayout;
    row->addWidget(ComboBox_SQL, 1);
    row->addWidget(Button_RunSQL);
    auto *files = new QHBoxLayout;
    files->addWidget(fromFile);
    files->addWidget(fromEncoded);
    files->addWidget(encode);
    files->addStretch();
    auto *note = new QLabel(QStringLiteral("Každý příkaz běží ve vlastní transakci; skript běží celý v jedné transakci (vše, nebo nic)."), page);
    note->setWordWrap(true);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addLayout(files);
    layout->addWidget(note);
    layout->addStretch();
    pages->addTab(page, QStringLiteral("Query SQL"));
    // runStatement remembers the statement only on success; any error text is shown in a warning.
    connect(Button_RunSQL, &QPushButton::clicked, this, [this] { showResult(runStatement(ComboBox_SQL->currentText()), QStringLiteral("Příkaz proveden.")); });
    connect(fromFile, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("SQL ze souboru SQL"), {}, QStringLiteral("SQL (*.sql *.txt);;Vše (*)"));
        if (!f.isEmpty())
            showResult(runScript(f, false), QStringLiteral("Skript proveden."));
    });
    connect(fromEncoded, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("SQL z kódovaného souboru SQL"));
        if (!f.isEmpty())
            showResult(runScript(f, true), QStringLiteral("Skript proveden."));
    });
    connect(encode, &QPushButton::clicked, this, [this] {
        const QString source = QFileDialog::getOpenFileName(this, QStringLiteral("Zdrojový soubor SQL"));
        if (source.isEmpty())
            return;
        const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Kódovaný soubor SQL"));
        if (!target.isEmpty())
            showResult(encodeScript(source, target), QStringLiteral("Soubor zakódován."));
    });
}

QString TPagesDlgSQLMANAGER::runStatement(const QString &sql) {
    // Failed statements are not remembered, so the combo history holds only statements that ran.
    const QString error = SqlConsole::RunStatement(m_db, sql);
    if (error.isEmpty())
        remember(ComboBox_SQL, sql);
    return error;
}

QString TPagesDlgSQLMANAGER::runScript(const QString &path, bool encoded) {
    // Encoded scripts are read with the standard header and the console key, the same key
    // encodeScript writes with, so files encoded here can be run here; plain scripts get no header
    // and no key.
    if (encoded)
        return m_db.ExecScriptFile(path, QString::fromLatin1(ScriptFile::kStandardHeader), true, QString::fromLatin1(ScriptFile::kConsoleKey));
    return m_db.ExecScriptFile(path, {}, false, {});
}

QString TPagesDlgSQLMANAGER::encodeScript(const QString &source, const QString &target) {
    // Only the error text of the encoding result is used: empty on success.
    return ScriptFile::encode(source, target, {}, QString::fromLatin1(ScriptFile::kConsoleKey)).error;
}

void TPagesDlgSQLMANAGER::buildSelectPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_SelectSQL"));
    ComboBox_Select = statementCombo(page, "ComboBox_Select");
    Button_RunSelect = new QPushButton(QStringLiteral("Spustit"), page);
    StringGrid_Select = new QTableWidget(page);
    StringGrid_Select->setObjectName(QStringLiteral("StringGrid_Select"));
    StringGrid_Select->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *row = new QHBoxLayout;
    row->addWidget(ComboBox_Select, 1);
    row->addWidget(Button_RunSelect);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(StringGrid_Select, 1);
    pages->addTab(page, QStringLiteral("Select SQL"));
    connect(Button_RunSelect, &QPushButton::clicked, this, [this] {
        const QString error = runSelect(ComboBox_Select->currentText());
        if (!error.isEmpty())
            QMessageBox::warning(this, windowTitle(), error);
    });
}

QString TPagesDlgSQLMANAGER::runSelect(const QString &sql) {
    const SqlConsole::QueryResult r = SqlConsole::RunQuery(m_db, sql);
    // The grid is cleared before the error check, so a failed query does not leave the previous
    // result on screen.
    StringGrid_Select->clear();
    StringGrid_Select->setRowCount(0);
    if (!r.error.isEmpty())
        return r.error;
    // Like runStatement, only queries that succeeded enter the combo history.
    remember(ComboBox_Select, sql);
    StringGrid_Select->setColumnCount(int(r.header.size()));
    StringGrid_Select->setHorizontalHeaderLabels(r.header);
    StringGrid_Select->setRowCount(int(r.rows.size()));
    for (int i = 0; i < r.rows.size(); ++i)
        for (int j = 0; j < r.rows.at(i).size(); ++j)
            StringGrid_Select->setItem(i, j, new QTableWidgetItem(r.rows.at(i).at(j)));
    StringGrid_Select->resizeColumnsToContents();
    return {};
}

void TPagesDlgSQLMANAGER::buildStructurePage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Struktura"));
    Memo_Struktura = new QPlainTextEdit(page);
    Memo_Struktura->setObjectName(QStringLiteral("Memo_Struktura"));
    Memo_Struktura->setReadOnly(true);
    Memo_Struktura->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *row = new QHBoxLayout;
    // The button order differs from the kind numbers, so each caption carries its kind, which
    // showMetadata passes to ListMetadata.
    const std::pair<const char *, int> buttons[] = {{"Zobraz strukturu", 0}, {"Zobraz SQL", 2}, {"Zobraz Tabulky", 1}, {"Zobraz databáze", 3}};
    for (const auto &[caption, kind] : buttons) {
        auto *b = new QPushButton(QString::fromUtf8(caption), page);
        row->addWidget(b);
        // kind is copied by an init-capture because structured bindings cannot be captured
        // directly before C++20.
        connect(b, &QPushButton::clicked, this, [this, kind = kind] { showMetadata(kind); });
    }
    row->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(Memo_Struktura, 1);
    pages->addTab(page, QStringLiteral("Struktura"));
}

void TPagesDlgSQLMANAGER::showMetadata(int kind) {
    QStringList lines;
    // A SqlReadError replaces the listing with its message, so the failure is shown in the memo
    // and does not leave the slot as an exception.
    try {
        m_db.ListMetadata(kind, {}, {}, lines);
    } catch (const SqlReadError &e) {
        lines = QStringList{e.message()};
    }
    Memo_Struktura->setPlainText(lines.join(QLatin1Char('\n')));
}

void TPagesDlgSQLMANAGER::buildTreePage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_IBStruktura"));
    Tree_Struktura = new QTreeWidget(page);
    Tree_Struktura->setObjectName(QStringLiteral("Tree_Struktura"));
    Tree_Struktura->setHeaderHidden(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Tree_Struktura);
    pages->addTab(page, QStringLiteral("IB Struktura"));
}

void TPagesDlgSQLMANAGER::fillTree() {
    // Cleared first, so filling the tree again does not duplicate items.
    Tree_Struktura->clear();
    QString error;
    const QList<SqlConsole::StructureNode> nodes = SqlConsole::Structure(m_db, &error);
    // A std::function is used so the lambda can call itself through the reference capture; it
    // lives only until fillTree returns.
    std::function<void(QTreeWidgetItem *, const SqlConsole::StructureNode &)> add = [&add](QTreeWidgetItem *parent,
                                                                                          const SqlConsole::StructureNode &n) {
        auto *item = new QTreeWidgetItem(parent, QStringList{n.text});
        for (const auto &c : n.children)
            add(item, c);
    };
    for (const auto &n : nodes) {
        // Only top-level nodes show their child count; a node with 3 children reads "<text> (3)".
        auto *top = new QTreeWidgetItem(Tree_Struktura, QStringList{n.text + QStringLiteral(" (") + QString::number(n.children.size()) + QLatin1Char(')')});
        for (const auto &c : n.children)
            add(top, c);
    }
    if (!error.isEmpty())
        new QTreeWidgetItem(Tree_Struktura, QStringList{error});
}

void TPagesDlgSQLMANAGER::buildBackupPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Zaloha"));
    auto *backup = new QPushButton(QStringLiteral("&Zálohovat databázi…"), page);
    auto *restore = new QPushButton(QStringLiteral("&Obnovit zálohu do nové databáze…"), page);
    Memo_Zaloha = new QPlainTextEdit(page);
    Memo_Zaloha->setObjectName(QStringLiteral("Memo_Zaloha"));
    Memo_Zaloha->setReadOnly(true);
    auto *note = new QLabel(QStringLiteral("Záloha se dělá za provozu; hotová záloha se zkusmo obnoví do dočasné databáze a teprve potom "
                                           "nahradí soubor zálohy. Obnova se zapisuje vždy do nové databáze, nikdy přes používanou."),
                            page);
    note->setWordWrap(true);
    auto *row = new QHBoxLayout;
    row->addWidget(backup);
    row->addWidget(restore);
    row->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(note);
    layout->addLayout(row);
    layout->addWidget(Memo_Zaloha, 1);
    pages->addTab(page, QStringLiteral("Záloha"));
    connect(backup, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Soubor zálohy"), {}, QStringLiteral("Záloha (*.fbk);;Vše (*)"));
        if (!file.isEmpty())
            showResult(backupTo(file), QStringLiteral("Záloha uložena a ověřena."));
    });
    connect(restore, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Soubor zálohy"), {}, QStringLiteral("Záloha (*.fbk);;Vše (*)"));
        if (file.isEmpty())
            return;
        const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Nová databáze"), {}, QStringLiteral("Databáze (*.fdb);;Vše (*)"),
                                                            nullptr, QFileDialog::DontConfirmOverwrite);
        if (!target.isEmpty())
            showResult(restoreTo(file, target), QStringLiteral("Záloha obnovena do ") + target);
    });
}

DatabaseBackup::Progress TPagesDlgSQLMANAGER::progressFor(const QString &title) {
    // A range of 0 to 0 makes the dialog a busy indicator, and it appears only when the work lasts
    // longer than 500 ms.
    auto *dialog = new QProgressDialog(title, QStringLiteral("Přerušit"), 0, 0, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(500);
    // The memo is cleared, so it holds the log of this run only.
    Memo_Zaloha->clear();
    // Each progress line is logged, its first 80 characters become the dialog label, and events
    // are processed so the dialog repaints and a click on Přerušit is noticed; after a cancel the
    // callback returns false.
    return [this, dialog](const QString &line) {
        Memo_Zaloha->appendPlainText(line);
        dialog->setLabelText(line.left(80));
        QApplication::processEvents();
        if (dialog->wasCanceled())
            return false;
        return true;
    };
}

QString TPagesDlgSQLMANAGER::backupTo(const QString &file) {
    const QString error = DatabaseBackup::backup(m_db.DatabaseName(), m_login, file, true, progressFor(QStringLiteral("Zálohování databáze…")));
    // Closes the progress dialog that progressFor made as a child of this window.
    if (auto *d = findChild<QProgressDialog *>())
        d->close();
    return error;
}

QString TPagesDlgSQLMANAGER::restoreTo(const QString &file, const QString &newDatabase) {
    const QString error = DatabaseBackup::restore(file, newDatabase, m_login, progressFor(QStringLiteral("Obnova zálohy…")));
    if (auto *d = findChild<QProgressDialog *>())
        d->close();
    return error;
}

// An empty error means success and shows the done text as information.
void TPagesDlgSQLMANAGER::showResult(const QString &error, const QString &done) {
    if (error.isEmpty())
        QMessageBox::information(this, windowTitle(), done);
    else
        QMessageBox::warning(this, windowTitle(), error);
}
