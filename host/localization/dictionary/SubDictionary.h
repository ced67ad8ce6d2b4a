#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/localization/dictionary/ISubDictionary.h"

namespace host {

// A language table as the built-in files and the backend carry it ("name", "display_name",
// "modified_on", "key_to_string").
class SubDictionary : public ISubDictionary {
public:
    // Empty, dated at the minimum date-time.
    SubDictionary() = default;
    SubDictionary(std::string name, std::string displayName, Map dictionary,
                  engine::compat::DateTime modifiedOn);

    // A table from its JSON text: null texts are left out, a missing or unreadable "modified_on"
    // counts as the minimum and an offset is applied (dates compare as UTC instants). Null when the
    // text does not read as a table; errorText then holds the reader's error (possibly empty for
    // text that is not JSON at all).
    static std::shared_ptr<SubDictionary> FromJson(std::string_view json, std::string& errorText);

    std::string operator[](const std::string& key) const override;
    engine::compat::DateTime ModifiedOn() const override { return _modifiedOn; }
    const std::string& Name() const override { return _name; }
    const std::string& DisplayName() const override { return _displayName; }
    std::vector<std::string> Keys() const override { return _dictionary.Keys(); }
    bool ContainsKey(const std::string& key) const override;
    // Newer data (a later date) overwrites texts, takes the date and drops the keys it lacks;
    // older or equally old data only fills keys the table lacks.
    void Append(const Map& newDictionary, engine::compat::DateTime modifiedOn) override;
    // Another table: fills missing keys and, when it is newer, overwrites; each key taken also
    // takes its date. Nothing is removed. A table of another kind is ignored.
    void Append(const ISubDictionary* subDictionary) override;
    void Cleanup() override { _dictionary.Clear(); }
    bool TryGetString(const std::string& key, std::string& value) const override;

    const Map& Dictionary() const { return _dictionary; }

private:
    Map _dictionary;
    engine::compat::DateTime _modifiedOn = engine::compat::DateTime::MinValue();
    std::string _name;
    std::string _displayName;
};

}  // namespace host
