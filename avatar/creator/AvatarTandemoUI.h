#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"

namespace engine {
class AspectRatioFitter;
class Camera;
class Canvas;
class RawImage;
class RectTransform;
class RenderTexture;
class VideoPlayer;
}  // namespace engine

namespace core {
class LoadingSpinnerUI;
}

namespace host {
class LocString;
}

namespace avatar {

// The collaboration screen: another user's video plays beside the avatar, whose cameras are
// rendered each frame into an image on this screen's canvas, so that `_camera` records both as
// one frame. `FrameRect` tells where the avatar lies in that frame.
class AvatarTandemoUI : public engine::Component {
public:
    static constexpr float Aspect = 0.4f;  // width / height of an avatar area

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Canvas> _canvas;
    std::vector<engine::Ref<engine::AspectRatioFitter>> _aspectMasks;
    engine::Ref<engine::VideoPlayer> _mediaPlayer;
    engine::Ref<engine::RawImage> _displayUGUI;
    engine::Ref<engine::AspectRatioFitter> _videoAspectFitter;
    engine::Ref<core::LoadingSpinnerUI> _loadingSpinner;
    engine::Ref<engine::RawImage> _screenRawImage;
    engine::Ref<engine::AspectRatioFitter> _screenAspectFitter;

    AvatarTandemoUI();
    AvatarTandemoUI(const AvatarTandemoUI& other);
    ~AvatarTandemoUI() override;

    engine::Camera* Camera() const;
    engine::RenderTexture* Target() const { return _target.get(); }
    bool IsRendering() const { return static_cast<bool>(_renderLoop); }

    void Setup();
    void Cleanup();
    void Render(const std::string& url, const std::vector<engine::Camera*>& cameras,
                engine::Delegate<void()> onShowVideo, engine::Delegate<void(const std::string&)> onVideoError);
    void Stop();
    engine::RectInt FrameRect(int width, int height) const;
    void UpdateAspectMasks();

    // The smallest rectangle holding them all; an empty list gives (0, 0, 0, 0).
    static engine::Rect Union(const std::vector<engine::Rect>& rects);
    // From world corner 0 (bottom left) to corner 2 (top right), x and y.
    static engine::Rect WorldRect(const engine::RectTransform* transform);

    void WhenDestroyed() override;

private:
    engine::Routine VideoCR(std::string url, engine::Delegate<void()> onShowVideo,
                            engine::Delegate<void(const std::string&)> onVideoError);
    engine::Routine RenderCR(std::vector<engine::Ref<engine::Camera>> cameras);
    void DoVideoError(engine::VideoPlayer& player, std::string message);
    void ReleaseTarget();

    engine::RoutineHandle _renderLoop;
    engine::RoutineHandle _videoLoop;
    std::shared_ptr<engine::RenderTexture> _target;
    std::shared_ptr<host::LocString> _loadingMessage;
    engine::Delegate<void(const std::string&)> _errorHandler;
};

}  // namespace avatar
