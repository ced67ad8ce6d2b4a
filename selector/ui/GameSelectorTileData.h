#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace selector {

// A preview-only tile of the game selector: a game that is not in the app data and only shows its
// information pop-up when tapped.
struct GameSelectorTileData {
    std::string GameID;
    std::string GameDisplayName;         // title key
    std::string GameStartButtonLabel;    // start-button key
    std::string GameDisplayDescription;  // description key
    std::shared_ptr<engine::Sprite> GameTileBackgroundImage;
    bool IsNew = false;
    // Position among the list's children; -1 keeps the place it is added at.
    std::int32_t OverrideChildIndex = -1;
};

}  // namespace selector
