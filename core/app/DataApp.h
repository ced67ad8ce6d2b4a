#pragma once
#include <string>

#include "backend/payloads/PayloadGameData.h"
#include "engine/json/OrderedMap.h"

namespace backend {
struct PayloadAppData;
}

namespace core {

// The app data's game definitions by game id, in the app data's order.
class DataApp {
public:
    DataApp() = default;
    // A game without a definition, or with an id seen before, is left out with a warning: the
    // first definition of an id is the one every look-up finds.
    explicit DataApp(const backend::PayloadAppData& appData);

    const engine::OrderedMap<std::string, backend::PayloadGameData>& DataGames() const { return _dataGames; }

private:
    engine::OrderedMap<std::string, backend::PayloadGameData> _dataGames;
};

}  // namespace core
