#pragma once
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"
#include "host/localization/LocString.h"

namespace host {

// A localization key kept in content data and component settings, with its English placeholder
// text and the values for "{0}", "{1}" ... of the text. It holds no state and resolves when read.
class LocKeyLookup {
public:
    // The current-language text of a key, or the placeholder when no table has it.
    using TranslationSource = std::function<std::string(const std::string& key, const std::string& placeholder)>;

    LocKeyLookup() = default;
    LocKeyLookup(std::string key, std::string placeholderText, std::vector<std::string> formatParams = {},
                 bool defaultLanguageOnly = false);

    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }
    const std::string& PlaceholderText() const { return _placeholderText; }
    void SetPlaceholderText(std::string text) { _placeholderText = std::move(text); }
    const std::vector<std::string>& FormatParams() const { return _formatParams; }
    void SetFormatParams(std::vector<std::string> params) { _formatParams = std::move(params); }
    bool DefaultLanguageOnly() const { return _defaultLanguageOnly; }
    void SetDefaultLanguageOnly(bool value) { _defaultLanguageOnly = value; }

    // The translation of the key (the placeholder text when no table has it), formatted.
    std::string LocalizedString() const;
    // The placeholder text formatted with the parameters; no table is consulted.
    std::string DefaultString() const;
    // DefaultString when English-only is set, else LocalizedString. The overload's list is
    // accepted and not used: the lookup's own parameters apply in both forms, as content expects.
    std::string ToString() const;
    std::string ToString(const std::vector<std::string>& ignoredParams) const;
    operator std::string() const { return ToString(); }
    bool KeyIsValid() const { return !_key.empty(); }
    // A text that follows language changes, made with this lookup's key, placeholder text,
    // parameters and English-only flag.
    std::unique_ptr<LocString> AsLocString() const;

    // The text unchanged without parameters, else its composite format with them; a malformed
    // format gives the text unchanged.
    static std::string AutoFormat(const std::string& input, const std::vector<std::string>& formatParams);

    // Where LocalizedString finds translations in the current engine. Until the localization
    // dictionary installs itself here, every key resolves to its placeholder, which is what the
    // dictionary itself answers before it is ready.
    static void SetTranslationSource(TranslationSource source);

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("_key", &LocKeyLookup::_key),
                          engine::json::Field("_placeholderText", &LocKeyLookup::_placeholderText),
                          engine::json::Field("_formatParams", &LocKeyLookup::_formatParams),
                          engine::json::Field("_defaultLanguageOnly", &LocKeyLookup::_defaultLanguageOnly)};
    }

private:
    std::string _key;
    std::string _placeholderText;
    std::vector<std::string> _formatParams;
    bool _defaultLanguageOnly = false;
};

}  // namespace host
