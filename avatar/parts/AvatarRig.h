#pragma once

namespace avatar {

// Template keys of the avatar rig: the plain avatar in games, and the runner's and the chapter
// game's variants.
struct AvatarRigTemplates {
    static constexpr const char* InGame = "InGameAvatar";
    static constexpr const char* InGameDashvale = "InGameAvatarDashvale";
    static constexpr const char* InGameTumbra = "InGameAvatarTumbra";
    // A sticker's picture layer (background, foreground, watermark): a quad facing the cameras
    // that shows the layer's texture, its alpha blended.
    static constexpr const char* StickerQuad = "AvatarStickerQuad";
    // The animator's controller parameters the rig answers.
    static constexpr const char* ControllerJson = R"({
        "name": "AvatarRig",
        "parameters": [
            {"name": "Walk", "type": "bool"}, {"name": "Wave", "type": "trigger"},
            {"name": "Idle", "type": "trigger"}, {"name": "IdleStill", "type": "bool"},
            {"name": "Emote", "type": "bool"},
            {"name": "Angry", "type": "bool"}, {"name": "Confused", "type": "bool"},
            {"name": "Determined", "type": "bool"}, {"name": "Disgust", "type": "bool"},
            {"name": "Fear", "type": "bool"}, {"name": "Happy", "type": "bool"},
            {"name": "Sad", "type": "bool"}, {"name": "Surprised", "type": "bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [{"name": "Idle", "length": 2, "loop": true},
                               {"name": "Emote", "length": 2, "loop": true}]}]
    })";
};

// Registers the rig templates with the engine (repeated calls replace them): a root carrying the
// in-game avatar, a "Rig" child with the animator, under it the slot children at their physical
// paths ("Clothes/Top", "Head", ...), and a hidden speech bubble with its text label; and the
// sticker quad.
void RegisterAvatarRigTemplates();

}  // namespace avatar
