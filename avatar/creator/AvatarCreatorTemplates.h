#pragma once

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace avatar {

class AvatarAnimationSelectorUI;
class AvatarCreatorUI;
class AvatarWardrobe;

// The creator's templates, as an editor would have authored them: the screen with its strips,
// buttons and turntable area, and the tiles and slider the strips make.
struct AvatarCreatorTemplates {
    static constexpr const char* Screen = "AvatarCreatorUI";
    static constexpr const char* SelectorTile = "AvatarSelectorTile";
    static constexpr const char* ColorTile = "AvatarColorTile";
    static constexpr const char* PartSlider = "AvatarPartSlider";

    // Registers every template with the current engine.
    static void Register();

    // The scene's references of a built screen: the wardrobe on the screen and each strip, and
    // the turntable's avatar root and camera.
    static void AssignScene(AvatarCreatorUI& screen, AvatarWardrobe* wardrobe, engine::Transform* avatarRoot,
                            engine::Camera* camera);

    // The record screen's animation strip at `y` under `parent`, laid out as the creator's strips.
    static AvatarAnimationSelectorUI* AddAnimationStrip(engine::Transform* parent, float y);
};

}  // namespace avatar
