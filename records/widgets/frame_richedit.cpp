/*
 * Provides the rich-text editing frame: a RichTextEdit that opens addresses when clicked, above a
 * toolbar that changes the character format, inserts text, and saves, loads, prints or sends the
 * document. The document is exchanged as RTF through Rtf::read and Rtf::write; HTML files and
 * sends are made from that RTF by Rtf::html, while printing uses the document's own HTML.
 * showCurrentFormat copies the cursor's format back into the size box, font box and colour button
 * with their signals blocked, so updating the toolbar never reapplies a format. m_readOnly gates
 * the size and font handlers. SetSendPrograms and SetReadOnly both set the two send buttons from
 * the configured program names.
 */
#include "frame_richedit.h"

#include "exchange/rtf/rtfreader.h"
#include "exchange/rtf/rtftext.h"
#include "exchange/rtf/rtfwriter.h"
#include "records/noteexport.h"
#include "platform/shell.h"

#include <QApplication>
#include <QColorDialog>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMouseEvent>
#include "printing/widgets/htmlprintwindow.h"
#include "text/savefile.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSpinBox>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A flat tool button; a checkable one keeps its on state and reports it through clicked(bool).
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint, bool checkable = false) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    return b;
}

// Shows a non-editable pick list titled Zorva with the first item preselected and returns the
// index of the chosen item. On cancel, an editableList call returns -1 so the caller aborts, while
// the other kind falls back to 0, the first option.
int dialogChoice(const QStringList &items, bool editableList) {
    bool ok = false;
    const QString chosen = QInputDialog::getItem(nullptr, QStringLiteral("Zorva"), QString(), items, 0, false, &ok);
    if (!ok)
        return editableList ? -1 : 0;
    return int(items.indexOf(chosen));
}

const QRegularExpression &addressPattern() {
    static const QRegularExpression re(QStringLiteral("(?:https?://|ftp://|mailto:|www\\.)[^\\s<>\"]+"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

}

QString RichTextEdit::AddressAt(const QPoint &pos) const {
    const QString anchor = anchorAt(pos);
    if (!anchor.isEmpty())
        return anchor;
    const QTextCursor c = cursorForPosition(pos);
    const QString text = c.block().text();
    // The offset is relative to the block, the same frame as the match offsets in its text.
    const int at = c.positionInBlock();
    auto it = addressPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // The end is exclusive, so a cursor placed just after the address's last character does
        // not count as on it.
        if (at >= m.capturedStart() && at < m.capturedEnd()) {
            QString address = m.captured();
            while (address.endsWith(QLatin1Char('.')) || address.endsWith(QLatin1Char(',')) || address.endsWith(QLatin1Char(')')))
                address.chop(1);
            if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
                address.prepend(QStringLiteral("http://"));
            return address;
        }
    }
    return {};
}

void RichTextEdit::mouseReleaseEvent(QMouseEvent *event) {
    QTextEdit::mouseReleaseEvent(event);
    // The base handler runs first so the selection is up to date; only a plain left click opens
    // anything, and a click that ends a drag selection does nothing.
    if (event->button() != Qt::LeftButton || textCursor().hasSelection())
        return;
    const QString address = AddressAt(event->position().toPoint());
    if (!address.isEmpty())
        desktopShell().open(address);
}

void RichTextEdit::mouseMoveEvent(QMouseEvent *event) {
    QTextEdit::mouseMoveEvent(event);
    // This needs mouse tracking, which the frame constructor turns on; the address pattern is
    // scanned on every move.
    viewport()->setCursor(AddressAt(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

TFrame_Richedit::TFrame_Richedit(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame_Richedit"));
    SB_PRINT = button(this, "SB_PRINT", QStringLiteral("Tisk"), QStringLiteral("Tiskne"));
    SB_SAVE = button(this, "SB_SAVE", QStringLiteral("RTF"), QStringLiteral("Uloží text do souboru typu RTF"));
    SB_Open = button(this, "SB_Open", QStringLiteral("Otevřít"), QStringLiteral("Načte text ze souboru typu RTF"));
    SB_Bold = button(this, "SB_Bold", QStringLiteral("B"), QStringLiteral("Tučné"), true);
    SB_Italic = button(this, "SB_Italic", QStringLiteral("I"), QStringLiteral("Kurzíva"), true);
    SB_Underline = button(this, "SB_Underline", QStringLiteral("U"), QStringLiteral("Podtržené"), true);
    SB_StrikeOut = button(this, "SB_StrikeOut", QStringLiteral("S"), QStringLiteral("Přeškrtnuté"), true);
    QFont f = SB_Bold->font();
    f.setBold(true);
    SB_Bold->setFont(f);
    f = SB_Italic->font();
    f.setItalic(true);
    SB_Italic->setFont(f);
    f = SB_Underline->font();
    f.setUnderline(true);
    SB_Underline->setFont(f);
    f = SB_StrikeOut->font();
    f.setStrikeOut(true);
    SB_StrikeOut->setFont(f);
    JvColorButton1 = button(this, "JvColorButton1", QStringLiteral("Barva"), QStringLiteral("Barva písma"));
    JvSpinEdit1 = new QSpinBox(this);
    JvSpinEdit1->setObjectName(QStringLiteral("JvSpinEdit1"));
    JvSpinEdit1->setRange(1, 1638);
    JvSpinEdit1->setValue(10);
    JvSpinEdit1->setToolTip(QStringLiteral("Velikost písma"));
    FontBox = new QFontComboBox(this);
    FontBox->setObjectName(QStringLiteral("FontBox"));
    FontBox->setMaximumWidth(180);
    SB_Undo = button(this, "SB_Undo", QStringLiteral("Zpět"), QStringLiteral("Vrátí poslední změnu"));
    SB_InsertDatum = button(this, "SB_InsertDatum", QStringLiteral("D"), QStringLiteral("Vloží datum"));
    SB_InsertField = button(this, "SB_InsertField", QStringLiteral("Pole"), QStringLiteral("Vkládá pole na místo kurzoru"));
    // Stays hidden until RegisterField adds the first field.
    SB_InsertField->setVisible(false);
    SB_UlozDoHTML = button(this, "SB_UlozDoHTML", QStringLiteral("HTML"), QStringLiteral("Uloží text do souboru typu HTML"));
    SB_SEND_DO_HTML = button(this, "SB_SEND_DO_HTML", QStringLiteral("IrDA"), QStringLiteral("Uloží text do souboru typu HTML"));
    SB_SEND_TO_APPLICATION = button(this, "SB_SEND_TO_APPLICATION", QStringLiteral("Odeslat"), QStringLiteral("Odešle data prostřednictvím nastavené aplikace"));
    // Both send buttons start disabled; SetSendPrograms or SetReadOnly enable them once a program
    // name is set.
    SB_SEND_DO_HTML->setEnabled(false);
    SB_SEND_TO_APPLICATION->setEnabled(false);

    RichEdit1 = new RichTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(true);
    RichEdit1->setMouseTracking(true);
    // The 10-point default matches the spin box's start value and is the size shown for text with
    // no size of its own.
    RichEdit1->document()->setDefaultFont(QFont(QApplication::font().family(), 10));

    auto *bar = new QHBoxLayout;
    bar->setSpacing(1);
    for (QWidget *w : std::initializer_list<QWidget *>{SB_PRINT, SB_SAVE, SB_Open, SB_UlozDoHTML, SB_SEND_DO_HTML, SB_SEND_TO_APPLICATION, SB_Bold,
                                                       SB_Italic, SB_Underline, SB_StrikeOut, JvColorButton1, FontBox, JvSpinEdit1, SB_Undo,
                                                       SB_InsertDatum, SB_InsertField})
        bar->addWidget(w);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(RichEdit1, 1);

    // Both choosers are replaceable callables that InsertField calls; by default each shows the
    // pick dialog.
    chooseFromList = [](const QStringList &items) { return dialogChoice(items, true); };
    chooseOption = [](const QStringList &items) { return dialogChoice(items, false); };

    // ApplyStyle's bits 1, 2, 4 and 8 stand for bold, italic, underline and strike-out; the flag
    // passed is the toggle's new checked state.
    connect(SB_Bold, &QToolButton::clicked, this, [this](bool on) { ApplyStyle(1, on); });
    connect(SB_Italic, &QToolButton::clicked, this, [this](bool on) { ApplyStyle(2, on); });
    connect(SB_Underline, &QToolButton::clicked, this, [this](bool on) { ApplyStyle(4, on); });
    connect(SB_StrikeOut, &QToolButton::clicked, this, [this](bool on) { ApplyStyle(8, on); });
    connect(JvColorButton1, &QToolButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(RichEdit1->textColor(), this);
        if (c.isValid())
            ApplyColour(c);
    });
    // Size and font changes are dropped while read-only; showCurrentFormat also blocks these
    // signals while it syncs the boxes.
    connect(JvSpinEdit1, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_readOnly)
            ApplySize(v);
    });
    connect(FontBox, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        if (m_readOnly)
            return;
        // The format carries only the family, so merging it leaves the other attributes of the
        // text as they are.
        QTextCharFormat fmt;
        fmt.setFontFamilies({font.family()});
        RichEdit1->mergeCurrentCharFormat(fmt);
    });
    connect(SB_Undo, &QToolButton::clicked, RichEdit1, &QTextEdit::undo);
    // The date is inserted as day.month.year with leading zeros.
    connect(SB_InsertDatum, &QToolButton::clicked, this, [this] { InsertText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))); });
    connect(SB_InsertField, &QToolButton::clicked, this, &TFrame_Richedit::InsertField);
    connect(SB_PRINT, &QToolButton::clicked, this, &TFrame_Richedit::printText);
    connect(SB_SAVE, &QToolButton::clicked, this, [this] {
        QString path = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("*.rtf"));
        if (path.isEmpty())
            return;
        // .rtf is appended only when the chosen name has no suffix at all; a name with another
        // suffix keeps it.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".rtf");
        SaveToFile(path);
    });
    connect(SB_Open, &QToolButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.rtf"));
        if (!path.isEmpty())
            LoadFromFile(path);
    });
    connect(SB_UlozDoHTML, &QToolButton::clicked, this, [this] {
        QString path = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("*.html"));
        if (path.isEmpty())
            return;
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".html");
        SaveHtmlToFile(path);
    });
    connect(SB_SEND_DO_HTML, &QToolButton::clicked, this, [this] { SendHtmlToProgram(false); });
    connect(SB_SEND_TO_APPLICATION, &QToolButton::clicked, this, [this] { SendHtmlToProgram(true); });
    // changed fires whenever the document's modified flag flips either way, not on every
    // keystroke.
    connect(RichEdit1->document(), &QTextDocument::modificationChanged, this, [this] { Q_EMIT changed(); });
    connect(RichEdit1, &QTextEdit::currentCharFormatChanged, this, [this] { showCurrentFormat(); });
}

// The document is replaced and then marked unmodified, because a load is not an edit; the cursor
// goes to the start.
void TFrame_Richedit::LoadRtf(const QByteArray &rtf) {
    Rtf::read(rtf, RichEdit1->document());
    RichEdit1->document()->setModified(false);
    RichEdit1->moveCursor(QTextCursor::Start);
}

// The document's default point size is passed to the writer along with the document.
QByteArray TFrame_Richedit::SaveRtf() const { return Rtf::write(*RichEdit1->document(), RichEdit1->document()->defaultFont().pointSizeF()); }
QString TFrame_Richedit::PlainText() const { return RichEdit1->toPlainText(); }
bool TFrame_Richedit::Modified() const { return RichEdit1->document()->isModified(); }
void TFrame_Richedit::SetModified(bool modified) { RichEdit1->document()->setModified(modified); }

// Unlike LoadRtf, a file load leaves the document modified, so changed() reports unsaved text; a
// file that cannot be opened leaves the document untouched and returns false.
bool TFrame_Richedit::LoadFromFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Rtf::read(file.readAll(), RichEdit1->document());
    RichEdit1->document()->setModified(true);
    return true;
}

bool TFrame_Richedit::SaveToFile(const QString &path) const {
    QSaveFile file(path);
    // QSaveFile replaces the target only when the save is committed; the chain stops at the first
    // step that fails.
    return file.open(QIODevice::WriteOnly) && WriteWhole(file, SaveRtf()) && CommitWhole(file);
}

bool TFrame_Richedit::SaveHtmlToFile(const QString &path, const QString &title) const {
    QSaveFile file(path);
    // The HTML is made from the current RTF with the given title and stored as UTF-8.
    return file.open(QIODevice::WriteOnly) && WriteWhole(file, Rtf::html(SaveRtf(), title).toUtf8()) && CommitWhole(file);
}

void TFrame_Richedit::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    // SB_Open, SB_UlozDoHTML and SB_InsertField are not in this list and keep their state.
    for (QWidget *w : std::initializer_list<QWidget *>{SB_PRINT, SB_SAVE, SB_Bold, SB_Italic, SB_Underline, SB_StrikeOut, JvColorButton1,
                                                       JvSpinEdit1, SB_Undo, SB_InsertDatum, FontBox})
        w->setEnabled(!readOnly);
    RichEdit1->setReadOnly(readOnly);
    // The links stay clickable in a read-only text.
    RichEdit1->setTextInteractionFlags(readOnly ? Qt::TextBrowserInteraction : Qt::TextEditorInteraction);
    showCurrentFormat();
    // The send buttons depend on the configured programs, not on the read-only flag.
    SB_SEND_DO_HTML->setEnabled(!m_irda.trimmed().isEmpty());
    SB_SEND_TO_APPLICATION->setEnabled(!m_sendApplication.trimmed().isEmpty());
}

void TFrame_Richedit::SetSendPrograms(const QString &irdaProgram, const QString &sendApplication, const QString &sendCommand) {
    m_irda = irdaProgram;
    m_sendApplication = sendApplication;
    m_sendCommand = sendCommand;
    // A program counts only when its name has non-blank characters; a name of spaces leaves its
    // button off.
    SB_SEND_DO_HTML->setEnabled(!m_irda.trimmed().isEmpty());
    SB_SEND_TO_APPLICATION->setEnabled(!m_sendApplication.trimmed().isEmpty());
}

void TFrame_Richedit::showCurrentFormat() {
    const QTextCharFormat f = RichEdit1->currentCharFormat();
    // Blocking both boxes keeps setValue and setCurrentFont from running ApplySize or the family
    // merge, which would stamp a format onto the text.
    const QSignalBlocker a(JvSpinEdit1), b(FontBox);
    // Text without a size of its own has the document's size; the box shows that one.
    const double size = f.fontPointSize();
    JvSpinEdit1->setValue(qRound(size > 0 ? size : RichEdit1->document()->defaultFont().pointSizeF()));
    const QStringList families = f.fontFamilies().toStringList();
    // A format without a family shows the default font's family.
    FontBox->setCurrentFont(QFont(families.isEmpty() ? RichEdit1->document()->defaultFont().family() : families.first()));
    QPalette p = JvColorButton1->palette();
    // The colour button's caption shows the text colour, or the palette's text colour when the
    // format sets none.
    p.setColor(QPalette::ButtonText, f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : palette().color(QPalette::Text));
    JvColorButton1->setPalette(p);
}

// Fields are appended, and a repeated caption becomes a separate row; the first one registered
// reveals the field button.
void TFrame_Richedit::RegisterField(const QString &caption, const QString &placeholder, const QString &value) {
    m_fields.push_back({caption, placeholder, value});
    SB_InsertField->setVisible(true);
}

// The field button stays visible afterwards, and InsertField then returns at once.
void TFrame_Richedit::ClearFields() { m_fields.clear(); }

// Empty text changes nothing; otherwise any selection is replaced and the cursor ends after the
// inserted text.
void TFrame_Richedit::InsertText(const QString &text) {
    if (text.isEmpty())
        return;
    QTextCursor c = RichEdit1->textCursor();
    c.insertText(text);
    c.clearSelection();
    RichEdit1->setTextCursor(c);
}

void TFrame_Richedit::ApplyStyle(int bit, bool on) {
    QTextCharFormat fmt;
    switch (bit) {
    case 1:
        fmt.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case 2:
        fmt.setFontItalic(on);
        break;
    case 4:
        fmt.setFontUnderline(on);
        break;
    case 8:
        fmt.setFontStrikeOut(on);
        break;
    default:
        // An unknown bit changes nothing.
        return;
    }
    // The style is merged into the selection, or into the cursor's current format when nothing is
    // selected.
    RichEdit1->mergeCurrentCharFormat(fmt);
}

void TFrame_Richedit::ApplyColour(const QColor &colour) {
    QTextCharFormat fmt;
    fmt.setForeground(colour);
    RichEdit1->mergeCurrentCharFormat(fmt);
    // The toolbar is refreshed at once so the colour button shows the new colour.
    showCurrentFormat();
}

void TFrame_Richedit::ApplySize(int points) {
    // Zero or negative sizes are ignored.
    if (points <= 0)
        return;
    QTextCharFormat fmt;
    fmt.setFontPointSize(points);
    RichEdit1->mergeCurrentCharFormat(fmt);
}

void TFrame_Richedit::InsertField() {
    if (m_fields.isEmpty())
        return;
    QStringList captions;
    for (const RichEditField &f : std::as_const(m_fields))
        captions << f.caption;
    // A cancel (-1) or an index outside the list aborts.
    const int row = chooseFromList(captions);
    if (row < 0 || row >= m_fields.size())
        return;
    const RichEditField field = m_fields.at(row);
    // A field without a value inserts its placeholder with no further question.
    if (field.value.isEmpty()) {
        InsertText(field.placeholder);
        return;
    }
    // Answer 1 inserts the value itself; any other answer, cancel (0) included, continues below.
    if (chooseOption(FieldValueChoices(field)) == 1) {
        InsertText(field.value);
        return;
    }
    // A value without commas has no parts to pick from, so its placeholder is inserted.
    if (!field.value.contains(QLatin1Char(','))) {
        InsertText(field.placeholder);
        return;
    }
    // A negative answer from a replaced chooser is treated as 0.
    InsertText(FieldPartText(field.placeholder, qMax(0, chooseOption(FieldPartChoices(field)))));
}

// Writes the document as HTML to a hand-over file based on "zorva-text". The send application gets
// that file together with m_sendCommand; the m_irda program is started with the path as its only
// argument. Returns false when no program is set or the file could not be written.
bool TFrame_Richedit::SendHtmlToProgram(bool toApplication) {
    const QString program = toApplication ? m_sendApplication : m_irda;
    if (program.trimmed().isEmpty())
        return false;
    const QString path = WriteHandOverFile(QStringLiteral("zorva-text"), QStringLiteral(".html"), Rtf::html(SaveRtf()).toUtf8());
    if (path.isEmpty())
        return false;
    if (toApplication)
        return SendFileToProgram(program, m_sendCommand, path);
    return desktopShell().startProgram(program, {path});
}

// Prints through the HTML print window from the document's own HTML, not from its RTF.
void TFrame_Richedit::printText() { ShowHtmlPage(RichEdit1->document()->toHtml(), this); }
