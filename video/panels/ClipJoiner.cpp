/*
 * Re-encodes the frames of several readers into one encoder in a job given to the media workers,
 * while the caller gets a task back at once. The job and the stop callback share one atomic flag:
 * the callback only raises it, and the job looks at it between frames. Whatever happens, the job
 * disposes the readers first and then settles the task with a path or an error.
 */
#include "video/panels/ClipJoiner.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/media/BlockUntilComplete.h"
#include "engine/media/FixedIntervalClock.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/media/MP4Recorder.h"
#include "engine/media/MediaWorkers.h"
#include "engine/services/FileUtil.h"

namespace video {

engine::Task<std::string> ClipJoiner::Run(std::vector<Window> windows, std::shared_ptr<engine::MP4Recorder> encoder,
                                          std::shared_ptr<engine::FixedIntervalClock> clock) {
    auto source = std::make_shared<engine::TaskCompletionSource<std::string>>();
    engine::Task<std::string> task = source->GetTask();
    if (!encoder || !clock) {
        source->TrySetError("No encoder to join into");
        return task;
    }
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    auto body = [source, stopped, windows = std::move(windows), encoder = std::move(encoder),
                 clock = std::move(clock)]() mutable {
        std::string error;
        // The clock is not reset between windows, so the timestamps of one clip carry on from
        // those of the clip before.
        for (Window& window : windows) {
            if (!window.reader || !window.reader->IsOpen()) {
                error = "Could not read a clip to join";
                break;
            }
            for (const engine::MP4FrameReader::Frame& frame :
                 window.reader->ReadFrames(window.startTime, window.duration, 0)) {
                // Leaves only the frame loop; the same test after it leaves the window loop.
                if (stopped->load()) break;
                encoder->CommitFrame(*frame.pixels, clock->Timestamp());
            }
            if (stopped->load()) break;
        }
        // Covers windows that an early break never reached; null readers are skipped.
        for (Window& window : windows)
            if (window.reader) window.reader->Dispose();
        if (stopped->load()) error = "Joining stopped by engine shutdown";
        if (!error.empty()) {
            if (!stopped->load()) {
                // Nothing keeps a half-joined file.
                engine::Task<std::string> partial = encoder->FinishWriting();
                // The path is known only from the finished task, so the partial file has to be
                // completed before it can be deleted.
                engine::BlockUntilComplete(partial);
                if (partial.IsCompletedSuccessfully()) engine::File::Delete(partial.Result());
            }
            source->TrySetError(error);
            return;
        }
        engine::Task<std::string> finished = encoder->FinishWriting();
        engine::BlockUntilComplete(finished);
        if (finished.IsCompletedSuccessfully())
            source->TrySetResult(finished.Result());
        else
            source->TrySetError(finished.ErrorMessage().empty() ? "Joining failed" : finished.ErrorMessage());
    };
    engine::Engine::Current().GetRegistry().Get<engine::MediaWorkers>().Launch(
        std::move(body), [stopped] { stopped->store(true); });
    return task;
}

}  // namespace video
