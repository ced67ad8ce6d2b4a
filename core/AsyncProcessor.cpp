/*
 * Forwards routine calls to one shared host object, fetched anew on each call; when there is no
 * host, the stop calls do nothing.
 */
#include "core/AsyncProcessor.h"

#include "engine/core/Log.h"

namespace core {

engine::RoutineHandle AsyncProcessor::StartCR(engine::Routine routine) {
    AsyncProcessor* p = Instance();
    if (!p) {
        engine::Debug::LogWarning("AsyncProcessor: no routine host (the application is quitting)");
        return {};
    }
    return p->StartRoutine(std::move(routine));
}

void AsyncProcessor::StopCR(const engine::RoutineHandle& handle) {
    if (AsyncProcessor* p = Instance()) p->StopRoutine(handle);
}

// Stops the routines of every caller, since all of them run on the same host.
void AsyncProcessor::StopAllCR() {
    if (AsyncProcessor* p = Instance()) p->StopAllRoutines();
}

}  // namespace core
