/*
 * Holds the overlay of English texts as three collections, reads them from JSON, edits and trims
 * them, and writes them back. Both loading constructors end in Load, which receives pointers so
 * that an absent source leaves its collection empty without a parse error. The edits keep the
 * collections in step: removing or deprecating a key takes its text and its updated mark together.
 * StripKeys compares the overlay with the English table and discards what that table makes
 * redundant. Saving builds each text through one shared layout, so equal contents give identical
 * files.
 */
#include "host/localization/dictionary/LocSummary.h"

#include <optional>

#include "backend/web/JsonParserHelper.h"
#include "core/StringExtensionMethods.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/services/FileUtil.h"
#include "host/localization/dictionary/ISubDictionary.h"

namespace host {

namespace {

// Fixed rather than taken from the platform, so that the same contents give the same bytes
// everywhere; a test compares the shipped files with this output.
constexpr const char* kLineEnd = "\r\n";

// The collection the text holds, or an empty one with the reader's error logged.
template <class T>
T TryParseJson(const std::string& text) {
    // Text counts as read only when there is a value and no error. A value that arrives together
    // with an error is discarded whole, so no partly read collection gets in.
    std::shared_ptr<T> value;
    std::string error = backend::JsonParserHelper::TryParseJson(text, value);
    if (value && error.empty()) return std::move(*value);
    engine::Debug::LogError("Failed to parse json: " + error);
    return T{};
}

std::set<std::string> ToSet(std::vector<std::string> keys) {
    return {keys.begin(), keys.end()};
}

// The shared layout: bracket, empty line, each entry followed by an empty line, bracket.
std::string Layout(char open, char close, const std::vector<std::string>& entries) {
    // For the entries a and b this gives "[", an empty line, "    a,", an empty line, "    b", an
    // empty line and "]", with no line end after the last bracket. Without entries only the
    // brackets and the empty line between them remain.
    std::string text(1, open);
    text += kLineEnd;
    text += kLineEnd;
    for (size_t i = 0; i < entries.size(); ++i) {
        text += "    " + entries[i];
        // JSON allows no comma after the last entry.
        if (i + 1 < entries.size()) text += ",";
        text += kLineEnd;
        text += kLineEnd;
    }
    text += close;
    return text;
}

std::string KeyList(const std::set<std::string>& keys) {
    std::vector<std::string> entries;
    for (const std::string& key : keys) entries.push_back("\"" + key + "\"");
    return Layout('[', ']', entries);
}

std::optional<std::string> ReadIfPresent(const std::string& path) {
    // An absent file is a normal case, kept apart from a file whose text does not parse: only the
    // latter logs an error.
    if (!engine::File::Exists(path)) return std::nullopt;
    return engine::File::ReadAllText(path);
}

}  // namespace

LocSummary::LocSummary(const std::string& root) {
    std::optional<std::string> n = ReadIfPresent(engine::File::Combine(root, NewStringsFile));
    std::optional<std::string> u = ReadIfPresent(engine::File::Combine(root, UpdatedKeysFile));
    std::optional<std::string> d = ReadIfPresent(engine::File::Combine(root, DeprecatedKeysFile));
    // Load takes bare pointers into these optionals, so they have to stay alive until it returns.
    Load(n ? &*n : nullptr, u ? &*u : nullptr, d ? &*d : nullptr);
}

LocSummary::LocSummary(const std::shared_ptr<engine::content::TextAsset>& newStrings,
                       const std::shared_ptr<engine::content::TextAsset>& updatedKeys,
                       const std::shared_ptr<engine::content::TextAsset>& deprecatedKeys) {
    Load(newStrings ? &newStrings->Text() : nullptr, updatedKeys ? &updatedKeys->Text() : nullptr,
         deprecatedKeys ? &deprecatedKeys->Text() : nullptr);
}

void LocSummary::Load(const std::string* newStrings, const std::string* updatedKeys,
                      const std::string* deprecatedKeys) {
    if (newStrings) _newStrings = TryParseJson<std::map<std::string, std::string>>(*newStrings);
    if (updatedKeys) _updatedKeys = ToSet(TryParseJson<std::vector<std::string>>(*updatedKeys));
    if (deprecatedKeys) _deprecatedKeys = ToSet(TryParseJson<std::vector<std::string>>(*deprecatedKeys));
}

bool LocSummary::TryGetString(const std::string& key, std::string& value) const {
    auto it = _newStrings.find(key);
    if (it == _newStrings.end()) return false;
    value = it->second;
    return true;
}

bool LocSummary::IsStringUpdated(const std::string& key, std::string& value) const {
    // The mark alone is not enough: a key listed as updated but without a new text gives false and
    // leaves `value` untouched.
    return _updatedKeys.contains(key) && TryGetString(key, value);
}

std::string LocSummary::operator[](const std::string& key) const {
    std::string value;
    // A miss does not write to `value`, so the result can be ignored and the empty string is
    // returned.
    TryGetString(key, value);
    return value;
}

std::vector<std::string> LocSummary::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : _newStrings) keys.push_back(entry.first);
    return keys;
}

void LocSummary::UpdateString(const std::string& key, const std::string& value) {
    _updatedKeys.insert(key);
    Upsert(key, value);
}

void LocSummary::Upsert(const std::string& key, const std::string& value) {
    // Keeps an edit from giving a deprecated key a text again. The key has to leave the deprecated
    // set first, through one of the strip methods.
    if (IsKeyDeprecated(key)) return;
    _newStrings[key] = value;
}

void LocSummary::RemoveKey(const std::string& key) {
    // Text and mark go together, since a mark without a text has no effect on look-ups. The
    // deprecated set is left alone.
    _newStrings.erase(key);
    _updatedKeys.erase(key);
}

void LocSummary::DeprecateKey(const std::string& key) {
    RemoveKey(key);
    _deprecatedKeys.insert(key);
}

void LocSummary::StripKey(const std::string& key) {
    if (!_updatedKeys.contains(key)) _newStrings.erase(key);
}

void LocSummary::StripDeprecatedKeys(const std::vector<std::string>& keys) {
    std::set<std::string> kept(keys.begin(), keys.end());
    std::erase_if(_deprecatedKeys, [&](const std::string& key) { return !kept.contains(key); });
}

// With U = "en U" and S = "en S" in the English table, and the overlay U = "new U", S = "en S", N
// = "new N" with U and S marked updated, S goes because its text is already there. U stays because
// it differs, and N stays because the table lacks it.
void LocSummary::StripKeys(const ISubDictionary* defaultDictionary) {
    if (!defaultDictionary) return;
    const ISubDictionary& english = *defaultDictionary;
    std::erase_if(_deprecatedKeys, [&](const std::string& key) { return !english.ContainsKey(key); });

    // Collected first and removed afterwards: RemoveKey erases from _updatedKeys, which would
    // invalidate the iterator of the loop over that set.
    std::vector<std::string> sameAsEnglish;
    for (const std::string& key : _updatedKeys) {
        auto it = _newStrings.find(key);
        std::string englishText;
        // An updated key stays marked when it has no new text or when the English table lacks it,
        // as there is nothing to compare.
        if (it != _newStrings.end() && english.ContainsKey(key) && english.TryGetString(key, englishText) &&
            it->second == englishText)
            sameAsEnglish.push_back(key);
    }
    for (const std::string& key : sameAsEnglish) RemoveKey(key);

    // An unmarked text is an addition, and it is finished once English has the key, even if the
    // two texts differ. A marked text survives this pass.
    std::erase_if(_newStrings, [&](const auto& entry) {
        return !_updatedKeys.contains(entry.first) && english.ContainsKey(entry.first);
    });
}

bool LocSummary::CreateNewStringsJSON(std::string& json) const {
    std::vector<std::string> entries;
    // The map iterates in key order, so the order of edits never shows in the file.
    for (const auto& [key, value] : _newStrings)
        entries.push_back("\"" + key + "\": \"" + core::StringExtensionMethods::Escape(value) + "\"");
    json = Layout('{', '}', entries);
    return true;
}

bool LocSummary::CreateUpdatedKeysJSON(std::string& json) const {
    json = KeyList(_updatedKeys);
    return true;
}

bool LocSummary::CreateDeprecatedKeysJSON(std::string& json) const {
    json = KeyList(_deprecatedKeys);
    return true;
}

void LocSummary::SaveSummary(const std::string& root, bool log) const {
    // Pairs each file name with the member function that builds its text, so one loop saves all
    // three; a builder that returns false would skip its file.
    struct File {
        const char* name;
        const char* logPrefix;
        bool (LocSummary::*create)(std::string&) const;
    };
    const File files[] = {
        {NewStringsFile, "NewStrings saved to: ", &LocSummary::CreateNewStringsJSON},
        {UpdatedKeysFile, "UpdatedKeys saved to: ", &LocSummary::CreateUpdatedKeysJSON},
        {DeprecatedKeysFile, "DeprecatedKeys saved to: ", &LocSummary::CreateDeprecatedKeysJSON}};
    for (const File& file : files) {
        std::string json;
        if (!(this->*file.create)(json)) continue;
        std::string path = engine::File::Combine(root, file.name);
        SaveJsonToFile(json, path);
        if (log) engine::Debug::LogWarning(file.logPrefix + path);
    }
}

void LocSummary::SaveJsonToFile(const std::string& json, const std::string& path) {
    engine::File::WriteAllText(path, json);
}

}  // namespace host
