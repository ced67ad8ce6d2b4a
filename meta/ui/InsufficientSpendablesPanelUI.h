#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/core/Transform.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "meta/ui/InsufficientSpendablesPackItemUI.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// Tells the player which spendables are missing for an item and offers packs of them.
class InsufficientSpendablesPanelUI : public core::TweenFadeUI {
public:
    struct Parameters {
        std::string ItemName;
        // (icon, has enough) per required spendable, in order.
        std::vector<std::pair<std::shared_ptr<engine::Sprite>, bool>> Spendables;
        std::vector<InsufficientSpendablesPackItemUI::Parameters> Packs;
    };

    static InsufficientSpendablesPanelUI* Create(engine::Transform* parent);

    // Callback field: a pack was chosen (its id).
    engine::Delegate<void(const std::string&)> OnImpulsePackSelected;
    engine::Delegate<void()> OnClickBackToHomepage;

    void Setup() override;
    void Cleanup() override;
    // The item name, one icon per required spendable marked by its flag, and the packs.
    void Init(const Parameters& parameters);
    // Name and icons only, in the short layout; the pack elements are hidden.
    void InitOffline(const Parameters& parameters);

    bool IsShortLayout() const { return _short; }
    std::vector<engine::Image*> Icons() const;
    // Per icon: whether it is marked as available.
    const std::vector<bool>& IconMarks() const { return _marks; }
    std::vector<InsufficientSpendablesPackItemUI*> PackItems() const;
    engine::SceneObject* PacksRoot() const;
    engine::Button* BackButton() const { return _backButton.Get(); }
    std::string ItemNameText() const;

private:
    void Fill(const Parameters& parameters, bool withPacks);
    void ClearItems();
    void DoPack(const std::string& id);
    void DoBack();

    bool _short = false;
    std::vector<bool> _marks;
    engine::Ref<engine::Text> _itemName;
    engine::Ref<engine::Transform> _iconsRoot;
    engine::Ref<engine::Transform> _packsRoot;
    engine::Ref<engine::Button> _backButton;
    std::vector<engine::Ref<engine::Image>> _icons;
    std::vector<engine::Ref<InsufficientSpendablesPackItemUI>> _packs;
};

}  // namespace meta
