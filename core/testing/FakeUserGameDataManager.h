#pragma once
#include <string>

#include "core/IUserGameDataManager.h"
#include "engine/core/Component.h"
#include "engine/json/OrderedMap.h"

namespace core {

// A player-data manager for tests (a component, so SetupUserGameDataManager<T> can add it): the
// live spendable map and the chapter-game flag are public.
class FakeUserGameDataManager : public engine::Component, public session::IUserGameDataManager {
public:
    engine::OrderedMap<std::string, int> spendables;
    bool isChapterGameManager = false;

    engine::OrderedMap<std::string, int>& Spendables() override { return spendables; }
    bool IsChapterGameManager() const override { return isChapterGameManager; }
};

}  // namespace core
