#pragma once
#include <vector>

#include "engine/debugconsole/DebugConsole.h"

namespace devtools {

// Debug page of the legacy facade's development logs and the crash reporter's test calls.
class LogQATools : public engine::debugconsole::OptionContainer {
public:
    LogQATools();

    std::vector<engine::debugconsole::OptionMember> Options() override;

    void ToggleDatabaseLogs();
    // Throws the crash reporter's test error; the console catches and logs it.
    void CrashReportTestNullRef();
    void CrashReportTestReport();
};

}  // namespace devtools
