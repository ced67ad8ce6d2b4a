#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace location {
class ARGuidePanel;
}

namespace devtools {

// Test component: drives the AR guide panel from buttons.
class ARGuideTest : public engine::Component {
public:
    static constexpr const char* SceneName = "ARGuideTest";
    // The test scene that holds one, for gamelayer-host's open-scene.
    static void RegisterScene();

    // Scene setting.
    engine::Ref<location::ARGuidePanel> panel;

    void ShowPanel();
    void HidePanel();
    // Scan, 3 s later scan complete, 1 s later place (real time). Each call runs a sequence of
    // its own, beside any running one; a sequence holds the panel by handle and ends once the
    // panel is gone.
    void ShowIntroSequence();
    void ShowLightError();
    // The start guide, whose button logs "User clicked start!".
    void ShowButton();

    void WhenCreated() override;

private:
    location::ARGuidePanel* Panel(const char* action) const;
};

}  // namespace devtools
