#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "video/panels/AutomaticRecordConfig.h"

namespace engine {
class AudioInput;
class Camera;
class CameraInput;
class MP4Recorder;
class RealtimeClock;
}  // namespace engine

namespace video {

// Records a whole game from a camera in the background, optionally with the microphone, while
// gameplay marks notable moments with a rating. When the game ends it cuts a highlight of the
// best-rated moments (on a worker thread) and hands its path on. A small status button lets the
// player interrupt.
class AutomaticRecordPanel : public engine::Component {
public:
    struct NotableEvent {
        int Rating = 0;
        float StartTime = 0;  // seconds from the start of the recording
        float Duration = 0;   // seconds
        friend bool operator==(const NotableEvent&, const NotableEvent&) = default;
    };
    // The highlight's path, or none when recording or cutting failed.
    using FinishedCallback = engine::Delegate<void(const std::optional<std::string>&)>;

    // How long a microphone that delivers nothing is waited for (real time).
    static constexpr float MicrophoneWaitSeconds = 1;

    AutomaticRecordConfig config;
    engine::Ref<engine::Button> screenRecordStatusButton;
    bool recordMicrophone = false;
    engine::Ref<engine::AudioSource> microphoneSource;

    engine::Delegate<void()> OnRecordingInterrupted;

    AutomaticRecordPanel() = default;
    // Configuration and references; running work stays with the original.
    AutomaticRecordPanel(const AutomaticRecordPanel& other);

    // The windows of the highlight, in play order: the best-rated events filling `finalDuration`
    // (ties keep their order of addition), topped up with the recording's last seconds; or, with
    // no events or a recording no longer than `finalDuration`, the recording's last seconds.
    static std::vector<NotableEvent> ChooseWindows(const std::vector<NotableEvent>& events, float finalDuration,
                                                   float gameVideoDuration);
    // width / aspect, truncated, then rounded up to even.
    static int VideoHeight(int width, float aspect);

    void StartRecording(engine::Camera* camera);
    // Finishes the recording and cuts the highlight; `callback` (may be unset) gets its path, or
    // none after a failure. Without a callback the highlight is deleted.
    void StopRecording(FinishedCallback callback = {});
    void AddNotableEvent(int rating, int timeBefore, int timeAfter);
    // Cuts the highlight from the game recording at `path` (which is deleted afterwards). Faults
    // when the recording cannot be read or the highlight cannot be written.
    engine::Task<std::string> CreateNotableEventsVideo(const std::string& path);
    void DoScreenRecordButtonPressed();
    // The error box for 2 s; it navigates nowhere.
    void ShowErrorMessageBox();

    bool IsRecording() const { return static_cast<bool>(_videoRecorder); }
    // Set by the first recording and kept after it stops.
    engine::RealtimeClock* RecordingClock() const { return _recordingClock.get(); }
    float GameVideoDuration() const { return _gameVideoDuration; }
    const std::vector<NotableEvent>& NotableEvents() const { return _notableEvents; }
    engine::MP4Recorder* VideoRecorder() const { return _videoRecorder.get(); }
    bool HasMicrophoneInput() const { return static_cast<bool>(_micInput); }

    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    engine::Routine StartMicrophoneCR();
    engine::Routine ShowRecordButtonCR();
    void StopMicrophone();

    std::shared_ptr<engine::MP4Recorder> _videoRecorder;
    std::shared_ptr<engine::CameraInput> _cameraInput;
    std::shared_ptr<engine::AudioInput> _micInput;
    std::vector<NotableEvent> _notableEvents;
    engine::Ref<core::MessageBoxUI> _messageBoxUI;
    std::string _recordingError;
    std::shared_ptr<engine::RealtimeClock> _recordingClock;
    float _gameVideoDuration = 0;
    engine::RoutineHandle _showButton;
    engine::RoutineHandle _microphone;
};

}  // namespace video
