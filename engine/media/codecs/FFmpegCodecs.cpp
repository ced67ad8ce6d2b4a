// The media module's entry point and FFmpeg's process-wide settings.
#include <mutex>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include "engine/media/codecs/FFmpegSupport.h"

namespace engine::detail {

void QuietMediaLibraries() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string AvErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace engine::detail

// C linkage keeps the name unmangled, so dlsym finds it under kMediaCodecsEntry, and the
// visibility attribute exports it. The table is a static built by the first call, so the pointer
// stays valid; its version is the default this module was compiled with.
extern "C" __attribute__((visibility("default"))) const engine::detail::MediaCodecs* GameLayerMediaCodecs() {
    static const engine::detail::MediaCodecs codecs = [] {
        engine::detail::QuietMediaLibraries();
        engine::detail::MediaCodecs c;
        c.makeDecoder = &engine::detail::MakeFFmpegDecoding;
        c.makeEncoder = &engine::detail::MakeFFmpegEncoding;
        return c;
    }();
    return &codecs;
}
