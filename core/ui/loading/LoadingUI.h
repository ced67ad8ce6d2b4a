#pragma once
#include <memory>
#include <string>

#include "core/ui/loading/ILoadingUI.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
class RectTransform;
class Slider;
class Text;
class VideoPlayer;
}  // namespace engine

namespace core {

// The app's loading screen: fades in over 0.5 s and then fades the animation picture in over
// 0.3 s; hides in the reverse order. The animation is a looping clip, "LoadingAnimation.mp4" in
// the streaming-assets folder, played by the engine's video player from every start until the
// end of the next hide.
//
// The screen keeps its own account of whether the clip plays (from Play to Stop): the player
// reports playing only once it has prepared a clip it can open, and callers that stop the screen
// only while it animates must bring it down also when the clip is missing.
class LoadingUI : public TweenFadeUI, public virtual ILoadingUI {
public:
    static constexpr const char* TemplateName = "LoadingUI";
    // Registers the builder of the laid-out screen under `TemplateName` in the current engine.
    static void RegisterTemplate();

    LoadingUI();
    // Defined where the referenced types are complete (clones copy the references).
    LoadingUI(const LoadingUI& other);

    // Laid out with the screen.
    engine::Ref<engine::RectTransform> panelLoading;
    engine::Ref<engine::Slider> sliderProgress;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::Text> textMessage;
    bool flagShowProgressBar = false;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    // Shows the player's picture; its alpha follows the panel's.
    engine::Ref<engine::RawImage> videoImage;

    const std::string& VideoPath() const { return videoPath; }

    // Panel set-up, the bar shown per `flagShowProgressBar`, then hidden at once.
    void Setup() override;
    // Base clean-up, then forgets the laid-out parts.
    void Cleanup() override;
    // Stops and rewinds the animation when it plays, then the fade panel's hide.
    void Hide() override;
    // The canvas group and the animation picture together.
    void SetAlpha(float alpha) override;

    void StartAnimation(const std::string& customMessage) override;
    void StartAnimation(Callback callback, const std::string& customMessage) override;
    // The bar's value and the label's whole percent, truncated ("55%" for 0.555).
    void SetProgressBar(float progress) override;
    void StopAnimation() override;
    void StopAnimation(Callback callback) override;
    void SetShowProgressBar(bool value) override;
    bool IsAnimating() const override { return _video.playing; }

protected:
    float _showDuration() const override { return 0.5f; }
    float _hideDuration() const override { return 0.5f; }
    void ShowTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) override;
    void HideTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) override;

private:
    static constexpr float VideoFadeDuration = 0.3f;

    void UpdateShowProgressBar();
    void VideoPlay();
    void VideoStop();
    void AppendVideoFade(const std::shared_ptr<engine::Sequence>& sequence, float alpha);

    // Whether this instance started the clip; a copy has started nothing.
    struct VideoState {
        bool playing = false;
        VideoState() = default;
        VideoState(const VideoState&) {}
        VideoState& operator=(const VideoState&) { return *this; }
    };

    std::string videoPath;
    VideoState _video;
};

}  // namespace core
