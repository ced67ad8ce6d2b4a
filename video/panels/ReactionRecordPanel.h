#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "video/capture/RecordableCanvasScaler.h"
#include "video/widgets/ReactionRecordButton.h"
#include "video/widgets/SelfieCamera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/render/VideoPlayer.h"
#include "engine/core/Routine.h"
#include "video/data/ReactionRecordInfo.h"
#include "video/panels/ReactionRecordConfig.h"

namespace engine {
class MP4Recorder;
class RealtimeClock;
class RenderTexture;
}  // namespace engine

namespace video {

class FramePlayer;
class FrameRecorder;
class HookCameraInput;
class WebCamTextureInput;

// Turns a finished game video into a reaction video: plays it as a background, records a short
// selfie clip into memory, loops it forward and backward over the rewound background and
// records the whole composition to "Recording_Final.mp4". Skip makes the background itself the
// final video. The result goes out through `OnVideoRecorded`; the owner removes the panel.
class ReactionRecordPanel : public engine::Component {
public:
    static constexpr const char* FinalVideoName = "Recording_Final.mp4";

    ReactionRecordConfig config;
    engine::Ref<SelfieCamera> selfieCamera;
    engine::Ref<engine::VideoPlayer> backgroundVideoPlayer;
    engine::Ref<engine::RawImage> backgroundVideoPanel;
    // Only watched for errors and cleaned up; nothing here plays it.
    engine::Ref<engine::VideoPlayer> reactionVideoPlayer;
    engine::Ref<engine::RawImage> reactionVideoPlayerTexture;  // shows the boomerang
    engine::Ref<engine::SceneObject> videoBorder;
    engine::Ref<ReactionRecordButton> recordButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> redoButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> preparingText;
    engine::Ref<engine::Camera> reactionCamera;  // the one camera the composite records
    engine::Ref<engine::AspectRatioFitter> aspectRatioFitter;
    engine::Ref<RecordableCanvasScaler> canvasScaler;
    std::string LastViewVisited;  // handed back in the result

    engine::Delegate<void(const ReactionRecordInfo&)> OnVideoRecorded;

    ReactionRecordPanel() = default;
    // Configuration and references; running work stays with the original.
    ReactionRecordPanel(const ReactionRecordPanel& other);

    // The persistent-data folder + "Recording_Final.mp4": the result in every case.
    static std::string FinalVideoPath();
    // The composite's height: width / aspect, truncated, then rounded down to even.
    static int CompositeHeight(int width, float aspect);

    // Plays the background video at `path` and, once it plays, starts the selfie camera.
    void StartCapture(const std::string& path);
    // Bound to the record button's press: records the selfie for the button's duration.
    void RecordSelfieCamera();
    void OnRedoButtonClicked();
    void OnSkipButtonClicked();
    void OnNextButtonClicked();
    void RedoReaction() { OnRedoButtonClicked(); }
    // Hides the selfie camera, both video players, the border and the three buttons.
    void HideUI();
    void SendFinalVideo(bool hasReaction);

    // The error box for 2 s; a playback error then returns to the map view, a recording error
    // stays on the panel.
    void ShowErrorMessageBox(bool returnToMap = true);

    int ClipCount() const { return _clipCount; }
    // True from the end of a selfie clip until the composite is in place (or failed).
    bool IsComposing() const { return _composing; }
    FramePlayer* ReactionFramePlayer() const { return _reactionFramePlayer.get(); }
    engine::MP4Recorder* Recorder() const { return _recorder.get(); }

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    engine::Routine BackgroundVideoCR(std::string path);
    engine::Routine SelfieStartCR();
    engine::Routine RecordSelfieCR();
    engine::Routine CompositeCR(std::shared_ptr<FrameRecorder> frames);
    engine::Routine ErrorBoxCR();
    void OnSelfieCameraStarted();
    void OnSelfieCameraRecorded(std::shared_ptr<FrameRecorder> frames);
    void OnCompositeWritten(const std::string& path);
    void OnCompositeFailed();
    void OnBackgroundVideoError(engine::VideoPlayer& player, std::string message);
    void OnReactionVideoError(engine::VideoPlayer& player, std::string message);
    void ShowErrorMessageBoxDone();
    void HideErrorMessageBox();
    void HideErrorMessageBoxDone();
    // Stops the composite encoder without keeping its file; a finish in flight keeps nothing.
    void DiscardComposite();
    void SendAnalytics(const char* button);

    std::shared_ptr<engine::MP4Recorder> _recorder;
    std::shared_ptr<engine::RealtimeClock> _compositeClock;
    std::shared_ptr<engine::RenderTexture> _backgroundTexture;
    std::shared_ptr<HookCameraInput> _cameraInput;
    std::shared_ptr<FramePlayer> _reactionFramePlayer;
    int _clipCount = 0;
    engine::Ref<core::MessageBoxUI> _messageBoxUI;
    std::string _videoError;
    engine::RoutineHandle _composition;
    bool _composing = false;
    int _compositeRun = 0;  // which composite a finishing encoder belongs to
    bool _recordingSelfie = false;
};

}  // namespace video
