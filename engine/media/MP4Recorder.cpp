/*
 * Passes frames and samples from a committing thread to a background encoder that writes an MP4
 * file. Commits check size and order, turn nanosecond timestamps into positions relative to the
 * first accepted commit, and enter a bounded queue; the worker opens the encoder, drains the queue
 * in order and settles the finish task. The mutex guards the queue, spare buffers, state and stop
 * flag, while the timestamp fields belong to the committer. Finishing is itself a queued item, so
 * what was queued before it is encoded first.
 */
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

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/MediaModule.h"
#include "engine/media/MediaWorkers.h"
#include "engine/services/DataPaths.h"

namespace engine {

namespace {

constexpr int64_t kNanosPerSecond = 1000000000;
// Frames (or sound batches) that may wait for the encoder; a full queue makes commits wait.
constexpr size_t kQueueCapacity = 8;

// a * b / c rounded to the nearest integer, halves away from zero (b, c > 0).
int64_t RescaleNearest(int64_t a, int64_t b, int64_t c) {
    // The product can exceed 64 bits: 100 hours is 3.6e14 ns, and times a rate of 48000 that is
    // about 1.7e19, past the limit of about 9.2e18.
    const __int128 p = static_cast<__int128>(a) * b;
    const __int128 half = c / 2;
    // Integer division truncates towards zero, so a negative product is rounded as a positive one
    // and negated: 5 / 2 gives 3 and -5 / 2 gives -3.
    return static_cast<int64_t>(p >= 0 ? (p + half) / c : -((-p + half) / c));
}

std::string UniqueFileName(const std::string& folder) {
    static std::atomic<uint64_t> counter{0};
    std::random_device device;
    for (;;) {
        uint64_t bits = (uint64_t(device()) << 32) ^ device();
        bits ^= uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        // The counter differs on each call, so two calls with equal random bits and clock readings
        // still get different names.
        bits += 0x9E3779B97F4A7C15ull * ++counter;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
        std::string path = folder + "/" + std::string(MP4Recorder::TemporaryFilePrefix) + hex + ".mp4";
        std::error_code ec;
        // A check that fails with an error also reads as "does not exist", so an inaccessible
        // folder cannot keep the loop going.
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
    // Path and settings are filled in before the worker is launched, which is why it reads them
    // without the lock.
    std::string path;
    EncodingSettings settings;

    // The encoder is made on the encoder thread (loading the media module the first time), so
    // that making a recorder costs the main thread nothing; whoever needs to know whether it
    // could be made waits for that (`Opened`).
    enum class State { Opening, Open, Failed };
    State state = State::Opening;  // guarded by `mutex`
    std::condition_variable opened;
    std::string codecName;  // set before `state` leaves Opening

    // The committing side (one owner at a time).
    bool haveBase = false;
    // Timestamp of the first accepted frame or sample batch. Both tracks count from it, so the
    // clock may start at any value.
    int64_t baseNanos = 0;
    bool haveVideo = false;
    int64_t lastVideoNanos = 0;
    // Kept beside the nanoseconds because two different timestamps can round to the same tick.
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

    // The media module's encoder: the encoder thread's alone once it runs.
    std::unique_ptr<VideoEncoding> codec;

    // --- the encoder thread ---

    void Run() {
        if (!Open()) return;
        for (;;) {
            Item item;
            {
                std::unique_lock lock(mutex);
                notEmpty.wait(lock, [&] { return stopping || !queue.empty(); });
                // Stopping wins over a filled queue: items still waiting at teardown are not
                // encoded.
                if (stopping) break;
                item = std::move(queue.front());
                queue.pop_front();
            }
            notFull.notify_one();
            if (item.kind == Item::Kind::Finish) {
                Complete(true);
                return;
            }
            if (item.kind == Item::Kind::Video)
                codec->EncodeVideo(item.pixels.data(), item.pts);
            else
                codec->EncodeAudio(item.samples.data(), item.samples.size(), item.pts);
            if (item.kind == Item::Kind::Video) {
                std::lock_guard lock(mutex);
                // The cap bounds idle memory: a 1920 x 1080 frame takes 8,294,400 bytes, so eight
                // spares hold about 66 MB.
                if (spare.size() < kQueueCapacity) spare.push_back(std::move(item.pixels));
            }
        }
        // Engine teardown: close what was written so far and let waiters go.
        Complete(false);
    }

    bool Open() {
        const MediaModuleLoad& module = MediaModule();
        std::string error = module.error;
        std::unique_ptr<VideoEncoding> made;
        if (module.codecs) {
            made = module.codecs->makeEncoder();
            if (made->Open(settings)) {
                // Written without the lock. Readers first wait in Opened(), and the state change
                // under the mutex below orders this write before their read.
                codecName = made->CodecName();
            } else {
                error = made->Failure();
                made->Release();
                made.reset();
                std::error_code ec;
                // Removes whatever a failed opening left on disk; the error code keeps a missing
                // file from throwing.
                std::filesystem::remove(path, ec);
            }
        }
        if (!made) {
            Debug::LogError("MP4Recorder: cannot record: " + error);
            // Settled before the state becomes Failed, so whoever sees that state finds the finish
            // task already completed.
            finishSource.TrySetError("MP4 recording failed: " + error);
        }
        {
            std::lock_guard lock(mutex);
            codec = std::move(made);
            state = codec ? State::Open : State::Failed;
            // Nothing queued will ever be encoded.
            if (!codec) queue.clear();
        }
        opened.notify_all();
        // A committer may be blocked on a full queue while the encoder opens; after a failure no
        // item is ever taken out, so it must be woken here.
        notFull.notify_all();
        return codec != nullptr;
    }

    // Waits until the encoder thread made the encoder or failed to.
    State Opened() {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return state != State::Opening; });
        return state;
    }

    bool Failed() {
        std::lock_guard lock(mutex);
        return state == State::Failed;
    }

    // Runs once, as the worker's last step, and settles the finish task on each path. `requested`
    // is false at engine teardown: the file then stays on disk if it closed properly, but the task
    // still reports an error. A failed finish removes the file.
    void Complete(bool requested) {
        const bool ok = codec->Finish();
        const std::string message = codec->Failure();
        codec->Release();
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

    // --- the committing side ---

    void Push(Item item) {
        {
            std::unique_lock lock(mutex);
            // Up to eight items are accepted even before the encoder is open; the ninth commit
            // waits for a free slot, a failure or a stop.
            notFull.wait(lock, [&] { return stopping || state == State::Failed || queue.size() < kQueueCapacity; });
            // Dropping a Finish item here leaves nobody waiting: the failed opening has settled
            // the task, or the stopping worker will.
            if (stopping || state == State::Failed) return;
            queue.push_back(std::move(item));
        }
        notEmpty.notify_one();
    }

    std::vector<uint8_t> TakeBuffer() {
        std::lock_guard lock(mutex);
        // An empty vector is a valid answer; the caller's assign then allocates.
        if (spare.empty()) return {};
        auto b = std::move(spare.back());
        spare.pop_back();
        return b;
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            // Set under the mutex so that a thread between testing its condition and going to
            // sleep cannot miss the wake-up.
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
    // Sound needs both values: a rate of 44100 with 0 channels stores 0 for both, and
    // CommitSamples then ignores its input.
    core.sampleRate = sampleRate > 0 && channelCount > 0 ? sampleRate : 0;
    core.channels = sampleRate > 0 && channelCount > 0 ? channelCount : 0;
    core.finishTask = core.finishSource.GetTask();

    Engine* engine = Engine::CurrentOrNull();
    std::string error;
    if (!engine) {
        error = "no engine is running";
    } else if (width <= 0 || height <= 0 || width % 2 || height % 2) {
        error = "the frame size must be positive and even, not " + std::to_string(width) + " x " +
                std::to_string(height);
    } else if (frameRate <= 0) {
        error = "the frame rate must be positive";
    }
    if (!error.empty()) {
        Debug::LogError("MP4Recorder: cannot record: " + error);
        core.finishSource.TrySetError("MP4 recording failed: " + error);
        // No worker exists on this path. The flag keeps FinishWriting and the destructor from
        // queueing an item, and the Failed state lets Opened() return at once. No lock is needed,
        // since no other thread has the core yet.
        core.finishRequested = true;
        core.state = detail::EncoderCore::State::Failed;
        return;
    }
    core.path = UniqueFileName(engine->Paths().PersistentDataPath());
    detail::EncodingSettings& settings = core.settings;
    settings.path = core.path;
    settings.width = width;
    settings.height = height;
    settings.frameRate = frameRate;
    settings.sampleRate = core.sampleRate;
    settings.channels = core.channels;
    settings.videoBitRate = videoBitRate;
    settings.keyFrameInterval = std::max(keyFrameInterval, 1);
    settings.preferH264 = codec == MP4VideoCodec::Automatic;
    // The thread owns the core too: a recording finishes even when every handle is gone.
    auto shared = _core;
    engine->GetRegistry().Get<MediaWorkers>().Launch([shared] { shared->Run(); },
                                                     [shared] { shared->Stop(); });
}

MP4Recorder::~MP4Recorder() {
    // Queues the finish item without waiting for the file, though it can block while the queue is
    // full.
    if (_core && !_core->finishRequested) FinishWriting();
}

bool MP4Recorder::IsValid() const {
    // Blocks while the encoder is still opening, so an early call gives up the benefit of opening
    // it in the background.
    return _core->Opened() == detail::EncoderCore::State::Open;
}

Vector2Int MP4Recorder::FrameSize() const {
    return {_core->width, _core->height};
}

void MP4Recorder::CommitFrame(std::span<const uint8_t> pixels, int64_t timestamp) {
    auto& core = *_core;
    // Comes before the other checks so that a recorder whose failure was already logged ignores
    // commits silently.
    if (core.Failed()) return;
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
    // Held in a local until the frame is accepted, so a dropped frame cannot set the recording's
    // start. The first commit of all gets position 0.
    const int64_t base = core.haveBase ? core.baseNanos : timestamp;
    const int64_t pts = RescaleNearest(timestamp - base, detail::kVideoTicksPerSecond, kNanosPerSecond);
    // A negative position arises when sound set the start and this frame is older than it.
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
    // A recycled buffer already has room for a frame of this size, so the copy needs no new
    // allocation. Copying frees the caller to reuse its pixels at once.
    item.pixels = core.TakeBuffer();
    item.pixels.assign(pixels.begin(), pixels.end());
    item.pts = pts;
    core.Push(std::move(item));
}

void MP4Recorder::CommitSamples(std::span<const float> samples, int64_t timestamp) {
    auto& core = *_core;
    if (core.channels == 0 || samples.empty() || core.Failed()) return;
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
    // Places the first batch alone: 500,000,000 ns after the start at 48000 Hz is position 24000,
    // and sound older than the start is clamped to 0. Later batches carry 0, and their timestamps
    // serve just for the order check.
    if (!core.haveAudio)
        position = std::max<int64_t>(0, RescaleNearest(timestamp - core.baseNanos, core.sampleRate, kNanosPerSecond));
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
    // Repeated calls queue nothing more and return the same task.
    if (!core.finishRequested) {
        core.finishRequested = true;
        detail::EncoderCore::Item item;
        item.kind = detail::EncoderCore::Item::Kind::Finish;
        core.Push(std::move(item));
    }
    return core.finishTask;
}

std::string MP4Recorder::Path() const {
    // Inherits the wait in IsValid, so the first call may block until the encoder is open.
    return IsValid() ? _core->path : std::string();
}

std::string MP4Recorder::CodecName() const {
    return IsValid() ? _core->codecName : std::string();
}

}  // namespace engine
