/*
 * Builds the computer list window's lines and sends messages through an external command, all from
 * section NETWORK of the configuration. ComputerListSettings::read supplies the names, the command
 * template and the ping timeout, and ComputerList keeps its own copy. FillList turns each name
 * into a display line through the resolver and, for each address, one ping run through
 * processRunner(). SendToSelected and SendToAll expand the template for each name with
 * MessageCommand and gather the failures into one text. m_names is rebuilt by each FillList, so
 * the rows given to SendToSelected refer to the last fill.
 */
#include "computerlist.h"

#include "data/inifile.h"
#include "localisation/langtext.h"

#include <QHostInfo>
#include <QProcess>
#include <QRegularExpression>

// Duplicates are dropped case-insensitively, keeping the first spelling and its position:
// "pc1;PC1,pc2" gives pc1, pc2.
ComputerListSettings ComputerListSettings::read(const IniFile &ini) {
    ComputerListSettings s;
    const QString section = QStringLiteral("NETWORK");
    const QStringList names =
        ini.readString(section, QStringLiteral("computers")).split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
    for (const QString &n : names)
        if (!s.computers.contains(n, Qt::CaseInsensitive))
            s.computers << n;
    s.messageCommand = ini.readString(section, QStringLiteral("message_command")).trimmed();
    // A missing key gives 1000; any value is clamped into 100..60000 ms, so 50 becomes 100 and
    // 90000 becomes 60000.
    s.pingTimeoutMs = qBound(100, ini.readInteger(section, QStringLiteral("ping_timeout"), 1000), 60000);
    return s;
}

QString HostAddress(const QString &name) {
    // QHostInfo::fromName blocks until the system resolver answers, so FillList waits on each name
    // in turn.
    const QString host = name.trimmed().isEmpty() ? QHostInfo::localHostName() : name.trimmed();
    const QHostInfo info = QHostInfo::fromName(host);
    // Only IPv4 addresses count: a name with IPv6 addresses alone yields an empty string, which
    // answerPart treats as no answer without running ping.
    for (const QHostAddress &a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    return {};
}

std::optional<int> PingTimeMs(const QByteArray &output) {
    // Accepts "time=3.45 ms" and "time<1 ms"; the fraction is discarded, not rounded, so 3.99 ms
    // gives 3. Only the first match in the output is used.
    static const QRegularExpression time(QStringLiteral("time[=<]\\s*([0-9]+)(?:\\.[0-9]+)?\\s*ms"));
    const QRegularExpressionMatch m = time.match(QString::fromLatin1(output));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

QStringList MessageCommand(const QString &commandTemplate, const QString &computer, const QString &message, QString *program) {
    // splitCommand honours quotes, so "notify \"%message%\"" keeps the message as one argument. An
    // empty or blank template gives no parts and leaves *program untouched.
    QStringList parts = QProcess::splitCommand(commandTemplate);
    if (parts.isEmpty())
        return {};
    *program = parts.takeFirst();
    static const QString kComputer = QStringLiteral("%computer%"), kMessage = QStringLiteral("%message%");
    bool hadComputer = false, hadMessage = false;
    QStringList args;
    for (const QString &part : parts) {
        // One pass from left to right: a replaced text is never searched again, so a message
        // that itself holds "%computer%" stays as typed.
        QString out;
        qsizetype i = 0;
        while (i < part.size()) {
            if (part.mid(i, kComputer.size()) == kComputer) {
                out += computer;
                hadComputer = true;
                i += kComputer.size();
            } else if (part.mid(i, kMessage.size()) == kMessage) {
                out += message;
                hadMessage = true;
                i += kMessage.size();
            } else {
                out += part.at(i++);
            }
        }
        args << out;
    }
    // Placeholders are tracked across all arguments: the template "sender %computer%" with pc1 and
    // "hi" gives the program sender and the arguments pc1, hi.
    if (!hadComputer)
        args << computer;
    if (!hadMessage)
        args << message;
    return args;
}

ComputerList::ComputerList(ComputerListSettings settings, Resolver resolve)
    : m_settings(std::move(settings)), m_resolve(std::move(resolve)) {}

void ComputerList::FillList(bool addresses, bool answerTimes) {
    // Each fill starts again from the settings: the lines begin as the plain names, and the note
    // and the ping flag are cleared, so ping is tried again on every fill.
    m_names = m_settings.computers;
    m_lines = m_names;
    m_note.clear();
    m_pingMissing = false;
    if (m_names.isEmpty()) {
        m_note = QStringLiteral("Seznam počítačů je prázdný: jména počítačů se zapisují do konfigurace, "
                                "oddíl [NETWORK], klíč computers (oddělená středníkem).");
        return;
    }
    // Names-only mode ends here, with lines() equal to names().
    if (!addresses)
        return;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const QString address = m_resolve(m_names.at(i));
        const QString answer = answerTimes ? answerPart(address) : QString();
        // m_lines is indexed in step with m_names, so a row of lines() is the same row of names().
        m_lines[i] = m_names.at(i) + QStringLiteral(" - ") + address + answer;
    }
    // The note is set after the loop because the flag may turn on at any row; from then on the
    // remaining rows skip ping.
    if (m_pingMissing)
        m_note = QStringLiteral("Program ping nelze spustit, odezvu počítačů nelze změřit.");
}

QString ComputerList::answerPart(const QString &address) {
    const QString none = QLatin1Char(' ') + LangText(1073);
    if (address.isEmpty() || m_pingMissing)
        return none;
    ProcessRequest request;
    request.program = QStringLiteral("ping");
    // -n: numbers only, no reverse look-up; -W: seconds to wait for the echo.
    request.arguments = {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                         QString::number((m_settings.pingTimeoutMs + 999) / 1000), address};
    // The runner waits two seconds more than ping's own limit, so ping normally ends and reports
    // before the runner gives up.
    request.timeoutMs = m_settings.pingTimeoutMs + 2000;
    request.cLocale = true;
    // A program that cannot start marks ping missing for the rest of the fill. A non-zero exit or
    // output without a time only counts as no answer for this one computer.
    const ProcessResult result = processRunner().run(request);
    if (!result.started) {
        m_pingMissing = true;
        return none;
    }
    const std::optional<int> ms = result.exitCode == 0 ? PingTimeMs(result.output) : std::nullopt;
    if (!ms)
        return none;
    return QStringLiteral(" - ") + QString::number(*ms) + QStringLiteral(" ms");
}

QString ComputerList::SendToSelected(const QList<int> &rows, const QString &message) {
    QStringList names;
    // Rows out of range are skipped without a message; a row listed twice is sent to twice.
    for (int row : rows)
        if (row >= 0 && row < m_names.size())
            names << m_names.at(row);
    return send(names, message);
}

QString ComputerList::SendToAll(const QString &message) { return send(m_names, message); }

QString ComputerList::send(const QStringList &names, const QString &message) {
    // Both checks come before any computer is tried, so nothing goes out when either fails. An
    // empty name list returns empty, with nothing sent.
    if (message.trimmed().isEmpty())
        return LangText(1055);
    if (QProcess::splitCommand(m_settings.messageCommand).isEmpty())
        return QStringLiteral("Odesílání zpráv není nastaveno: v konfiguraci chybí oddíl [NETWORK], klíč message_command "
                              "(program a jeho parametry, %computer% a %message% se nahradí jménem počítače a zprávou).");
    QStringList failed;
    for (const QString &name : names) {
        ProcessRequest request;
        request.arguments = MessageCommand(m_settings.messageCommand, name, message, &request.program);
        // The computers are tried one after another, each allowed 30 s, so the whole send can last
        // 30 s for each name.
        request.timeoutMs = 30000;
        const ProcessResult result = processRunner().run(request);
        // The checks run in the order started, timed out, exit code, and each failing name gets
        // its own reason in the joined text.
        if (!result.started)
            failed << name + QStringLiteral(" (program ") + request.program + QStringLiteral(" nelze spustit)");
        else if (result.timedOut)
            failed << name + QStringLiteral(" (program neskončil do 30 s)");
        else if (result.exitCode != 0)
            failed << name + QStringLiteral(" (kód ") + QString::number(result.exitCode) + QLatin1Char(')');
    }
    if (failed.isEmpty())
        return {};
    return QStringLiteral("Zprávu se nepodařilo odeslat: ") + failed.join(QStringLiteral(", "));
}
