/*
 * Startup steps: turning the first command-line argument into a StartupCommand, deciding by the
 * single-copy rule whether this process runs or defers to a copy already running, and writing the
 * Firebird settings for a local or a network database.
 */
#include "programentry.h"

#include "data/inifile.h"
#include "data/prompt.h"
#include "localisation/langtext.h"
#include "platform/privatefolder.h"
#include "platform/singleinstance.h"

#include <QDir>
#include <QFileInfo>

StartupCommand ParseCommandLine(const QStringList &arguments) {
    StartupCommand command;
    // Only the first argument counts; with none, or an empty one, the default-constructed command
    // is returned unchanged.
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return command;
    command.parameter = arguments.first();
    if (command.parameter == QLatin1String("setup_local_FB"))
        command.kind = StartupCommand::Kind::SetupLocal;
    else if (command.parameter == QLatin1String("setup_net_FB"))
        command.kind = StartupCommand::Kind::SetupNet;
    else {
        command.kind = StartupCommand::Kind::ItemFile;
        // The running copy that receives the path has a working folder of its own.
        command.parameter = QFileInfo(command.parameter).absoluteFilePath();
    }
    return command;
}

// A missing MAIN/only_1_copy reads as 1, so a single copy is the rule unless the key says 0. When
// deferring, an empty parameter only brings the other copy forward; a non-empty one must be handed
// over, and if that fails an error message is shown.
EntryDecision DecideProgramEntry(SingleInstance &instance, const IniFile &ini, const QString &parameter) {
    if (!instance.otherCopyRunning() || ini.readInteger(QStringLiteral("MAIN"), QStringLiteral("only_1_copy"), 1) == 0)
        return EntryDecision::Run;
    if (parameter.isEmpty()) {
        instance.activateRunning();
        return EntryDecision::Activated;
    }
    if (instance.handOver(parameter))
        return EntryDecision::HandedOver;
    prompt().message(LangText(1013), Prompt::Kind::Error);
    return EntryDecision::HandOverFailed;
}

QString LocalFirebirdRoot(const QString &programFolder) { return QDir(programFolder).filePath(QStringLiteral("fb")); }

bool WriteLocalFirebirdConf(const QString &programFolder) {
    // For the folder C:/App the line is "RootDirectory  = C:/App/fb" ending in CR LF, encoded with
    // the local 8-bit encoding.
    const QString line = QStringLiteral("RootDirectory  = ") + LocalFirebirdRoot(programFolder) + QStringLiteral("\r\n");
    return WriteFileAtomically(QDir(programFolder).filePath(QStringLiteral("firebird.conf")), line.toLocal8Bit());
}

bool SetupNetFirebird(IniFile &ini, const QString &computerName, const QString &programPath) {
    const QFileInfo program(programPath);
    // Computer SRV and program C:/App/app.exe give "SRV:C:/App/app.gdb".
    const QString database = computerName + QLatin1Char(':') + program.path() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".gdb");
    bool ok = false;
    // Both keys are written inside one writeTogether call; && skips the login key when the
    // pathname write fails, and the result is true only if both writes and the save succeed.
    const bool saved = ini.writeTogether([&] {
        ok = ini.writeString(QStringLiteral("DB-IB"), QStringLiteral("pathname"), database)
             && ini.writeInteger(QStringLiteral("MAIN"), QStringLiteral("login"), 1);
    });
    return ok && saved;
}
