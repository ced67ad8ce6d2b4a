/*
 * Polls the digit keys each frame and switches the list to the chosen entry.
 */
#include "devtools/tests/NumKeyWeaponSelector.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

namespace devtools {

void NumKeyWeaponSelector::EachFrame() {
    const int keyed = std::min(static_cast<int>(Weapons.size()), kKeyedWeapons);
    for (int i = 0; i < keyed; ++i) {
        if (!engine::Input::GetKeyDown(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + i)))
            continue;
        // Runs over the whole list, so entries past the ninth are switched off too; empty
        // references are skipped.
        for (int j = 0; j < static_cast<int>(Weapons.size()); ++j)
            if (engine::SceneObject* w = Weapons[j].Get()) w->SetActive(j == i);
    }
}

}  // namespace devtools
