#pragma once

namespace core {

// The content scenes of the app's states as registered scene builders: the game selector's own
// ("GameSelector"), and for the subsystem that has not landed yet "AvatarCreator", one root
// object with its placeholder controller. A name the engine already has
// a builder for is left alone.
struct PlaceholderScenes {
    // Registers them with the current engine's scene manager.
    static void Register();
};

}  // namespace core
