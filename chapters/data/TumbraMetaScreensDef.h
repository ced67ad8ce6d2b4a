#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "backend/content/DataMarketplaceItem.h"
#include "engine/json/JsonField.h"
#include "host/localization/LocKeyLookup.h"

namespace chapters {

// One group of the inventory panel as content: its title and the ids of its spendables, in
// display order. The first group holds the single spendables.
struct TumbraInventoryGroupDef {
    std::string Id;
    host::LocKeyLookup Title;
    std::vector<std::string> Spendables;

    static constexpr auto JsonFields() {
        using T = TumbraInventoryGroupDef;
        return std::tuple{engine::json::Field("Id", &T::Id), engine::json::Field("Title", &T::Title),
                          engine::json::Field("Spendables", &T::Spendables)};
    }
};

// What the chapter game's meta screens show beside the definitions: the inventory's groups and
// the icons of the marketplace items (each `Icon` a picture's content key). The definitions come
// with the content, so these lists do too: the scene's own are empty.
struct TumbraMetaScreensDef {
    std::vector<TumbraInventoryGroupDef> InventoryGroups;
    std::vector<backend::DataMarketplaceItem> MarketplaceItems;

    static constexpr auto JsonFields() {
        using T = TumbraMetaScreensDef;
        return std::tuple{engine::json::Field("InventoryGroups", &T::InventoryGroups),
                          engine::json::Field("MarketplaceItems", &T::MarketplaceItems)};
    }
};

}  // namespace chapters
