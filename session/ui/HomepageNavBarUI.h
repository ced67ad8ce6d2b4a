#pragma once
#include "core/ui/panels/TweenUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
}

namespace session {

// The bar of five buttons under the homepage. It turns presses into events and tells where its
// inventory button sits, for the fly-in of bought spendables. Any button may be missing.
class HomepageNavBarUI : public core::TweenUI {
public:
    HomepageNavBarUI();
    // Defined where the referenced types are complete (clones copy the references).
    HomepageNavBarUI(const HomepageNavBarUI& other);

    engine::Ref<engine::Button> button_Inventory;
    engine::Ref<engine::Button> button_Market;
    engine::Ref<engine::Button> button_Profile;
    engine::Ref<engine::Button> button_Leaderboard;
    engine::Ref<engine::Button> button_Tutorial;

    engine::Delegate<void()> OnInventoryButtonClicked;
    engine::Delegate<void()> OnProfileButtonClicked;
    engine::Delegate<void()> OnLeaderboardButtonClicked;
    engine::Delegate<void()> OnMarketButtonClicked;
    engine::Delegate<void()> OnTutorialButtonClicked;

    void Setup() override;
    // Every existing button loses all its click listeners.
    void Cleanup() override;

    // The inventory button's centre as a fraction of the reference resolution of the canvas
    // scaler above the bar; zero without a button or scaler.
    virtual engine::Vector2 GetInventoryButtonViewportPosition() const;

protected:
    virtual void DoButtonInventoryClick();
    virtual void DoButtonProfileClick();
    virtual void DoButtonLeaderboardClick();
    virtual void DoButtonTutorialClick();
    virtual void DoButtonMarketClick();
};

}  // namespace session
