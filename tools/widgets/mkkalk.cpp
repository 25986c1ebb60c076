/*
 * Calculator window built around m_calc, a Calculator that holds the typed line, the caret, the
 * result, the history, and the width and decimal settings. Every action makes the same round trip:
 * takeLine copies the edit's text and caret into m_calc, m_calc works on them, and showLine writes
 * them back. Any new call into m_calc that reads the line must therefore be preceded by takeLine.
 * Results go both to the read-only history view and to the result label, and the clipboard buttons
 * copy text that Calculator prepares. Key presses in the expression edit pass through eventFilter
 * before the edit applies them.
 */
#include "mkkalk.h"
#include "printhistory.h"
#include "printing/widgets/htmlprintwindow.h"

#include "data/prompt.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextBlock>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Gives the tool buttons one look: text only, with a minimum width of 56 so that short captions
// such as "=" still make usable buttons.
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(56);
    return b;
}
}  // namespace

TForm_MKKALK::TForm_MKKALK(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form_MKKALK"));
    setWindowTitle(QStringLiteral("Zorva MKCALC 1.03"));
    // In Qt 6 QLocale::decimalPoint() is a string, so its first character is taken and '.' is used
    // if it is empty; a Czech locale gives ','.
    m_calc.decimalSeparator = QLocale().decimalPoint().isEmpty() ? QLatin1Char('.') : QLocale().decimalPoint().at(0);

    auto *menu = new QMenuBar(this);
    QAction *help = menu->addAction(QStringLiteral("Nápověda"));
    connect(help, &QAction::triggered, this, &TForm_MKKALK::NapovedaClick);

    Edit_PRIKLAD = new QLineEdit(this);
    Edit_PRIKLAD->setObjectName(QStringLiteral("Edit_PRIKLAD"));
    QFont big = Edit_PRIKLAD->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    Edit_PRIKLAD->setFont(big);
    // The filter lets eventFilter see each key before the edit changes its text.
    Edit_PRIKLAD->installEventFilter(this);

    SB_Vypocet = button(this, "SB_Vypocet", QStringLiteral("="), QStringLiteral("Vypočte zadaný příklad"));
    SB_VYSLEDEKDOCLIP = button(this, "SB_VYSLEDEKDOCLIP", QStringLiteral("= ➜ schránka"),
                               QStringLiteral("Vypočte zadaný příklad a výsledek zároveň uloží do schránky"));
    SB_PRIKLADDOCLIP = button(this, "SB_PRIKLADDOCLIP", QStringLiteral("příklad ➜ schránka"),
                              QStringLiteral("Vypočte zadaný příklad a výsledek i příklad zároveň uloží do schránky"));
    SB_5DPH = button(this, "SB_5DPH", QStringLiteral("DPH 5 %"), QStringLiteral("Vloží na místo kurzoru ") + Calculator::vat5());
    SB_19DPH = button(this, "SB_19DPH", QStringLiteral("DPH 19 %"), QStringLiteral("Vloží na místo kurzoru ") + Calculator::vat19());
    SB_CLEAR = button(this, "SB_CLEAR", QStringLiteral("Vymazat"), QStringLiteral("Vymaže historii"));
    SB_TOCLIP = button(this, "SB_TOCLIP", QStringLiteral("Do schránky"), QStringLiteral("Historii uloží do schránky"));
    SB_PRINT = button(this, "SB_PRINT", QStringLiteral("Tisk"), QStringLiteral("Vytiskne historii"));
    SB_DOPRIKLADU = button(this, "SB_DOPRIKLADU", QStringLiteral("Do příkladu"),
                           QStringLiteral("Řádek na kterém je kurzor překopíruje do příkladu"));

    JvSpinEdit_POCETMIST = new QSpinBox(this);
    JvSpinEdit_POCETMIST->setObjectName(QStringLiteral("JvSpinEdit_POCETMIST"));
    // Width runs from 1 to 40 places and decimals from 0 to 20. Both spinners start from m_calc's
    // values and write back through the valueChanged connections below, so m_calc stays the one
    // store of these settings.
    JvSpinEdit_POCETMIST->setRange(1, 40);
    JvSpinEdit_POCETMIST->setValue(m_calc.width);
    JvSpinEdit_POCETDESMIST = new QSpinBox(this);
    JvSpinEdit_POCETDESMIST->setObjectName(QStringLiteral("JvSpinEdit_POCETDESMIST"));
    JvSpinEdit_POCETDESMIST->setRange(0, 20);
    JvSpinEdit_POCETDESMIST->setValue(m_calc.decimals);

    Label_VYSLEDEK = new QLabel(QStringLiteral("0"), this);
    Label_VYSLEDEK->setObjectName(QStringLiteral("Label_VYSLEDEK"));
    Label_VYSLEDEK->setFont(big);
    Label_VYSLEDEK->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_VYSLEDEK->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label_VYSLEDEK->setFrameShape(QFrame::StyledPanel);

    RichEdit_Historie = new QPlainTextEdit(this);
    RichEdit_Historie->setObjectName(QStringLiteral("RichEdit_Historie"));
    RichEdit_Historie->setReadOnly(true);
    RichEdit_Historie->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    auto *lineRow = new QHBoxLayout;
    lineRow->addWidget(Edit_PRIKLAD, 1);
    lineRow->addWidget(SB_Vypocet);
    layout->addLayout(lineRow);
    layout->addWidget(Label_VYSLEDEK);
    auto *buttons = new QHBoxLayout;
    for (QToolButton *b : {SB_VYSLEDEKDOCLIP, SB_PRIKLADDOCLIP, SB_5DPH, SB_19DPH})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto *settings = new QHBoxLayout;
    settings->addWidget(new QLabel(QStringLiteral("Počet míst"), this));
    settings->addWidget(JvSpinEdit_POCETMIST);
    settings->addSpacing(12);
    settings->addWidget(new QLabel(QStringLiteral("Počet desetiných míst"), this));
    settings->addWidget(JvSpinEdit_POCETDESMIST);
    settings->addStretch();
    layout->addLayout(settings);
    layout->addWidget(RichEdit_Historie, 1);
    auto *historyButtons = new QHBoxLayout;
    for (QToolButton *b : {SB_DOPRIKLADU, SB_TOCLIP, SB_PRINT, SB_CLEAR})
        historyButtons->addWidget(b);
    historyButtons->addStretch();
    layout->addLayout(historyButtons);
    resize(520, 420);

    connect(SB_Vypocet, &QToolButton::clicked, this, &TForm_MKKALK::SB_VypocetClick);
    connect(SB_VYSLEDEKDOCLIP, &QToolButton::clicked, this, &TForm_MKKALK::SB_VYSLEDEKDOCLIPClick);
    connect(SB_PRIKLADDOCLIP, &QToolButton::clicked, this, &TForm_MKKALK::SB_PRIKLADDOCLIPClick);
    connect(SB_5DPH, &QToolButton::clicked, this, &TForm_MKKALK::SB_5DPHClick);
    connect(SB_19DPH, &QToolButton::clicked, this, &TForm_MKKALK::SB_19DPHClick);
    connect(SB_CLEAR, &QToolButton::clicked, this, &TForm_MKKALK::SB_CLEARClick);
    connect(SB_TOCLIP, &QToolButton::clicked, this, &TForm_MKKALK::SB_TOCLIPClick);
    connect(SB_PRINT, &QToolButton::clicked, this, &TForm_MKKALK::SB_PRINTClick);
    connect(SB_DOPRIKLADU, &QToolButton::clicked, this, &TForm_MKKALK::SB_DOPRIKLADUClick);
    // Return in the edit calculates like "="; eventFilter lets Return and Enter through untouched,
    // so returnPressed still fires.
    connect(Edit_PRIKLAD, &QLineEdit::returnPressed, this, &TForm_MKKALK::SB_VypocetClick);
    connect(JvSpinEdit_POCETMIST, &QSpinBox::valueChanged, this, [this](int v) { m_calc.width = v; });
    connect(JvSpinEdit_POCETDESMIST, &QSpinBox::valueChanged, this, [this](int v) { m_calc.decimals = v; });
    Edit_PRIKLAD->setFocus();
}

// Must come before any m_calc call that reads line or caret; otherwise m_calc works on stale text.
void TForm_MKKALK::takeLine() {
    m_calc.line = Edit_PRIKLAD->text();
    m_calc.caret = Edit_PRIKLAD->cursorPosition();
}

// The caret is set after the text because QLineEdit::setText moves the cursor to the end.
void TForm_MKKALK::showLine() {
    Edit_PRIKLAD->setText(m_calc.line);
    Edit_PRIKLAD->setCursorPosition(m_calc.caret);
}

void TForm_MKKALK::calculate(Calculator::Clipboard clipboard) {
    takeLine();
    // m_calc may rewrite the line and caret, so they are shown back even when nothing was
    // calculated.
    const Calculator::Outcome out = m_calc.calculate(clipboard);
    showLine();
    // When nothing was calculated, the history, the result label and the clipboard are left as
    // they were.
    if (!out.calculated)
        return;
    // Only the newest history entry is appended, so the view and m_calc.history grow in step;
    // SB_CLEARClick empties both together.
    RichEdit_Historie->appendPlainText(m_calc.history.last());
    Label_VYSLEDEK->setText(m_calc.result);
    // An empty clipboard text in the outcome means nothing should be copied, and the current
    // clipboard contents are kept.
    if (!out.clipboard.isEmpty())
        QApplication::clipboard()->setText(out.clipboard);
    Edit_PRIKLAD->setFocus();
}

// Makes the same round trip as calculate, then returns focus so typing can continue after a button
// click.
void TForm_MKKALK::insertFactor(const QString &factor) {
    takeLine();
    m_calc.insertAtCaret(factor);
    showLine();
    Edit_PRIKLAD->setFocus();
}

void TForm_MKKALK::SB_CLEARClick() {
    m_calc.history.clear();
    RichEdit_Historie->clear();
}

void TForm_MKKALK::SB_TOCLIPClick() {
    // selectedText marks line breaks with U+2029, so they are turned into '\n' before the text
    // reaches the clipboard.
    QString text = RichEdit_Historie->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (text.isEmpty())
        text = RichEdit_Historie->toPlainText();  // nothing selected: the whole history
    QApplication::clipboard()->setText(text);
}

void TForm_MKKALK::SB_PRINTClick() {
    // The history is HTML-escaped and wrapped in <pre>, so characters such as '<' and the line
    // breaks print as they are shown.
    ShowHtmlPage(QStringLiteral("<html><head><title>MKKALK</title></head><body><pre>") + RichEdit_Historie->toPlainText().toHtmlEscaped()
                     + QStringLiteral("</pre></body></html>"),
                 this);
}

void TForm_MKKALK::SB_DOPRIKLADUClick() {
    // block() is the whole line holding the history view's cursor; an empty line, for example in
    // an empty history, changes nothing.
    const QString historyLine = RichEdit_Historie->textCursor().block().text();
    if (historyLine.isEmpty())
        return;
    // The caret goes to the end of the copied expression, and m_calc learns of the change through
    // keyEdited, the same call eventFilter makes for non-printing keys.
    m_calc.line = Calculator::withoutResult(historyLine);
    m_calc.caret = int(m_calc.line.size());
    m_calc.keyEdited();
    showLine();
    Edit_PRIKLAD->setFocus();
}

void TForm_MKKALK::NapovedaClick() {
    // The help is looked for as help/mkcalc.html beside the executable; if it is missing, an error
    // prompt shows the native path instead of openUrl failing silently.
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help/mkcalc.html"));
    if (!QFileInfo::exists(file)) {
        prompt().message(QStringLiteral("Soubor nápovědy nebyl nalezen:\n") + QDir::toNativeSeparators(file),
                         Prompt::Kind::Error);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// The filter never consumes a key: it always ends in QWidget::eventFilter, which does not block
// the event, so the edit still applies the key after m_calc has been told about it.
bool TForm_MKKALK::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Edit_PRIKLAD && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        switch (key->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Shift: case Qt::Key_Control:
        case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
            // Return and Enter are left to returnPressed and the calculation, and modifier keys
            // alone do not change the line, so m_calc is not told about them.
            return false;
        default:
            break;
        }
        // The line is taken before the edit applies the key, so m_calc sees the text as it was
        // before this key press.
        takeLine();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            // When keyTyped returns true, the edit is emptied before it handles the key, so the
            // typed character starts a new line.
            if (m_calc.keyTyped(text.at(0)))
                Edit_PRIKLAD->clear();
        } else {
            // Keys without printable text, such as Backspace, Delete or the arrows, go to
            // keyEdited instead.
            m_calc.keyEdited();
        }
    }
    return QWidget::eventFilter(watched, event);
}
