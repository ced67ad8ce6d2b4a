#include "host/localization/LocString.h"

#include "engine/core/Engine.h"
#include "host/localization/LocKeyLookup.h"

namespace host {

namespace {
// A non-owning handle on the engine's refresh event, kept in the registry after the event (so
// freed before it). Texts unsubscribe through it rather than through the registry, which keeps
// a text destroyed during the registry's teardown, or under another engine, away from an event
// that is gone or not its own.
struct RefreshEventHandle {
    std::shared_ptr<LocTranslations::RefreshedEvent> event;
};
}  // namespace

LocString::LocString(std::string key, std::string placeholder, std::vector<std::string> formatParams,
                     bool defaultLanguageOnly)
    : _key(std::move(key)),
      _placeholder(std::move(placeholder)),
      _formatParams(std::move(formatParams)),
      _defaultLanguageOnly(defaultLanguageOnly) {
    Resolve();
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;  // nothing will ever refresh it
    LocTranslations::RefreshedEvent& event = LocTranslations::OnStringsRefreshed();
    auto& handle = e->GetRegistry().Get<RefreshEventHandle>();
    if (!handle.event) handle.event.reset(&event, [](LocTranslations::RefreshedEvent*) {});
    event += engine::Bind(this, &LocString::OnStringsRefreshed);
    _subscribedTo = handle.event;
    _isRegisteredForLanguageChange = true;
}

LocString::~LocString() {
    Dispose();
}

void LocString::Dispose() {
    if (!_isRegisteredForLanguageChange) return;
    _isRegisteredForLanguageChange = false;
    if (auto event = _subscribedTo.lock()) event->Remove(engine::Bind(this, &LocString::OnStringsRefreshed));
    _subscribedTo.reset();
}

void LocString::Resolve() {
    std::string text = _defaultLanguageOnly ? LocTranslations::GetDefaultTranslation(_key, _placeholder)
                                            : LocTranslations::GetTranslation(_key, _placeholder);
    // AutoFormat keeps the text unformatted when it is malformed.
    _string = LocKeyLookup::AutoFormat(text, _formatParams);
}

void LocString::OnStringsRefreshed(LocDictionary* /*dictionary*/, const std::string& /*language*/) {
    Resolve();
}

}  // namespace host
