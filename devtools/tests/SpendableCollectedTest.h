#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "location/ui/SpendableCollectedUI.h"

namespace engine {
class Sprite;
}

namespace devtools {

// Shows the spendable-collected note with the scene's picture and texts, at start and at each
// `Show`; it logs "Completed!" whenever the note has faded out.
class SpendableCollectedTest : public engine::Component {
public:
    static constexpr const char* SceneName = "SpendableCollectedTest";
    static void Register();

    // Set in the test scene.
    engine::Ref<location::SpendableCollectedUI> SpendableCollectedUITemplate;
    std::shared_ptr<engine::Sprite> SpendableSprite;
    std::string Message1;
    std::string Message2;
    float ShowDuration = 5;

    engine::Ref<location::SpendableCollectedUI> _spendableCollectedUI;

    // The first call makes the panel; every call shows it.
    void Show();

protected:
    void WhenStarted() override;

private:
    void DoCompleted();
};

}  // namespace devtools
