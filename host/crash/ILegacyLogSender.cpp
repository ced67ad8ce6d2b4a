/*
 * Keeps the current log sender in the engine's registry, so each engine has its own. Without a
 * current engine, reading gives null and registering does nothing.
 */
#include "host/crash/ILegacyLogSender.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace host {

namespace {
struct LegacyLogSenderSlot {
    engine::Ref<ILegacyLogSender> sender;
};
}  // namespace

ILegacyLogSender* ILegacyLogSender::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<LegacyLogSenderSlot>().sender.Get() : nullptr;
}

void ILegacyLogSender::SetCurrent(ILegacyLogSender* sender) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->GetRegistry().Get<LegacyLogSenderSlot>().sender = sender;
}

}  // namespace host
