// MP4 encoding with libavformat, libavcodec, libswscale and libswresample.
#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/media/codecs/FFmpegSupport.h"

namespace engine::detail {

namespace {

constexpr int kEncoderThreads = 2;
constexpr int kAudioBitRate = 128000;

// Open builds the encoders, the muxer and the file; pictures go through the scaler to Send, while
// samples are made planar, queued in `_fifo` and cut into encoder frames by DrainAudio before
// Send. Finish drains both paths and closes the index. EncodeAudio needs settings with sound,
// because it divides by the channel count and uses parts that OpenAudio makes.
class FFmpegEncoding final : public VideoEncoding {
public:
    ~FFmpegEncoding() override { Release(); }

    // Each pointer ends up null, so a second call from the destructor finds nothing to free. The
    // streams belong to the format context and go with it.
    void Release() override {
        sws_freeContext(_scaler);
        _scaler = nullptr;
        swr_free(&_resampler);
        if (_fifo) av_audio_fifo_free(_fifo);
        _fifo = nullptr;
        av_frame_free(&_videoFrame);
        av_frame_free(&_audioFrame);
        av_packet_free(&_packet);
        avcodec_free_context(&_video);
        avcodec_free_context(&_audio);
        if (_format) {
            // Freeing the format context does not close its file, so this has to come first.
            if (_fileOpen) avio_closep(&_format->pb);
            _fileOpen = false;
            avformat_free_context(_format);
            _format = nullptr;
        }
    }

    const std::string& Failure() const override { return _failure; }
    std::string CodecName() const override { return _codecName; }

    bool Open(const EncodingSettings& settings) override {
        _s = settings;
        // Planar sound needs one data pointer per channel, and DrainAudio uses the frame's fixed
        // `data` array, which has this many.
        if (_s.channels > AV_NUM_DATA_POINTERS) return Fail("too many sound channels");
        int rc = avformat_alloc_output_context2(&_format, nullptr, "mp4", _s.path.c_str());
        if (rc < 0 || !_format) return Fail("cannot make an MP4 muxer", rc);

        const AVCodec* codec = nullptr;
        if (_s.preferH264) codec = avcodec_find_encoder_by_name("libx264");
        if (!codec) codec = avcodec_find_encoder_by_name("mpeg4");
        if (!codec) return Fail("no software video encoder is available");
        _codecName = codec->name;

        _video = avcodec_alloc_context3(codec);
        if (!_video) return Fail("out of memory");
        _video->width = _s.width;
        _video->height = _s.height;
        _video->pix_fmt = AV_PIX_FMT_YUV420P;
        // Timestamps are passed in these ticks unchanged; at 30 frames per second one frame lasts
        // 60000 / 30 = 2000 of them.
        _video->time_base = AVRational{1, kVideoTicksPerSecond};
        _video->framerate = AVRational{_s.frameRate, 1};
        _video->bit_rate = std::max(_s.videoBitRate, 1);
        _video->gop_size = _s.keyFrameInterval;
        _video->keyint_min = _s.keyFrameInterval;
        // Without B-frames the packets leave the encoder in presentation order.
        _video->max_b_frames = 0;
        _video->thread_count = kEncoderThreads;
        // The reader's conversion assumes what swscale writes by default: BT.601, limited range.
        _video->colorspace = AVCOL_SPC_SMPTE170M;
        _video->color_range = AVCOL_RANGE_MPEG;
        // MP4 keeps the codec's setup data once in its header instead of in the packets; the
        // encoder has to know this before it is opened.
        if (_format->oformat->flags & AVFMT_GLOBALHEADER) _video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (_codecName == "libx264") {
            av_opt_set(_video->priv_data, "preset", "veryfast", 0);
        }
        rc = avcodec_open2(_video, codec, nullptr);
        if (rc < 0) return Fail("cannot open the " + _codecName + " encoder", rc);
        _videoStream = avformat_new_stream(_format, nullptr);
        if (!_videoStream) return Fail("out of memory");
        _videoStream->time_base = _video->time_base;
        _videoStream->avg_frame_rate = _video->framerate;
        // Copied only after avcodec_open2, which produces the setup data that the header will
        // carry.
        avcodec_parameters_from_context(_videoStream->codecpar, _video);

        // The sound stream must exist before the header is written, as no stream can be added
        // afterwards. OpenAudio has already recorded its own failure.
        if (_s.sampleRate > 0 && _s.channels > 0 && !OpenAudio()) return false;

        _videoFrame = av_frame_alloc();
        _packet = av_packet_alloc();
        if (!_videoFrame || !_packet) return Fail("out of memory");
        _videoFrame->format = AV_PIX_FMT_YUV420P;
        _videoFrame->width = _s.width;
        _videoFrame->height = _s.height;
        rc = av_frame_get_buffer(_videoFrame, 0);
        if (rc < 0) return Fail("cannot allocate a video frame", rc);
        _scaler = sws_getContext(_s.width, _s.height, AV_PIX_FMT_RGBA, _s.width, _s.height, AV_PIX_FMT_YUV420P,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!_scaler) return Fail("cannot make the colour converter");

        // The file is opened last, so a failure to set up the encoders or converters leaves no
        // file behind.
        rc = avio_open(&_format->pb, _s.path.c_str(), AVIO_FLAG_WRITE);
        if (rc < 0) return Fail("cannot open " + _s.path, rc);
        _fileOpen = true;
        return true;
    }

    void EncodeVideo(const uint8_t* pixels, int64_t pts) override {
        if (!_failure.empty()) return;
        // The encoder may still hold a reference to the previous picture; this gives the frame a
        // fresh buffer in that case, so the new pixels do not overwrite one being encoded.
        int rc = av_frame_make_writable(_videoFrame);
        if (rc < 0) {
            Fail("cannot reuse the video frame", rc);
            return;
        }
        // Engine buffers are bottom-up, the file is top-down: read the rows from the last one.
        const int stride = _s.width * 4;
        // The source pointer starts at the last row: for 4 by 4 pixels the stride is 16 and the
        // rows are read at bytes 48, 32, 16 and 0.
        const uint8_t* src[1] = {pixels + size_t(_s.height - 1) * size_t(stride)};
        const int srcStride[1] = {-stride};
        sws_scale(_scaler, src, srcStride, 0, _s.height, _videoFrame->data, _videoFrame->linesize);
        _videoFrame->pts = pts;
        Send(_video, _videoStream, _videoFrame);
    }

    void EncodeAudio(const float* samples, size_t count, int64_t position) override {
        if (!_failure.empty()) return;
        // `count` covers all channels together: 2048 floats in stereo are 1024 sample frames.
        const int frames = int(count / size_t(_s.channels));
        // Only the first batch's position counts. Later positions are ignored, because DrainAudio
        // advances `_audioPts` by the samples it encodes and so keeps the sound gapless.
        if (!_audioPtsSet) {
            _audioPts = position;
            _audioPtsSet = true;
        }
        std::vector<float> planar(count);
        // The planes share one buffer, one after another: with two channels of 1024 frames the
        // second begins at float 1024.
        std::vector<uint8_t*> planes(static_cast<size_t>(_s.channels));
        for (int c = 0; c < _s.channels; ++c)
            planes[size_t(c)] = reinterpret_cast<uint8_t*>(planar.data() + size_t(c) * size_t(frames));
        const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(samples)};
        // Both sides have the same rate and layout, so this only separates the channels, and room
        // for `frames` per channel is enough.
        int converted = swr_convert(_resampler, planes.data(), frames, in, frames);
        if (converted < 0) {
            Fail("cannot convert samples", converted);
            return;
        }
        // The queue grows by itself when full, so a short or negative result means that growing
        // failed.
        if (av_audio_fifo_write(_fifo, reinterpret_cast<void**>(planes.data()), converted) < converted) {
            Fail("out of memory");
            return;
        }
        DrainAudio(false);
    }

    // The order matters: leftover sound goes to its encoder first, then a null frame makes each
    // encoder give up its delayed packets, and the trailer comes after the last packet.
    // WriteHeader(true) returns at once when a packet has already caused the header, so the empty
    // layout is chosen only if none came.
    bool Finish() override {
        if (_failure.empty()) {
            if (_audio) DrainAudio(true);
            Send(_video, _videoStream, nullptr);
            if (_audio) Send(_audio, _audioStream, nullptr);
            if (WriteHeader(true)) {
                int rc = av_write_trailer(_format);
                if (rc < 0) Fail("cannot write the MP4 index", rc);
            }
        }
        return _failure.empty();
    }

private:
    // Keeps the first message, as later errors tend to follow from it, and returns false so that
    // callers can fail and return in one statement.
    bool Fail(const std::string& what, int code = 0) {
        if (_failure.empty()) _failure = code ? what + ": " + AvErrorText(code) : what;
        return false;
    }

    // The header waits for the first packet: a recording that ends without frames needs the
    // fragmented layout, the only one in which the muxer keeps a track that has no samples.
    bool WriteHeader(bool empty) {
        if (_headerWritten) return true;
        AVDictionary* options = nullptr;
        if (empty) av_dict_set(&options, "movflags", "empty_moov", 0);
        int rc = avformat_write_header(_format, &options);
        // The muxer leaves options it did not use in the dictionary, so it is freed on success and
        // failure alike.
        av_dict_free(&options);
        if (rc < 0) return Fail("cannot write the MP4 header", rc);
        _headerWritten = true;
        return true;
    }

    bool OpenAudio() {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) return Fail("no AAC encoder is available");
        _audio = avcodec_alloc_context3(codec);
        if (!_audio) return Fail("out of memory");
        // The encoder is given one plane per channel while the engine's samples are interleaved,
        // hence the converter made below.
        _audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        _audio->sample_rate = _s.sampleRate;
        av_channel_layout_default(&_audio->ch_layout, _s.channels);
        _audio->bit_rate = kAudioBitRate;
        // One tick is one sample frame, so sample positions serve directly as timestamps.
        _audio->time_base = AVRational{1, _s.sampleRate};
        if (_format->oformat->flags & AVFMT_GLOBALHEADER) _audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int rc = avcodec_open2(_audio, codec, nullptr);
        if (rc < 0) return Fail("cannot open the AAC encoder", rc);
        _audioStream = avformat_new_stream(_format, nullptr);
        if (!_audioStream) return Fail("out of memory");
        _audioStream->time_base = _audio->time_base;
        avcodec_parameters_from_context(_audioStream->codecpar, _audio);

        rc = swr_alloc_set_opts2(&_resampler, &_audio->ch_layout, AV_SAMPLE_FMT_FLTP, _s.sampleRate,
                                 &_audio->ch_layout, AV_SAMPLE_FMT_FLT, _s.sampleRate, 0, nullptr);
        if (rc < 0 || !_resampler || swr_init(_resampler) < 0) return Fail("cannot make the sample converter", rc);
        // Room for four encoder frames to begin with, 4096 samples per channel at a frame size of
        // 1024. A frame size of 0 means that the encoder takes any length.
        _fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, _s.channels, std::max(_audio->frame_size, 1024) * 4);
        _audioFrame = av_frame_alloc();
        if (!_fifo || !_audioFrame) return Fail("out of memory");
        return true;
    }

    // Encodes whole frames of the buffered sound; with `all`, the short remainder too.
    void DrainAudio(bool all) {
        const int frameSize = _audio->frame_size > 0 ? _audio->frame_size : 1024;
        while (_failure.empty()) {
            int available = av_audio_fifo_size(_fifo);
            // With 2500 samples queued and a frame size of 1024, two frames go out and 452 samples
            // wait for the next batch; with `all` they follow as a short last frame.
            if (available == 0 || (available < frameSize && !all)) return;
            int n = std::min(available, frameSize);
            // Lets go of the previous buffer, which the encoder may still reference, and resets
            // the fields, so format, rate and layout must be set again each time.
            av_frame_unref(_audioFrame);
            _audioFrame->nb_samples = n;
            _audioFrame->format = AV_SAMPLE_FMT_FLTP;
            _audioFrame->sample_rate = _s.sampleRate;
            av_channel_layout_copy(&_audioFrame->ch_layout, &_audio->ch_layout);
            int rc = av_frame_get_buffer(_audioFrame, 0);
            if (rc < 0) {
                Fail("cannot allocate an audio frame", rc);
                return;
            }
            av_audio_fifo_read(_fifo, reinterpret_cast<void**>(_audioFrame->data), n);
            _audioFrame->pts = _audioPts;
            _audioPts += n;
            Send(_audio, _audioStream, _audioFrame);
        }
    }

    // A null `frame` starts the flush. One frame may yield no packet or several, so packets are
    // taken until the encoder wants input (EAGAIN) or is empty (EOF).
    void Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        if (!_failure.empty()) return;
        int rc = avcodec_send_frame(codec, frame);
        if (rc < 0) {
            Fail("the encoder refused a frame", rc);
            return;
        }
        for (;;) {
            rc = avcodec_receive_packet(codec, _packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
            if (rc < 0) {
                Fail("encoding failed", rc);
                return;
            }
            // The last sample's length comes from the packet; without it the file ends a frame early.
            if (_packet->duration <= 0 && codec == _video)
                _packet->duration = av_rescale_q(1, AVRational{1, _s.frameRate}, codec->time_base);
            if (!WriteHeader(false)) {
                av_packet_unref(_packet);
                return;
            }
            // Writing the header may change the stream's time base, so the conversion has to come
            // after WriteHeader and read the value from the stream.
            av_packet_rescale_ts(_packet, codec->time_base, stream->time_base);
            _packet->stream_index = stream->index;
            // The muxer takes over the packet's data and may hold it back to put sound and video
            // in decoding order.
            rc = av_interleaved_write_frame(_format, _packet);
            av_packet_unref(_packet);
            if (rc < 0) {
                Fail("cannot write to " + _s.path, rc);
                return;
            }
        }
    }

    EncodingSettings _s;
    std::string _codecName;
    AVFormatContext* _format = nullptr;
    AVCodecContext* _video = nullptr;
    AVCodecContext* _audio = nullptr;
    AVStream* _videoStream = nullptr;
    AVStream* _audioStream = nullptr;
    SwsContext* _scaler = nullptr;
    SwrContext* _resampler = nullptr;
    AVAudioFifo* _fifo = nullptr;
    AVFrame* _videoFrame = nullptr;
    AVFrame* _audioFrame = nullptr;
    AVPacket* _packet = nullptr;
    bool _headerWritten = false;
    // Tells Release whether there is a file to close; it is set once avio_open has succeeded.
    bool _fileOpen = false;
    // The sample position of the next sound frame to be encoded, meaningful once `_audioPtsSet` is
    // true.
    int64_t _audioPts = 0;
    bool _audioPtsSet = false;
    std::string _failure;  // the first encoding error; later work is skipped
};

}  // namespace

std::unique_ptr<VideoEncoding> MakeFFmpegEncoding() {
    return std::make_unique<FFmpegEncoding>();
}

}  // namespace engine::detail
