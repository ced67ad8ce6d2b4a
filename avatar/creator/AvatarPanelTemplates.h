#pragma once

namespace engine {
class Button;
class Camera;
class Canvas;
class CanvasScaler;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace avatar {

class AvatarComingSoonUI;
class AvatarMessageBoxUI;

// The templates of the avatar scene's small panels, as an editor would have authored them: the
// preview screen with its question box, the coming-soon panel, the outro card and the watermark
// panel. The box and the coming-soon panel are also built into other screens through the Add
// functions.
struct AvatarPanelTemplates {
    static constexpr const char* Preview = "AvatarPreviewUI";
    static constexpr const char* ComingSoon = "AvatarComingSoonUI";
    static constexpr const char* Outro = "AvatarOutro";
    static constexpr const char* Watermark = "WatermarkPanel";

    // Registers every template with the current engine.
    static void Register();

    // A canvas on `object` drawn by `camera` alone (none: set later), and a scaler on it made to
    // lay out for the recorded frame's 1080 x 1920.
    static engine::Canvas* AddCameraCanvas(engine::SceneObject& object, engine::Camera* camera);
    static void ScaleForRecordedFrame(engine::CanvasScaler& scaler);
    // The caption label ("Text") of a button laid out by `core::PanelLayout`.
    static engine::Text* Caption(engine::Button* button);
    // A full-screen question box under `parent`, hidden until shown.
    static AvatarMessageBoxUI* AddMessageBox(engine::Transform* parent);
    // A full-screen coming-soon panel under `parent`: close button, page container, page
    // template and dots.
    static AvatarComingSoonUI* AddComingSoon(engine::Transform* parent);
};

}  // namespace avatar
