/*
 * Records a game to a temporary MP4 and cuts a short highlight from it. Camera and optional
 * microphone inputs feed one encoder, and the clock they share also places notable events in the
 * recording. StopRecording shuts the inputs, finishes the file and passes it to
 * CreateNotableEventsVideo, which picks the windows and has ClipJoiner write them to a second
 * encoder. The steps after stopping are task continuations that reach the panel through a Ref,
 * because it may be destroyed meanwhile. The game recording is deleted once the cut ends, whether
 * it worked or not.
 */
#include "video/panels/AutomaticRecordPanel.h"

#include <algorithm>
#include <cstdlib>

#include "backend/web/BackendServices.h"
#include "core/FindInScenes.h"
#include "core/IAppController.h"
#include "core/ui/legacy/LoadingAnimation.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioInput.h"
#include "engine/media/CameraInput.h"
#include "engine/media/FixedIntervalClock.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/media/MP4Recorder.h"
#include "engine/media/RealtimeClock.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "host/localization/LocTranslations.h"
#include "video/panels/ClipJoiner.h"
#include "video/panels/RecordingFiles.h"

namespace video {

namespace {
// An integer, so dividing a timestamp by it truncates to whole seconds: 7,900,000,000 ns gives 7.
constexpr int64_t kNanosPerSecond = 1000000000;

// Null when a link of the chain is missing, so callers check the result.
core::MessageBoxUI* AppMessageBox() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IPromptManagerUI* prompts = app ? app->GetUIPromptManager() : nullptr;
    return prompts ? prompts->GetMessageBoxUI() : nullptr;
}
}  // namespace

// Recorder, inputs, clock, events and routine handles start empty, so two panels never share an
// encoder. The message box and error text are left out too; WhenStarted sets them. A new
// configuration field must be added to this list by hand.
AutomaticRecordPanel::AutomaticRecordPanel(const AutomaticRecordPanel& other)
    : engine::Component(other),
      config(other.config),
      screenRecordStatusButton(other.screenRecordStatusButton),
      recordMicrophone(other.recordMicrophone),
      microphoneSource(other.microphoneSource),
      OnRecordingInterrupted(other.OnRecordingInterrupted) {}

int AutomaticRecordPanel::VideoHeight(int width, float aspect) {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(aspect > 0)) return 0;
    // For width 720 and aspect 2.2: 327.27 is truncated to 327, which is odd, so the result is
    // 328.
    const int h = static_cast<int>(static_cast<float>(width) / aspect);
    return h + (h % 2);
}

// With F = 7 and G = 60, take event A (rating 5, start 10, 4 s) and event B (rating 3, start 30, 5
// s). A fits and sum becomes 4; B would make 9, so only its first 3 seconds are taken and the
// highlight is full. The order is by rating, not by time in the game.
std::vector<AutomaticRecordPanel::NotableEvent> AutomaticRecordPanel::ChooseWindows(
    const std::vector<NotableEvent>& events, float finalDuration, float gameVideoDuration) {
    std::vector<NotableEvent> windows;
    const float F = finalDuration;
    const float G = gameVideoDuration;
    if (!events.empty() && G > F) {
        std::vector<NotableEvent> ordered = events;
        // The comparison must stay strict: with >= equal ratings would each come before the other,
        // which std::stable_sort does not allow.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const NotableEvent& a, const NotableEvent& b) { return a.Rating > b.Rating; });
        float sum = 0;
        for (const NotableEvent& e : ordered) {
            if (sum + e.Duration <= F) {
                windows.push_back(e);
                sum += e.Duration;
                continue;
            }
            // The first event that does not fit is shortened to the whole seconds left and ends
            // the search; shorter events further down are not tried.
            const int c = static_cast<int>(F - sum);
            if (c >= 1) {
                windows.push_back({e.Rating, e.StartTime, static_cast<float>(c)});
                sum += static_cast<float>(c);
            }
            break;
        }
        // With event A alone, sum is 4, so gap is 3 and the added window starts at 60 - 3 = 57.
        if (sum < F && !windows.empty()) {
            const int gap = static_cast<int>(F - sum);
            const int g = static_cast<int>(G);
            windows.push_back({0, static_cast<float>(std::clamp(g - gap, 0, g)), static_cast<float>(gap)});
        }
        return windows;
    }
    const int g = static_cast<int>(G);
    // F = 7 gives start 53 for a 60 s recording and 0 for a 5 s one, where 5 - 7 is clamped.
    const int start = std::clamp(g - static_cast<int>(F), 0, g);
    // A recording of less than one second has g = 0, equal to start, and yields no window.
    if (start != g) windows.push_back({1, static_cast<float>(start), static_cast<float>(g)});
    return windows;
}

// The button stays hidden until ShowRecordButtonCR brings it up during a recording.
void AutomaticRecordPanel::WhenStarted() {
    if (engine::Button* button = screenRecordStatusButton.Get()) {
        button->GetSceneObject()->SetActive(false);
        button->onClick += engine::Bind(this, &AutomaticRecordPanel::DoScreenRecordButtonPressed);
    }
    _messageBoxUI = AppMessageBox();
    _recordingError = host::LocTranslations::GetTranslation("RECORDING_ERROR", "error creating video");
}

// Returns at once when nothing is being recorded. Otherwise no callback is passed, so no loading
// animation starts and the resulting file is deleted.
void AutomaticRecordPanel::WhenDestroyed() { StopRecording(); }

void AutomaticRecordPanel::StartRecording(engine::Camera* camera) {
    // The recorder doubles as the busy flag. It is released only when the file is finished, so a
    // new start is also refused while the last recording is still being written.
    if (_videoRecorder) {
        engine::Debug::LogWarning("ScreenRecordManager: Already recording!");
        return;
    }
    if (!camera) {
        engine::Debug::LogError("AutomaticRecordPanel: no camera to record");
        return;
    }
    _recordingClock = std::make_shared<engine::RealtimeClock>();
    const int height = VideoHeight(config.RecordedVideoWidth, camera->Aspect());
    // Both stay 0 without the microphone. With it they are fixed now, before it is known to
    // deliver, because the encoder takes its audio format when it is made.
    int sampleRate = 0;
    int channels = 0;
    if (recordMicrophone) {
        sampleRate = engine::AudioSettings::OutputSampleRate();
        // The true channel count of the output, which is what the audio input delivers.
        channels = engine::AudioSettings::Channels(engine::AudioSettings::SpeakerMode());
    }
    _videoRecorder = std::make_shared<engine::MP4Recorder>(config.RecordedVideoWidth, height, config.RecordedVideoFPS,
                                                           sampleRate, channels, config.VideoBitRate, 3);
    // Inputs are built on the recorder and the clock, so those two must exist first; the
    // microphone routine relies on them as well.
    _cameraInput = std::make_shared<engine::CameraInput>(*_videoRecorder, *_recordingClock, camera);
    if (recordMicrophone) _microphone = StartRoutine(StartMicrophoneCR());
    _showButton = StartRoutine(ShowRecordButtonCR());
    // Events of an earlier recording were placed by another clock and mean nothing in this one.
    _notableEvents.clear();
}

// Runs beside the video: whenever a step fails it simply ends, and the recording goes on without
// sound.
engine::Routine AutomaticRecordPanel::StartMicrophoneCR() {
    engine::AudioSource* source = microphoneSource.Get();
    std::shared_ptr<engine::AudioClip> clip = engine::Microphone::Start("", true, 60, 48000);
    if (!source || !clip) {
        engine::Debug::LogWarning("AutomaticRecordPanel: no microphone; recording without sound");
        co_return;
    }
    source->SetClip(clip);
    // A microphone that never delivers must not hold the recording up.
    const double until = engine::Time::RealtimeSinceStartup() + MicrophoneWaitSeconds;
    co_await engine::WaitUntil([until] {
        return engine::Microphone::GetPosition("") >= 1 || engine::Time::RealtimeSinceStartup() >= until;
    });
    // Things may have changed during the wait: the source is fetched again and the recorder
    // checked, as the recording may have stopped.
    source = microphoneSource.Get();
    if (!source || !_videoRecorder) co_return;
    if (engine::Microphone::GetPosition("") < 1) {
        engine::Debug::LogWarning("AutomaticRecordPanel: the microphone delivered nothing; recording without sound");
        co_return;
    }
    // Playback starts where the microphone is now. From sample 0 the sound would lag by as much as
    // was captured during the wait.
    source->SetTimeSamples(engine::Microphone::GetPosition(""));
    source->SetLoop(true);
    source->Play();
    _micInput = std::make_shared<engine::AudioInput>(*_videoRecorder, *_recordingClock, *source, true);
}

// The handle is kept in _showButton so that StopRecording can cancel the wait; otherwise the
// button could appear after a recording shorter than a second.
engine::Routine AutomaticRecordPanel::ShowRecordButtonCR() {
    co_await engine::WaitForSeconds{1};
    if (engine::Button* button = screenRecordStatusButton.Get()) button->GetSceneObject()->SetActive(true);
}

// Signs are ignored and time counts in whole seconds. At 20.9 s with 5 before and 3 after, now is
// 20, start is 15 and the duration is 8. A start before the recording is moved to 0, and an event
// of no length is dropped.
void AutomaticRecordPanel::AddNotableEvent(int rating, int timeBefore, int timeAfter) {
    if (!_recordingClock) return;
    const int before = std::abs(timeBefore);
    const int after = std::abs(timeAfter);
    const int now = static_cast<int>(_recordingClock->Timestamp() / kNanosPerSecond);
    const int start = std::clamp(now - before, 0, now);
    if (before + after < 1) return;
    _notableEvents.push_back({rating, static_cast<float>(start), static_cast<float>(before + after)});
}

// Only hides the button and tells the listeners; the recording runs on until someone calls
// StopRecording.
void AutomaticRecordPanel::DoScreenRecordButtonPressed() {
    if (engine::Button* button = screenRecordStatusButton.Get()) button->GetSceneObject()->SetActive(false);
    if (OnRecordingInterrupted) OnRecordingInterrupted();
}

void AutomaticRecordPanel::StopMicrophone() {
    // The routine is stopped first, or it could still start playback and create a new input after
    // the clean-up below.
    if (_microphone) StopRoutine(_microphone);
    _microphone = {};
    engine::Microphone::End("");
    if (engine::AudioSource* source = microphoneSource.Get()) source->Stop();
    if (_micInput) _micInput->Dispose();
    _micInput.reset();
}

void AutomaticRecordPanel::StopRecording(FinishedCallback callback) {
    // The camera input is released below, so a second call returns here while the first is still
    // finishing, and its callback is not called.
    if (!_videoRecorder || !_cameraInput) return;
    if (callback)
        if (core::LoadingAnimation* loading = core::FindFirstInLoadedScenes<core::LoadingAnimation>())
            loading->StartAnimation("");
    if (_showButton) StopRoutine(_showButton);
    _showButton = {};
    if (engine::Button* button = screenRecordStatusButton.Get()) button->GetSceneObject()->SetActive(false);
    // Read before the file is finished, so that time is not counted. Truncation keeps the length
    // within the recording: 61.8 s gives 61.
    _gameVideoDuration = _recordingClock ? static_cast<float>(_recordingClock->Timestamp() / kNanosPerSecond) : 0;
    // The inputs are shut before FinishWriting so that they commit nothing to a file being closed.
    _cameraInput->Dispose();
    _cameraInput.reset();
    if (recordMicrophone) StopMicrophone();

    // The work in flight owns its encoder; once this panel is gone it only deletes what it made.
    engine::Ref<AutomaticRecordPanel> self(this);
    std::shared_ptr<engine::MP4Recorder> recorder = _videoRecorder;
    recorder->FinishWriting().ContinueWith([self, recorder, callback](const engine::Task<std::string>& finished) {
        AutomaticRecordPanel* panel = self.Get();
        if (!finished.IsCompletedSuccessfully()) {
            engine::Debug::LogError("AutomaticRecordPanel: the recording failed: " + finished.ErrorMessage());
            if (!panel) return;
            panel->_videoRecorder.reset();
            panel->ShowErrorMessageBox();
            // Called last, because the handler may remove this panel, as RecordersManager does.
            if (callback) callback(std::nullopt);
            return;
        }
        const std::string gameVideo = finished.Result();
        if (!panel) {
            RecordingFiles::DeleteIfExists(gameVideo);
            return;
        }
        // From here IsRecording is false and a new recording may start. The cut is not disturbed
        // by that, since its windows are copied out of _notableEvents before
        // CreateNotableEventsVideo returns.
        panel->_videoRecorder.reset();
        panel->CreateNotableEventsVideo(gameVideo).ContinueWith([self, callback](const engine::Task<std::string>& cut) {
            AutomaticRecordPanel* panel = self.Get();
            if (!cut.IsCompletedSuccessfully()) {
                engine::Debug::LogError("AutomaticRecordPanel: cutting the highlight failed: " + cut.ErrorMessage());
                if (!panel) return;
                panel->ShowErrorMessageBox();
                if (callback) callback(std::nullopt);
                return;
            }
            // Nobody is left to take the highlight, so its file must not stay behind.
            if (!panel || !callback) {
                RecordingFiles::DeleteIfExists(cut.Result());
                return;
            }
            callback(cut.Result());
        });
    });
}

engine::Task<std::string> AutomaticRecordPanel::CreateNotableEventsVideo(const std::string& path) {
    // The chosen windows replace the raw events, so NotableEvents() gives the highlight's windows
    // afterwards.
    _notableEvents = ChooseWindows(_notableEvents, config.FinalVideoDuration, _gameVideoDuration);
    auto reader = std::make_shared<engine::MP4FrameReader>(path);
    // A separate completion source lets the returned task complete only after the game recording
    // has been deleted.
    auto source = std::make_shared<engine::TaskCompletionSource<std::string>>();
    engine::Task<std::string> result = source->GetTask();
    if (!reader->IsOpen()) {
        RecordingFiles::DeleteIfExists(path);
        source->TrySetError("Could not read the game recording");
        return result;
    }
    const engine::Vector2Int size = reader->FrameSize();
    // The highlight keeps the recording's size and has no sound, as sample rate and channels are
    // 0. Encoder and clock get the same truncated frame rate, so they agree.
    auto encoder = std::make_shared<engine::MP4Recorder>(size.x, size.y, static_cast<int>(reader->FrameRate()), 0, 0,
                                                         config.VideoBitRate, 3);
    auto clock = std::make_shared<engine::FixedIntervalClock>(static_cast<int>(reader->FrameRate()));
    std::vector<ClipJoiner::Window> windows;
    // All windows share one reader and keep the order ChooseWindows gave them.
    for (const NotableEvent& e : _notableEvents) windows.push_back({reader, e.StartTime, e.Duration});
    ClipJoiner::Run(std::move(windows), std::move(encoder), std::move(clock))
        .ContinueWith([source, path](const engine::Task<std::string>& cut) {
            RecordingFiles::DeleteIfExists(path);
            if (cut.IsCompletedSuccessfully())
                source->TrySetResult(cut.Result());
            else
                source->TrySetError(cut.ErrorMessage());
        });
    return result;
}

void AutomaticRecordPanel::ShowErrorMessageBox() {
    core::MessageBoxUI* box = _messageBoxUI.Get();
    // The box found at start may be missing or destroyed by now, so it is looked up once more.
    // Without one the error is only in the log.
    if (!box) box = AppMessageBox();
    if (!box) return;
    core::MessageBoxUI::Parameters parameters;
    // The text is empty until WhenStarted has run, hence the fallback.
    parameters.message = _recordingError.empty() ? "error creating video" : _recordingError;
    parameters.flagBackgroundVisible = true;
    parameters.flagContinueButtonVisible = false;
    // The box closes itself, so it goes away even when its panel is removed meanwhile; a
    // recording error navigates nowhere.
    parameters.TimeToAutoDismiss = 2;
    box->SetParameters(parameters);
    box->ShowTween();
}

}  // namespace video
