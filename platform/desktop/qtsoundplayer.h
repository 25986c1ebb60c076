#pragma once
#include "platform/sound.h"

#include <QObject>

class QSoundEffect;

// Plays wave files through Qt Multimedia. One effect is kept: a new alarm sound replaces the one
// still playing, as one bell would.
class QtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit QtSoundPlayer(QObject *parent = nullptr);
    bool play(const QString &file, QString *error) override;

private:
    QSoundEffect *m_effect = nullptr;
};
