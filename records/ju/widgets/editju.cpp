/*
 * TEditJU is the window over a JuEditorCore. Open loads the core's values into three inputs, user
 * edits mark the core changed, and the save button checks the inputs, copies them into the core
 * and calls Save. Closing the window releases the core. PooledJuEditor wraps one such window for
 * the editor pool: it opens a new or existing JU and frees the window by closing it.
 */
#include "editju.h"

#include "data/prompt.h"
#include "framework/inputrules.h"
#include "framework/widgets/mkeditdc.h"
#include "localisation/langtext.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TEditJU::TEditJU(TSQLDATA &db, QWidget *parent) : TFormLokalizace<QWidget>(parent), m_core(db) {
    setObjectName(QStringLiteral("EditJU"));
    // A window of its own in the taskbar.
    setWindowFlags(Qt::Window);
    auto *toolbar = new QToolBar(this);
    SB_SAVE = new QToolButton(toolbar);
    SB_SAVE->setObjectName(QStringLiteral("SB_SAVE"));
    SB_SAVE->setText(QStringLiteral("Uložit"));
    SB_SAVE->setToolTip(QStringLiteral("Uložit"));
    SB_SAVE->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SB_SAVE->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SB_SAVE->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    toolbar->addWidget(SB_SAVE);

    // The same number is passed to every MkEdit call for this field below, so the widget and those
    // calls must change together.
    MKEDITDC_DATUM = new TMKEDITDC(3, this);
    MKEDITDC_DATUM->setObjectName(QStringLiteral("MKEDITDC_DATUM"));
    MKEDITDC_CAS = new TMKEDITDC(4, this);
    MKEDITDC_CAS->setObjectName(QStringLiteral("MKEDITDC_CAS"));
    Edit_NAZEV = new QLineEdit(this);
    Edit_NAZEV->setObjectName(QStringLiteral("Edit_NAZEV"));
    // This is the same length JuInsertStatement cuts a JU's text to.
    Edit_NAZEV->setMaxLength(255);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Datum"), MKEDITDC_DATUM);
    form->addRow(QStringLiteral("Čas"), MKEDITDC_CAS);
    form->addRow(QStringLiteral("Název"), Edit_NAZEV);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(form);
    layout->addStretch();
    resize(420, 160);

    connect(SB_SAVE, &QToolButton::clicked, this, [this] { SB_SAVEClick(); });
    // textEdited fires only for user typing. m_loading also keeps loading in Open from marking the
    // JU changed.
    for (QLineEdit *e : {static_cast<QLineEdit *>(MKEDITDC_DATUM), static_cast<QLineEdit *>(MKEDITDC_CAS), Edit_NAZEV})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_loading)
                m_core.MarkChanged();
        });
}

bool TEditJU::Open(int key, int slot) {
    if (!m_core.Open(key, slot))
        return false;
    // Loading is guarded so filling the inputs does not count as a change.
    m_loading = true;
    MKEDITDC_DATUM->setText(MkEditWiden(m_core.date, 3));
    MKEDITDC_CAS->setText(MkEditWiden(m_core.time, 4));
    Edit_NAZEV->setText(m_core.text);
    m_loading = false;
    // The caption is set after the core has opened, so it shows the new slot.
    setWindowTitle(m_core.Caption());
    return true;
}

bool TEditJU::SB_SAVEClick() {
    const QString dateText = MKEDITDC_DATUM->text();
    const QString timeText = MKEDITDC_CAS->text();
    // Both inputs are checked before anything reaches the core, so invalid input leaves the core's
    // values untouched.
    if (!MkEditValid(dateText, 3) || !MkEditValid(timeText, 4)) {
        prompt().message(LangText(1024), Prompt::Kind::Error);
        return false;
    }
    m_core.date = MkEditSplit(dateText, 3).date;
    m_core.time = MkEditSplit(timeText, 4).time;
    m_core.text = Edit_NAZEV->text();
    QString error;
    // Invalid and Failed return false with the window still open. Only Saved goes on to the signal
    // and the close.
    switch (m_core.Save(&error)) {
    case JuEditorCore::SaveResult::Invalid: prompt().message(LangText(1024), Prompt::Kind::Error); return false;
    case JuEditorCore::SaveResult::Failed: prompt().message(error, Prompt::Kind::Error); return false;
    case JuEditorCore::SaveResult::Saved: break;
    }
    // juChanged is emitted before close(), whose closeEvent releases the core.
    Q_EMIT juChanged();
    close();
    return true;
}

void TEditJU::closeEvent(QCloseEvent *event) {
    // Releasing the core makes the pool see this window as free again, however it was closed.
    m_core.Release();
    TFormLokalizace<QWidget>::closeEvent(event);
}

PooledJuEditor::PooledJuEditor(TSQLDATA &db) : m_window(CreateLocalised<TEditJU>(db)) {}

PooledJuEditor::~PooledJuEditor() = default;

void PooledJuEditor::open(const EditorRequest &request) {
    // A new request always opens key 0, whatever request.key holds.
    if (!m_window->Open(request.isNew ? 0 : request.key, request.slot)) {
        prompt().message(LangText(1050), Prompt::Kind::Error);
        return;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

bool PooledJuEditor::inUse() const { return m_window->InUse(); }

void PooledJuEditor::release() {
    // Closing runs closeEvent and so releases the core. The hide afterwards applies whether or not
    // the window was in use.
    if (m_window->InUse())
        m_window->close();
    m_window->hide();
}
