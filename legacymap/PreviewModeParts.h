#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RawImage;
class Transform;
class VideoPlayer;
}  // namespace engine
namespace core {
class CanvasFader;
}

namespace legacymap {

// The guest preview of the legacy game: a preview video over the game, and the sign-up button
// that asks the host for its log-in panel. While the video plays the back key exits the game.
// A player error ends the routine with nothing shown; a later ShowVideo tries again.
class PreviewModeParts : public engine::Component {
public:
    static constexpr const char* StreamingAssetsMarker = "[StreamingAssets]";

    // The parts under `parent`: the full-screen video (faded out, the guest trailer of the
    // streaming assets) with the sign-up button over it, wired to OnClickToSignup.
    static PreviewModeParts* Create(engine::Transform* parent);

    PreviewModeParts();
    PreviewModeParts(const PreviewModeParts& other);
    ~PreviewModeParts() override;

    // Set on the scene object.
    engine::Ref<engine::VideoPlayer> Player;

    void ShowVideo();
    void StopShowVideo();
    void OnClickToSignup();
    bool IsShowingVideo() const { return crShowVideo.IsRunning(); }

    void WhenStarted() override;
    void WhenDisabled() override;

    // The URL with the marker replaced by the streaming-assets folder, as an absolute file URI
    // (an http(s) address stays as it is).
    static std::string ResolveUrl(const std::string& url);

private:
    engine::Routine ShowVideoCR();
    void OnPlayerError(engine::VideoPlayer& player, std::string message);

    engine::Ref<core::CanvasFader> fader;
    engine::Ref<engine::RawImage> rawImage;
    engine::RoutineHandle crShowVideo;
    bool _playerFailed = false;
};

}  // namespace legacymap
