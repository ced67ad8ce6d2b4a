#pragma once
#include <memory>
#include <string>

#include "engine/media/MediaCodecs.h"

namespace engine::detail {

// FFmpeg's own chatter (codec banners, informational lines) stays out of the process output;
// real failures reach the engine log through the callers. Safe to call from any thread.
void QuietMediaLibraries();
// FFmpeg's text for an error code.
std::string AvErrorText(int code);

std::unique_ptr<VideoDecoding> MakeFFmpegDecoding();
std::unique_ptr<VideoEncoding> MakeFFmpegEncoding();

}  // namespace engine::detail
