#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::content {
class TextAsset;
}

namespace host {

class ISubDictionary;

// The overlay of English texts added or changed since the tables were last exported: new texts by
// key, the keys whose English text changed (each with its text among the new ones) and the keys
// marked to be dropped. Every lookup consults it; it is trimmed against the English table so that
// only texts the table does not carry yet stay.
class LocSummary {
public:
    static constexpr const char* NewStringsFile = "NewStrings.json";
    static constexpr const char* UpdatedKeysFile = "UpdatedKeys.json";
    static constexpr const char* DeprecatedKeysFile = "DeprecatedKeys.json";

    LocSummary() = default;
    // The three files of the folder `root`.
    explicit LocSummary(const std::string& root);
    // The three built-in files; a missing one gives an empty collection.
    LocSummary(const std::shared_ptr<engine::content::TextAsset>& newStrings,
               const std::shared_ptr<engine::content::TextAsset>& updatedKeys,
               const std::shared_ptr<engine::content::TextAsset>& deprecatedKeys);

    bool ContainsKey(const std::string& key) const { return _newStrings.contains(key); }
    bool TryGetString(const std::string& key, std::string& value) const;
    // True, with the new text, when the key's English text changed.
    bool IsStringUpdated(const std::string& key, std::string& value) const;
    bool IsKeyDeprecated(const std::string& key) const { return _deprecatedKeys.contains(key); }
    // The new text of a key; "" when it has none.
    std::string operator[](const std::string& key) const;
    std::vector<std::string> Keys() const;

    // Authoring edits.
    void AddNewString(const std::string& key, const std::string& value) { Upsert(key, value); }
    void UpdateString(const std::string& key, const std::string& value);
    // Nothing for a deprecated key.
    void Upsert(const std::string& key, const std::string& value);
    void RemoveKey(const std::string& key);
    void DeprecateKey(const std::string& key);
    // Drops the new text unless the key's English text changed.
    void StripKey(const std::string& key);
    // Deprecated keys not among `keys` are no longer deprecated.
    void StripDeprecatedKeys(const std::vector<std::string>& keys);
    // Trims against the English table: deprecated keys it lacks, changed texts it already has and
    // new texts of keys it carries go. Without a table nothing changes.
    void StripKeys(const ISubDictionary* defaultDictionary);

    // The file texts, in a layout that merges well: one sorted entry per line between empty lines,
    // CR LF line ends. True with the text (the collections always exist).
    bool CreateNewStringsJSON(std::string& json) const;
    bool CreateUpdatedKeysJSON(std::string& json) const;
    bool CreateDeprecatedKeysJSON(std::string& json) const;
    // Writes the three files into `root`; with `log`, a warning names each path written.
    void SaveSummary(const std::string& root, bool log) const;
    static void SaveJsonToFile(const std::string& json, const std::string& path);
    // Marks authoring assets changed; nothing to do outside the authoring tools.
    static void SetDirty(const std::string& /*root*/) {}

    const std::map<std::string, std::string>& NewStrings() const { return _newStrings; }
    const std::set<std::string>& DeprecatedKeys() const { return _deprecatedKeys; }
    const std::set<std::string>& UpdatedKeys() const { return _updatedKeys; }

private:
    void Load(const std::string* newStrings, const std::string* updatedKeys,
              const std::string* deprecatedKeys);

    std::map<std::string, std::string> _newStrings;
    std::set<std::string> _deprecatedKeys;
    std::set<std::string> _updatedKeys;
};

}  // namespace host
