#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "selector/ui/GameSelectorTileData.h"

namespace selector {
class GameSelectorUI;
}

namespace devtools {

// Test component: shows the game-selector screen, made from its template, with test tiles.
class TestGameSelectorUI : public engine::Component {
public:
    static constexpr const char* SceneName = "TestGameSelectorUI";
    // The test scene that holds one, for gamelayer-host's open-scene.
    static void RegisterScene();

    // Scene settings.
    std::vector<selector::GameSelectorTileData> tiles;
    std::string uiTemplate;  // template key of the screen

    selector::GameSelectorUI* Selector() const { return selector.Get(); }

    void WhenCreated() override;

private:
    engine::Ref<selector::GameSelectorUI> selector;
};

}  // namespace devtools
