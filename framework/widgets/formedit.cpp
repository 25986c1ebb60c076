/*
 * Edits one database record in a dialog. OpenDefinition or OpenTable gives the definition to
 * m_core and loads the record, then build creates every control at the definition's coordinates
 * and showValues copies the core's values into them. While m_loading is set, change handlers
 * ignore what showValues or other code writes into a control. Otherwise takeValue passes each user
 * edit back into m_core. Toolbar commands save, reload, recompute, print or edit templates, write
 * item and ISDOC files, delete and unlock through m_core and the database. TBarCodeView draws a
 * field's bar code, and PooledFormEdit wraps one window so a pool can open requests in it and
 * release it.
 */
#include "formedit.h"

#include "business/invoicing/invoicedocument.h"
#include "business/invoicing/isdoc.h"
#include "business/invoicing/widgets/qrimage.h"

#include "formchecklist.h"
#include "framestrom.h"
#include "framestringgrid.h"
#include "mkcombobox.h"
#include "mkeditdc.h"

#include "data/prompt.h"
#include "exchange/itemfiles/itemkinds.h"
#include "exchange/itemfiles/itemopen.h"
#include "exchange/itemfiles/widgets/itemfiledialogs.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "framework/editbarcode.h"
#include "framework/edittemplate.h"
#include "framework/editlayout.h"
#include "data/inifile.h"
#include "framework/inputrules.h"
#include "localisation/langtext.h"
#include "records/notestore.h"
#include "records/widgets/form_richedit.h"
#include "records/widgets/frame_richedit.h"
#include "security/passwords.h"
#include "security/rights.h"
#include "security/widgets/frameprava.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include "printing/widgets/htmlprintwindow.h"
#include "text/savefile.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Height of every single-line control, caption and side button; a memo gets at least two rows.
constexpr int kRowHeight = 21;

// Both kinds get a date edit; "mktime" gets a time edit and is tested separately.
bool isDateKind(const QString &k) { return k == QLatin1String("date") || k == QLatin1String("mkdate"); }
// Kinds shown as a TMKComboBox whose value is the numeric ID of the chosen item, not its text.
bool isIdList(const QString &k) { return k == QLatin1String("comboboxdb") || k == QLatin1String("comboboxdb0") || k == QLatin1String("comboboxid"); }
// A list of the address book: its statement reads "from adresar_zakl".
bool isAddressList(const EditField &f) {
    // Only the two statement-filled kinds count, matched case-insensitively; "comboboxid" never
    // counts because its items come from the parameter itself.
    return (f.kind == QLatin1String("comboboxdb") || f.kind == QLatin1String("comboboxdb0"))
           && f.parameter.contains(QLatin1String("from adresar_zakl"), Qt::CaseInsensitive);
}
// These kinds are right-aligned and get the numeric length limit in makeControl.
bool isNumber(const QString &k) { return k == QLatin1String("integer") || k == QLatin1String("integer_bar_code") || k == QLatin1String("decimal"); }

// The control width a field gets when the definition leaves it: by kind and column size.
int naturalWidth(const EditField &f, const EditColumnInfo &c) {
    // A width from the definition always wins; the fixed widths below apply only when it is zero
    // or negative.
    if (f.width > 0)
        return f.width;
    if (isDateKind(f.kind))
        return 100;
    if (f.kind == QLatin1String("mktime"))
        return 60;
    if (f.kind == QLatin1String("checkbox"))
        return 20;
    if (isNumber(f.kind))
        return 100;
    if (isIdList(f.kind) || f.kind == QLatin1String("comboboxfromdb"))
        return 200;
    if (f.kind == QLatin1String("memo"))
        return 300;
    // Text fields get 7 px per character plus 10, clamped to 60..300: size 10 gives 80, an unknown
    // size counts 20 characters and gives 150, size 50 would give 360 and stays 300.
    const int chars = c.size > 0 ? c.size : 20;
    return qBound(60, chars * 7 + 10, 300);
}

QFont styled(QFont font, const QString &style) {
    font.setBold(style.contains(QLatin1Char('B'), Qt::CaseInsensitive));
    font.setItalic(style.contains(QLatin1Char('I'), Qt::CaseInsensitive));
    font.setUnderline(style.contains(QLatin1Char('U'), Qt::CaseInsensitive));
    return font;
}

// The integer holds red in its lowest byte, then green, then blue: 0x0000FF is pure red and
// 0xFF0000 pure blue.
QColor windowsColour(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

} // namespace

namespace {
// One path is shared by every window through this function-local static. It stays empty until
// SetLayoutFile, and while it is empty no layout is read, saved or erased.
QString &layoutFile() {
    static QString path;
    return path;
}
} // namespace

void TFormEdit::SetLayoutFile(const QString &path) { layoutFile() = path; }
QString TFormEdit::LayoutFile() { return layoutFile(); }

// ---- bar code ----

TBarCodeView::TBarCodeView(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("StBarCode1")); }

// The value is trimmed before encoding; an empty module list leaves a white box and turns off the
// double-click print.
void TBarCodeView::setValue(const QString &digits) {
    m_value = digits.trimmed();
    m_modules = Code128Modules(m_value);
    update();
}

void TBarCodeView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_modules.isEmpty())
        return;
    // Modules get a whole number of pixels each, at least 1, across the width less a 2 px margin
    // per side. For example, 160 px and 68 modules give 156/68 = 2 px per module, and the leftover
    // pixels stay white on the right.
    const int module = qMax(1, (width() - 4) / int(m_modules.size()));
    int x = 2;
    for (bool dark : m_modules) {
        if (dark)
            p.fillRect(x, 2, module, height() - 4, Qt::black);
        x += module;
    }
}

void TBarCodeView::mouseDoubleClickEvent(QMouseEvent *) {
    if (m_modules.isEmpty())
        return;
    // Printed at half its size on screen, as vector bars so that a scanner reads every edge.
    const double mm = 25.4 / 96.0 / 2.0;
    ShowHtmlPage(Code128HtmlPage(m_value, width() * mm, height() * mm), this);
}

// ---- the window ----

TFormEdit::TFormEdit(TSQLDATA &db, int slot, QWidget *parent) : QDialog(parent), m_db(db), m_core(db), m_slot(slot) {
    // Every toolbar button gets an object name here; button() finds them by those names later, so
    // build and applyReadOnly need each name to exist.
    setObjectName(QStringLiteral("FormEdit"));
    // Default prompt for the item file path; the owner may replace askItemFilePath, and an empty
    // result cancels SaveItemFile.
    askItemFilePath = [this] { return AskItemFileSavePath(this); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_toolbar = new QWidget(this);
    auto *bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    // Creates an auto-raised tool button wired to its handler and returns it, so a caller can hide
    // it or attach a menu.
    auto add = [&](const char *name, const QString &text, const QString &hint, auto handler) {
        auto *b = new QToolButton(m_toolbar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, handler);
        bar->addWidget(b);
        return b;
    };
    add("SB_SAVE", QStringLiteral("Uložit"), QStringLiteral("Uloží záznam a zavře okno (Ctrl+S)"), [this] { Save(true); });
    add("SB_SAVE_NO_CLOSE", QStringLiteral("Uložit, nezavírat"), QStringLiteral("Uložit a okno nechat otevřeno"), [this] { Save(false); });
    add("SB_ZNOVANACTENI", QStringLiteral("Načíst"), QStringLiteral("Znovu načtení záznamu"), [this] { Reload(); });
    add("SB_VYPOCET", QStringLiteral("Výpočet"), QStringLiteral("Výpočet"), [this] { Compute(); });
    add("SB_Odemknout", QStringLiteral("Odemknout"), QStringLiteral("Odemkne záznam a umožní změny"), [this] { Unlock(); });
    add("SB_PRINT", QStringLiteral("Náhled"), QStringLiteral("Náhled tisknu dle šablony"), [this] { printTemplate(false); });
    add("SB_PRINT_AND_EXIT", QStringLiteral("Tisk"), QStringLiteral("Tiskne dle šablony"), [this] { printTemplate(true); });
    add("SB_RTF_PRINT_EDIT", QStringLiteral("Šablona"), QStringLiteral("Vyvolá editor s možností definovat formulář pro tisk"), [this] { editTemplate(); });
    // Hidden until build creates the payment code label, which it does only for the invoice table.
    add("SB_ISDOC", QStringLiteral("ISDOC"), QStringLiteral("Uloží fakturu jako elektronickou fakturu ISDOC"), [this] { exportIsdoc(); })->hide();
    add("SB_PrehledUdalosti", QStringLiteral("Přehled"), QStringLiteral("Zobrazí přehled"), [this] { ShowOrderOverview(); });
    add("SB_SAVE_ZORVA", QStringLiteral("Soubor"), QStringLiteral("Uloží záznam do souboru typu ZORVA"), [this] { SaveItemFile(); });
    // Five copy buttons named SB_CopyToZORVA_1 to _5, hidden here; build shows those whose
    // definition entry has an exchange type.
    for (int n = 1; n <= 5; ++n) {
        // The temporary Latin-1 bytes live until the whole add call ends, and the name is copied
        // into the object name inside it.
        QToolButton *b = add(QStringLiteral("SB_CopyToZORVA_%1").arg(n).toLatin1().constData(), QStringLiteral("Kopie %1").arg(n), {},
                             [this, n] { CopyToItem(n); });
        b->hide();
    }
    bar->addStretch(1);
    // The design button has no click action of its own; its menu opens at once because of the
    // InstantPopup mode.
    QToolButton *design = add("SB_DesignProg", QStringLiteral("Návrh"), QStringLiteral("Rozvržení okna"), [] {});
    auto *menu = new QMenu(design);
    menu->setObjectName(QStringLiteral("PopupMenu_Setup"));
    // Shows a design export in a read-only 640 x 400 text viewer that blocks until closed.
    auto showText = [this](const QString &title, const QString &text) {
        QDialog d(this);
        d.setWindowTitle(title);
        auto *l = new QVBoxLayout(&d);
        auto *memo = new QPlainTextEdit(&d);
        memo->setPlainText(text);
        memo->setReadOnly(true);
        l->addWidget(memo);
        d.resize(640, 400);
        d.exec();
    };
    menu->addAction(QStringLiteral("Export systém"), this, [this, showText] { showText(QStringLiteral("Export systém"), DesignExport(true)); });
    menu->addAction(QStringLiteral("Export do INI"), this, [this, showText] { showText(QStringLiteral("Export do INI"), DesignExport(false)); });
    menu->addAction(QStringLiteral("Uložení do INI"), this, [this] { DesignSave(); });
    menu->addAction(QStringLiteral("Nastavení standardních hodnot"), this, [this] { DesignDefaults(); });
    design->setMenu(menu);
    design->setPopupMode(QToolButton::InstantPopup);
    add("SB_delete", QStringLiteral("Smazat"), QStringLiteral("Smazat"), [this] { DeleteRecord(); });
    layout->addWidget(m_toolbar);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll, 1);
    // Ctrl+S does the same as the first button: save and close.
    auto *save = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    connect(save, &QShortcut::activated, this, [this] { Save(true); });
    // The popup of an address list waits on this single-shot timer so that a double-click can be
    // told apart from a click; see eventFilter.
    m_popupTimer.setSingleShot(true);
    connect(&m_popupTimer, &QTimer::timeout, this, [this] {
        if (m_popupCombo)
            m_popupCombo->showPopup();
    });
}

TFormEdit::~TFormEdit() = default;

// Returns null for an unknown name; every caller here names a button made in the constructor.
QToolButton *TFormEdit::button(const QString &objectName) const { return m_toolbar->findChild<QToolButton *>(objectName); }

void TFormEdit::notAvailable(const QString &what) { prompt().message(what + QStringLiteral(": zatím není k dispozici."), Prompt::Kind::Information); }

// The old edit area is deleted on the next pass of the event loop rather than at once. All
// pointers into it are cleared, so the rest of the code treats those parts as absent until build
// makes them again.
void TFormEdit::clearControls() {
    if (m_area)
        m_area->deleteLater();
    m_area = nullptr;
    m_controls.clear();
    m_labels.clear();
    m_computed.clear();
    m_barCodes.clear();
    m_rightsBox = nullptr;
    m_rights = nullptr;
    m_auditBox = nullptr;
    m_created = m_changed = nullptr;
    m_note = nullptr;
    m_detailBox = nullptr;
    m_detail = nullptr;
    m_interval = nullptr;
}

// When the opening gives no text chooser, the window's own chooseText is used. Failing that, a
// list dialog returns the index of the chosen line, or -1 on cancel; with duplicate lines indexOf
// returns the first one.
bool TFormEdit::OpenDefinition(EditOpening opening) {
    if (!opening.chooseText)
        opening.chooseText = chooseText ? chooseText : [this](const QStringList &lines) {
            bool ok = false;
            const QString chosen = QInputDialog::getItem(this, QStringLiteral("Text faktury"), QStringLiteral("Předdefinovaný text:"), lines, 0, false, &ok);
            return ok ? int(lines.indexOf(chosen)) : -1;
        };
    opening.networkMode = m_db.NetMode() != 0;
    EditDefinition d = ApplyEditDefinition(m_db, opening);
    // Saved layout overrides replace the definition's positions, but only when a layout file is
    // set and the definition names a table.
    if (!layoutFile().isEmpty() && !d.table.isEmpty())
        ReadEditLayout(IniFile(layoutFile()), d.table, d);
    // A definition problem is reported, but the window still opens with what could be applied.
    if (!d.problem.isEmpty())
        prompt().message(d.problem, Prompt::Kind::Error);
    m_core.SetDefinition(d);
    QString error;
    // A failed load stops before build, so the previous controls and m_inUse stay as they were.
    if (!m_core.Load(opening.recordId, &error)) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    // PooledFormEdit::open reads isModal to choose between exec and show.
    setModal(d.modal);
    build();
    // m_inUse is set only after build, so activation events during building do not reach
    // changeEvent's refresh.
    m_inUse = true;
    // A new record of a definition with an export type starts from its template item file.
    if (m_core.isNew() && !d.exportType.isEmpty() && !d.exportTemplate.isEmpty())
        ReadItemFile(d.exportTemplate);
    return true;
}

// The generic reader fills m_core from the file; on success the controls are refreshed, and on
// failure only the error is shown.
bool TFormEdit::ReadItemFile(const QString &path) {
    const ItemKinds::ReadResult r = ItemKinds::ReadGeneric(m_db, path, m_core);
    if (!r.ok) {
        prompt().message(r.error, Prompt::Kind::Error);
        return false;
    }
    showValues();
    return true;
}

bool TFormEdit::SaveItemFile() {
    // A missing callback or a cancelled prompt returns false without any message.
    const QString path = askItemFilePath ? askItemFilePath() : QString();
    if (path.isEmpty())
        return false;
    QString error;
    if (!ItemKinds::WriteGeneric(m_db, m_core, path, &error)) {
        prompt().message(path + QStringLiteral("\r\n") + error, Prompt::Kind::Error);
        return false;
    }
    return true;
}

// n is 1-based; out-of-range numbers and copy entries without an exchange type return false and do
// nothing.
bool TFormEdit::CopyToItem(int n) {
    const QList<EditCopyButton> &buttons = m_core.definition().copyButtons;
    if (n < 1 || n > buttons.size() || buttons.at(n - 1).exchangeType.isEmpty())
        return false;
    const EditCopyButton &b = buttons.at(n - 1);
    // The item file is built from the current values in m_core, then the entry's mapping is
    // applied before it is written to a temporary path.
    ItemFile file = ItemKinds::GenericFile(m_db, m_core, b.exchangeType);
    ItemKinds::ApplyMapping(m_db, file, b.mapping);
    const QString path = ItemOpen::TemporaryItemPath();
    QString error;
    // An empty temporary path also lands here; the message falls back to a fixed text when the
    // save gave no error.
    if (path.isEmpty() || !file.save(path, &error)) {
        ItemOpen::RemoveWithSideFile(path);
        prompt().message(error.isEmpty() ? QStringLiteral("Soubor nelze zapsat.") : error, Prompt::Kind::Error);
        return false;
    }
    // The temporary file is removed whether or not the owner's openItemFile accepted it; only an
    // accepted file leads to save and close.
    const bool opened = openItemFile && openItemFile(path);
    ItemOpen::RemoveWithSideFile(path);
    // Nothing opened (a full pool, an unknown type): the record stays open and unsaved.
    if (!opened)
        return false;
    return Save(true);
}

// Opens a table without a numbered definition: the generic definition plus saved layout overrides.
// Modality, definition problems and template item files are not handled here.
bool TFormEdit::OpenTable(const QString &table, int recordId) {
    EditDefinition d = GenericTableDefinition(m_db, table);
    if (!layoutFile().isEmpty())
        ReadEditLayout(IniFile(layoutFile()), d.table, d);
    m_core.SetDefinition(d);
    QString error;
    if (!m_core.Load(recordId, &error)) {
        prompt().message(error, Prompt::Kind::Error);
        return false;
    }
    build();
    m_inUse = true;
    return true;
}

// Creates the control for field i according to its kind, parented to the edit area, with its
// change signal wired to takeValue(i). Position and size are set later by build.
QWidget *TFormEdit::makeControl(int i) {
    const EditField &f = m_core.field(i);
    const QString &k = f.kind;
    const EditColumnInfo c = m_core.columnInfo(f.column);
    QWidget *w = nullptr;
    if (isDateKind(k) || k == QLatin1String("mktime")) {
        // Type 5 for time, 3 for dates; showValues and takeValue pass the same Typ to MkEditWiden
        // and MkEditEmpty.
        auto *e = new TMKEDITDC(k == QLatin1String("mktime") ? 5 : 3, m_area);
        // Both signals call takeValue, and both are ignored while m_loading is set.
        connect(e, &QLineEdit::textEdited, this, [this, i] { takeValue(i); });
        connect(e, &QLineEdit::textChanged, this, [this, i] { takeValue(i); });
        w = e;
    } else if (k == QLatin1String("memo")) {
        auto *e = new QPlainTextEdit(m_area);
        connect(e, &QPlainTextEdit::textChanged, this, [this, i] { takeValue(i); });
        w = e;
    } else if (k == QLatin1String("checkbox")) {
        auto *e = new QCheckBox(m_area);
        connect(e, &QCheckBox::toggled, this, [this, i] { takeValue(i); });
        w = e;
    } else if (isIdList(k)) {
        auto *e = new TMKComboBox(m_area);
        // First item, ID 0, stands for no choice. displayText hides it, and showValues falls back
        // to it when the stored value matches no item.
        if (k == QLatin1String("comboboxdb0"))
            e->Pridej(0, QStringLiteral(" ---"));
        if (k == QLatin1String("comboboxid")) {
            // The parameter reads "id;text|id;text": "1;Ano|2;Ne" gives items 1 Ano and 2 Ne. An
            // unreadable ID becomes 0, and everything after the first ";" stays in the text.
            for (const QString &entry : f.parameter.split(QLatin1Char('|'), Qt::SkipEmptyParts))
                e->Pridej(entry.section(QLatin1Char(';'), 0, 0).trimmed().toInt(), entry.section(QLatin1Char(';'), 1));
        } else {
            // Statement lists are filled in a throwaway combo and copied item by item, keeping IDs
            // and texts, after any " ---" item.
            TMKComboBox filled;
            filled.NaplnSQL(f.parameter);
            for (int j = 0; j < filled.count(); ++j)
                e->Pridej(filled.VratID(j), filled.itemText(j));
        }
        e->setMaxVisibleItems(20);
        connect(e, &QComboBox::currentIndexChanged, this, [this, i] { takeValue(i); });
        // Marked with its field index and watched by eventFilter, which splits single clicks (the
        // list) from double clicks (the address).
        if (isAddressList(f)) {
            // A double-click opens the chosen address (or a new one) in the address book.
            e->setProperty("zorvaField", i);
            e->installEventFilter(this);
        }
        w = e;
    } else if (k == QLatin1String("comboboxfromdb")) {
        // Editable list whose value is its text. Its items are the rows of the statement, with
        // columns joined by commas; a query that fails leaves the list empty without a message.
        auto *e = new QComboBox(m_area);
        e->setEditable(true);
        QStringList rows;
        try {
            m_db.Query(f.parameter, {}, [&](const QList<FieldText> &r) {
                QStringList parts;
                for (const FieldText &t : r)
                    parts << t.text;
                rows << parts.join(QLatin1Char(','));
            });
        } catch (const SqlReadError &) {
        }
        e->addItems(rows);
        if (c.size > 0)
            e->lineEdit()->setMaxLength(c.size);
        connect(e, &QComboBox::currentTextChanged, this, [this, i] { takeValue(i); });
        w = e;
    } else {
        auto *e = new QLineEdit(m_area);
        // Plain text fields are cut at the column size. Numbers allow 15 characters with decimals,
        // otherwise size + 1 but at least 12: size 4 gives 12, size 18 gives 19.
        if (k.isEmpty() && c.size > 0)
            e->setMaxLength(c.size);
        if (isNumber(k)) {
            e->setAlignment(Qt::AlignRight);
            e->setMaxLength(c.scale > 0 ? 15 : qMax(c.size + 1, 12));
        }
        // These fields are typed through their button only; applyReadOnly later keeps password and
        // link fields read-only in every case.
        const bool fixed = k == QLatin1String(">edit_ro") || k == QLatin1String("edit_id_ro") || k == QLatin1String("password") || f.isLink();
        e->setReadOnly(fixed);
        connect(e, &QLineEdit::textChanged, this, [this, i] { takeValue(i); });
        w = e;
        // The "…" button carries the field index; build finds it by that index and places it right
        // of its edit.
        if (k == QLatin1String("directory_edit") || k == QLatin1String("password") || f.isLink()) {
            auto *b = new QToolButton(m_area);
            b->setText(QStringLiteral("…"));
            b->setObjectName(QStringLiteral("Button_") + f.bareColumn());
            // The lambda keeps the edit pointer; edit and button are both children of the edit
            // area and go away together.
            connect(b, &QToolButton::clicked, this, [this, i, e, k] {
                if (k == QLatin1String("directory_edit")) {
                    const QString dir = QFileDialog::getExistingDirectory(this, QString(), e->text());
                    if (!dir.isEmpty())
                        e->setText(dir);
                } else if (k == QLatin1String("password")) {
                    bool ok = false;
                    // Asked twice; cancelling either dialog changes nothing, and a mismatch is
                    // refused. An empty password clears the field, any other is stored as its
                    // hash, which setText passes on through takeValue.
                    const QString a = QInputDialog::getText(this, QStringLiteral("Heslo"), QStringLiteral("Nové heslo:"), QLineEdit::Password, {}, &ok);
                    if (!ok)
                        return;
                    const QString b = QInputDialog::getText(this, QStringLiteral("Heslo"), QStringLiteral("Potvrzení hesla:"), QLineEdit::Password, {}, &ok);
                    if (!ok)
                        return;
                    if (a != b) {
                        prompt().message(QStringLiteral("Heslo a potvrzení hesla si neodpovídají.\r\nHeslo nebylo změněno !"), Prompt::Kind::Error);
                        return;
                    }
                    e->setText(a.isEmpty() ? QString() : HashPassword(a));
                } else if (k == QLatin1String(">spojstrom")) {
                    pickTreePairs(i, e);
                } else {
                    // The check list of the link field: its second part lists the choices.
                    TFormCheckList list(this);
                    list.SQL = m_core.field(i).parameter.section(QLatin1Char('|'), 1, 1);
                    // Stored IDs may start with ";"; the dialog gets them without it, and the
                    // result gets it back unless nothing was chosen.
                    QString chosen = m_core.linkIds(i);
                    while (chosen.startsWith(QLatin1Char(';')))
                        chosen.remove(0, 1);
                    list.SelectedIds = chosen;
                    if (!list.Open(false, m_labels.value(i) ? m_labels.value(i)->text() : QString()))
                        return;
                    const QString ids = list.SelectedIds.isEmpty() ? QString() : QLatin1Char(';') + list.SelectedIds;
                    m_core.setLinkIds(i, ids, list.CheckedTexts());
                    // The shown texts are written with m_loading set, so takeValue cannot
                    // overwrite the link IDs with display text.
                    m_loading = true;
                    e->setText(list.CheckedTexts());
                    m_loading = false;
                }
            });
            b->setProperty("zorvaField", i);
        }
        // The bar view shares the field index; build places it, and showValues and takeValue keep
        // its value in step.
        if (k == QLatin1String("integer_bar_code")) {
            auto *bars = new TBarCodeView(m_area);
            bars->setProperty("zorvaField", i);
            m_barCodes << bars;
        }
    }
    // Object names are "Edit_" plus the column without its table.
    w->setObjectName(QStringLiteral("Edit_") + f.bareColumn());
    return w;
}

// The tree of a ">spojstrom" field: its parameter's second part names the two tables as
// "parent table;parent id;parent text;child table;child id;child text;parent condition;child
// condition" ("#" stands for "|" in the conditions, as in the load statement).
void TFormEdit::pickTreePairs(int i, QLineEdit *edit) {
    // Fewer than six parts are refused; the two conditions are optional and read as empty when
    // absent.
    const QStringList parts = m_core.field(i).parameter.section(QLatin1Char('|'), 1, 1).split(QLatin1Char(';'));
    if (parts.size() < 6) {
        prompt().message(QStringLiteral("Pole ") + m_core.field(i).column + QStringLiteral(" nemá zadán strom pro výběr."), Prompt::Kind::Error);
        return;
    }
    // value() returns an empty string for a missing part, so a definition with six or seven parts
    // still works.
    auto condition = [&](int n) { return QString(parts.value(n)).replace(QLatin1Char('#'), QLatin1Char('|')); };
    TFormStrom dialog(this);
    dialog.setObjectName(QStringLiteral("FormStrom"));
    dialog.setWindowTitle(m_labels.value(i) ? m_labels.value(i)->text() : m_core.field(i).column);
    TFrameStrom *tree = dialog.frame();
    tree->ParentTable = parts.at(0).trimmed();
    tree->ParentIdColumn = parts.at(1).trimmed();
    tree->ParentTextColumn = parts.at(2).trimmed();
    tree->ChildTable = parts.at(3).trimmed();
    tree->ChildIdColumn = parts.at(4).trimmed();
    tree->ChildTextColumn = parts.at(5).trimmed();
    tree->ParentCondition = condition(6);
    tree->ChildCondition = condition(7);
    QString chosen = m_core.linkIds(i);
    while (chosen.startsWith(QLatin1Char(';')))
        chosen.remove(0, 1);
    tree->Selection = chosen;
    // A failed load shows both composed statements, parent then child, so the definition can be
    // checked.
    if (!tree->Load()) {
        prompt().message(QStringLiteral("Strom pro výběr nelze načíst:\r\n") + TFrameStrom::ParentSQL(*tree) + QStringLiteral("\r\n")
                             + TFrameStrom::ChildSQL(*tree),
                         Prompt::Kind::Error);
        return;
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only an accepted dialog changes anything; the pairs are stored with a leading ";", or empty
    // when none is checked.
    const QString pairs = tree->CheckedPairs();
    m_core.setLinkIds(i, pairs.isEmpty() ? QString() : QLatin1Char(';') + pairs, tree->CheckedTexts());
    m_loading = true;
    edit->setText(tree->CheckedTexts());
    m_loading = false;
}

void TFormEdit::ShowOrderOverview() {
    // An unknown overview field or an empty value gives the information message instead of the
    // owner's overview callback.
    const int field = m_core.fieldIndex(m_core.definition().overviewField);
    const QString order = field >= 0 ? m_core.text(field).trimmed() : QString();
    if (order.isEmpty()) {
        prompt().message(QStringLiteral("Zakázka není zadána."), Prompt::Kind::Information);
        return;
    }
    if (orderOverview)
        orderOverview(order);
    else
        notAvailable(QStringLiteral("Přehled událostí zakázky"));
}

// Only combos marked with a field index are handled; every other object and event goes to the base
// class. Left presses are consumed so the combo never opens its list itself, and the timer opens
// it once the double-click interval passes.
bool TFormEdit::eventFilter(QObject *watched, QEvent *event) {
    auto *combo = qobject_cast<TMKComboBox *>(watched);
    if (!combo || !combo->property("zorvaField").isValid())
        return QDialog::eventFilter(watched, event);
    const int field = combo->property("zorvaField").toInt();
    if (event->type() == QEvent::MouseButtonDblClick) {
        m_popupTimer.stop();
        // Some systems send a second press before the double-click: that one has opened it.
        if (!std::exchange(m_openedByPress, false))
            OpenAddressOf(field);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && combo->isEnabled()) {
        // The list opens once the double-click time has passed without a second click.
        if (m_popupTimer.isActive()) {
            m_popupTimer.stop();
            m_openedByPress = true;
            OpenAddressOf(field);
            return true;
        }
        m_openedByPress = false;
        m_popupCombo = combo;
        // The list opens when this interval passes without another click, through the timer set up
        // in the constructor.
        m_popupTimer.start(QApplication::doubleClickInterval());
        combo->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormEdit::OpenAddressOf(int field) {
    auto *combo = qobject_cast<TMKComboBox *>(m_controls.value(field));
    if (!combo)
        return;
    // No choice (a negative ID) becomes 0, which asks for a new address.
    const int id = qMax(0, combo->VratZvoleneID());
    m_addressField = field;
    // The highest address ID before the editor opens, compared in addressEditorClosed to find an
    // address added meanwhile.
    m_addressWatermark = m_db.SelectInt(QStringLiteral("Select max(ADRESAR_ZAKL_ID) from ADRESAR_ZAKL;"));
    m_addressWasNew = id == 0;
    // Message 1235 and the ID go to the owner's handler; without a handler or when it refuses, the
    // pending state is dropped and a notice is shown.
    if (!notifyHandler || !notifyHandler(1235, id, 0)) {
        m_addressField = -1;
        notAvailable(QStringLiteral("Adresář"));
    }
}

// Runs from changeEvent once the window is active again after OpenAddressOf. It rebuilds every
// statement-filled list under m_loading, so the record's stored IDs do not change.
void TFormEdit::addressEditorClosed() {
    const int field = m_addressField;
    m_addressField = -1;
    // Every list of the database is read again (a name may have changed), keeping its choice.
    m_loading = true;
    for (int i = 0; i < m_controls.size(); ++i) {
        const EditField &f = m_core.field(i);
        auto *combo = qobject_cast<TMKComboBox *>(m_controls.at(i));
        if (!combo || (f.kind != QLatin1String("comboboxdb") && f.kind != QLatin1String("comboboxdb0")))
            continue;
        const int chosen = combo->VratZvoleneID();
        combo->MKCLEAR();
        if (f.kind == QLatin1String("comboboxdb0"))
            combo->Pridej(0, QStringLiteral(" ---"));
        TMKComboBox filled;
        filled.NaplnSQL(f.parameter);
        for (int j = 0; j < filled.count(); ++j)
            combo->Pridej(filled.VratID(j), filled.itemText(j));
        // The index is cleared before the earlier ID is chosen again.
        combo->setCurrentIndex(-1);
        combo->ZvolIDInteger(chosen);
    }
    m_loading = false;
    // Only an address opened as new can pick up a fresh record; this choice is made with m_loading
    // off, so takeValue can store the new ID.
    if (!m_addressWasNew)
        return;
    const int newest = m_db.SelectInt(QStringLiteral("Select max(ADRESAR_ZAKL_ID) from ADRESAR_ZAKL;"));
    // With the watermark at 120 and the highest ID now 121, ID 121 is chosen; if no address was
    // added, the list keeps its choice.
    if (newest > m_addressWatermark)
        if (auto *combo = qobject_cast<TMKComboBox *>(m_controls.value(field)))
            combo->ZvolIDInteger(newest);
}

// Rebuilds the whole edit area from the definition and then shows the values. Definition positions
// are scaled horizontally only; tops and heights are used as given.
void TFormEdit::build() {
    clearControls();
    const EditDefinition &d = m_core.definition();
    setWindowTitle(QStringLiteral("Zorva - Editace ") + (d.caption.isEmpty() ? QString() : LangText(d.caption))
                   + (m_slot > 0 ? QStringLiteral(" (%1)").arg(m_slot) : QString()));
    m_area = new QWidget;
    m_area->setObjectName(QStringLiteral("EditArea"));
    QFont areaFont = m_area->font();
    // The font is capped at 8.5 points, and all caption widths below are measured with it.
    areaFont.setPointSizeF(qMin(areaFont.pointSizeF(), 8.5));
    m_area->setFont(areaFont);
    const QFontMetrics fm(areaFont);
    // Positions were chosen for narrower letters than ours: the layout is widened as much as
    // its captions need to be read whole, as far as the screen allows.
    auto caption = [](const EditField &f) {
        return f.caption.isEmpty() ? f.column : f.caption == QLatin1String(" ") ? QString() : LangText(f.caption);
    };
    // The scale is the largest ratio of caption width + 6 to the gap before its control on the
    // same row. A 120 px caption in an 84 px gap gives 1.5.
    double sx = 1.0;
    int widest = d.showRights ? d.rightsLeft + 230 : 0;
    for (int i = 0; i < m_core.fieldCount(); ++i) {
        const EditField &f = m_core.field(i);
        widest = qMax(widest, f.controlLeft + naturalWidth(f, m_core.columnInfo(f.column)));
        const QString c = caption(f);
        if (!c.isEmpty() && f.controlLeft > f.labelLeft && f.controlTop == f.labelTop)
            sx = qMax(sx, double(fm.horizontalAdvance(c) + 6) / (f.controlLeft - f.labelLeft));
    }
    // The scale is capped at 1.5 and so that the widest field ends near 990 px, but never below 1:
    // widest 800 gives 1.2375, widest 1200 gives 1.
    sx = std::min({sx, 1.5, std::max(1.0, 990.0 / std::max(1, widest))});
    auto X = [sx](int x) { return int(x * sx + 0.5); };
    int right = 0, bottom = 0;
    // Tracks the right and bottom edges of everything placed, for the area size and the stacked
    // parts below.
    auto extend = [&](const QRect &r) {
        right = qMax(right, r.right());
        bottom = qMax(bottom, r.bottom());
    };
    QRect rightsArea;
    if (d.showRights) {
        m_rightsBox = new QGroupBox(QStringLiteral("Práva"), m_area);
        m_rightsBox->setObjectName(QStringLiteral("GroupBoxPrava"));
        auto *l = new QVBoxLayout(m_rightsBox);
        l->setContentsMargins(4, 2, 4, 2);
        m_rights = new TFrame_Prava(m_rightsBox);
        if (m_rights->layout()) {
            m_rights->layout()->setSpacing(1);
            m_rights->layout()->setContentsMargins(0, 0, 0, 0);
        }
        l->addWidget(m_rights);
        const QSize hint = m_rightsBox->sizeHint();
        // The rights box is at least 220 px wide; its top is not scaled.
        rightsArea = QRect(X(d.rightsLeft), d.rightsTop, qMax(hint.width(), 220), hint.height());
        m_rightsBox->setGeometry(rightsArea);
        extend(rightsArea);
        // Changes are ignored while m_loading; otherwise the four groups are stored as indices 0
        // to 3 in read, edit, delete, admin order.
        connect(m_rights, &TFrame_Prava::changed, this, [this] {
            if (m_loading)
                return;
            m_core.setRightsGroup(0, m_rights->ReadGroup());
            m_core.setRightsGroup(1, m_rights->EditGroup());
            m_core.setRightsGroup(2, m_rights->DeleteGroup());
            m_core.setRightsGroup(3, m_rights->AdminGroup());
        });
    }
    for (int i = 0; i < m_core.fieldCount(); ++i) {
        const EditField &f = m_core.field(i);
        QWidget *w = makeControl(i);
        const EditColumnInfo c = m_core.columnInfo(f.column);
        // A memo is at least two rows high; every other control is one row whatever the definition
        // says.
        const int height = f.kind == QLatin1String("memo") ? qMax(f.height, 2 * kRowHeight) : kRowHeight;
        int width = f.kind == QLatin1String("checkbox") ? 20 : X(naturalWidth(f, c));
        // A control ends before the next caption or control of its row, and before the rights box.
        int limit = INT_MAX;
        // Rows are matched by the other field's caption top within 4 px. The control ends 4 px
        // before the nearest caption or control starting right of it, and 6 px before an
        // overlapping rights box.
        for (int j = 0; j < m_core.fieldCount(); ++j) {
            const EditField &g = m_core.field(j);
            if (j == i || qAbs(g.labelTop - f.controlTop) > 4)
                continue;
            for (int left : {caption(g).isEmpty() ? INT_MAX : g.labelLeft, g.controlLeft}) {
                if (left > f.controlLeft && left != INT_MAX)
                    limit = qMin(limit, X(left) - 4);
            }
        }
        if (rightsArea.isValid() && f.controlTop < rightsArea.bottom() && f.controlTop + height > rightsArea.top() && rightsArea.left() > X(f.controlLeft))
            limit = qMin(limit, rightsArea.left() - 6);
        // The cut applies only when at least 30 px remain: control at 100, next caption at 220,
        // gives limit 216 and width at most 116.
        if (limit != INT_MAX && limit - X(f.controlLeft) >= 30)
            width = qMin(width, limit - X(f.controlLeft));
        const QRect geometry(X(f.controlLeft), f.controlTop, width, height);
        w->setGeometry(geometry);
        extend(geometry);
        // Buttons of folder, password and link fields stand right of their edit; bars beside it.
        for (QToolButton *b : m_area->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (b->property("zorvaField").toInt() == i && b->geometry().topLeft() == QPoint(0, 0)) {
                b->setGeometry(geometry.right() + 2, geometry.top(), kRowHeight, kRowHeight);
                extend(b->geometry());
            }
        }
        for (TBarCodeView *bars : m_barCodes) {
            if (bars->property("zorvaField").toInt() == i) {
                bars->setGeometry(geometry.right() + 10, geometry.top() - 2, 160, kRowHeight + 14);
                extend(bars->geometry());
            }
        }
        QLabel *label = new QLabel(m_area);
        label->setObjectName(QStringLiteral("Label_") + f.bareColumn());
        const QString text = caption(f);
        label->setText(text);
        label->setVisible(!text.isEmpty());
        label->setToolTip(text);
        // A caption is cut to the gap before its control on the same row, less 2 px, and never
        // below 4 px; the tooltip keeps the full text.
        int labelWidth = fm.horizontalAdvance(text) + 4;
        if (f.controlLeft > f.labelLeft && f.controlTop == f.labelTop)
            labelWidth = qMin(labelWidth, X(f.controlLeft) - X(f.labelLeft) - 2);
        label->setGeometry(X(f.labelLeft), f.labelTop, qMax(labelWidth, 4), kRowHeight);
        // Both lists are indexed by field index, which takeValue, showValues and applyReadOnly
        // rely on.
        m_controls << w;
        m_labels << label;
    }
    for (const EditLabel &l : d.plainLabels) {
        auto *label = new QLabel(l.text, m_area);
        label->setFont(styled(label->font(), l.style));
        // Colour 0 keeps the default text colour; computed labels below always get theirs.
        if (l.colour)
            label->setStyleSheet(QStringLiteral("color: %1").arg(windowsColour(l.colour).name()));
        label->adjustSize();
        // Text labels sit 3 px lower than the given top, to line up with control text.
        label->move(X(l.left), l.top + 3);
        extend(label->geometry());
    }
    for (int i = 0; i < d.computedLabels.size(); ++i) {
        const EditLabel &l = d.computedLabels[i];
        auto *label = new QLabel(l.text, m_area);
        // Named by their 1-based index, 90 px wide; refreshComputed fills their text in list
        // order.
        label->setObjectName(QStringLiteral("LabelPocitane_%1").arg(i + 1));
        label->setFont(styled(label->font(), l.style));
        label->setStyleSheet(QStringLiteral("color: %1").arg(windowsColour(l.colour).name()));
        label->setGeometry(X(l.left), l.top + 3, 90, kRowHeight - 4);
        extend(label->geometry());
        m_computed << label;
    }
    if (d.interval.isSet()) {
        m_interval = new QSpinBox(m_area);
        m_interval->setObjectName(QStringLiteral("JvSpinEdit_INTERVAL1"));
        m_interval->setRange(-1200, 1200);
        m_interval->setGeometry(X(d.interval.left), d.interval.top, 60, kRowHeight);
        // A new count is stored in the core, and the core's "to" value is written back into its
        // edit under m_loading so takeValue does not react.
        connect(m_interval, &QSpinBox::valueChanged, this, [this](int v) {
            if (m_loading)
                return;
            m_core.setIntervalCount(v);
            const int to = m_core.fieldIndex(m_core.definition().interval.toColumn);
            m_loading = true;
            if (auto *e = qobject_cast<QLineEdit *>(m_controls.value(to)))
                e->setText(MkEditWiden(m_core.text(to), 3));
            m_loading = false;
        });
    }
    if (d.detail.isSet()) {
        m_detailBox = new QGroupBox(d.detail.caption, m_area);
        m_detailBox->setObjectName(QStringLiteral("GroupBox_1"));
        // Below the rights box where the two would overlap.
        QRect box(X(d.detail.left), d.detail.top + 10, X(d.detail.width), d.detail.height);
        if (rightsArea.isValid() && box.intersects(rightsArea))
            box.moveTop(rightsArea.bottom() + 8);
        m_detailBox->setGeometry(box);
        auto *l = new QVBoxLayout(m_detailBox);
        l->setContentsMargins(2, 2, 2, 2);
        m_detail = new TFrameStringGrid(m_detailBox);
        l->addWidget(m_detail);
        // Messages from the detail grid go to this window's handler, read at each call.
        m_detail->notifyHandler = [this](int message, int first, int second) { return notifyHandler && notifyHandler(message, first, second); };
        extend(m_detailBox->geometry());
    }
    // The note and the audit box stack below everything placed so far, at least 690 px wide.
    int next = bottom + 10;
    if (d.showNote) {
        m_note = new TFrame_Richedit(m_area);
        m_note->setObjectName(QStringLiteral("Frame_Richedit1"));
        m_note->setGeometry(10, next, qMax(right, 700) - 10, 170);
        connect(m_note, &TFrame_Richedit::changed, this, [this] {
            if (!m_loading)
                m_core.setNote(m_note->SaveRtf());
        });
        extend(m_note->geometry());
        next = m_note->geometry().bottom() + 8;
    }
    if (d.showAudit) {
        m_auditBox = new QGroupBox(m_area);
        m_auditBox->setObjectName(QStringLiteral("GroupBoxZmenil"));
        auto *l = new QHBoxLayout(m_auditBox);
        l->setContentsMargins(6, 2, 6, 2);
        m_created = new QLabel(m_auditBox);
        m_changed = new QLabel(m_auditBox);
        l->addWidget(m_created);
        l->addStretch(1);
        l->addWidget(m_changed);
        m_auditBox->setGeometry(10, next, qMax(right, 700) - 10, 30);
        extend(m_auditBox->geometry());
    }
    // Only the invoice table gets the payment code; it also makes the ISDOC button visible.
    if (d.table == QLatin1String("JF")) {
        m_paymentCode = new QLabel(m_area);
        m_paymentCode->setObjectName(QStringLiteral("Image_QrPlatba"));
        m_paymentCode->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_paymentCode->setWordWrap(true);
        // Under the rights, where the invoice's fields leave room.
        if (m_rightsBox)
            m_paymentCode->setGeometry(m_rightsBox->x(), m_rightsBox->geometry().bottom() + 8, 190, 150);
        else
            m_paymentCode->setGeometry(right + 10, 10, 190, 150);
        extend(m_paymentCode->geometry());
    }
    m_area->resize(right + 10, bottom + 10);
    m_scroll->setWidget(m_area);
    // As large as the fields need, within the screen.
    const QSize want(right + 40, bottom + m_toolbar->sizeHint().height() + 40);
    resize(qMin(want.width(), 1010), qMin(want.height(), 730));
    button(QStringLiteral("SB_VYPOCET"))->setVisible(!d.formulas.isEmpty());
    button(QStringLiteral("SB_PrehledUdalosti"))->setVisible(!d.overviewField.isEmpty());
    button(QStringLiteral("SB_SAVE_ZORVA"))->setVisible(!d.exportType.isEmpty());
    button(QStringLiteral("SB_ISDOC"))->setVisible(m_paymentCode != nullptr);
    for (int n = 0; n < 5; ++n) {
        QToolButton *b = button(QStringLiteral("SB_CopyToZORVA_%1").arg(n + 1));
        const bool shown = n < d.copyButtons.size() && !d.copyButtons[n].exchangeType.isEmpty();
        b->setVisible(shown);
        if (shown)
            b->setToolTip(d.copyButtons[n].hint);
    }
    // A definition without fields hides printing, template editing, saving and reloading.
    const bool hasFields = m_core.fieldCount() > 0;
    for (const char *name : {"SB_PRINT", "SB_PRINT_AND_EXIT", "SB_RTF_PRINT_EDIT", "SB_SAVE", "SB_SAVE_NO_CLOSE", "SB_ZNOVANACTENI"})
        button(QLatin1String(name))->setVisible(hasFields);
    showValues();
    // Focus goes to the definition's initial field when it exists, else to the first control.
    const int focus = m_core.fieldIndex(d.initialFocus);
    if (focus >= 0)
        m_controls[focus]->setFocus();
    else if (!m_controls.isEmpty())
        m_controls.first()->setFocus();
}

// Gives templates the text the user sees: a list's item text (empty for none or " ---"),
// "Ano"/"Ne" for a checkbox, or the stored text otherwise.
QString TFormEdit::displayText(int i) const {
    QWidget *w = m_controls.value(i);
    if (auto *c = qobject_cast<TMKComboBox *>(w))
        return c->currentIndex() >= 0 && c->currentText() != QLatin1String(" ---") ? c->currentText() : QString();
    if (auto *c = qobject_cast<QCheckBox *>(w))
        return c->isChecked() ? QStringLiteral("Ano") : QStringLiteral("Ne");
    return m_core.text(i);
}

void TFormEdit::showValues() {
    // While set, every change handler ignores the values written below.
    m_loading = true;
    for (int i = 0; i < m_controls.size(); ++i) {
        const EditField &f = m_core.field(i);
        const QString v = m_core.text(i);
        QWidget *w = m_controls[i];
        // TMKEDITDC is tested before QLineEdit and TMKComboBox before QComboBox, because each
        // derives from the later one.
        if (auto *e = qobject_cast<TMKEDITDC *>(w))
            e->setText(MkEditWiden(v, e->Typ()));
        else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            e->setPlainText(v);
        else if (auto *e = qobject_cast<QCheckBox *>(w))
            e->setChecked(v.trimmed() == QLatin1String("1"));
        else if (auto *e = qobject_cast<TMKComboBox *>(w)) {
            // The index is cleared first, so a value matching no item leaves no choice;
            // "comboboxdb0" then falls back to " ---".
            e->setCurrentIndex(-1);
            e->ZvolID(v.trimmed());
            if (e->currentIndex() < 0 && f.kind == QLatin1String("comboboxdb0"))
                e->setCurrentIndex(0);
        } else if (auto *e = qobject_cast<QComboBox *>(w))
            e->setCurrentText(v);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(v);
        Q_UNUSED(f);
    }
    for (TBarCodeView *bars : m_barCodes)
        bars->setValue(m_core.text(bars->property("zorvaField").toInt()));
    if (m_rights)
        m_rights->ShowRights(m_core.rightsGroup(0), m_core.rightsGroup(1), 0, m_core.rightsGroup(3), m_core.rightsGroup(2), false);
    if (m_created) {
        m_created->setText(m_core.createdLine());
        m_changed->setText(m_core.changedLine());
        m_auditBox->setVisible(!m_core.isNew());
    }
    if (m_note)
        m_note->LoadRtf(m_core.note());
    if (m_interval) {
        m_interval->setValue(m_core.intervalCount());
        const int to = m_core.fieldIndex(m_core.definition().interval.toColumn);
        // The interval's "to" field is disabled unless the definition allows editing it directly.
        if (!m_core.definition().interval.directEdit && to >= 0)
            m_controls[to]->setEnabled(false);
    }
    if (m_detail) {
        const EditDetailList &l = m_core.definition().detail;
        StringGridCore &g = m_detail->core();
        // The detail grid is redefined on every show. EndDefaultColumns follows the column whose
        // 1-based number equals defaultVisible, so 3 keeps the first three visible by default.
        m_detail->ResetDefinition();
        g.TableName = l.table;
        g.KeyField = l.key;
        for (int c = 0; c < l.columns.size(); ++c) {
            g.AddColumn(l.columns[c].field, l.columns[c].caption, l.columns[c].summable, l.columns[c].type, 0);
            if (c + 1 == l.defaultVisible)
                g.EndDefaultColumns();
        }
        // "%d" in the detail condition becomes the record ID; ParentId holds the same ID negated.
        g.WhereText = QString(l.whereText).replace(QLatin1String("%d"), QString::number(m_core.recordId()));
        g.LayoutName = l.layoutName;
        g.NotifyMessage = 1525;
        g.NotifyParam = l.notifyParam;
        g.ParentId = -m_core.recordId();
        // Deleting detail rows needs the definition's permission and single-user mode.
        g.DeleteAllowed = l.deleteOutsideNetwork && m_db.NetMode() == 0;
        m_detail->LoadData(1);
        g.ApplyOddEvenColours();
        m_detail->NastaveniHledani(-2, false, true);
        // New rows belong to a saved record only.
        m_detailBox->setEnabled(!m_core.isNew());
    }
    refreshComputed();
    // The record counts as unchanged right after it is shown, so closing without edits asks
    // nothing.
    m_core.clearModified();
    m_loading = false;
    applyReadOnly();
    refreshPaymentCode();
}

void TFormEdit::takeValue(int i) {
    // Ignored while values are written by code, so only user edits reach the core.
    if (m_loading)
        return;
    QWidget *w = m_controls.value(i);
    QString v;
    // Date and time edits that MkEditEmpty counts as empty store an empty string, others their
    // trimmed text. A list stores its ID (" ---" gives "0"), and an empty string when nothing is
    // chosen.
    if (auto *e = qobject_cast<TMKEDITDC *>(w))
        v = MkEditEmpty(e->text(), e->Typ()) ? QString() : e->text().trimmed();
    else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        v = e->toPlainText();
    else if (auto *e = qobject_cast<QCheckBox *>(w))
        v = e->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    else if (auto *e = qobject_cast<TMKComboBox *>(w))
        v = e->VratZvoleneID() < 0 ? QString() : QString::number(e->VratZvoleneID());
    else if (auto *e = qobject_cast<QComboBox *>(w))
        v = e->currentText();
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        v = e->text();
    m_core.setText(i, v);
    for (TBarCodeView *bars : m_barCodes) {
        if (bars->property("zorvaField").toInt() == i)
            bars->setValue(v);
    }
    // Changing either end of the interval re-reads the count into the spin box under m_loading, so
    // its handler does not rewrite the "to" field.
    if (m_interval && (m_core.field(i).column == m_core.definition().interval.fromColumn || m_core.field(i).column == m_core.definition().interval.toColumn)) {
        m_loading = true;
        m_interval->setValue(m_core.intervalCount());
        m_loading = false;
    }
}

// Line edits of password and link fields stay read-only even in a writable record; controls that
// cannot be read-only are disabled instead.
void TFormEdit::applyReadOnly() {
    const bool ro = m_core.readOnly();
    for (int i = 0; i < m_controls.size(); ++i) {
        const bool fieldRo = m_core.fieldReadOnly(i);
        QWidget *w = m_controls[i];
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(fieldRo || m_core.field(i).kind == QLatin1String("password") || m_core.field(i).isLink());
        else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            e->setReadOnly(fieldRo);
        else
            w->setEnabled(!fieldRo);
        if (fieldRo)
            w->setProperty("zorvaReadOnly", true);
    }
    if (m_rights)
        m_rights->setEnabled(!ro && (m_core.isNew() || RightsForRecord(m_core.rightsGroup(1), m_core.rightsGroup(2), m_core.rightsGroup(3)).rightsFrameEnabled));
    if (m_note)
        m_note->SetReadOnly(ro);
    if (m_interval)
        m_interval->setEnabled(!ro);
    // Deleting needs a saved record and the definition's permission; "Odemknout" appears only in
    // view-only mode.
    button(QStringLiteral("SB_delete"))->setVisible(!m_core.isNew() && m_core.definition().deleteAllowed);
    button(QStringLiteral("SB_Odemknout"))->setVisible(m_core.viewOnly());
    button(QStringLiteral("SB_SAVE"))->setEnabled(!ro);
    button(QStringLiteral("SB_SAVE_NO_CLOSE"))->setEnabled(!ro);
    button(QStringLiteral("SB_VYPOCET"))->setEnabled(!ro);
}

void TFormEdit::refreshComputed() {
    for (int i = 0; i < m_computed.size(); ++i)
        m_computed[i]->setText(m_core.computedLabelText(i));
}

void TFormEdit::changeEvent(QEvent *event) {
    // Each time the window becomes active while in use, a pending address editor result is taken
    // first. Then the computed labels are refreshed, and for a saved record the detail grid is
    // refreshed too.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_inUse) {
        if (m_addressField >= 0)
            addressEditorClosed();
        refreshComputed();
        if (m_detail && !m_core.isNew())
            m_detail->Refresh();
    }
    QDialog::changeEvent(event);
}

void TFormEdit::Compute() {
    // A problem is reported, but the fields are still updated with whatever the core computed.
    const QString problem = m_core.Recompute();
    if (!problem.isEmpty())
        prompt().message(problem, Prompt::Kind::Error);
    m_loading = true;
    for (int i = 0; i < m_controls.size(); ++i) {
        // Only plain line edits whose text differs are rewritten; date and time edits are left
        // alone.
        if (auto *e = qobject_cast<QLineEdit *>(m_controls[i]); e && !qobject_cast<TMKEDITDC *>(e) && e->text() != m_core.text(i))
            e->setText(m_core.text(i));
    }
    m_loading = false;
    refreshPaymentCode();
}

// Empty when the window has no payment code label. The definition's insertValues, read as a
// number, and the CISLO, S_DPH_CELKEM and DODAVATEL_ID fields build the payment text.
QString TFormEdit::paymentText(QString *error) const {
    if (!m_paymentCode)
        return {};
    auto value = [this](const char *column) { return m_core.text(m_core.fieldIndex(QLatin1String(column))); };
    return InvoicePaymentText(m_db, m_core.definition().insertValues.trimmed().toInt(), value("CISLO"), value("S_DPH_CELKEM"), value("DODAVATEL_ID").toInt(),
                              error);
}

void TFormEdit::exportIsdoc() {
    // The export reads the invoice as stored, so what is shown must be saved first.
    if (m_core.isNew() || m_core.modified()) {
        prompt().message(QStringLiteral("Fakturu nejprve uložte."), Prompt::Kind::Information);
        return;
    }
    InvoiceDocument doc;
    QString error;
    if (!ReadInvoiceDocument(m_db, m_core.recordId(), &doc, &error)) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    QString name = doc.number;
    // Characters other than letters, digits, "_", "." and "-" become "_": "FV 15/3" gives
    // "FV_15_3".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    const QString path = isdocPath ? isdocPath(name + QStringLiteral(".isdoc"))
                                   : QFileDialog::getSaveFileName(this, QStringLiteral("ISDOC"), name + QStringLiteral(".isdoc"), QStringLiteral("ISDOC (*.isdoc)"));
    if (path.isEmpty())
        return;
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !WriteWhole(file, InvoiceIsdoc(doc)) || !CommitWhole(file))
        prompt().message(QStringLiteral("Soubor nelze uložit: ") + path, Prompt::Kind::Error);
}

void TFormEdit::refreshPaymentCode() {
    if (!m_paymentCode)
        return;
    QString error;
    const QString text = paymentText(&error);
    // Without payment text, the label shows the reason instead of an image.
    if (text.isEmpty()) {
        m_paymentCode->setPixmap(QPixmap());
        m_paymentCode->setText(QStringLiteral("QR Platba: ") + error);
    } else {
        m_paymentCode->setPixmap(QPixmap::fromImage(QrImage(text, 3)));
    }
    m_paymentCode->setToolTip(text.isEmpty() ? error : text);
}

bool TFormEdit::Save(bool close) {
    QString error;
    int bad = -1;
    const bool wasNew = m_core.isNew();
    // The core reports the index of the field it refused, and that control gets the focus; Compute
    // then brings the fields in line with the core.
    if (!m_core.Save(&error, &bad)) {
        if (bad >= 0)
            m_controls[bad]->setFocus();
        prompt().message(error, Prompt::Kind::Error);
        Compute();
        return false;
    }
    // Closing only hides the window through Release; the pool can reuse it.
    if (close) {
        Release();
        return true;
    }
    // The saved record is shown anew; a new one has become the saved one.
    QString e;
    m_core.Load(m_core.recordId(), &e);
    showValues();
    Q_UNUSED(wasNew);
    return true;
}

void TFormEdit::Reload() {
    QString error;
    if (!m_core.Load(m_core.recordId(), &error)) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    showValues();
}

void TFormEdit::DeleteRecord() {
    // Refused deletion, confirmation and success all go through LangText messages; success
    // releases the window.
    if (!m_core.canDelete()) {
        prompt().message(LangText(1025), Prompt::Kind::Error);
        return;
    }
    if (!prompt().ask(LangText(1026)))
        return;
    QString error;
    if (!m_core.Delete(&error)) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    Release();
}

void TFormEdit::Unlock() {
    // Only a successful lock change ends view-only mode and makes the controls editable again.
    if (!m_db.ChangeLockMode(m_core.definition().table, m_core.recordId(), 2)) {
        prompt().message(LangText(1120), Prompt::Kind::Error);
        return;
    }
    m_locked = true;
    m_core.setViewOnly(false);
    applyReadOnly();
}

void TFormEdit::printTemplate(bool andClose) {
    const QString path = QFileDialog::getOpenFileName(this, QString(), m_core.definition().templateFolder, QStringLiteral("*.rtf;;*.doc"));
    if (path.isEmpty())
        return;
    // Only RTF templates are filled; .doc and .dot are refused with a message.
    if (path.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".dot"), Qt::CaseInsensitive)) {
        prompt().message(QStringLiteral("Word neni k dispozici."), Prompt::Kind::Error);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompt().message(QStringLiteral("Dokument nebyl nalezen."), Prompt::Kind::Error);
        return;
    }
    // Placeholders get values from EditTemplateValue, with displayText supplying what lists and
    // checkboxes show.
    const QByteArray filled = FillEditTemplate(file.readAll(), [this](const QString &key) {
        return EditTemplateValue(m_core, key, [this](int i) { return displayText(i); });
    });
    TForm_RichEdit form(this);
    form.Frame_Richedit1->LoadRtf(filled);
    // An invoice carries its QR payment code below the template's text.
    const QString payment = paymentText();
    QByteArray qrPng;
    if (!payment.isEmpty()) {
        const QImage qr = QrImage(payment, 3);
        QBuffer buffer(&qrPng);
        buffer.open(QIODevice::WriteOnly);
        qr.save(&buffer, "PNG");
        QTextDocument *doc = form.Frame_Richedit1->RichEdit1->document();
        // The QR image is a document resource under a fixed name, added after the template's text.
        doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("zorva-qr-platba")), qr);
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("QR Platba"));
        cursor.insertBlock();
        cursor.insertImage(QStringLiteral("zorva-qr-platba"));
    }
    if (andClose) {
        // The filled template keeps its formatting on paper: the print window takes its HTML.
        QString html = form.Frame_Richedit1->RichEdit1->document()->toHtml();
        // The HTML refers to the image by its resource name, so the name is swapped for an inline
        // PNG data URI that the print window can show.
        html.replace(QLatin1String("\"zorva-qr-platba\""), QStringLiteral("\"data:image/png;base64,") + QString::fromLatin1(qrPng.toBase64()) + QLatin1Char('"'));
        // Printing also releases the window; the preview just shows the form until it is closed.
        ShowHtmlPage(html, this, true);
        Release();
        return;
    }
    form.exec();
}

void TFormEdit::editTemplate() {
    TForm_RichEdit form(this);
    form.Frame_Richedit1->ClearFields();
    // Every field is offered to the template editor with its caption, placeholder and current
    // shown value.
    for (const EditTemplateField &f : EditTemplateFields(m_core, [this](int i) { return displayText(i); }))
        form.Frame_Richedit1->RegisterField(f.caption, f.placeholder, f.value);
    form.exec();
}

QString TFormEdit::DesignExport(bool system) {
    return (system ? EditLayoutSystemLines(m_core.definition()) : EditLayoutIniLines(m_core.definition())).join(QLatin1Char('\n'));
}

// Needs both a layout file and a table; the target path is shown before writing.
bool TFormEdit::DesignSave() {
    if (layoutFile().isEmpty() || m_core.definition().table.isEmpty())
        return false;
    prompt().message(QStringLiteral("Ukládám do:") + QLatin1Char('\n') + layoutFile(), Prompt::Kind::Information);
    IniFile ini(layoutFile());
    const bool ok = WriteEditLayout(ini, m_core.definition());
    if (!ok)
        prompt().message(QStringLiteral("Soubor nelze uložit: ") + layoutFile(), Prompt::Kind::Error);
    return ok;
}

void TFormEdit::DesignDefaults() {
    if (layoutFile().isEmpty() || m_core.definition().table.isEmpty())
        return;
    IniFile ini(layoutFile());
    // Erases the table's saved layout; the window open now keeps its positions until the
    // definition is opened again.
    EraseEditLayout(ini, m_core.definition().table);
}

void TFormEdit::Release() {
    // A record lock exists only for a saved record in network mode, and only such a lock is
    // released.
    if (m_inUse && !m_core.isNew() && m_db.NetMode() != 0)
        ReleaseRecordLock(m_db, m_core.definition().table, m_core.recordId());
    m_inUse = false;
    m_locked = false;
    // The modified flag is cleared so a later close of the hidden window asks nothing.
    m_core.clearModified();
    hide();
}

bool TFormEdit::mayClose() {
    // The save question comes only for a modified, writable record in use. A refused save returns
    // false and keeps the window open; any other answer releases it.
    if (m_inUse && m_core.modified() && !m_core.readOnly() && prompt().ask(LangText(1027)))
        return Save(true);
    Release();
    return true;
}

void TFormEdit::closeEvent(QCloseEvent *event) {
    // A failed save keeps the window open by ignoring the close.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormEdit::reject() {
    // Esc follows the same rule as closing the window.
    if (mayClose())
        QDialog::reject();
}

// ---- the pool's view of the window ----

PooledFormEdit::PooledFormEdit(TSQLDATA &db, int slot, QWidget *parent) : m_window(std::make_unique<TFormEdit>(db, slot, parent)) {
    // The flag makes the editor a top-level window even with a parent.
    m_window->setWindowFlag(Qt::Window);
    // The pool's handler is read at each call, so one assigned after construction still takes
    // effect.
    m_window->notifyHandler = [this](int m, int a, int b) { return notifyHandler && notifyHandler(m, a, b); };
}

PooledFormEdit::~PooledFormEdit() = default;

void PooledFormEdit::open(const EditorRequest &request) {
    EditOpening o;
    o.number = request.definition;
    // A new record opens with ID 0; the overview callback is handed over on every open.
    o.recordId = request.isNew ? 0 : request.key;
    o.modal = request.modal;
    o.automaticSave = request.automaticSave;
    o.defaults = request.defaults;
    m_window->orderOverview = orderOverview;
    if (!m_window->OpenDefinition(o))
        return;
    // Automatic mode saves at once and closes without showing; a record the checks refuse is
    // shown so that it can be put right.
    if (o.automaticSave && m_window->Save(true))
        return;
    // An existing record opened for viewing in network mode waits for "Odemknout".
    if (SQLDATA && SQLDATA->NetMode() != 0 && !m_window->core().isNew()) {
        // View-only is set before and again after Reload, which runs the core's Load, so the flag
        // stands when the window is shown.
        m_window->core().setViewOnly(true);
        m_window->Reload();
        m_window->core().setViewOnly(true);
    }
    // A modal window blocks here until it is closed; others are shown and raised.
    if (m_window->isModal())
        m_window->exec();
    else {
        m_window->show();
        m_window->activateWindow();
    }
}

bool PooledFormEdit::inUse() const { return m_window->inUse(); }

// Hides the window and drops its lock through TFormEdit::Release, without asking to save.
void PooledFormEdit::release() { m_window->Release(); }
