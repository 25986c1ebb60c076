// Sub-commands on rich text and notes: what the rich-text frame reads and writes, and the notes
// tree of a database.
#include "clicommand.h"

#include "exchange/rtf/rtfreader.h"
#include "exchange/rtf/rtftext.h"
#include "exchange/rtf/rtfwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QByteArray readFileArgument(CliContext &ctx, const char *command) {
    ctx.noUnknownOptions();
    if (ctx.args.size() != 1)
        throw CliUsageError{QStringLiteral("%1 takes one file").arg(QLatin1String(command))};
    QFile file(ctx.args.first());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool readable(CliContext &ctx) {
    QFile file(ctx.args.first());
    if (file.exists() && QFileInfo(file).isReadable())
        return true;
    ctx.err << "cannot read " << ctx.args.first() << "\n";
    return false;
}

const CliRegistrar rtfTextCommand(
    {QStringLiteral("rtf text"), QStringLiteral("rtf text FILE              the plain text of an RTF file (UTF-8)"),
     [](CliContext &ctx) {
         const QByteArray rtf = readFileArgument(ctx, "rtf text");
         if (!readable(ctx))
             return 1;
         const QString text = Rtf::plainText(rtf);
         ctx.out << text;
         if (!text.isEmpty())
             ctx.out << "\n";
         return 0;
     }});

const CliRegistrar rtfHtmlCommand(
    {QStringLiteral("rtf html"), QStringLiteral("rtf html FILE              the HTML of an RTF file"),
     [](CliContext &ctx) {
         const QByteArray rtf = readFileArgument(ctx, "rtf html");
         if (!readable(ctx))
             return 1;
         ctx.out << Rtf::html(rtf) << "\n";
         return 0;
     }});

const CliRegistrar rtfFromTextCommand(
    {QStringLiteral("rtf from-text"), QStringLiteral("rtf from-text FILE         the RTF the rich-text frame writes for a UTF-8 text file"),
     [](CliContext &ctx) {
         const QByteArray bytes = readFileArgument(ctx, "rtf from-text");
         if (!readable(ctx))
             return 1;
         auto decoder = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
         const QString text = decoder.decode(bytes);
         if (decoder.hasError()) {
             ctx.err << ctx.args.first() << " is not UTF-8 text\n";
             return 1;
         }
         ctx.out << QString::fromLatin1(Rtf::fromPlainText(text));
         return 0;
     }});

}
