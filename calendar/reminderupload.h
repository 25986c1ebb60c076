#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class TSQLDATA;

// Upload of the coming days' events to the e-mail reminder service: HTTP GET requests made of
// the service address from the user's settings and a query.

// Every byte of the text's Windows-1250 form outside the unreserved characters (letters,
// digits, "-", ".", "_", "~") as "%" and two upper-case hex digits.
QString ReminderPercentEncode(const QString &text);
// The first five characters of the installation identifier ("00000" without one), "_" and the
// user's login name.
QString ReminderLogin(const QString &installationId, const QString &login);
// "?login=…&password=…&action=0&type=0" after the service address.
QString ReminderLoginRequest(const QString &address, const QString &login, const QString &password);
// "?login=…&password=…&dt=YYYY-MM-DD&text=…&action=1&type=0" after the service address.
QString ReminderDayRequest(const QString &address, const QString &login, const QString &password, const QDate &day,
                           const QString &text);

// One answer: ok only for a 2xx status; the body split into lines, error text when not ok.
struct HttpAnswer {
    bool ok = false;
    QStringList lines;
    QString error;
};
// A GET that waits for its answer (at most timeoutMs). Any status outside 200–299 is a failure.
HttpAnswer HttpGetLines(const QString &url, int timeoutMs = 30000);

struct ReminderUploadSettings {
    QString address;         // the service's address, the beginning of every request
    QString password;
    QString login;           // ReminderLogin's result
    QString categoryList;
    bool mainCategoryMode = true;
    bool showInactive = false;
};

struct ReminderUploadResult {
    bool ok = false;
    QStringList sent;        // the requests made, in order
    QString error;           // why the last request failed
};

// The login request, then one request per day with events from today through today + 9, while
// every request succeeds. showAnswer gets the login answer when it has a line and a day's answer
// when it has more than one. get is the HTTP client (HttpGetLines by default).
ReminderUploadResult UploadReminders(TSQLDATA &db, const ReminderUploadSettings &settings, const QDate &today,
                                     const std::function<void(const QStringList &)> &showAnswer,
                                     const std::function<HttpAnswer(const QString &)> &get = {});
