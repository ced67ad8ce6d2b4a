/*
 * Checks the two ways the startup script's buttons can go. With a crash report service assigned,
 * the test error escapes to the caller and sending a report throws nothing; without one, both
 * calls come back normally.
 */
#include "devtools/tests/StartupScript.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/crash/CrashReportClient.h"
#include "host/crash/CrashReportDatabase.h"
#include "host/crash/CrashReportService.h"

namespace devtools {
namespace {

TEST(StartupScript, ButtonsReachTheCrashReportService) {
    engine::Engine e{engine::test::QuietOptions()};
    auto* script = engine::SceneObject::Create("StartupScript")->AddComponent<StartupScript>();
    script->crashReportService =
        engine::SceneObject::Create("CrashReport")->AddComponent<host::CrashReportService>();
    // The test error is thrown for the button's click, which logs it as an exception.
    EXPECT_ANY_THROW(script->CreateNullRef());
    EXPECT_NO_THROW(script->SendReport());
}

TEST(StartupScript, WithoutAServiceTheButtonsWarn) {
    engine::Engine e{engine::test::QuietOptions()};
    auto* script = engine::SceneObject::Create("StartupScript")->AddComponent<StartupScript>();
    script->SendReport();
    script->CreateNullRef();
    // One warning for each call, in either order. A throw from CreateNullRef would end the test
    // before this line, so the case also shows that it returns without a service.
    EXPECT_EQ(engine::test::LoggedWarnings(e).size(), 2u);
}

}  // namespace
}  // namespace devtools
