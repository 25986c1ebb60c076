#pragma once
#include <QString>

#include <functional>

// Playing a wave file for an alarm, without waiting for it to end.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing; false (with the reason in *error) when it cannot even start: no such file,
    // no sound output. A failure found later while loading goes to the failure handler.
    virtual bool play(const QString &file, QString *error) = 0;
    void setFailureHandler(std::function<void(const QString &)> handler) { m_failure = std::move(handler); }

protected:
    void failed(const QString &text) {
        if (m_failure)
            m_failure(text);
    }

private:
    std::function<void(const QString &)> m_failure;
};

// Plays nothing and says so: what a program has before the desktop's player is installed, and
// what runs without a desktop (the command line).
class SilentSoundPlayer : public SoundPlayer {
public:
    bool play(const QString &file, QString *error) override;
};

// The process-wide player; never null. The program installs the desktop's (Qt Multimedia) at
// start, tests a fake; null restores the silent one.
SoundPlayer &soundPlayer();
void setSoundPlayer(SoundPlayer *player);
