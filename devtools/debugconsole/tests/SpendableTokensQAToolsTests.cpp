// The spendable-token page: the lazily built token list, stepping and editing the target count,
// and the debug transactions it sends to the loopback backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/testing/FakeGameDataManager.h"
#include "core/testing/FakeUserGameDataManager.h"
#include "devtools/debugconsole/SpendableTokensQATools.h"
#include "devtools/debugconsole/tests/PageTestSupport.h"
#include "session/data/DataSpendable.h"
#include "tools/TestBackend.h"

namespace devtools::test {
namespace {

using engine::LogType;

// A content data manager whose look-up finds its own definitions.
class Game : public core::FakeGameDataManager {
public:
    // Null entries are skipped and an unknown id gives null. The page leaves such an id out of its
    // list, which the tests use with the id "unknown".
    std::shared_ptr<session::DataSpendable> GetSpendable(const std::string& id) override {
        for (const auto& s : spendables)
            if (s && s->Id == id) return s;
        return nullptr;
    }
};

std::shared_ptr<session::DataSpendable> Spendable(const std::string& id, const std::string& name) {
    auto s = std::make_shared<session::DataSpendable>();
    s->Id = id;
    s->DisplayName = host::LocKeyLookup("", name);
    return s;
}

// The ids of the loopback backend's spendable-transaction answer.
constexpr const char* kFireball = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";
// Neither held nor defined in these tests, so it shows that an answer does not add ids the user
// lacks.
constexpr const char* kShield = "108fc22f-f1a0-408c-b394-1debe1078661";

// The managers are created by the member initializers and therefore exist before the constructor
// body hands them to the page.
class SpendableTokensQAToolsTest : public PageTest {
protected:
    Game* game = engine::SceneObject::Create("Game")->AddComponent<Game>();
    core::FakeUserGameDataManager* user =
        engine::SceneObject::Create("User")->AddComponent<core::FakeUserGameDataManager>();
    std::shared_ptr<SpendableTokensQATools> page;
    std::vector<std::string> changed;

    SpendableTokensQAToolsTest() {
        // The definitions stand in a different order from the one the tests hold tokens in, so a
        // list built in definition order would be noticed.
        game->spendables = {Spendable(kFireball, "Fireball"), Spendable("b", "Bolt"), Spendable("c", "Cup")};
        page = std::make_shared<SpendableTokensQATools>(game, user);
        // Only this page is subscribed. A test that replaces the page gets no further entries in
        // changed.
        page->PropertyChanged += [this](const std::string& name) { changed.push_back(name); };
    }

    // Sends one of the page's transactions and returns its spendables_received.
    nlohmann::json Sent() {
        // Waits for the success line before reading the backend. Exactly one transaction is
        // expected, so a test that sends several must clear the backend and the log between them.
        EXPECT_TRUE(StepUntilLogged(LogType::Log, "RequestSpendableTransaction successful"));
        auto sent = backend.Requests("POST", "/spendable-transactions");
        EXPECT_EQ(sent.size(), 1u);
        // EXPECT_EQ does not stop the function, and ASSERT_EQ cannot be used in one that returns a
        // value, so this keeps sent[0] from being read on an empty list.
        if (sent.empty()) return {};
        const nlohmann::json body = Body(sent[0]);
        EXPECT_EQ(body["collection_type"], "debug");
        EXPECT_EQ(body["game_id"], kSelectedGame);
        EXPECT_EQ(sent[0].Header("Authorization"), std::string("Bearer ") + kAppToken);
        return body["spendables_received"];
    }
};

TEST_F(SpendableTokensQAToolsTest, WithoutSpendablesThePageIsNotReadyAndItsButtonsDoNothing) {
    EXPECT_EQ(page->CurrentTokenName(), "DATA NOT READY");
    EXPECT_FALSE(page->GetIsValid(true));
    // Covers stepping, editing and both sending buttons, since each has to cope with an empty list
    // by itself.
    for (auto op : {&SpendableTokensQATools::Next, &SpendableTokensQATools::Add5,
                    &SpendableTokensQATools::ApplyTokensCount, &SpendableTokensQATools::ResetSpendablesCount})
        ((*page).*op)();
    // Gives a wrongly started request time to reach the backend before the count is checked.
    for (int i = 0; i < 20; ++i) e.Step();
    EXPECT_EQ(page->CurrentTokenName(), "DATA NOT READY");
    EXPECT_EQ(page->TokensAmount(), 0);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(backend.RequestCount(), 0u);

    // Held spendables without a definition (or with an empty id) are not offered either.
    user->spendables["unknown"] = 3;
    user->spendables[""] = 1;
    // Asking with true tries to build the list again, and neither of the two held ids yields a
    // token.
    EXPECT_FALSE(page->GetIsValid(true));
}

TEST_F(SpendableTokensQAToolsTest, TheListIsBuiltOnFirstUseInTheHeldOrderAndSteppingWraps) {
    user->spendables["c"] = 7;
    user->spendables["unknown"] = 1;
    user->spendables[kFireball] = 2;
    // With false the call only reports whether a list exists; it does not build one, although two
    // usable tokens are held.
    EXPECT_FALSE(page->GetIsValid(false));
    page->Next();  // builds the list at the first token, then steps to the second
    // Three ids are held but "unknown" has no definition, which leaves two. Cup comes first
    // because it was held first, though Fireball is defined before it.
    ASSERT_EQ(page->Tokens().size(), 2u);
    EXPECT_EQ(page->Tokens()[0].Name, "Cup");
    EXPECT_EQ(page->CurrentTokenName(), "Fireball");
    EXPECT_EQ(page->TokensAmount(), 2);
    page->Next();
    EXPECT_EQ(page->CurrentTokenName(), "Cup");
    page->Back();
    EXPECT_EQ(page->CurrentTokenName(), "Fireball");
    // From index 1 the first Back goes to Cup at index 0, and the second wraps round to Fireball
    // again.
    page->Back();
    page->Back();
    EXPECT_EQ(page->CurrentTokenName(), "Fireball");
    // The notified names are the option labels the console shows. The type is announced first and
    // the amount last.
    EXPECT_EQ(changed.front(), "Token type");
    EXPECT_EQ(changed.back(), "Amount");

    // A spendable first held later is not offered while the list has entries.
    user->spendables["b"] = 1;
    // "b" is both held and defined by now, yet the list built earlier keeps its two entries.
    page->Next();
    EXPECT_EQ(page->Tokens().size(), 2u);
}

TEST_F(SpendableTokensQAToolsTest, EditingTheCountStopsAtZeroAndHasNoUpperBound) {
    user->spendables["b"] = 3;
    struct Step {
        void (SpendableTokensQATools::*op)();
        int expected;
    };
    // Starting from 3, taking five off gives 0 and not -2. The rest runs 0, 1, 6, 5 and again 0.
    const Step steps[] = {{&SpendableTokensQATools::Sub5, 0}, {&SpendableTokensQATools::Sub, 0},
                          {&SpendableTokensQATools::Add, 1},  {&SpendableTokensQATools::Add5, 6},
                          {&SpendableTokensQATools::Sub, 5},  {&SpendableTokensQATools::Sub5, 0}};
    // Builds the list, which takes the starting count from the held one.
    ASSERT_TRUE(page->GetIsValid(true));
    EXPECT_EQ(page->TokensAmount(), 3);
    for (const Step& s : steps) {
        ((*page).*s.op)();
        EXPECT_EQ(page->TokensAmount(), s.expected);
    }
    // 200 presses of five from 0 make 1000.
    for (int i = 0; i < 200; ++i) page->Add5();
    EXPECT_EQ(page->TokensAmount(), 1000);
}

// Four are held. Unedited, the page still sends a difference of 0. Adding five makes the target 9,
// so 5 is sent. Taking five off stops at 0, so -4 is sent and not -5.
TEST_F(SpendableTokensQAToolsTest, ApplySendsTheDifferenceToTheHeldCount) {
    struct Case {
        void (SpendableTokensQATools::*edit)();
        int difference;
    };
    const Case cases[] = {{nullptr, 0}, {&SpendableTokensQATools::Add5, 5}, {&SpendableTokensQATools::Sub5, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difference);
        // Left in place, the last round's request would break the count in Sent, and its success
        // line would end the wait too early.
        backend.Clear();
        e.Log().ClearRecent();
        user->spendables = {};
        user->spendables["b"] = 4;
        // A new page is needed because the old one keeps its list and its edited count.
        page = std::make_shared<SpendableTokensQATools>(game, user);
        ASSERT_TRUE(page->GetIsValid(true));
        if (c.edit) ((*page).*c.edit)();
        page->ApplyTokensCount();
        EXPECT_TRUE(Logged(LogType::Log, "Requesting Bolt x " + std::to_string(c.difference)));
        EXPECT_EQ(Sent(), nlohmann::json::object({{"b", c.difference}}));
    }
}

// Zero counts are sent as well, so "b" appears in the request with 0. The answer replaces a held
// count instead of adding to it: fireballs end at 10, not 14.
TEST_F(SpendableTokensQAToolsTest, ResetSendsMinusEveryHeldCountAndTheAnswerUpdatesOnlyHeldIds) {
    user->spendables[kFireball] = 4;
    user->spendables["b"] = 0;
    page->ResetSpendablesCount();
    EXPECT_TRUE(Logged(LogType::Log, "Resetting spendables."));
    const nlohmann::json sent = Sent();
    EXPECT_EQ(sent, nlohmann::json::parse(std::string(R"({")") + kFireball + R"(":-4,"b":0})"));
    // The fixture answer holds 10 fireballs and 2 shields; shields are not held here.
    EXPECT_EQ(*user->spendables.Find(kFireball), 10);
    EXPECT_EQ(user->spendables.Find(kShield), nullptr);
    // The answer does not mention "b", so its count stays as it was.
    EXPECT_EQ(*user->spendables.Find("b"), 0);
}

// Apply is the first use of the page here, so it has to build the list itself before there is
// anything to send. The failure must leave the held count alone.
TEST_F(SpendableTokensQAToolsTest, AFailedTransactionIsLoggedAtInfoLevel) {
    user->spendables["b"] = 1;
    backend.SetFault("POST", "/spendable-transactions", tools::Fault::Status(500));
    page->ApplyTokensCount();
    EXPECT_TRUE(StepUntilLogged(LogType::Log, "RequestSpendableTransaction failed."));
    EXPECT_EQ(*user->spendables.Find("b"), 1);
}

// Both managers go before the list is first built. The page still has what it was constructed with
// and must treat it as no manager at all.
TEST_F(SpendableTokensQAToolsTest, DestroyedManagersReadAsNone) {
    user->spendables["b"] = 1;
    engine::DestroyImmediate(user->GetSceneObject());
    engine::DestroyImmediate(game->GetSceneObject());
    page->Add();
    EXPECT_EQ(page->CurrentTokenName(), "DATA NOT READY");
    EXPECT_EQ(backend.RequestCount(), 0u);
}

}  // namespace
}  // namespace devtools::test
