// Video decoding with libavformat, libavcodec and libswscale.
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

#include "engine/media/codecs/FFmpegSupport.h"

namespace engine::detail {

namespace {

constexpr int kDecoderThreads = 2;
constexpr float kFallbackFrameRate = 30.0f;

bool UsableRate(AVRational r) {
    return r.num > 0 && r.den > 0;
}

// Open sets up the demuxer and the decoder, Decode leaves a picture in `_frame`, and Convert reads
// it from there, so Convert needs a successful Decode first. After a failed Open the parts already
// made stay until Close or the destructor frees them.
class FFmpegDecoding final : public VideoDecoding {
public:
    ~FFmpegDecoding() override { Close(); }

    // The free functions accept null and, apart from the scaler's, clear the pointer themselves,
    // so this works after a partial Open and a second time from the destructor.
    void Close() override {
        sws_freeContext(_scaler);
        _scaler = nullptr;
        av_frame_free(&_frame);
        av_packet_free(&_packet);
        avcodec_free_context(&_codec);
        avformat_close_input(&_format);
    }

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    float FrameRate() const override { return _frameRate; }
    double Duration() const override { return _duration; }

    bool Open(const std::string& path, std::string& error) override {
        AVDictionary* options = nullptr;
        // Local files only, and only the MP4 family of containers.
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2", 0);
        // The prefix makes FFmpeg take the rest as a plain path; otherwise a name with a colon in
        // it could be read as another protocol.
        const std::string url = "file:" + path;
        int rc = avformat_open_input(&_format, url.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (rc < 0) {
            error = AvErrorText(rc);
            return false;
        }
        rc = avformat_find_stream_info(_format, nullptr);
        if (rc < 0) {
            error = "cannot read stream information: " + AvErrorText(rc);
            return false;
        }
        _stream = av_find_best_stream(_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (_stream < 0) {
            error = "no video stream";
            return false;
        }
        AVStream* s = _format->streams[_stream];
        const AVCodec* decoder = avcodec_find_decoder(s->codecpar->codec_id);
        if (!decoder) {
            error = "no decoder for the video stream";
            return false;
        }
        _codec = avcodec_alloc_context3(decoder);
        _frame = av_frame_alloc();
        _packet = av_packet_alloc();
        if (!_codec || !_frame || !_packet) {
            error = "out of memory";
            return false;
        }
        avcodec_parameters_to_context(_codec, s->codecpar);
        // Must be set before avcodec_open2, which starts the threads.
        _codec->thread_count = kDecoderThreads;
        rc = avcodec_open2(_codec, decoder, nullptr);
        if (rc < 0) {
            error = "cannot open the decoder: " + AvErrorText(rc);
            return false;
        }
        _timeBase = s->time_base;
        // Times are reported relative to this value: in a 1/90000 time base, a stream starting at
        // 3000 puts a frame stamped 93000 at exactly 1 second.
        _streamStart = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
        _width = s->codecpar->width;
        _height = s->codecpar->height;
        if (UsableRate(s->avg_frame_rate))
            _frameRate = float(av_q2d(s->avg_frame_rate));
        else if (UsableRate(s->r_frame_rate))
            _frameRate = float(av_q2d(s->r_frame_rate));
        // Decode divides by the rate, so it must be positive and finite; the negated comparison
        // catches NaN too.
        if (!(_frameRate > 0) || !std::isfinite(_frameRate)) _frameRate = kFallbackFrameRate;
        // The stream's duration counts in its own time base, the container's in AV_TIME_BASE
        // units; with neither known the duration stays 0.
        if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
            _duration = double(s->duration) * av_q2d(_timeBase);
        else if (_format->duration != AV_NOPTS_VALUE && _format->duration > 0)
            _duration = double(_format->duration) / AV_TIME_BASE;
        return true;
    }

    void Seek(double seconds) override {
        // Seconds become microseconds and then stream ticks: 1.5 gives 1500000, which is 135000 in
        // a 1/90000 time base, counted from the stream's start.
        int64_t target = _streamStart + av_rescale_q(int64_t(std::llround(seconds * AV_TIME_BASE)),
                                                     AV_TIME_BASE_Q, _timeBase);
        // When the target cannot be reached, the stream's start is tried instead.
        if (av_seek_frame(_format, _stream, target, AVSEEK_FLAG_BACKWARD) < 0)
            av_seek_frame(_format, _stream, _streamStart, AVSEEK_FLAG_BACKWARD);
        // The flush drops pictures held from the old position and lets a drained decoder take
        // packets again, which is why `_inputDone` is cleared with it.
        avcodec_flush_buffers(_codec);
        _inputDone = false;
        _lastNanos = -1;
    }

    bool Decode(int64_t& nanos, std::string& error) override {
        // The decoder is asked for a picture first and gets a packet only when it wants more,
        // since one packet can yield no picture at once or several later.
        for (;;) {
            int rc = avcodec_receive_frame(_codec, _frame);
            if (rc == 0) {
                int64_t ts = _frame->best_effort_timestamp;
                if (ts == AV_NOPTS_VALUE) ts = _frame->pts;
                // A frame without any timestamp follows the last one by one frame time, 40000000
                // ns at 25 frames per second; with no earlier frame since opening or seeking it
                // gets 0.
                if (ts == AV_NOPTS_VALUE)
                    nanos = _lastNanos < 0 ? 0 : _lastNanos + int64_t(1e9 / _frameRate);
                else
                    nanos = av_rescale_q(ts - _streamStart, _timeBase, AVRational{1, 1000000000});
                _lastNanos = nanos;
                return true;
            }
            if (rc == AVERROR_EOF) return false;
            if (rc != AVERROR(EAGAIN)) {
                error = "decoding failed: " + AvErrorText(rc);
                return false;
            }
            // All input has been handed over, so a decoder that still asks for more has nothing
            // left; returning keeps the loop from spinning.
            if (_inputDone) return false;
            rc = av_read_frame(_format, _packet);
            if (rc < 0) {
                // End of the file: drain what the decoder still holds.
                avcodec_send_packet(_codec, nullptr);
                _inputDone = true;
                continue;
            }
            // A damaged packet costs its frame, not the rest of the window.
            if (_packet->stream_index == _stream) avcodec_send_packet(_codec, _packet);
            av_packet_unref(_packet);
        }
    }

    bool Convert(std::vector<uint8_t>& pixels, std::string& error) override {
        // The cached scaler is reused while the frame's size and format stay the same and rebuilt
        // when they change. The target is fixed at `_width` by `_height`, so the output buffer's
        // size holds even if the stream changes its own.
        _scaler = sws_getCachedContext(_scaler, _frame->width, _frame->height, AVPixelFormat(_frame->format),
                                       _width, _height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                       nullptr);
        if (!_scaler) {
            error = "cannot convert the frame's pixel format";
            return false;
        }
        const int space = _frame->colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : int(_frame->colorspace);
        // The source range is 1 for full-range video and 0 for limited, while RGB output is full
        // range. Brightness 0 leaves the picture unchanged, as do contrast and saturation of 1 <<
        // 16, which is 1.0 in 16.16 fixed point.
        sws_setColorspaceDetails(_scaler, sws_getCoefficients(space),
                                 _frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
        const int stride = _width * 4;
        pixels.resize(size_t(_width) * size_t(_height) * 4);
        // Writing starts at the last row and the negative stride walks back: a picture 4 wide and
        // 3 high has a stride of 16, so its top row lands at byte 32 and its bottom row at 0.
        uint8_t* dst[1] = {pixels.data() + size_t(_height - 1) * size_t(stride)};
        const int dstStride[1] = {-stride};
        sws_scale(_scaler, _frame->data, _frame->linesize, 0, _frame->height, dst, dstStride);
        return true;
    }

private:
    AVFormatContext* _format = nullptr;
    AVCodecContext* _codec = nullptr;
    SwsContext* _scaler = nullptr;
    AVFrame* _frame = nullptr;
    AVPacket* _packet = nullptr;
    int _stream = -1;
    AVRational _timeBase{1, 1};
    int64_t _streamStart = 0;
    int _width = 0, _height = 0;
    float _frameRate = kFallbackFrameRate;
    double _duration = 0;
    bool _inputDone = false;
    // Negative means that no frame has been decoded since opening or the last Seek.
    int64_t _lastNanos = -1;
};

}  // namespace

std::unique_ptr<VideoDecoding> MakeFFmpegDecoding() {
    return std::make_unique<FFmpegDecoding>();
}

}  // namespace engine::detail
