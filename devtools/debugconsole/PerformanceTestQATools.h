#pragma once
#include <vector>

#include "engine/debugconsole/DebugConsole.h"

namespace devtools {

// Debug page that shows or hides the costly objects of the live HighPerformanceToggler.
class PerformanceTestQATools : public engine::debugconsole::OptionContainer {
public:
    PerformanceTestQATools();

    std::vector<engine::debugconsole::OptionMember> Options() override;

    void ShowNotificationBar();
    void HideNotificationBar();
};

}  // namespace devtools
