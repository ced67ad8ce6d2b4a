#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/ui/scenes/SceneUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/net/CancellationToken.h"

namespace backend {
struct GameTileData;
}
namespace engine {
class ScrollRect;
class SceneObject;
class Transform;
}  // namespace engine
namespace tutorials {
class TutorialElement;
}

namespace selector {

class GameSelectorGameTileUI;
class GameSelectorHeaderUI;
class GameSelectorNavBarStandin;
struct GameSelectorTileData;

// The game selector's screen: a header with the leaderboard and settings buttons and a scrollable
// list of game tiles. It only shows what it is told and passes every tap up as an event.
class GameSelectorUI : public core::SceneUI {
public:
    static constexpr const char* TemplateName = "GameSelectorUI";
    // Registers the whole screen (header and dropdown, nav-bar stand-in, tile list with an
    // inactive tile template, tile information pop-up) and the templates of its parts.
    static void RegisterTemplate();

    GameSelectorUI() = default;
    GameSelectorUI(const GameSelectorUI& other);
    ~GameSelectorUI() override;

    engine::Ref<GameSelectorHeaderUI> headerUI;
    engine::Ref<GameSelectorNavBarStandin> navBarStandin;
    engine::Ref<engine::ScrollRect> scrollRect;
    // An object of the scene (inactive) copied for every tile; it holds a GameSelectorGameTileUI.
    engine::Ref<engine::SceneObject> gameTileTemplate;
    engine::Ref<engine::Transform> gameTileParent;
    // Usually holds a GameSelectorTileInfoPopupUI; a bare object is only activated.
    engine::Ref<engine::SceneObject> tileInfoPopupTemp;
    engine::Ref<tutorials::TutorialElement> showOptionsButtonTutorialElement;
    engine::Ref<engine::ScrollRect> scroller;

    engine::Delegate<void(const std::string&)> OnPlayGameTileSelected;
    engine::Delegate<void()> OnLeaderboardSelected;
    engine::Delegate<void(bool)> OnDropdownToggled;
    engine::Delegate<void(bool)> OnDropdownAudioButtonPressed;
    engine::Delegate<void(bool)> OnDropdownARModeButtonPressed;
    engine::Delegate<void(bool)> OnDropdownOfflineModeButtonPressed;
    engine::Delegate<void()> OnDropdownEditAvatarButtonPressed;

    void Setup() override;
    void Cleanup() override;
    // Shown, then the tile list scrolled to the top.
    void Show() override;

    // One tile per entry, in order (their child-index overrides are not applied here).
    void SetData(const std::vector<GameSelectorTileData>& data);
    void SetData(const backend::GameTileData& data, const std::string& gameId);
    // One preview-only tile, moved to its child-index override when that is not -1.
    void SetData(const GameSelectorTileData& data);

    void SetDropdownAudioState(bool value);
    void SetDropdownARModeState(bool value);
    void SetUserAuthorization(bool signedIn);
    // The offline icon of the first tile with that game id.
    void SetGameOfflineAvailability(const std::string& gameId, bool available);
    void ForceCloseSettingsDropdown();
    void DoShowTilePopupTemp();
    // Whether the tile information pop-up is open (it closes itself on the back button, so the
    // back handling of the scene should not also act then).
    bool TileInfoPopupIsActive() const;
    void SetIsViewingTutorials(bool viewing);
    // The settings-button element, then the first tile's element (null without tiles).
    std::vector<tutorials::TutorialElement*> Tutorials() const;
    std::vector<tutorials::TutorialElement*> GetGameSelectorTutorials() const { return Tutorials(); }
    bool DropdownIsActive() const;
    // The token of the screen's asynchronous work, cancelled at clean-up (empty outside set-up).
    engine::net::CancellationToken TaskCancelToken() const;

    const std::vector<engine::Ref<GameSelectorGameTileUI>>& Tiles() const { return tiles; }

    void DoPlayGameTileSelected(const std::string& gameId);
    void DoDropdownSelected(bool value);
    void DoLeaderboardButtonPressed();
    void DoDropdownAudioButtonSelected(bool value);
    void DoDropdownARModeButtonSelected(bool value);
    void DoDropdownOfflineModeButtonSelected(bool value);
    void DoDropdownEditAvatarButtonSelected();

protected:
    void EnterProcess() override;
    void ExitProcess() override;

private:
    void SetupActions();
    void CleanupActions();
    void SetupTaskCancelToken();
    void CleanupTaskCancelToken();
    void CleanupGameTiles();
    GameSelectorGameTileUI* MakeTile();
    void AddTile(GameSelectorGameTileUI* tile, const std::string& titleKey);

    std::vector<engine::Ref<GameSelectorGameTileUI>> tiles;
    // Owned by this instance; a copy starts without one.
    struct CancelSource {
        std::optional<engine::net::CancellationSource> source;
        CancelSource() = default;
        CancelSource(const CancelSource&) {}
        CancelSource& operator=(const CancelSource&) { return *this; }
    };
    CancelSource _cancel;
};

}  // namespace selector
