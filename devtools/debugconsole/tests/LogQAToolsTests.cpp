/*
 * Calls the log page's buttons directly, with no console in between, so an exception reaches the
 * test itself. It covers the database log switch, the warnings given when the needed services are
 * absent, and the deliberate error of the crash report service. The services are found through the
 * scene or through the static BackendServices, so each test sets up just those it needs.
 */
#include "devtools/debugconsole/LogQATools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/legacy/DatabaseManager.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/crash/CrashReportClient.h"
#include "host/crash/CrashReportDatabase.h"
#include "host/crash/CrashReportService.h"

namespace devtools {
namespace {

// Returns the recent log texts that begin with prefix, in the order they were logged; rfind with
// position 0 matches at the start only.
std::vector<std::string> Logged(engine::Engine& e, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& [type, text] : e.Log().Recent())
        if (text.rfind(prefix, 0) == 0) out.push_back(text);
    return out;
}

TEST(LogPage, ToggleDatabaseLogsTwiceRestoresTheSwitch) {
    engine::Engine e{engine::test::QuietOptions()};
    auto* database = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
    // Read from the configuration instead of assumed, so the test holds whichever way the switch
    // starts.
    const bool start = database->GetDatabaseManagerConfig()->EnableDevLogs;
    LogQATools page;
    page.ToggleDatabaseLogs();
    EXPECT_EQ(database->GetDatabaseManagerConfig()->EnableDevLogs, !start);
    page.ToggleDatabaseLogs();
    EXPECT_EQ(database->GetDatabaseManagerConfig()->EnableDevLogs, start);
    // If the switch starts off, the log must say "True" and then "False"; if it starts on, the
    // reverse.
    const std::string first = start ? "False" : "True", second = start ? "True" : "False";
    EXPECT_EQ(Logged(e, "DatabaseManager logs enabled: "),
              (std::vector<std::string>{"DatabaseManager logs enabled: " + first,
                                        "DatabaseManager logs enabled: " + second}));
}

TEST(LogPage, WithoutItsServicesEachButtonWarnsAndChangesNothing) {
    engine::Engine e{engine::test::QuietOptions()};
    LogQATools page;
    page.ToggleDatabaseLogs();
    EXPECT_NO_THROW(page.CrashReportTestNullRef());
    EXPECT_NO_THROW(page.CrashReportTestReport());
    const std::vector<std::string> warnings = engine::test::LoggedWarnings(e);
    // An assertion that stops the test, since the next line would index an empty vector if no
    // warning came. Three buttons give three warnings.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "No DatabaseManager found");
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST(LogPage, CrashReportNullRefRaisesTheServicesTestError) {
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController controller;
    controller.crashReportService =
        engine::SceneObject::Create("CrashReport")->AddComponent<host::CrashReportService>();
    // The page looks the service up through this static controller, so it must be set before the
    // button is called.
    backend::BackendServices::SetAppController(&controller);
    LogQATools page;
    // The console that runs the button catches it and logs it as an exception.
    EXPECT_ANY_THROW(page.CrashReportTestNullRef());
    // Removes the pointer to the local controller before it is destroyed, so that no later test
    // finds it.
    backend::BackendServices::SetAppController(nullptr);
}

}  // namespace
}  // namespace devtools
