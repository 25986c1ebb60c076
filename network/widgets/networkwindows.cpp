/*
 * Creates each network window on its first request through CreateLocalised and keeps it in a
 * QPointer, so a window that has been deleted is made again on the next request. The clock and
 * computer dialogs are parented to the owner. The clipboard monitor has no parent and is deleted
 * here.
 */
#include "networkwindows.h"

#include "formclipboardmonitor.h"
#include "formprehledpc.h"
#include "formsynchronizacecasu.h"

#include <QApplication>

NetworkWindows::NetworkWindows(QWidget *owner, QString sntpServer, QString netClipboardPath, ComputerListSettings computers)
    : m_owner(owner), m_server(std::move(sntpServer)), m_clipboardPath(std::move(netClipboardPath)),
      m_computers(std::move(computers)) {}

NetworkWindows::~NetworkWindows() {
    // The monitor belongs to no window (it lives as long as the program); the others go with
    // their owner.
    delete m_monitor.data();
}

void NetworkWindows::ShowClockSynchronisation() {
    if (!m_clock)
        m_clock = CreateLocalised<TForm_Synchronizacecasu>(m_server, m_owner);
    m_clock->show();
    m_clock->raise();
    m_clock->activateWindow();
}

void NetworkWindows::ShowComputerList() {
    if (!m_computerList) {
        // The wait cursor covers only construction; the list itself fills when exec shows the
        // dialog.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_computerList = CreateLocalised<TForm_PREHLED_PC>(m_computers, m_owner);
        QApplication::restoreOverrideCursor();
    }
    // exec is modal and returns only when the dialog closes.
    m_computerList->exec();
}

TForm_ClipboardMonitor *NetworkWindows::clipboardMonitor() {
    if (!m_monitor)
        m_monitor = CreateLocalised<TForm_ClipboardMonitor>(m_clipboardPath);
    return m_monitor;
}

void NetworkWindows::ShowClipboardMonitor() {
    clipboardMonitor()->show();
    clipboardMonitor()->raise();
    clipboardMonitor()->activateWindow();
}

// The tray items go through clipboardMonitor(), which creates the monitor if needed but does not
// show it.
void NetworkWindows::SaveToNetClipboard() { clipboardMonitor()->SAVETONETCLIPBOARD(); }
void NetworkWindows::LoadFromNetClipboard() { clipboardMonitor()->LOADFROMNETCLIPBOARD(); }
void NetworkWindows::ConvertClipboardToText() { clipboardMonitor()->CLIPBOARD_CONVERT_NA_TEXT(); }
