/*
 * Wires the clicks of five optional buttons to the bar's own events. Setup binds each button that
 * exists to a virtual handler, and the handler raises the matching event if someone listens.
 * Cleanup cuts the link at the buttons and leaves the event delegates as they are. Apart from the
 * clicks, the bar computes on request where its inventory button sits.
 */
#include "session/ui/HomepageNavBarUI.h"

#include <array>

#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace session {

HomepageNavBarUI::HomepageNavBarUI() = default;
HomepageNavBarUI::HomepageNavBarUI(const HomepageNavBarUI& other) = default;

void HomepageNavBarUI::Setup() {
    TweenUI::Setup();
    if (auto* b = button_Inventory.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &HomepageNavBarUI::DoButtonInventoryClick));
    if (auto* b = button_Market.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &HomepageNavBarUI::DoButtonMarketClick));
    if (auto* b = button_Profile.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &HomepageNavBarUI::DoButtonProfileClick));
    if (auto* b = button_Leaderboard.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &HomepageNavBarUI::DoButtonLeaderboardClick));
    if (auto* b = button_Tutorial.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &HomepageNavBarUI::DoButtonTutorialClick));
}

void HomepageNavBarUI::Cleanup() {
    TweenUI::Cleanup();
    // Assigning null clears the whole delegate, so listeners that other code put on these buttons
    // go too.
    for (auto* ref : {&button_Inventory, &button_Market, &button_Profile, &button_Leaderboard, &button_Tutorial})
        if (engine::Button* b = ref->Get()) b->onClick = nullptr;
}

void HomepageNavBarUI::DoButtonInventoryClick() {
    if (OnInventoryButtonClicked) OnInventoryButtonClicked();
}
void HomepageNavBarUI::DoButtonProfileClick() {
    if (OnProfileButtonClicked) OnProfileButtonClicked();
}
void HomepageNavBarUI::DoButtonLeaderboardClick() {
    if (OnLeaderboardButtonClicked) OnLeaderboardButtonClicked();
}
void HomepageNavBarUI::DoButtonTutorialClick() {
    if (OnTutorialButtonClicked) OnTutorialButtonClicked();
}
void HomepageNavBarUI::DoButtonMarketClick() {
    if (OnMarketButtonClicked) OnMarketButtonClicked();
}

engine::Vector2 HomepageNavBarUI::GetInventoryButtonViewportPosition() const {
    engine::Button* button = button_Inventory.Get();
    engine::SceneObject* self = GetSceneObject();
    if (!button || !self) return {};
    auto* rect = dynamic_cast<engine::RectTransform*>(button->GetSceneObject()->GetTransform());
    engine::CanvasScaler* scaler = self->GetComponentInParent<engine::CanvasScaler>();
    // The scaler is looked up from the bar, the corners from the button.
    if (!rect || !scaler) return {};
    std::array<engine::Vector3, 4> c;
    rect->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal and give the middle in x; corners 0 and 1 share a side and give
    // it in y.
    float x = (c[0].x + c[2].x) / 2;
    float y = (c[0].y + c[1].y) / 2;
    // Takes the canvas scaling out of the world coordinates, with the x scale for both axes. With
    // corner x values of 800 and 1000, a scale of 2 and a reference width of 1000, x goes 900,
    // 450, 0.45. A zero divisor is skipped.
    const float scale = self->GetTransform()->LossyScale().x;
    if (scale != 0) {
        x /= scale;
        y /= scale;
    }
    const engine::Vector2 reference = scaler->ReferenceResolution();
    if (reference.x != 0) x /= reference.x;
    if (reference.y != 0) y /= reference.y;
    return {x, y};
}

}  // namespace session
