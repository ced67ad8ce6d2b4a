#pragma once
#include <string>

#include "core/IGameDataManager.h"
#include "engine/core/Component.h"

namespace core {

// A game data manager for tests: the selected collectible is a public field.
class FakeGameDataManager : public engine::Component, public session::IGameDataManager {
public:
    std::string selectedCollectibleId;

    std::string SelectedCollectibleId() const override { return selectedCollectibleId; }
};

}  // namespace core
