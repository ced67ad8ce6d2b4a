/*
 * Keeps the current provider of the reward fetch in a slot of the engine's registry, which
 * SetCurrent fills and Current reads. Without an engine, reading gives null and setting does
 * nothing.
 */
#include "core/ui/warnings/ILegacyImpulsePurchaseRewards.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace core {

namespace {
struct ImpulsePurchaseRewardsSlot {
    engine::Ref<ILegacyImpulsePurchaseRewards> service;
};
}  // namespace

ILegacyImpulsePurchaseRewards* ILegacyImpulsePurchaseRewards::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<ImpulsePurchaseRewardsSlot>().service.Get() : nullptr;
}

void ILegacyImpulsePurchaseRewards::SetCurrent(ILegacyImpulsePurchaseRewards* service) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    engine::Ref<ILegacyImpulsePurchaseRewards> ref(service);
    if (service && !ref)
        engine::Debug::LogError(
            "ILegacyImpulsePurchaseRewards: the service is not an engine object; refused");
    // The ref is empty both for null and for a refused service, so either one leaves the slot
    // unset.
    e->GetRegistry().Get<ImpulsePurchaseRewardsSlot>().service = ref;
}

}  // namespace core
