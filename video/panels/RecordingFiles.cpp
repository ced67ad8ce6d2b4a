/*
 * Gives the record panels one way to place, replace and remove recordings, including those whose
 * encoder is still finishing.
 */
#include "video/panels/RecordingFiles.h"

#include "engine/core/Engine.h"
#include "engine/core/Task.h"
#include "engine/media/IMediaRecorder.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace video {

std::string RecordingFiles::InPersistentData(std::string_view name) {
    return engine::Engine::Current().Paths().PersistentDataPath() + "/" + std::string(name);
}

bool RecordingFiles::Replace(const std::string& from, const std::string& to) {
    // Moving a file onto itself counts as success and touches nothing.
    if (from == to) return true;
    return engine::File::Move(from, to, true);
}

void RecordingFiles::DeleteIfExists(const std::string& path) {
    // An empty path is ignored, so a result without a file needs no test by the caller.
    if (!path.empty() && engine::File::Exists(path)) engine::File::Delete(path);
}

void RecordingFiles::FinishAndDiscard(std::shared_ptr<engine::IMediaRecorder> recorder) {
    if (!recorder) return;
    // The recorder rides along until it is done, so nothing writes into a dropped encoder.
    recorder->FinishWriting().ContinueWith([recorder](const engine::Task<std::string>& done) {
        // A failed finish gives no path to delete, so the result is read only on success.
        if (done.IsCompletedSuccessfully()) DeleteIfExists(done.Result());
    });
}

}  // namespace video
