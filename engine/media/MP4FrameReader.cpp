#include "engine/media/MP4FrameReader.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

#include "engine/core/Log.h"
#include "engine/media/MediaSupport.h"

namespace engine {

namespace {

constexpr int kDecoderThreads = 2;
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
        if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0) {
            out.push_back(char(hex(rest[i + 1]) * 16 + hex(rest[i + 2])));
            i += 2;
        } else {
            out.push_back(rest[i]);
        }
    }
    return out;
}

bool UsableRate(AVRational r) {
    return r.num > 0 && r.den > 0;
}

}  // namespace

namespace detail {

struct DecoderCore {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1};
    int64_t streamStart = 0;
    int width = 0, height = 0;
    float frameRate = kFallbackFrameRate;
    double duration = 0;
    bool open = false;
    bool inputDone = false;
    int64_t lastNanos = -1;
    long long generation = 0;
    std::vector<uint8_t> pixels;

    ~DecoderCore() { Close(); }

    void Close() {
        open = false;
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    bool Open(const std::string& path, std::string& error) {
        AVDictionary* options = nullptr;
        // Local files only, and only the MP4 family of containers.
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2", 0);
        const std::string url = "file:" + path;
        int rc = avformat_open_input(&format, url.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (rc < 0) {
            error = AvErrorText(rc);
            return false;
        }
        rc = avformat_find_stream_info(format, nullptr);
        if (rc < 0) {
            error = "cannot read stream information: " + AvErrorText(rc);
            return false;
        }
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (stream < 0) {
            error = "no video stream";
            return false;
        }
        AVStream* s = format->streams[stream];
        const AVCodec* decoder = avcodec_find_decoder(s->codecpar->codec_id);
        if (!decoder) {
            error = "no decoder for the video stream";
            return false;
        }
        codec = avcodec_alloc_context3(decoder);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!codec || !frame || !packet) {
            error = "out of memory";
            return false;
        }
        avcodec_parameters_to_context(codec, s->codecpar);
        codec->thread_count = kDecoderThreads;
        rc = avcodec_open2(codec, decoder, nullptr);
        if (rc < 0) {
            error = "cannot open the decoder: " + AvErrorText(rc);
            return false;
        }
        timeBase = s->time_base;
        streamStart = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
        width = s->codecpar->width;
        height = s->codecpar->height;
        if (UsableRate(s->avg_frame_rate))
            frameRate = float(av_q2d(s->avg_frame_rate));
        else if (UsableRate(s->r_frame_rate))
            frameRate = float(av_q2d(s->r_frame_rate));
        if (!(frameRate > 0) || !std::isfinite(frameRate)) frameRate = kFallbackFrameRate;
        if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
            duration = double(s->duration) * av_q2d(timeBase);
        else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
            duration = double(format->duration) / AV_TIME_BASE;
        pixels.assign(size_t(width) * size_t(height) * 4, 0);
        open = true;
        return true;
    }

    // Positions the decoder on the key frame at or before `seconds`.
    void Seek(double seconds) {
        int64_t target = streamStart + av_rescale_q(int64_t(std::llround(seconds * AV_TIME_BASE)),
                                                    AV_TIME_BASE_Q, timeBase);
        if (av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD) < 0)
            av_seek_frame(format, stream, streamStart, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec);
        inputDone = false;
        lastNanos = -1;
    }

    // The next decoded frame in presentation order and its time; false at the end of the stream.
    bool Decode(int64_t& nanos) {
        for (;;) {
            int rc = avcodec_receive_frame(codec, frame);
            if (rc == 0) {
                int64_t ts = frame->best_effort_timestamp;
                if (ts == AV_NOPTS_VALUE) ts = frame->pts;
                if (ts == AV_NOPTS_VALUE)
                    nanos = lastNanos < 0 ? 0 : lastNanos + int64_t(1e9 / frameRate);
                else
                    nanos = av_rescale_q(ts - streamStart, timeBase, AVRational{1, 1000000000});
                lastNanos = nanos;
                return true;
            }
            if (rc == AVERROR_EOF) return false;
            if (rc != AVERROR(EAGAIN)) {
                Debug::LogError("MP4FrameReader: decoding failed: " + AvErrorText(rc));
                return false;
            }
            if (inputDone) return false;
            rc = av_read_frame(format, packet);
            if (rc < 0) {
                // End of the file: drain what the decoder still holds.
                avcodec_send_packet(codec, nullptr);
                inputDone = true;
                continue;
            }
            // A damaged packet costs its frame, not the rest of the window.
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
    }

    // Converts the decoded frame into `pixels`, bottom row first.
    bool Convert() {
        scaler =
            sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), width,
                                 height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) {
            Debug::LogError("MP4FrameReader: cannot convert the frame's pixel format");
            return false;
        }
        const int space =
            frame->colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : int(frame->colorspace);
        sws_setColorspaceDetails(scaler, sws_getCoefficients(space),
                                 frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
        const int stride = width * 4;
        uint8_t* dst[1] = {pixels.data() + size_t(height - 1) * size_t(stride)};
        const int dstStride[1] = {-stride};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
        return true;
    }
};

}  // namespace detail

MP4FrameReader::MP4FrameReader(const std::string& path) : _core(std::make_shared<detail::DecoderCore>()) {
    detail::QuietMediaLibraries();
    std::string error;
    if (!_core->Open(LocalPath(path), error)) {
        Debug::LogError("MP4FrameReader: cannot open " + path + ": " + error);
        _core->Close();
        _core->width = _core->height = 0;
        _core->frameRate = kFallbackFrameRate;
        _core->duration = 0;
        _core->pixels.clear();
    }
}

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
        _generation = ++core.generation;
        if (_duration == 0) {
            _ended = true;
            return false;
        }
        core.Seek(std::max(_start, 0.0));
    } else if (core.generation != _generation) {
        // Another window moved the shared demuxer; this one cannot go on from where it was.
        _ended = true;
        return false;
    }
    const long long keepEvery = (long long)(_frameSkip) + 1;
    int64_t nanos = 0;
    while (core.Decode(nanos)) {
        const double t = double(nanos) / 1e9;
        if (t < _start) continue;
        if (_duration >= 0 && t >= _start + _duration) break;
        if (_inWindow++ % keepEvery != 0) continue;
        if (!core.Convert()) break;
        _current.pixels = &core.pixels;
        _current.timestamp = nanos;
        return true;
    }
    _ended = true;
    return false;
}

}  // namespace engine
