/*
 * Holds, per engine, the two lookup functions and the refresh event that the localized texts
 * share. SetSources installs the functions, the getters call them, and a getter without an engine
 * or a source answers with the placeholder it was given. Installing sources does not raise the
 * refresh event here, so texts already resolved wait for whoever raises it.
 */
#include "host/localization/LocTranslations.h"

#include "engine/core/Engine.h"
#include "host/localization/LocKeyLookup.h"

namespace host {

namespace {
struct Slots {
    LocTranslations::Source translation;
    LocTranslations::Source defaultTranslation;
    LocTranslations::RefreshedEvent refreshed;
};

// Null without a current engine, so each caller has to test the result.
Slots* Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<Slots>() : nullptr;
}
}  // namespace

std::string LocTranslations::GetTranslation(const std::string& key, const std::string& placeholder) {
    Slots* s = Current();
    return s && s->translation ? s->translation(key, placeholder) : placeholder;
}

std::string LocTranslations::GetDefaultTranslation(const std::string& key, const std::string& placeholder) {
    Slots* s = Current();
    return s && s->defaultTranslation ? s->defaultTranslation(key, placeholder) : placeholder;
}

LocTranslations::RefreshedEvent& LocTranslations::OnStringsRefreshed() {
    // Without an engine there is nothing to refresh; a detached event keeps callers safe.
    static thread_local RefreshedEvent detached;
    Slots* s = Current();
    if (!s) {
        // Clears the handlers earlier callers added to the detached event, so they do not pile up
        // on this thread or point at dead objects.
        detached = nullptr;
        return detached;
    }
    return s->refreshed;
}

void LocTranslations::SetSources(Source translation, Source defaultTranslation) {
    Slots* s = Current();
    if (!s) return;
    s->translation = std::move(translation);
    s->defaultTranslation = std::move(defaultTranslation);
    // Passes on the stored function, since the parameter has been moved from by now. Without this
    // step LocKeyLookup would keep answering with placeholders.
    LocKeyLookup::SetTranslationSource(s->translation);
}

}  // namespace host
