/*
 * Holds the process-wide sound player and desktop notifier as non-owning pointers. When a pointer
 * is null, its accessor returns a static object that plays or shows nothing.
 */
#include "sound.h"
#include "notification.h"

bool SilentSoundPlayer::play(const QString &file, QString *error) {
    // The reason goes only to a non-null error; the result is false either way.
    if (error)
        *error = QStringLiteral("Přehrávání zvuku není k dispozici: ") + file;
    return false;
}

namespace {
SoundPlayer *g_player = nullptr;
DesktopNotifier *g_notifier = nullptr;
}  // namespace

SoundPlayer &soundPlayer() {
    static SilentSoundPlayer silent;
    return g_player ? *g_player : silent;
}

void setSoundPlayer(SoundPlayer *player) { g_player = player; }

DesktopNotifier &desktopNotifier() {
    static NoDesktopNotifier none;
    return g_notifier ? *g_notifier : none;
}

void setDesktopNotifier(DesktopNotifier *notifier) { g_notifier = notifier; }
