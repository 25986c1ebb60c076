/*
 * Thin wrappers over Qt's file dialogs that share the ZORVA and ZRV filter. The save dialog adds
 * ".zorva" only to a name without a suffix, so "zaznam" becomes "zaznam.zorva" while "zaznam.zrv"
 * is kept.
 */
#include "itemfiledialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
const QString kFilter = QStringLiteral("ZORVA (*.zorva);;ZRV (*.zrv)");
}

QString AskItemFileSavePath(QWidget *parent, const QString &suggestedName) {
    QString path = QFileDialog::getSaveFileName(parent, QString(), suggestedName, kFilter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".zorva");
    return path;
}

QString AskItemFileOpenPath(QWidget *parent) { return QFileDialog::getOpenFileName(parent, QString(), QString(), kFilter); }

QString AskItemFolder(QWidget *parent) { return QFileDialog::getExistingDirectory(parent); }
