/*
 * Puts the option pages into a real console service and uses them as its panel does: listed as
 * rows with a category, a label and perhaps a value, and pressed by category and label. The
 * fixture creates the console and the three languages, and each test adds the pages it needs. The
 * tests cover the order of rows, the read-only language value, the hiding of the panel and the
 * handling of a button that throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "devtools/debugconsole/CacheQATools.h"
#include "devtools/debugconsole/LanguageQATools.h"
#include "devtools/debugconsole/LogQATools.h"
#include "devtools/debugconsole/PerformanceTestQATools.h"
#include "devtools/debugconsole/WheelOfFortuneQATools.h"
#include "devtools/debugconsole/tests/ThreeLanguages.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/debugconsole/DebugConsole.h"
#include "host/crash/CrashReportClient.h"
#include "host/crash/CrashReportDatabase.h"
#include "host/crash/CrashReportService.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace devtools {
namespace {

namespace DebugConsole = engine::debugconsole::DebugConsole;
using engine::debugconsole::DebugConsoleService;

class PagesInConsole : public ::testing::Test {
protected:
    // The console has to be initialised before Instance is read, as the pointer is kept for the
    // whole test. The languages must be loaded too, or the language page would have no name to
    // show.
    PagesInConsole() {
        DebugConsole::Initialise();
        console = DebugConsole::Instance();
        test::MakeThreeLanguages();
    }

    // "category/label" of each row, with "=value" for a property and " (ro)" when read-only.
    std::vector<std::string> Rows(const std::string& page) const {
        std::vector<std::string> out;
        for (const auto& row : console->Rows()) {
            // The console lists the rows of all its pages together, so those of other pages are
            // passed over.
            if (row.page != page) continue;
            std::string text = row.category + "/" + row.label;
            // Expects the value to be text, as the shown language is; std::get throws for another
            // type, so a page with a number or a switch would need its own case here.
            if (row.value) text += "=" + std::get<std::string>(*row.value);
            if (row.readOnly) text += " (ro)";
            out.push_back(text);
        }
        return out;
    }

    engine::Engine e{engine::test::QuietOptions()};
    DebugConsoleService* console = nullptr;
};

TEST_F(PagesInConsole, EachPageListsItsMembersByCategoryAndOrder) {
    console->AddOptionContainer(std::make_shared<CacheQATools>());
    console->AddOptionContainer(std::make_shared<LanguageQATools>());
    console->AddOptionContainer(std::make_shared<LogQATools>());
    console->AddOptionContainer(std::make_shared<PerformanceTestQATools>());
    console->AddOptionContainer(std::make_shared<WheelOfFortuneQATools>());
    // The row for stale web service data is expected under the console's default category, after
    // the rows of the named one.
    const std::string d = DebugConsoleService::kDefaultCategory;
    struct Case {
        const char* page;
        std::vector<std::string> rows;
    } cases[] = {
        {"CacheQATools",
         {"Cache Management/Clear AssetBundle Cache", "Cache Management/Clear DownloadedTexture Cache",
          "Cache Management/Clear Preferences", "Cache Management/Clear ALL Web Service",
          d + "/Clear stale Web Service only"}},
        {"LanguageQATools",
         {"Language/Change Language", "Language/<", "Language/>", "Language/Change To:=English (ro)"}},
        {"LogQATools",
         {"Logs/Toggle DatabaseManager Logs", "CrashReport Tests/CrashReport Test Null Ref",
          "CrashReport Tests/CrashReport Test Report"}},
        {"PerformanceTestQATools",
         {"Performance Test/Show 'expensive' objects", "Performance Test/Hide 'expensive' objects"}},
        {"WheelOfFortuneQATools", {"Wheel Of Fortune/Show Wheel"}},
    };
    // Vectors are compared element by element, so a row in the wrong place fails just like a
    // missing one.
    for (const Case& c : cases) EXPECT_EQ(Rows(c.page), c.rows) << c.page;
}

TEST_F(PagesInConsole, TheShownLanguageFollowsTheStepsAndCannotBeSet) {
    console->AddOptionContainer(std::make_shared<LanguageQATools>());
    // One step forward from English selects Français, without switching the dictionary yet.
    ASSERT_TRUE(console->Press("Language", ">"));
    // Uses the fact that the language value is the page's last row, after its three buttons.
    EXPECT_EQ(Rows("LanguageQATools").back(), "Language/Change To:=Français (ro)");
    std::string error;
    // The row is read-only, so the console must refuse the new value.
    EXPECT_FALSE(console->Set("Language", "Change To:", "English", &error));
    ASSERT_TRUE(console->Press("Language", "Change Language"));
    // Ending on "fr" shows that the refused "English" did not replace the pending choice.
    EXPECT_EQ(host::LocDictionary::CurrentLanguage(), "fr");
}

TEST_F(PagesInConsole, ShowWheelHidesTheConsolePanel) {
    console->AddOptionContainer(std::make_shared<WheelOfFortuneQATools>());
    std::vector<bool> visibility;
    // Subscribed before the panel is shown, so that both changes are seen: true from ShowPanel,
    // then false from the button.
    console->PanelVisibilityChanged += [&](bool visible) { visibility.push_back(visible); };
    console->ShowPanel();
    ASSERT_TRUE(console->Press("Wheel Of Fortune", "Show Wheel"));
    EXPECT_FALSE(console->IsPanelVisible());
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
}

TEST_F(PagesInConsole, TheCrashReportTestErrorIsCaughtAndLoggedAsAnException) {
    core::FakeAppController controller;
    // The button raises its test error only when the controller offers this service; without it
    // the page just warns.
    controller.crashReportService =
        engine::SceneObject::Create("CrashReport")->AddComponent<host::CrashReportService>();
    backend::BackendServices::SetAppController(&controller);
    console->AddOptionContainer(std::make_shared<LogQATools>());
    // False because the page's function threw. The exception must stop inside Press and not reach
    // the test.
    EXPECT_FALSE(console->Press("CrashReport Tests", "CrashReport Test Null Ref"));
    bool exception = false;
    for (const auto& [type, text] : e.Log().Recent()) exception |= type == engine::LogType::Exception;
    EXPECT_TRUE(exception);
    // The controller lives on this function's stack, so the static pointer to it has to be reset
    // before returning. The checks above use EXPECT, which carries on after a failure, so this
    // line is still reached.
    backend::BackendServices::SetAppController(nullptr);
}

}  // namespace
}  // namespace devtools
