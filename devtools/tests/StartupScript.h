#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace host {
class CrashReportService;
}

namespace devtools {

// Test component: buttons that make the crash-report service send its test report or raise its
// test error.
class StartupScript : public engine::Component {
public:
    static constexpr const char* SceneName = "StartupScript";
    // The test scene that holds one, for gamelayer-host's open-scene.
    static void RegisterScene();

    // Scene setting.
    engine::Ref<host::CrashReportService> crashReportService;

    void SendReport();
    void CreateNullRef();

private:
    host::CrashReportService* Service() const;
};

}  // namespace devtools
