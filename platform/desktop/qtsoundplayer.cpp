/*
 * Plays a wave file through one lazily made QSoundEffect after checking that the file exists and
 * that an audio output is present. Errors that arrive later go through failed.
 */
#include "qtsoundplayer.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer(QObject *parent) : QObject(parent) {}

bool QtSoundPlayer::play(const QString &file, QString *error) {
    if (!QFileInfo(file).isFile()) {
        if (error)
            *error = QStringLiteral("Zvukový soubor neexistuje: ") + file;
        return false;
    }
    if (QMediaDevices::audioOutputs().isEmpty()) {
        if (error)
            *error = QStringLiteral("Počítač nemá žádný zvukový výstup, zvuk alarmu nelze přehrát.");
        return false;
    }
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        // Loading fails asynchronously, after play has already returned true, so such errors go
        // through failed rather than the return value.
        connect(m_effect, &QSoundEffect::statusChanged, this, [this] {
            if (m_effect->status() == QSoundEffect::Error)
                failed(QStringLiteral("Zvuk alarmu nelze přehrát: ") + m_effect->source().toLocalFile());
        });
    }
    // Stopping first cuts off a sound still playing before the source changes.
    m_effect->stop();
    // The path is made absolute before it becomes a file URL.
    m_effect->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    m_effect->play();
    return true;
}
