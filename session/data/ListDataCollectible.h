/*
 * Gives the list of collectible definitions a factory that returns its own asset type.
 */
#pragma once
#include <cstddef>
#include <memory>

#include "session/data/DataCollectible.h"
#include "session/data/ListData.h"

namespace session {

// The collectible definitions of a game.
class ListDataCollectible : public ListData<DataCollectible> {
public:
    using ListData::ListData;

    // Hides the base template, whose default result would be the plain ListData.
    static std::shared_ptr<ListDataCollectible> FromList(const ListType& list) {
        return ListData::FromList<ListDataCollectible>(list);
    }
};

}  // namespace session
