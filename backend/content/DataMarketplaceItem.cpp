/*
 * Finds an item by scanning the list; the result is a borrowed pointer, valid while a shared
 * pointer still holds the item.
 */
#include "backend/content/DataMarketplaceItem.h"

namespace backend {

const DataMarketplaceItem* DataMarketplaceItem::Find(const std::vector<std::shared_ptr<DataMarketplaceItem>>& items,
                                                     const std::string& id) {
    for (const auto& item : items)
        if (item && item->Id == id) return item.get();
    return nullptr;
}

}  // namespace backend
