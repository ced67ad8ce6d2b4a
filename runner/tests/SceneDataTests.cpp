/*
 * Checks the answers that the runner's data and state classes derive from shared session data:
 * which environment a theme gets, whether a theme is unlocked, what a finished run records and
 * which tutorial comes up. Each test starts from SceneDataFixture, which joins a fresh data
 * manager to the session's app data. The tests then change toggles, lists, selected ids or stored
 * preferences and ask the class under test again. Several run a table of cases on the same
 * objects, so each pass first resets the state that the previous one left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/ChallengeInfo.h"
#include "backend/payloads/CollectibleTransaction.h"
#include "runner/data/DashvaleDataCollectible.h"
#include "runner/data/DashvaleDataManager.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/data/DashvaleUserGameDataManager.h"
#include "engine/services/Prefs.h"
#include "runner/states/DashvaleCollectibleLocationState.h"
#include "runner/states/DashvaleHomepageState.h"
#include "session/tests/SessionTestSupport.h"

namespace runner {
namespace {

using Theme = DashvaleEnvironmentData::Theme;

std::shared_ptr<DashvaleEnvironmentData> Environment(Theme theme) {
    auto e = std::make_shared<DashvaleEnvironmentData>();
    e->EnvironmentTheme = theme;
    return e;
}

std::shared_ptr<DashvaleDataCollectible> ThemeCollectible(const std::string& id, Theme theme, bool locked) {
    auto c = std::make_shared<DashvaleDataCollectible>();
    c->Id = id;
    c->Theme = theme;
    c->Locked = locked;
    return c;
}

struct SceneDataFixture : ::testing::Test {
    // Declared first so that it is built before `app` and the scene objects that need a current
    // engine, and destroyed after `app`.
    engine::Engine engine;
    sessiontest::App app;
    DashvaleDataManager* data = nullptr;

    SceneDataFixture() {
        data = engine::SceneObject::Create("GameData")->AddComponent<DashvaleDataManager>();
        // Both lists are created here because the environment test writes straight through their
        // `List` pointers.
        data->localEnvironments = std::make_shared<session::ListDataEnvironment>();
        data->_localEnvironmentsNonAR = std::make_shared<session::ListDataEnvironment>();
        app.data->SetGameDataManager(data);
    }
};

TEST_F(SceneDataFixture, TheEnvironmentFollowsTheARToggleAndFallsBackToTheFrameworksListButNeverItsLast) {
    auto arRickshaw = Environment(Theme::RickshawRun), arCarrom = Environment(Theme::CrazyCarrom);
    auto nonARRickshaw = Environment(Theme::RickshawRun);
    // `ar` and `nonAR` fill the two lists, `type` is the theme name asked for, and a null
    // `expected` means that nothing can be offered.
    struct Case {
        bool toggle;
        std::vector<std::shared_ptr<DashvaleEnvironmentData>> ar, nonAR;
        std::string type;
        std::shared_ptr<DashvaleEnvironmentData> expected;
    };
    // With the toggle on, the match comes from the first list even when it is not the first entry.
    // With it off, the second list is searched by type. The fallback leaves out the last entry of
    // two, giving arCarrom, but a list of one still gives its single entry and an empty one gives
    // null.
    const std::vector<Case> cases = {
        {true, {arCarrom, arRickshaw}, {nonARRickshaw}, "RickshawRun", arRickshaw},
        {false, {arCarrom, arRickshaw}, {nonARRickshaw}, "RickshawRun", nonARRickshaw},
        // No non-AR entry of the type: the framework's list, never its last entry.
        {false, {arCarrom, arRickshaw}, {nonARRickshaw}, "VadaVillain", arCarrom},
        {false, {arRickshaw}, {}, "CrazyCarrom", arRickshaw},
        {false, {}, {}, "CrazyCarrom", nullptr},
    };
    for (const Case& c : cases) {
        app.data->SetARToggle(c.toggle);
        // Replaces what the previous case left in the lists, which stay the same objects
        // throughout.
        data->localEnvironments->List->assign(c.ar.begin(), c.ar.end());
        data->_localEnvironmentsNonAR->List->assign(c.nonAR.begin(), c.nonAR.end());
        // Asks twenty times, so that a fallback left to chance could not pass by one lucky pick.
        for (int draw = 0; draw < 20; ++draw)
            EXPECT_EQ(data->GetEnvironmentData(c.type), c.expected) << c.type << " toggle " << c.toggle;
    }
}

TEST_F(SceneDataFixture, AThemeIsUnlockedByTheContentNotByWhatThePlayerHolds) {
    data->Collectibles().push_back(ThemeCollectible("open", Theme::RickshawRun, false));
    data->Collectibles().push_back(ThemeCollectible("locked", Theme::CrazyCarrom, true));
    auto* user = app.data->SetupUserGameDataManager<DashvaleUserGameDataManager>();
    // The player holds three of the locked theme and none of the open one, so the answers below
    // can't come from holdings. An id missing from the content counts as locked.
    user->Collectibles().Insert("locked", 3);
    EXPECT_TRUE(user->IsCollectibleUnlocked("open"));
    EXPECT_FALSE(user->IsCollectibleUnlocked("locked"));
    EXPECT_FALSE(user->IsCollectibleUnlocked("no-such-theme"));
}

// The location state's transaction, read without a run.
class TransactionState : public DashvaleCollectibleLocationState {
public:
    // Sets the summary that a run would have left behind, then calls the builder directly, so no
    // play state is needed.
    backend::CollectibleTransaction Build(const GameSummaryParameters& run) {
        _gameSummaryParameters = run;
        return BuildCollectibleTransaction();
    }
};

class ChallengeUser : public core::FakeUserGameDataManager {
public:
    std::optional<backend::ChallengeInfo> challenge;
    // Gives a pointer into the optional, or null when it is empty. The pointer is good until the
    // test resets or replaces `challenge`.
    const backend::ChallengeInfo* CurrentChallengeInfo() const override { return challenge ? &*challenge : nullptr; }
};

TEST_F(SceneDataFixture, ARunsTransactionCarriesItsMetersPointsAndTheMatchingChallenge) {
    const std::string theme = "94feb90f-d06b-4d21-8072-214587506cb6";
    app.data->SetGameIdSelected("7deec36f-b826-40e7-a258-45e3171987d8");
    data->SetSelectedCollectibleId(theme);
    auto* user = app.data->SetupUserGameDataManager<ChallengeUser>();
    auto* state = engine::SceneObject::Create("Location")->AddComponent<TransactionState>();
    GameSummaryUIDashvale::GameSummaryParameters run;
    // The cast drops the fraction, so 412.9 becomes 412, not 413.
    run.MetersRun = static_cast<int>(412.9f);  // the controller counts whole metres
    run.PointsCollected = 870;
    struct Case {
        std::optional<std::string> challengeCollectible;
        std::string expectedChallenge;
    };
    // No challenge, a challenge for another theme and one for the selected theme: just the last
    // may put its id in the record.
    for (const Case& c : std::vector<Case>{{std::nullopt, ""}, {"another-theme", ""}, {theme, "challenge-7"}}) {
        // The user object is shared by the cases, so a challenge left from the previous one must
        // go first.
        user->challenge.reset();
        if (c.challengeCollectible) {
            backend::ChallengeInfo info;
            info.id = "challenge-7";
            info.collectibleId = *c.challengeCollectible;
            user->challenge = info;
        }
        const backend::CollectibleTransaction record = state->Build(run);
        EXPECT_EQ(record.meters, 412);
        EXPECT_EQ(record.points, 870);
        EXPECT_EQ(record.game_id, "7deec36f-b826-40e7-a258-45e3171987d8");
        // Stops the test here if either map is missing, since the lines below dereference both.
        ASSERT_TRUE(record.collectibles_received && record.spendables_spent);
        // One unit of the selected theme is received in each case, with or without a matching
        // challenge.
        EXPECT_EQ(*record.collectibles_received, (backend::IdCounts{{theme, 1}}));
        EXPECT_TRUE(record.spendables_spent->Empty());
        // An absent id and an empty one both read as "", so the test accepts either for no
        // challenge.
        EXPECT_EQ(record.challenge_id.value_or(""), c.expectedChallenge);
        EXPECT_FALSE(record.game_interrupted);
        EXPECT_EQ(record.duration, 0);
    }
}

class TutorialHomepage : public DashvaleHomepageState {
public:
    using DashvaleHomepageState::SetupTutorials;
};

TEST_F(SceneDataFixture, TheHomepageShowsTutorialAThenBAndCAsThemesUnlock) {
    const std::string game = "7deec36f-b826-40e7-a258-45e3171987d8";
    app.data->SetGameIdSelected(game);
    app.data->SetUserName("player");
    app.data->SetupUserGameDataManager<DashvaleUserGameDataManager>();
    auto* homepage = engine::SceneObject::Create("Homepage")->AddComponent<TutorialHomepage>();
    // A key joins the game id, the user name and the sequence with underscores, so progress is
    // kept per game and per player.
    const std::string a = game + "_player_tutorial_sequenceA", b = game + "_player_tutorial_sequenceB",
                      c = game + "_player_tutorial_sequenceC";
    struct Case {
        std::vector<std::string> done;
        int unlocked;
        std::string expected;
    };
    // A comes first whatever is unlocked, even with two themes open. B needs A done and one theme
    // unlocked; C needs A and B done and two unlocked. An empty key means no tutorial is due.
    const std::vector<Case> cases = {
        {{}, 0, a},          {{a}, 0, ""},         {{a}, 1, b},          {{a, b}, 1, ""},
        {{a, b}, 2, c},      {{a, b, c}, 2, ""},   {{}, 2, a},
    };
    for (const Case& k : cases) {
        engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
        // Preferences outlast a case, so the three keys are cleared before the finished ones are
        // marked; otherwise the last case, with nothing done, would still see A, B and C as done.
        for (const std::string& key : {a, b, c}) prefs.DeleteKey(key);
        for (const std::string& key : k.done) prefs.SetInt(key, 1);
        data->Collectibles().clear();
        // Themes from index `unlocked` on are locked: with 1, theme-0 is open and theme-1 locked.
        for (int i = 0; i < 2; ++i)
            data->Collectibles().push_back(ThemeCollectible("theme-" + std::to_string(i), Theme::RickshawRun, i >= k.unlocked));
        // The same homepage is set up again for each case, so a key chosen earlier must be dropped
        // when nothing is due.
        homepage->SetupTutorials();
        EXPECT_EQ(homepage->ChosenTutorialKey(), k.expected) << k.done.size() << " done, " << k.unlocked << " unlocked";
    }
}

}  // namespace
}  // namespace runner
