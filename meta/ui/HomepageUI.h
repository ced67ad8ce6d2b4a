#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "host/localization/LocKeyLookup.h"
#include "meta/ui/HomepageTileUI.h"
#include "meta/ui/JournalChallengesButtonUI.h"

namespace engine {
class Button;
class GridLayoutGroup;
class SceneObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine
namespace tutorials {
class TutorialElement;
}

namespace meta {

// The game's journal page: a grid of collectible tiles, the live challenge's banner above them,
// the coin count and a close button. It is passive: the owner renders it and listens to its
// four events.
class HomepageUI : public core::TweenFadeUI {
public:
    struct Parameters {
        std::string GameId;
        std::vector<HomepageTileUI::Parameters> Collectibles;
        std::optional<JournalChallengesButtonUI::Parameters> Challenge;
        int CoinCount = 0;
        // Carried for the owner; the page does not read it.
        std::vector<engine::Ref<core::BaseUI>> BlockingPanels;
    };

    static HomepageUI* Create(engine::Transform* parent);
    // The page's layout with a T (a game's page) as its component.
    template <class T>
    static T* CreateAs(engine::Transform* parent) {
        T* panel = NewPanelObject(parent)->template AddComponent<T>();
        Layout(panel);
        return panel;
    }

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _coinsButton;
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Text> _titleText;
    host::LocKeyLookup _journalModeTitle;
    engine::Ref<engine::Transform> _collectiblesContainer;
    engine::Ref<engine::GridLayoutGroup> _gridLayout;
    engine::Vector2 _gridSize{220, 280};
    engine::Ref<engine::ScrollRect> _scrollRect;
    std::vector<engine::Ref<tutorials::TutorialElement>> _tutorial;
    engine::Ref<JournalChallengesButtonUI> _challengesButtonTemplate;
    engine::Ref<HomepageTileUI> _tileTemplate;
    // May be missing: a locked entry then gets the normal tile in its locked look.
    engine::Ref<HomepageTileUI> _lockedTileTemplate;
    // The journal's info panels; held for the games, not used by this page.
    engine::Ref<engine::SceneObject> _collectibleLockedPanelTemplate;
    engine::Ref<engine::SceneObject> _collectibleUnlockedPanelTemplate;

    engine::Delegate<void(const std::string&)> OnCollectibleClicked;
    engine::Delegate<void()> OnChallengeClicked;
    engine::Delegate<void()> OnCloseButtonClicked;
    engine::Delegate<void()> OnCoinsButtonClicked;

    void Setup() override;
    void Cleanup() override;
    // The animated show, then the grid scrolled to its top.
    void ShowTween(Callback callback = {}) override;
    // Replaces every tile and the banner: one tile per entry in order, the banner only with a
    // challenge.
    virtual void Render(const Parameters& parameters);

    // The page's own tutorial elements followed by the first tile's, whose copy loses the
    // scroll view and the grid. Without a tile, the page's own alone (warned).
    std::vector<tutorials::TutorialElement*> Tutorial() const;

    const std::string& GameId() const { return _gameId; }
    std::vector<HomepageTileUI*> Tiles() const;
    JournalChallengesButtonUI* ChallengeBanner() const { return _challengesButton.Get(); }

protected:
    // The page's own handling of its buttons, banner and tiles; games add to it.
    virtual void DoCloseButtonClicked();
    virtual void DoCollectibleSelected(const std::string& id, bool locked);
    virtual void DoChallengeButtonSelected();
    virtual void DoCoinsButtonClicked();

private:
    static engine::SceneObject* NewPanelObject(engine::Transform* parent);
    static void Layout(HomepageUI* panel);
    void DestroyContainerChildren();

    std::vector<engine::Ref<HomepageTileUI>> _tiles;
    std::string _gameId;
    engine::Ref<JournalChallengesButtonUI> _challengesButton;
    // The grid's top padding as the scene set it, for renders without a banner.
    int _gridTopPadding = 0;
};

}  // namespace meta
