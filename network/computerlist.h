#pragma once
#include "platform/process.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class IniFile;

// Where the computer list comes from and how messages go out: section NETWORK of the
// configuration. The names are a list kept there by whoever looks after the office's
// computers; there is no browse list of the network to ask on Linux, and guessing the
// computers by probing the network would find addresses without names, slowly.
struct ComputerListSettings {
    QStringList computers;     // "computers": names separated by ";", "," or blanks, in this order
    QString messageCommand;    // "message_command": a program and its arguments, split like a
                               // command line but never given to a shell; "%computer%" and
                               // "%message%" in an argument are replaced within that argument
    int pingTimeoutMs = 1000;  // "ping_timeout": how long to wait for an echo

    static ComputerListSettings read(const IniFile &ini);
};

// The first IPv4 address of a name in dotted form through the system's resolver; the local
// computer's for an empty name; empty when the name does not resolve.
QString HostAddress(const QString &name);

// The answer time in whole milliseconds from the output of the ping program; none when it
// shows no answer.
std::optional<int> PingTimeMs(const QByteArray &output);

// The argument list of the message command for one computer: *program receives the program.
// Missing placeholders: the computer and the message follow the configured arguments, as with
// "net send NAME TEXT". Empty when no command is configured.
QStringList MessageCommand(const QString &commandTemplate, const QString &computer, const QString &message,
                           QString *program);

// The computer list window's rules: its display lines, the plain names beside them, the ping
// and the messages.
class ComputerList {
public:
    using Resolver = std::function<QString(const QString &)>;
    explicit ComputerList(ComputerListSettings settings, Resolver resolve = HostAddress);

    // Rebuilds the lines: the names alone, with their addresses, or with addresses and answer
    // times ("pc1 - 10.0.0.5 - 3 ms", "pc2 - 10.0.0.6 neodpovídá").
    void FillList(bool addresses, bool answerTimes);
    const QStringList &lines() const { return m_lines; }
    const QStringList &names() const { return m_names; }
    // What the last FillList could not do (no names configured, no ping program); empty if nothing.
    const QString &note() const { return m_note; }

    // Each returns the text to show in an error box, empty when everything was sent: an empty
    // message (text 1055), no command configured, or the computers that the command failed for.
    QString SendToSelected(const QList<int> &rows, const QString &message);
    QString SendToAll(const QString &message);

private:
    QString answerPart(const QString &address);
    QString send(const QStringList &names, const QString &message);

    ComputerListSettings m_settings;
    Resolver m_resolve;
    QStringList m_lines, m_names;
    QString m_note;
    bool m_pingMissing = false;
};
