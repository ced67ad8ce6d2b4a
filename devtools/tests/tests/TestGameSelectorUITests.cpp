/*
 * Builds the selector test component on its own scene object and checks what it makes of its
 * template. One case uses the real screen template and compares the tiles shown, the other a
 * template that holds no screen.
 */
#include "devtools/tests/TestGameSelectorUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "selector/ui/GameSelectorGameTileUI.h"
#include "selector/ui/GameSelectorUI.h"

namespace devtools {
namespace {

// The holder stays inactive while the fields are filled, so whatever the component does on
// activation already finds its template and tiles. The caller must have registered `uiTemplate`
// with the engine first.
TestGameSelectorUI* MakeTest(const std::string& uiTemplate, std::vector<std::string> ids) {
    engine::SceneObject* holder = engine::SceneObject::Create("TestGameSelectorUI");
    holder->SetActive(false);
    auto* test = holder->AddComponent<TestGameSelectorUI>();
    test->uiTemplate = uiTemplate;
    for (const std::string& id : ids) {
        selector::GameSelectorTileData tile;
        tile.GameID = id;
        tile.GameDisplayName = id + " title";
        test->tiles.push_back(tile);
    }
    holder->SetActive(true);
    return test;
}

TEST(TestGameSelectorUI, ShowsTheScreenMadeFromItsTemplateWithTheTestTiles) {
    engine::Engine e{engine::test::QuietOptions()};
    selector::GameSelectorUI::RegisterTemplate();
    TestGameSelectorUI* test = MakeTest(selector::GameSelectorUI::TemplateName, {"one", "two"});
    selector::GameSelectorUI* screen = test->Selector();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetTransform()->Root(), test->GetTransform());
    std::vector<std::string> ids;
    for (const auto& tile : screen->Tiles()) ids.push_back(tile->GameID());
    // Compares order as well as content: the tiles must come in the order they were pushed.
    EXPECT_EQ(ids, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(screen->GetSceneObject()->ActiveInHierarchy());
}

TEST(TestGameSelectorUI, ATemplateWithoutTheScreenIsALoggedError) {
    engine::Engine e{engine::test::QuietOptions()};
    // The template exists but its builder adds nothing, so the failure comes from the missing
    // screen and not from an unknown name.
    e.GetTemplates().Register("Bare", [](engine::SceneObject&) {});
    TestGameSelectorUI* test = MakeTest("Bare", {"one"});
    EXPECT_EQ(test->Selector(), nullptr);
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
}

}  // namespace
}  // namespace devtools
