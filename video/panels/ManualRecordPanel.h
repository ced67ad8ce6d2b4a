#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "video/panels/ManualRecordButton.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "video/data/ManualRecordInfo.h"
#include "video/panels/ManualRecordConfig.h"

namespace engine {
class CameraInput;
class MP4Recorder;
class RealtimeClock;
}  // namespace engine

namespace video {


// Records a collectible's game video in clips: hold the button to record a clip (at least the
// minimum duration), let go to stop, undo the newest clip, and tap next to get one video,
// "Recording_Game.mp4" in the persistent-data folder. All clips together last at most the total
// duration. Several clips are joined on a worker thread, back to back at the configured frame
// rate and without sound.
class ManualRecordPanel : public engine::Component {
public:
    static constexpr const char* GameVideoName = "Recording_Game.mp4";

    struct Clip {
        std::string Path;
        float startTime = 0;  // game time, seconds
        float endTime = 0;
        float Duration() const { return endTime - startTime; }
        friend bool operator==(const Clip&, const Clip&) = default;
        friend auto operator<=>(const Clip&, const Clip&) = default;
    };

    ManualRecordConfig config;
    engine::Ref<engine::Button> undoButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<ManualRecordButton> recordButton;
    engine::Ref<engine::Image> fillBar;  // radially filled: the used part of the total
    engine::Ref<engine::SceneObject> fillBarSeparatorTemplate;  // the mark at a clip's end
    engine::Ref<engine::Text> totalRecordingTimeText;
    engine::Ref<engine::Camera> RecordingCamera;  // the main camera when not set
    std::string CollectibleId;

    engine::Delegate<void(const ManualRecordInfo&)> OnGoToEditScreenButtonPressed;

    ManualRecordPanel() = default;
    // Configuration and references; clips and running work stay with the original.
    ManualRecordPanel(const ManualRecordPanel& other);

    // The persistent-data folder + "Recording_Game.mp4".
    static std::string GameVideoPath();
    // The clips' height: width / aspect, truncated, then rounded up to even.
    static int VideoHeight(int width, float aspect);
    // The progress label: "{0:0.0}/{1:0}s", empty for 0.
    static std::string ProgressText(float total, float totalRecordDuration);

    void StartRecording(engine::Camera* camera);
    // Asynchronous: the clip is kept once its encoder has finished.
    void StopRecording();
    void DoRecordButtonPress();
    void DoRecordButtonRelease();
    void DoUndoButtonClick();
    // Asynchronous: moves or joins the clips, then reports.
    void DoNextButtonClick();
    void UpdateProgressUI(bool animated);
    void UpdateButtonsState();
    void SendAnalytics(const std::string& result);

    // Clips on the stack plus the running clip's time so far.
    float TotalRecordingTime() const;
    // Oldest first.
    const std::vector<Clip>& Clips() const { return _clips; }
    int ClipCount() const { return _clipCount; }
    int TotalUndos() const { return _totalUndos; }
    bool IsSavingToDisk() const { return _isSavingToDisk; }
    bool IsJoining() const { return _joining; }
    // The mark of a clip; null when it has none.
    engine::SceneObject* SeparatorOf(const Clip& clip) const;

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    engine::Routine RecordingCR();
    engine::Routine StopRecordingCR();
    engine::Routine NextCR();
    void ShowNextFailure();

    std::vector<Clip> _clips;  // a stack: the newest at the back
    float _startRecordingTime = 0;
    std::shared_ptr<engine::RealtimeClock> _clipClock;
    std::shared_ptr<engine::MP4Recorder> _videoRecorder;
    std::shared_ptr<engine::CameraInput> _cameraInput;
    bool _isSavingToDisk = false;
    bool _joining = false;
    std::map<Clip, engine::Ref<engine::SceneObject>> _fillBarSeparators;
    int _totalUndos = 0;
    int _clipCount = 0;
};

}  // namespace video
