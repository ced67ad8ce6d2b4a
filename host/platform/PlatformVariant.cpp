/*
 * Keeps the chosen platform variant in the current engine's registry and maps a variant to the
 * component class that serves it. With no engine current, selecting does nothing and reading gives
 * Android.
 */
#include "host/platform/PlatformVariant.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "host/platform/PlatformServiceAndroid.h"
#include "host/platform/PlatformServiceEditor.h"
#include "host/platform/PlatformServiceIOS.h"

namespace host {

namespace {
// One slot per engine registry, so a choice ends with its engine and the next one starts from
// Android.
struct VariantSlot {
    PlatformVariant variant = PlatformVariant::Android;
};
}  // namespace

PlatformVariant SelectedPlatformVariant() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<VariantSlot>().variant : PlatformVariant::Android;
}

void SelectPlatformVariant(PlatformVariant variant) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->GetRegistry().Get<VariantSlot>().variant = variant;
}

PlatformService* AddPlatformService(engine::SceneObject& object, PlatformVariant variant) {
    switch (variant) {
        case PlatformVariant::Android:
            return object.AddComponent<PlatformServiceAndroid>();
        case PlatformVariant::IOS:
            return object.AddComponent<PlatformServiceIOS>();
        case PlatformVariant::Editor:
            return object.AddComponent<PlatformServiceEditor>();
    }
    // Reached only by a value outside the enum, for instance one cast from an integer.
    return object.AddComponent<PlatformServiceAndroid>();
}

}  // namespace host
