#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
class VideoPlayer;
}  // namespace engine

namespace core {

// The older loading panel: a looping video with an optional progress bar.
class LoadingAnimation : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel_Loading;
    engine::Ref<engine::Slider> slider_progress;
    engine::Ref<engine::Text> text_progress;
    engine::Ref<engine::Text> text_message;
    bool showProgressBar = false;
    // Found among the children when created.
    engine::Ref<engine::VideoPlayer> videoPlayer;

    // The video in the app's streaming-assets folder.
    static std::string VideoPath();

    // Shows the panel with the message and plays the video from its start.
    void StartAnimation(const std::string& message);
    // With the bar shown: its value, and the whole percent (cut toward zero) followed by "%".
    void SetProgressBar(float progress);
    void StopAnimation();

    void WhenCreated() override;
};

}  // namespace core
