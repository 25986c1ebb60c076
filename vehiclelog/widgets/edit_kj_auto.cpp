/*
 * Window that edits one car: plate, description and group rights, with the rules left to
 * CarEditorCore. Open loads a car into the core and show_ puts it into the widgets; a save first
 * copies the widgets back with copyIn and then lets the core write. The save and delete handlers
 * set m_closing before they close the window, so closeEvent does not ask about unsaved changes
 * again.
 */
#include "edit_kj_auto.h"

#include "data/prompt.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "security/widgets/frameprava.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

Tedit_KJ_AUTO::Tedit_KJ_AUTO(TSQLDATA &db, QWidget *parent) : TFormLokalizace<QWidget>(parent, Qt::Window), m_db(db) {
    setObjectName(QStringLiteral("edit_KJ_AUTO"));
    setWindowTitle(QStringLiteral("Zorva - Editace Auta "));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    auto tool = [&](const char *name, const QString &text, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tools->addWidget(b);
        return b;
    };
    SB_SAVE = tool("SB_SAVE", QStringLiteral("Uložit"), QStyle::SP_DialogSaveButton);
    SB_DELETE = tool("SB_DELETE", QStringLiteral("Smazat"), QStyle::SP_TrashIcon);
    SpeedButton1 = tool("SpeedButton1", QStringLiteral("Znovu načíst"), QStyle::SP_BrowserReload);
    tools->addStretch(1);
    layout->addLayout(tools);
    auto *form = new QFormLayout;
    Edit_SPZ = new QLineEdit(this);
    Edit_SPZ->setObjectName(QStringLiteral("Edit_SPZ"));
    Edit_SPZ->setMaxLength(kCarSpzLength);
    Edit_POPIS = new QLineEdit(this);
    Edit_POPIS->setObjectName(QStringLiteral("Edit_POPIS"));
    Edit_POPIS->setMaxLength(kCarPopisLength);
    form->addRow(QStringLiteral("SPZ"), Edit_SPZ);
    form->addRow(QStringLiteral("Popis"), Edit_POPIS);
    layout->addLayout(form);
    FramePrava = new TFrame_Prava(this);
    FramePrava->setObjectName(QStringLiteral("FramePrava"));
    layout->addWidget(FramePrava);
    layout->addStretch(1);
    connect(SB_SAVE, &QToolButton::clicked, this, &Tedit_KJ_AUTO::SB_SAVEClick);
    connect(SB_DELETE, &QToolButton::clicked, this, &Tedit_KJ_AUTO::SB_DELETEClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tedit_KJ_AUTO::SpeedButton1Click);
    // textEdited fires only for typing, not for setText in show_, so loading a car does not mark
    // it changed.
    for (QLineEdit *e : {Edit_SPZ, Edit_POPIS})
        connect(e, &QLineEdit::textEdited, this, [this] { m_core.MarkChanged(); });
    // ShowRights in show_ also emits changed; m_loading keeps that from marking the car changed.
    connect(FramePrava, &TFrame_Prava::changed, this, [this] {
        if (!m_loading)
            m_core.MarkChanged();
    });
    resize(460, 360);
}

bool Tedit_KJ_AUTO::Open(int key) {
    QString error;
    if (!m_core.Load(m_db, key, &error)) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    show_();
    return true;
}

void Tedit_KJ_AUTO::show_() {
    m_loading = true;
    const CarData &c = m_core.car;
    Edit_SPZ->setText(c.spz);
    Edit_POPIS->setText(c.popis);
    FramePrava->ShowRights(c.readGroup, c.editGroup, c.alarmGroup, c.adminGroup, c.deleteGroup, true);
    // Reset after ShowRights, so Modified reports only rights the user changes afterwards.
    FramePrava->SetModified(false);
    FramePrava->setEnabled(m_core.RightsBoxEnabled());
    Edit_SPZ->setReadOnly(m_core.ReadOnly());
    Edit_POPIS->setReadOnly(m_core.ReadOnly());
    SB_SAVE->setEnabled(!m_core.ReadOnly());
    SB_DELETE->setEnabled(m_core.MayDelete());
    m_loading = false;
}

void Tedit_KJ_AUTO::copyIn() {
    CarData &c = m_core.car;
    c.spz = Edit_SPZ->text();
    c.popis = Edit_POPIS->text();
    c.readGroup = FramePrava->ReadGroup();
    c.editGroup = FramePrava->EditGroup();
    c.deleteGroup = FramePrava->DeleteGroup();
    c.alarmGroup = FramePrava->AlarmGroup();
    c.adminGroup = FramePrava->AdminGroup();
}

bool Tedit_KJ_AUTO::Modified() const { return m_core.Changed() || FramePrava->Modified(); }

bool Tedit_KJ_AUTO::Uloz_zaznam() {
    // The core saves its own copy of the car, so the widget values must be copied in first or the
    // old ones would be written.
    copyIn();
    const CarWriteResult r = m_core.Save(m_db);
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    // The rights frame keeps its own modified flag; clearing it stops closeEvent from asking again
    // about rights that were just saved.
    FramePrava->SetModified(false);
    SB_DELETE->setEnabled(m_core.MayDelete());
    // Listeners get the key of the saved car, for a new car the one the core returned.
    Q_EMIT saved(r.key);
    return true;
}

void Tedit_KJ_AUTO::SB_SAVEClick() {
    if (!Uloz_zaznam()) {
        // Uloz_zaznam has already shown the reason; this second message follows it.
        prompt().message(LangText(1024), Prompt::Kind::Error);
        return;
    }
    m_closing = true;
    close();
}

void Tedit_KJ_AUTO::SB_DELETEClick() {
    const CarWriteResult r = m_core.Delete(m_db, [](const QString &q) { return prompt().ask(q); });
    if (!r.error.isEmpty())
        prompt().message(r.error, Prompt::Kind::Error);
    if (r.ok) {
        // Key 0 in saved marks a delete.
        Q_EMIT saved(0);
        m_closing = true;
        close();
    }
}

void Tedit_KJ_AUTO::SpeedButton1Click() {
    // A stored car is read again, and the window closes when the car is gone; a new car is opened
    // blank with key 0.
    if (!m_core.IsNew() && !Open(m_core.car.id))
        close();
    else if (m_core.IsNew())
        Open(0);
}

void Tedit_KJ_AUTO::closeEvent(QCloseEvent *event) {
    // The question comes only when the window did not start the close itself, the car may be
    // edited and something changed. A no closes without saving, and a yes whose save fails keeps
    // the window open.
    if (!m_closing && !m_core.ReadOnly() && Modified() && prompt().ask(LangText(1027)) && !Uloz_zaznam()) {
        event->ignore();
        return;
    }
    event->accept();
}
