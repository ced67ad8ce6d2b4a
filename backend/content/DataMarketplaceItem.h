#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"

namespace engine {
class Sprite;
}

namespace backend {

// The icon of one marketplace item.
struct DataMarketplaceItem {
    std::string Id;  // the marketplace item's id
    // The icon: its content key as stored, and the image once loaded.
    std::string IconKey;
    std::shared_ptr<engine::Sprite> Icon;

    // The first item whose Id equals `id` exactly; null when none does (entries may be null).
    static const DataMarketplaceItem* Find(const std::vector<std::shared_ptr<DataMarketplaceItem>>& items,
                                           const std::string& id);

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Id", &DataMarketplaceItem::Id),
                          engine::json::Field("Icon", &DataMarketplaceItem::IconKey)};
    }
};

}  // namespace backend
