#pragma once
#include <vector>

#include "engine/debugconsole/DebugConsole.h"

namespace devtools {

// Debug page of the wheel of fortune; its one button only hides the console panel.
class WheelOfFortuneQATools : public engine::debugconsole::OptionContainer {
public:
    WheelOfFortuneQATools();

    std::vector<engine::debugconsole::OptionMember> Options() override;

    void ShowWheel();
};

}  // namespace devtools
