/*
 * Runs the legacy game's right-hand bar: a column of buttons that folds up behind a mask, a bar
 * that fades and slides off the screen edge, and an inventory overlay. Create builds the objects
 * inactive, assigns the references and activates them; a frame after the start, StartRoutine_
 * measures the resting positions, resets the counts, wires the buttons and subscribes to camera
 * priority changes. Show and Hide move the whole bar, while Collapse and Expand move the column
 * inside it, with _isCollapsed as their shared state. Button taps go to the display, the host or
 * the market listeners, depending on log-in and offline state.
 */
#include "legacymap/RightBarPanel.h"

#include <string>

#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/GameItemCollection.h"
#include "core/ui/controls/CanvasFader.h"
#include "core/ui/effects/CameraCanvasOverlayHelper.h"
#include "engine/ui/BaseRaycaster.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/StandInIcons.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "legacymap/GameUI.h"
#include "legacymap/LegacyScreenLayout.h"
#include "legacymap/LegacyServices.h"
#include "legacymap/LegacyTexts.h"

namespace legacymap {

namespace {
// Held in the engine's registry rather than in a global, so panels of the same engine share one
// listener list and separate engines do not mix theirs.
struct RightBarStatics {
    engine::Delegate<void()> onMarketOpened;
};

// Accepts null, so callers can pass a reference's Get() straight in. The search goes below the
// direct children, which SpendableSlot needs because it moves the caption onto a plate.
engine::Text* ButtonLabel(engine::Button* button) {
    return button ? button->GetSceneObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

// A pictogram on a button's face; like the caption, it leaves the taps to the button.
engine::Image* AddIcon(engine::Button* button, std::shared_ptr<engine::Sprite> picture, engine::Vector2 position,
                       engine::Vector2 size, engine::Color tint = engine::Color::White()) {
    engine::SceneObject* o = core::PanelLayout::Box(button->GetTransform(), "Icon", position, size);
    engine::Image* icon = core::PanelLayout::AddImage(o, tint, false);
    icon->SetSprite(std::move(picture));
    icon->SetPreserveAspect(true);
    return icon;
}

engine::Button* IconButton(engine::Transform* parent, const std::string& name, engine::StandInIcon icon,
                           engine::Vector2 position, engine::Vector2 size) {
    engine::Button* button = core::PanelLayout::AddButton(parent, name, "", "", position, size);
    AddIcon(button, engine::StandInIconSprite(icon), {0, 0}, {64, 64});
    return button;
}

// A spendable slot: the button's own image is the spendable's picture (a stand-in token until
// the game gives one), and its count sits on a dark plate at the lower right so that it reads
// over any picture.
engine::Button* SpendableSlot(engine::Transform* parent, int index, engine::Vector2 position) {
    static const engine::Color kTokens[] = {{0.95f, 0.45f, 0.15f, 1}, {0.2f, 0.75f, 0.9f, 1}, {0.7f, 0.4f, 0.95f, 1}};
    engine::Button* slot =
        core::PanelLayout::AddButton(parent, "Spendable" + std::to_string(index), "", "0", position, {120, 100});
    auto* picture = slot->GetSceneObject()->GetComponent<engine::Image>();
    // Colours repeat after three slots: index 3 gets the first token again.
    picture->SetSprite(engine::StandInTokenSprite(kTokens[index % 3]));
    picture->SetPreserveAspect(true);
    picture->SetColor(engine::Color::White());
    engine::SceneObject* plate = core::PanelLayout::Box(slot->GetTransform(), "CountPlate", {34, -30}, {60, 44});
    core::PanelLayout::AddImage(plate, {0.05f, 0.07f, 0.12f, 0.85f}, false);
    if (engine::Text* count = ButtonLabel(slot)) {
        // The caption is re-parented, not replaced, so ButtonLabel still finds it and
        // SetSpendableCount can write to it. Its rect was laid out for the button and is therefore
        // set again to fill the 60 by 44 plate.
        count->GetTransform()->SetParent(plate->GetTransform(), false);
        engine::RectTransform* rect = core::PanelLayout::RectOf(count->GetSceneObject());
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({60, 44});
        count->SetFontSize(30);
        count->SetResizeTextMaxSize(30);
    }
    return slot;
}
}  // namespace

// Returns the delegate by reference, so outside code can add and remove listeners;
// DoMarketButtonClicked raises it.
engine::Delegate<void()>& RightBarPanel::OnMarketOpened() {
    return engine::Engine::Current().GetRegistry().Get<RightBarStatics>().onMarketOpened;
}

RightBarPanel::RightBarPanel(const RightBarPanel& other) = default;
RightBarPanel::~RightBarPanel() = default;

// Needs _buttonCoins to be assigned already, which holds because Create activates the root last.
void RightBarPanel::WhenCreated() {
    _fader = GetComponent<core::CanvasFader>();
    _subFaders.clear();
    if (engine::Button* coins = _buttonCoins.Get()) {
        engine::Transform* t = coins->GetTransform();
        // Relies on the caption being the coin button's first child: Create puts the CanvasGroup
        // there and adds the coin icon after it. SetInteractable later dims this group.
        if (t->ChildCount() > 0)
            if (auto* group = t->GetChild(0)->GetSceneObject()->GetComponent<engine::CanvasGroup>())
                _subFaders.emplace_back(group);
    }
}

void RightBarPanel::WhenStarted() { _startRoutine = StartRoutine(StartRoutine_()); }

// Setup that waits one frame after the start. Until it has run, the buttons have no handlers from
// this class, and counts set earlier are overwritten with 0 here.
engine::Routine RightBarPanel::StartRoutine_() {
    co_await engine::NextFrame{};
    engine::RectTransform* column = _buttonsContainer.Get();
    // Without a column the rest of the setup is skipped, including the wiring and the camera
    // subscription.
    if (!column) co_return;
    if (engine::RectTransform* bar = _rightBarContainer.Get()) {
        _slideInPos = bar->AnchoredPosition();
        // For the bar from Create this goes from x -80 to x 160. The bar is 160 wide and anchored
        // to the right edge, so its left side ends 80 units beyond that edge.
        _slideOutPos = {bar->SizeDelta().x, _slideInPos.y};
        // Show and Hide only fade until this is set, since the positions they would slide to are
        // not yet measured.
        _slidePositionsKnown = true;
    }
    _expandedPos = column->AnchoredPosition();
    // Folding raises the column by its own height: the one from Create goes from y 0 to y 920,
    // which clears the equally high mask.
    _collapsedPos = {_expandedPos.x, column->Rect().height};
    ShowSpendablePictures();
    // Going through SetSpendableCount also gives the empty slots their disabled tint.
    for (int i = 0; i < static_cast<int>(_buttonsSpendables.size()); ++i) SetSpendableCount(i, 0);
    SetCoinCount(0);
    WireButtons();
    if (startCollapsed)
        Collapse(true);
    else
        Expand(true);
    // The icon follows the state the bar starts in, so a bar that starts expanded reads expanded.
    UpdateButtonMinMaximize();
    if (core::CanvasFader* fader = _fader.Get()) fader->SetAlpha(startHidden ? 0.f : 1.f);
    HideInventory();
    // The flag keeps the subscription single and tells UnsubscribeCameraPriority whether there is
    // anything to remove.
    if (!_isSubscribedToOverlayHelper) {
        core::CameraCanvasOverlayHelper::AddOnCameraCanvasPriority(
            engine::Bind(this, &RightBarPanel::DoCameraCanvasPriority));
        _isSubscribedToOverlayHelper = true;
    }
}

void RightBarPanel::ShowSpendablePictures() {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    const backend::GameItems* items = database ? database->GetGameItems() : nullptr;
    if (!items) return;
    size_t slot = 0;
    for (const auto& [id, spendable] : items->spendables) {
        if (slot >= _buttonsSpendables.size()) break;
        // The slot is used up even when its picture is missing, so later pictures do not shift. If
        // the second of three spendables has none, slots 0 and 2 change and slot 1 keeps its
        // token.
        engine::Button* button = _buttonsSpendables[slot++].Get();
        std::shared_ptr<engine::Sprite> picture = database->GetSpendableImage(id);
        if (!button || !picture) continue;
        if (auto* image = button->GetSceneObject()->GetComponent<engine::Image>()) image->SetSprite(std::move(picture));
    }
}

// Adds one handler to each button that is present and skips empty references. The spendable slots
// get no handler here.
void RightBarPanel::WireButtons() {
    auto wire = [this](const engine::Ref<engine::Button>& ref, void (RightBarPanel::*handler)()) {
        if (engine::Button* b = ref.Get()) b->onClick += engine::Bind(this, handler);
    };
    wire(_buttonExpandCollapse, &RightBarPanel::DoCollapseExpandButtonClicked);
    wire(_buttonMarket, &RightBarPanel::DoMarketButtonClicked);
    wire(_buttonCoins, &RightBarPanel::DoCoinsButtonClicked);
    wire(_buttonProfile, &RightBarPanel::DoProfileButtonClicked);
    wire(_buttonShowLeaderboard, &RightBarPanel::DoLeaderboardClicked);
    wire(_buttonTutorial, &RightBarPanel::DoTutorialButtonClicked);
    wire(_buttonInventory, &RightBarPanel::DoInventoryButtonClicked);
    wire(_buttonInventoryClose, &RightBarPanel::DoInventoryCloseButtonClicked);
    wire(_buttonInventoryCoins, &RightBarPanel::DoInventoryCoinsButtonClicked);
}

// The back key closes the inventory while its object is active, which includes the time it is
// fading out.
void RightBarPanel::EachFrame() {
    engine::CanvasGroup* inventory = _inventoryCanvasGroup.Get();
    if (inventory && inventory->GetSceneObject()->ActiveSelf() && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        HideInventory();
}

void RightBarPanel::WhenDestroyed() {
    TweenKillRtPanel();
    UnsubscribeCameraPriority();
}

void RightBarPanel::UnsubscribeCameraPriority() {
    if (!_isSubscribedToOverlayHelper) return;
    // Removal works by building an equal binding, so the object and method must match those used
    // when subscribing in StartRoutine_.
    core::CameraCanvasOverlayHelper::RemoveOnCameraCanvasPriority(
        engine::Bind(this, &RightBarPanel::DoCameraCanvasPriority));
    _isSubscribedToOverlayHelper = false;
}

// Fades in and slides back to the measured position over the same time. The previous slide is
// killed first, so that a Hide still in progress does not pull the bar the other way.
void RightBarPanel::Show(bool setInteractable) {
    if (core::CanvasFader* fader = _fader.Get()) fader->FadeIn(fadeTime, 1, setInteractable);
    TweenKillRtPanel();
    engine::RectTransform* bar = _slidePositionsKnown ? _rightBarContainer.Get() : nullptr;
    if (bar)
        _tweenRightBarSlide =
            engine::UiTweens::AnchoredMove(*bar, _slideInPos, fadeTime)->SetEase(engine::Ease::InQuad)->SetUpdate(true);
}

void RightBarPanel::Hide(bool isInstant) {
    core::CanvasFader* fader = _fader.Get();
    engine::RectTransform* bar = _slidePositionsKnown ? _rightBarContainer.Get() : nullptr;
    if (isInstant) {
        if (fader) fader->SetAlpha(0);
        TweenKillRtPanel();
        // A move of zero duration puts the bar at its outer position, so a later Show slides in
        // from there just as after an animated Hide.
        if (bar) _tweenRightBarSlide = engine::UiTweens::AnchoredMove(*bar, _slideOutPos, 0)->SetUpdate(true);
        return;
    }
    if (fader) fader->FadeOut(fadeTime);
    TweenKillRtPanel();
    if (bar)
        _tweenRightBarSlide =
            engine::UiTweens::AnchoredMove(*bar, _slideOutPos, fadeTime)->SetEase(engine::Ease::OutQuad)->SetUpdate(true);
}

// Goes by the current alpha, so a bar that is fading out counts as active until the alpha reaches
// 0.
bool RightBarPanel::IsActive() const {
    core::CanvasFader* fader = _fader.Get();
    return fader && fader->Alpha() > 0;
}

void RightBarPanel::TweenKillRtPanel() {
    if (_tweenRightBarSlide) _tweenRightBarSlide->Kill();
    _tweenRightBarSlide.reset();
}

void RightBarPanel::Collapse(bool instant) {
    if (_isCollapsed) return;
    _isCollapsed = true;
    // The mask must be on before the column starts to move, or the buttons would be seen sliding
    // up over the toggle.
    if (engine::RectMask2D* mask = _buttonsMask.Get()) mask->SetEnabled(true);
    MoveColumn(_collapsedPos, instant, 360);
}

// The mask is left alone here: it keeps clipping while the column comes down, and
// UpdateButtonMinMaximize switches it off on arrival.
void RightBarPanel::Expand(bool instant) {
    if (!_isCollapsed) return;
    _isCollapsed = false;
    MoveColumn(_expandedPos, instant, -360);
}

// Moves the column to its folded or unfolded place and then refreshes icon and mask. Callers set
// _isCollapsed first, because the refresh reads it when the move ends. The instant path and a
// missing column refresh at once.
void RightBarPanel::MoveColumn(engine::Vector2 to, bool instant, float iconTurn) {
    engine::RectTransform* column = _buttonsContainer.Get();
    if (!column) {
        UpdateButtonMinMaximize();
        return;
    }
    // Stops a move still under way, so a quick second tap turns the column round from where it is.
    engine::TweenManager::Kill(column);
    if (instant) {
        column->SetAnchoredPosition(to);
        UpdateButtonMinMaximize();
        return;
    }
    engine::UiTweens::AnchoredMove(*column, to, DROPDOWN_DURATION)
        ->SetUpdate(true)
        ->OnComplete(engine::Bind(this, &RightBarPanel::UpdateButtonMinMaximize));
    if (engine::Image* icon = image_minMaximize.Get()) {
        engine::Transform* t = icon->GetTransform();
        engine::TweenManager::Kill(t);
        // The angle already turned is subtracted, so the icon ends upright even after an
        // interruption. At rest a collapse adds 360 - 0 = 360 degrees; caught at 90 it adds 270,
        // and an expand from there adds -360 - 90 = -450, ending at -360.
        engine::TweenShortcuts::LocalRotate(*t, {0, 0, iconTurn - t->LocalEulerAngles().z}, fadeTime,
                                            engine::RotateMode::LocalAxisAdd)
            ->SetUpdate(true);
    }
}

// The icon shows what a tap will do, not the present state: a collapsed bar shows the expand
// picture.
void RightBarPanel::UpdateButtonMinMaximize() {
    if (engine::RectMask2D* mask = _buttonsMask.Get()) mask->SetEnabled(_isCollapsed);
    if (engine::Image* icon = image_minMaximize.Get()) icon->SetSprite(_isCollapsed ? sprite_expand : sprite_collapse);
}

// Read from the icon rather than from _isCollapsed. During an animated move it still gives the old
// answer, since the icon changes on arrival; without an icon or a picture it is false.
bool RightBarPanel::IsExpanded() const {
    engine::Image* icon = image_minMaximize.Get();
    return icon && icon->GetSprite() && icon->GetSprite() == sprite_collapse;
}

// An index out of range or an empty slot is ignored. The tint goes on the button's own image,
// which is the spendable's picture, and a count of 0 greys it with color_disabled.
void RightBarPanel::SetSpendableCount(int index, int count) {
    if (index < 0 || index >= static_cast<int>(_buttonsSpendables.size())) return;
    engine::Button* button = _buttonsSpendables[static_cast<size_t>(index)].Get();
    if (!button) return;
    if (engine::Text* label = ButtonLabel(button)) label->SetText(std::to_string(count));
    if (auto* image = button->GetSceneObject()->GetComponent<engine::Image>())
        image->SetColor(count != 0 ? engine::Color::White() : color_disabled);
}

// The label's text is the stored count, so anything that rewrites the label changes the result. A
// bad index gives -1 with a warning, while a slot without a button or label gives 0.
int RightBarPanel::GetSpendableCount(int index) const {
    if (index < 0 || index >= static_cast<int>(_buttonsSpendables.size())) {
        engine::Debug::LogWarning("Collapsable buttons does not contain index: " + std::to_string(index));
        return -1;
    }
    engine::Text* label = ButtonLabel(_buttonsSpendables[static_cast<size_t>(index)].Get());
    return label ? LegacyTexts::ParseCount(label->GetText()) : 0;
}

// Keeps the bar's number and the one in the inventory overlay the same.
void RightBarPanel::SetCoinCount(int count) {
    std::string text = std::to_string(count);
    if (engine::Text* label = ButtonLabel(_buttonCoins.Get())) label->SetText(text);
    if (engine::Text* label = _inventoryCoinCountText.Get()) label->SetText(text);
}

void RightBarPanel::SetInteractable(bool state) {
    if (core::CanvasFader* fader = _fader.Get()) fader->SetInteractable(state);
    // Dims the coin caption to half while the bar takes no input.
    for (auto& ref : _subFaders)
        if (engine::CanvasGroup* group = ref.Get()) group->SetAlpha(state ? 1.f : 0.5f);
}

void RightBarPanel::ShowInventory() {
    engine::CanvasGroup* group = _inventoryCanvasGroup.Get();
    if (!group) return;
    // The object is inactive while the inventory is hidden, so it has to be switched on before the
    // fade can be seen.
    group->GetSceneObject()->SetActive(true);
    // Ends a fade-out still running, which would otherwise work against this fade and switch the
    // overlay off at its end.
    engine::TweenManager::Kill(group);
    engine::UiTweens::Fade(*group, 1, 0.3f)->SetUpdate(true);
}

// The overlay takes taps as long as it is active, so it is switched off, not just faded. That
// happens when the 0.3 second fade completes.
void RightBarPanel::HideInventory() {
    engine::CanvasGroup* group = _inventoryCanvasGroup.Get();
    if (!group) return;
    engine::TweenManager::Kill(group);
    // The callback holds a reference instead of the raw pointer, because the group may be
    // destroyed before the fade ends.
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::UiTweens::Fade(*group, 0, 0.3f)->SetUpdate(true)->OnComplete(engine::Bind(this, [ref] {
        if (engine::CanvasGroup* g = ref.Get()) g->GetSceneObject()->SetActive(false);
    }));
}

// Drops the z of the button's position. Without a button the result is a default vector, which
// callers cannot tell from a real position at the origin.
engine::Vector2 RightBarPanel::GetInventoryButtonPosition() const {
    engine::Button* button = _buttonInventory.Get();
    if (!button) return {};
    engine::Vector3 p = button->GetTransform()->Position();
    return {p.x, p.y};
}

void RightBarPanel::PunchScaleInventoryButton(float duration, int repeatCount) {
    engine::Button* button = _buttonInventory.Get();
    if (!button) return;
    engine::Transform* t = button->GetTransform();
    // Finishes a punch still running so the scale is back at rest; a new punch started halfway
    // would take the enlarged scale as its base.
    engine::TweenManager::Complete(t);
    engine::TweenShortcuts::PunchScale(*t, {0.5f, 0.5f, 0.5f}, duration, 10, 1)->SetLoops(repeatCount)->SetUpdate(true);
}

void RightBarPanel::DoCollapseExpandButtonClicked() {
    if (_isCollapsed)
        Expand(false);
    else
        Collapse(false);
}

// What a guest gets instead of the market or the coins: the display shows the preview video, then
// the bridge cleans up the game. Either step is skipped when its object is not found.
void RightBarPanel::ShowPreviewVideoAndCleanup() {
    if (GameUI* display = GetComponentInParent<GameUI>()) display->ShowPreviewVideo();
    if (host::SwiftEventManager* bridge = host::SwiftEventManager::Instance()) bridge->CleanupGame();
}

// The order of the checks decides the answer: a guest gets the preview even when offline, and an
// offline user gets the message. Listeners are called when neither applies.
void RightBarPanel::DoMarketButtonClicked() {
    if (!LegacyServices::IsUserAuthenticated()) {
        ShowPreviewVideoAndCleanup();
        return;
    }
    if (LegacyServices::IsOfflineMode()) {
        LegacyServices::ShowOfflineFeatureMessage(1.5f);
        return;
    }
    auto& event = OnMarketOpened();
    // The delegate is empty while nobody listens, so it is tested before the call.
    if (event) event();
}

// Tests for a guest but not for offline mode, unlike the market button.
void RightBarPanel::DoCoinsButtonClicked() {
    if (!LegacyServices::IsUserAuthenticated()) {
        ShowPreviewVideoAndCleanup();
        return;
    }
    LegacyServices::SendHostUI("2");
}

void RightBarPanel::DoInventoryCoinsButtonClicked() { DoCoinsButtonClicked(); }

void RightBarPanel::DoProfileButtonClicked() { LegacyServices::SendHostUI("3"); }

void RightBarPanel::DoLeaderboardClicked() {
    if (LegacyServices::IsOfflineMode()) LegacyServices::ShowOfflineFeatureMessage(1.5f);
}

void RightBarPanel::DoTutorialButtonClicked() {
    if (GameUI* display = GetComponentInParent<GameUI>()) display->ShowGameTutorialPanel(true);
}

void RightBarPanel::DoInventoryButtonClicked() { ShowInventory(); }

void RightBarPanel::DoInventoryCloseButtonClicked() { HideInventory(); }

// Folds the bar while the camera has priority and afterwards restores what was there. An expanded
// bar stores false, collapses and expands again; one that was already collapsed stores true and
// stays folded.
void RightBarPanel::DoCameraCanvasPriority(bool cameraHasPriority) {
    if (cameraHasPriority) {
        _wasCollapsedBeforeCameraPriority = _isCollapsed;
        Collapse(false);
    } else if (!_wasCollapsedBeforeCameraPriority) {
        Expand(false);
    }
}

}  // namespace legacymap

namespace legacymap {

// Builds the bar with the given number of spendable slots. The references are private links
// between the parts, so a part added here also needs its assignment near the end.
RightBarPanel* RightBarPanel::Create(engine::Transform* parent, int spendableSlots) {
    using core::PanelLayout;
    const engine::Color kCoinGold{1, 0.8f, 0.2f, 1};
    engine::SceneObject* root = InactiveFadedScreen(parent, "RightBarPanel");
    engine::Transform* t = root->GetTransform();
    // The bar hugs the right edge; its slide-out x is its own width.
    engine::SceneObject* barObject = PanelLayout::Box(t, "RightBar", {-80, 0}, {160, 1300});
    engine::RectTransform* bar = PanelLayout::RectOf(barObject);
    // Both anchors sit at the middle of the right edge, so x -80, half the width of 160, puts the
    // bar flush with it. The position is set again because it is now measured from the new
    // anchors.
    bar->SetAnchorMin({1, 0.5f});
    bar->SetAnchorMax({1, 0.5f});
    bar->SetAnchoredPosition({-80, 0});
    engine::Transform* b = barObject->GetTransform();
    engine::Button* coins = PanelLayout::AddButton(b, "Coins", "", "", {0, 590}, {150, 90});
    // Taken before AddIcon adds a second child; WhenCreated looks for the CanvasGroup on this same
    // first child.
    engine::SceneObject* coinsFace = coins->GetTransform()->GetChild(0)->GetSceneObject();
    coinsFace->AddComponent<engine::CanvasGroup>();
    // The count beside a coin.
    PanelLayout::RectOf(coinsFace)->SetAnchoredPosition({24, 0});
    PanelLayout::RectOf(coinsFace)->SetSizeDelta({96, 90});
    AddIcon(coins, engine::StandInIconSprite(engine::StandInIcon::Coin), {-44, 0}, {52, 52}, kCoinGold);
    engine::Button* toggle = PanelLayout::AddButton(b, "MinMax", "", "", {0, 490}, {100, 80});
    engine::Image* icon = PanelLayout::AddImage(PanelLayout::Box(toggle->GetTransform(), "Icon", {0, 0}, {60, 60}),
                                                engine::Color::White(), false);
    // The mask spans y 400 down to -520 in the bar. The toggle's lower edge is at 490 - 40 = 450,
    // so it stays visible and tappable when the column is folded.
    engine::SceneObject* maskObject = PanelLayout::Box(b, "ButtonsMask", {0, -60}, {160, 920});
    auto* mask = maskObject->AddComponent<engine::RectMask2D>();
    engine::SceneObject* columnObject = PanelLayout::Box(maskObject->GetTransform(), "Buttons", {0, 0}, {160, 920});
    engine::Transform* c = columnObject->GetTransform();
    // From the top of the column down; the column ends above the screen's bottom row of buttons,
    // where a game's recenter button sits.
    float y = 520;
    // Steps down before returning, so the first button is at 520 - 115 = 405, and the order of the
    // calls is the order on screen. With three slots the last button is at -400 and its lower edge
    // at -450, inside the column's half height of 460; a fourth slot would push it past that.
    auto next = [&y] { return engine::Vector2{0, y -= 115}; };
    using engine::StandInIcon;
    engine::Button* market = IconButton(c, "Market", StandInIcon::Cart, next(), {120, 100});
    std::vector<engine::Ref<engine::Button>> slots;
    for (int i = 0; i < spendableSlots; ++i) slots.emplace_back(SpendableSlot(c, i, next()));
    engine::Button* inventory = IconButton(c, "Inventory", StandInIcon::Bag, next(), {120, 100});
    engine::Button* profile = IconButton(c, "Profile", StandInIcon::Head, next(), {120, 100});
    engine::Button* help = IconButton(c, "Tutorial", StandInIcon::Help, next(), {120, 100});
    engine::Button* leaderboard = IconButton(c, "Leaderboard", StandInIcon::Bars, next(), {120, 100});

    engine::SceneObject* overlay = PanelLayout::Panel(t, "Inventory", {0, 0, 0, 0.7f});
    // Showing the overlay only activates and fades it, so it takes taps whenever it is active;
    // it starts inactive, so it never blocks the screen unseen.
    auto* overlayGroup = overlay->GetComponent<engine::CanvasGroup>();
    overlayGroup->SetInteractable(true);
    overlayGroup->SetBlocksRaycasts(true);
    overlay->SetActive(false);
    engine::Transform* o = overlay->GetTransform();
    engine::Button* close = PanelLayout::AddButton(o, "Close", "", "x", {300, 590}, {100, 100});
    engine::Button* overlayCoins = PanelLayout::AddButton(o, "Coins", "", "", {0, 500}, {300, 100});
    AddIcon(overlayCoins, engine::StandInIconSprite(engine::StandInIcon::Coin), {0, 0}, {72, 72}, kCoinGold);
    engine::Text* overlayCount = PanelLayout::Label(o, "CoinCount", "", "0", 40, {0, 400}, {300, 60});

    auto* panel = root->AddComponent<RightBarPanel>();
    panel->_buttonsSpendables = std::move(slots);
    panel->_buttonExpandCollapse = toggle;
    panel->_buttonMarket = market;
    panel->_buttonCoins = coins;
    panel->_buttonProfile = profile;
    panel->_buttonTutorial = help;
    panel->_buttonShowLeaderboard = leaderboard;
    panel->_inventoryCanvasGroup = overlayGroup;
    panel->_buttonInventory = inventory;
    panel->_buttonInventoryClose = close;
    panel->_buttonInventoryCoins = overlayCoins;
    panel->_inventoryCoinCountText = overlayCount;
    panel->image_minMaximize = icon;
    // The column folds up into the bar and unfolds down from it.
    panel->sprite_collapse = engine::StandInIconSprite(engine::StandInIcon::ChevronUp);
    panel->sprite_expand = engine::StandInIconSprite(engine::StandInIcon::ChevronDown);
    panel->_rightBarContainer = bar;
    // The column is what moves; its parent, the mask, stays put and clips it.
    panel->_buttonsContainer = PanelLayout::RectOf(columnObject);
    panel->_buttonsMask = mask;
    // Activated last, because WhenCreated and the start routine read the references assigned
    // above.
    root->SetActive(true);
    return panel;
}

}  // namespace legacymap
