/*
 * Puts two buttons on the console, and each passes a fixed true or false to the static
 * HighPerformanceToggler::SetShow. The page keeps no state of its own, so pressing the same button
 * twice repeats the same call.
 */
#include "devtools/debugconsole/PerformanceTestQATools.h"

#include "devtools/debugconsole/HighPerformanceToggler.h"
#include "devtools/debugconsole/OptionMembers.h"

namespace devtools {

using engine::debugconsole::OptionMember;

PerformanceTestQATools::PerformanceTestQATools() : OptionContainer("PerformanceTestQATools") {}

std::vector<OptionMember> PerformanceTestQATools::Options() {
    // The rows' lambdas hold a bare this, so they must not be invoked once the page is destroyed.
    return {OperationMember("ShowNotificationBar", "Performance Test", "Show 'expensive' objects",
                            [this] { ShowNotificationBar(); }),
            OperationMember("HideNotificationBar", "Performance Test", "Hide 'expensive' objects",
                            [this] { HideNotificationBar(); })};
}

void PerformanceTestQATools::ShowNotificationBar() { HighPerformanceToggler::SetShow(true); }

void PerformanceTestQATools::HideNotificationBar() { HighPerformanceToggler::SetShow(false); }

}  // namespace devtools
