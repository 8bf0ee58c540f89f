/*
 * Maps a key and its modifiers to a host action. Fullscreen is tested first, so Ctrl+Alt+Enter is
 * fullscreen; any other key gives kNone.
 */
#include "backends/host/host_keys.h"

HostKey HostKeyOf(int functionKey, bool enter, bool ctrl, bool alt) {
    if (functionKey == 11 || (enter && alt)) return HostKey::kFullscreen;
    if (functionKey == 12 || (functionKey == 5 && ctrl)) return HostKey::kScreenshot;
    if (functionKey == 9) return HostKey::kMusicOnOff;
    if (functionKey == 10) return HostKey::kNextTune;
    return HostKey::kNone;
}
