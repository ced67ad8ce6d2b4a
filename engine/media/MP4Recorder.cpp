#include "engine/media/MP4Recorder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <limits>
#include <mutex>
#include <random>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/MediaSupport.h"
#include "engine/media/MediaWorkers.h"
#include "engine/services/DataPaths.h"

namespace engine {

namespace {

// Video ticks per second: fine enough for real-time clocks, divisible by the usual frame rates,
// and below the 16-bit limit that MPEG-4 visual puts on its time base.
constexpr int kVideoTicksPerSecond = 60000;
constexpr int64_t kNanosPerSecond = 1000000000;
// Frames (or sound batches) that may wait for the encoder; a full queue makes commits wait.
constexpr size_t kQueueCapacity = 8;
constexpr int kEncoderThreads = 2;
constexpr int kAudioBitRate = 128000;

std::string UniqueFileName(const std::string& folder) {
    static std::atomic<uint64_t> counter{0};
    std::random_device device;
    for (;;) {
        uint64_t bits = (uint64_t(device()) << 32) ^ device();
        bits ^= uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        bits += 0x9E3779B97F4A7C15ull * ++counter;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
        std::string path = folder + "/" + std::string(MP4Recorder::TemporaryFilePrefix) + hex + ".mp4";
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

}  // namespace

namespace detail {

struct EncoderCore {
    struct Item {
        enum class Kind { Video, Audio, Finish } kind = Kind::Video;
        std::vector<uint8_t> pixels;
        std::vector<float> samples;
        int64_t pts = 0;  // video ticks, or the audio sample position
    };

    // Configuration.
    int width = 0, height = 0, frameRate = 30, sampleRate = 0, channels = 0;
    std::string path;
    std::string codecName;
    bool valid = false;
    std::string createError;

    // The committing side (one owner at a time).
    bool haveBase = false;
    int64_t baseNanos = 0;
    bool haveVideo = false;
    int64_t lastVideoNanos = 0;
    int64_t lastVideoPts = 0;
    bool haveAudio = false;
    int64_t lastAudioNanos = 0;
    bool finishRequested = false;
    Task<std::string> finishTask;
    TaskCompletionSource<std::string> finishSource;

    // The queue between the two sides.
    std::mutex mutex;
    std::condition_variable notEmpty, notFull;
    std::deque<Item> queue;
    std::vector<std::vector<uint8_t>> spare;  // pixel buffers handed back for reuse
    bool stopping = false;

    // Encoder state: the encoder thread's alone once it runs.
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVAudioFifo* fifo = nullptr;
    AVFrame* videoFrame = nullptr;
    AVFrame* audioFrame = nullptr;
    AVPacket* packet = nullptr;
    bool headerWritten = false;
    bool fileOpen = false;
    int64_t audioPts = 0;
    bool audioPtsSet = false;
    std::string failure;  // the first encoding error; later work is skipped

    ~EncoderCore() { Release(); }

    void Release() {
        sws_freeContext(scaler);
        scaler = nullptr;
        swr_free(&resampler);
        if (fifo) av_audio_fifo_free(fifo);
        fifo = nullptr;
        av_frame_free(&videoFrame);
        av_frame_free(&audioFrame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            if (fileOpen) avio_closep(&format->pb);
            fileOpen = false;
            avformat_free_context(format);
            format = nullptr;
        }
    }

    bool Fail(const std::string& what, int code = 0) {
        if (failure.empty()) failure = code ? what + ": " + AvErrorText(code) : what;
        return false;
    }

    bool Open(int videoBitRate, int keyFrameInterval, MP4VideoCodec choice) {
        int rc = avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str());
        if (rc < 0 || !format) return Fail("cannot make an MP4 muxer", rc);

        const AVCodec* codec = nullptr;
        if (choice == MP4VideoCodec::Automatic) codec = avcodec_find_encoder_by_name("libx264");
        if (!codec) codec = avcodec_find_encoder_by_name("mpeg4");
        if (!codec) return Fail("no software video encoder is available");
        codecName = codec->name;

        video = avcodec_alloc_context3(codec);
        if (!video) return Fail("out of memory");
        video->width = width;
        video->height = height;
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->time_base = AVRational{1, kVideoTicksPerSecond};
        video->framerate = AVRational{frameRate, 1};
        video->bit_rate = std::max(videoBitRate, 1);
        video->gop_size = keyFrameInterval;
        video->keyint_min = keyFrameInterval;
        video->max_b_frames = 0;
        video->thread_count = kEncoderThreads;
        // The reader's conversion assumes what swscale writes by default: BT.601, limited range.
        video->colorspace = AVCOL_SPC_SMPTE170M;
        video->color_range = AVCOL_RANGE_MPEG;
        if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (codecName == "libx264") {
            av_opt_set(video->priv_data, "preset", "veryfast", 0);
        }
        rc = avcodec_open2(video, codec, nullptr);
        if (rc < 0) return Fail("cannot open the " + codecName + " encoder", rc);
        videoStream = avformat_new_stream(format, nullptr);
        if (!videoStream) return Fail("out of memory");
        videoStream->time_base = video->time_base;
        videoStream->avg_frame_rate = video->framerate;
        avcodec_parameters_from_context(videoStream->codecpar, video);

        if (sampleRate > 0 && channels > 0 && !OpenAudio()) return false;

        videoFrame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!videoFrame || !packet) return Fail("out of memory");
        videoFrame->format = AV_PIX_FMT_YUV420P;
        videoFrame->width = width;
        videoFrame->height = height;
        rc = av_frame_get_buffer(videoFrame, 0);
        if (rc < 0) return Fail("cannot allocate a video frame", rc);
        scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return Fail("cannot make the colour converter");

        rc = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE);
        if (rc < 0) return Fail("cannot open " + path, rc);
        fileOpen = true;
        return true;
    }

    // The header waits for the first packet: a recording that ends without frames needs the
    // fragmented layout, the only one in which the muxer keeps a track that has no samples.
    bool WriteHeader(bool empty) {
        if (headerWritten) return true;
        AVDictionary* options = nullptr;
        if (empty) av_dict_set(&options, "movflags", "empty_moov", 0);
        int rc = avformat_write_header(format, &options);
        av_dict_free(&options);
        if (rc < 0) return Fail("cannot write the MP4 header", rc);
        headerWritten = true;
        return true;
    }

    bool OpenAudio() {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) return Fail("no AAC encoder is available");
        audio = avcodec_alloc_context3(codec);
        if (!audio) return Fail("out of memory");
        audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        audio->sample_rate = sampleRate;
        av_channel_layout_default(&audio->ch_layout, channels);
        audio->bit_rate = kAudioBitRate;
        audio->time_base = AVRational{1, sampleRate};
        if (format->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int rc = avcodec_open2(audio, codec, nullptr);
        if (rc < 0) return Fail("cannot open the AAC encoder", rc);
        audioStream = avformat_new_stream(format, nullptr);
        if (!audioStream) return Fail("out of memory");
        audioStream->time_base = audio->time_base;
        avcodec_parameters_from_context(audioStream->codecpar, audio);

        rc = swr_alloc_set_opts2(&resampler, &audio->ch_layout, AV_SAMPLE_FMT_FLTP, sampleRate,
                                 &audio->ch_layout, AV_SAMPLE_FMT_FLT, sampleRate, 0, nullptr);
        if (rc < 0 || !resampler || swr_init(resampler) < 0)
            return Fail("cannot make the sample converter", rc);
        fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, channels, std::max(audio->frame_size, 1024) * 4);
        audioFrame = av_frame_alloc();
        if (!fifo || !audioFrame) return Fail("out of memory");
        return true;
    }

    // --- the encoder thread ---

    void Run() {
        for (;;) {
            Item item;
            {
                std::unique_lock lock(mutex);
                notEmpty.wait(lock, [&] { return stopping || !queue.empty(); });
                if (stopping) break;
                item = std::move(queue.front());
                queue.pop_front();
            }
            notFull.notify_one();
            if (item.kind == Item::Kind::Finish) {
                Complete(true);
                return;
            }
            if (failure.empty()) {
                if (item.kind == Item::Kind::Video)
                    EncodeVideo(item);
                else
                    EncodeAudio(item);
            }
            if (item.kind == Item::Kind::Video) {
                std::lock_guard lock(mutex);
                if (spare.size() < kQueueCapacity) spare.push_back(std::move(item.pixels));
            }
        }
        // Engine teardown: close what was written so far and let waiters go.
        Complete(false);
    }

    void Complete(bool requested) {
        if (failure.empty()) {
            if (audio) DrainAudio(true);
            Send(video, videoStream, nullptr);
            if (audio) Send(audio, audioStream, nullptr);
            if (WriteHeader(true)) {
                int rc = av_write_trailer(format);
                if (rc < 0) Fail("cannot write the MP4 index", rc);
            }
        }
        bool ok = failure.empty();
        std::string message = failure;
        Release();
        if (!ok) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            Debug::LogError("MP4Recorder: " + message);
            finishSource.TrySetError("MP4 recording failed: " + message);
        } else if (!requested) {
            finishSource.TrySetError("MP4 recording stopped by engine shutdown");
        } else {
            finishSource.TrySetResult(path);
        }
    }

    void EncodeVideo(Item& item) {
        int rc = av_frame_make_writable(videoFrame);
        if (rc < 0) {
            Fail("cannot reuse the video frame", rc);
            return;
        }
        // Engine buffers are bottom-up, the file is top-down: read the rows from the last one.
        const int stride = width * 4;
        const uint8_t* src[1] = {item.pixels.data() + size_t(height - 1) * size_t(stride)};
        const int srcStride[1] = {-stride};
        sws_scale(scaler, src, srcStride, 0, height, videoFrame->data, videoFrame->linesize);
        videoFrame->pts = item.pts;
        Send(video, videoStream, videoFrame);
    }

    void EncodeAudio(Item& item) {
        const int count = int(item.samples.size() / size_t(channels));
        if (!audioPtsSet) {
            audioPts = item.pts;
            audioPtsSet = true;
        }
        std::vector<float> planar(item.samples.size());
        std::vector<uint8_t*> planes(static_cast<size_t>(channels));
        for (int c = 0; c < channels; ++c)
            planes[size_t(c)] = reinterpret_cast<uint8_t*>(planar.data() + size_t(c) * size_t(count));
        const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(item.samples.data())};
        int converted = swr_convert(resampler, planes.data(), count, in, count);
        if (converted < 0) {
            Fail("cannot convert samples", converted);
            return;
        }
        if (av_audio_fifo_write(fifo, reinterpret_cast<void**>(planes.data()), converted) < converted) {
            Fail("out of memory");
            return;
        }
        DrainAudio(false);
    }

    // Encodes whole frames of the buffered sound; with `all`, the short remainder too.
    void DrainAudio(bool all) {
        const int frameSize = audio->frame_size > 0 ? audio->frame_size : 1024;
        while (failure.empty()) {
            int available = av_audio_fifo_size(fifo);
            if (available == 0 || (available < frameSize && !all)) return;
            int n = std::min(available, frameSize);
            av_frame_unref(audioFrame);
            audioFrame->nb_samples = n;
            audioFrame->format = AV_SAMPLE_FMT_FLTP;
            audioFrame->sample_rate = sampleRate;
            av_channel_layout_copy(&audioFrame->ch_layout, &audio->ch_layout);
            int rc = av_frame_get_buffer(audioFrame, 0);
            if (rc < 0) {
                Fail("cannot allocate an audio frame", rc);
                return;
            }
            av_audio_fifo_read(fifo, reinterpret_cast<void**>(audioFrame->data), n);
            audioFrame->pts = audioPts;
            audioPts += n;
            Send(audio, audioStream, audioFrame);
        }
    }

    void Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        if (!failure.empty()) return;
        int rc = avcodec_send_frame(codec, frame);
        if (rc < 0) {
            Fail("the encoder refused a frame", rc);
            return;
        }
        for (;;) {
            rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
            if (rc < 0) {
                Fail("encoding failed", rc);
                return;
            }
            // The last sample's length comes from the packet; without it the file ends a frame early.
            if (packet->duration <= 0 && codec == video)
                packet->duration = av_rescale_q(1, AVRational{1, frameRate}, codec->time_base);
            if (!WriteHeader(false)) {
                av_packet_unref(packet);
                return;
            }
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            rc = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (rc < 0) {
                Fail("cannot write to " + path, rc);
                return;
            }
        }
    }

    // --- the committing side ---

    void Push(Item item) {
        {
            std::unique_lock lock(mutex);
            notFull.wait(lock, [&] { return stopping || queue.size() < kQueueCapacity; });
            if (stopping) return;
            queue.push_back(std::move(item));
        }
        notEmpty.notify_one();
    }

    std::vector<uint8_t> TakeBuffer() {
        std::lock_guard lock(mutex);
        if (spare.empty()) return {};
        auto b = std::move(spare.back());
        spare.pop_back();
        return b;
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        notEmpty.notify_all();
        notFull.notify_all();
    }
};

}  // namespace detail

MP4Recorder::MP4Recorder(int width, int height, int frameRate, int sampleRate, int channelCount,
                         int videoBitRate, int keyFrameInterval, MP4VideoCodec codec)
    : _core(std::make_shared<detail::EncoderCore>()) {
    auto& core = *_core;
    core.width = width;
    core.height = height;
    core.frameRate = frameRate;
    core.sampleRate = sampleRate > 0 && channelCount > 0 ? sampleRate : 0;
    core.channels = sampleRate > 0 && channelCount > 0 ? channelCount : 0;
    core.finishTask = core.finishSource.GetTask();
    detail::QuietMediaLibraries();

    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        core.createError = "no engine is running";
    } else if (width <= 0 || height <= 0 || width % 2 || height % 2) {
        core.createError = "the frame size must be positive and even, not " + std::to_string(width) + " x " +
                           std::to_string(height);
    } else if (frameRate <= 0) {
        core.createError = "the frame rate must be positive";
    } else if (core.channels > AV_NUM_DATA_POINTERS) {
        core.createError = "too many sound channels";
    } else {
        core.path = UniqueFileName(engine->Paths().PersistentDataPath());
        if (!core.Open(videoBitRate, std::max(keyFrameInterval, 1), codec)) {
            core.createError = core.failure;
            core.Release();
            std::error_code ec;
            std::filesystem::remove(core.path, ec);
        } else {
            core.valid = true;
        }
    }
    if (!core.valid) {
        Debug::LogError("MP4Recorder: cannot record: " + core.createError);
        core.finishSource.TrySetError("MP4 recording failed: " + core.createError);
        core.finishRequested = true;
        return;
    }
    // The thread owns the core too: a recording finishes even when every handle is gone.
    auto shared = _core;
    engine->GetRegistry().Get<MediaWorkers>().Launch([shared] { shared->Run(); },
                                                     [shared] { shared->Stop(); });
}

MP4Recorder::~MP4Recorder() {
    if (_core && !_core->finishRequested) FinishWriting();
}

bool MP4Recorder::IsValid() const {
    return _core->valid;
}

Vector2Int MP4Recorder::FrameSize() const {
    return {_core->width, _core->height};
}

void MP4Recorder::CommitFrame(std::span<const uint8_t> pixels, int64_t timestamp) {
    auto& core = *_core;
    if (!core.valid) return;
    if (core.finishRequested) {
        Debug::LogError("MP4Recorder: a frame was committed after finishing; it is ignored");
        return;
    }
    const size_t expected = size_t(core.width) * size_t(core.height) * 4;
    if (pixels.size() != expected) {
        Debug::LogError("MP4Recorder: a frame of " + std::to_string(pixels.size()) +
                        " bytes was committed, " + std::to_string(expected) + " expected; it is ignored");
        return;
    }
    if (core.haveVideo && timestamp <= core.lastVideoNanos) {
        Debug::LogWarning("MP4Recorder: frame timestamp " + std::to_string(timestamp) + " is not after " +
                          std::to_string(core.lastVideoNanos) + "; the frame is dropped");
        return;
    }
    const int64_t base = core.haveBase ? core.baseNanos : timestamp;
    const int64_t pts =
        av_rescale_rnd(timestamp - base, kVideoTicksPerSecond, kNanosPerSecond, AV_ROUND_NEAR_INF);
    if (pts < 0 || (core.haveVideo && pts <= core.lastVideoPts)) {
        Debug::LogWarning(
            "MP4Recorder: frame timestamp " + std::to_string(timestamp) +
            " falls before the recording's start or on the previous frame's tick; the frame is dropped");
        return;
    }
    core.haveBase = true;
    core.baseNanos = base;
    core.haveVideo = true;
    core.lastVideoNanos = timestamp;
    core.lastVideoPts = pts;

    detail::EncoderCore::Item item;
    item.kind = detail::EncoderCore::Item::Kind::Video;
    item.pixels = core.TakeBuffer();
    item.pixels.assign(pixels.begin(), pixels.end());
    item.pts = pts;
    core.Push(std::move(item));
}

void MP4Recorder::CommitSamples(std::span<const float> samples, int64_t timestamp) {
    auto& core = *_core;
    if (!core.valid || core.channels == 0 || samples.empty()) return;
    if (core.finishRequested) {
        Debug::LogError("MP4Recorder: samples were committed after finishing; they are ignored");
        return;
    }
    if (samples.size() % size_t(core.channels) != 0) {
        Debug::LogError("MP4Recorder: " + std::to_string(samples.size()) + " samples do not fill " +
                        std::to_string(core.channels) + " channels evenly; they are ignored");
        return;
    }
    if (core.haveAudio && timestamp <= core.lastAudioNanos) {
        Debug::LogWarning("MP4Recorder: sample timestamp " + std::to_string(timestamp) + " is not after " +
                          std::to_string(core.lastAudioNanos) + "; the samples are dropped");
        return;
    }
    if (!core.haveBase) {
        core.haveBase = true;
        core.baseNanos = timestamp;
    }
    int64_t position = 0;
    if (!core.haveAudio)
        position = std::max<int64_t>(0, av_rescale_rnd(timestamp - core.baseNanos, core.sampleRate,
                                                       kNanosPerSecond, AV_ROUND_NEAR_INF));
    core.haveAudio = true;
    core.lastAudioNanos = timestamp;

    detail::EncoderCore::Item item;
    item.kind = detail::EncoderCore::Item::Kind::Audio;
    item.samples.assign(samples.begin(), samples.end());
    item.pts = position;
    core.Push(std::move(item));
}

Task<std::string> MP4Recorder::FinishWriting() {
    auto& core = *_core;
    if (!core.finishRequested) {
        core.finishRequested = true;
        detail::EncoderCore::Item item;
        item.kind = detail::EncoderCore::Item::Kind::Finish;
        core.Push(std::move(item));
    }
    return core.finishTask;
}

std::string MP4Recorder::Path() const {
    return _core->valid ? _core->path : std::string();
}

std::string MP4Recorder::CodecName() const {
    return _core->valid ? _core->codecName : std::string();
}

}  // namespace engine
