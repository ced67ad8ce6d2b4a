#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class IMediaRecorder;
}

namespace video {

// File steps the record panels share. Failures are logged and reported as false.
struct RecordingFiles {
    // `name` inside the persistent-data folder, joined with a separator.
    static std::string InPersistentData(std::string_view name);
    // Renames `from` over `to`, so a failure leaves the older file in place, never neither.
    static bool Replace(const std::string& from, const std::string& to);
    // Deletes the file when it exists.
    static void DeleteIfExists(const std::string& path);
    // Finishes the recorder without waiting and deletes what it wrote once it is done.
    static void FinishAndDiscard(std::shared_ptr<engine::IMediaRecorder> recorder);
};

}  // namespace video
