#pragma once
#include <memory>
#include <string>
#include <vector>

#include "avatar/creator/AvatarRecordConfig.h"
#include "avatar/creator/AvatarTutorialAnalytics.h"
#include "core/ui/scenes/SceneUI.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class AudioInput;
class Camera;
class IMediaRecorder;
class MP4Recorder;
class RealtimeClock;
class Texture;
}  // namespace engine

namespace core {
class MessageBoxUI;
}

namespace location {
class ARDragger;
}

namespace tutorials {
class TutorialElement;
class TutorialRenderer;
}  // namespace tutorials

namespace video {
class ReactionRecordButton;
class WatermarkCameraInput;
}  // namespace video

namespace avatar {

class AvatarAnimationSelectorUI;
class AvatarBackground;
class AvatarBackgroundPreset2D;
class AvatarCaptureBackgroundUI;
class AvatarCollection;
class AvatarDataManager;
class AvatarTandemoUI;
class AvatarWardrobe;

// The record screen: the player picks an animation and a background and records a clip of fixed
// length from the avatar cameras, with a watermark and the game's own sound, into
// "Recording_Avatar.mp4". The screen sends nothing itself: every action leaves it as an event.
class AvatarRecordUI : public core::SceneUI {
public:
    static constexpr const char* RecordingName = "Recording_Avatar.mp4";

    struct RecordingInfo {
        std::string path;
        engine::RectInt tandemoRect;  // origin bottom-left; all 0 without a collaboration
    };

    Zarvo::Core::AvatarRecordConfig _recordingConfig;
    std::vector<engine::Ref<engine::Camera>> _recordingCameras;
    std::vector<engine::Ref<engine::Camera>> _arRecordingCameras;
    engine::Ref<AvatarTandemoUI> _avatarTandemo;
    engine::Ref<engine::SceneObject> _recordPanel;
    engine::Ref<AvatarWardrobe> _avatarWardrobe;
    engine::Ref<AvatarAnimationSelectorUI> _avatarAnimationSelectorUI;
    engine::Ref<AvatarBackground> _avatarBackground;
    engine::Ref<AvatarCaptureBackgroundUI> _avatarCaptureBackgroundUI;
    engine::Ref<location::ARDragger> _arDragger;
    engine::Ref<video::ReactionRecordButton> _buttonRecord;
    engine::Ref<engine::Button> _buttonSkip;
    engine::Ref<engine::Text> _textSkip;
    engine::Ref<engine::Button> _buttonBack;
    engine::Ref<engine::Button> _buttonCaptureBackground;
    engine::Ref<engine::Button> _buttonNextBackground;
    engine::Ref<engine::Button> _buttonPrevBackground;
    std::shared_ptr<engine::Texture> _watermark;
    engine::Vector2 _watermarkPosition{0.5f, 0.5f};
    float _watermarkScale = 0.1f;
    engine::Ref<tutorials::TutorialRenderer> _tutorialRenderer;
    std::vector<engine::Ref<tutorials::TutorialElement>> _arTutorial;
    std::vector<engine::Ref<tutorials::TutorialElement>> _nonArTutorial;
    bool recordAR = false;

    engine::Delegate<void()> OnBack;
    engine::Delegate<void()> OnSkip;
    engine::Delegate<void()> OnTandemoError;
    engine::Delegate<void()> OnRedo;
    engine::Delegate<void(const RecordingInfo&)> OnRecord;
    engine::Delegate<void(int)> OnCustomBackgroundStart;
    engine::Delegate<void(int)> OnCustomBackgroundBack;
    engine::Delegate<void(int)> OnCustomBackgroundCapture;
    engine::Delegate<void(int)> OnCustomBackgroundDelete;
    engine::Delegate<void(int)> OnCustomBackgroundConfirm;
    engine::Delegate<void(const std::string&, const std::string&)> OnSelectBackground;
    engine::Delegate<void(const std::string&)> OnSelectAnimation;
    engine::Delegate<void(const AvatarTutorialAnalytics&)> OnTutorialPageClosed;
    engine::Delegate<void(const std::string&)> OnCameraError;

    AvatarRecordUI();
    AvatarRecordUI(const AvatarRecordUI& other);
    ~AvatarRecordUI() override;

    // The recorded frame's height for a frame `width` wide on this screen: width x screen height /
    // screen width in single precision, truncated, then rounded down to even. 0 for a screen
    // without width.
    static int FrameHeight(int width, int screenWidth, int screenHeight);

    void SetAvatarCollection(std::shared_ptr<AvatarCollection> collection);
    void Setup() override;
    void Cleanup() override;
    void Enter(engine::Delegate<void()> callback) override;

    void GoBack();
    void UpdateBackgroundButtons();
    void AddRecordedAnimationId(const std::string& id);
    void ClearRecordedAnimationIds();
    void SetupTandemo();

    void DoClickRecord();
    void DoClickSkip();
    void DoClickBack();
    void DoClickRedo();
    void DoClickAnimation(const std::string& id);
    void DoClickNextBackground();
    void DoClickPrevBackground();
    void DoClickCaptureBackground();
    void DoClickCapturBackgroundBack(int count);
    void DoClickCapturBackgroundCapture(int count);
    void DoClickCapturBackgroundDelete(int count);
    void DoClickCapturBackgroundConfirm(AvatarBackgroundPreset2D* preset, int count);
    void DoCameraError(const std::string& message);
    void DoTandemoVideoStarted();
    void DoShowTandemoVideoError(const std::string& message);
    void DoShowTutorialElement(tutorials::TutorialElement* element);
    void DoExitRecordTutorial(bool completed);
    // Called with the number of animation tiles whose snapshot is ready.
    void EnterRecordTutorial(int readyTiles);
    void CancelRecording();

    bool IsRecording() const { return _isRecording; }
    bool IsRecordPanelActive() const;
    const std::vector<std::string>& RecordedAnimationIds() const { return _recordedAnimationsId; }
    std::string BackgroundId() const;
    const std::string& LastSelectedAnimationId() const { return _lastSelectedAnimationId; }
    // The recorder of the running recording; null while idle.
    engine::MP4Recorder* Recorder() const { return _recorder.get(); }

private:
    void SetupButtons();
    void ShowRecordPanel();
    void StartTandemo();
    void DoRecordEnded();
    void DoCloseVideoErrorMessageBoxUI();
    void ReleaseRecordButtonEnd();
    void DisposeInputs();
    // Finishes `recorder` under `RecordingName` once every earlier finish of this screen is done,
    // so two recordings never rename over each other out of order.
    engine::Task<std::string> FinishInOrder(std::shared_ptr<engine::MP4Recorder> recorder);
    engine::Routine StopRecordCR();
    std::vector<engine::Camera*> CurrentCameras() const;
    std::vector<tutorials::TutorialElement*> Tutorial() const;
    AvatarDataManager* _avatarDataManager() const;
    core::MessageBoxUI* _messageBoxUI() const;

    std::shared_ptr<AvatarCollection> _avatarCollection;
    std::vector<std::string> _recordedAnimationsId;
    bool _isRecording = false;
    std::string _lastSelectedAnimationId;
    engine::compat::DateTime _tutorialStartTime;
    engine::RectInt _tandemoRect;
    std::shared_ptr<engine::RealtimeClock> _clock;
    std::shared_ptr<video::WatermarkCameraInput> _cameraInput;
    std::shared_ptr<engine::AudioInput> _audioInput;
    std::shared_ptr<engine::MP4Recorder> _recorder;
    engine::RoutineHandle _crRecord;
    engine::Task<std::string> _finishing;  // the newest finish of this screen
};

}  // namespace avatar
