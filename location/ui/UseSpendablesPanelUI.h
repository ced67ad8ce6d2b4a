#pragma once
#include "engine/ui/Text.h"
#include "engine/core/Transform.h"
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine
namespace session {
class DataSpendable;
}
namespace tutorials {
class TutorialElement;
}

namespace location {

class UseSpendableButtonUI;

// The tray of spendables the player throws at the collectible: one button per unit to use.
// Buttons come from each spendable's use template (a plain button when it has none or the
// template is unknown, with a warning).
class UseSpendablesPanelUI : public core::TweenFadeUI {
public:
    struct Parameters {
        std::vector<std::shared_ptr<session::DataSpendable>> SpendablesData;
        std::vector<int> SpendablesCount;
    };

    static UseSpendablesPanelUI* Create(engine::Transform* parent);

    engine::Delegate<void(const std::string&)> OnSpendableDragBegin;
    // After each use of a unit.
    engine::Delegate<void(const std::string&)> OnSpendableUsed;
    // When the count of spendables to use drops to zero.
    engine::Delegate<void()> OnAllSpendablesDepleted;

    void Setup() override;
    void Cleanup() override;

    // Unequal list lengths: logs "All lists must have the same number of entries." and changes
    // nothing. Otherwise the old buttons go, the count to use is the sum of the counts and one
    // button is made per unit (none for an entry without a definition or a count below 1).
    void Init(const Parameters& parameters);

    // The tutorial element of the last active button, or none.
    tutorials::TutorialElement* Tutorial() const;
    // The button at index (count − 1) × 0.5, rounded half to even; none without buttons.
    engine::Transform* GetCenterButtonTransform() const;
    // Shows or hides the message text, when the panel has one.
    void ToggleMessage(bool show);

    int SpendablesToUse() const { return _spendablesToUse; }
    // The buttons made by the last `Init`, used ones included (they are inactive).
    std::vector<UseSpendableButtonUI*> Buttons() const;

    // From the buttons.
    void DoSpendableDragBegin(UseSpendableButtonUI& button);
    void DoSpendableUsed(UseSpendableButtonUI& button);

    void SetButtonsRoot(engine::Transform* root) { _buttonsRoot = root; }
    void SetMessage(engine::Text* message) { _message = message; }

private:
    void ClearButtons();
    engine::SceneObject* MakeButton(const session::DataSpendable& spendable, int index);

    engine::Ref<engine::Transform> _buttonsRoot;
    engine::Ref<engine::Text> _message;
    std::vector<engine::Ref<UseSpendableButtonUI>> _buttons;
    int _spendablesToUse = 0;
};

}  // namespace location
