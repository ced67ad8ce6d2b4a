/*
 * Drives the loading panel: starting shows it and restarts the video, progress calls update the
 * slider and its label, and stopping halts the video before the panel is hidden. Widget references
 * are checked one by one, so a missing one does not stop the rest.
 */
#include "core/ui/legacy/LoadingAnimation.h"

#include "core/StreamingAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/DataPaths.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace core {

std::string LoadingAnimation::VideoPath() {
    return engine::Engine::Current().Paths().StreamingAssetsPath() + StreamingAssets::LoadingAnimation;
}

void LoadingAnimation::WhenCreated() {
    // A player assigned beforehand is kept.
    if (!videoPlayer) videoPlayer = GetComponentInChildren<engine::VideoPlayer>();
}

void LoadingAnimation::StartAnimation(const std::string& message) {
    if (auto* panel = panel_Loading.Get()) panel->SetActive(true);
    if (auto* text = text_message.Get()) text->SetText(message);
    // The flag is applied at each start, so a change made while the panel is up shows at the next
    // one.
    if (auto* slider = slider_progress.Get()) slider->GetSceneObject()->SetActive(showProgressBar);
    if (auto* video = videoPlayer.Get()) {
        if (video->IsPlaying()) video->Stop();
        video->SetSource(engine::VideoSource::Url);
        video->SetUrl(VideoPath());
        video->SetTime(0);
        video->Play();
    }
}

void LoadingAnimation::SetProgressBar(float progress) {
    if (!showProgressBar) return;
    if (auto* slider = slider_progress.Get()) slider->SetValue(progress);
    // The value is a fraction: 0.456 becomes 45.6 and reads "45%".
    if (auto* text = text_progress.Get()) text->SetText(std::to_string(static_cast<int>(progress * 100)) + "%");
}

void LoadingAnimation::StopAnimation() {
    if (auto* video = videoPlayer.Get())
        if (video->IsPlaying()) video->Stop();
    if (auto* panel = panel_Loading.Get()) panel->SetActive(false);
}

}  // namespace core
