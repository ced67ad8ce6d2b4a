#pragma once
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace location {
class ARController;
}

namespace avatar {

class AvatarCollection;
class AvatarWardrobe;

// The avatar scene "AvatarCreator": its controller with the sticker maker and the music, the
// wardrobe with the on-screen and offscreen avatars and their cameras (the profile photo's
// among them), the background behind the avatar, the collaboration screen, the AR placement, and
// the creator, preview, record, tutorial, promo-code, blackout and splash panels on one canvas.
// The catalogue comes from the content record "Avatar/AvatarCollection".
struct AvatarCreatorScene {
    static constexpr const char* CatalogueKey = "Avatar/AvatarCollection";
    // Registers the scene builder with the current engine (a name already registered is left).
    static void Register();

    // Pieces of the scene, shared with the scenes that show the creator alone.
    static engine::Camera* MakeCamera(const std::string& name, engine::Vector3 at);
    // The avatar rig's "Rig" child: the root the parts dress.
    static engine::Transform* MakeAvatar(const std::string& name, engine::Vector3 at);
    // The wardrobe over the two avatars: a point of view and a 512 thumbnail camera for each
    // camera id of the catalogue's categories, and the profile photo's camera with its target.
    static AvatarWardrobe* MakeWardrobe(engine::Camera* live, engine::Transform* onScreen, engine::Transform* offScreen);
    static constexpr engine::Vector3 OffScreenAt{100, 0, 0};
    // The content's categories carry no pictures yet, and a category tile takes input only once it
    // shows one: each category gets a swatch of its own hue until the content brings pictures.
    static void GiveCategoryPictures(AvatarCollection& catalogue);
    // The AR placement: the session and its origin (off until placement) with the AR camera and
    // the dragger, the guides on `ui` and the drag tutorial's element there.
    static location::ARController* MakeARPlacement(engine::Transform* ui);
};

}  // namespace avatar
