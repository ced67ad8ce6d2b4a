/*
 * Builds and runs the overlay that points the player to the market button. The start event of
 * MapTutorialPanels switches the children on and starts two endless tweens. A tap on the mask goes
 * through MaskTapHandler to SendPointerClickToPanel, which ends the tutorial if the hole is under
 * the pointer and passes the click to the buttons there. Hiding affects the children alone: the
 * component's own object has to stay active, since disabling it removes the start subscription.
 */
#include "legacymap/MarketTutorial.h"

#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocKeyLookup.h"
#include "legacymap/MapTutorialPanels.h"

namespace legacymap {

namespace {

struct MarketTutorialStatics {
    engine::Delegate<void()> onTutorialFinished;
};

// Create puts this tag on the hole and SendPointerClickToPanel searches the hits for it, so both
// must use the same text.
constexpr const char* kRevealTag = "TutorialRevealMask";

}  // namespace

engine::Delegate<void()>& MarketTutorial::OnTutorialFinished() {
    return engine::Engine::Current().GetRegistry().Get<MarketTutorialStatics>().onTutorialFinished;
}

MarketTutorial* MarketTutorial::Create(engine::Transform* parent, engine::Vector3 hole) {
    engine::SceneObject* own = core::PanelLayout::FullScreen(parent, "MarketTutorial");
    engine::Transform* t = own->GetTransform();
    engine::SceneObject* mask = core::PanelLayout::FullScreen(t, "Mask");
    core::PanelLayout::AddImage(mask, {0, 0, 0, 0.6f});
    // The hole passes the tap on: it is found under the pointer with the market button below it.
    engine::SceneObject* reveal = core::PanelLayout::Box(mask->GetTransform(), "RevealHole", {hole.x, hole.y}, {180, 180});
    // Alpha 0 keeps the hole invisible, while its image still gives the raycast something to hit.
    core::PanelLayout::AddImage(reveal, {1, 1, 1, 0});
    reveal->SetTag(kRevealTag);
    engine::SceneObject* circle = core::PanelLayout::Box(t, "Circle", {hole.x, hole.y}, {200, 200});
    core::PanelLayout::AddImage(circle, {1, 1, 1, 0.8f}, false);
    engine::Text* text = core::PanelLayout::Label(t, "Text", "", "", 40, {hole.x - 260, hole.y - 160}, {520, 120});
    auto* tutorial = own->AddComponent<MarketTutorial>();
    tutorial->_rectCircle = core::PanelLayout::RectOf(circle);
    tutorial->_text = text;
    mask->AddComponent<MaskTapHandler>()->tutorialIAP = tutorial;
    // Its creation ran before the references were set.
    tutorial->WhenCreated();
    return tutorial;
}

// Runs twice for an overlay made by Create. The first run has no text yet and just hides the
// children; the second records the text's resting place, which must happen before a tween moves
// it. A text resting at x 160 gets the end position 160 + 50 = 210.
void MarketTutorial::WhenCreated() {
    if (engine::Text* text = _text.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(text->GetTransform())) {
            _startTextPosition = rect->AnchoredPosition3D();
            _endTextPositionX = _startTextPosition.x + _textOffsetX;
        }
    SetState(false);
    SetLocalizationTexts();
}

void MarketTutorial::WhenEnabled() {
    MapTutorialPanels::OnStartMarketTutorial() += engine::Bind(this, &MarketTutorial::DoStartMarketTutorial);
}

void MarketTutorial::WhenDisabled() {
    MapTutorialPanels::OnStartMarketTutorial() -= engine::Bind(this, &MarketTutorial::DoStartMarketTutorial);
}

void MarketTutorial::SetState(bool active) {
    engine::Transform* t = GetTransform();
    if (!t) return;
    for (int i = 0; i < t->ChildCount(); ++i) t->GetChild(i)->GetSceneObject()->SetActive(active);
}

void MarketTutorial::SetLocalizationTexts() {
    if (engine::Text* text = _text.Get())
        text->SetText(host::LocKeyLookup("CORE_MARKET_TUTORIAL", "tap the market to get more tokens").ToString());
}

void MarketTutorial::StartMarketTutorial() {
    SetState(true);
    StartTweens();
}

void MarketTutorial::StartTweens() {
    // Clears earlier tweens first, so that a repeated start does not stack a second pair and
    // begins from the resting pose.
    StopTweens();
    // Loop count -1 with Yoyo swings back and forth without end, half a second each way, so
    // StopTweens is what ends it.
    if (engine::RectTransform* circle = _rectCircle.Get())
        engine::TweenShortcuts::Scale(*circle, _scaleUp, 0.5f)
            ->SetEase(engine::Ease::InOutSine)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    if (engine::Text* text = _text.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(text->GetTransform()))
            engine::UiTweens::AnchoredMoveX(*rect, _endTextPositionX, 0.5f)
                ->SetEase(engine::Ease::InOutSine)
                ->SetLoops(-1, engine::LoopType::Yoyo);
}

void MarketTutorial::StopTweens() {
    if (engine::RectTransform* circle = _rectCircle.Get()) {
        // A killed tween leaves its target wherever it was in the swing, so the scale, and below
        // it the text's position, are put back by hand.
        engine::TweenManager::Kill(circle);
        circle->SetLocalScale({1, 1, 1});
    }
    if (engine::Text* text = _text.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(text->GetTransform())) {
            engine::TweenManager::Kill(rect);
            rect->SetAnchoredPosition({_startTextPosition.x, _startTextPosition.y});
        }
}

void MarketTutorial::EndMarketTutorial() {
    SetState(false);
    StopTweens();
    // Raised last, so that handlers which go on to the next tutorial find this overlay already
    // hidden and at rest.
    if (auto& finished = OnTutorialFinished()) finished();
}

void MarketTutorial::SendPointerClickToPanel(engine::PointerEventData& eventData) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return;
    std::vector<engine::RaycastResult> hits;
    // The hits are collected before the tutorial ends, because ending it deactivates the mask and
    // the hole, and a later raycast would miss them.
    events->RaycastAll(eventData, hits);
    if (hits.empty()) return;
    bool throughHole = false;
    // The hole may be anywhere in the list, not just on top. A tap that misses it leaves the
    // tutorial running and presses nothing.
    for (const auto& hit : hits)
        if (engine::SceneObject* o = hit.sceneObject.Get(); o && o->CompareTag(kRevealTag)) throughHole = true;
    if (!throughHole) return;
    // Comes before the clicks, so the overlay is gone and the finish event has been raised when a
    // button's own handler runs.
    EndMarketTutorial();
    engine::SceneObject* own = GetSceneObject();
    for (const auto& hit : hits) {
        // Resolved again for each hit, as a finish handler or an earlier click may have destroyed
        // the object since the raycast.
        engine::SceneObject* o = hit.sceneObject.Get();
        if (!o || o == own || !o->GetComponent<engine::Button>()) continue;
        events->SendClick(*o, eventData);
    }
}

void MaskTapHandler::OnPointerClick(engine::PointerEventData& eventData) {
    if (MarketTutorial* tutorial = tutorialIAP.Get()) tutorial->SendPointerClickToPanel(eventData);
}

}  // namespace legacymap
