// Sub-commands of the network services: one question to a time server, and the date of an NTP
// seconds value. Neither sets the clock.
#include "clicommand.h"

#include "network/ntptime.h"
#include "network/sntpclient.h"

namespace {

// A missing option gives def. A value that is not an integer, or lies outside min..max, is a usage
// error, for example --port 0 or --port 70000.
int intOption(CliContext &ctx, const QString &name, int def, int min, int max) {
    bool present = false;
    const QString text = ctx.takeOption(name, {}, &present);
    if (!present)
        return def;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < min || v > max)
        throw CliUsageError{name + QStringLiteral(" must be a whole number from ") + QString::number(min) +
                            QStringLiteral(" to ") + QString::number(max)};
    return v;
}

const CliRegistrar sntpCommand(
    {QStringLiteral("sntp"),
     QStringLiteral("sntp HOST [--port N] [--timeout MS]  the local clock's offset in ms (add it to the clock) "
                    "and the server's UTC time; never sets the clock"),
     [](CliContext &ctx) {
         // The port defaults to 123 and the timeout to 3000 ms; the timeout can be at most 600000
         // ms.
         const int port = intOption(ctx, QStringLiteral("--port"), 123, 1, 65535);
         const int timeout = intOption(ctx, QStringLiteral("--timeout"), 3000, 1, 600000);
         // Both options are taken before this check, so only HOST should remain. A false result
         // from noUnknownOptions is treated as a usage error.
         if (!ctx.noUnknownOptions() || ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("sntp takes one HOST")};
         const SntpResult r = QueryServerTime(ctx.args.first(), quint16(port), timeout);
         if (!r.ok()) {
             ctx.err << r.error << "\n";
             return 1;
         }
         // Prints the offset in ms, then the server's UTC time, separated by a space.
         ctx.out << r.offsetMs() << " " << UtcText(r.serverTimeNs) << "\n";
         return 0;
     }});

const CliRegistrar ntpTimeCommand(
    {QStringLiteral("ntp-time"), QStringLiteral("ntp-time HEX                the UTC date and time of NTP seconds (1968-2104)"),
     [](CliContext &ctx) {
         if (!ctx.noUnknownOptions() || ctx.args.size() != 1)
             throw CliUsageError{QStringLiteral("ntp-time takes one HEX value")};
         QString text = ctx.args.first();
         // An optional "0x" or "0X" prefix is removed before the base-16 parse.
         if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
             text = text.mid(2);
         bool ok = false;
         const qulonglong seconds = text.toULongLong(&ok, 16);
         // More than 8 hex digits are refused even when the value would fit, for example
         // "000000001". Together with the 0xFFFFFFFF cap, this keeps the input to 32 bits.
         if (!ok || text.size() > 8 || seconds > 0xFFFFFFFFULL)
             throw CliUsageError{QStringLiteral("not a 32-bit hexadecimal value: ") + ctx.args.first()};
         // The result of NtpSecondsToUnix is multiplied by 10^9 to give the nanosecond form that
         // UtcText takes, the same form as serverTimeNs above.
         ctx.out << UtcText(NtpSecondsToUnix(quint32(seconds)) * 1000000000LL) << "\n";
         return 0;
     }});

}  // namespace
