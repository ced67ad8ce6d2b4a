/*
 * Stamps the engine's game time around the base class's show and hide, so that the time the sheet
 * stayed open can be read afterwards.
 */
#include "meta/ui/SelectionPanelUI.h"

#include <algorithm>

#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"

namespace meta {

namespace {
float Now() {
    return static_cast<float>(engine::Engine::Current().GameTime());
}
}  // namespace

void SelectionPanelUI::Setup() {
    core::TweenMoveUI::Setup();
    if (engine::Button* b = closeButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &SelectionPanelUI::DoCloseButtonClick));
    Hide();
}

void SelectionPanelUI::Cleanup() {
    core::TweenMoveUI::Cleanup();
    if (engine::Button* b = closeButton.Get()) b->onClick.Clear();
}

void SelectionPanelUI::Show() {
    core::TweenMoveUI::Show();
    _timeShow = Now();
}

void SelectionPanelUI::Hide() {
    // A dead panel keeps its last hide time and does not reach the base class.
    if (!IsAlive()) return;
    _timeHide = Now();
    core::TweenMoveUI::Hide();
}

void SelectionPanelUI::DoCloseButtonClick() {
    HideTween();
}

engine::Vector2 SelectionPanelUI::_hidePosition() const {
    engine::RectTransform* rect = rootTransform.Get();
    return {0, rect ? -rect->Rect().height : 0};
}

// Shown at 10 and hidden at 14 gives 4; shown again at 20, the difference is -6 and the result 0
// until the next hide. The inner `max` keeps the upper bound from falling below the lower one,
// which `std::clamp` requires.
float SelectionPanelUI::GetTimeOpen() const {
    return std::clamp(_timeHide - _timeShow, 0.0f, std::max(0.0f, Now()));
}

}  // namespace meta
