/*
 * Runs a panel that slides in from below, lists the tokens an item needs and offers packs to buy.
 * `Set` rebuilds both lists from templates and keeps the pack payloads; a row's click brings back
 * an id, which is matched to its payload and passed to the purchase event together with a
 * callback. The outcome either closes the panel or is reported to the host. `Show` and `Hide`
 * share `_isActive` and `isSliding`, and both ignore calls that arrive during a slide.
 */
#include "legacymap/InsufficientTokensPanel.h"

#include "core/ui/controls/CanvasFader.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "legacymap/GameUI.h"
#include "legacymap/InsufficientTokensPackItem.h"
#include "legacymap/LegacyServices.h"
#include "legacymap/SpriteCount.h"

namespace legacymap {

namespace {
// Shared through the engine's registry, not owned by one panel. The purchase event carries a
// callback, by which its subscriber reports success or failure.
struct InsufficientTokensStatics {
    engine::Delegate<void(const backend::PayloadMarketItem&, InsufficientTokensPanel::PurchaseDone)> onPurchase;
    engine::Delegate<void()> onReturnToMap;
};

InsufficientTokensStatics& TokensPanelStatics() {
    return engine::Engine::Current().GetRegistry().Get<InsufficientTokensStatics>();
}
}  // namespace

engine::Delegate<void(const backend::PayloadMarketItem&, InsufficientTokensPanel::PurchaseDone)>&
InsufficientTokensPanel::OnPurchase() {
    return TokensPanelStatics().onPurchase;
}

engine::Delegate<void()>& InsufficientTokensPanel::OnInsufficientPanelReturnToMap() { return TokensPanelStatics().onReturnToMap; }

InsufficientTokensPanel::InsufficientTokensPanel(const InsufficientTokensPanel& other) = default;
InsufficientTokensPanel::~InsufficientTokensPanel() = default;

InsufficientTokensPanel* InsufficientTokensPanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "InsufficientTokensPanel", {0, 0}, {720, 900});
    // The group and the fader must be on the object before the panel component is added, because
    // `WhenCreated` looks the fader up there.
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<core::CanvasFader>();
    core::PanelLayout::AddImage(root, {0.1f, 0.1f, 0.15f, 0.95f});
    engine::Transform* t = root->GetTransform();
    // The templates and containers are built before the panel so that its creation finds them.
    engine::Text* name = core::PanelLayout::Label(t, "ItemName", "", "", 44, {0, 380}, {680, 70});
    engine::Text* message = core::PanelLayout::Label(t, "InsufficientTokens", "",
                                                     "you need more tokens to collect this item", 30, {0, 300},
                                                     {680, 60});
    engine::SceneObject* spendables = core::PanelLayout::Box(t, "TopSpendables", {0, 180}, {680, 140});
    engine::SceneObject* spendable = core::PanelLayout::Box(t, "SpendableTemplate", {0, 0}, {120, 120});
    core::PanelLayout::AddImage(spendable, engine::Color::White(), false);
    // The marker has to stay the first child of the template: `Set` switches on child 0 when a
    // token is lacking.
    engine::SceneObject* marker = core::PanelLayout::Box(spendable->GetTransform(), "Lacking", {40, 40}, {36, 36});
    core::PanelLayout::AddImage(marker, {1, 0.2f, 0.2f, 1}, false);
    marker->SetActive(false);
    core::PanelLayout::Label(spendable->GetTransform(), "Count", "", "", 26, {0, -70}, {120, 40})
        ->GetSceneObject()
        ->SetActive(false);
    spendable->SetActive(false);
    engine::SceneObject* packs = core::PanelLayout::Box(t, "Packs", {0, -40}, {680, 300});
    InsufficientTokensPackItem* pack = InsufficientTokensPackItem::Create(t);
    engine::Button* back =
        core::PanelLayout::AddButton(t, "ReturnToMap", "CORE_INSUFFICIENT_RETURN_TO_MAP", "return to map", {0, -280});
    engine::Text* orLabel = core::PanelLayout::Label(t, "Or", "CORE_OR", "or", 26, {0, -350}, {200, 40});
    engine::Button* report = core::PanelLayout::AddButton(t, "ReportUnsafeLocation", "REPORT_UNSAFE_LOCATION_BUTTON",
                                                          "report unsafe location", {0, -410});

    // If the parent is active, creation may run right here, before the assignments below.
    // `WhenCreated` therefore uses none of these references, just components found on the object
    // or its parents.
    auto* panel = root->AddComponent<InsufficientTokensPanel>();
    panel->text_itemName = name;
    panel->text_insufficientTokens = message;
    panel->topSpendablesContainer = spendables->GetTransform();
    panel->spendableTemplate = spendable;
    panel->_rectPacks = packs->GetTransform();
    panel->_templatePackItem = pack->GetSceneObject();
    panel->text_returnToMap = back->GetSceneObject()->GetComponentInChildren<engine::Text>(true);
    panel->text_or = orLabel;
    panel->text_reportUnsafeLocation = report->GetSceneObject()->GetComponentInChildren<engine::Text>(true);
    back->onClick += engine::Bind(panel, &InsufficientTokensPanel::OnReturnToMap);
    report->onClick += engine::Bind(panel, &InsufficientTokensPanel::OnReportUnsafeLocationClicked);
    return panel;
}

void InsufficientTokensPanel::WhenCreated() {
    gameUI = GetComponentInParent<GameUI>(true);
    fader = GetComponent<core::CanvasFader>();
    audioSource = GetComponent<engine::AudioSource>();
    rt = GetComponent<engine::RectTransform>();
    topSpendables.clear();
    _packs.clear();
    // The height doubles as the distance to slide: a panel 900 units high rests at y 0 when shown
    // and at -900 when hidden.
    panelHeight = rt ? rt->Rect().height : 0.f;
    // Set even for a panel that starts hidden, because `Hide` returns at once unless the panel
    // counts as active.
    _isActive = true;
    if (startHidden) {
        if (core::CanvasFader* f = fader.Get()) f->SetAlpha(0);
        Hide(true);
    } else if (core::CanvasFader* f = fader.Get()) {
        f->SetAlpha(1);
    }
}

// A press closes the panel when it lands outside, and only if the last `Show` allowed both
// interaction and closing this way. Outside is judged by the enter and exit events, not by
// coordinates.
void InsufficientTokensPanel::EachFrame() {
    if (!_isActive || !engine::Input::GetMouseButtonDown(0)) return;
    if (isInteractable && canTapOutsidePanelToClose && !isPointerOnPanel) Hide(false);
}

void InsufficientTokensPanel::OnPointerEnter(engine::PointerEventData&) { isPointerOnPanel = true; }
void InsufficientTokensPanel::OnPointerExit(engine::PointerEventData&) { isPointerOnPanel = false; }

void InsufficientTokensPanel::PlaySound() {
    if (engine::AudioSource* audio = audioSource.Get()) audio->Play();
}

void InsufficientTokensPanel::SetY(float y) {
    if (engine::RectTransform* r = rt.Get()) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
}

// `isSliding` is cleared by the tween's completion, and until then `Show` and `Hide` do nothing.
// The missing-rectangle check comes before the flag is set, since no tween would then clear it.
// Sliding in slows towards the end, sliding out speeds up.
void InsufficientTokensPanel::StartSlide(float to, float duration, bool easeOut) {
    engine::RectTransform* r = rt.Get();
    if (!r) return;
    isSliding = true;
    engine::UiTweens::AnchoredMoveY(*r, to, duration)
        ->SetEase(easeOut ? engine::Ease::OutQuad : engine::Ease::InQuad)
        ->SetUpdate(true)
        ->OnComplete(engine::Bind(this, [this] { isSliding = false; }));
}

// A call during a slide, or while the panel is already shown, is dropped and not queued, and its
// two settings are dropped with it. `instant` affects the position and the sound; the fade still
// takes `fadeTime`.
void InsufficientTokensPanel::Show(bool instant, bool setInteractable, bool enableTapOutsideToClose) {
    if (_isActive || isSliding) return;
    isInteractable = setInteractable;
    canTapOutsidePanelToClose = enableTapOutsideToClose;
    _isActive = true;
    if (core::CanvasFader* f = fader.Get()) f->FadeIn(fadeTime, 1, setInteractable);
    if (instant) {
        SetY(0);
        return;
    }
    StartSlide(0, slideTime, true);
    PlaySound();
}

void InsufficientTokensPanel::Hide(bool instant) {
    if (!_isActive || isSliding) return;
    // Cleared before the slide ends, so `EachFrame` stops reacting to presses straight away.
    _isActive = false;
    if (instant) {
        SetY(-panelHeight);
        if (core::CanvasFader* f = fader.Get()) f->SetAlpha(0);
        return;
    }
    if (core::CanvasFader* f = fader.Get()) f->FadeOut(fadeTime);
    StartSlide(-panelHeight, slideTime, false);
    PlaySound();
}

// Replaces whatever an earlier call displayed. An absent pack list and an empty one both leave the
// panel without pack rows.
void InsufficientTokensPanel::Set(const std::string& itemName, const SpriteCountBundle& bundle,
                                  const std::optional<std::vector<backend::PayloadMarketItem>>& packItems,
                                  const std::string& animalType) {
    if (engine::Text* name = text_itemName.Get()) name->SetText(engine::compat::ToLowerInvariant(itemName));
    if (engine::Text* message = text_insufficientTokens.Get(); message && !animalType.empty()) {
        // The last word names the animal; a text without a blank is that word alone.
        const std::string& current = message->GetText();
        // With "panda", "to collect this item" becomes "to collect this panda."; a later "lion"
        // replaces "panda." with its full stop, so stops do not pile up.
        size_t blank = current.rfind(' ');
        message->SetText(blank == std::string::npos ? animalType + "."
                                                    : current.substr(0, blank) + " " + animalType + ".");
    }

    for (auto& ref : topSpendables)
        if (engine::SceneObject* o = ref.Get()) engine::Destroy(o);
    topSpendables.clear();
    engine::SceneObject* tmpl = spendableTemplate.Get();
    engine::Transform* container = topSpendablesContainer.Get();
    for (const SpriteCount& entry : bundle.Items()) {
        // Tested inside the loop, so the error is logged once and only when there is something to
        // show.
        if (!tmpl || !container) {
            engine::Debug::LogError("InsufficientTokensPanel: no spendable template or container; spendables not shown");
            break;
        }
        engine::SceneObject* made = engine::Instantiate(*tmpl, container);
        made->SetActive(true);
        if (auto* image = made->GetComponent<engine::Image>()) image->SetSprite(entry.sprite);
        // Inactive children must be searched too, since the template's count label is switched
        // off.
        if (auto* label = made->GetComponentInChildren<engine::Text>(true)) {
            label->SetText(std::to_string(entry.count));
            label->GetSceneObject()->SetActive(true);
        }
        engine::Transform* t = made->GetTransform();
        // Child 0 is the "Lacking" marker from `Create`; it stays off when nothing is short.
        if (entry.insufficient > 0 && t->ChildCount() > 0) t->GetChild(0)->GetSceneObject()->SetActive(true);
        topSpendables.emplace_back(made);
    }

    for (auto& ref : _packs) {
        engine::SceneObject* o = ref.Get();
        if (!o) continue;
        // The receiver is removed first, so that a click still reaching a discarded row reports
        // nothing.
        if (auto* row = o->GetComponent<InsufficientTokensPackItem>()) row->OnPurchased.Clear();
        engine::Destroy(o);
    }
    _packs.clear();
    if (!packItems) return;
    engine::SceneObject* packTemplate = _templatePackItem.Get();
    engine::Transform* packParent = _rectPacks.Get();
    for (const backend::PayloadMarketItem& item : *packItems) {
        if (!packTemplate || !packParent) {
            engine::Debug::LogError("InsufficientTokensPanel: no pack template or container; packs not shown");
            break;
        }
        engine::SceneObject* made = engine::Instantiate(*packTemplate, packParent);
        made->SetActive(true);
        if (auto* row = made->GetComponent<InsufficientTokensPackItem>()) {
            row->Set(item);
            // Assigned, not added, so the new row has this panel as its single receiver.
            row->OnPurchased = engine::Bind(this, &InsufficientTokensPanel::OnPurchaseClicked);
        }
        _packs.emplace_back(made);
    }
    // Whole payloads are kept because a row reports just its id, and `OnPurchaseClicked` needs the
    // full item.
    _packItems = *packItems;
}

// Replaces the entire message, including an animal name put in by `Set`, so it has to be called
// before `Set`.
void InsufficientTokensPanel::SetLocalizationText(const std::string& insufficientText,
                                                  const std::string& returnToMapText, const std::string& reportText,
                                                  const std::string& orText) {
    if (engine::Text* t = text_insufficientTokens.Get()) t->SetText(insufficientText);
    if (engine::Text* t = text_returnToMap.Get()) t->SetText(returnToMapText);
    if (engine::Text* t = text_reportUnsafeLocation.Get()) t->SetText(reportText);
    if (engine::Text* t = text_or.Get()) t->SetText(orText);
}

// The first item with the id wins if there are duplicates. Without a subscriber nothing happens
// and the panel stays open.
void InsufficientTokensPanel::OnPurchaseClicked(const std::string& packId) {
    for (const backend::PayloadMarketItem& item : _packItems) {
        if (item.Id != packId) continue;
        auto& purchase = OnPurchase();
        // The item is a reference into `_packItems`, which the next `Set` overwrites, so a
        // subscriber that finishes later should keep its own copy.
        if (purchase) purchase(item, engine::Bind(this, &InsufficientTokensPanel::OnPurchaseProcessed));
        return;
    }
    engine::Debug::LogError("Pack id not found: " + packId);
}

// On failure the panel stays open with its packs, so another attempt is possible.
void InsufficientTokensPanel::OnPurchaseProcessed(bool success) {
    if (success)
        Hide(false);
    else
        LegacyServices::SendHostUI("2");
}

// Offline, a message is shown and the panel stays. Otherwise it vanishes without a slide, and
// `OnReportUnsafeLocationHidden` can bring it back with its rows intact.
void InsufficientTokensPanel::OnReportUnsafeLocationClicked() {
    if (LegacyServices::IsOfflineMode()) {
        LegacyServices::ShowOfflineFeatureMessage(5);
        return;
    }
    Hide(true);
}

// Returns in place without sliding, and always interactive and closable by an outside tap,
// whatever the earlier `Show` had set.
void InsufficientTokensPanel::OnReportUnsafeLocationHidden() { Show(true, true, true); }

// The event follows at once, while the panel may still be sliding out, and is raised even if
// `Hide` ignored the call.
void InsufficientTokensPanel::OnReturnToMap() {
    Hide(false);
    auto& event = OnInsufficientPanelReturnToMap();
    if (event) event();
}

}  // namespace legacymap
