/*
 * Runs the life of the record panels and the encoder's start-up chores. Each start removes the
 * previous panel of its kind, makes a new one from its template and connects the caller's handler
 * to it. For the automatic and manual recorders the result goes to the caller first; only then is
 * the panel removed and the shared recording flag cleared. Results arrive later, so those handlers
 * hold the manager through a Ref and check it after the caller's code has run.
 */
#include "video/manager/RecordersManager.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "backend/content/ItemDataAsset.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/GlobalString.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/legacy/MessageManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/media/BlockUntilComplete.h"
#include "engine/media/MP4Recorder.h"
#include "engine/media/MediaWorkers.h"
#include "engine/render/Camera.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "host/localization/ScriptLocalization.h"
#include "video/panels/AutomaticRecordPanel.h"
#include "video/panels/ManualRecordPanel.h"
#include "video/panels/ReactionRecordPanel.h"

namespace video {

namespace fs = std::filesystem;

namespace {

// The encoder's temporary names: the prefix, 16 lower-case hex digits, ".mp4" (exact case, so
// never a result such as "Recording_Final.mp4").
bool IsTemporaryRecordingName(std::string_view name) {
    constexpr std::string_view prefix = engine::MP4Recorder::TemporaryFilePrefix;
    constexpr std::string_view suffix = ".mp4";
    constexpr size_t digits = 16;
    // The exact length is checked first, so prefix and suffix cannot overlap and the substr below
    // covers just the digits. With the prefix "recording_" a match has 10 + 16 + 4 = 30
    // characters.
    if (name.size() != prefix.size() + digits + suffix.size()) return false;
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
    for (char c : name.substr(prefix.size(), digits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A missing app controller or data manager counts as not supported.
bool IsRecordingSupported() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    return data && data->IsRecordingSupported();
}

// Gives null when the template cannot be instantiated or holds no T. In the second case the object
// just made is destroyed, so that no panel-less copy stays under the parent.
template <class T>
T* MakePanel(const std::string& key, engine::Transform* parent) {
    engine::SceneObject* object = engine::InstantiateTemplate(key, parent);
    if (!object) return nullptr;
    T* panel = object->GetComponentInChildren<T>(true);
    if (!panel) {
        engine::Debug::LogError("RecordersManager: the template '" + key + "' has no panel");
        engine::Destroy(object);
    }
    return panel;
}

// Works on a Ref that is empty or whose panel is already gone: nothing is destroyed then, and the
// Ref is reset either way. That is why each start can call it unconditionally.
template <class T>
void RemovePanel(engine::Ref<T>& panel) {
    if (T* live = panel.Get()) engine::Destroy(live->GetSceneObject());
    panel = nullptr;
}

}  // namespace

// The clean-up comes before the warm-up because the warm-up makes a recording of its own on a
// worker, and the scan could take that file for a leftover.
void RecordersManager::WhenStarted() {
    DeleteLeftoverRecordings(engine::Engine::Current().Paths().PersistentDataPath());
    WarmUp();
}

void RecordersManager::DeleteLeftoverRecordings(const std::string& persistentDataPath) {
    // With an empty root the joined path would be the relative "ScreenRecordings", and the delete
    // would act on the current working directory.
    if (persistentDataPath.empty()) return;
    std::error_code ec;
    const fs::path root(persistentDataPath);
    // Joined under the root with a fixed name, so it can never point outside it.
    const fs::path older = root / ScreenRecordingsFolder;
    // symlink_status looks at the entry itself. With status a link to a folder would be reported
    // as a folder and take the wrong branch. A path that does not exist matches neither branch.
    const fs::file_status olderStatus = fs::symlink_status(older, ec);
    if (fs::is_symlink(olderStatus)) {
        // A link is removed itself; what it points at is not ours.
        if (!fs::remove(older, ec))
            engine::Debug::LogError("RecordersManager: could not delete " + older.string() + ": " + ec.message());
    } else if (fs::is_directory(olderStatus)) {
        // remove_all never follows links inside the folder.
        fs::remove_all(older, ec);
        if (ec) engine::Debug::LogError("RecordersManager: could not delete " + older.string() + ": " + ec.message());
    }
    // Drops an error left from the older folder, so the check below speaks for the scan alone.
    ec.clear();
    fs::directory_iterator it(root, ec);
    if (ec) return;
    // Collected first and deleted afterwards, because it is unspecified whether a directory
    // iterator notices files removed while it runs.
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& entry : it) {
        std::error_code entryError;
        // is_regular_file follows links, so a link to a file would pass it; the second test turns
        // that away. An entry that cannot be queried counts as not regular and is left alone.
        // Subfolders are not searched.
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
        if (IsTemporaryRecordingName(entry.path().filename().string())) leftovers.push_back(entry.path());
    }
    for (const fs::path& file : leftovers) {
        // A fresh error code for each file keeps one failure from affecting the next. A file that
        // has vanished meanwhile is not an error for fs::remove.
        std::error_code removeError;
        fs::remove(file, removeError);
        if (removeError)
            engine::Debug::LogError("RecordersManager: could not delete " + file.string() + ": " + removeError.message());
    }
}

void RecordersManager::WarmUp() {
    // The two zeros are the sample rate and channel count, in the order AutomaticRecordPanel also
    // uses: the clip has no sound.
    auto encoder = std::make_shared<engine::MP4Recorder>(640, 480, 30, 0, 0, 5909760, 3);
    // Nobody waits for the warm-up, and a failure ends it quietly. Whether the encoder could be
    // made is asked on the worker: making it (and loading the codecs) must not hold up the start.
    engine::Engine::Current().GetRegistry().Get<engine::MediaWorkers>().Launch(
        [encoder]() mutable {
            if (!encoder->IsValid()) return;
            // One frame at four bytes a pixel: 640 x 480 x 4 = 1,228,800 bytes.
            std::vector<uint8_t> black(static_cast<size_t>(640) * 480 * 4, 0);
            encoder->CommitFrame(black, 0);
            engine::Task<std::string> finished = encoder->FinishWriting();
            // Only the worker blocks here. The path is known once writing has finished, and it is
            // needed to delete the file.
            engine::BlockUntilComplete(finished);
            if (finished.IsCompletedSuccessfully()) {
                std::error_code ec;
                fs::remove(finished.Result(), ec);
            }
            // Releases the closure's hold on the encoder here on the worker, not whenever the
            // closure itself is destroyed; the lambda is mutable for this.
            encoder.reset();
        },
        [] {});
}

// When skipped or unsupported, nothing changes: the flag and an existing automatic panel stay as
// they are.
void RecordersManager::StartAutomaticRecorder(engine::Delegate<void()> onRecordingInterrupted, bool skip) {
    if (skip || !IsRecordingSupported()) return;
    _isRecording = true;
    ClearAutomaticRecorder();
    AutomaticRecordPanel* panel = MakePanel<AutomaticRecordPanel>(automaticRecordPanelTemplate, GetSceneObject()->GetTransform());
    if (!panel) return;
    _automaticRecordPanel = panel;
    // Connected before recording starts, and only when a handler was given.
    if (onRecordingInterrupted) panel->OnRecordingInterrupted += [onRecordingInterrupted] { onRecordingInterrupted(); };
    panel->StartRecording(engine::Camera::Main());
}

// Without the flag or a live panel it returns and onRecordingFinished is not called.
void RecordersManager::StopAutomaticRecorder(
    engine::Delegate<void(const std::optional<std::string>&)> onRecordingFinished) {
    AutomaticRecordPanel* panel = _automaticRecordPanel.Get();
    if (!_isRecording || !panel) return;
    engine::Ref<RecordersManager> self(this);
    // The panel has to stay until this handler runs. Its own continuations check that it still
    // exists, so removing it right after StopRecording would get the video deleted and the handler
    // never called.
    panel->StopRecording([self, onRecordingFinished](const std::optional<std::string>& path) {
        if (onRecordingFinished) onRecordingFinished(path);
        if (RecordersManager* manager = self.Get()) {
            manager->ClearAutomaticRecorder();
            manager->_isRecording = false;
        }
    });
}

void RecordersManager::AddNotableEvent(int rating, int timeBefore, int timeAfter) {
    if (AutomaticRecordPanel* panel = _automaticRecordPanel.Get()) panel->AddNotableEvent(rating, timeBefore, timeAfter);
}

void RecordersManager::StartManualRecorder(const backend::ItemDataAsset& item,
                                           engine::Delegate<void(const ManualRecordInfo&)> completionHandler) {
    if (!IsRecordingSupported()) {
        if (core::MessageManager* messages = core::MessageManager::Instance()) {
            // Looks the message manager up again when the button is pressed, since the one that
            // showed the message may be gone by then.
            engine::Delegate<void()> hide = [] {
                if (core::MessageManager* m = core::MessageManager::Instance()) m->HideActiveMessage();
            };
            messages->ShowWithButtons(host::ScriptLocalization::RECORDING_DISABLED(), "",
                                      host::ScriptLocalization::CORE_NO_CONNECTION_SUBMIT(), {}, hide, true, 0.25f,
                                      false, true, 5, 35);
        }
        return;
    }
    // Offline mode ends the start silently, before the flag is set or an existing panel is
    // removed.
    if (backend::OfflineManager* offline = backend::OfflineManager::Instance(); offline && offline->UseOfflineMode())
        return;
    _isRecording = true;
    ClearManualRecorder();
    ManualRecordPanel* panel = MakePanel<ManualRecordPanel>(manualRecordPanelTemplate, GetSceneObject()->GetTransform());
    if (!panel) return;
    _manualRecordPanel = panel;
    // Only the id is taken from the item; the handler below does not capture it, so the item need
    // not outlive this call.
    panel->CollectibleId = item.Id;
    engine::Ref<RecordersManager> self(this);
    panel->OnGoToEditScreenButtonPressed += [self, completionHandler](const ManualRecordInfo& info) {
        if (completionHandler) completionHandler(info);
        if (RecordersManager* manager = self.Get()) {
            manager->ClearManualRecorder();
            manager->_isRecording = false;
        }
    };
}

void RecordersManager::StartReactionRecorder(const std::string& videoPath,
                                             engine::Delegate<void(const ReactionRecordInfo&)> completionHandler) {
    _isRecording = true;
    ClearReactionRecorder();
    ReactionRecordPanel* panel =
        MakePanel<ReactionRecordPanel>(reactionRecordPanelTemplate, GetSceneObject()->GetTransform());
    if (!panel) return;
    _reactionRecordPanel = panel;
    // Set before the capture starts; without a lastViewVisited object the panel gets an empty
    // string.
    panel->LastViewVisited = lastViewVisited ? lastViewVisited->Value : std::string();
    panel->StartCapture(videoPath);
    // The reaction panel stays after its result, and so does the flag, until cleared.
    panel->OnVideoRecorded += [completionHandler](const ReactionRecordInfo& info) {
        if (completionHandler) completionHandler(info);
    };
}

void RecordersManager::ClearManualRecorder() { RemovePanel(_manualRecordPanel); }

void RecordersManager::ClearReactionRecorder() { RemovePanel(_reactionRecordPanel); }

// Removing a panel that is still recording discards the recording: its WhenDestroyed stops without
// a callback, and the files are deleted when the work ends.
void RecordersManager::ClearAutomaticRecorder() { RemovePanel(_automaticRecordPanel); }

void RecordersManager::Clear() {
    _isRecording = false;
    ClearManualRecorder();
    ClearReactionRecorder();
    ClearAutomaticRecorder();
}

}  // namespace video
