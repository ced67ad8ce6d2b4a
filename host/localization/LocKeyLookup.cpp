/*
 * Turns a key with its placeholder text into display text. The current engine's registry holds one
 * translation function, stored by SetTranslationSource and read again on each LocalizedString
 * call, so a newly installed source takes effect at the next read. The default-language path
 * bypasses that function, and both paths end in AutoFormat, which puts the format parameters in.
 */
#include "host/localization/LocKeyLookup.h"

#include "engine/compat/Format.h"
#include "engine/core/Engine.h"

namespace host {

namespace {
// Registry slot, one per engine. While source is empty, LocalizedString keeps the placeholder.
struct TranslationSlot {
    LocKeyLookup::TranslationSource source;
};
}  // namespace

LocKeyLookup::LocKeyLookup(std::string key, std::string placeholderText, std::vector<std::string> formatParams,
                           bool defaultLanguageOnly)
    : _key(std::move(key)),
      _placeholderText(std::move(placeholderText)),
      _formatParams(std::move(formatParams)),
      _defaultLanguageOnly(defaultLanguageOnly) {}

std::string LocKeyLookup::AutoFormat(const std::string& input, const std::vector<std::string>& formatParams) {
    // Without parameters the braces stay literal: "{0} left" comes back as it is, while the
    // parameter "3" makes it "3 left".
    if (formatParams.empty()) return input;
    std::vector<engine::compat::FormatArg> args(formatParams.begin(), formatParams.end());
    // Format gives the text back unchanged (and logs) when it is malformed.
    return engine::compat::Format(input, args);
}

void LocKeyLookup::SetTranslationSource(TranslationSource source) {
    // Without a current engine the source is dropped, because there is no registry to keep it in.
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->GetRegistry().Get<TranslationSlot>().source = std::move(source);
}

std::string LocKeyLookup::LocalizedString() const {
    std::string text = _placeholderText;
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
        const TranslationSource& source = e->GetRegistry().Get<TranslationSlot>().source;
        // Calling an empty std::function throws, so the source is tested first and the placeholder
        // stands in.
        if (source) text = source(_key, _placeholderText);
    }
    return AutoFormat(text, _formatParams);
}

std::string LocKeyLookup::DefaultString() const { return AutoFormat(_placeholderText, _formatParams); }

std::string LocKeyLookup::ToString() const { return _defaultLanguageOnly ? DefaultString() : LocalizedString(); }

std::string LocKeyLookup::ToString(const std::vector<std::string>& /*ignoredParams*/) const { return ToString(); }

std::unique_ptr<LocString> LocKeyLookup::AsLocString() const {
    // The new text gets its own copies of the strings, so later setters on this lookup do not
    // reach it.
    return std::make_unique<LocString>(_key, _placeholderText, _formatParams, _defaultLanguageOnly);
}

}  // namespace host
