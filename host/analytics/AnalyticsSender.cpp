/*
 * Stores the platform service for analytics in the current engine's registry; without an engine,
 * reading gives null and setting does nothing.
 */
#include "host/analytics/AnalyticsSender.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace host {

namespace {
struct Statics {
    // A Ref rather than a raw pointer, so that Get gives null once the service was destroyed.
    engine::Ref<IPlatformService> platformService;
};

Statics* Find() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<Statics>() : nullptr;
}
}  // namespace

IPlatformService* AnalyticsSender::GetPlatformService() {
    Statics* s = Find();
    return s ? s->platformService.Get() : nullptr;
}

void AnalyticsSender::SetPlatformService(IPlatformService* platformService) {
    if (Statics* s = Find()) s->platformService = platformService;
}

}  // namespace host
