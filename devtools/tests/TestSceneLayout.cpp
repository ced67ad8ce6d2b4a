/*
 * Gives small test scenes a canvas to build on and buttons to press. The button and click-event
 * helpers are defined here, where the engine's types are complete, so that the header's Button
 * template manages with forward declarations.
 */
#include "devtools/tests/TestSceneLayout.h"

#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/DeveloperScenePanel.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace devtools {

engine::Transform* TestSceneLayout::Screen(const std::string& name) {
    return DeveloperScenePanel::Canvas(name)->GetTransform();
}

engine::Button* TestSceneLayout::AddButton(engine::Transform* parent, const std::string& label,
                                           engine::Vector2 position) {
    return core::PanelLayout::AddButton(parent, label, "", label, position);
}

engine::Delegate<void()>& TestSceneLayout::OnClick(engine::Button* button) { return button->onClick; }

}  // namespace devtools
