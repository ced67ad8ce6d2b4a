/*
 * Turns the JSON form of a language table into a SubDictionary and merges newer or older data into
 * it by date. FromJson parses into LocTableJson, which settles null texts and unreadable dates
 * before the table is built. Both Append overloads compare dates strictly, so equally old data
 * never overwrites a text. They differ in removal: the map overload treats newer data as the
 * complete key set, while the table overload only adds and overwrites.
 */
#include "host/localization/dictionary/SubDictionary.h"

#include <utility>

#include "backend/web/JsonParserHelper.h"
#include "engine/core/Log.h"
#include "host/localization/dictionary/LocTableJson.h"

namespace host {

engine::compat::DateTime LocTableJson::ModifiedOn() const {
    engine::compat::DateTime date = engine::compat::DateTime::MinValue();
    // The type check must come first, because get_ref throws when the JSON value is not a string.
    // On failure the minimum is returned afresh, whatever the parser left in `date`.
    if (!modified_on.is_string() ||
        !engine::compat::TryParseIso8601(modified_on.get_ref<const std::string&>(), date))
        return engine::compat::DateTime::MinValue();
    return date;
}

ISubDictionary::Map LocTableJson::Texts() const {
    ISubDictionary::Map texts;
    // A null text becomes a missing key: {"A":"x","B":null} yields only A, so B can still be
    // filled by a later merge.
    for (const auto& [key, text] : key_to_string)
        if (text) texts.Set(key, *text);
    return texts;
}

std::shared_ptr<SubDictionary> LocTableJson::ToSubDictionary() const {
    return std::make_shared<SubDictionary>(name, display_name, Texts(), ModifiedOn());
}

SubDictionary::SubDictionary(std::string name, std::string displayName, Map dictionary,
                             engine::compat::DateTime modifiedOn)
    : _dictionary(std::move(dictionary)),
      _modifiedOn(modifiedOn),
      _name(std::move(name)),
      _displayName(std::move(displayName)) {}

std::shared_ptr<SubDictionary> SubDictionary::FromJson(std::string_view json, std::string& errorText) {
    std::shared_ptr<LocTableJson> table;
    errorText = backend::JsonParserHelper::TryParseJson(json, table);
    return table ? table->ToSubDictionary() : nullptr;
}

std::string SubDictionary::operator[](const std::string& key) const {
    const std::string* text = _dictionary.At(key);
    return text ? *text : std::string();
}

bool SubDictionary::ContainsKey(const std::string& key) const {
    // The empty key is never reported as present, whatever the map holds.
    return !key.empty() && _dictionary.Contains(key);
}

bool SubDictionary::TryGetString(const std::string& key, std::string& value) const {
    return _dictionary.TryGetValue(key, value);
}

void SubDictionary::Append(const Map& newDictionary, engine::compat::DateTime modifiedOn) {
    // Take a table dated 09:00 with a=1, b=2 that receives a=x, c=y. Dated 09:30, the data leaves
    // a=x, c=y; dated 09:00, it leaves a=1, b=2, c=y and the date unchanged.
    bool isNewer = modifiedOn > _modifiedOn;
    for (const auto& [key, text] : newDictionary)
        if (isNewer || !_dictionary.Contains(key)) _dictionary.Set(key, text);
    if (!isNewer) return;
    _modifiedOn = modifiedOn;
    // Reached only for newer data, where a key it does not list counts as withdrawn.
    for (const std::string& key : _dictionary.Keys())
        if (!newDictionary.Contains(key)) _dictionary.Erase(key);
}

void SubDictionary::Append(const ISubDictionary* subDictionary) {
    // The cast gives null both for a null argument and for a table of another kind; a table has
    // nothing to take from itself.
    const auto* other = dynamic_cast<const SubDictionary*>(subDictionary);
    if (!other || other == this) return;
    // Decided once before the loop, because the loop changes _modifiedOn. Compared again after the
    // first key taken, the dates would be equal and the remaining texts would no longer be
    // overwritten.
    bool isNewer = other->_modifiedOn > _modifiedOn;
    for (const auto& [key, text] : other->_dictionary) {
        if (!isNewer && _dictionary.Contains(key)) continue;
        _dictionary.Set(key, text);
        _modifiedOn = other->_modifiedOn;
    }
}

}  // namespace host
