/*
 * Reads a video forwards, one frame at a time: the reader opens the decoder, and a window seeks
 * it, pulls timestamps and converts to pixels just the frames it hands out. Reader and windows
 * share one core, so a window can outlive its reader but uses the same decoder position, pixel
 * buffer and open flag. A generation number in the core tells which window owns the position;
 * starting a window takes it over.
 */
#include "engine/media/MP4FrameReader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/media/MediaModule.h"

namespace engine {

namespace {

constexpr float kFallbackFrameRate = 30.0f;

// "file:///a%20b.mp4" -> "/a b.mp4"; anything else is taken as a path.
std::string LocalPath(const std::string& pathOrUri) {
    constexpr std::string_view scheme = "file://";
    if (pathOrUri.compare(0, scheme.size(), scheme) != 0) return pathOrUri;
    std::string out;
    const std::string rest = pathOrUri.substr(scheme.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // Needs two hex digits after the percent sign: "%41" gives 4 * 16 + 1 = 65, the letter A.
        // Otherwise the sign is kept as it stands, as in "100%.mp4".
        if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0) {
            out.push_back(char(hex(rest[i + 1]) * 16 + hex(rest[i + 2])));
            i += 2;
        } else {
            out.push_back(rest[i]);
        }
    }
    return out;
}

}  // namespace

namespace detail {

// The reader's state around the media module's decoder.
struct DecoderCore {
    std::unique_ptr<VideoDecoding> decoder;
    int width = 0, height = 0;
    float frameRate = kFallbackFrameRate;
    double duration = 0;
    bool open = false;
    long long generation = 0;
    std::vector<uint8_t> pixels;

    void Close() {
        open = false;
        if (decoder) decoder->Close();
    }

    bool Decode(int64_t& nanos) {
        std::string error;
        // A failure with an empty error text is taken as the ordinary end of the video and is not
        // logged.
        if (decoder->Decode(nanos, error)) return true;
        if (!error.empty()) Debug::LogError("MP4FrameReader: " + error);
        return false;
    }

    bool Convert() {
        std::string error;
        if (decoder->Convert(pixels, error)) return true;
        Debug::LogError("MP4FrameReader: " + error);
        return false;
    }
};

}  // namespace detail

MP4FrameReader::MP4FrameReader(const std::string& path) : _core(std::make_shared<detail::DecoderCore>()) {
    auto& core = *_core;
    const detail::MediaModuleLoad& module = detail::MediaModule();
    std::string error = module.error;
    if (module.codecs) {
        core.decoder = module.codecs->makeDecoder();
        if (core.decoder->Open(LocalPath(path), error)) {
            core.open = true;
            core.width = core.decoder->Width();
            core.height = core.decoder->Height();
            core.frameRate = core.decoder->FrameRate();
            core.duration = core.decoder->Duration();
            core.pixels.assign(size_t(core.width) * size_t(core.height) * 4, 0);
            return;
        }
        core.decoder->Close();
    }
    Debug::LogError("MP4FrameReader: cannot open " + path + ": " + error);
}

// Does not close the decoder: windows still holding the core can go on reading, and the core goes
// with its last holder.
MP4FrameReader::~MP4FrameReader() = default;

bool MP4FrameReader::IsOpen() const {
    return _core->open;
}

Vector2Int MP4FrameReader::FrameSize() const {
    return {_core->width, _core->height};
}

float MP4FrameReader::FrameRate() const {
    return _core->frameRate;
}

double MP4FrameReader::Duration() const {
    return _core->duration;
}

void MP4FrameReader::Dispose() {
    _core->Close();
}

MP4FrameReader::Window MP4FrameReader::ReadFrames(double startTime, double duration, int frameSkip) {
    return Window(_core, startTime, duration, frameSkip);
}

MP4FrameReader::Window::Window(std::shared_ptr<detail::DecoderCore> core, double start, double duration,
                               int frameSkip)
    : _core(std::move(core)), _start(start), _duration(duration), _frameSkip(std::max(frameSkip, 0)) {}

const std::vector<uint8_t>& MP4FrameReader::Window::Pixels() const {
    return _core->pixels;
}

MP4FrameReader::Window::iterator MP4FrameReader::Window::begin() {
    // Resetting both flags lets a finished window run again. The first frame is decoded here, so
    // an empty window compares equal to end() at once.
    _started = false;
    _ended = false;
    return MoveNext() ? iterator(this) : iterator();
}

bool MP4FrameReader::Window::MoveNext() {
    if (_ended) return false;
    auto& core = *_core;
    if (!core.open) {
        _ended = true;
        return false;
    }
    if (!_started) {
        _started = true;
        _inWindow = 0;
        // If window A took 1 and window B then takes 2, A finds 2 on its next step and ends.
        _generation = ++core.generation;
        if (_duration == 0) {
            _ended = true;
            return false;
        }
        // Just the seek is clamped. A start of -1 with a duration of 3 still ends at 2 seconds.
        core.decoder->Seek(std::max(_start, 0.0));
    } else if (core.generation != _generation) {
        // Another window moved the shared demuxer; this one cannot go on from where it was.
        _ended = true;
        return false;
    }
    const long long keepEvery = (long long)(_frameSkip) + 1;
    int64_t nanos = 0;
    while (core.Decode(nanos)) {
        const double t = double(nanos) / 1e9;
        // The seek may land before the start, so these frames are decoded but neither converted
        // nor counted for the skip.
        if (t < _start) continue;
        if (_duration >= 0 && t >= _start + _duration) break;
        // Counted from the first frame inside the window: a skip of 2 keeps frames 0, 3 and 6
        // wherever the seek landed.
        if (_inWindow++ % keepEvery != 0) continue;
        if (!core.Convert()) break;
        _current.pixels = &core.pixels;
        _current.timestamp = nanos;
        return true;
    }
    // Reached at the end of the range or file and on a decoding or conversion failure; further
    // calls return false until begin() resets it.
    _ended = true;
    return false;
}

}  // namespace engine
