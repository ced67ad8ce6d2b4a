// The shared account page against the loopback backend: what each operation sends with the
// facade's token, what it logs and raises, and what it does without the facade.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadTransactionSpendable.h"
#include "devtools/debugconsole/AccountQATools.h"
#include "devtools/debugconsole/tests/PageTestSupport.h"
#include "engine/debugconsole/DebugConsole.h"
#include "tools/TestBackend.h"

namespace devtools::test {
namespace {

using engine::LogType;

// Listens to the page's three result events and stores what they deliver, so a test can tell a
// raised event from one that never came.
class AccountQAToolsTest : public PageTest {
protected:
    std::shared_ptr<AccountQATools> page = std::make_shared<AccountQATools>();
    // No test sets a negative count, so -1 means the event was not raised.
    int coinsSet = -1;
    int resets = 0;
    std::shared_ptr<backend::PayloadTransactionSpendable> granted;

    AccountQAToolsTest() {
        page->OnCoinsSet += [this](int coins) { coinsSet = coins; };
        page->OnAccountReset += [this] { ++resets; };
        page->OnFreeSpendablesSuccess += [this](std::shared_ptr<backend::PayloadTransactionSpendable> answer) {
            granted = std::move(answer);
        };
    }
};

// Rebuilds a count table as the JSON object expected in the request body, so the comparison covers
// every id and count, extras included.
nlohmann::json Counts(const backend::IdCounts& counts) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [id, count] : counts) j[id] = count;
    return j;
}

// Follows one operation from the press to the event: the request body, the bearer token, the log
// line and the raised count. It starts from the page's initial count of 10.
TEST_F(AccountQAToolsTest, SetCoinsToSendsTheCountWithTheFacadeTokenThenLogsAndRaisesIt) {
    AddDatabaseManager();
    EXPECT_EQ(page->Coins(), 10);
    page->SetCoinsTo();
    ASSERT_TRUE(StepUntilLogged(LogType::Log, "Coins set to: 10"));
    auto sent = backend.Requests("PATCH", "/coin-count");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Body(sent[0]), nlohmann::json::parse(R"({"coins":10})"));
    EXPECT_EQ(sent[0].Header("Authorization"), std::string("Bearer ") + kFacadeToken);
    EXPECT_EQ(coinsSet, 10);

    // The count sent is the one reported, even when the shown value changes meanwhile.
    page->SetCoins(250);
    // The 250 is sent first and the shown value then becomes 3 before any step lets the answer in,
    // so an event reading the page's current value would report 3.
    page->SetCoinsTo();
    page->SetCoins(3);
    ASSERT_TRUE(StepUntilLogged(LogType::Log, "Coins set to: 250"));
    EXPECT_EQ(coinsSet, 250);
}

TEST_F(AccountQAToolsTest, FreeSpendablesAreADebugTransactionOfTheGamesTable) {
    struct Case {
        std::function<void(AccountQATools&)> grant;
        const char* gameId;
        const backend::IdCounts& table;
    };
    // The Nira grant is expected to use the Tumbra game id and table, so the method's name does
    // not match the id it sends.
    const Case cases[] = {
        {&AccountQATools::GrantFreeSpendablesDashvale, AccountQATools::DashvaleGameId,
         AccountQATools::DashvaleFreeSpendables()},
        {&AccountQATools::GrantFreeSpendablesNira, AccountQATools::TumbraGameId,
         AccountQATools::TumbraFreeSpendables()},
    };
    AddDatabaseManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameId);
        // Requests, log and stored answer are emptied for each case; otherwise the first grant's
        // log line would end the second wait at once.
        backend.Clear();
        e.Log().ClearRecent();
        granted = nullptr;
        c.grant(*page);
        ASSERT_TRUE(StepUntilLogged(LogType::Log, "Got free spendables"));
        auto sent = backend.Requests("POST", "/spendable-transactions");
        ASSERT_EQ(sent.size(), 1u);
        const nlohmann::json body = Body(sent[0]);
        EXPECT_EQ(body["collection_type"], "debug");
        EXPECT_EQ(body["game_id"], c.gameId);
        EXPECT_EQ(body["spendables_received"], Counts(c.table));
        EXPECT_EQ(sent[0].Header("Authorization"), std::string("Bearer ") + kFacadeToken);
        ASSERT_NE(granted, nullptr);
        EXPECT_TRUE(granted->spendables.has_value());
    }
    // Pins the size of one table and a single entry of the other, because the loop compares the
    // sent counts with the same tables and would not notice a change in them.
    EXPECT_EQ(AccountQATools::TumbraFreeSpendables().Size(), 8u);
    EXPECT_EQ(*AccountQATools::DashvaleFreeSpendables().Find("48d36733-3cdd-4def-8553-de16b02b7886"), 10);
}

// Both account resets must raise the reset event once, while the avatar reset logs its success and
// raises none.
TEST_F(AccountQAToolsTest, AccountResetsAndTheAvatarResetReachTheirEndpoints) {
    struct Case {
        std::function<void(AccountQATools&)> run;
        const char* method;
        std::string path;
        std::string line;  // logged on success, whole or as its beginning
        int resets;
    };
    const Case cases[] = {
        {&AccountQATools::ResetAccountDashvale, "GET",
         std::string("/games/") + AccountQATools::DashvaleGameId + "/reset-virtual-goods", "Account reset", 1},
        {&AccountQATools::ResetAccountNira, "GET",
         std::string("/games/") + AccountQATools::TumbraGameId + "/reset-virtual-goods", "Account reset", 1},
        {&AccountQATools::ResetAvatar, "DELETE", "/users/avatar/delete", "Avatar Reset - {", 0},
    };
    AddDatabaseManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        backend.Clear();
        e.Log().ClearRecent();
        resets = 0;
        c.run(*page);
        ASSERT_TRUE(StepUntil([&] {
            // Matches the start of a line, since the avatar line goes on after the brace. For the
            // account resets the same test also accepts the whole line.
            for (const std::string& line : Logged(LogType::Log))
                if (line.rfind(c.line, 0) == 0) return true;
            return false;
        }));
        auto sent = backend.Requests(c.method, c.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Header("Authorization"), std::string("Bearer ") + kFacadeToken);
        EXPECT_EQ(resets, c.resets);
    }
}

// Each endpoint answers with status 500 in turn. Every case must log its own error text, and the
// three stored results must still hold their starting values at the end.
TEST_F(AccountQAToolsTest, FailedCallsLogTheirErrorAndRaiseNothing) {
    struct Case {
        std::function<void(AccountQATools&)> run;
        const char* method;
        const char* path;
        const char* error;
    };
    // The reset path is a pattern that accepts any game id, whereas the other two are written out
    // in full.
    const Case cases[] = {
        {&AccountQATools::SetCoinsTo, "PATCH", "/coin-count", "Error setting key count"},
        {&AccountQATools::ResetAccountNira, "GET", "^/games/[^/]+/reset-virtual-goods", "Failed resetting account"},
        {&AccountQATools::GrantFreeSpendablesDashvale, "POST", "/spendable-transactions",
         "Error getting free spendables"},
    };
    AddDatabaseManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        backend.SetFault(c.method, c.path, tools::Fault::Status(500));
        c.run(*page);
        EXPECT_TRUE(StepUntilLogged(LogType::Error, c.error));
    }
    EXPECT_EQ(coinsSet, -1);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(granted, nullptr);
}

// No facade is added here, so each of the six calls must stop at its own check and leave one
// warning.
TEST_F(AccountQAToolsTest, WithoutTheFacadeEveryBackendCallWarnsAndSendsNothing) {
    const std::function<void(AccountQATools&)> calls[] = {
        &AccountQATools::ResetAvatar,          &AccountQATools::ResetAccountDashvale,
        &AccountQATools::ResetAccountNira,     &AccountQATools::GrantFreeSpendablesDashvale,
        &AccountQATools::GrantFreeSpendablesNira, &AccountQATools::SetCoinsTo,
    };
    for (const auto& call : calls) call(*page);
    // The steps give a request that was wrongly started time to reach the backend before the count
    // is checked.
    for (int i = 0; i < 20; ++i) e.Step();
    EXPECT_EQ(Logged(LogType::Warning),
              std::vector<std::string>(std::size(calls), "No DatabaseManager found"));
    EXPECT_EQ(backend.RequestCount(), 0u);
}

// The log line must not depend on the page being alive, but the event must.
TEST_F(AccountQAToolsTest, AnAnswerAfterThePageIsGoneIsLoggedAndRaisesNothing) {
    AddDatabaseManager();
    page->SetCoinsTo();
    // Drops the fixture's reference between sending and the first step, so the answer can only
    // arrive after the page is gone.
    page.reset();
    ASSERT_TRUE(StepUntilLogged(LogType::Log, "Coins set to: 10"));
    EXPECT_EQ(coinsSet, -1);
}

}  // namespace
}  // namespace devtools::test
