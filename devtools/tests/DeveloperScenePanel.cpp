/*
 * Builds the canvas, background panel and buttons that developer scenes stand on, and does the
 * file access behind their local settings. Create builds on Canvas, and the header's templates
 * call the private helpers here for whatever needs the full button or built-in data types.
 */
#include "devtools/tests/DeveloperScenePanel.h"

#include "backend/content/BuiltInData.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace devtools {

namespace {
// Above the loading screen (1000) and the prompts (1100).
constexpr int kDeveloperSceneSortingOrder = 2000;
}  // namespace

engine::SceneObject* DeveloperScenePanel::Canvas(const std::string& name) {
    // An event system is created only when there is no current one, so a scene opened beside
    // another does not add a second.
    if (!engine::EventSystem::Current())
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    core::PanelLayout::MakeCanvas(*canvas, kDeveloperSceneSortingOrder);
    return canvas;
}

engine::Transform* DeveloperScenePanel::Create(const std::string& name, engine::SceneObject*& canvas) {
    canvas = Canvas(name);
    engine::SceneObject* panel = core::PanelLayout::FullScreen(canvas->GetTransform(), "Panel");
    // An alpha of 1 makes the background opaque.
    core::PanelLayout::AddImage(panel, {0.08f, 0.09f, 0.12f, 1});
    return panel->GetTransform();
}

engine::Button* DeveloperScenePanel::AddButton(engine::Transform* panel, const std::string& caption,
                                               engine::Vector2 at, engine::Vector2 size, int fontSize) {
    engine::Button* button = core::PanelLayout::AddButton(panel, caption, "", caption, at, size);
    // Scenes build their panels before the objects count as active: the caption is found either way.
    if (auto* label = button->GetSceneObject()->GetComponentInChildren<engine::Text>(true)) {
        label->SetFontSize(fontSize);
        // The resize limit is set along with the font size, so that automatic fitting does not go
        // by a different maximum.
        label->SetResizeTextMaxSize(fontSize);
    }
    return button;
}

engine::Button* DeveloperScenePanel::AddDefaultButton(engine::Transform* parent, const std::string& caption,
                                                      engine::Vector2 at) {
    return core::PanelLayout::AddButton(parent, caption, "", caption, at);
}

// The header only declares Button, so its AddButton template gets at the click delegate through
// this function.
engine::Delegate<void()>& DeveloperScenePanel::OnClick(engine::Button* button) { return button->onClick; }

// True says that the file exists, not that it was readable: the caller has to check the text as
// well.
bool DeveloperScenePanel::ReadLocalText(const std::string& fileName, std::optional<std::string>& text) {
    if (!backend::BuiltInData::Exists(fileName)) return false;
    text = backend::BuiltInData::Read(fileName);
    return true;
}

void DeveloperScenePanel::LogUnreadable(const std::string& fileName) {
    engine::Debug::LogError("The local settings " + fileName + " could not be read; the scene runs without them");
}

}  // namespace devtools
