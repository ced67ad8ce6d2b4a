#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace meta {

// One titled group of the inventory: its heading and the container of its buttons. The group
// object and its container each carry a content-size fitter, off in the template until the group
// is filled.
class InventoryGroup : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Transform> SpendablesContainer;

    // A group template as the inventory's scene has it, off until a group is made from it.
    static InventoryGroup* Create(engine::Transform* parent);
};

}  // namespace meta
