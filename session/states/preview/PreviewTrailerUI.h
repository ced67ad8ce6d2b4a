#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RawImage;
class RenderTexture;
class Transform;
}  // namespace engine
namespace video {
class VideoController;
}

namespace session {

// The guest's trailer: a looping video on a raw image, with a sign-up button. The panel makes its
// own render texture (screen-sized) and video at set-up and shows itself once the video is ready.
class PreviewTrailerUI : public core::TweenFadeUI {
public:
    static constexpr const char* VideoName = "Preview Trailer Video";

    // A hidden full-screen panel: the video's image over a dark backdrop, the sign-up button under it.
    static PreviewTrailerUI* Create(engine::Transform* parent);

    PreviewTrailerUI();
    // Defined where the referenced types are complete (clones copy the references).
    PreviewTrailerUI(const PreviewTrailerUI& other);

    // Fields set in the scene.
    engine::Ref<engine::RawImage> videoImage;
    engine::Ref<engine::Button> _buttonSignUp;
    // Made by the panel.
    engine::Ref<video::VideoController> video;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    // Called by the sign-up button.
    engine::Delegate<void()> OnClickSignUp;

    void Setup() override;
    void Cleanup() override;
    // Hidden at once, the video stopped.
    void Hide() override;

    // Points the video at `path` (when the file is there) and loads it; it plays once ready.
    void SetVideo(const std::string& path);
    void VideoLoad();
    void VideoStop();

protected:
    void VideoPathUpdate(const std::string& path);
    void VideoPlay();
    void DoLoadDone(video::VideoController& controller);

private:
    void CreateVideo();
    void DoClickSignUp();
};

}  // namespace session
