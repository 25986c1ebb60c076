#pragma once
#include <QString>

class QWidget;

// The file dialogs of item files, with the filter "*.zorva" and "*.zrv". Empty when cancelled.
// A name typed without an extension gets ".zorva".
QString AskItemFileSavePath(QWidget *parent, const QString &suggestedName = QStringLiteral("polozka.zorva"));
QString AskItemFileOpenPath(QWidget *parent);
QString AskItemFolder(QWidget *parent);
