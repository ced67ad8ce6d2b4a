// The three pages as the debug console shows them: their options in order, read-only members,
// ranges and steps, refreshes on their change notifications, and the account page's Close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/testing/FakeGameDataManager.h"
#include "core/testing/FakeUserGameDataManager.h"
#include "devtools/debugconsole/AccountQATools.h"
#include "devtools/debugconsole/ExperienceQATools.h"
#include "devtools/debugconsole/OptionValues.h"
#include "devtools/debugconsole/SpendableTokensQATools.h"
#include "devtools/debugconsole/tests/PageTestSupport.h"
#include "engine/debugconsole/DebugConsole.h"
#include "session/data/DataSpendable.h"

namespace devtools::test {
namespace {

namespace dc = engine::debugconsole;

// Listed and Shown read the console's rows instead of the page objects, so the tests check what
// the console would display. Each call goes through Console(), which makes the calls usable in
// whatever order a test needs.
class PagesInConsoleTest : public PageTest {
protected:
    // Initialise runs on every call and not just the first. The tests rely on a repeated call
    // keeping the same console, because pages added through one call must still be listed by the
    // next.
    dc::DebugConsoleService& Console() {
        dc::DebugConsole::Initialise();
        return *dc::DebugConsole::Instance();
    }
    // "category/label" of a page's rows, with "*" for a read-only one, in the listed order.
    std::vector<std::string> Listed(const std::string& page) {
        // The page filter is needed because pages stay in the console once added. A read-only row
        // labelled Amount in the category Tokens comes out as "Tokens/Amount*".
        std::vector<std::string> out;
        for (const dc::OptionRow& row : Console().Rows())
            if (row.page == page) out.push_back(row.category + "/" + row.label + (row.readOnly ? "*" : ""));
        return out;
    }
    dc::OptionValue Shown(const std::string& label) {
        for (const dc::OptionRow& row : Console().Rows())
            if (row.label == label && row.value) return *row.value;
        return dc::OptionValue(std::string("<none>"));
    }
};

TEST_F(PagesInConsoleTest, EachPageListsItsOptionsByCategoryAndSortOrder) {
    struct Case {
        std::shared_ptr<dc::OptionContainer> page;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {std::make_shared<AccountQATools>(),
         {"Account/Coins", "Account/Reset Avatar", "Account/Reset Account - Dashvale",
          "Account/Free Spendables - Dashvale", "Account/Reset Account - Nira", "Account/Free Spendables - Nira",
          "Account/Set Coins To", "Options/Close"}},
        {std::make_shared<SpendableTokensQATools>(nullptr, nullptr),
         {"Tokens/<", "Tokens/>", "Tokens/Token type*", "Tokens/Amount*", "Tokens/--", "Tokens/-", "Tokens/+",
          "Tokens/++", "Tokens/Apply", "Tokens/Reset Spendables"}},
        {std::make_shared<ExperienceQATools>(),
         {"XP Overrider/Chapter Name", "XP Overrider/Level", "XP Overrider/% of level", "XP Overrider/<",
          "XP Overrider/>", "XP Overrider/Apply Experience", "XP Overrider/Set Level-Up Tutorial Flag",
          std::string(dc::DebugConsoleService::kDefaultCategory) + "/RefreshChapters"}},
    };
    // The whole vector is compared, so a missing, extra or misplaced row fails, and so does a
    // changed read-only mark.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page->PageName());
        Console().AddOptionContainer(c.page);
        EXPECT_EQ(Listed(c.page->PageName()), c.rows);
    }
    // A new account page starts at 10 coins. The token page was made with null managers, so its
    // type reads as not ready.
    EXPECT_EQ(std::get<int>(Shown("Coins")), 10);
    EXPECT_EQ(std::get<std::string>(Shown("Token type")), "DATA NOT READY");
}

// The cases run in order on the same two pages, and each starts from the value the one before
// left. Level is at 1 after the step down, so nine steps up would reach 10 and stop at 7 instead.
TEST_F(PagesInConsoleTest, NumbersAreClampedToTheirRangesAndSteppedByTheirIncrements) {
    auto account = std::make_shared<AccountQATools>();
    auto experience = std::make_shared<ExperienceQATools>();
    Console().AddOptionContainer(account);
    Console().AddOptionContainer(experience);
    struct Case {
        const char* option;
        const char* text;  // set, or empty to step
        int steps;
        double expected;
    };
    const Case cases[] = {
        {"Account/Coins", "5000", 0, 1000},      {"Account/Coins", "-3", 0, 0},
        {"XP Overrider/Level", "", -1, 1},       {"XP Overrider/Level", "", 9, 7},
        {"XP Overrider/% of level", "", 1, 0.25}, {"XP Overrider/% of level", "", 5, 0.9999f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.text + " " + std::to_string(c.steps));
        const std::string option = c.option;
        const std::string category = option.substr(0, option.find('/'));
        const std::string label = option.substr(option.find('/') + 1);
        // Set must report success for out-of-range text too: 5000 is accepted and stored as 1000,
        // and -3 as 0.
        if (*c.text) {
            std::string error;
            EXPECT_TRUE(Console().Set(category, label, c.text, &error)) << error;
        }
        // The sign of steps gives the direction and its size the number of single steps, so -1 is
        // one step down.
        for (int i = 0; i < (c.steps < 0 ? -c.steps : c.steps); ++i)
            EXPECT_TRUE(Console().Step(category, label, c.steps < 0 ? -1 : 1));
        EXPECT_NEAR(OptionNumber(Shown(label)), c.expected, 1e-6);
    }
    // The clamped values must have reached the pages themselves, not just the rows. Coins is 0
    // because the -3 case ran last.
    EXPECT_EQ(account->Coins(), 0);
    EXPECT_EQ(experience->Level(), 7);
    EXPECT_FLOAT_EQ(experience->PercentXP(), 0.9999f);
}

TEST_F(PagesInConsoleTest, ShownTokenValuesFollowThePagesNotifications) {
    auto* user = engine::SceneObject::Create("User")->AddComponent<core::FakeUserGameDataManager>();
    // Defines every id it is asked for, so both held ids below become tokens with a name that
    // shows which id it came from.
    class Game : public core::FakeGameDataManager {
    public:
        std::shared_ptr<session::DataSpendable> GetSpendable(const std::string& id) override {
            auto s = std::make_shared<session::DataSpendable>();
            s->Id = id;
            s->DisplayName = host::LocKeyLookup("", "name of " + id);
            return s;
        }
    };
    auto* game = engine::SceneObject::Create("Game")->AddComponent<Game>();
    user->spendables["a"] = 3;
    user->spendables["b"] = 8;
    auto page = std::make_shared<SpendableTokensQATools>(game, user);
    Console().AddOptionContainer(page);
    // The first press builds the list at "a" and then steps on to "b", which is why 8 is shown and
    // not 3.
    EXPECT_TRUE(Console().Press("Tokens", ">"));
    EXPECT_EQ(std::get<std::string>(Shown("Token type")), "name of b");
    EXPECT_EQ(std::get<int>(Shown("Amount")), 8);
    // "--" takes five off the target count: 8 becomes 3.
    EXPECT_TRUE(Console().Press("Tokens", "--"));
    EXPECT_EQ(std::get<int>(Shown("Amount")), 3);
    std::string error;
    EXPECT_FALSE(Console().Set("Tokens", "Amount", "50", &error));  // read-only
}

// One page and one console serve both rounds. With unload false the hidden panel still exists and
// is shown again by the second round; with unload true the same button leaves no panel.
TEST_F(PagesInConsoleTest, CloseHidesThePanelOrDestroysItWhenSetToUnloadOnClose) {
    auto page = std::make_shared<AccountQATools>();
    Console().AddOptionContainer(page);
    for (const bool unload : {false, true}) {
        SCOPED_TRACE(unload);
        Console().SetUnloadOnClose(unload);
        Console().ShowPanel();
        ASSERT_TRUE(Console().IsPanelVisible());
        EXPECT_TRUE(Console().Press("Options", "Close"));
        EXPECT_FALSE(Console().IsPanelVisible());
        EXPECT_EQ(Console().PanelExists(), !unload);
    }
}

// The page is constructed without a manager, so the facade is put in the scene before the button
// is pressed.
TEST_F(PagesInConsoleTest, PressingSetCoinsToSendsTheCoinCount) {
    AddDatabaseManager();
    auto page = std::make_shared<AccountQATools>();
    Console().AddOptionContainer(page);
    ASSERT_TRUE(Console().Set("Account", "Coins", "42"));
    ASSERT_TRUE(Console().Press("Account", "Set Coins To"));
    // The request is answered while the engine steps, so the recorded requests are read after the
    // outcome is logged.
    ASSERT_TRUE(StepUntilLogged(engine::LogType::Log, "Coins set to: 42"));
    auto sent = backend.Requests("PATCH", "/coin-count");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Body(sent[0]), nlohmann::json::parse(R"({"coins":42})"));
}

}  // namespace
}  // namespace devtools::test
