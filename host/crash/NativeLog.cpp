#include "host/crash/NativeLog.h"

#include "engine/core/Engine.h"

namespace host {

namespace {
struct NativeLogSlot {
    NativeLog::Sink sink;
};
}  // namespace

void NativeLog::SetSink(Sink sink) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->GetRegistry().Get<NativeLogSlot>().sink = std::move(sink);
}

bool NativeLog::Write(const std::string& method, const std::string& tag, const std::string& text) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return false;
    // A copy, so a sink that replaces itself while writing stays alive for this call.
    Sink sink = e->GetRegistry().Get<NativeLogSlot>().sink;
    if (!sink) return false;
    try {
        sink(method, tag, text);
    } catch (...) {
        // The native side's failure is the platform's concern; the mirror never retries.
        return false;
    }
    return true;
}

}  // namespace host
