/*
 * Lists the files attached to one owner record and offers buttons to add, describe, remove, open
 * and create attachments, plus drag and drop of local files. Load stores the owner kind, id and
 * read-only state, sets which buttons work, then calls reload, which re-reads the rows into
 * m_files and fills the list in the same order, so a list row is also an index into m_files. Each
 * writing action calls an attached-files function, shows any non-empty error string through prompt
 * and reloads whether or not it failed. askDescription is replaceable; the constructor installs an
 * input dialog.
 */
#include "frame_souboryb.h"

#include "data/prompt.h"
#include "localisation/langtext.h"
#include "records/odfpackage.h"

#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates a tool button with an object name, caption and tooltip; the caller places it in a
// layout.
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// Entries wider than the list keep their end in view.
class RightAlignWide : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Text wider than its cell is right-aligned and elided on the left, so a long path shows its
    // file name instead of its start.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->fontMetrics.horizontalAdvance(option->text) > option->rect.width()) {
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
            option->textElideMode = Qt::ElideLeft;
        }
    }
};

}

TFrame_SouboryB::TFrame_SouboryB(TSQLDATA &db, QWidget *parent) : QFrame(parent), m_db(db) {
    setObjectName(QStringLiteral("Frame_SouboryB"));
    ListBox1 = new AttachedFileList(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setItemDelegate(new RightAlignWide(ListBox1));
    SB_NEW_SOUBOR = button(this, "SB_NEW_SOUBOR", QStringLiteral("Přidat"), QStringLiteral("Přidá soubor"));
    SB_Vymazat = button(this, "SB_Vymazat", QStringLiteral("Odebrat"), QStringLiteral("Smaže odkaz na soubor"));
    SB_EDITACE = button(this, "SB_EDITACE", QStringLiteral("Popis"), QStringLiteral("Editace popisu"));
    SB_OTEVRIT = button(this, "SB_OTEVRIT", QStringLiteral("Otevřít"), QStringLiteral("Otevře soubor"));
    SB_NEWWORD = button(this, "SB_NEWWORD", QStringLiteral("Nový text"), QStringLiteral("Otevře nový soubor MS Word "));
    SB_NEWEXCEL = button(this, "SB_NEWEXCEL", QStringLiteral("Nová tabulka"), QStringLiteral("Otevře nový soubor MS Excel"));
    auto *bar = new QHBoxLayout;
    for (QToolButton *b : {SB_NEW_SOUBOR, SB_Vymazat, SB_EDITACE, SB_OTEVRIT, SB_NEWWORD, SB_NEWEXCEL})
        bar->addWidget(b);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(ListBox1, 1);

    // On cancel the current text comes back unchanged, so EditDescription sees no change and skips
    // the write, and a new attachment gets its path as description.
    askDescription = [this](const QString &current) {
        bool ok = false;
        const QString text = QInputDialog::getText(this, LangText(1074), LangText(1075), QLineEdit::Normal, current, &ok);
        return ok ? text : current;
    };

    connect(SB_NEW_SOUBOR, &QToolButton::clicked, this, [this] {
        // A cancelled dialog gives an empty path, and nothing is attached.
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.*;;*.doc;;*.xls;;*.eml"));
        if (!path.isEmpty())
            AddFiles({path}, {askDescription(path)});
    });
    connect(SB_Vymazat, &QToolButton::clicked, this, &TFrame_SouboryB::DeleteLink);
    connect(SB_EDITACE, &QToolButton::clicked, this, &TFrame_SouboryB::EditDescription);
    connect(SB_OTEVRIT, &QToolButton::clicked, this, &TFrame_SouboryB::OpenSelected);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TFrame_SouboryB::OpenSelected);
    connect(SB_NEWWORD, &QToolButton::clicked, this, [this] { newDocumentClicked(false); });
    connect(SB_NEWEXCEL, &QToolButton::clicked, this, [this] { newDocumentClicked(true); });
    // Starts with no owner and read-only, so the list is empty and every button, "open" included,
    // is disabled until a real Load.
    Load(0, 0, true);
}

void TFrame_SouboryB::Load(int target, int targetId, bool readOnly) {
    m_target = target;
    m_targetId = targetId;
    m_readOnly = readOnly;
    // An owner id of 0 is an owner not saved yet, and no file can be linked to it.
    const bool usable = targetId != 0;
    for (QToolButton *b : {SB_NEW_SOUBOR, SB_Vymazat, SB_EDITACE, SB_NEWWORD, SB_NEWEXCEL})
        b->setEnabled(usable && !readOnly);
    SB_OTEVRIT->setEnabled(usable);
    // dragEnterEvent checks this flag, so drops work only while adding is allowed.
    setAcceptDrops(usable && !readOnly);
    reload();
}

void TFrame_SouboryB::reload() {
    // Clearing and refilling in m_files order keeps the list row equal to the index in m_files
    // that the actions use.
    m_files = m_targetId != 0 ? ReadAttachedFiles(m_db, m_target, m_targetId) : QList<AttachedFile>{};
    ListBox1->clear();
    for (const AttachedFile &f : std::as_const(m_files)) {
        auto *item = new QListWidgetItem(f.description, ListBox1);
        item->setToolTip(f.path);
    }
}

int TFrame_SouboryB::selectedRow() const {
    const int row = ListBox1->currentRow();
    // A current row counts only while its item is selected; otherwise, or past the end of m_files,
    // the result is -1 and the actions show text 1047.
    return ListBox1->currentItem() && ListBox1->currentItem()->isSelected() && row < m_files.size() ? row : -1;
}

bool TFrame_SouboryB::AddFiles(const QStringList &paths, const QStringList &descriptions) {
    // Refuses before any database call, so a call without an owner or in read-only mode returns
    // false without a message.
    if (m_targetId == 0 || m_readOnly)
        return false;
    const QString error = AttachFiles(m_db, m_target, m_targetId, paths, descriptions);
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
    // Reloads even after an error, so the list shows what the database holds now.
    reload();
    return error.isEmpty();
}

bool TFrame_SouboryB::EditDescription() {
    const int row = selectedRow();
    if (row < 0) {
        prompt().message(LangText(1047), Prompt::Kind::Error);
        return false;
    }
    const QString current = m_files.at(row).description;
    const QString answer = askDescription(current);
    // An unchanged answer, which includes a cancelled dialog, returns false and writes nothing.
    if (answer == current)
        return false;
    const QString error = SetFileDescription(m_db, m_files.at(row).id, answer);
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
    reload();
    return error.isEmpty();
}

bool TFrame_SouboryB::DeleteLink() {
    const int row = selectedRow();
    if (row < 0) {
        prompt().message(LangText(1047), Prompt::Kind::Error);
        return false;
    }
    // Nothing is detached unless the question (text 1051) is confirmed.
    if (!prompt().ask(LangText(1051)))
        return false;
    const QString error = DetachFile(m_db, m_files.at(row).id);
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
    reload();
    return error.isEmpty();
}

bool TFrame_SouboryB::OpenSelected() {
    const int row = selectedRow();
    if (row < 0) {
        prompt().message(LangText(1047), Prompt::Kind::Error);
        return false;
    }
    // The result comes straight from OpenAttachedFile; the list is not reloaded.
    return OpenAttachedFile(m_files.at(row).path);
}

bool TFrame_SouboryB::NewDocument(const QString &path, bool spreadsheet) {
    // The empty document is written to disk before anything is attached; on failure the message
    // shows the path above the error.
    const QString error = WriteEmptyOdf(path, spreadsheet ? OdfKind::Spreadsheet : OdfKind::Text);
    if (!error.isEmpty()) {
        prompt().message(path + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
        return false;
    }
    // The new file is opened only when attaching it succeeded.
    if (!AddFiles({path}, {askDescription(path)}))
        return false;
    return OpenAttachedFile(path);
}

void TFrame_SouboryB::newDocumentClicked(bool spreadsheet) {
    const QString suffix = spreadsheet ? QStringLiteral("ods") : QStringLiteral("odt");
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilter(QStringLiteral("*.") + suffix);
    // A cancelled save dialog, or one with no file chosen, creates nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    NewDocument(dialog.selectedFiles().first(), spreadsheet);
}

void TFrame_SouboryB::dragEnterEvent(QDragEnterEvent *event) {
    if (event->mimeData()->hasUrls() && acceptDrops())
        event->acceptProposedAction();
}

void TFrame_SouboryB::dropEvent(QDropEvent *event) {
    QStringList paths;
    // Only local files are taken; other URLs in the drop are skipped, and a drop with none left is
    // not accepted.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (!paths.isEmpty()) {
        AddFiles(paths);
        event->acceptProposedAction();
    }
}
