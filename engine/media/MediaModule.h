#pragma once
#include <string>
#include <vector>

#include "engine/media/MediaCodecs.h"

namespace engine::detail {

// The file of the media module.
inline constexpr const char* kMediaModuleFile = "libgamelayer-media.so";

struct MediaModuleLoad {
    const MediaCodecs* codecs = nullptr;  // null when the module could not be opened
    std::string error;                    // then why, as a sentence's tail for the caller's log line
};

// Opens the first of `candidates` (paths of the module file) that exists. An opened module
// stays for the life of the process: readers and encoder threads may outlive any engine.
MediaModuleLoad LoadMediaModule(const std::vector<std::string>& candidates);

// The process's media module, opened by the first call from any thread (others wait for it):
// next to the executable, else where the build put it.
const MediaModuleLoad& MediaModule();

// While one lives, MediaModule() answers `load` instead of the process's module (tests make the
// module missing with it). One at a time, made and dropped on the thread that runs the test.
class MediaModuleOverride {
public:
    explicit MediaModuleOverride(MediaModuleLoad load);
    ~MediaModuleOverride();
    MediaModuleOverride(const MediaModuleOverride&) = delete;
    MediaModuleOverride& operator=(const MediaModuleOverride&) = delete;

private:
    MediaModuleLoad _load;
};

// Starts opening the media module on a thread of its own, so that whoever will soon need it
// (a video being prepared) does not wait on the main thread.
void PreloadMediaModule();

}  // namespace engine::detail
