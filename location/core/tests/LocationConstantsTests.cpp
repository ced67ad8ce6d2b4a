/*
 * Checks the lookups between spendable ids and types, both the answers and the warnings they log.
 * A game must first be in the games list, and then its table must hold the spendable; each check
 * that fails has its own warning text. The tests read those warnings back from the engine's log,
 * so an engine must exist before a lookup is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "location/core/LocationConstants.h"

namespace location {
namespace {

constexpr const char* ChapterGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
using Lookups = LocationConstants::SpendableAbilities;

// Picks the warnings out of the recent log and keeps their order; messages of other types are
// skipped.
std::vector<std::string> Warnings(engine::Engine& e) {
    std::vector<std::string> out;
    for (auto& [type, message] : e.Log().Recent())
        if (type == engine::LogType::Warning) out.push_back(message);
    return out;
}

TEST(LocationConstantsTest, TheChapterGameAnswersFromTheChapterTable) {
    engine::Engine e(engine::test::QuietOptions());
    // Stops the test here if the count differs, since the next lines index the first entry.
    ASSERT_EQ(LocationConstants::Games().size(), 1u);
    EXPECT_EQ(LocationConstants::Games()[0].first, ChapterGame);
    EXPECT_EQ(LocationConstants::Games()[0].second, LocationConstants::GameType::NirasAdventure);
    EXPECT_EQ(Lookups::GetSpendableTypeFromSpendableId(ChapterGame, "108fc22f-f1a0-408c-b394-1debe1078661"), "Shield");
    EXPECT_EQ(Lookups::GetSpendableIdFromSpendableType(ChapterGame, "Shield"), "108fc22f-f1a0-408c-b394-1debe1078661");
    EXPECT_TRUE(Warnings(e).empty());
}

TEST(LocationConstantsTest, AGameOutsideTheListWarnsOncePerCall) {
    struct Case {
        std::string gameId;
        bool byType;
    };
    const std::vector<Case> cases = {
        {"", false},
        {"", true},
        {"7deec36f-b826-40e7-a258-45e3171987d8", false},
        {"7deec36f-b826-40e7-a258-45e3171987d8", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameId + (c.byType ? " by type" : " by id"));
        // A fresh engine for each case keeps earlier warnings out, so the comparison below proves
        // exactly one per call.
        engine::Engine e(engine::test::QuietOptions());
        const std::string answer = c.byType ? Lookups::GetSpendableIdFromSpendableType(c.gameId, "Shield")
                                            : Lookups::GetSpendableTypeFromSpendableId(
                                                  c.gameId, "108fc22f-f1a0-408c-b394-1debe1078661");
        EXPECT_EQ(answer, "");
        EXPECT_EQ(Warnings(e), std::vector<std::string>{"Games list does not contain gameId: " + c.gameId});
    }
}

TEST(LocationConstantsTest, TheChapterTableWarnsForASpendableItLacks) {
    engine::Engine e(engine::test::QuietOptions());
    // The game itself is listed, so the lookup gets past that check and the warning comes from the
    // table.
    EXPECT_EQ(Lookups::GetSpendableIdFromSpendableType(ChapterGame, "PotionHealth"), "");
    EXPECT_EQ(Warnings(e),
              std::vector<std::string>{"NiraConstants does not contain spendable ability type: PotionHealth"});
}

}  // namespace
}  // namespace location
