#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "video/player/VideoController.h"

namespace engine {
class RawImage;
class VideoClip;
}  // namespace engine

namespace devtools {

// Test component: plays a clip into a render texture shown on a raw image and drives the video
// controller by keyboard (L load, Space play, P pause, R resume, S stop, A seek to 1 s, Z flip
// looping, X fade the audio out, C in). Every controller callback logs the game time and its name.
class VideoExample : public engine::Component {
public:
    static constexpr const char* SceneName = "VideoExample";
    // The test scene that holds one, for gamelayer-host's open-scene.
    static void RegisterScene();

    // Scene settings.
    std::shared_ptr<engine::VideoClip> videoClip;
    engine::Ref<engine::RawImage> image;

    video::VideoController* Video() const { return video.Get(); }
    const std::shared_ptr<video::VideoController::Parameters>& Parameters() const { return parameters; }

    void WhenStarted() override;
    void EachFrame() override;

private:
    void DoLoad(video::VideoController&);
    void DoLoadDone(video::VideoController&);
    void DoPlay(video::VideoController&);
    void DoPlayDone(video::VideoController&);
    void DoPause(video::VideoController&);
    void DoResume(video::VideoController&);
    void DoStop(video::VideoController&);
    void DoLoop(video::VideoController&);
    static void LogWithTime(const char* what);

    std::shared_ptr<video::VideoController::Parameters> parameters;
    engine::Ref<video::VideoController> video;
};

}  // namespace devtools
