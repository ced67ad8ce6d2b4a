/*
 * Runs the host simulator's `console` and `gui` script lines in-process against a small option
 * page and an immediate-mode button defined here. The fixture hands the simulator two string
 * streams: listings are read back from `out` as JSON lines, and refusals are looked for in `err`.
 * The console has to be initialised and given its page before its lines can work, while a button
 * has to be drawn in a stepped frame before it can be pressed. The tests compare both the line's
 * result and the state behind it, so a refused line that still changed something is caught.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/HostSimulator.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/debugconsole/DebugConsole.h"
#include "engine/gui/ImmediateGui.h"

using namespace engine;
using engine::debugconsole::OptionMember;
using engine::debugconsole::OptionValue;

namespace {

// A page with a label that holds blanks and a "/", a bounded number, a read-only text and an
// operation.
class ToolsPage : public debugconsole::OptionContainer {
public:
    // The name given to the base class is what the listing prints under "page".
    ToolsPage() : OptionContainer("ToolsPage") {}
    int coins = 10;
    int presses = 0;
    std::vector<OptionMember> Options() override {
        // The lambdas capture `this`, so the page must outlive any options taken from it. What an
        // entry leaves out decides its kind: "Build / version" has no `set` and is listed as
        // read-only, and "Set Coins To" has no `get` and is listed with a null value.
        return {
            {.name = "Coins", .category = "Account", .label = "Coins", .min = 0, .max = 1000,
             .get = [this] { return OptionValue(coins); },
             .set = [this](const OptionValue& v) { coins = std::get<int>(v); }},
            {.name = "Version", .category = "Account", .label = "Build / version",
             .get = [] { return OptionValue(std::string("1.0")); }},
            {.name = "SetCoinsTo", .category = "Account", .label = "Set Coins To", .invoke = [this] { ++presses; }},
        };
    }
};

// Draws one button whose text holds blanks and counts its presses.
struct Buttons : Component {
    int pressed = 0;
    void EachFrame() override {
        if (gui::Button("Send all events")) ++pressed;
    }
};

class DebugLines : public ::testing::Test {
protected:
    // Declared before the simulator, which is constructed with them: members are built in this
    // order and destroyed in reverse, so the streams outlive it.
    std::ostringstream out, err;
    app::HostSimulator sim{{}, out, err};
    void SetUp() override { Engine::Current().Log().SetEcho(false); }

    // The last "console" line printed.
    nlohmann::json Options() {
        // Later matches overwrite earlier ones, so a second listing hides the first. The result
        // stays null when nothing was listed, and a printed line that is not JSON makes the parse
        // throw.
        nlohmann::json found;
        std::istringstream printed(out.str());
        for (std::string l; std::getline(printed, l);)
            if (auto j = nlohmann::json::parse(l); j.contains("console")) found = j;
        return found;
    }
};

TEST_F(DebugLines, WithoutAConsoleEveryConsoleLineFails) {
    // Production never initialises the console.
    ASSERT_EQ(debugconsole::DebugConsole::Instance(), nullptr);
    for (const char* line : {"console open", "console close", "console options", "console press Account/Set Coins To",
                             "console set Account/Coins 5"}) {
        err.str("");
        EXPECT_FALSE(sim.RunLine(line)) << line;
        EXPECT_NE(err.str().find("there is no debug console"), std::string::npos) << err.str();
    }
    // The failing first line ends the script, so `quit` cannot turn the result into 0. Lines are
    // counted from 1 in the report.
    std::istringstream script("console open\nquit\n");
    EXPECT_EQ(sim.Run(script), 1);
    EXPECT_NE(err.str().find("script failed at line 1: console"), std::string::npos) << err.str();
}

TEST_F(DebugLines, OpenCloseListPressAndSetTheConsole) {
    debugconsole::DebugConsole::Initialise();
    auto* console = debugconsole::DebugConsole::Instance();
    // The test keeps its own shared pointer so that it can read the page's fields directly after
    // each line.
    auto page = std::make_shared<ToolsPage>();
    console->AddOptionContainer(page);
    std::vector<bool> visibility;
    console->PanelVisibilityChanged += [&](bool v) { visibility.push_back(v); };

    ASSERT_TRUE(sim.RunLine("console open"));
    ASSERT_TRUE(sim.RunLine("console options"));
    auto line = Options();
    EXPECT_TRUE(line.contains("frame") && line.contains("time"));
    EXPECT_EQ(line["console"], nlohmann::json::parse(R"([
        {"page": "ToolsPage", "category": "Account", "label": "Coins", "value": 10, "readOnly": false},
        {"page": "ToolsPage", "category": "Account", "label": "Build / version", "value": "1.0", "readOnly": true},
        {"page": "ToolsPage", "category": "Account", "label": "Set Coins To", "value": null, "readOnly": false}])"));

    // The cases run in order on one page, so `coins` and `presses` are the totals after the line:
    // the first press gives 1 and no later case adds to it, and 5000 leaves 1000, which the
    // refused lines must not change.
    struct Case {
        const char* line;
        bool ok;
        int coins;
        int presses;
    } cases[] = {
        {"console press Account/Set Coins To", true, 10, 1},
        {"console set Account/Coins 250", true, 250, 1},
        {"console set Account/Coins 5000", true, 1000, 1},  // clamped to the range
        {"console set Account/Coins many", false, 1000, 1},
        {"console set Account/Build / version 2.0", false, 1000, 1},  // read-only
        {"console press Account/Coins", false, 1000, 1},
        {"console press Nothing/Here", false, 1000, 1},
        {"console press Account", false, 1000, 1},
        {"console set Account/Coins", false, 1000, 1},
        {"console spin", false, 1000, 1},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(sim.RunLine(c.line), c.ok) << c.line;
        // Something is written to `err` exactly when the line fails.
        EXPECT_EQ(err.str().empty(), c.ok) << c.line << ": " << err.str();
        EXPECT_EQ(page->coins, c.coins) << c.line;
        EXPECT_EQ(page->presses, c.presses) << c.line;
    }
    ASSERT_TRUE(sim.RunLine("console options"));
    EXPECT_EQ(Options()["console"][0]["value"], 1000);

    ASSERT_TRUE(sim.RunLine("console close"));
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
}

TEST_F(DebugLines, GuiPressReachesTheDrawnButton) {
    // The press waits for the button's next drawing: one frame makes the text known, the press is
    // accepted, and three more frames still count a single press, so it is used up once. "gui
    // press Send" fails because part of the text is not enough.
    auto* buttons = SceneObject::Create("Buttons")->AddComponent<Buttons>();
    err.str("");
    EXPECT_FALSE(sim.RunLine("gui press Send all events"));  // not drawn yet
    EXPECT_NE(err.str().find("Send all events"), std::string::npos);
    ASSERT_TRUE(sim.RunLine("frames 1"));
    ASSERT_TRUE(sim.RunLine("gui press Send all events"));
    ASSERT_TRUE(sim.RunLine("frames 3"));
    EXPECT_EQ(buttons->pressed, 1);
    for (const char* line : {"gui press", "gui press Send", "gui tap Send all events"}) EXPECT_FALSE(sim.RunLine(line)) << line;
}

}  // namespace
