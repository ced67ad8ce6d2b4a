/*
 * Builds a layer of hidden token icons and flies them, one coroutine per flight, to the right
 * bar's inventory button. The start hook collects the icons into a list, and a play request is
 * refused until that has happened, because the index is checked against this list. An accepted
 * request opens the bar, waits until it reports itself expanded, and only then reads the button's
 * position and moves the token. The bar is looked up through the parent display on each request,
 * not stored.
 */
#include "legacymap/market/PurchaseTokenAnimation.h"

#include <algorithm>
#include <string>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "legacymap/GameUI.h"
#include "legacymap/RightBarPanel.h"

namespace legacymap {

// Icons start both inactive and fully transparent, so nothing shows before a flight. Both curves
// are the same ease, so x and y advance by equal fractions and the path is a straight line; giving
// them different curves bends it.
PurchaseTokenAnimation* PurchaseTokenAnimation::Create(engine::Transform* parent, int tokens) {
    engine::SceneObject* own = core::PanelLayout::FullScreen(parent, "PurchaseTokenAnimation");
    engine::SceneObject* root = core::PanelLayout::FullScreen(own->GetTransform(), "Root");
    engine::SceneObject* icons = core::PanelLayout::FullScreen(root->GetTransform(), "Tokens");
    for (int i = 0; i < tokens; ++i) {
        engine::SceneObject* token = core::PanelLayout::Box(icons->GetTransform(), "Token" + std::to_string(i), {0, 0},
                                                            {120, 120});
        core::PanelLayout::AddImage(token, {1, 1, 1, 0}, false);
        token->SetActive(false);
    }
    auto* animation = own->AddComponent<PurchaseTokenAnimation>();
    animation->InstancesRoot = root->GetTransform();
    animation->Anim_TokenFlyOutX = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    animation->Anim_TokenFlyOutY = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return animation;
}

void PurchaseTokenAnimation::WhenStarted() {
    // Clearing first keeps a repeated start from listing the icons twice. A child without a
    // RectTransform still takes a slot, as an empty reference, so indexes keep matching the child
    // order.
    tokensTrans.clear();
    if (engine::Transform* icons = GetTransform()->Find("Root/Tokens"))
        for (int i = 0; i < icons->ChildCount(); ++i)
            tokensTrans.emplace_back(dynamic_cast<engine::RectTransform*>(icons->GetChild(i)));
    engine::RectTransform* first = tokensTrans.empty() ? nullptr : tokensTrans.front().Get();
    // Flights of every index leave from the first icon's place. It is recorded once, here, because
    // a flight that moves an icon itself leaves that icon's position at the button.
    pos_TokenFlyFrom = first ? first->AnchoredPosition() : engine::Vector2{};
}

RightBarPanel* PurchaseTokenAnimation::DisplayRightBar() const {
    GameUI* display = GetSceneObject()->GetComponentInParent<GameUI>(true);
    return display ? display->RightBarPanel.Get() : nullptr;
}

void PurchaseTokenAnimation::PlayPurchaseAnimation(int tokenIndex, float fDelay, bool instanced) {
    if (tokensTrans.empty()) {
        engine::Debug::LogError("PurchaseTokenAnimation: no tokens under \"Root/Tokens\"; nothing flies");
        return;
    }
    if (tokenIndex < 0 || tokenIndex >= static_cast<int>(tokensTrans.size())) {
        engine::Debug::LogError("PurchaseTokenAnimation: no token " + std::to_string(tokenIndex) + "; nothing flies");
        return;
    }
    if (!DisplayRightBar()) {
        engine::Debug::LogError("PurchaseTokenAnimation: the display has no right bar; nothing flies");
        return;
    }
    StartRoutine(Fly(tokenIndex, fDelay, instanced));
}

engine::Routine PurchaseTokenAnimation::Fly(int tokenIndex, float fDelay, bool instanced) {
    // The bar and the token are held as Refs and fetched again after each wait, since either may
    // be destroyed while the routine sleeps.
    engine::Ref<RightBarPanel> bar = DisplayRightBar();
    // Expanding comes before the delay, so the bar can open while the delay runs.
    if (RightBarPanel* b = bar.Get()) b->Expand(false);
    if (fDelay > 0) co_await engine::WaitForSeconds{fDelay};
    while (true) {
        RightBarPanel* b = bar.Get();
        if (!b) co_return;
        if (b->IsExpanded()) break;
        co_await engine::NextFrame{};
    }
    const engine::Vector2 button = bar.Get()->GetInventoryButtonPosition();
    engine::Vector3 target{button.x, button.y, 0};
    if (engine::Transform* parent = GetTransform()->Parent()) target = parent->InverseTransformPoint(target);

    engine::RectTransform* source = tokensTrans[static_cast<size_t>(tokenIndex)].Get();
    if (!source) co_return;
    engine::RectTransform* token = source;
    // A copy leaves the icon itself untouched, so overlapping flights of one index each move their
    // own object.
    if (instanced) {
        engine::SceneObject* copy = engine::Instantiate(*source->GetSceneObject(), InstancesRoot.Get(), false);
        token = copy ? dynamic_cast<engine::RectTransform*>(copy->GetTransform()) : nullptr;
        if (!token) co_return;
    }
    engine::Ref<engine::RectTransform> flying = token;
    engine::Ref<engine::Image> image = token->GetSceneObject()->GetComponent<engine::Image>();
    token->GetSceneObject()->SetActive(true);
    float p = 0;
    // Progress p runs from 0 to 1: with a duration of 0.5 the speed is 2 per second, so a frame of
    // 0.05 s adds 0.1 and the flight takes about ten steps.
    const float speed = 1 / Duration_TokenFly;
    while (p < 1) {
        p = std::min(1.0f, p + engine::Engine::Current().DeltaTime() * speed);
        // The token fades in over the first part of the flight: with an alpha point of 0.1, p =
        // 0.05 gives alpha 0.5, and from p = 0.1 on it is opaque.
        if (engine::Image* i = image.Get()) i->SetColor({1, 1, 1, std::min(1.0f, p / AlphaPoint_TokenFly)});
        engine::RectTransform* t = flying.Get();
        if (!t) co_return;
        // Unclamped, so a curve that rises above 1 carries the token past the button before it
        // settles.
        t->SetAnchoredPosition(
            {engine::Mathf::LerpUnclamped(pos_TokenFlyFrom.x, target.x, Anim_TokenFlyOutX.Evaluate(p)),
             engine::Mathf::LerpUnclamped(pos_TokenFlyFrom.y, target.y, Anim_TokenFlyOutY.Evaluate(p))});
        // No wait follows the last step, so landing, removal and the button's punch fall in the
        // same frame.
        if (p < 1) co_await engine::NextFrame{};
    }
    if (engine::RectTransform* t = flying.Get()) {
        if (instanced)
            engine::Destroy(t->GetSceneObject());
        else
            t->GetSceneObject()->SetActive(false);
    }
    if (RightBarPanel* b = bar.Get()) b->PunchScaleInventoryButton(0.2f, 1);
}

}  // namespace legacymap
