/*
 * Copies a texture's pixels when asked and hands them over in a later frame, imitating a delayed
 * readback. A request handle and the engine's pending list share one state object, which holds the
 * copy privately until completion makes it visible. A main-thread phase hook, added with the first
 * request, delivers what was queued in earlier frames and runs the callbacks. Callers can also
 * complete one request early or deliver all of them at once.
 */
#include "engine/render/AsyncGPUReadback.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SystemInfo.h"

namespace engine {

struct AsyncGPUReadbackRequest::State {
    int width = 0, height = 0;
    bool done = false, error = false;
    std::vector<uint8_t> snapshot;  // taken at request time
    std::vector<uint8_t> data;      // visible once done
    Delegate<void(AsyncGPUReadbackRequest&)> callback;
    // The frame count at queueing; delivery by the hook needs a later one.
    long long frame = 0;
    bool delivered = false;
};

namespace {

struct ReadbackState {
    std::vector<std::shared_ptr<AsyncGPUReadbackRequest::State>> pending;
    bool hooked = false;
    // Buffers of delivered requests nobody kept, for the next snapshots: a frame-sized buffer
    // made anew each frame costs its zero fill and page faults on top of the copy.
    std::vector<std::vector<uint8_t>> spare;
};
constexpr size_t kSpareBuffers = 2;

// The state lives in the current engine's registry, so it is null when no engine runs and callers
// must check.
ReadbackState* Readbacks() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<ReadbackState>() : nullptr;
}

void Complete(AsyncGPUReadbackRequest::State& s) {
    // A request completed early by `WaitForCompletion` comes through here again on delivery;
    // moving a second time would replace its data with the emptied snapshot.
    if (s.done) return;
    s.done = true;
    s.data = std::move(s.snapshot);
}

// Runs the callbacks of the given requests in order; a callback may make new requests.
void Deliver(std::vector<std::shared_ptr<AsyncGPUReadbackRequest::State>> due) {
    for (auto& s : due) {
        Complete(*s);
        s->delivered = true;
        if (s->callback) {
            AsyncGPUReadbackRequest request(s);
            s->callback(request);
        }
        // Releases whatever the callback captured. A captured handle to this same request would
        // otherwise keep the state alive and the count below above 1.
        s->callback = nullptr;
        // A count of 1 means only `due` still holds the state, so no handle can read the data and
        // its buffer can be reused. This relies on callers dropping the pending list's references
        // first.
        if (s.use_count() == 1) {
            ReadbackState* r = Readbacks();
            if (r && r->spare.size() < kSpareBuffers && !s->data.empty()) r->spare.push_back(std::move(s->data));
        }
    }
}

void DeliverDue() {
    ReadbackState* r = Readbacks();
    if (!r || r->pending.empty()) return;
    long long now = Engine::Current().FrameCount();
    std::vector<std::shared_ptr<AsyncGPUReadbackRequest::State>> due, later;
    // A request queued in frame 10 stays in `later` while the count is 10 and becomes due at 11.
    for (auto& s : r->pending) (s->frame < now ? due : later).push_back(s);
    // Replaced before any callback runs, so new requests made by callbacks join the fresh list
    // rather than one being walked.
    r->pending = std::move(later);
    Deliver(std::move(due));
}

}  // namespace

bool AsyncGPUReadbackRequest::Done() const {
    return _state && _state->done;
}
bool AsyncGPUReadbackRequest::HasError() const {
    return !_state || _state->error;
}
int AsyncGPUReadbackRequest::Width() const {
    return _state ? _state->width : 0;
}
int AsyncGPUReadbackRequest::Height() const {
    return _state ? _state->height : 0;
}
const std::vector<uint8_t>& AsyncGPUReadbackRequest::GetData() const {
    static const std::vector<uint8_t> none;
    return _state && _state->done ? _state->data : none;
}
void AsyncGPUReadbackRequest::WaitForCompletion() {
    // Makes the data readable at once, but the callback still waits for delivery.
    if (_state) Complete(*_state);
}

AsyncGPUReadbackRequest AsyncGPUReadback::Request(Texture* source, int mipIndex,
                                                  Delegate<void(AsyncGPUReadbackRequest&)> callback) {
    auto s = std::make_shared<AsyncGPUReadbackRequest::State>();
    s->callback = std::move(callback);
    ReadbackState* r = Readbacks();
    const std::vector<Color32>* pixels = detail::TexturePixels(source);
    std::string problem;
    // The first problem found is the one reported.
    if (!r)
        problem = "no engine is running";
    else if (!SystemInfo::SupportsAsyncGPUReadback())
        problem = "the device does not support it";
    else if (!source)
        problem = "the source texture is null";
    else if (mipIndex != 0)
        problem = "mip level " + std::to_string(mipIndex) + " does not exist";
    else if (!pixels)
        problem = "the source texture has no pixels";
    if (!problem.empty()) {
        Debug::LogError("AsyncGPUReadback.Request failed: " + problem);
        s->error = true;
    } else {
        s->width = source->Width();
        s->height = source->Height();
        // A pixel is its four bytes r, g, b, a in that order.
        static_assert(sizeof(Color32) == 4 && std::is_standard_layout_v<Color32>);
        if (!r->spare.empty()) {
            s->snapshot = std::move(r->spare.back());
            r->spare.pop_back();
        }
        // Four bytes per pixel, so 2 by 2 pixels need 16. A spare of the right size isn't filled
        // again.
        s->snapshot.resize(pixels->size() * 4);
        std::memcpy(s->snapshot.data(), pixels->data(), s->snapshot.size());
    }
    if (!r) {
        s->done = true;  // nothing will ever deliver it
        return AsyncGPUReadbackRequest(s);
    }
    s->frame = Engine::Current().FrameCount();
    // Failed requests are queued too, so their callbacks learn of the error on delivery.
    r->pending.push_back(s);
    if (!r->hooked) {
        r->hooked = true;
        Engine::Current().AddPhaseHook(FramePhase::MainThread, &DeliverDue);
    }
    return AsyncGPUReadbackRequest(s);
}

void AsyncGPUReadback::WaitAllRequests() {
    ReadbackState* r = Readbacks();
    if (!r) return;
    // Takes the whole list, including this frame's requests. Those made by the callbacks are not
    // waited for.
    auto due = std::move(r->pending);
    r->pending.clear();
    Deliver(std::move(due));
}

}  // namespace engine
