/*
 * Builds the reminder service's GET requests and sends them. ReminderPercentEncode turns login,
 * password and day text into escaped Windows-1250 bytes, the two request builders append them to
 * the service address, and HttpGetLines fetches one URL synchronously and returns its body as
 * lines. UploadReminders always sends the login request first and goes on to the days only when it
 * succeeds. It then sends one request per day that has exported events, stopping at the first
 * failure. A caller may pass its own get function in place of HttpGetLines.
 */
#include "reminderupload.h"

#include "organiserexport.h"
#include "text/win1250.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

QString ReminderPercentEncode(const QString &text) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    // Escaping works on the Windows-1250 bytes, not UTF-8, so a Czech letter such as "č" becomes a
    // single %XX triple.
    for (const char c : Win1250::encode(text)) {
        const unsigned char b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
                                b == '_' || b == '~';
        if (unreserved) {
            out += QLatin1Char(char(b));
        } else {
            out += QLatin1Char('%');
            // The high nibble and then the low nibble of the byte: a space (32 = 0x20) becomes
            // "%20".
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        }
    }
    return out;
}

QString ReminderLogin(const QString &installationId, const QString &login) {
    // A blank or whitespace-only identifier gives "00000", and a longer one is cut to five
    // characters: "1234567" with "jan" gives "12345_jan". The login itself is neither trimmed nor
    // cut.
    const QString id = installationId.trimmed().isEmpty() ? QStringLiteral("00000") : installationId.trimmed().left(5);
    return id + QLatin1Char('_') + login;
}

QString ReminderLoginRequest(const QString &address, const QString &login, const QString &password) {
    return address + QStringLiteral("?login=") + ReminderPercentEncode(login) + QStringLiteral("&password=") + ReminderPercentEncode(password)
           + QStringLiteral("&action=0&type=0");
}

QString ReminderDayRequest(const QString &address, const QString &login, const QString &password, const QDate &day,
                           const QString &text) {
    // The yyyy-MM-dd date holds only digits and "-", so it goes into the query unescaped.
    return address + QStringLiteral("?login=") + ReminderPercentEncode(login) + QStringLiteral("&password=") + ReminderPercentEncode(password)
           + QStringLiteral("&dt=") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("&text=") + ReminderPercentEncode(text)
           + QStringLiteral("&action=1&type=0");
}

HttpAnswer HttpGetLines(const QString &url, int timeoutMs) {
    HttpAnswer answer;
    // The query is already encoded byte for byte; Qt must not encode it again.
    const QUrl target = QUrl::fromEncoded(url.toLatin1(), QUrl::StrictMode);
    // A relative or unparsable URL fails here, before any network object exists.
    if (!target.isValid() || target.scheme().isEmpty()) {
        answer.error = QStringLiteral("Neplatná adresa: ") + url;
        return answer;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(target);
    // When no data arrives for timeoutMs, the reply ends with an error and emits finished, so the
    // nested loop below cannot wait forever.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks the caller in a local event loop until the reply finishes.
    loop.exec();
    // Status is 0 when no HTTP answer arrived, for example after a connection failure. In that
    // case the error branch falls back to Qt's error string.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        answer.ok = true;
        // A service that answers in UTF-8 is read so; anything else is the system's code page.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(body);
        // The strict decoder flags any invalid sequence, and the whole body is then decoded again
        // as Windows-1250.
        if (utf8.hasError())
            text = Win1250::decode(body);
        // Accepts both CRLF and LF endings: "a\r\nb\r\n" splits into "a\r", "b\r", "" and ends as
        // "a", "b".
        answer.lines = text.split(QLatin1Char('\n'));
        for (QString &l : answer.lines)
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
        if (!answer.lines.isEmpty() && answer.lines.last().isEmpty())
            answer.lines.removeLast();
    } else {
        // Gives, for example, "HTTP 404 Not Found" when a status came back.
        answer.error = status ? QStringLiteral("HTTP ") + QString::number(status) + QLatin1Char(' ')
                                    + reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()
                              : reply->errorString();
    }
    reply->deleteLater();
    return answer;
}

ReminderUploadResult UploadReminders(TSQLDATA &db, const ReminderUploadSettings &settings, const QDate &today,
                                     const std::function<void(const QStringList &)> &showAnswer,
                                     const std::function<HttpAnswer(const QString &)> &get) {
    // With no get function, the real HTTP client is used with its 30-second default.
    const auto request = [&](const QString &url) { return get ? get(url) : HttpGetLines(url); };
    ReminderUploadResult result;
    const QString first = ReminderLoginRequest(settings.address, settings.login, settings.password);
    result.sent << first;
    HttpAnswer a = request(first);
    if (!a.ok) {
        result.error = a.error;
        return result;
    }
    // The login answer is shown when it has any line, but a day's answer only when it has more
    // than one (133), so a one-line acknowledgement stays hidden.
    if (!a.lines.isEmpty() && showAnswer)
        showAnswer(a.lines);
    // Covers today through today + 9. Each day is read on its own, as a range from that day to
    // that day, and a day without events sends nothing.
    for (int i = 0; i < 10; ++i) {
        const QDate day = today.addDays(i);
        const QList<ExportedEvent> events = ReadExportedEvents(db, settings.categoryList, settings.mainCategoryMode, day, day, settings.showInactive);
        if (events.isEmpty())
            continue;
        const QString url = ReminderDayRequest(settings.address, settings.login, settings.password, day, ReminderDayText(events));
        result.sent << url;
        a = request(url);
        // A failed day ends the upload, and later days are not sent. The failing URL is still the
        // last entry of sent, and ok stays false.
        if (!a.ok) {
            result.error = a.error;
            return result;
        }
        if (a.lines.size() > 1 && showAnswer)
            showAnswer(a.lines);
    }
    result.ok = true;
    return result;
}
