#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A new message in the user's mail program, ready for the user to send.
class MailClient {
public:
    virtual ~MailClient() = default;
    // Returns an error text, empty when the mail program accepted the message.
    virtual QString newMail(const QStringList &recipients, const QString &subject, const QStringList &attachments,
                            const QString &body = {}) = 0;
    // One message to many, each a blind copy so that no one sees the others' addresses. A client
    // that cannot do that sends one message to each.
    virtual QString newBulkMail(const QStringList &blindRecipients, const QString &subject, const QString &body) {
        for (const QString &address : blindRecipients) {
            const QString error = newMail({address}, subject, {}, body);
            if (!error.isEmpty())
                return error;
        }
        return {};
    }
};

// The desktop's mail program through xdg-email. The program is started and not waited for: the
// mail window may stay open as long as the user likes while ours goes on.
class XdgMailClient : public MailClient {
public:
    QString newMail(const QStringList &recipients, const QString &subject, const QStringList &attachments,
                    const QString &body = {}) override;
    QString newBulkMail(const QStringList &blindRecipients, const QString &subject, const QString &body) override;

private:
    QString start(const QStringList &arguments);
};

// Records every message instead of sending it.
class FakeMailClient : public MailClient {
public:
    struct Mail {
        QStringList recipients;
        QString subject;
        QStringList attachments;
        QString body;
        QStringList blindRecipients;
    };
    QString newMail(const QStringList &recipients, const QString &subject, const QStringList &attachments,
                    const QString &body = {}) override {
        mails.append({recipients, subject, attachments, body, {}});
        return error;
    }
    QString newBulkMail(const QStringList &blindRecipients, const QString &subject, const QString &body) override {
        mails.append({{}, subject, {}, body, blindRecipients});
        return error;
    }
    QList<Mail> mails;
    QString error; // returned by every call
};

// The process-wide mail client (xdg-email unless replaced); the caller keeps ownership of a
// replacement, null restores the default.
MailClient &mailClient();
void setMailClient(MailClient *client);
