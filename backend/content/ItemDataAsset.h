#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"
#include "host/localization/LocKeyLookup.h"

namespace backend {

// Base of the item definitions kept as data assets: a name, the localization key of the name and
// the item's backend id. A subclass prepares the item from backend data in Initialize.
class ItemDataAsset {
public:
    virtual ~ItemDataAsset() = default;

    std::string Name;
    host::LocKeyLookup LocName;  // the localization key of the name
    std::string Id;              // the item's backend id

    // Prepares the item; false when it is not usable.
    virtual bool Initialize() = 0;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Name", &ItemDataAsset::Name),
                          engine::json::Field("LocName", &ItemDataAsset::LocName),
                          engine::json::Field("Id", &ItemDataAsset::Id)};
    }
};

}  // namespace backend
