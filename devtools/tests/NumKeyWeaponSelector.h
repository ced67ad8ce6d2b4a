#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace devtools {

// The digit keys "1" to "9" activate one object of the list and deactivate the others. Only the
// first nine entries have a key: past "9" the key codes are no longer digits.
class NumKeyWeaponSelector : public engine::Component {
public:
    static constexpr int kKeyedWeapons = 9;
    std::vector<engine::Ref<engine::SceneObject>> Weapons;

    void EachFrame() override;
};

}  // namespace devtools
