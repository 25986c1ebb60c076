#pragma once
#include "records/insertfield.h"

#include <QFrame>
#include <QTextEdit>

#include <functional>

class QFontComboBox;
class QSpinBox;
class QToolButton;

// The text control: a web address in the text opens through the desktop on a click.
class RichTextEdit : public QTextEdit {
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;
    // The link or web address under the point, empty when there is none.
    QString AddressAt(const QPoint &pos) const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

// The rich-text area of every record editor and of the text editor window, with its tool bar.
// The text is stored as RTF (exchange/rtf).
class TFrame_Richedit : public QFrame {
    Q_OBJECT
public:
    explicit TFrame_Richedit(QWidget *parent = nullptr);

    void LoadRtf(const QByteArray &rtf);
    QByteArray SaveRtf() const;
    QString PlainText() const;
    bool Modified() const;
    void SetModified(bool modified);
    bool LoadFromFile(const QString &path);
    bool SaveToFile(const QString &path) const;
    bool SaveHtmlToFile(const QString &path, const QString &title = {}) const;

    // Read-only switch: the editing buttons and the text follow it; the send buttons follow
    // the configured programs.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return m_readOnly; }
    // The infrared transfer program and the send application with its parameter pattern; the
    // two send buttons are enabled only when their program is set.
    void SetSendPrograms(const QString &irdaProgram, const QString &sendApplication, const QString &sendCommand);

    void RegisterField(const QString &caption, const QString &placeholder, const QString &value);
    void ClearFields();
    const QList<RichEditField> &Fields() const { return m_fields; }
    // Replaces the selection; the caret ends behind the text with nothing selected.
    void InsertText(const QString &text);

    // The dialogs of "insert field": a list (returns the chosen row, -1 when cancelled) and a
    // choice (returns the row selected when it closed). Tests replace them.
    std::function<int(const QStringList &items)> chooseFromList;
    std::function<int(const QStringList &items)> chooseOption;

    RichTextEdit *RichEdit1;
    QToolButton *SB_PRINT, *SB_SAVE, *SB_Open, *SB_Bold, *SB_Italic, *SB_Underline, *SB_StrikeOut, *JvColorButton1, *SB_Undo,
        *SB_InsertDatum, *SB_InsertField, *SB_SEND_DO_HTML, *SB_UlozDoHTML, *SB_SEND_TO_APPLICATION;
    QSpinBox *JvSpinEdit1;
    QFontComboBox *FontBox;

    // Toolbar actions, callable without the dialogs where a test needs them.
    void ApplyStyle(int bit, bool on);
    void ApplyColour(const QColor &colour);
    void ApplySize(int points);
    void InsertField();
    // Writes the HTML form to a hand-over file and starts the program with it; false when
    // nothing could be started.
    bool SendHtmlToProgram(bool toApplication);

Q_SIGNALS:
    void changed();

private:
    void showCurrentFormat();
    void printText();
    bool m_readOnly = false;
    QList<RichEditField> m_fields;
    QString m_irda, m_sendApplication, m_sendCommand;
};
