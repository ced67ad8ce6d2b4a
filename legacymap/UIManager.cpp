#include "legacymap/UIManager.h"

#include <algorithm>

namespace legacymap {

void UIManager::HidePanel(Panels panel) {
    auto it = std::find(activePanels.begin(), activePanels.end(), panel);
    if (it != activePanels.end()) activePanels.erase(it);
}

void UIManager::HideAllPanels() {
    // Hiding each listed panel has no effect beyond the list.
    activePanels.clear();
}

}  // namespace legacymap
