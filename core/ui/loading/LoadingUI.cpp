/*
 * Builds and runs the loading screen: a fading panel with a looping clip, a message line and a
 * progress bar. A start shows the panel through the base class's tween, sets the message and plays
 * the clip from its first frame. A stop only begins the hide tween; the clip itself is halted in
 * `Hide`. Whether the clip counts as playing is recorded in `_video` when it is started or
 * stopped, not asked of the player.
 */
#include "core/ui/loading/LoadingUI.h"

#include <cmath>
#include <limits>

#include "core/StreamingAssets.h"
#include "core/ui/loading/UiLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/DataPaths.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace core {

namespace {

std::string StreamingAssetsFolder() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->Paths().StreamingAssetsPath() : std::string();
}

// Whole percent, truncated toward zero, in single precision as the progress is given.
int WholePercent(float progress) {
    float percent = progress * 100.0f;
    // NaN and the infinities have no whole percent and read as 0.
    if (!std::isfinite(percent)) return 0;
    // The largest int becomes 2147483648 as a float, one more than an int holds, so the test must
    // be `>=`: casting a float outside the int range is undefined behaviour.
    if (percent >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (percent <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The cast drops the fraction: 0.999 gives 99.9 and so 99, not 100.
    return static_cast<int>(percent);
}

// Lays out the screen under `root` from the canvas down and adds the `LoadingUI` component last,
// when the parts its references point to exist.
void BuildLoadingUI(engine::SceneObject& root) {
    layout::MakeRootCanvas(root, 1000);
    root.AddComponent<engine::CanvasGroup>();

    engine::SceneObject* panel = layout::AddChild(root, "PanelLoading");
    layout::Stretch(*panel);
    panel->AddComponent<engine::Image>()->SetColor(engine::Color(0.08f, 0.09f, 0.12f, 1));

    engine::SceneObject* video = layout::AddChild(*panel, "VideoImage", {600, 600}, {0, 100});
    auto* picture = video->AddComponent<engine::RawImage>();
    picture->SetRaycastTarget(false);
    auto* player = video->AddComponent<engine::VideoPlayer>();
    // The clip starts only through `VideoPlay`, so the `playing` flag and the player are switched
    // together.
    player->SetPlayOnAwake(false);
    player->SetIsLooping(true);
    player->SetRenderMode(engine::VideoRenderMode::RenderTexture);
    auto frames = std::make_shared<engine::RenderTexture>(600, 600, 0);
    // The player gets a bare pointer to the texture it draws into, while the picture shares
    // ownership of it. Giving the picture another texture would drop that share while the player
    // still points at the old one.
    player->SetTargetTexture(frames.get());
    picture->SetTexture(frames);  // the picture keeps the frames alive

    engine::Text* message = layout::AddText(*panel, "TextMessage", 48, {900, 120}, {0, -300});

    engine::SceneObject* bar = layout::AddChild(*panel, "SliderProgress", {800, 40}, {0, -450});
    bar->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.25f));
    engine::SceneObject* fill = layout::AddChild(*bar, "Fill");
    layout::Stretch(*fill);
    fill->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 1));
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetFillRect(layout::Rect(*fill));
    slider->SetInteractable(false);
    // The label is a child of the bar, so switching the bar's object off hides the percentage as
    // well.
    engine::Text* percent = layout::AddText(*bar, "TextProgress", 36, {200, 60}, {0, -60});

    auto* ui = root.AddComponent<LoadingUI>();
    ui->panelLoading = layout::Rect(*panel);
    ui->sliderProgress = slider;
    ui->textProgress = percent;
    ui->textMessage = message;
    ui->videoPlayer = player;
    ui->videoImage = picture;
}

}  // namespace

void LoadingUI::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildLoadingUI);
}

// The clip's path is fixed at construction from the engine current at that time; a copy takes over
// the finished path. The two pieces are joined as they are, with no separator added.
LoadingUI::LoadingUI() : videoPath(StreamingAssetsFolder() + StreamingAssets::LoadingAnimation) {}

LoadingUI::LoadingUI(const LoadingUI& other) = default;

void LoadingUI::Setup() {
    TweenFadeUI::Setup();
    UpdateShowProgressBar();
    Hide();
}

// The base clean-up runs while the parts can still be reached. After it, calls such as
// `SetProgressBar` or `VideoPlay` find null references and skip those parts.
void LoadingUI::Cleanup() {
    TweenFadeUI::Cleanup();
    videoPlayer = nullptr;
    panelLoading = nullptr;
    sliderProgress = nullptr;
    textProgress = nullptr;
    textMessage = nullptr;
}

void LoadingUI::StartAnimation(const std::string& customMessage) {
    StartAnimation(Callback{}, customMessage);
}

void LoadingUI::StartAnimation(Callback callback, const std::string& customMessage) {
    // Showing can run code outside this class, which may destroy the screen. The reference tells
    // whether it still exists before any member is touched again.
    engine::Ref<LoadingUI> self(this);
    ShowTween(std::move(callback));
    if (!self) return;
    if (engine::Text* label = textMessage.Get()) label->SetText(customMessage);
    // A start during playback stops the clip first, so it begins again from frame 0 with the new
    // message.
    if (_video.playing) VideoStop();
    VideoPlay();
}

void LoadingUI::StopAnimation() {
    StopAnimation(Callback{});
}

// The clip keeps running during the fade-out; the flag is cleared only once `Hide` is reached.
void LoadingUI::StopAnimation(Callback callback) {
    HideTween(std::move(callback));
}

void LoadingUI::VideoPlay() {
    // Set before the player is looked up, so `IsAnimating` is true even without a player and
    // callers that check it still stop the screen.
    _video.playing = true;
    engine::VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    player->SetIsLooping(true);
    player->SetUrl(videoPath);
    player->SetFrame(0);
    player->Play();
}

void LoadingUI::VideoStop() {
    _video.playing = false;
    if (engine::VideoPlayer* player = videoPlayer.Get()) player->Stop();
}

void LoadingUI::Hide() {
    // During `Setup` nothing has been started yet, so the player is left untouched and only the
    // panel is hidden.
    if (_video.playing) {
        VideoStop();
        if (engine::VideoPlayer* player = videoPlayer.Get()) player->SetFrame(0);
    }
    TweenFadeUI::Hide();
}

void LoadingUI::SetAlpha(float alpha) {
    TweenFadeUI::SetAlpha(alpha);
    if (engine::RawImage* picture = videoImage.Get()) {
        // Only the alpha is replaced; the picture keeps the rest of its tint.
        engine::Color c = picture->GetColor();
        c.a = alpha;
        picture->SetColor(c);
    }
}

// Without a picture an equally long pause takes the fade's place, so the sequence lasts the same
// and its end does not come earlier.
void LoadingUI::AppendVideoFade(const std::shared_ptr<engine::Sequence>& sequence, float alpha) {
    if (engine::RawImage* picture = videoImage.Get())
        sequence->Append(
            engine::UiTweens::Fade(*picture, alpha, VideoFadeDuration)->SetEase(engine::Ease::Linear));
    else
        sequence->AppendInterval(VideoFadeDuration);
}

void LoadingUI::ShowTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    TweenFadeUI::ShowTweenSequence(sequence);
    // Appended after the panel's own steps, so the picture fades in once the panel is there: 0.5 s
    // and then 0.3 s, 0.8 s in all.
    AppendVideoFade(sequence, 1);
}

void LoadingUI::HideTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    // The mirror of the show: the picture fades out first, then the panel, so the base class's
    // steps must come second.
    AppendVideoFade(sequence, 0);
    TweenFadeUI::HideTweenSequence(sequence);
}

void LoadingUI::SetProgressBar(float progress) {
    // Progress reported while the bar is off is dropped, not stored. After the bar is switched on
    // it shows its old value until the next call.
    if (!flagShowProgressBar) return;
    if (engine::Slider* slider = sliderProgress.Get()) slider->SetValue(progress);
    if (engine::Text* label = textProgress.Get())
        label->SetText(std::to_string(WholePercent(progress)) + "%");
}

// The flag is kept even when there is no slider; `Setup` applies it through the same helper.
void LoadingUI::SetShowProgressBar(bool value) {
    flagShowProgressBar = value;
    UpdateShowProgressBar();
}

void LoadingUI::UpdateShowProgressBar() {
    if (engine::Slider* slider = sliderProgress.Get())
        if (engine::SceneObject* bar = slider->GetSceneObject()) bar->SetActive(flagShowProgressBar);
}

}  // namespace core
