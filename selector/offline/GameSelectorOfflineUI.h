#pragma once
#include <string>
#include <vector>

#include "core/PayloadGameTile.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/json/OrderedMap.h"

namespace core {
class IAppDataManager;
}
namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace selector {

class GameSelectorOfflineTutorial;
class GameTileOffline;

// The offline panel of the game selector: a top bar with its title and close button and one tile
// per downloadable game, coloured in turn from tileColors. Shows its tutorial the first time it
// is shown in its life.
class GameSelectorOfflineUI : public core::TweenFadeUI {
public:
    static constexpr const char* TemplateName = "GameSelectorOfflineUI";
    // Registers the panel (with its tutorial and an inactive tile template) and the tile.
    static void RegisterTemplate();

    GameSelectorOfflineUI();
    GameSelectorOfflineUI(const GameSelectorOfflineUI& other);
    ~GameSelectorOfflineUI() override;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<GameSelectorOfflineTutorial> offlineTutorial;
    // An inactive tile of the layout, copied for every game.
    engine::Ref<GameTileOffline> gameTileOfflineTemplate;
    engine::Ref<engine::Transform> gameTilesContainer;
    engine::Ref<engine::RectTransform> topBar;
    std::vector<std::string> tileColors{"70FDD3", "FF4182", "FCCD22", "1C99E5"};

    engine::Delegate<void()> OnCloseButtonClicked;

    // (game id → tile), in list order.
    const engine::OrderedMap<std::string, engine::Ref<GameTileOffline>>& GameTiles() const { return _gameTiles; }
    const std::vector<core::PayloadGameTile>& AllGameTiles() const { return allGameTiles; }
    bool HasShownTutorial() const { return hasShownTutorial; }

    void Setup() override;
    void Cleanup() override;
    // Immediate show, then the tutorial the first time.
    void Show() override;

    void Init(core::IAppDataManager* appDataManager, const std::vector<core::PayloadGameTile>& tiles);
    void UpdateGameTiles();
    void CreateTiles();
    void ShowTutorial();
    void HideTutorial();

    void DoCloseButtonClicked();
    void DoTutorialCloseButtonClicked();

protected:
    engine::Ref<core::IAppDataManager> appDataManager;
    std::vector<core::PayloadGameTile> allGameTiles;
    bool hasShownTutorial = false;

private:
    engine::OrderedMap<std::string, engine::Ref<GameTileOffline>> _gameTiles;
};

}  // namespace selector
