#pragma once

namespace engine {

// What the current engine's graphics device offers. Headless, each capability is a setting
// (per engine) so that both paths of a caller can be exercised.
class SystemInfo {
public:
    // Whether `AsyncGPUReadback::Request` works; true unless switched off.
    static bool SupportsAsyncGPUReadback();
    static void SetSupportsAsyncGPUReadback(bool supported);
};

}  // namespace engine
