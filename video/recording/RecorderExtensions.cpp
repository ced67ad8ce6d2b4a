#include "video/recording/RecorderExtensions.h"

#include <filesystem>

#include "engine/services/FileUtil.h"

namespace video {

namespace {
// A bare file name: no folder part, nothing that walks out of the recorder's folder.
bool IsBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}
}  // namespace

engine::Task<std::string> RecorderExtensions::FinishWriting(std::shared_ptr<engine::IMediaRecorder> recorder,
                                                            const std::string& name) {
    engine::TaskCompletionSource<std::string> result;
    engine::Task<std::string> task = result.GetTask();
    if (!recorder) {
        result.TrySetError("FinishWriting: there is no recorder");
        return task;
    }
    engine::Task<std::string> written = recorder->FinishWriting();
    written.ContinueWith([recorder, name, result](const engine::Task<std::string>& done) mutable {
        if (!done.IsCompletedSuccessfully()) {
            result.TrySetError(done.IsCanceled() ? std::string("The recording was canceled") : done.ErrorMessage());
            return;
        }
        const std::string path = done.Result();
        if (path.empty()) {
            result.TrySetError("The recorder wrote no file");
            return;
        }
        if (!IsBareFileName(name)) {
            result.TrySetError("'" + name + "' is not a bare file name");
            return;
        }
        const std::string folder = std::filesystem::absolute(std::filesystem::path(path)).parent_path().string();
        const std::string target = (std::filesystem::path(folder) / name).string();
        if (std::filesystem::path(target) == std::filesystem::absolute(std::filesystem::path(path))) {
            result.TrySetResult(target);
            return;
        }
        // Renaming over the older file replaces it in one step: either the old or the new file
        // is there under the name, never neither.
        if (!engine::File::Move(path, target, true)) {
            result.TrySetError("Could not move " + path + " to " + target);
            return;
        }
        result.TrySetResult(target);
    });
    return task;
}

}  // namespace video
