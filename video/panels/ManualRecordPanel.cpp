/*
 * Runs the cycle of recording, undoing and handing over clips. A press builds a recorder and
 * camera input and starts a per-frame progress routine; the release starts a second routine that
 * finishes the file and pushes a clip on the stack. Undo pops that stack, and next turns what is
 * left into one file and calls the edit-screen delegate. The button's state drives the progress
 * routine and the other buttons, while the saving and joining flags keep the slow steps from being
 * started twice.
 */
#include "video/panels/ManualRecordPanel.h"

#include <cmath>
#include <cstdio>

#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/UserData.h"
#include "core/FindInScenes.h"
#include "core/ui/legacy/LoadingAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/media/CameraInput.h"
#include "engine/media/FixedIntervalClock.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/media/MP4Recorder.h"
#include "engine/media/RealtimeClock.h"
#include "engine/render/Camera.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/TappedButtonInJournalVideoPayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/localization/ScriptLocalization.h"
#include "video/panels/ClipJoiner.h"
#include "video/panels/ManualRecordButton.h"
#include "video/panels/RecordingFiles.h"

namespace video {

namespace {
using State = ManualRecordButton::ButtonState;

float Now() { return static_cast<float>(engine::Time::GameTime()); }

void SetLabel(engine::Component* owner, const std::string& text) {
    if (!owner) return;
    if (engine::Text* label = owner->GetSceneObject()->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

void SetShown(engine::Component* c, bool shown) {
    if (c) c->GetSceneObject()->SetActive(shown);
}
}  // namespace

ManualRecordPanel::ManualRecordPanel(const ManualRecordPanel& other)
    : engine::Component(other),
      config(other.config),
      undoButton(other.undoButton),
      nextButton(other.nextButton),
      recordButton(other.recordButton),
      fillBar(other.fillBar),
      fillBarSeparatorTemplate(other.fillBarSeparatorTemplate),
      totalRecordingTimeText(other.totalRecordingTimeText),
      RecordingCamera(other.RecordingCamera),
      CollectibleId(other.CollectibleId),
      OnGoToEditScreenButtonPressed(other.OnGoToEditScreenButtonPressed) {}

std::string ManualRecordPanel::GameVideoPath() { return RecordingFiles::InPersistentData(GameVideoName); }

// The negated test also catches NaN, and such aspects give 0. Width 720 at aspect 0.46 gives
// 1565.2, cut to 1565 and raised to 1566, because video encoders commonly need even sizes.
int ManualRecordPanel::VideoHeight(int width, float aspect) {
    if (!(aspect > 0)) return 0;
    const int h = static_cast<int>(static_cast<float>(width) / aspect);
    return h + (h % 2);
}

std::string ManualRecordPanel::ProgressText(float total, float totalRecordDuration) {
    // An exact comparison works here: with no clips and nothing running, the sum is never touched
    // and stays 0. A total of 3.24 out of 7 reads "3.2/7s".
    if (total == 0) return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f/%.0fs", static_cast<double>(total),
                  static_cast<double>(totalRecordDuration));
    return buffer;
}

void ManualRecordPanel::WhenCreated() {
    if (engine::Button* undo = undoButton.Get()) undo->onClick += engine::Bind(this, &ManualRecordPanel::DoUndoButtonClick);
    if (engine::Button* next = nextButton.Get()) next->onClick += engine::Bind(this, &ManualRecordPanel::DoNextButtonClick);
    if (ManualRecordButton* button = recordButton.Get()) {
        button->OnButtonPressed += engine::Bind(this, &ManualRecordPanel::DoRecordButtonPress);
        button->OnButtonReleased += engine::Bind(this, &ManualRecordPanel::DoRecordButtonRelease);
        // The shortest clip length is enforced by the button's delayed release, not by the panel.
        // The value is copied once here, so a later change to the config does not reach the
        // button.
        button->MinimumPressDuration = config.MinimumRecordDuration;
        if (engine::SceneObject* message = button->buttonMessage.Get())
            if (engine::Text* label = message->GetComponentInChildren<engine::Text>(true))
                label->SetText(host::ScriptLocalization::JOURNAL_RECORD_HOLD());
    }
    _clips.clear();
    _fillBarSeparators.clear();
    SetLabel(nextButton.Get(), host::ScriptLocalization::JOURNAL_RECORD_NEXT());
    SetLabel(undoButton.Get(), host::ScriptLocalization::JOURNAL_RECORD_UNDO());
}

void ManualRecordPanel::WhenStarted() {
    if (recordButton) {
        UpdateProgressUI(false);
        UpdateButtonsState();
    }
    if (!RecordingCamera) RecordingCamera = engine::Camera::Main();
}

void ManualRecordPanel::WhenDestroyed() {
    // The input was built on the recorder, so it is stopped before the recorder is finished and
    // discarded.
    if (_cameraInput) _cameraInput->Dispose();
    _cameraInput.reset();
    RecordingFiles::FinishAndDiscard(std::move(_videoRecorder));
    // Also clears the source clips of a successful join, which stay on the stack until now.
    for (const Clip& clip : _clips) RecordingFiles::DeleteIfExists(clip.Path);
    _clips.clear();
}

// A start time of 0 means that no clip is running. Clips of 2 s and 1.5 s plus one started at 10
// with the time now 11 give 4.5 s.
float ManualRecordPanel::TotalRecordingTime() const {
    float total = 0;
    for (const Clip& clip : _clips) total += clip.Duration();
    if (_startRecordingTime > 0) total += Now() - _startRecordingTime;
    return total;
}

// Marks are keyed by the clip's whole value, path and both times, so the lookup needs an unchanged
// copy of the clip.
engine::SceneObject* ManualRecordPanel::SeparatorOf(const Clip& clip) const {
    auto it = _fillBarSeparators.find(clip);
    return it == _fillBarSeparators.end() ? nullptr : it->second.Get();
}

void ManualRecordPanel::DoRecordButtonPress() { StartRecording(RecordingCamera.Get()); }

void ManualRecordPanel::DoRecordButtonRelease() { StopRecording(); }

void ManualRecordPanel::UpdateProgressUI(bool animated) {
    const float total = TotalRecordingTime();
    if (engine::Text* label = totalRecordingTimeText.Get()) label->SetText(ProgressText(total, config.TotalRecordDuration));
    engine::Image* bar = fillBar.Get();
    if (!bar) return;
    // 3.5 s of 7 s fills half the bar; a total of 0 or less counts as full, which avoids the
    // division.
    const float fill = config.TotalRecordDuration > 0 ? total / config.TotalRecordDuration : 1;
    if (animated)
        engine::UiTweens::FillAmount(*bar, fill, 0.3f);
    else
        bar->SetFillAmount(fill);
}

// Call after the record button's state or the clip stack has changed, since both are read here.
// During a press undo and next are only locked; otherwise undo is hidden when there are no clips,
// while next stays visible but locked.
void ManualRecordPanel::UpdateButtonsState() {
    engine::Button* undo = undoButton.Get();
    engine::Button* next = nextButton.Get();
    ManualRecordButton* button = recordButton.Get();
    if (button && button->CurrentButtonState() == State::Pressed) {
        if (undo) undo->SetInteractable(false);
        if (next) next->SetInteractable(false);
        return;
    }
    const bool any = !_clips.empty();
    if (undo) {
        undo->SetInteractable(any);
        undo->GetSceneObject()->SetActive(any);
    }
    if (next) next->SetInteractable(any);
}

void ManualRecordPanel::StartRecording(engine::Camera* camera) {
    ManualRecordButton* button = recordButton.Get();
    if (!button || button->CurrentButtonState() != State::Enabled || _isSavingToDisk) return;
    if (!camera) {
        engine::Debug::LogError("ManualRecordPanel: no camera to record");
        return;
    }
    // Counts recordings started and is not lowered by undo, so it can exceed the number of clips
    // on the stack.
    ++_clipCount;
    // The state has to be Pressed before the calls below: UpdateButtonsState locks the other
    // buttons by it, and RecordingCR would end at once without it.
    button->SetButtonState(State::Pressed, true);
    UpdateButtonsState();
    _clipClock = std::make_shared<engine::RealtimeClock>();
    _videoRecorder = std::make_shared<engine::MP4Recorder>(
        config.RecordedVideoWidth, VideoHeight(config.RecordedVideoWidth, camera->Aspect()), config.RecordedVideoFPS,
        0, 0, config.VideoBitRate, 3);
    // The input is handed the recorder and clock by dereferenced pointers; the members hold both
    // until the input has been disposed.
    _cameraInput = std::make_shared<engine::CameraInput>(*_videoRecorder, *_clipClock, camera);
    _startRecordingTime = Now();
    StartRoutine(RecordingCR());
}

engine::Routine ManualRecordPanel::RecordingCR() {
    while (true) {
        ManualRecordButton* button = recordButton.Get();
        if (!button || button->CurrentButtonState() != State::Pressed) co_return;
        UpdateProgressUI(false);
        // With 5 s of clips and a total of 7 s, the running clip is ended shortly after 2 s. The
        // flag goes through the button, whose next frame update raises the release and so reaches
        // StopRecording like a lifted finger.
        if (TotalRecordingTime() > config.TotalRecordDuration) {
            button->ForceRelease = true;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void ManualRecordPanel::StopRecording() {
    ManualRecordButton* button = recordButton.Get();
    // The button stays Pressed while the file is being saved, so the saving flag is what turns
    // away another release in that time.
    if (!button || button->CurrentButtonState() != State::Pressed || _isSavingToDisk) return;
    StartRoutine(StopRecordingCR());
}

engine::Routine ManualRecordPanel::StopRecordingCR() {
    // Read before the wait, so the time the encoder needs to finish does not count as clip length.
    const float stopTime = Now();
    _isSavingToDisk = true;
    // Stops the camera's frames before the recorder is told to finish.
    if (_cameraInput) _cameraInput->Dispose();
    std::optional<std::string> file;
    // The local pointer keeps the recorder alive across the wait, whatever becomes of the member.
    if (std::shared_ptr<engine::MP4Recorder> recorder = _videoRecorder) {
        engine::Task<std::string> finished = recorder->FinishWriting();
        // Polled, not awaited: awaiting a task hands its result over, and it is read below.
        co_await engine::WaitUntil([&finished] { return finished.IsCompleted(); });
        if (finished.IsCompletedSuccessfully())
            file = finished.Result();
        else
            engine::Debug::LogError(finished.ErrorMessage());
    }
    _clipClock.reset();
    _videoRecorder.reset();
    _cameraInput.reset();
    _isSavingToDisk = false;
    if (file) {
        Clip clip{*file, _startRecordingTime, stopTime};
        _clips.push_back(clip);
        // Cleared as soon as the clip is on the stack; otherwise the total on the next line would
        // count the same clip twice.
        _startRecordingTime = 0;
        const float r = config.TotalRecordDuration > 0 ? TotalRecordingTime() / config.TotalRecordDuration : 1;
        engine::Image* bar = fillBar.Get();
        engine::SceneObject* mark = fillBarSeparatorTemplate.Get();
        // No mark is placed once the total is reached, as there is no further clip to divide off.
        if (r < 1 && bar && mark) {
            engine::SceneObject* placed = engine::Instantiate(*mark, bar->GetSceneObject()->GetTransform());
            placed->SetActive(true);
            // The mark turns with the fill, one full circle for the whole total, plus 0.005 of a
            // circle (1.8 degrees). At r = 0.5 the angle is 90 - 181.8 = -91.8 degrees.
            placed->GetTransform()->SetLocalEulerAngles(engine::Vector3(0, 0, 90 + (r + 0.005f) * -360));
            _fillBarSeparators[clip] = placed;
        }
    }
    // Needed when no file came out: the failed clip's time must not count in the total below.
    _startRecordingTime = 0;
    if (ManualRecordButton* button = recordButton.Get()) {
        const bool full = TotalRecordingTime() >= config.TotalRecordDuration;
        // Leaving Pressed also ends RecordingCR if it is still looping. The other buttons are
        // updated after this, because they read the new state.
        button->SetButtonState(full ? State::Disabled : State::Enabled, false);
        button->GetSceneObject()->SetActive(!full);
    }
    UpdateButtonsState();
}

void ManualRecordPanel::DoUndoButtonClick() {
    if (_clips.empty()) return;
    ++_totalUndos;
    // A full total had hidden the record button, and removing a clip can make room again.
    SetShown(recordButton.Get(), true);
    Clip clip = _clips.back();
    _clips.pop_back();
    RecordingFiles::DeleteIfExists(clip.Path);
    // The mark goes with its clip; a clip that filled the total has none, so a failed lookup is
    // normal.
    auto mark = _fillBarSeparators.find(clip);
    if (mark != _fillBarSeparators.end()) {
        if (engine::SceneObject* placed = mark->second.Get()) engine::Destroy(placed);
        _fillBarSeparators.erase(mark);
    }
    UpdateProgressUI(true);
    if (TotalRecordingTime() < config.TotalRecordDuration)
        if (ManualRecordButton* button = recordButton.Get()) button->SetButtonState(State::Enabled);
    UpdateButtonsState();
}

void ManualRecordPanel::SendAnalytics(const std::string& result) {
    if (!backend::DatabaseManager::Instance()) return;
    host::TappedButtonInJournalVideoPayload event;
    event.gameId = backend::UserData::GameId();
    event.gameSessionId = host::AppData::GameSessionId();
    event.collectibleId = CollectibleId;
    event.numOfUndo = _totalUndos;
    // The clips kept, not the recordings started. NextCR therefore sends this before it takes
    // anything off the stack.
    event.numOfRecord = static_cast<int>(_clips.size());
    event.totalRecordTime = TotalRecordingTime();
    event.result = result;
    host::AnalyticsSender::SendEngineAnalytics(event);
}

void ManualRecordPanel::DoNextButtonClick() {
    if (_clips.empty() || _joining) return;
    StartRoutine(NextCR());
}

// Prepares one file at the fixed target path and then reports it. The clips stay on the stack
// unless a single one was moved, so a failure loses nothing and next can be tapped again.
engine::Routine ManualRecordPanel::NextCR() {
    _joining = true;
    SendAnalytics(host::TappedButtonInJournalVideoPayload::Values::Button::Next);
    SetShown(nextButton.Get(), false);
    SetShown(undoButton.Get(), false);
    SetShown(recordButton.Get(), false);
    if (core::LoadingAnimation* loading = core::FindFirstInLoadedScenes<core::LoadingAnimation>())
        loading->StartAnimation("");
    const std::string target = GameVideoPath();
    bool moved = false;
    if (_clips.size() == 1) {
        // One clip is moved, not re-encoded.
        const Clip clip = _clips.back();
        if (RecordingFiles::Replace(clip.Path, target)) {
            // The file now lives at the target path, so the clip must leave the stack; its old
            // path is no longer valid for a retry, an undo or the final cleanup.
            _clips.pop_back();
            moved = true;
        }
    } else {
        std::vector<ClipJoiner::Window> windows;
        for (const Clip& clip : _clips)
            windows.push_back({std::make_shared<engine::MP4FrameReader>(clip.Path), 0, -1});
        engine::Camera* camera = RecordingCamera.Get();
        // Without a camera the joined video is portrait: 720 wide gives 1280 high.
        const float aspect = camera ? camera->Aspect() : 9.0f / 16.0f;
        auto encoder = std::make_shared<engine::MP4Recorder>(config.RecordedVideoWidth,
                                                             VideoHeight(config.RecordedVideoWidth, aspect),
                                                             config.RecordedVideoFPS, 0, 0, config.VideoBitRate, 3);
        auto clock = std::make_shared<engine::FixedIntervalClock>(config.RecordedVideoFPS);
        engine::Task<std::string> joined = ClipJoiner::Run(std::move(windows), std::move(encoder), std::move(clock));
        // Polling lets frames go on while the worker encodes, and the result stays in the task for
        // the lines below.
        co_await engine::WaitUntil([&joined] { return joined.IsCompleted(); });
        if (joined.IsCompletedSuccessfully()) {
            moved = RecordingFiles::Replace(joined.Result(), target);
            // The joined file is of no use when it cannot be put in place; a retry encodes a new
            // one from the clips.
            if (!moved) RecordingFiles::DeleteIfExists(joined.Result());
        } else {
            engine::Debug::LogError("ManualRecordPanel: joining the clips failed: " + joined.ErrorMessage());
        }
    }
    // Cleared before the outcome is reported, so that the next button works again after a failure.
    _joining = false;
    if (!moved) {
        ShowNextFailure();
        co_return;
    }
    if (OnGoToEditScreenButtonPressed) OnGoToEditScreenButtonPressed(ManualRecordInfo(target, _clipCount));
}

void ManualRecordPanel::ShowNextFailure() {
    // The clips stay: the player may try next again, undo or record more.
    if (core::LoadingAnimation* loading = core::FindFirstInLoadedScenes<core::LoadingAnimation>())
        loading->StopAnimation();
    SetShown(nextButton.Get(), true);
    // The record button returns only if there is time left. Undo is brought back by
    // UpdateButtonsState, which shows it whenever there are clips.
    SetShown(recordButton.Get(), TotalRecordingTime() < config.TotalRecordDuration);
    UpdateButtonsState();
}

}  // namespace video
