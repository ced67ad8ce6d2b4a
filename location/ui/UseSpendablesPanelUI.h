#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "location/ui/UseSpendableButtonUI.h"

namespace engine {
class Texture2D;
}
namespace session {
class DataSpendable;
}
namespace tutorials {
class TutorialElement;
}

namespace location {

// The row of spendables the player throws at the collectible: one button per required unit. It
// counts the units left and reports each use and the last one.
class UseSpendablesPanelUI : public core::TweenFadeUI {
public:
    struct Parameters {
        std::vector<std::shared_ptr<session::DataSpendable>> SpendablesData;
        std::vector<int> SpendablesCount;
    };

    // A hidden panel with its row, its message and an inactive button template.
    static UseSpendablesPanelUI* Create(engine::Transform* parent);

    engine::Ref<engine::Transform> buttonsParent;
    engine::Ref<UseSpendableButtonUI> buttonTemplate;
    engine::Ref<engine::Text> messageText;

    engine::Delegate<void(const std::string&)> OnSpendableDragBegin;
    engine::Delegate<void(const std::string&)> OnSpendableUsed;
    engine::Delegate<void()> OnAllSpendablesDepleted;

    // Lists of unequal length: logged, nothing changes.
    virtual void Init(const Parameters& parameters);
    virtual void CreateButtons(const std::vector<std::shared_ptr<session::DataSpendable>>& spendables,
                               const std::vector<int>& counts);
    virtual UseSpendableButtonUI* CreateSpendableButton(const std::string& id, int count,
                                                        const std::shared_ptr<engine::Texture2D>& texture,
                                                        const std::string& spendableTemplate);
    void ToggleMessage(bool on);
    // The button at index round((n − 1) × 0.5), halves to even; none without buttons.
    engine::Transform* GetCenterButtonTransform() const;
    // The tutorial element of the last active and enabled button, or none.
    tutorials::TutorialElement* Tutorial() const;
    void Cleanup() override;
    // Immediate hide, then the dragged copies go.
    void Hide() override;

    int SpendablesToUse() const { return _totalSpendablesToUse; }
    // The buttons of the current row, used ones included.
    std::vector<UseSpendableButtonUI*> Buttons() const;

protected:
    virtual void DoSpendableDragBegin(UseSpendableButtonUI& button);
    virtual void DoSpendableUsed(UseSpendableButtonUI& button);
    virtual void DoSpendableDepleted(UseSpendableButtonUI& button);

private:
    void DestroyRow();

    std::vector<engine::Ref<UseSpendableButtonUI>> _buttons;
    int _totalSpendablesToUse = 0;
};

}  // namespace location
