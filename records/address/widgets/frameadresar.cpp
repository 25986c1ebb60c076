/*
 * Builds the address-link frame: a list widget under a row of three tool buttons, with the buttons
 * and the list's double-click wired to the pick, new, delete and open actions. The links live in
 * m_links. Every change goes through m_links, and then showList rebuilds the widget from its
 * texts, so list rows and m_links.ids() share one index. Creating and opening addresses go through
 * one process-wide AddressEditorOpener; while none is set, NewAndAdd and OpenSelected do nothing.
 */
#include "frameadresar.h"

#include "addresseditoropener.h"

#include "data/mkdataset.h"
#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "framework/widgets/mkcombobox.h"
#include "framework/widgets/onefielddialogs.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The opener shared by every frame in the process; null until setAddressEditorOpener is called.
AddressEditorOpener *g_opener = nullptr;

QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// The pick dialog: a drop-down of the addresses, each as a person reads it.
int pickFromDialog(TSQLDATA &db, QWidget *parent, const QString &sql) {
    TMKDATASET rows;
    db.FillDataset(sql, rows);
    TFormComboBox2 dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Výběr adresy"));
    dialog.resize(560, dialog.sizeHint().height());
    TMKComboBox *combo = dialog.comboBox();
    combo->MKCLEAR();
    // Dataset rows count from 1; each combo entry is keyed by the ID column and shows the TEXT
    // column in readable form.
    for (int r = 1; r <= rows.RecordCount(); ++r)
        combo->Pridej(rows.AsInteger(r, QStringLiteral("ID")), AddressReadableText(rows.ValueByName(r, QStringLiteral("TEXT"))));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // Cancel gives 0, and qMax turns any negative ChosenId into 0, so callers only need to test
    // for an id above 0.
    return qMax(0, dialog.ChosenId());
}

} // namespace

AddressEditorOpener *addressEditorOpener() { return g_opener; }
void setAddressEditorOpener(AddressEditorOpener *opener) { g_opener = opener; }

TFrameAdresar::TFrameAdresar(TSQLDATA &db, QWidget *parent) : QFrame(parent), m_db(db) {
    setObjectName(QStringLiteral("FrameAdresar"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    SB_Vyber1 = button(this, "SB_Vyber1", QStringLiteral("Přidat"), QStringLiteral("Přídá adresu"));
    SB_VyberNew = button(this, "SB_VyberNew", QStringLiteral("Nová"), QStringLiteral("Vytvoří a přidá adresu"));
    SBDelete = button(this, "SBDelete", QStringLiteral("Odebrat"), QStringLiteral("Odstraní vybranou adresu"));
    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    for (QToolButton *b : {SB_Vyber1, SB_VyberNew, SBDelete})
        bar->addWidget(b);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(ListBox1, 1);

    // The default picker; PickAndAdd treats an unset pickAddress as a cancel.
    pickAddress = [this](const QString &sql) { return pickFromDialog(m_db, this, sql); };
    connect(SB_Vyber1, &QToolButton::clicked, this, &TFrameAdresar::PickAndAdd);
    connect(SB_VyberNew, &QToolButton::clicked, this, &TFrameAdresar::NewAndAdd);
    connect(SBDelete, &QToolButton::clicked, this, &TFrameAdresar::DeleteSelected);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TFrameAdresar::OpenSelected);
}

void TFrameAdresar::Load(const QString &linkName, int ownerId) {
    m_linkName = AddressLinkName(linkName);
    // The loaded key stays in m_ownerId, where 0 marks a new owner for LinkStatements.
    m_ownerId = ownerId;
    m_links.load(m_db, m_linkName, ownerId);
    showList();
}

void TFrameAdresar::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    for (QWidget *w : std::initializer_list<QWidget *>{SB_Vyber1, SB_VyberNew, SBDelete, ListBox1})
        w->setEnabled(!readOnly);
}

// On success the new entry becomes the selected last row and changed() fires; on refusal the list
// is untouched and the text is handed back for the caller to show.
QString TFrameAdresar::Add(int addressId) {
    const QString error = m_links.add(m_db, addressId);
    if (error.isEmpty()) {
        showList();
        ListBox1->setCurrentRow(ListBox1->count() - 1);
        Q_EMIT changed();
    }
    return error;
}

void TFrameAdresar::Remove(int row) {
    // DeleteSelected passes currentRow(), which is -1 with nothing selected, so the bounds are
    // checked here.
    if (row < 0 || row >= m_links.ids().size())
        return;
    m_links.remove(row);
    showList();
    // Selection moves to the entry that took the removed one's place, or else to the new last row:
    // removing index 2 of three selects index 1 of the two left; an emptied list gets -1, no
    // selection.
    ListBox1->setCurrentRow(qMin(row, ListBox1->count() - 1));
    Q_EMIT changed();
}

QStringList TFrameAdresar::LinkStatements(int ownerId) const {
    if (m_linkName.isEmpty() || ownerId <= 0)
        return {};
    // The last argument is true only while the owner is new (loaded with 0 and not yet Saved),
    // when there are no old links to delete.
    return m_links.writeLinks(m_linkName, ownerId, m_ownerId == 0);
}

void TFrameAdresar::Saved(int ownerId) {
    // Once ownerId is nonzero, later LinkStatements calls include deleting the old links first.
    m_ownerId = ownerId;
    m_links.setModified(false);
}

void TFrameAdresar::addChecked(const QString &error) {
    if (!error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
}

void TFrameAdresar::PickAndAdd() {
    if (m_readOnly)
        return;
    AddressFilter filter;
    filter.readFilter = true;
    filter.groups = Session::groupListText();
    // The query lists only addresses the session's groups may read; an id of 0 from a cancel or a
    // missing picker adds nothing.
    const int id = pickAddress ? pickAddress(AddressPickQuery(filter)) : 0;
    if (id > 0)
        addChecked(Add(id));
}

void TFrameAdresar::NewAndAdd() {
    if (m_readOnly)
        return;
    AddressEditorOpener *opener = addressEditorOpener();
    if (!opener)
        return;
    // The new-address editor runs modal over this frame's top-level window.
    const int id = opener->NewAddressModal(window());
    if (id > 0)
        addChecked(Add(id));
}

void TFrameAdresar::DeleteSelected() {
    if (!m_readOnly)
        Remove(ListBox1->currentRow());
}

void TFrameAdresar::OpenSelected() {
    // Not guarded by m_readOnly: read-only disables the list, which stops double-clicks, but a
    // direct call still opens the address at the selected row's index.
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= m_links.ids().size())
        return;
    if (AddressEditorOpener *opener = addressEditorOpener())
        opener->OpenAddressFromLink(m_links.ids().at(row));
}

void TFrameAdresar::showList() {
    // A full rebuild keeps rows in step with m_links; the tooltip repeats each text so it stays
    // readable where the list clips it.
    ListBox1->clear();
    for (const QString &text : m_links.texts()) {
        auto *item = new QListWidgetItem(AddressReadableText(text), ListBox1);
        item->setToolTip(item->text());
    }
}
