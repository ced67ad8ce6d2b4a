#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace meta {

// The small view of one spendable inside other panels: its icon, an optional count, and an
// optional overlay that marks the spendable as missing. Panels copy a template per spendable and
// initialise each copy once.
class SpendableIconUI : public engine::Component {
public:
    engine::Ref<engine::Image> spendableIcon;
    // Laid over the icon while the spendable is not active.
    engine::Ref<engine::SceneObject> disabledIcon;
    engine::Ref<engine::Text> _textCount;

    // An icon template as the panels' scenes have it: the icon, a dimming overlay and a count
    // label in the lower right corner, `size` units square.
    static SpendableIconUI* Create(engine::Transform* parent, float size = 120);

    bool IsActive() const { return isActive; }
    // Also shows the overlay exactly when the spendable is not active.
    void SetIsActive(bool value);

    // Shows the sprite and the active state; a count below 0 hides the count label, any other
    // count shows it as a decimal number.
    void Init(std::shared_ptr<engine::Sprite> icon, bool active, int count);
    // Removes this component; its object stays.
    void Destroy();

private:
    bool isActive = true;
};

}  // namespace meta
