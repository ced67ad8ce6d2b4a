/*
 * Offers a single button whose action hides the console panel and starts nothing else. The press
 * does nothing when no console instance exists.
 */
#include "devtools/debugconsole/WheelOfFortuneQATools.h"

#include "devtools/debugconsole/OptionMembers.h"

namespace devtools {

using engine::debugconsole::OptionMember;

WheelOfFortuneQATools::WheelOfFortuneQATools() : OptionContainer("WheelOfFortuneQATools") {}

std::vector<OptionMember> WheelOfFortuneQATools::Options() {
    return {OperationMember("ShowWheel", "Wheel Of Fortune", "Show Wheel", [this] { ShowWheel(); })};
}

void WheelOfFortuneQATools::ShowWheel() {
    if (auto* console = engine::debugconsole::DebugConsole::Instance()) console->HidePanel();
}

}  // namespace devtools
