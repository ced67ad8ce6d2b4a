#pragma once

namespace avatar {

// The avatar scene "AvatarCreator": its controller with the sticker maker and the music, the
// wardrobe with the on-screen and offscreen avatars and their cameras, and the creator, preview,
// promo-code, blackout and splash panels on one canvas. The catalogue comes from the content
// record "Avatar/AvatarCollection".
struct AvatarCreatorScene {
    static constexpr const char* CatalogueKey = "Avatar/AvatarCollection";
    // Registers the scene builder with the current engine (a name already registered is left).
    static void Register();
};

}  // namespace avatar
