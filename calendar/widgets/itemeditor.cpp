/*
 * The editor window shared by calendar events (item type "KU") and tasks: a tool bar, title, order
 * code, alarm, note, categories, rights, address links and the creator and editor stamps.
 * ShowFields and ShowAlarm load values with m_loading set, so the widgets' change signals do not
 * count as edits. Real edits set m_edited, and Modified also asks the rights, note and address
 * frames. Work that depends on the kind goes through calls such as itemType, itemKey, takeInputs,
 * completeCopy, saveItem, deleteItem and FillFromCopy. Replaceable callbacks (askYesNoCancel,
 * playSound, askItemFilePath, openItemFile) handle questions, sound, paths and opening files.
 * Saving or deleting sets m_closingAfterSave around close(), so closeEvent does not ask to save
 * again.
 */
#include "itemeditor.h"

#include "categorylistbox.h"

#include "data/prompt.h"
#include "exchange/itemfiles/itemkinds.h"
#include "exchange/itemfiles/itemopen.h"
#include "exchange/itemfiles/widgets/itemfiledialogs.h"
#include "framework/inputrules.h"
#include "framework/widgets/mkeditdc.h"
#include "localisation/langtext.h"
#include "platform/shell.h"
#include "records/address/widgets/frameadresar.h"
#include "records/widgets/frame_richedit.h"
#include "security/widgets/frameprava.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Makes the flat, text-only tool buttons used in the tool bar and the alarm row.
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Yes maps to 1 and No to 0. Cancel, which is the default, or closing the box maps to -1.
int askThreeWay(QWidget *parent, const QString &text) {
    const auto answer = QMessageBox::question(parent, QStringLiteral("ZORVA"), text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Yes ? 1 : answer == QMessageBox::No ? 0 : -1;
}
}

// Keeps hours and minutes and drops any seconds. For example, " 9:05:30 " becomes "9:05". Text
// without a colon comes back trimmed and otherwise unchanged.
QString ShortTimeText(const QString &time) {
    const QString t = time.trimmed();
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return t;
    return parts.at(0).trimmed() + QLatin1Char(':') + parts.at(1).trimmed();
}

// With WA_DeleteOnClose off, close() only hides the window; the object survives and can be loaded
// again.
TItemEditor::TItemEditor(TSQLDATA &db, QWidget *parent) : TFormLokalizace<QWidget>(parent, Qt::Window), m_db(db) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The defaults ask through a Yes/No/Cancel box and play a sound by opening the file in the
    // desktop shell. Both can be replaced.
    askYesNoCancel = [this](const QString &text) { return askThreeWay(this, text); };
    playSound = [](const QString &file) { return desktopShell().open(file); };

    SB_Save = button(this, "SB_Save", QStringLiteral("Uložit"), QStringLiteral("Uloží záznam a zavře okno (Ctrl+S)"));
    SB_Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SB_SAVE_AND_JU = button(this, "SB_SAVE_AND_JU", QStringLiteral("Uložit a poslat JU"),
                            QStringLiteral("Uloží záznam, zavře okno a oznámí změnu ostatním (Ctrl+Alt+S)"));
    SB_SAVE_AND_JU->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    SB_Delete = button(this, "SB_Delete", QStringLiteral("Smazat"), QStringLiteral("Smaže zobrazený záznam"));
    SB_ReRead = button(this, "SB_ReRead", QStringLiteral("Načíst znovu"), QStringLiteral("Znovu načte uložený záznam, změny se zahodí"));
    SB_Odemknout = button(this, "SB_Odemknout", QStringLiteral("Odemknout"), QStringLiteral("Odemkne záznam a umožní změny"));
    SB_NazvyAdres = button(this, "SB_NazvyAdres", QStringLiteral("Názvy z adresáře"),
                           QStringLiteral("Kopíruje zkrácené názvy z adresáře na začátek názvu události"));
    SB_SaveZorva = button(this, "SB_SaveZorva", QStringLiteral("ZORVA"), QStringLiteral("Uloží záznam do souboru typu ZORVA"));
    SB_SendZorva = button(this, "SB_SendZorva", QStringLiteral("ZORVA @"), QStringLiteral("Odešle záznam ve tvaru .zorva emailem"));
    SB_CopyTo = button(this, "SB_CopyTo", QStringLiteral("Do úkolů"), QStringLiteral("Kopíruje obsah do úkolů"));

    Edit_NAZEV = new QLineEdit(this);
    Edit_NAZEV->setObjectName(QStringLiteral("Edit_NAZEV"));
    // The title is capped at 255 characters and the order code at 20.
    Edit_NAZEV->setMaxLength(255);
    ComboBox_Zakazka = new QComboBox(this);
    ComboBox_Zakazka->setObjectName(QStringLiteral("ComboBox_Zakazka"));
    ComboBox_Zakazka->setEditable(true);
    ComboBox_Zakazka->lineEdit()->setMaxLength(20);
    ChB_Aktivni = new QCheckBox(QStringLiteral("Aktivní"), this);
    ChB_Aktivni->setObjectName(QStringLiteral("ChB_Aktivni"));

    ChB_Alarm = new QCheckBox(QStringLiteral("Alarm"), this);
    ChB_Alarm->setObjectName(QStringLiteral("ChB_Alarm"));
    // The same number passed here is also passed to MkEditWiden and MkEditSplit for this field in
    // ShowAlarm and Fields, so the three must stay in step.
    MKEDITDC_AlarmDatum = new TMKEDITDC(3, this);
    MKEDITDC_AlarmDatum->setObjectName(QStringLiteral("MKEDITDC_AlarmDatum"));
    MKEDITDC_AlarmCas = new TMKEDITDC(5, this);
    MKEDITDC_AlarmCas->setObjectName(QStringLiteral("MKEDITDC_AlarmCas"));
    MKEDITDC_AlarmDatum->setFixedWidth(120);
    MKEDITDC_AlarmCas->setFixedWidth(75);
    CB_AlarmTyp = new QComboBox(this);
    CB_AlarmTyp->setObjectName(QStringLiteral("CB_AlarmTyp"));
    // The index order matters elsewhere. Index 0 needs no file. TestAlarmFile plays indexes 1 and
    // 2 as sounds and opens any other file through the shell.
    CB_AlarmTyp->addItems({QStringLiteral("Dialog"), QStringLiteral("Dialog + Zvuk"), QStringLiteral("Pouze zvuk"), QStringLiteral("Spustit soubor")});
    Edit_AlarmAkce = new QLineEdit(this);
    Edit_AlarmAkce->setObjectName(QStringLiteral("Edit_AlarmAkce"));
    Edit_AlarmAkce->setMaxLength(255);
    SB_AlarmSoubor = button(this, "SB_AlarmSoubor", QStringLiteral("…"), QStringLiteral("Vybrat soubor"));
    SB_AlarmTest = button(this, "SB_AlarmTest", QStringLiteral("Test"), QStringLiteral("Přehraje zvuk nebo otevře soubor alarmu"));

    ListBox_Kategorie = new TCategoryListBox(this);
    ListBox_Kategorie->setObjectName(QStringLiteral("ListBox_Kategorie"));
    Frame_Prava1 = new TFrame_Prava(this);
    Frame_Prava1->setObjectName(QStringLiteral("Frame_Prava1"));
    Frame_Richedit1 = new TFrame_Richedit(this);
    Frame_Richedit1->setObjectName(QStringLiteral("Frame_Richedit1"));
    FrameAdresar1 = new TFrameAdresar(db, this);
    FrameAdresar1->setObjectName(QStringLiteral("FrameAdresar1"));
    Label_Vytvoril = new QLabel(QStringLiteral("?"), this);
    Label_Vytvoril->setObjectName(QStringLiteral("Label_Vytvoril"));
    Label_Zmenil = new QLabel(QStringLiteral("?"), this);
    Label_Zmenil->setObjectName(QStringLiteral("Label_Zmenil"));

    // Tool bar: saving on the left, the exports after a gap.
    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    for (QToolButton *b : {SB_Save, SB_SAVE_AND_JU, SB_Delete, SB_ReRead, SB_Odemknout})
        bar->addWidget(b);
    bar->addSpacing(12);
    bar->addWidget(SB_NazvyAdres);
    m_exportBar = new QHBoxLayout;
    m_exportBar->setSpacing(2);
    for (QToolButton *b : {SB_SaveZorva, SB_SendZorva, SB_CopyTo})
        m_exportBar->addWidget(b);
    bar->addSpacing(12);
    bar->addLayout(m_exportBar);
    bar->addStretch();

    // Left column: dates, title, order, alarm and the note; right column: categories, rights,
    // address links and who made the record.
    auto *upper = new QGroupBox(this);
    m_dates = new QFormLayout(upper);
    m_dates->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dates->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    auto *alarmBox = new QGroupBox(this);
    auto *alarmGrid = new QFormLayout(alarmBox);
    alarmGrid->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *alarmRow = new QHBoxLayout;
    alarmRow->addWidget(ChB_Alarm);
    alarmRow->addSpacing(8);
    alarmRow->addWidget(new QLabel(QStringLiteral("Datum:"), alarmBox));
    alarmRow->addWidget(MKEDITDC_AlarmDatum);
    alarmRow->addWidget(new QLabel(QStringLiteral("Čas:"), alarmBox));
    alarmRow->addWidget(MKEDITDC_AlarmCas);
    alarmRow->addWidget(new QLabel(QStringLiteral("Akce:"), alarmBox));
    alarmRow->addWidget(CB_AlarmTyp);
    alarmRow->addStretch();
    alarmGrid->addRow(alarmRow);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(Edit_AlarmAkce, 1);
    fileRow->addWidget(SB_AlarmSoubor);
    fileRow->addWidget(SB_AlarmTest);
    alarmGrid->addRow(QStringLiteral("Soubor:"), fileRow);

    auto *noteBox = new QGroupBox(QStringLiteral("Poznámka"), this);
    auto *noteLayout = new QVBoxLayout(noteBox);
    noteLayout->setContentsMargins(2, 2, 2, 2);
    noteLayout->addWidget(Frame_Richedit1);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(upper);
    leftLayout->addWidget(alarmBox);
    leftLayout->addWidget(noteBox, 1);

    auto *catBox = new QGroupBox(QStringLiteral("Kategorie"), this);
    auto *catLayout = new QVBoxLayout(catBox);
    catLayout->setContentsMargins(2, 2, 2, 2);
    catLayout->addWidget(ListBox_Kategorie);
    auto *rightsBox = new QGroupBox(QStringLiteral("Práva"), this);
    auto *rightsLayout = new QVBoxLayout(rightsBox);
    rightsLayout->setContentsMargins(2, 2, 2, 2);
    rightsLayout->addWidget(Frame_Prava1);
    auto *addressBox = new QGroupBox(QStringLiteral("Adresář"), this);
    auto *addressLayout = new QVBoxLayout(addressBox);
    addressLayout->setContentsMargins(2, 2, 2, 2);
    addressLayout->addWidget(FrameAdresar1);
    auto *stamps = new QFormLayout;
    stamps->addRow(QStringLiteral("Vytvořil:"), Label_Vytvoril);
    stamps->addRow(QStringLiteral("Změnil:"), Label_Zmenil);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(catBox, 2);
    rightLayout->addWidget(rightsBox);
    rightLayout->addWidget(addressBox, 1);
    rightLayout->addLayout(stamps);

    auto *split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({800, 270});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    resize(1080, 700);

    // Each of these edits goes through MarkEdited, which ignores changes made while m_loading is
    // set.
    const auto edited = [this] { MarkEdited(); };
    connect(Edit_NAZEV, &QLineEdit::textEdited, this, edited);
    connect(ComboBox_Zakazka, &QComboBox::editTextChanged, this, edited);
    connect(ChB_Aktivni, &QCheckBox::toggled, this, edited);
    connect(MKEDITDC_AlarmDatum, &QLineEdit::textEdited, this, edited);
    connect(MKEDITDC_AlarmCas, &QLineEdit::textEdited, this, edited);
    connect(Edit_AlarmAkce, &QLineEdit::textEdited, this, edited);
    connect(ListBox_Kategorie, &TCategoryListBox::changed, this, edited);
    connect(Frame_Prava1, &TFrame_Prava::changed, this, edited);
    connect(FrameAdresar1, &TFrameAdresar::changed, this, edited);
    // Skipped while loading, so ShowAlarm does not start alarmSwitched. takeInputs runs first so
    // that alarmSwitched sees the current inputs.
    connect(ChB_Alarm, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        MarkEdited();
        takeInputs();
        alarmSwitched(on);
    });
    // The file inputs are enabled only when the alarm is checked, the check box is enabled, and
    // the type is not 0 (dialog only).
    connect(CB_AlarmTyp, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading)
            return;
        MarkEdited();
        const bool fileUsed = ChB_Alarm->isChecked() && ChB_Alarm->isEnabled() && CB_AlarmTyp->currentIndex() != 0;
        for (QWidget *w : std::initializer_list<QWidget *>{Edit_AlarmAkce, SB_AlarmSoubor, SB_AlarmTest})
            w->setEnabled(fileUsed);
    });

    connect(SB_Save, &QToolButton::clicked, this, [this] { SaveAndClose(false); });
    connect(SB_SAVE_AND_JU, &QToolButton::clicked, this, [this] { SaveAndClose(true); });
    connect(SB_Delete, &QToolButton::clicked, this, &TItemEditor::DeleteItem);
    connect(SB_ReRead, &QToolButton::clicked, this, &TItemEditor::ReRead);
    connect(SB_Odemknout, &QToolButton::clicked, this, &TItemEditor::UnlockItem);
    connect(SB_AlarmSoubor, &QToolButton::clicked, this, &TItemEditor::browseAlarmFile);
    connect(SB_AlarmTest, &QToolButton::clicked, this, &TItemEditor::TestAlarmFile);
    // The default asks for the save path; an empty result cancels SaveItemFile.
    askItemFilePath = [this] { return AskItemFileSavePath(this); };
    connect(SB_SaveZorva, &QToolButton::clicked, this, [this] { SaveItemFile(); });
    connect(SB_SendZorva, &QToolButton::clicked, this, [this] { SendItemFile(); });
    // Empty programs set up the members and the note frame before anything is sent.
    SetSendPrograms({}, {}, {});
}

// Keeps the programs and passes the same three to the note frame, so both use the same settings.
void TItemEditor::SetSendPrograms(const QString &irdaProgram, const QString &sendApplication, const QString &sendCommand) {
    m_irda = irdaProgram;
    m_sendApplication = sendApplication;
    m_sendCommand = sendCommand;
    Frame_Richedit1->SetSendPrograms(irdaProgram, sendApplication, sendCommand);
}

// Key 0 means a new record: Delete and ReRead are hidden. m_saved is cleared and m_loading is set
// so that the setters mark nothing. Each frame's modified flag is reset right after it loads.
// m_edited is cleared last, just before m_loading is lowered.
void TItemEditor::ShowFields(const ItemEditorFields &f, const QStringList &orderCodes, const QByteArray &note, const QString &linkName,
                             int key, bool lockMode1) {
    const bool isNew = key == 0;
    m_loading = true;
    m_saved = false;
    Edit_NAZEV->setText(f.title);
    ComboBox_Zakazka->clear();
    // The empty first entry lets the user choose no order code.
    ComboBox_Zakazka->addItem(QString());
    ComboBox_Zakazka->addItems(orderCodes);
    // setEditText after addItems, so a code that is not in the list is still shown.
    ComboBox_Zakazka->setEditText(f.orderCode);
    ChB_Aktivni->setChecked(f.active);
    ShowAlarm(f.alarm, f.alarmDate, f.alarmTime, f.alarmType);
    Edit_AlarmAkce->setText(f.alarmFile);
    Frame_Prava1->ShowRights(f.readGroup, f.editGroup, f.alarmGroup, f.adminGroup, f.deleteGroup, true);
    Frame_Prava1->SetModified(false);
    Frame_Richedit1->SetReadOnly(false);
    Frame_Richedit1->LoadRtf(note);
    Frame_Richedit1->SetModified(false);
    FrameAdresar1->Load(linkName, key);
    FrameAdresar1->SetModified(false);
    Label_Vytvoril->setText(f.createdLabel);
    Label_Zmenil->setText(f.editedLabel);
    SB_Delete->setVisible(!isNew);
    SB_ReRead->setVisible(!isNew);
    SB_Odemknout->setVisible(lockMode1);
    m_edited = false;
    m_loading = false;
}

// m_loading is saved and restored rather than simply cleared. This lets the call work inside
// ShowFields, which already set the flag, and also on its own without marking an edit or starting
// alarmSwitched. The type is clamped to 0..3; for example, 7 becomes 3 and -1 becomes 0.
void TItemEditor::ShowAlarm(bool on, const QString &date, const QString &time, int type) {
    const bool was = m_loading;
    m_loading = true;
    ChB_Alarm->setChecked(on);
    MKEDITDC_AlarmDatum->setText(MkEditWiden(date, 3));
    MKEDITDC_AlarmCas->setText(MkEditWiden(ShortTimeText(time), 5));
    CB_AlarmTyp->setCurrentIndex(qBound(0, type, 3));
    m_loading = was;
}

// Negative group ids from the rights frame become 0, and a combo with no selection (-1) gives
// alarm type 0. The created and edited labels are not read back.
ItemEditorFields TItemEditor::Fields() const {
    ItemEditorFields f;
    f.title = Edit_NAZEV->text();
    f.orderCode = ComboBox_Zakazka->currentText();
    f.active = ChB_Aktivni->isChecked();
    f.alarm = ChB_Alarm->isChecked();
    f.alarmDate = MkEditSplit(MKEDITDC_AlarmDatum->text(), 3).date;
    f.alarmTime = MkEditSplit(MKEDITDC_AlarmCas->text(), 5).time;
    f.alarmType = qMax(0, CB_AlarmTyp->currentIndex());
    f.alarmFile = Edit_AlarmAkce->text();
    f.readGroup = qMax(0, Frame_Prava1->ReadGroup());
    f.editGroup = qMax(0, Frame_Prava1->EditGroup());
    f.deleteGroup = qMax(0, Frame_Prava1->DeleteGroup());
    f.alarmGroup = qMax(0, Frame_Prava1->AlarmGroup());
    f.adminGroup = qMax(0, Frame_Prava1->AdminGroup());
    return f;
}

// readOnly locks the main inputs. Delete needs both !readOnly and mayDelete. The alarm date, time
// and type, the alarm file, the rights frame and the address links each have their own flag.
void TItemEditor::ApplyEnabled(bool readOnly, bool mayDelete, bool rightsBox, bool linksEditable, bool alarmInputs, bool alarmFile) {
    for (QWidget *w : std::initializer_list<QWidget *>{SB_Save, SB_SAVE_AND_JU, SB_ReRead, SB_NazvyAdres, Edit_NAZEV, ComboBox_Zakazka,
                                                       ChB_Aktivni, ChB_Alarm})
        w->setEnabled(!readOnly);
    SB_Delete->setEnabled(!readOnly && mayDelete);
    for (QWidget *w : std::initializer_list<QWidget *>{MKEDITDC_AlarmDatum, MKEDITDC_AlarmCas, CB_AlarmTyp})
        w->setEnabled(alarmInputs);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit_AlarmAkce, SB_AlarmSoubor, SB_AlarmTest})
        w->setEnabled(alarmFile);
    ListBox_Kategorie->SetReadOnly(readOnly);
    Frame_Prava1->setEnabled(rightsBox);
    Frame_Richedit1->SetReadOnly(readOnly);
    FrameAdresar1->SetReadOnly(!linksEditable);
}

void TItemEditor::MarkEdited() {
    if (!m_loading)
        m_edited = true;
}

void TItemEditor::ClearEdited() { m_edited = false; }

// Edits of the title, alarm and categories count only through m_edited. The rights, note and
// address frames keep their own modified flags, which are checked here.
bool TItemEditor::Modified() const {
    return m_edited || Frame_Prava1->Modified() || Frame_Richedit1->Modified() || FrameAdresar1->Modified();
}

// Only the inputs this editor holds are copied. Date and time are left for completeCopy, which
// WriteItemFile calls next.
ItemCopy TItemEditor::CopyOfInputs() const {
    ItemCopy c;
    c.fields = Fields();
    c.note = Frame_Richedit1->SaveRtf();
    c.categories = ListBox_Kategorie->List().Links();
    c.addressIds = FrameAdresar1->AddressIds();
    return c;
}

// categories is taken by value because it is changed while the copy's links are applied.
// ShowFields is called with key 0 and no lock, so the filled editor acts as a new record, but it
// keeps the current stamp labels.
void TItemEditor::FillCommon(const ItemCopy &copy, const QStringList &orderCodes, const QString &linkName, EventCategoryList categories) {
    ItemEditorFields f = copy.fields;
    f.createdLabel = Label_Vytvoril->text();
    f.editedLabel = Label_Zmenil->text();
    ShowFields(f, orderCodes, copy.note, linkName, 0, false);
    // ShowFields lowered m_loading, so it is raised again while the categories and address links
    // are filled. The record is then marked edited once, at the end.
    m_loading = true;
    // The main category first, so that it stays main when the others are checked after it.
    for (int pass = 0; pass < 2; ++pass)
        for (const EventCategoryLink &link : copy.categories) {
            // A link whose category id is not in the list is skipped without notice.
            if (link.main != (pass == 0))
                continue;
            const auto &entries = categories.Entries();
            for (int i = 0; i < entries.size(); ++i)
                if (entries.at(i).id == link.categoryId) {
                    if (link.main)
                        categories.DoubleClick(i);
                    else
                        categories.SetChecked(i, true);
                }
        }
    ListBox_Kategorie->ShowList(categories);
    for (const int id : copy.addressIds)
        FrameAdresar1->Add(id);
    m_loading = false;
    // Frame_Richedit1 holds the copied note as loaded: mark it so the save writes it.
    Frame_Richedit1->SetModified(true);
    // Called after m_loading is lowered, so it does set m_edited: a filled copy counts as unsaved.
    MarkEdited();
}

// The item is written to a temporary file as the other kind: KU becomes "U", anything else becomes
// "KU", with the note included. It is opened through openItemFile and then saves and closes this
// editor. The temporary file is removed on every path.
bool TItemEditor::CopyToOtherKind() {
    const QString path = ItemOpen::TemporaryItemPath();
    QString error;
    // An empty temporary path skips the write through the short-circuit and reports "Soubor nelze
    // zapsat." when no error text is given.
    if (path.isEmpty() || !WriteItemFile(path, itemType() == QLatin1String("KU") ? QStringLiteral("U") : QStringLiteral("KU"), true, &error)) {
        ItemOpen::RemoveWithSideFile(path);
        prompt().message(error.isEmpty() ? QStringLiteral("Soubor nelze zapsat.") : error, Prompt::Kind::Error);
        return false;
    }
    // Without an openItemFile callback, or when opening fails, this editor is neither saved nor
    // closed.
    const bool opened = openItemFile && openItemFile(path, true);
    ItemOpen::RemoveWithSideFile(path);
    if (!opened)
        return false;
    return SaveAndClose(false);
}

// The type argument is the type written into the file and can differ from itemType. TaskData gets
// no timeFrom or wholeDay.
bool TItemEditor::WriteItemFile(const QString &path, const QString &type, bool withRtf, QString *error) {
    takeInputs();
    ItemCopy c = CopyOfInputs();
    completeCopy(c);
    const ItemEditorFields &f = c.fields;
    if (itemType() == QLatin1String("KU")) {
        EventData e;
        e.id = itemKey();
        e.date = c.date;
        e.timeFrom = c.timeFrom;
        e.timeTo = c.timeTo;
        e.wholeDay = c.wholeDay;
        e.orderCode = f.orderCode;
        e.title = f.title;
        e.active = f.active;
        e.alarm = f.alarm;
        e.alarmDate = f.alarmDate;
        e.alarmTime = f.alarmTime;
        e.alarmType = f.alarmType;
        e.alarmFile = f.alarmFile;
        e.readGroup = f.readGroup;
        e.editGroup = f.editGroup;
        e.deleteGroup = f.deleteGroup;
        e.alarmGroup = f.alarmGroup;
        e.adminGroup = f.adminGroup;
        e.categories = c.categories;
        e.addressLinks = c.addressIds;
        e.note = c.note;
        return ItemKinds::WriteEvent(m_db, e, path, withRtf, error, type);
    }
    TaskData t;
    t.id = itemKey();
    t.date = c.date;
    t.timeTo = c.timeTo;
    t.orderCode = f.orderCode;
    t.title = f.title;
    t.active = f.active;
    t.alarm = f.alarm;
    t.alarmDate = f.alarmDate;
    t.alarmTime = f.alarmTime;
    t.alarmType = f.alarmType;
    t.alarmFile = f.alarmFile;
    t.readGroup = f.readGroup;
    t.editGroup = f.editGroup;
    t.deleteGroup = f.deleteGroup;
    t.alarmGroup = f.alarmGroup;
    t.adminGroup = f.adminGroup;
    t.categories = c.categories;
    t.addressLinks = c.addressIds;
    t.note = c.note;
    return ItemKinds::WriteTask(m_db, t, path, withRtf, error, type);
}

bool TItemEditor::ReadItemFile(const QString &path, bool withRtf) {
    ItemCopy c;
    ItemEditorFields &f = c.fields;
    ItemKinds::ReadResult r;
    if (itemType() == QLatin1String("KU")) {
        EventData e;
        r = ItemKinds::ReadEvent(m_db, path, withRtf, e);
        c.date = e.date;
        c.timeFrom = e.timeFrom;
        c.timeTo = e.timeTo;
        c.wholeDay = e.wholeDay;
        // This brace list must follow the member order of ItemEditorFields: title, orderCode,
        // active, the alarm members, then the five groups. The stamp labels stay default.
        f = {e.title, e.orderCode, e.active, e.alarm, e.alarmDate, e.alarmTime, e.alarmType, e.alarmFile,
             e.readGroup, e.editGroup, e.deleteGroup, e.alarmGroup, e.adminGroup};
        c.categories = e.categories;
        c.addressIds = e.addressLinks;
        c.note = e.note;
    } else {
        TaskData t;
        r = ItemKinds::ReadTask(m_db, path, withRtf, t);
        c.date = t.date;
        c.timeTo = t.timeTo;
        f = {t.title, t.orderCode, t.active, t.alarm, t.alarmDate, t.alarmTime, t.alarmType, t.alarmFile,
             t.readGroup, t.editGroup, t.deleteGroup, t.alarmGroup, t.adminGroup};
        c.categories = t.categories;
        c.addressIds = t.addressLinks;
        c.note = t.note;
    }
    // A failed read shows the reader's error and leaves the editor as it was. FillFromCopy runs
    // only after a good read.
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    FillFromCopy(c);
    return true;
}

// An unset path callback or an empty answer returns false with no message. A failed write shows
// the path, a line break and the error.
bool TItemEditor::SaveItemFile() {
    QString path = askItemFilePath ? askItemFilePath() : QString();
    if (path.isEmpty())
        return false;
    QString error;
    if (!WriteItemFile(path, itemType(), false, &error)) {
        prompt().message(path + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
        return false;
    }
    return true;
}

// The mail file is named from "zorva-ku" or "zorva-u" and the key. MailFile returns error text, so
// an empty string means the mail step worked.
bool TItemEditor::SendItemFile() {
    const QString path = ItemOpen::MailFilePath(itemType() == QLatin1String("KU") ? QStringLiteral("zorva-ku") : QStringLiteral("zorva-u"), itemKey());
    QString error = path.isEmpty() ? QStringLiteral("Soubor nelze zapsat.") : QString();
    if (error.isEmpty() && WriteItemFile(path, itemType(), false, &error))
        error = ItemOpen::MailFile(path, Edit_NAZEV->text());
    if (!error.isEmpty()) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    return true;
}

// m_saved and m_closingAfterSave are set before close(), so closeEvent neither asks nor saves
// again. itemChanged goes out before the window hides. A failed save with no error text shows
// nothing.
bool TItemEditor::SaveAndClose(bool notice) {
    takeInputs();
    QString error;
    if (!saveItem(notice, &error)) {
        if (!error.isEmpty())
            prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    m_saved = true;
    Q_EMIT itemChanged(itemKey());
    m_closingAfterSave = true;
    close();
    m_closingAfterSave = false;
    return true;
}

// On success, itemChanged carries the deleted key and the window closes without the save question.
// A failure with no text, such as a declined question, shows nothing.
void TItemEditor::DeleteItem() {
    QString error;
    bool asked = false;
    if (!deleteItem(&error, &asked)) {
        if (!error.isEmpty())
            prompt().message(error, Prompt::Kind::Error);
        return;
    }
    Q_EMIT itemChanged(itemKey());
    m_closingAfterSave = true;
    close();
    m_closingAfterSave = false;
}

// The reload errors are shown only when there is text; a silent failure leaves the form as it is.
void TItemEditor::ReRead() {
    QString error;
    if (!reloadItem(&error) && !error.isEmpty())
        prompt().message(error, Prompt::Kind::Error);
}

void TItemEditor::UnlockItem() {
    // The unlock button is hidden only when unlockItem succeeds, so after a failure the user can
    // try again.
    if (unlockItem())
        SB_Odemknout->setVisible(false);
}

// The file dialog starts from the current path. Cancelling leaves the field and the edited flag
// unchanged.
void TItemEditor::browseAlarmFile() {
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), Edit_AlarmAkce->text(),
                                                        QStringLiteral("Zvuk (*.wav *.WAV);;Všechny soubory (*)"));
    if (chosen.isEmpty())
        return;
    Edit_AlarmAkce->setText(chosen);
    MarkEdited();
}

void TItemEditor::TestAlarmFile() {
    const QString file = Edit_AlarmAkce->text().trimmed();
    const int type = CB_AlarmTyp->currentIndex();
    // Type 0 (dialog only) and an empty path do nothing.
    if (file.isEmpty() || type == 0)
        return;
    if (type == 1 || type == 2) {
        // A sound file that does not exist, or an unset playSound, is skipped with no message.
        if (QFileInfo::exists(file) && playSound)
            playSound(file);
        return;
    }
    // Any other type opens the file through the desktop shell, with a message when that fails.
    if (!desktopShell().open(file))
        prompt().message(QStringLiteral("Soubor ") + file + QStringLiteral(" se nepodařilo otevřít."), Prompt::Kind::Error);
}

void TItemEditor::closeEvent(QCloseEvent *event) {
    // The question comes only on a plain close of an item in use, not yet saved, with Save enabled
    // (not read-only) and changes pending. Declining it closes without saving.
    if (!m_closingAfterSave && m_inUse && !m_saved && SB_Save->isEnabled() && Modified()) {
        if (prompt().ask(closeQuestion())) {
            takeInputs();
            QString error;
            if (!saveItem(false, &error)) {
                // A failed save keeps the window open with the reason.
                prompt().message(error.isEmpty() ? LangText(1024) : error, Prompt::Kind::Error);
                event->ignore();
                return;
            }
            Q_EMIT itemChanged(itemKey());
        }
    }
    // The item is released and marked not in use on every close that goes through, including after
    // a save or delete.
    releaseItem();
    m_inUse = false;
    event->accept();
}
