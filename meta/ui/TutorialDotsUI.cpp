/*
 * Builds a row of dots from a template, one per page colour, and lights them up to a given index.
 * `Init` stores the colours and runs `Setup`, which empties the container and makes the copies;
 * `DotsUpdate` then only recolours what is there. The colours outlive `Cleanup`, so a later
 * `Setup` builds the row again from the same list.
 */
#include "meta/ui/TutorialDotsUI.h"

#include "core/TransformExtension.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/TextAnchor.h"

namespace meta {

namespace {
// The off colour of a dot is its template's colour.
constexpr engine::Color DotOffColor{1, 1, 1, 0.35f};
constexpr float DotSize = 28;
}  // namespace

TutorialDotsUI* TutorialDotsUI::Create(engine::Transform* parent, engine::Vector2 position) {
    engine::SceneObject* root = core::PanelLayout::Box(parent, "Dots", position, {600, DotSize * 2});
    auto* dots = root->AddComponent<TutorialDotsUI>();
    engine::SceneObject* container = core::PanelLayout::FullScreen(root->GetTransform(), "DotsContainer");
    auto* layout = container->AddComponent<engine::HorizontalLayoutGroup>();
    // The gap is 16.8 units, so 13 dots take 565.6 of the row's 600 units and 14 would take 610.4.
    layout->SetSpacing(DotSize * 0.6f);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The layout neither sizes nor stretches the dots, so each keeps its `DotSize` square.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    dots->dotsContainer = container->GetTransform();
    engine::SceneObject* dot = core::PanelLayout::Box(root->GetTransform(), "DotTemplate", {0, 0}, {DotSize, DotSize});
    core::PanelLayout::AddImage(dot, DotOffColor, false);
    dots->dotTemplate = dot->AddComponent<TutorialDotUI>();
    dot->SetActive(false);
    return dots;
}

void TutorialDotsUI::Init(const std::vector<engine::Color>& colours) {
    _pageColors = colours;
    Setup();
}

void TutorialDotsUI::Setup() {
    core::ComponentSetup::Setup();
    DotsSetup();
}

void TutorialDotsUI::Cleanup() {
    core::ComponentSetup::Cleanup();
    DotsCleanup();
}

void TutorialDotsUI::DotsSetup() {
    _dots.clear();
    _currentIndex = 0;
    engine::Transform* container = dotsContainer.Get();
    if (container) core::TransformExtension::DestroyChildren(container);
    TutorialDotUI* templ = dotTemplate.Get();
    if (!container || !templ) return;
    for (const engine::Color& colour : _pageColors) {
        TutorialDotUI* dot = engine::Instantiate(*templ, container, false);
        if (!dot) continue;
        // The template is inactive, so its copy has to be switched on.
        dot->GetSceneObject()->SetActive(true);
        // Must precede `Off`: it finds the image to paint and reads the off colour from it.
        dot->Setup();
        dot->ColorOnSet(colour);
        // A fresh row is wholly unlit, although `_currentIndex` is 0, until `DotsUpdate` runs.
        dot->Off();
        _dots.emplace_back(dot);
    }
}

void TutorialDotsUI::DotsCleanup() {
    if (engine::Transform* container = dotsContainer.Get()) core::TransformExtension::DestroyChildren(container);
    _dots.clear();
}

void TutorialDotsUI::DotsUpdate(int index) {
    _currentIndex = index;
    for (size_t i = 0; i < _dots.size(); ++i)
        if (TutorialDotUI* dot = _dots[i].Get()) {
            // With four dots, index 1 lights the first two, -1 lights none and 3 or more lights
            // all. The cast keeps the comparison signed; otherwise -1 would count as a huge index.
            if (static_cast<int>(i) <= index)
                dot->On();
            else
                dot->Off();
        }
}

}  // namespace meta
