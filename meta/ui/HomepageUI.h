#pragma once
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/Transform.h"
#include <optional>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "meta/ui/HomepageTileUI.h"
#include "meta/ui/JournalChallengesButtonUI.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// The game's journal page: the collectible tiles, the challenge banner and the coin count.
class HomepageUI : public core::TweenFadeUI {
public:
    struct Parameters {
        std::string GameId;
        std::vector<HomepageTileUI::Parameters> Collectibles;
        std::optional<JournalChallengesButtonUI::Parameters> Challenge;
        int CoinCount = 0;
    };

    static HomepageUI* Create(engine::Transform* parent);
    // The page's layout with a T (a game's page) as its component.
    template <class T>
    static T* CreateAs(engine::Transform* parent) {
        T* panel = NewPanelObject(parent)->template AddComponent<T>();
        Layout(panel);
        return panel;
    }

    engine::Delegate<void()> OnCoinsButtonClicked;
    // Only for unlocked tiles.
    engine::Delegate<void(const std::string&)> OnCollectibleClicked;
    engine::Delegate<void()> OnChallengeClicked;
    engine::Delegate<void()> OnCloseButtonClicked;

    void Setup() override;
    // Drops the tiles and the button handlers.
    void Cleanup() override;
    // Rebuilds the page: one tile per entry in order, the banner only with a challenge.
    void Render(const Parameters& parameters);

    const Parameters& RenderedParameters() const { return _parameters; }
    std::vector<HomepageTileUI*> Tiles() const;
    JournalChallengesButtonUI* ChallengeBanner() const { return _challenge.Get(); }
    engine::Button* CoinsButton() const { return _coinsButton.Get(); }
    engine::Button* CloseButton() const { return _closeButton.Get(); }

protected:
    // The page's own handling of its buttons and tiles; games add to it.
    virtual void DoCoinsButtonClicked();
    virtual void DoCloseButtonClicked();
    virtual void DoChallengeButtonSelected();
    virtual void DoCollectibleSelected(const std::string& id, bool locked);

private:
    static engine::SceneObject* NewPanelObject(engine::Transform* parent);
    static HomepageUI* Layout(HomepageUI* panel);
    void ClearTiles();

    Parameters _parameters;
    engine::Ref<engine::Transform> _tilesRoot;
    std::vector<engine::Ref<HomepageTileUI>> _tiles;
    engine::Ref<JournalChallengesButtonUI> _challenge;
    engine::Ref<engine::Button> _coinsButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Text> _coinsText;
};

}  // namespace meta
