/*
 * Plays several video clips in step onto their inputs' raw images, films the scene with one camera
 * and encodes the result as a new MP4. Composite checks its arguments and starts CompositeCR,
 * which opens a reader per input and then loops: advance the clips, upload their pictures, render,
 * commit the pixels. A commit goes through CommitAsync or CommitSync and ends in Sink::Deliver,
 * which feeds the encoder. On a normal end the encoder is finished only after the commits have
 * completed. CompositeState holds what the routine creates or borrows, and its destructor gives it
 * back while the engine is alive.
 */
#include "video/capture/RenderCompositor.h"

#include <cstring>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/media/MP4Recorder.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SystemInfo.h"
#include "engine/services/FileUtil.h"

namespace video {

namespace {

// Real time, not scaled game time, so a paused or slowed game does not stretch the waits.
constexpr float kWaitSeconds = 0.01f;

// Where committed frames go: the one pixel buffer and the encoder. Readbacks hold it weakly, so
// those that arrive after an abandoned composite commit nothing.
struct Sink {
    std::shared_ptr<engine::MP4Recorder> recorder;
    std::vector<uint8_t> pixels;
    void Deliver(std::span<const uint8_t> bytes, int64_t timestamp) {
        // A frame that does not fit is logged and dropped; the composite goes on without it.
        if (!recorder || bytes.size() != pixels.size() || pixels.empty()) {
            engine::Debug::LogError("RenderCompositor: a read-back frame does not fit the output size");
            return;
        }
        std::memcpy(pixels.data(), bytes.data(), bytes.size());
        recorder->CommitFrame(pixels, timestamp);
    }
};

// One clip being played: the input that shows it, its decoder, the running frame sequence and the
// texture its pictures are uploaded to.
struct Entry {
    engine::Ref<RenderCompositorInput> input;
    std::shared_ptr<engine::MP4FrameReader> reader;
    std::optional<engine::MP4FrameReader::Window> frames;
    std::shared_ptr<engine::Texture2D> texture;
};

// Everything a composite holds while it runs. Its clean-up runs on every path: at the end, on a
// failure, and when the routine dies with the compositor (the frame is destroyed then).
struct CompositeState {
    std::vector<Entry> entries;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RenderTexture> cameraPreviousTarget;
    engine::RenderTexture* target = nullptr;
    std::shared_ptr<Sink> sink;
    std::vector<engine::Task<>> commits;
    // Set once FinishWriting has been called on the normal path, so that the destructor neither
    // calls it again nor deletes the finished file.
    bool finished = false;

    ~CompositeState() {
        if (!engine::Engine::CurrentOrNull()) return;
        Cleanup();
        // Abandoned: the partial file is nobody's.
        if (!finished && sink && sink->recorder) {
            std::shared_ptr<engine::MP4Recorder> recorder = sink->recorder;
            // The continuation captures the recorder, which keeps it alive until the file is
            // written and can be deleted.
            recorder->FinishWriting().ContinueWith([recorder](const engine::Task<std::string>& done) {
                engine::Debug::Log("RenderCompositor: deleting the output of an abandoned composite");
                if (done.IsCompletedSuccessfully() && !done.Result().empty()) engine::File::Delete(done.Result());
            });
        }
        sink.reset();
    }

    // Repeatable: whatever it releases it also nulls or clears, so the destructor can run it again
    // after an explicit call. It leaves the sink and the commits alone, because readbacks may
    // still have to deliver after it.
    void Cleanup() {
        for (Entry& e : entries) {
            // The frame sequence goes before the reader it was made from is disposed.
            e.frames.reset();
            if (e.reader) e.reader->Dispose();
            e.reader.reset();
            if (e.texture) engine::Destroy(e.texture.get());
            e.texture.reset();
        }
        entries.clear();
        if (engine::Camera* c = camera.Get()) {
            // The old target is put back only if the camera still points at ours; a target set by
            // someone else meanwhile is kept.
            if (c->GetTargetTexture() == target) c->SetTargetTexture(cameraPreviousTarget.Get());
        }
        camera = nullptr;
        if (target) engine::RenderTexture::ReleaseTemporary(target);
        target = nullptr;
    }
};

// Reads the pixels at once and returns a task that is already complete, so the routine can collect
// and await both kinds of commit alike. The previously active render texture is restored for
// whoever else draws.
engine::Task<> CommitSync(CompositeState& state, engine::Texture2D& readback, int width, int height, int64_t timestamp) {
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(state.target);
    readback.ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0, false);
    engine::RenderTexture::SetActive(previous);
    const std::vector<engine::Color32>& px = readback.Data();
    state.sink->Deliver(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(px.data()), px.size() * 4), timestamp);
    return engine::Task<>::FromResult();
}

// Returns a task that completes when the readback callback has run, whatever came of it. The
// callback holds its own copy of the completion source, because this function has returned by
// then.
engine::Task<> CommitAsync(CompositeState& state, int64_t timestamp) {
    engine::TaskCompletionSource<> done;
    std::weak_ptr<Sink> weak = state.sink;
    engine::AsyncGPUReadback::Request(state.target, 0, [weak, timestamp, done](engine::AsyncGPUReadbackRequest& request) mutable {
        if (std::shared_ptr<Sink> sink = weak.lock()) {
            if (request.HasError())
                engine::Debug::LogError("RenderCompositor: a frame readback failed");
            else
                sink->Deliver(request.GetData(), timestamp);
        }
        // Completed after an error or a vanished sink too; otherwise the wait for all commits
        // would not end.
        done.TrySetResult();
    });
    return done.GetTask();
}

// Parameters are taken by value because the coroutine outlives the call that made it. The raw
// camera pointer is used only before the first co_await; after that the loop goes through the Ref
// in the state, which shows whether the camera still exists.
engine::Routine CompositeCR(engine::Ref<RenderCompositor> self, engine::TaskCompletionSource<std::string> result,
                            std::vector<engine::Ref<RenderCompositorInput>> inputs, engine::Vector2Int size,
                            int commitsPerFrame, engine::Camera* camera, bool* compositing) {
    CompositeState state;
    struct Flag {
        engine::Ref<RenderCompositor> owner;
        bool* flag;
        ~Flag() {
            // The flag is a member of the compositor, so it may be written only while the
            // compositor exists.
            if (owner) *flag = false;
        }
    } flag{self, compositing};

    for (const engine::Ref<RenderCompositorInput>& ref : inputs) {
        RenderCompositorInput* input = ref.Get();
        // The inputs were checked when Composite was called, but one can be gone by now. Clean-up
        // then also covers the entries opened for earlier inputs.
        if (!input) {
            state.Cleanup();
            result.TrySetError("RenderCompositor: an input was destroyed before the composite");
            co_return;
        }
        Entry e;
        e.input = input;
        e.reader = std::make_shared<engine::MP4FrameReader>(input->videoPath);
        e.frames.emplace(e.reader->ReadFrames(input->startTime, input->duration, 0));
        const engine::Vector2Int frameSize = e.reader->FrameSize();
        // At least 1 x 1, so a clip that reports no size still gets a texture and the aspect ratio
        // below does not divide by zero.
        e.texture = std::make_shared<engine::Texture2D>(frameSize.x > 0 ? frameSize.x : 1, frameSize.y > 0 ? frameSize.y : 1,
                                                        engine::TextureFormat::RGBA32, false);
        if (engine::RawImage* image = input->GetRawImage()) image->SetTexture(e.texture);
        if (engine::AspectRatioFitter* fitter = input->AspectFitter())
            fitter->SetAspectRatio(static_cast<float>(e.texture->Width()) / static_cast<float>(e.texture->Height()));
        state.entries.push_back(std::move(e));
    }

    auto recorder = std::make_shared<engine::MP4Recorder>(size.x, size.y, RenderCompositor::FrameRate, 0, 0,
                                                          RenderCompositor::VideoBitRate, RenderCompositor::KeyFrameInterval);
    if (!recorder->IsValid()) {
        state.Cleanup();
        result.TrySetError("RenderCompositor: the encoder could not be created");
        co_return;
    }
    state.sink = std::make_shared<Sink>();
    state.sink->recorder = recorder;
    // Deliver accepts only frames of exactly this byte count. Widening before the multiplication
    // keeps large sizes from overflowing int.
    state.sink->pixels.assign(size_t(size.x) * size_t(size.y) * 4, 0);

    state.camera = camera;
    state.cameraPreviousTarget = camera->GetTargetTexture();
    state.target = engine::RenderTexture::GetTemporary(size.x, size.y, 0, engine::TextureFormat::ARGB32);
    camera->SetTargetTexture(state.target);
    std::shared_ptr<engine::Texture2D> readback = self->ReadbackTexture();
    // Resized from its placeholder size, so that a synchronous read yields as many bytes as the
    // sink's buffer holds.
    if (readback) readback->Reinitialize(size.x, size.y);
    // CommitSync needs the texture, so it is chosen only when the device lacks asynchronous
    // readback and the texture exists.
    const bool async = engine::SystemInfo::SupportsAsyncGPUReadback() || !readback;
    int counter = 0;

    for (;;) {
        // Every clip is advanced before the result is looked at, and one that has run out ends the
        // composite before anything is drawn. Clips of 90, 60 and 75 frames give 60 composite
        // frames.
        bool all = true;
        for (Entry& e : state.entries)
            if (!e.frames->MoveNext()) all = false;
        if (!all) break;
        for (Entry& e : state.entries) {
            const std::vector<uint8_t>& px = e.frames->Pixels();
            // A picture of another size is not uploaded; the texture keeps what it showed before.
            if (px.size() == size_t(e.texture->Width()) * size_t(e.texture->Height()) * 4) {
                e.texture->LoadRawTextureData(px.data(), px.size());
                e.texture->Apply(false);
            }
        }
        // Looked up anew for each frame, since the routine may have been suspended since the last
        // one. On this failure the destructor deletes the partial file.
        engine::Camera* live = state.camera.Get();
        if (!live) {
            state.Cleanup();
            result.TrySetError("RenderCompositor: the camera was destroyed during the composite");
            co_return;
        }
        live->Render();
        // The entries are not empty here, because Composite refuses a call without inputs.
        const int64_t timestamp = state.entries.front().frames->Timestamp();
        state.commits.push_back(async ? CommitAsync(state, timestamp)
                                      : CommitSync(state, *readback, size.x, size.y, timestamp));
        const int c = counter++;
        // With 2 commits per frame the waits come after frames 0, 2, 4 and so on: one frame first,
        // then two between waits. Composite passes at least 1, so the remainder is defined.
        if (c % commitsPerFrame == 0) co_await engine::WaitForSecondsRealtime{kWaitSeconds};
        if (!self) co_return;  // the compositor is gone; the state's clean-up deletes the output
    }

    // The readers, textures and target are no longer needed once the last frame is rendered. The
    // sink stays, so readbacks in flight can still reach the encoder.
    state.Cleanup();
    {
        // The encoder must not be finished while a commit is pending, or the last frames would
        // arrive after the end of the file.
        std::vector<engine::Task<>> commits = state.commits;
        co_await engine::WaitUntil([&commits] {
            for (const engine::Task<>& t : commits)
                if (!t.IsCompleted()) return false;
            return true;
        });
    }
    engine::Task<std::string> finish = recorder->FinishWriting();
    state.finished = true;
    co_await engine::WaitUntil([&finish] { return finish.IsCompleted(); });
    if (!finish.IsCompletedSuccessfully()) {
        result.TrySetError("RenderCompositor: writing the composite failed: " + finish.ErrorMessage());
        co_return;
    }
    if (!self) {
        // Nobody is left to take the file.
        engine::File::Delete(finish.Result());
        co_return;
    }
    result.TrySetResult(finish.Result());
}

}  // namespace

// Only a placeholder size, as the output size is not known until a composite starts.
void RenderCompositor::WhenCreated() {
    readbackTexture = std::make_shared<engine::Texture2D>(16, 16, engine::TextureFormat::RGBA32, false);
}

void RenderCompositor::WhenDestroyed() {
    if (readbackTexture) engine::Destroy(readbackTexture.get());
    readbackTexture.reset();
}

engine::Task<std::string> RenderCompositor::Composite() {
    engine::SceneObject* o = GetSceneObject();
    std::vector<RenderCompositorInput*> inputs;
    if (o) inputs = o->GetComponentsInChildren<RenderCompositorInput>(false);
    return Composite(std::move(inputs));
}

// Fills in the size and the pacing from the component's public fields as they are at the time of
// the call.
engine::Task<std::string> RenderCompositor::Composite(std::vector<RenderCompositorInput*> inputs) {
    return Composite(std::move(inputs), outputSize, commitsPerFrame);
}

// The other overloads end here. Each check that fails logs its message and returns a task that has
// already faulted, so callers need to look only at the task.
engine::Task<std::string> RenderCompositor::Composite(std::vector<RenderCompositorInput*> inputs, engine::Vector2Int size,
                                                      int commits) {
    engine::TaskCompletionSource<std::string> result;
    engine::Task<std::string> task = result.GetTask();
    auto fail = [&](const std::string& message) {
        engine::Debug::LogError(message);
        result.TrySetError(message);
        return task;
    };
    if (_compositing) return fail("RenderCompositor: a composite is already running");
    // Null inputs are dropped, and the rest are held as Refs so the routine can tell when one has
    // been destroyed.
    std::vector<engine::Ref<RenderCompositorInput>> refs;
    for (RenderCompositorInput* input : inputs)
        if (input) refs.emplace_back(input);
    if (refs.empty()) return fail("RenderCompositor: there are no inputs to composite");
    // Both sides must be even: 1280x720 passes, 1281x720 is refused.
    if (size.x <= 0 || size.y <= 0 || size.x % 2 != 0 || size.y % 2 != 0)
        return fail("RenderCompositor: the output size " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                    " is not a positive even size");
    // A camera on the compositor itself wins over one on its children.
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) camera = GetComponentInChildren<engine::Camera>(true);
    if (!camera) return fail("RenderCompositor: there is no camera on the compositor or its children");
    if (!GetSceneObject() || !GetSceneObject()->ActiveInHierarchy())
        return fail("RenderCompositor: the compositor is not active");
    // Set only after every check has passed, because the routine's Flag is what clears it; a
    // refused call must not leave it set.
    _compositing = true;
    StartRoutine(CompositeCR(engine::Ref<RenderCompositor>(this), result, std::move(refs), size,
                             commits > 0 ? commits : 1, camera, &_compositing));
    return task;
}

}  // namespace video
