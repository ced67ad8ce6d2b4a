#pragma once
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "video/panels/AutomaticRecordPanel.h"
#include "video/panels/ManualRecordPanel.h"
#include "video/panels/ReactionRecordPanel.h"
#include "host/bridge/legacy/IRecordersManager.h"
#include "video/data/ManualRecordInfo.h"
#include "video/data/ReactionRecordInfo.h"

namespace backend {
class ItemDataAsset;
}
namespace core {
class GlobalString;
}

namespace video {


// The app-wide way to the three record panels: makes each from its template when a recording
// starts, hands the panel's result to the caller and removes the panel. One flag tells whether a
// recorder is active. On start it clears the recorders' leftover files in the persistent-data
// folder and makes one warm-up recording on a worker thread.
class RecordersManager : public core::Singleton<RecordersManager>, public host::IRecordersManager {
public:
    static constexpr const char* ManualRecordPanelTemplate = "ManualRecordPanel";
    static constexpr const char* AutomaticRecordPanelTemplate = "AutomaticRecordPanel";
    static constexpr const char* ReactionRecordPanelTemplate = "ReactionRecordPanel";
    // The folder of an older recorder, removed at start.
    static constexpr const char* ScreenRecordingsFolder = "ScreenRecordings";

    // Template keys.
    std::string manualRecordPanelTemplate = ManualRecordPanelTemplate;
    std::string automaticRecordPanelTemplate = AutomaticRecordPanelTemplate;
    std::string reactionRecordPanelTemplate = ReactionRecordPanelTemplate;
    // The view the player last visited; its value goes to each reaction panel.
    std::shared_ptr<core::GlobalString> lastViewVisited;

    bool IsRecording() const { return _isRecording; }
    ManualRecordPanel* manualRecordPanel() const { return _manualRecordPanel.Get(); }
    AutomaticRecordPanel* automaticRecordPanel() const { return _automaticRecordPanel.Get(); }
    ReactionRecordPanel* reactionRecordPanel() const { return _reactionRecordPanel.Get(); }

    void StartAutomaticRecorder(engine::Delegate<void()> onRecordingInterrupted = {}, bool skip = false);
    // `onRecordingFinished` gets the highlight's path, or none when the recording failed.
    void StopAutomaticRecorder(engine::Delegate<void(const std::optional<std::string>&)> onRecordingFinished);
    void AddNotableEvent(int rating, int timeBefore, int timeAfter);
    void StartManualRecorder(const backend::ItemDataAsset& item,
                             engine::Delegate<void(const ManualRecordInfo&)> completionHandler);
    void StartReactionRecorder(const std::string& videoPath,
                               engine::Delegate<void(const ReactionRecordInfo&)> completionHandler);
    void ClearManualRecorder();
    void ClearReactionRecorder();
    void ClearAutomaticRecorder();
    // Clears the flag, then removes the manual, reaction and automatic panels.
    void Clear() override;

    // The start-up clean-up of the persistent-data folder: the recorders' own temporary files
    // ("recording_<hex>.mp4", exact case) and the older recorder's folder, never following links
    // and never leaving the folder. A failed delete is logged and the rest goes on.
    static void DeleteLeftoverRecordings(const std::string& persistentDataPath);
    // Encodes one black 640 x 480 frame on a worker thread and deletes the file.
    static void WarmUp();

    void WhenStarted() override;

private:
    bool _isRecording = false;
    engine::Ref<ManualRecordPanel> _manualRecordPanel;
    engine::Ref<AutomaticRecordPanel> _automaticRecordPanel;
    engine::Ref<ReactionRecordPanel> _reactionRecordPanel;
};

}  // namespace video
