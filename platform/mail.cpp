/*
 * Opens a new message in the desktop's mail program by starting xdg-email detached; the
 * process-wide client can be replaced.
 */
#include "mail.h"

#include <QProcess>
#include <QStandardPaths>

QString XdgMailClient::newMail(const QStringList &recipients, const QString &subject, const QStringList &attachments,
                               const QString &body) {
    QStringList args;
    // An empty subject or body is left out instead of being passed as an empty option.
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString &a : attachments)
        args << QStringLiteral("--attach") << a;
    // Recipients go last, as plain arguments after all options.
    return start(args << recipients);
}

QString XdgMailClient::newBulkMail(const QStringList &blindRecipients, const QString &subject, const QString &body) {
    QStringList args;
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString &a : blindRecipients)
        args << QStringLiteral("--bcc") << a;
    // Every address is passed as --bcc, and no plain recipient is given.
    return start(args);
}

QString XdgMailClient::start(const QStringList &arguments) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return QStringLiteral("Poštovního klienta nelze spustit: program xdg-email není nainstalován.");
    // startDetached reports only whether the process started, not whether a message was composed.
    if (!QProcess::startDetached(program, arguments))
        return QStringLiteral("Poštovního klienta nelze spustit (xdg-email).");
    // An empty text means that xdg-email was started.
    return {};
}

namespace {
MailClient *g_client = nullptr;
}

MailClient &mailClient() {
    static XdgMailClient xdg;
    // A replacement is not owned here; setting null falls back to the xdg-email client.
    return g_client ? *g_client : xdg;
}

void setMailClient(MailClient *client) { g_client = client; }
