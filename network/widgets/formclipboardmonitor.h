#pragma once
#include "localisation/widgets/formlokalizace.h"

#include <QMainWindow>

class QLabel;
class QPrinter;
class QStackedWidget;
class QTextBrowser;
class QToolButton;

// "ZORVA - Monitorování schránky": shows what the clipboard holds and moves it to a file, the
// printer or the network clipboard. Its three operations of the network clipboard serve the tray
// menu too, without the window being shown.
class TForm_ClipboardMonitor : public TFormLokalizace<QMainWindow> {
    Q_OBJECT
public:
    // netClipboardPath: CLIPBOARD/pathname as read at start; empty means there is none.
    explicit TForm_ClipboardMonitor(const QString &netClipboardPath, QWidget *parent = nullptr);

    QToolButton *SB_SAVETEXT = nullptr;
    QToolButton *SB_SAVEIMage = nullptr;
    QToolButton *SB_PRINTTEXT = nullptr;
    QToolButton *SB_SAVETONETCLIPBOARD = nullptr;
    QToolButton *SB_LOADFROMNETCLIPBOARD = nullptr;
    QToolButton *SB_KONVERT_NA_TEXT = nullptr;

    void SAVETONETCLIPBOARD();
    void LOADFROMNETCLIPBOARD();
    void CLIPBOARD_CONVERT_NA_TEXT();

    // What the save and print buttons do once a file or a printer is chosen.
    bool SaveTextTo(const QString &path);
    bool SaveImageTo(const QString &path);
    void PrintTo(QPrinter *printer);

    // What the viewer shows: "text", "html", "image" or "empty".
    QString shownKind() const { return m_shown; }

private:
    void SB_SAVETEXTClick();
    void SB_SAVEIMageClick();
    void SB_PRINTTEXTClick();
    void clipboardChanged();

    QString m_netPath;
    QStackedWidget *m_viewer = nullptr;
    QTextBrowser *m_text = nullptr;
    QLabel *m_image = nullptr;
    QLabel *m_empty = nullptr;
    QString m_shown;
};
