/*
 * Holds the current engine's spinner as a pointer it does not own and passes hide requests on to
 * it; the spinner is looked up on each call, so a newly registered one takes effect at once.
 */
#include "backend/legacy/ILegacySpinner.h"

#include "engine/core/Engine.h"

namespace backend {

namespace {
struct SpinnerStatics {
    ILegacySpinner* current = nullptr;
};
}  // namespace

ILegacySpinner* ILegacySpinner::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<SpinnerStatics>().current : nullptr;
}

void ILegacySpinner::SetCurrent(ILegacySpinner* spinner) {
    engine::Engine::Current().GetRegistry().Get<SpinnerStatics>().current = spinner;
}

void ILegacySpinner::HideContext(const std::string& context) {
    if (ILegacySpinner* s = Current()) s->Hide(context);
}

}  // namespace backend
