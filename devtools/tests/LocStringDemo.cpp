/*
 * Cycles a label through localized strings, choosing the entry from the game time alone. The scene
 * builder sets the key definitions, WhenStarted turns them into strings and finds the label on the
 * same object, and EachFrame writes the current one.
 */
#include "devtools/tests/LocStringDemo.h"

#include <cmath>

#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/DeveloperScenePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace devtools {

LocStringDemo::LocStringDemo() = default;
// The strings are held by unique_ptr and can't be copied, so only the definitions are; WhenStarted
// fills the rest.
LocStringDemo::LocStringDemo(const LocStringDemo& other) : engine::Component(other), keyDefs(other.keyDefs) {}
LocStringDemo::~LocStringDemo() = default;

// Takes the fraction of the current cycle and scales it by the count. With 3 strings a cycle lasts
// 1.5 s: at 1.2 s the fraction is 0.8, times 3 is 2.4, so index 2. Without strings the result is
// -1.
int LocStringDemo::IndexAt(double seconds, int count) {
    if (count <= 0) return -1;
    const double cycle = seconds / (SecondsPerString * count);
    const int index = static_cast<int>(std::floor((cycle - std::floor(cycle)) * count));
    return index < count ? index : count - 1;  // guards the rounding at a cycle's very end
}

void LocStringDemo::WhenStarted() {
    strings.clear();
    for (const keyDef& def : keyDefs)
        strings.push_back(std::make_unique<host::LocString>(def.Key, def.Placeholder, def.Params, false));
    text = GetComponent<engine::Text>();
    if (strings.empty())
        engine::Debug::LogWarning("LocStringDemo on " + GetSceneObject()->Name() +
                                  ": no keyDefs entries, so there is no string to show; the label stays as it is.");
    if (!text) engine::Debug::LogError("LocStringDemo on " + GetSceneObject()->Name() + ": no Text to show the strings on.");
}

void LocStringDemo::EachFrame() {
    engine::Text* label = text.Get();
    // The empty check also keeps IndexAt's -1 from being used as an index.
    if (!label || strings.empty()) return;
    const int index = IndexAt(engine::Engine::Current().GameTime(), static_cast<int>(strings.size()));
    // The text is fetched anew each frame, not kept from the start.
    label->SetText(strings[index]->ToString());
}


namespace {

void BuildLocStringScene(engine::Scene) {
    engine::Transform* ui = DeveloperScenePanel::Canvas("LocStringDemoUI")->GetTransform();
    engine::Text* label = core::PanelLayout::Label(ui, "LocString", "", "", 60, {0, 0}, {900, 150});
    auto* demo = label->GetSceneObject()->AddComponent<LocStringDemo>();
    demo->keyDefs = {{"CORE_YES", "Yes", {}}, {"CORE_NO", "No", {}}, {"CORE_EXIT", "Exit", {}}};
}

}  // namespace

void LocStringDemo::RegisterScene() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildLocStringScene);
}

}  // namespace devtools
