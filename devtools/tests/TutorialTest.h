#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "meta/ui/TutorialPageDataUI.h"
#include "meta/ui/TutorialUI.h"

namespace devtools {

// Shows the paged help with the scene's pages (or the panel's own, full or short) at once; any
// way of closing it fades it out.
class TutorialTest : public engine::Component {
public:
    static constexpr const char* SceneName = "TutorialTest";
    static void Register();

    // Set in the test scene.
    engine::Ref<meta::TutorialUI> UITutorialTemplate;
    bool UseCustomPages = false;
    std::vector<meta::TutorialPageDataUI> TutorialPages;
    bool ShowShortVersion = false;

    engine::Ref<meta::TutorialUI> uiTutorial;

    void Show();
    void Hide();

protected:
    void WhenStarted() override;

private:
    void DoTutorialClosed();
};

}  // namespace devtools
