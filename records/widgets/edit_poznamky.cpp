/*
 * Builds the note editor window in code and connects it to a NoteEditorCore that holds the note
 * and its rules. showNote copies the core's fields into the widgets with m_loading set, so change
 * signals do not count as user edits. takeInputs copies the widgets back before every save,
 * item-file write or copy. Saving and deleting close the window with m_closingAfterSave set, so
 * closeEvent does not ask again. Any other close asks text 1045 when something changed and then
 * releases the note's lock.
 */
#include "edit_poznamky.h"

#include "frame_richedit.h"

#include "data/prompt.h"
#include "records/ju/jusend.h"
#include "records/ju/justatements.h"
#include "exchange/itemfiles/itemkinds.h"
#include "exchange/itemfiles/itemopen.h"
#include "exchange/itemfiles/widgets/itemfiledialogs.h"
#include "localisation/langtext.h"
#include "platform/mail.h"
#include "platform/shell.h"
#include "records/address/widgets/frameadresar.h"
#include "records/noteexport.h"
#include "security/widgets/frameprava.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Each toolbar button is a flat auto-raise tool button with its object name, text and tooltip.
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}
}

TEdit_POZNAMKY::TEdit_POZNAMKY(TSQLDATA &db, QWidget *parent) : TFormLokalizace<QWidget>(parent, Qt::Window), m_db(db), m_core(db) {
    setObjectName(QStringLiteral("Edit_POZNAMKY"));
    // Closing only hides the window, so the object stays for another Open after ResetForReuse.
    setAttribute(Qt::WA_DeleteOnClose, false);
    SB_Save = button(this, "SB_Save", QStringLiteral("Uložit"), QStringLiteral("Uložit"));
    SB_SAVE_AND_JU = button(this, "SB_SAVE_AND_JU", QStringLiteral("Uložit a oznámit"), QStringLiteral("Uložit a oznámit změnu ostatním"));
    SB_Delete = button(this, "SB_Delete", QStringLiteral("Smazat"), QStringLiteral("Smazat"));
    SB_ReRead = button(this, "SB_ReRead", QStringLiteral("Načíst znovu"), QStringLiteral("Znovu načtení záznamu"));
    SB_Odemknout = button(this, "SB_Odemknout", QStringLiteral("Odemknout"), QStringLiteral("Odemkne záznam a umožní změny"));
    SB_SaveZorva = button(this, "SB_SaveZorva", QStringLiteral("ZORVA"), QStringLiteral("Uloží záznam do souboru typu ZORVA"));
    SB_SendZorva = button(this, "SB_SendZorva", QStringLiteral("ZORVA @"), QStringLiteral("Odešle záznam ve tvaru .zorva emailem"));
    SpeedButton1 = button(this, "SpeedButton1", QStringLiteral("E-mail"), QStringLiteral("Odešle záznam emailem v textovém tvaru"));
    SB_SendTXTToIRDA = button(this, "SB_SendTXTToIRDA", QStringLiteral("IrDA TXT"), QStringLiteral("Odešle záznam přes infra port v textovém tvaru"));
    SB_SendHTMLToIRDA = button(this, "SB_SendHTMLToIRDA", QStringLiteral("IrDA HTML"), QStringLiteral("Odešle záznam přes infra port ve tvaru HTML"));
    SB_SEND_TXT_TO_APPLICATION = button(this, "SB_SEND_TXT_TO_APPLICATION", QStringLiteral("TXT"),
                                        QStringLiteral("Odešle data prostřednictvím nastavené aplikace ve tvaru TXT"));
    SB_SEND_HTML_TO_APPLICATION = button(this, "SB_SEND_HTML_TO_APPLICATION", QStringLiteral("HTML"),
                                         QStringLiteral("Odešle data prostřednictvím nastavené aplikace ve tvaru HTML"));
    SB_CopyToUdalost = button(this, "SB_CopyToUdalost", QStringLiteral("Do události"), QStringLiteral("Kopíruje obsah do kalendářní události"));
    SB_CopyToUkoly = button(this, "SB_CopyToUkoly", QStringLiteral("Do úkolů"), QStringLiteral("Kopíruje obsah do úkolů"));

    Edit_NAZEV = new QLineEdit(this);
    Edit_NAZEV->setObjectName(QStringLiteral("Edit_NAZEV"));
    Edit_NAZEV->setMaxLength(255);
    ComboBox_Zakazka = new QComboBox(this);
    ComboBox_Zakazka->setObjectName(QStringLiteral("ComboBox_Zakazka"));
    ComboBox_Zakazka->setEditable(true);
    ComboBox_Zakazka->lineEdit()->setMaxLength(20);
    Label_NazevParent = new QLabel(this);
    Label_NazevParent->setObjectName(QStringLiteral("Label_NazevParent"));
    Label_Vytvoril = new QLabel(QStringLiteral("?"), this);
    Label_Vytvoril->setObjectName(QStringLiteral("Label_Vytvoril"));
    Label_Zmenil = new QLabel(QStringLiteral("?"), this);
    Label_Zmenil->setObjectName(QStringLiteral("Label_Zmenil"));
    Frame_Prava1 = new TFrame_Prava(this);
    Frame_Prava1->setObjectName(QStringLiteral("Frame_Prava1"));
    Frame_Richedit1 = new TFrame_Richedit(this);
    Frame_Richedit1->setObjectName(QStringLiteral("Frame_Richedit1"));
    FrameAdresar1 = new TFrameAdresar(db, this);
    FrameAdresar1->setObjectName(QStringLiteral("FrameAdresar1"));
    FrameAdresar1->setMinimumWidth(240);
    // The core asks the address frame for the link statements of the key it saves under. The
    // lambda refers to the window, which owns the core as a member.
    m_core.linkStatements = [this](int key) { return FrameAdresar1->LinkStatements(key); };

    auto *bar = new QHBoxLayout;
    bar->setSpacing(1);
    for (QToolButton *b : {SB_Save, SB_SAVE_AND_JU, SB_Delete, SB_ReRead, SB_Odemknout, SB_SaveZorva, SB_SendZorva, SpeedButton1, SB_SendTXTToIRDA,
                           SB_SendHTMLToIRDA, SB_SEND_TXT_TO_APPLICATION, SB_SEND_HTML_TO_APPLICATION, SB_CopyToUdalost, SB_CopyToUkoly})
        bar->addWidget(b);
    bar->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nadřízená:"), Label_NazevParent);
    form->addRow(QStringLiteral("Název:"), Edit_NAZEV);
    form->addRow(QStringLiteral("Zakázka:"), ComboBox_Zakazka);
    auto *rights = new QGroupBox(QStringLiteral("Práva"), this);
    auto *rightsLayout = new QVBoxLayout(rights);
    rightsLayout->addWidget(Frame_Prava1);
    rightsLayout->addStretch();
    auto *stamps = new QFormLayout;
    stamps->addRow(QStringLiteral("Vytvořil:"), Label_Vytvoril);
    stamps->addRow(QStringLiteral("Změnil:"), Label_Zmenil);
    rightsLayout->addLayout(stamps);
    auto *addresses = new QGroupBox(QStringLiteral("Adresy"), this);
    auto *addressesLayout = new QVBoxLayout(addresses);
    addressesLayout->addWidget(FrameAdresar1);
    auto *right = new QVBoxLayout;
    right->addWidget(rights);
    right->addWidget(addresses, 1);
    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(Frame_Richedit1, 1);
    middle->addLayout(left, 1);
    middle->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(middle, 1);
    resize(900, 600);

    // setEditText and the combo box refills in showNote fire editTextChanged; m_loading keeps such
    // programmatic changes from marking the note as edited.
    const auto edited = [this] {
        if (!m_loading)
            m_edited = true;
    };
    connect(Edit_NAZEV, &QLineEdit::textEdited, this, edited);
    connect(ComboBox_Zakazka, &QComboBox::editTextChanged, this, edited);
    connect(Frame_Prava1, &TFrame_Prava::changed, this, edited);

    connect(SB_Save, &QToolButton::clicked, this, [this] { SaveAndClose(false); });
    connect(SB_SAVE_AND_JU, &QToolButton::clicked, this, [this] { SaveAndClose(true); });
    connect(SB_Delete, &QToolButton::clicked, this, &TEdit_POZNAMKY::DeleteNote);
    connect(SB_ReRead, &QToolButton::clicked, this, &TEdit_POZNAMKY::ReRead);
    connect(SB_Odemknout, &QToolButton::clicked, this, &TEdit_POZNAMKY::UnlockNote);
    // A replaceable hook. SaveItemFile treats an empty path as nothing to do.
    askItemFilePath = [this] { return AskItemFileSavePath(this); };
    connect(SB_SaveZorva, &QToolButton::clicked, this, [this] { SaveItemFile(); });
    connect(SB_SendZorva, &QToolButton::clicked, this, [this] { SendItemFile(); });
    connect(SB_CopyToUdalost, &QToolButton::clicked, this, [this] { CopyToItem(true); });
    connect(SB_CopyToUkoly, &QToolButton::clicked, this, [this] { CopyToItem(false); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        // Only the name and the plain text go into the mail. Both are read straight from the
        // widgets, so the core is not touched.
        const QString error = mailClient().newMail({}, Edit_NAZEV->text(), {}, Frame_Richedit1->PlainText());
        if (!error.isEmpty())
            prompt().message(error, Prompt::Kind::Error);
    });
    connect(SB_SendTXTToIRDA, &QToolButton::clicked, this, [this] { sendForm(false, false); });
    connect(SB_SendHTMLToIRDA, &QToolButton::clicked, this, [this] { sendForm(true, false); });
    connect(SB_SEND_TXT_TO_APPLICATION, &QToolButton::clicked, this, [this] { sendForm(false, true); });
    connect(SB_SEND_HTML_TO_APPLICATION, &QToolButton::clicked, this, [this] { sendForm(true, true); });
    // With no programs set yet, the four send buttons start disabled.
    SetSendPrograms({}, {}, {});
}

void TEdit_POZNAMKY::SetSendPrograms(const QString &irdaProgram, const QString &sendApplication, const QString &sendCommand) {
    m_irda = irdaProgram;
    m_sendApplication = sendApplication;
    m_sendCommand = sendCommand;
    // A program of only spaces counts as none, which matches the trimmed check in sendForm.
    SB_SendTXTToIRDA->setEnabled(!m_irda.trimmed().isEmpty());
    SB_SendHTMLToIRDA->setEnabled(!m_irda.trimmed().isEmpty());
    SB_SEND_TXT_TO_APPLICATION->setEnabled(!m_sendApplication.trimmed().isEmpty());
    SB_SEND_HTML_TO_APPLICATION->setEnabled(!m_sendApplication.trimmed().isEmpty());
    Frame_Richedit1->SetSendPrograms(irdaProgram, sendApplication, sendCommand);
}

// A view-mode or read-only note may have left the text read-only; this makes it editable again and
// applies the send-button state again before the next Open.
void TEdit_POZNAMKY::ResetForReuse() {
    Frame_Richedit1->SetReadOnly(false);
    SetSendPrograms(m_irda, m_sendApplication, m_sendCommand);
}

bool TEdit_POZNAMKY::Open(int key, int parentKey, const QString &parentPath, int slot, int openMode) {
    // The unlock button is offered only in view mode.
    SB_Odemknout->setVisible(openMode == 1);
    Label_NazevParent->setText(parentPath);
    // The address frame is loaded with key 0 before the core loads; showNote loads it again with
    // the note's key. If Load fails, the other widgets keep their values and Open returns false.
    FrameAdresar1->Load(QStringLiteral("POZNAMKY"), 0);
    if (!m_core.Load(key, parentKey, parentPath, slot, openMode))
        return false;
    showNote();
    return true;
}

void TEdit_POZNAMKY::showNote() {
    m_loading = true;
    // Only a stored note, one whose record key is not 0, can be deleted.
    SB_Delete->setVisible(m_core.RecordKey() != 0);
    Edit_NAZEV->setText(m_core.name);
    ComboBox_Zakazka->clear();
    // The list is cleared first so a reloaded window does not list the orders twice. setEditText
    // comes after it, so the note's order shows even when it is not in the list.
    ComboBox_Zakazka->addItems(m_core.orders);
    ComboBox_Zakazka->setEditText(m_core.order);
    Label_Vytvoril->setText(m_core.createdLabel);
    Label_Zmenil->setText(m_core.changedLabel);
    Frame_Prava1->ShowRights(m_core.readGroup, m_core.editGroup, 0, m_core.adminGroup, m_core.deleteGroup, false);
    // The frame's modified flag is cleared right after showing, so the loaded rights do not count
    // as a change.
    Frame_Prava1->SetModified(false);
    Frame_Richedit1->LoadRtf(m_core.rtf);
    FrameAdresar1->Load(QStringLiteral("POZNAMKY"), m_core.RecordKey());
    setWindowTitle(m_core.Caption());
    // Runs after the content is in place, so the enabled state follows the freshly loaded rights
    // and mode.
    applyInputs();
    m_edited = false;
    m_loading = false;
}

// Inputs follow the rights and the open mode: view mode (1) disables everything but the unlock
// button; without the edit right the name, the order, the text and the rights are read-only.
void TEdit_POZNAMKY::applyInputs() {
    const bool editable = m_core.InputsEnabled();
    for (QWidget *w : std::initializer_list<QWidget *>{SB_Save, SB_SAVE_AND_JU, SB_ReRead, Edit_NAZEV, ComboBox_Zakazka})
        w->setEnabled(editable);
    // Delete also needs the core's delete right, and the rights frame also needs RightsEditable.
    SB_Delete->setEnabled(editable && m_core.CanDelete());
    Frame_Prava1->setEnabled(editable && m_core.RightsEditable());
    Frame_Richedit1->SetReadOnly(!editable);
    FrameAdresar1->SetReadOnly(!editable);
    // The copy buttons follow only the mode, so a read-only note can still be copied outside view
    // mode.
    const bool viewMode = m_core.OpenMode() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{SB_CopyToUdalost, SB_CopyToUkoly})
        w->setEnabled(!viewMode);
}

void TEdit_POZNAMKY::takeInputs() {
    m_core.name = Edit_NAZEV->text();
    // currentText of an editable combo box is the typed text, so an order that is not in the list
    // is kept.
    m_core.order = ComboBox_Zakazka->currentText();
    m_core.readGroup = Frame_Prava1->ReadGroup();
    m_core.editGroup = Frame_Prava1->EditGroup();
    m_core.deleteGroup = Frame_Prava1->DeleteGroup();
    m_core.adminGroup = Frame_Prava1->AdminGroup();
    m_core.rtf = Frame_Richedit1->SaveRtf();
}

bool TEdit_POZNAMKY::Modified() const {
    // Each frame keeps its own modified flag. m_edited covers the name, the order and the rights
    // frame's signal.
    return m_edited || Frame_Prava1->Modified() || Frame_Richedit1->Modified() || FrameAdresar1->Modified();
}

bool TEdit_POZNAMKY::SaveAndClose(bool notice) {
    // The core saves what is on screen, so the inputs go to it first. On failure the core has
    // shown text 1024 and the window stays open.
    takeInputs();
    if (!m_core.SaveButton())
        return false;
    // Key() is the record key or, for a new note, the key of the insert, so the address frame and
    // listeners get the saved note's key.
    FrameAdresar1->Saved(m_core.Key());
    // A record key of 0, meaning a note opened without a key, selects the new-note announcement.
    if (notice)
        AnnounceJuUpdate(m_db, m_core.name.trimmed(), m_core.RecordKey() == 0 ? JuKind::NoteNew : JuKind::NoteChanged, m_core.readGroup,
                         m_core.Key());
    Q_EMIT noteChanged(m_core.Key());
    // Set only around close() so that closeEvent skips the question, and reset afterwards because
    // the window object is reused.
    m_closingAfterSave = true;
    close();
    m_closingAfterSave = false;
    return true;
}

bool TEdit_POZNAMKY::ReadItemFile(const QString &path) {
    NoteItem item;
    const ItemKinds::ReadResult r = ItemKinds::ReadNote(m_db, path, item);
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    // SetContent expects a core loaded with key 0. The rights are set after it and before showNote
    // so that they are shown.
    m_core.SetContent(item.name, item.order, item.rtf);
    m_core.readGroup = item.readGroup;
    m_core.editGroup = item.editGroup;
    m_core.deleteGroup = item.deleteGroup;
    m_core.adminGroup = item.adminGroup;
    showNote();
    // The links are added after showNote has loaded the frame, and under m_loading like other
    // programmatic changes.
    m_loading = true;
    for (const int id : item.addressLinks)
        FrameAdresar1->Add(id);
    m_loading = false;
    // showNote cleared the modified flags, but this content came from a file and is not stored
    // yet. Both flags are set again, so save writes it and closing asks text 1045.
    Frame_Richedit1->SetModified(true);
    m_edited = true;
    return true;
}

bool TEdit_POZNAMKY::WriteItemFile(const QString &path, QString *error) {
    // The file holds what is on screen, unsaved edits included.
    takeInputs();
    const NoteItem item{m_core.name, m_core.order, m_core.rtf, m_core.readGroup, m_core.editGroup, m_core.deleteGroup, m_core.adminGroup,
                        FrameAdresar1->AddressIds()};
    return ItemKinds::WriteNote(m_db, item, path, error);
}

bool TEdit_POZNAMKY::SaveItemFile() {
    const QString path = askItemFilePath ? askItemFilePath() : QString();
    // An empty path ends without a message.
    if (path.isEmpty())
        return false;
    QString error;
    if (!WriteItemFile(path, &error)) {
        prompt().message(path + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
        return false;
    }
    return true;
}

bool TEdit_POZNAMKY::SendItemFile() {
    // Any failure, whether there is no path, the write fails or the mailing fails, ends in one
    // error message.
    const QString path = ItemOpen::MailFilePath(QStringLiteral("zorva-p"), m_core.Key());
    QString error = path.isEmpty() ? QStringLiteral("Soubor nelze zapsat.") : QString();
    if (error.isEmpty() && WriteItemFile(path, &error))
        error = ItemOpen::MailFile(path, Edit_NAZEV->text());
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    return true;
}

bool TEdit_POZNAMKY::CopyToItem(bool event) {
    // copyToItem is set by the window's owner; without it the copy buttons only show a message.
    if (!copyToItem) {
        prompt().message(event ? QStringLiteral("Editor kalendářních událostí zde není k dispozici.") : QStringLiteral("Editor úkolů zde není k dispozici."),
                         Prompt::Kind::Information);
        return false;
    }
    takeInputs();
    // If the copy returns false, nothing is saved and the window stays open.
    if (!copyToItem(event, m_core.name, m_core.rtf))
        return false;
    // A failed save says 1024 and the note stays open.
    return SaveAndClose(false);
}

void TEdit_POZNAMKY::DeleteNote() {
    // Only a completed delete closes the window; every other result leaves it open.
    if (m_core.Delete() == NoteEditorCore::DeleteResult::Deleted) {
        Q_EMIT noteChanged(m_core.RecordKey());
        m_closingAfterSave = true;
        close();
        m_closingAfterSave = false;
    }
}

void TEdit_POZNAMKY::ReRead() {
    // A note that was never stored has nothing to read again.
    if (m_core.RecordKey() == 0)
        return;
    // Reloads with the parent, slot and mode the window was opened with; showNote then replaces
    // any unsaved values on screen.
    if (!m_core.Load(m_core.RecordKey(), m_core.ParentKey(), m_core.ParentPath(), m_core.Slot(), m_core.OpenMode())) {
        // Load failing means the note no longer exists. Text 1050 is shown and the widgets keep
        // their values.
        prompt().message(LangText(1050), Prompt::Kind::Error);
        return;
    }
    showNote();
}

void TEdit_POZNAMKY::UnlockNote() {
    if (!m_core.Unlock())
        return;
    // After a successful unlock the mode is 2, so the button is hidden and the inputs are enabled
    // again.
    SB_Odemknout->setVisible(false);
    applyInputs();
}

bool TEdit_POZNAMKY::sendForm(bool html, bool toApplication) {
    const QString program = toApplication ? m_sendApplication : m_irda;
    if (program.trimmed().isEmpty())
        return false;
    const QString name = Edit_NAZEV->text();
    // The name and the text are read straight from the widgets, so the file carries unsaved edits
    // without changing the core.
    const QByteArray rtf = Frame_Richedit1->SaveRtf();
    const QString path = WriteHandOverFile(NoteSafeName(name), html ? QStringLiteral(".html") : QStringLiteral(".txt"),
                                           html ? NoteHtmlExport(name, rtf) : NoteTextExport(name, rtf));
    if (path.isEmpty())
        return false;
    // The IrDA program gets the path as its only argument. The send application gets the argument
    // list built from m_sendCommand.
    return toApplication ? SendFileToProgram(program, m_sendCommand, path) : desktopShell().startProgram(program, {path});
}

void TEdit_POZNAMKY::closeEvent(QCloseEvent *event) {
    // The question comes only for a close not started by save or delete, on a note that is in use,
    // not yet saved, editable and changed. View-mode and read-only notes close without asking.
    if (!m_closingAfterSave && m_core.InUse() && !m_core.Saved() && m_core.InputsEnabled() && Modified()) {
        // Declining closes the window without saving.
        if (prompt().ask(LangText(1045))) {
            takeInputs();
            if (!m_core.SaveButton()) {
                // A failed save keeps the window open and the lock held, because Release is not
                // reached.
                event->ignore();
                return;
            }
            FrameAdresar1->Saved(m_core.Key());
            Q_EMIT noteChanged(m_core.Key());
        }
    }
    // Every accepted close releases this note's lock in modes 1 and 2 and marks the note as no
    // longer in use.
    m_core.Release();
    event->accept();
}
