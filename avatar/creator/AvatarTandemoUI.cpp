/*
 * Runs two routines side by side: `VideoCR` starts the video and waits until it plays, and
 * `RenderCR` draws the avatar cameras into `_target` at the end of each frame. `Render` starts
 * both, and `Stop` ends the drawing, frees the target and halts the player. `_target` links them:
 * the screen image shows it, and the drawing loop ends once it is gone. `FrameRect` works apart
 * from the routines, turning the masks' place on the canvas into pixels of a frame of the given
 * size.
 */
#include "avatar/creator/AvatarTandemoUI.h"

#include <algorithm>
#include <array>

#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/compat/Rounding.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "host/localization/LocString.h"

namespace avatar {

AvatarTandemoUI::AvatarTandemoUI() = default;
AvatarTandemoUI::~AvatarTandemoUI() = default;

// References only: a copy starts idle.
AvatarTandemoUI::AvatarTandemoUI(const AvatarTandemoUI& other)
    : engine::Component(other),
      _camera(other._camera),
      _canvas(other._canvas),
      _aspectMasks(other._aspectMasks),
      _mediaPlayer(other._mediaPlayer),
      _displayUGUI(other._displayUGUI),
      _videoAspectFitter(other._videoAspectFitter),
      _loadingSpinner(other._loadingSpinner),
      _screenRawImage(other._screenRawImage),
      _screenAspectFitter(other._screenAspectFitter) {}

engine::Camera* AvatarTandemoUI::Camera() const { return _camera.Get(); }

// Must run before `Render`, because the spinner text that `VideoCR` shows is created here and is
// null until then.
void AvatarTandemoUI::Setup() {
    if (core::LoadingSpinnerUI* spinner = _loadingSpinner.Get()) spinner->Setup();
    _loadingMessage = std::make_shared<host::LocString>("LOADING_SPINNER_TANDEMO", "Preparing your\nTandemo...");
}

void AvatarTandemoUI::Cleanup() {
    if (core::LoadingSpinnerUI* spinner = _loadingSpinner.Get()) spinner->Cleanup();
}

void AvatarTandemoUI::WhenDestroyed() {
    // The render target is ours; the routines die with the object.
    _renderLoop = {};
    _videoLoop = {};
    ReleaseTarget();
}

void AvatarTandemoUI::Render(const std::string& url, const std::vector<engine::Camera*>& cameras,
                             engine::Delegate<void()> onShowVideo,
                             engine::Delegate<void(const std::string&)> onVideoError) {
    // The first camera is required because `RenderCR` takes the target's size from it. Later
    // entries may be null and are skipped while drawing.
    if (cameras.empty() || !cameras.front()) {
        engine::Debug::LogError("AvatarTandemoUI: no camera to render");
        return;
    }
    // The video routine's first step stops an earlier collaboration, so it runs before the new
    // render routine exists.
    _videoLoop = StartRoutine(VideoCR(url, std::move(onShowVideo), std::move(onVideoError)));
    std::vector<engine::Ref<engine::Camera>> refs(cameras.begin(), cameras.end());
    _renderLoop = StartRoutine(RenderCR(std::move(refs)));
    // Comes last because the `Stop` inside the video routine switches this camera's object off.
    if (engine::Camera* camera = _camera.Get()) camera->GetSceneObject()->SetActive(true);
}

void AvatarTandemoUI::Stop() {
    // The loop is stopped before its target is freed, so no camera draws into a released texture.
    if (_renderLoop) StopRoutine(_renderLoop);
    _renderLoop = {};
    ReleaseTarget();
    if (engine::VideoPlayer* player = _mediaPlayer.Get()) {
        // The handler is removed before the player stops, so an error raised by stopping is not
        // reported to the caller.
        player->errorReceived -= engine::Bind(this, &AvatarTandemoUI::DoVideoError);
        player->Stop();
    }
    if (engine::Camera* camera = _camera.Get()) camera->GetSceneObject()->SetActive(false);
}

void AvatarTandemoUI::ReleaseTarget() {
    if (!_target) return;
    // The image is cleared only if it still shows this target; a texture set by other code is left
    // in place.
    if (engine::RawImage* image = _screenRawImage.Get())
        if (image->GetTexture() == _target) image->SetTexture(nullptr);
    _target->Release();
    engine::Destroy(_target.get());
    _target.reset();
}

// Gives each live mask the ratio 0.4, for example 432 wide by 1080 high.
void AvatarTandemoUI::UpdateAspectMasks() {
    for (const engine::Ref<engine::AspectRatioFitter>& mask : _aspectMasks)
        if (engine::AspectRatioFitter* fitter = mask.Get()) fitter->SetAspectRatio(Aspect);
}

// Url and callbacks are taken by value because the routine goes on after the caller's arguments
// are gone.
engine::Routine AvatarTandemoUI::VideoCR(std::string url, engine::Delegate<void()> onShowVideo,
                                         engine::Delegate<void(const std::string&)> onVideoError) {
    Stop();
    UpdateAspectMasks();
    // Stored before the player starts, so that an error during loading already reaches the caller.
    _errorHandler = std::move(onVideoError);
    if (core::LoadingSpinnerUI* spinner = _loadingSpinner.Get()) spinner->ShowWithCustomStrings({_loadingMessage});
    engine::VideoPlayer* player = _mediaPlayer.Get();
    if (!player) {
        engine::Debug::LogError("AvatarTandemoUI: no video player");
        co_return;
    }
    // Removing before adding keeps a single subscription however often a video is started.
    player->errorReceived -= engine::Bind(this, &AvatarTandemoUI::DoVideoError);
    player->errorReceived += engine::Bind(this, &AvatarTandemoUI::DoVideoError);
    player->SetSource(engine::VideoSource::Url);
    player->SetUrl(url);
    player->SetIsLooping(true);
    player->Play();
    // The player may be destroyed during the wait. The reference then turns empty and ends the
    // wait, and the raw pointer is fetched again afterwards instead of being reused.
    engine::Ref<engine::VideoPlayer> watched(player);
    co_await engine::WaitUntil([&watched] { return !watched || watched->IsPlaying(); });
    player = watched.Get();
    if (!player) co_return;
    engine::RawImage* display = _displayUGUI.Get();
    if (display) {
        if (!display->GetTexture() && player->GetTexture()) {
            // The player's own texture lives as long as the player; the view holds no ownership.
            display->SetTexture(std::shared_ptr<engine::Texture>(std::shared_ptr<engine::Texture>(), player->GetTexture()));
        }
        // The ratio is that of the texture area on show: a UV width of 0.5 and height of 1 give
        // 0.5. A height of 0 would divide by zero, so the fitter then keeps its ratio.
        const engine::Rect uv = display->UvRect();
        if (engine::AspectRatioFitter* fitter = _videoAspectFitter.Get(); fitter && uv.height != 0)
            fitter->SetAspectRatio(uv.width / uv.height);
    }
    if (core::LoadingSpinnerUI* spinner = _loadingSpinner.Get()) spinner->Hide();
    if (onShowVideo) onShowVideo();
}

// The subscription lasts until `Stop`, so errors during playback arrive here as well as loading
// errors.
void AvatarTandemoUI::DoVideoError(engine::VideoPlayer&, std::string message) {
    if (_errorHandler) _errorHandler("the collaboration video failed: " + message);
}

engine::Routine AvatarTandemoUI::RenderCR(std::vector<engine::Ref<engine::Camera>> cameras) {
    // The size is read once, when the routine starts, and fractions are cut: 540.5 becomes 540. A
    // later change of the camera's size does not resize the target.
    const engine::Rect pixels = cameras.front()->PixelRect();
    _target = std::make_shared<engine::RenderTexture>(static_cast<int>(pixels.width), static_cast<int>(pixels.height),
                                                      24, engine::TextureFormat::ARGB32);
    if (engine::RawImage* image = _screenRawImage.Get()) image->SetTexture(_target);
    if (engine::AspectRatioFitter* fitter = _screenAspectFitter.Get(); fitter && pixels.height > 0)
        fitter->SetAspectRatio(pixels.width / pixels.height);
    while (true) {
        co_await engine::WaitForEndOfFrame{};
        // Checked after every wait, because `ReleaseTarget` may have run in the meantime.
        if (!_target) co_return;
        for (const engine::Ref<engine::Camera>& ref : cameras) {
            engine::Camera* camera = ref.Get();
            if (!camera) continue;
            // The camera's own target is put back after the extra draw, so its normal output goes
            // where it did before. All cameras draw into the one target in list order.
            engine::RenderTexture* own = camera->GetTargetTexture();
            camera->SetTargetTexture(_target.get());
            camera->Render();
            camera->SetTargetTexture(own);
        }
    }
}

// Starts from the first rectangle, not from zero, which would pull the origin into the result.
// Corners (2, 3)-(4, 5) and (6, 1)-(7, 4) give (2, 1)-(7, 5).
engine::Rect AvatarTandemoUI::Union(const std::vector<engine::Rect>& rects) {
    if (rects.empty()) return {};
    float xMin = rects.front().XMin(), yMin = rects.front().YMin();
    float xMax = rects.front().XMax(), yMax = rects.front().YMax();
    for (const engine::Rect& r : rects) {
        xMin = std::min(xMin, r.XMin());
        yMin = std::min(yMin, r.YMin());
        xMax = std::max(xMax, r.XMax());
        yMax = std::max(yMax, r.YMax());
    }
    return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Two opposite corners describe the whole rectangle only while it is not rotated. A null transform
// gives an empty one.
engine::Rect AvatarTandemoUI::WorldRect(const engine::RectTransform* transform) {
    if (!transform) return {};
    std::array<engine::Vector3, 4> corners;
    transform->GetWorldCorners(corners);
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// Joins the live masks, expresses the result as fractions of the canvas and scales those to
// `width` and `height`. With no live mask or no canvas the result is an empty rectangle, which
// callers must expect.
engine::RectInt AvatarTandemoUI::FrameRect(int width, int height) const {
    std::vector<engine::Rect> masks;
    for (const engine::Ref<engine::AspectRatioFitter>& mask : _aspectMasks)
        if (engine::AspectRatioFitter* fitter = mask.Get())
            masks.push_back(WorldRect(dynamic_cast<const engine::RectTransform*>(fitter->GetTransform())));
    const engine::Canvas* canvas = _canvas.Get();
    if (masks.empty() || !canvas) return {};
    const engine::Rect u = Union(masks);
    const engine::Rect c = WorldRect(dynamic_cast<const engine::RectTransform*>(canvas->GetTransform()));
    // A canvas of no size has no frame to place the avatar in.
    if (c.width <= 0 || c.height <= 0) return {};
    auto normX = [&c](float p) { return std::clamp((p - c.XMin()) / c.width, 0.0f, 1.0f); };
    auto normY = [&c](float p) { return std::clamp((p - c.YMin()) / c.height, 0.0f, 1.0f); };
    // Clamping cuts off whatever reaches past the canvas. For a canvas from x = -5 to 5 and masks
    // from -7 to -1, x0 is 0 and x1 is 0.4, so a width of 1080 gives x = 0 and 432 pixels. The y
    // values count from the bottom edge.
    const float x0 = normX(u.XMin()), y0 = normY(u.YMin());
    const float x1 = normX(u.XMax()), y1 = normY(u.YMax());
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    auto scaled = [](float v, int size) {
        return static_cast<int32_t>(engine::compat::RoundHalfToEven(v * static_cast<float>(size)));
    };
    return {scaled(x0, width), scaled(y0, height), scaled(x1 - x0, width), scaled(y1 - y0, height)};
}

}  // namespace avatar
