#pragma once
#include "webexportplan.h"
#include "webscript.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IniFile;
class TSQLDATA;

// One target of the configuration's VESTO section (keys with the suffix 1 or 2).
struct WebTargetSettings {
    QString name = QStringLiteral("-");
    QString host, database, username, password, prefix;
    QString ftpHost, ftpUser, ftpPassword, ftpDir, ftpUrl;
    bool hasTunnel() const { return !ftpHost.isEmpty(); }
};
// index 1 or 2; any other gives empty values.
WebTargetSettings ReadWebTarget(const IniFile &ini, int index);

// Where the script goes: the web's database directly or through the FTP tunnel.
class WebConnection {
public:
    virtual ~WebConnection() = default;
    virtual bool open() = 0;
    // The message the user sees when open() fails.
    virtual QString failureMessage() const = 0;
    virtual QString lastError() const = 0;
    virtual WebEscape escaper() const = 0;
    // Add mode: the keys already on the web. False when they cannot be read.
    virtual bool readKeys(const QString &sql, QSet<QString> *keys) = 0;
    // Runs the statements (all of one plan step); one message per failure, none on success.
    virtual QStringList run(const QList<WebStatement> &statements) = 0;
    // How many statements one run takes.
    virtual int batchLimit() const = 0;
    virtual void close() = 0;
};
std::unique_ptr<WebConnection> MakeWebConnection(const WebTargetSettings &target, bool throughTunnel);

struct WebExportOptions {
    bool compact = true;  // "Zkrácené příkazy"
    QList<int> storeIds;  // empty: every store
    QString prefix;
    QDate exportDay = QDate::currentDate();
};

// What a long run reports; the callback returns false to cancel.
struct WebProgress {
    int step = 0;   // plan steps done (building) or statements sent (sending)
    int steps = 0;
    QString caption;
    int position = 0;
    int count = 0;
};
using WebProgressFn = std::function<bool(const WebProgress &)>;

struct WebStepReport {
    QString webTable;
    int rows = 0;         // rows the script inserts
    bool written = true;  // false: left out (the web's keys could not be read)
    int failed = 0;       // statements the web refused while sending
};

struct WebExportResult {
    bool ok = true;
    bool cancelled = false;
    QList<WebStatement> statements;
    QList<WebStepReport> steps;
    QStringList errors;  // messages for the user, in order
};

// Builds the differential export's script from our database. keysFrom, an open connection,
// gives the goods already on the web (and its escaping); without it every goods row goes in.
WebExportResult BuildWebScript(TSQLDATA &db, const WebExportOptions &options, WebConnection *keysFrom, const WebProgressFn &progress = {});
// Sends the script; a refused statement is reported and the rest still go. Fills the failures
// into result.steps and result.errors.
void SendWebScript(WebExportResult &result, WebConnection &target, const WebProgressFn &progress = {});
