/*
 * Turns a list of titled groups into cloned group and button objects and passes taps on them to
 * the owner through delegates. Init stores the list and RefreshInventory reuses it; both remove
 * the old buttons before Build makes new ones from the player data of that moment. The amounts
 * live in the buttons, which are looked up by id, so a rebuild replaces any amount written by
 * hand. Show and Hide mark the start and end of a visit whose length is reported to analytics. A
 * separate path flies bought icons across the canvas.
 */
#include "meta/ui/InventoryPanelUI.h"

#include <algorithm>

#include "backend/web/BackendServices.h"
#include "core/AppConstants.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IUserGameDataManager.h"
#include "core/TransformExtension.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/platform/IPlatformService.h"
#include "session/data/DataSpendable.h"

namespace meta {

namespace {
// Create makes this many icon objects. The fly-in asks the parent for its child count instead, so
// a panel put together differently may have another number.
constexpr int FlyingIconSlots = 8;
}  // namespace

InventoryPanelUI* InventoryPanelUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "InventoryPanelUI", {0.1f, 0.1f, 0.15f, 0.95f});
    auto* panel = root->AddComponent<InventoryPanelUI>();
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* groups = core::PanelLayout::Box(t, "Groups", {0, -60}, {700, 1000});
    auto* column = groups->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(30);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    panel->_inventoryGroupsContainer = column;
    // The templates stay outside the groups container, which is emptied on every build.
    panel->_inventoryGroupTemplate = InventoryGroup::Create(t);
    panel->spendableButtonTemplate = InventorySpendableButtonUI::Create(t);
    // The top row stands where the homepage's does, clear of the screen's top edge.
    panel->_buttonInventoryCoins = core::PanelLayout::AddButton(t, "ButtonCoins", "", "0", {250, 600}, {200, 90});
    panel->_buttonClose = core::PanelLayout::AddButton(t, "ButtonClose", "", "<", {-300, 600}, {100, 90});
    // This stays null when there is no parent or no scaler above it; the fly-in then falls back to
    // the size in AppConstants.
    panel->_canvasScaler = parent ? parent->GetSceneObject()->GetComponentInParent<engine::CanvasScaler>(true) : nullptr;
    // The flying icons move in canvas units from the screen's lower left corner.
    engine::SceneObject* flying = core::PanelLayout::Box(t, "FlyingSpendables", {0, 0}, {120, 120});
    auto* flyingRect = core::PanelLayout::RectOf(flying);
    flyingRect->SetAnchorMin({0, 0});
    flyingRect->SetAnchorMax({0, 0});
    // The icons share one parent, and that parent is what gets animated, so icons bought together
    // move as one.
    for (int i = 0; i < FlyingIconSlots; ++i) {
        engine::SceneObject* icon = core::PanelLayout::FullScreen(flying->GetTransform(), "Icon" + std::to_string(i));
        core::PanelLayout::AddImage(icon, engine::Color::White(), false);
        icon->SetActive(false);
    }
    flying->SetActive(false);
    panel->_flyingSpendablesIconParent = flyingRect;
    return panel;
}

// --- set-up and showing --------------------------------------------------------------------------

void InventoryPanelUI::Setup() {
    core::TweenMoveUI::Setup();
    // Just the panel's own two buttons are wired here; the spendable buttons get their handler in
    // Build, as each one is made.
    if (engine::Button* b = _buttonInventoryCoins.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &InventoryPanelUI::DoButtonCoinsClick));
    if (engine::Button* b = _buttonClose.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &InventoryPanelUI::DoButtonCloseClick));
}

void InventoryPanelUI::Cleanup() {
    core::TweenMoveUI::Cleanup();
    if (engine::Button* b = _buttonInventoryCoins.Get()) b->onClick = {};
    if (engine::Button* b = _buttonClose.Get()) b->onClick = {};
    // The groups last given are kept, so RefreshInventory can still build from them after a
    // cleanup.
    CleanupButtons();
}

void InventoryPanelUI::Show() {
    core::TweenMoveUI::Show();
    // Each Show restarts the clock, and SendTimeSpent reads it when the panel hides.
    _startedInventoryTime = host::AnalyticsContext::UtcNow();
    engine::VerticalLayoutGroup* container = _inventoryGroupsContainer.Get();
    if (!container) return;
    // Innermost first, so each group is measured with its buttons laid out.
    std::vector<engine::LayoutGroup*> layouts = container->GetSceneObject()->GetComponentsInChildren<engine::LayoutGroup>();
    for (auto it = layouts.rbegin(); it != layouts.rend(); ++it)
        if ((*it)->IsActiveAndEnabled())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<engine::RectTransform*>((*it)->GetTransform()));
}

void InventoryPanelUI::Hide() {
    if (!IsAlive()) return;
    // Visibility has to be read before the base call ends the showing. A second Hide in a row
    // finds the panel not visible and so sends no second report.
    const bool wasShowing = IsVisible();
    core::TweenMoveUI::Hide();
    if (wasShowing) SendTimeSpent();
}

void InventoryPanelUI::SendTimeSpent() const {
    core::IAppController* app = backend::BackendServices::GetAppController();
    host::IPlatformService* platform = app ? app->GetPlatformService() : nullptr;
    // Without an app controller or a platform service nothing is sent, whereas a missing data
    // manager just leaves the game id unset.
    if (!platform) return;
    host::SpentTimeInGamePayload event(_startedInventoryTime);
    event.gameSessionId = host::AnalyticsContext::LegacyGameSessionId();
    core::IAppDataManager* data = app->GetAppDataManager();
    event.gameId = data ? std::optional<std::string>(data->GetGameIdSelected()) : std::nullopt;
    event.screen = host::SpentTimeInGamePayload::Values::Screen::Inventory;
    platform->SendPayloadAnalytic(event);
}

void InventoryPanelUI::SetInteractable(bool value) {
    core::TweenMoveUI::SetInteractable(value);
    for (const auto& ref : _spendablesButtons)
        if (InventorySpendableButtonUI* b = ref.Get()) b->SetInteractable(value);
}

// Unlike the close button, this override does not raise OnBackButtonClicked itself.
void InventoryPanelUI::DoClickHardwareBackButton() {
    core::TweenMoveUI::DoClickHardwareBackButton();
    Hide();
}

void InventoryPanelUI::DoButtonCloseClick() {
    // The owner is told first and may hide the panel from its handler; the Hide below then finds
    // nothing showing and reports no time again.
    if (OnBackButtonClicked) OnBackButtonClicked();
    Hide();
}

void InventoryPanelUI::DoButtonCoinsClick() {
    if (OnCoinsButtonClicked) OnCoinsButtonClicked();
}

void InventoryPanelUI::DoButtonSpendableClick(IInventorySpendableButtonUI* button) {
    if (button && OnSpendableButtonClicked) OnSpendableButtonClicked(button->Id());
}

// --- building ------------------------------------------------------------------------------------

void InventoryPanelUI::Init(std::vector<SpendableGroup> groups) {
    CleanupButtons();
    _lastSpendablesGroups = std::move(groups);
    Build();
}

// Before the first Init the stored list is empty, so this leaves the container empty.
void InventoryPanelUI::RefreshInventory() {
    CleanupButtons();
    Build();
}

void InventoryPanelUI::CleanupButtons() {
    // The handlers must go before the list is cleared, since the list is how the buttons are
    // reached. The Bind has to name the same object and method as the one added in Build for the
    // removal to match.
    for (const auto& ref : _spendablesButtons)
        if (InventorySpendableButtonUI* b = ref.Get())
            b->RemoveOnClick(engine::Bind(this, &InventoryPanelUI::DoButtonSpendableClick));
    _spendablesButtons.clear();
    if (engine::VerticalLayoutGroup* container = _inventoryGroupsContainer.Get())
        core::TransformExtension::DestroyChildren(container->GetTransform());
}

// Build appends and clears nothing, so its callers run CleanupButtons first; otherwise groups and
// buttons would appear twice. If the container or a template is missing, the panel stays empty.
void InventoryPanelUI::Build() {
    engine::VerticalLayoutGroup* container = _inventoryGroupsContainer.Get();
    InventoryGroup* groupTemplate = _inventoryGroupTemplate.Get();
    InventorySpendableButtonUI* buttonTemplate = spendableButtonTemplate.Get();
    if (!container || !groupTemplate || !buttonTemplate) return;
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    session::IUserGameDataManager* user = data ? data->GetUserGameDataManager() : nullptr;
    if (!user)
        engine::Debug::LogWarning(
            "InventoryPanelUI - no player data: every spendable is shown unlocked with the amount 0");
    for (const SpendableGroup& entry : _lastSpendablesGroups) {
        if (entry.Title.empty()) continue;
        InventoryGroup* group = engine::Instantiate(*groupTemplate, container->GetTransform(), false);
        if (!group) continue;
        group->GetSceneObject()->SetActive(true);
        if (engine::Text* title = group->Title.Get()) title->SetText(entry.Title);
        engine::Transform* buttons = group->SpendablesContainer.Get();
        // With no container the buttons hang directly under the group, and the two fitter lines at
        // the end of the loop then reach the same fitter.
        if (!buttons) buttons = group->GetTransform();
        // Skipping spendables does not remove the group: one whose entries are all skipped still
        // shows its title.
        for (const auto& spendable : entry.Spendables) {
            if (!spendable) continue;
            const bool unlocked = !user || user->IsSpendableUnlocked(spendable->Id);
            // An item not yet unlocked is left out by default; with _showUncollectedAsLocked set
            // it gets a button in its locked state.
            if (!unlocked && !_showUncollectedAsLocked) continue;
            InventorySpendableButtonUI* button = engine::Instantiate(*buttonTemplate, buttons, false);
            if (!button) continue;
            button->GetSceneObject()->SetActive(true);
            // Setup connects the engine button to the component's own click delegate, which the
            // handler added below depends on.
            button->Setup();
            button->SetIsLocked(!unlocked);
            // A locked button gets no id, picture, amount or handler. Looking up its spendable
            // therefore finds no button, and GetSpendableAmount answers 0 with a warning.
            if (unlocked) {
                button->SetId(spendable->Id);
                button->ImageSet(spendable->Texture);
                // A spendable the player's data lacks holds none of it.
                button->AmountSet(user ? std::max(0, user->GetUserSpendableAmount(spendable->Id)) : 0);
                button->AddOnClick(engine::Bind(this, &InventoryPanelUI::DoButtonSpendableClick));
            }
            if (_displayItemNames) button->SetTitle(spendable->DisplayName.ToString());
            // Locked buttons are listed too, so SetInteractable and CleanupButtons reach them as
            // well.
            _spendablesButtons.emplace_back(button);
        }
        // The fitters come on after the buttons are in place, so the group is sized for its full
        // content.
        if (auto* fitter = group->GetSceneObject()->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(true);
        if (auto* fitter = buttons->GetSceneObject()->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(true);
    }
}

// --- counts --------------------------------------------------------------------------------------

IInventorySpendableButtonUI* InventoryPanelUI::GetSpendableButton(const std::string& id) const {
    for (const auto& ref : _spendablesButtons)
        if (InventorySpendableButtonUI* b = ref.Get(); b && engine::compat::EqualsIgnoreCase(b->Id(), id)) return b;
    return nullptr;
}

int InventoryPanelUI::GetSpendableAmount(const std::string& id) const {
    if (IInventorySpendableButtonUI* b = GetSpendableButton(id)) return b->AmountGet();
    engine::Debug::LogWarning("Couldn't find spendable with the id: " + id);
    return 0;
}

// This changes the button alone. The player data is untouched, so after writing 5 here a
// RefreshInventory shows the amount from the data again. Build raises negative amounts to 0; this
// method passes them on as they are.
void InventoryPanelUI::SetSpendableAmount(const std::string& id, int amount) {
    IInventorySpendableButtonUI* b = GetSpendableButton(id);
    if (!b) {
        engine::Debug::LogWarning("Couldn't find spendable with the id: " + id);
        return;
    }
    b->AmountSet(amount);
}

void InventoryPanelUI::SetCoinCount(int coins) {
    const std::string text = std::to_string(coins);
    // The count goes to two optional places: the label inside the coins button, and a separate
    // text that Create does not set.
    if (engine::Button* b = _buttonInventoryCoins.Get())
        if (auto* label = b->GetSceneObject()->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
    if (engine::Text* label = _inventoryCoinCountText.Get()) label->SetText(text);
}

// --- fly-in --------------------------------------------------------------------------------------

void InventoryPanelUI::OnSpendablesPurchaseComplete(engine::Vector2 target,
                                                    const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    engine::RectTransform* parent = _flyingSpendablesIconParent.Get();
    // With no flying parent there is no tween, and OnSpendablesAddAnimationFinished is not raised
    // for this call.
    if (!parent) return;
    const int slots = parent->ChildCount();
    // All slots are cleared first, so a purchase of one icon after a purchase of three does not
    // show the two old ones.
    for (int i = 0; i < slots; ++i) parent->GetChild(i)->GetSceneObject()->SetActive(false);
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Sprites beyond the last slot are dropped, not queued. With 8 slots and 10 sprites the
        // loop stops at i = 8 and the warning counts 10 - 8 = 2.
        if (static_cast<int>(i) >= slots) {
            engine::Debug::LogWarning("InventoryPanelUI - " + std::to_string(sprites.size() - i) +
                                      " bought icons left out: only " + std::to_string(slots) + " can fly at once");
            break;
        }
        engine::SceneObject* icon = parent->GetChild(static_cast<int>(i))->GetSceneObject();
        icon->SetActive(true);
        if (auto* image = icon->GetComponentInChildren<engine::Image>(true)) image->SetSprite(sprites[i]);
    }
    // The last flight left the parent at its target, so it goes back to the start before each new
    // one.
    parent->SetLocalPosition(engine::Vector3::Zero());
    parent->GetSceneObject()->SetActive(true);
    engine::Vector2 reference{static_cast<float>(core::AppConstants::Settings::Width),
                              static_cast<float>(core::AppConstants::Settings::Height)};
    if (engine::CanvasScaler* scaler = _canvasScaler.Get()) reference = scaler->ReferenceResolution();
    // The target fractions are scaled per axis: with a reference of 1000 by 2000, a target of
    // {0.5, 0.1} becomes {500, 200}. The parent's anchors at the lower left corner make that the
    // distance from there.
    engine::UiTweens::AnchoredMove(*parent, {reference.x * target.x, reference.y * target.y}, _flyToCollectTime)
        ->SetEase(engine::Ease::OutQuad)
        ->SetUpdate(true)
        ->SetTarget(this)
        ->OnComplete(engine::Bind(this, &InventoryPanelUI::DoFlyingSpendablesFinished));
}

void InventoryPanelUI::DoFlyingSpendablesFinished() {
    // The parent is hidden before the delegate is raised; the other way round, a handler that
    // starts the next flight would have its icons switched off at once.
    if (engine::RectTransform* parent = _flyingSpendablesIconParent.Get()) parent->GetSceneObject()->SetActive(false);
    if (OnSpendablesAddAnimationFinished) OnSpendablesAddAnimationFinished();
}

}  // namespace meta
