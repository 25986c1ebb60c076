#pragma once
#include "network/computerlist.h"

#include <QPointer>
#include <QString>

class QWidget;
class TForm_ClipboardMonitor;
class TForm_PREHLED_PC;
class TForm_Synchronizacecasu;

// The windows of the network services as the main window reaches them from its menus and tray
// menu: each made at first use and kept for the run, with the configuration read at start.
class NetworkWindows {
public:
    NetworkWindows(QWidget *owner, QString sntpServer, QString netClipboardPath, ComputerListSettings computers);
    ~NetworkWindows();

    void ShowClockSynchronisation();   // "&Nastavení času z internetu"
    void ShowComputerList();           // "&Přehled počítačů v síti", modal
    void ShowClipboardMonitor();       // "&Monitorování schránky (Clipboard)"
    // The tray menu's clipboard items: the monitor's operations without showing it.
    void SaveToNetClipboard();
    void LoadFromNetClipboard();
    void ConvertClipboardToText();

    TForm_ClipboardMonitor *clipboardMonitor();

private:
    QWidget *m_owner;
    QString m_server, m_clipboardPath;
    ComputerListSettings m_computers;
    QPointer<TForm_Synchronizacecasu> m_clock;
    QPointer<TForm_PREHLED_PC> m_computerList;
    QPointer<TForm_ClipboardMonitor> m_monitor;
};
