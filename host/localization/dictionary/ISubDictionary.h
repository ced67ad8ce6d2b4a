#pragma once
#include <string>
#include <vector>

#include "engine/compat/DateTime.h"
#include "engine/json/OrderedMap.h"

namespace host {

// One language's table of translations: key to text, with the date of the data it holds, which
// decides how newer data merges into it.
class ISubDictionary {
public:
    using Map = engine::OrderedMap<std::string, std::string>;

    virtual ~ISubDictionary() = default;

    // The text of a key; a missing key is the indexer's "key not found" failure: logged, "".
    virtual std::string operator[](const std::string& key) const = 0;
    virtual engine::compat::DateTime ModifiedOn() const = 0;
    virtual const std::string& Name() const = 0;
    virtual const std::string& DisplayName() const = 0;
    virtual std::vector<std::string> Keys() const = 0;
    // False for an empty key.
    virtual bool ContainsKey(const std::string& key) const = 0;
    virtual void Append(const Map& newDictionary, engine::compat::DateTime modifiedOn) = 0;
    virtual void Append(const ISubDictionary* subDictionary) = 0;
    // Empties the table; it keeps its name and date.
    virtual void Cleanup() = 0;
    virtual bool TryGetString(const std::string& key, std::string& value) const = 0;
};

}  // namespace host
