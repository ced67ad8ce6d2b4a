/*
 * Shows a translated text on the label beside it and replaces it whenever the translations
 * refresh. Enabling subscribes to the refresh event shared through LocTranslations and resolves
 * once at once; disabling or destroying unsubscribes. Each refresh passes the label's current text
 * as the placeholder, so when a key has no translation the label keeps what it last showed.
 */
#include "host/localization/LocTextLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "host/localization/LocKeyLookup.h"

namespace host {

// The registration flag is left at false, because the event holds a handler bound to the source
// object. A copied true would make RegisterToLanguageChange return early, and the copy would never
// follow a language change.
LocTextLabel::LocTextLabel(const LocTextLabel& other)
    : engine::Component(other),
      OverrideKey(other.OverrideKey),
      _formatParams(other._formatParams),
      _defaultLanguageOnly(other._defaultLanguageOnly),
      _tmpRef(other._tmpRef) {}

std::string LocTextLabel::LocKey() const {
    if (!OverrideKey.empty()) return OverrideKey;
    engine::SceneObject* object = GetSceneObject();
    return object ? object->Name() : std::string();
}

engine::Text* LocTextLabel::Label() {
    // Looked up on first need and again whenever the reference tests empty, so a label added later
    // is still found.
    if (!_tmpRef) _tmpRef = GetComponent<engine::Text>();
    return _tmpRef.Get();
}

void LocTextLabel::RefreshString() {
    engine::Text* label = Label();
    if (!label) return;
    const std::string key = LocKey();
    // The dictionary's own lookups sit behind LocTranslations, so a refresh raised by a language
    // change reads the same lookup as one made on enabling.
    std::string text = _defaultLanguageOnly ? LocTranslations::GetDefaultTranslation(key, label->GetText())
                                            : LocTranslations::GetTranslation(key, label->GetText());
    label->SetText(LocKeyLookup::AutoFormat(text, _formatParams));
}

void LocTextLabel::RegisterToLanguageChange() {
    // The flag keeps a second call from adding the same handler twice, which would refresh the
    // label twice per event.
    if (_isRegisteredTolanguageChange) return;
    LocTranslations::OnStringsRefreshed() += engine::Bind(this, &LocTextLabel::OnStringsRefreshed);
    _isRegisteredTolanguageChange = true;
}

void LocTextLabel::UnregisterFromLanguageChange() {
    if (!_isRegisteredTolanguageChange) return;
    // Removal works by an equal binding, so object and method must be the same as in
    // RegisterToLanguageChange.
    LocTranslations::OnStringsRefreshed() -= engine::Bind(this, &LocTextLabel::OnStringsRefreshed);
    _isRegisteredTolanguageChange = false;
}

void LocTextLabel::WhenCreated() {
    engine::SceneObject* object = GetSceneObject();
    // A label already on the object is kept, since its text serves as the placeholder.
    if (object && !object->GetComponent<engine::Text>()) object->AddComponent<engine::Text>();
}

void LocTextLabel::WhenEnabled() {
    RegisterToLanguageChange();
    // Catches up with any language change raised while the component was disabled and
    // unsubscribed.
    RefreshString();
}

void LocTextLabel::WhenDisabled() {
    UnregisterFromLanguageChange();
}

void LocTextLabel::WhenDestroyed() {
    // Does nothing when WhenDisabled has already unsubscribed; otherwise it keeps the event from
    // calling a destroyed component.
    UnregisterFromLanguageChange();
}

void LocTextLabel::OnStringsRefreshed(LocDictionary* /*dictionary*/, const std::string& /*language*/) {
    RefreshString();
}

}  // namespace host
