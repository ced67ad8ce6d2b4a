#pragma once
#include "backend/content/DataMarketplaceItem.h"
#include "session/data/ListData.h"

namespace session {

// The icons of a game's marketplace items.
class ListDataMarketplaceItem : public ListData<backend::DataMarketplaceItem> {
public:
    using ListData::ListData;
};

}  // namespace session
