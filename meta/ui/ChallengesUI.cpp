/*
 * Builds a stack of three challenge cards and opens one at a time, placing them in code instead of
 * through a layout group. Create makes the hierarchy, and Setup wires each card's toggle event to
 * ExpandSubpanel, which switches the cards and starts RefreshLayout to restack them frame by
 * frame. ShowTween opens the first card, or leaves that to WhenEnabled through a flag while the
 * object is inactive. Cleanup undoes the wiring.
 */
#include "meta/ui/ChallengesUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace meta {

ChallengesUI* ChallengesUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "ChallengesUI", engine::Color::Clear());
    auto* panel = root->AddComponent<ChallengesUI>();
    // The cards hang from the top of their root.
    engine::SceneObject* cards = core::PanelLayout::Box(root->GetTransform(), "Challenges", {0, 0}, {680, Height()});
    if (auto* rect = core::PanelLayout::RectOf(cards)) rect->SetPivot({0.5f, 1});
    // The group stays disabled because LayoutSubPanels writes the card positions itself.
    cards->AddComponent<engine::VerticalLayoutGroup>()->SetEnabled(false);
    panel->_subPanelsRoot = cards->GetTransform();
    for (int i = 0; i < CardCount; ++i) {
        // Appended, not "literal" + a temporary: that makes GCC 12 warn falsely (-Warray-bounds).
        ChallengesTabSubpanelUI* card = ChallengesTabSubpanelUI::Create(
            cards->GetTransform(), std::string("ChallengesTabSubpanelUI").append(std::to_string(i)));
        if (auto* rect = core::PanelLayout::RectOf(card->GetSceneObject())) {
            // With anchor and pivot at the top centre, y = 0 is the root's top edge, so the zero
            // and negative offsets from LayoutSubPanels stack the cards downwards.
            rect->SetAnchorMin({0.5f, 1});
            rect->SetAnchorMax({0.5f, 1});
            rect->SetPivot({0.5f, 1});
        }
        panel->_subPanels.emplace_back(card);
    }
    root->SetActive(false);
    return panel;
}

void ChallengesUI::Setup() {
    core::TweenFadeUI::Setup();
    for (auto& ref : _subPanels) {
        ChallengesTabSubpanelUI* card = ref.Get();
        if (!card) continue;
        card->Setup();
        engine::AddOnce(card->OnToggleSubpanelExpand, engine::Bind(this, &ChallengesUI::ExpandSubpanel));
        // The card holds a Ref, tested before use, so asking after the tab is gone yields false.
        engine::Ref<ChallengesUI> self(this);
        card->ParentIsVisible = [self] { return self && self.Get()->IsVisible(); };
    }
    ChallengesTabSubpanelUI* first = FirstCard();
    engine::Transform* parent = first ? first->GetTransform()->Parent() : nullptr;
    _layoutSubPanels = parent ? parent->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
}

void ChallengesUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    for (auto& ref : _subPanels) {
        ChallengesTabSubpanelUI* card = ref.Get();
        if (!card) continue;
        card->OnToggleSubpanelExpand -= engine::Bind(this, &ChallengesUI::ExpandSubpanel);
        card->Cleanup();
    }
}

ChallengesTabSubpanelUI* ChallengesUI::FirstCard() const { return _subPanels.empty() ? nullptr : _subPanels.front().Get(); }

std::vector<ChallengesTabSubpanelUI*> ChallengesUI::Cards() const {
    std::vector<ChallengesTabSubpanelUI*> out;
    for (const auto& ref : _subPanels)
        if (ChallengesTabSubpanelUI* card = ref.Get()) out.push_back(card);
    return out;
}

void ChallengesUI::ShowTween(Callback callback) {
    core::TweenFadeUI::ShowTween(std::move(callback));
    engine::SceneObject* object = GetSceneObject();
    // The flag defers the expansion to WhenEnabled when the tab is still inactive at this point.
    if (object && object->ActiveInHierarchy())
        ExpandSubpanel(FirstCard());
    else
        expand0OnEnabled = true;
    for (auto& ref : _subPanels)
        if (ChallengesTabSubpanelUI* card = ref.Get()) card->Show();
}

void ChallengesUI::WhenEnabled() {
    core::TweenFadeUI::WhenEnabled();
    if (!expand0OnEnabled) return;
    // Cleared first so that later enables leave the player's open card alone.
    expand0OnEnabled = false;
    ExpandSubpanel(FirstCard());
}

void ChallengesUI::RefreshChallenges(const std::vector<ChallengesTabSubpanelUI::ChallengeParameters>& challenges) {
    // The shorter list sets the limit: of five challenges the first three are used, and with two
    // the third card is only collapsed below.
    for (size_t i = 0; i < _subPanels.size() && i < challenges.size(); ++i)
        if (ChallengesTabSubpanelUI* card = _subPanels[i].Get()) card->SetChallenge(challenges[i]);
    for (size_t i = 0; i < _subPanels.size(); ++i) {
        ChallengesTabSubpanelUI* card = _subPanels[i].Get();
        if (!card) continue;
        if (i == 0)
            card->Expand(true);
        else
            card->Collapse(true);
    }
    LayoutSubPanels();
}

void ChallengesUI::LayoutSubPanels() {
    engine::Transform* root = _subPanelsRoot.Get();
    if (!root) return;
    // Offsets run downwards by each child's current height: heights 400, 100 and 100 give y = 0,
    // -400 and -500.
    float y = 0;
    for (int i = 0; i < root->ChildCount(); ++i) {
        auto* rect = dynamic_cast<engine::RectTransform*>(root->GetChild(i));
        if (!rect) continue;
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        y -= rect->Rect().height;
    }
}

void ChallengesUI::ExpandSubpanel(ChallengesTabSubpanelUI* card) {
    // Stops the previous routine so that two never restack the same cards. A null card matches no
    // entry and collapses them all.
    if (_refreshLayoutCR) StopRoutine(_refreshLayoutCR);
    _refreshLayoutCR = {};
    engine::SceneObject* object = GetSceneObject();
    for (auto& ref : _subPanels) {
        ChallengesTabSubpanelUI* each = ref.Get();
        if (!each) continue;
        if (each == card)
            each->Expand(false);
        else
            each->Collapse(false);
    }
    if (object && object->ActiveInHierarchy())
        _refreshLayoutCR = StartRoutine(RefreshLayout());
    else
        LayoutSubPanels();
}

engine::Routine ChallengesUI::RefreshLayout() {
    for (int frame = 0;; ++frame) {
        LayoutSubPanels();
        // The exit test waits for the second pass, so the routine suspends at least once before it
        // clears the handle that ExpandSubpanel stores. After that it runs for as long as a card
        // is active and enabled, not just until the heights settle.
        if (frame > 0) {
            bool anyEnabled = false;
            for (auto& ref : _subPanels)
                if (ChallengesTabSubpanelUI* card = ref.Get()) anyEnabled = anyEnabled || card->IsActiveAndEnabled();
            if (!anyEnabled) break;
        }
        co_await engine::NextFrame{};
    }
    _refreshLayoutCR = {};
}

void ChallengesUI::Close() {
    // Only tells the owner; hiding the tab is left to the handler.
    if (_onClose) _onClose();
}

}  // namespace meta
