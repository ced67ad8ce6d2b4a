#include "devtools/tests/TestSceneLayout.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace devtools {

engine::Transform* TestSceneLayout::Screen(const std::string& name) {
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    core::PanelLayout::MakeCanvas(*canvas, 10);
    return canvas->GetTransform();
}

engine::Button* TestSceneLayout::AddButton(engine::Transform* parent, const std::string& label,
                                           engine::Vector2 position) {
    return core::PanelLayout::AddButton(parent, label, "", label, position);
}

engine::Delegate<void()>& TestSceneLayout::OnClick(engine::Button* button) { return button->onClick; }

}  // namespace devtools
