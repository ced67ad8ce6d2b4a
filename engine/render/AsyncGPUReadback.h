#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/render/Texture.h"

namespace engine {

// One asynchronous read of a texture's pixels. The pixels are taken when the request is made
// (what a GPU would read once the queued rendering is done) and handed over on the main thread
// in a later frame. Data: 8-bit RGBA, row 0 at the bottom, width x height x 4 bytes.
class AsyncGPUReadbackRequest {
public:
    AsyncGPUReadbackRequest() = default;

    bool Done() const;
    bool HasError() const;
    int Width() const;
    int Height() const;
    int Depth() const { return 1; }
    int LayerCount() const { return 1; }
    // Empty until done, and for a failed request.
    const std::vector<uint8_t>& GetData() const;
    // Completes the request now when it is still pending (callbacks run later as usual).
    void WaitForCompletion();

    struct State;
    explicit AsyncGPUReadbackRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}

private:
    std::shared_ptr<State> _state;
};

class AsyncGPUReadback {
public:
    // Reads level `mipIndex` (only 0 exists) of a Texture2D or RenderTexture. A failed request
    // (no source, unsupported device, bad level) logs an error and completes with HasError().
    // The callback runs on the main thread during the next frame's main-thread step, in the order
    // the requests were made.
    static AsyncGPUReadbackRequest Request(Texture* source, int mipIndex = 0,
                                           Delegate<void(AsyncGPUReadbackRequest&)> callback = {});
    // Delivers every pending request now.
    static void WaitAllRequests();
};

}  // namespace engine
