#pragma once
#include <vector>

#include "core/Singleton.h"

namespace legacymap {

// The older list of active panel ids; its only panel is a test one. An id may stand more than once.
class UIManager : public core::Singleton<UIManager> {
public:
    enum class Panels { TestPanel = 0 };

    std::vector<Panels> activePanels;

    void ShowPanel(Panels panel) { activePanels.push_back(panel); }
    void HidePanel(Panels panel);
    void HideAllPanels();
    void ShowTestPanel() {}
    void HideTestPanel() {}

    void WhenStarted() override { activePanels.clear(); }
};

}  // namespace legacymap
