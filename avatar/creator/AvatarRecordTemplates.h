#pragma once

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace location {
class ARDragger;
}

namespace tutorials {
class TutorialRenderer;
}

namespace avatar {

class AvatarBackground;
class AvatarRecordUI;
class AvatarTandemoUI;
class AvatarWardrobe;

// The templates of the avatar scene's record side and tutorials, as an editor would have
// authored them: the record screen (its turntable area, the record controls with the animation
// strip, and the custom-photo panel), the collaboration screen on a canvas of its own, the
// background behind the avatar, and the creator's and the share variant's paged tutorials.
struct AvatarRecordTemplates {
    static constexpr const char* Record = "AvatarRecordUI";
    static constexpr const char* Tandemo = "AvatarTandemoUI";
    static constexpr const char* Background = "AvatarBackground";
    static constexpr const char* Tutorial = "AvatarTutorialUI";
    static constexpr const char* ShareTutorial = "AvatarShareTutorialUI";

    // Registers every template with the current engine.
    static void Register();

    // The scene's references of a built record screen.
    struct SceneParts {
        AvatarWardrobe* wardrobe = nullptr;
        AvatarBackground* background = nullptr;
        AvatarTandemoUI* tandemo = nullptr;
        engine::Camera* camera = nullptr;    // records without AR and turns the avatar
        engine::Camera* arCamera = nullptr;  // records in AR
        location::ARDragger* arDragger = nullptr;
        tutorials::TutorialRenderer* tutorialRenderer = nullptr;
        engine::Transform* avatarRoot = nullptr;
    };
    static void AssignScene(AvatarRecordUI& screen, const SceneParts& parts);
    // Draws the background's canvas for `camera`, behind what it sees.
    static void AssignCamera(AvatarBackground& background, engine::Camera* camera);
};

}  // namespace avatar
