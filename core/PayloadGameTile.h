#pragma once
#include <string>

namespace core {

// One game's tile in the game selector, copied from the app data's game entry and its definition.
struct PayloadGameTile {
    std::string id;
    int displayIndex = 0;
    std::string displayName;
    std::string profileName;
    std::string launchCommand;  // the host command that opens the game
    bool requiresRegistration = false;
    bool requiresDownload = false;
    bool supportsOfflineMode = false;
};

}  // namespace core
