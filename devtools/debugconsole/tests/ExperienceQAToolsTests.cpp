// The experience page: the chapter list from the chapter game's content, the override it sends
// to the loopback backend and hands to the player data, and the level-up tutorial keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/data/TumbraUserGameDataManager.h"
#include "core/testing/FakeGameDataManager.h"
#include "devtools/debugconsole/ExperienceQATools.h"
#include "devtools/debugconsole/tests/PageTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/services/Prefs.h"

namespace devtools::test {
namespace {

using engine::LogType;

// The full warning text, compared exactly, so a change of wording in the page has to be repeated
// here.
constexpr const char* kNoChapters = "ExperienceQATools: no chapter collectibles loaded, nothing to select";

// Adds chapter content and a record of property notifications to the common page fixture. A test
// fills the content through Chapters first and then asks Page for a page, whose notifications all
// land in changed.
class ExperienceQAToolsTest : public PageTest {
protected:
    chapters::TumbraDataManager* game = nullptr;
    std::vector<std::string> changed;

    // The chapter game's content with one collectible per display text ("id0", "id1", ...).
    void Chapters(const std::vector<std::string>& names) {
        // The manager is made on the first call only, so a test that never calls Chapters runs
        // without one. Later calls replace the content of the same manager, which lets a test
        // change the list under a page that already exists.
        if (!game) {
            game = engine::SceneObject::Create("TumbraDataManager")->AddComponent<chapters::TumbraDataManager>();
            appData->SetGameDataManager(game);
        }
        game->Collectibles().clear();
        for (size_t i = 0; i < names.size(); ++i) {
            auto c = std::make_shared<chapters::TumbraDataCollectible>();
            c->Id = "id" + std::to_string(i);
            c->DisplayName = host::LocKeyLookup("", names[i]);
            game->Collectibles().push_back(c);
        }
    }
    std::shared_ptr<ExperienceQATools> Page() {
        auto page = std::make_shared<ExperienceQATools>();
        // Attached after construction, so changed records what later calls do and nothing the
        // constructor may report.
        page->PropertyChanged += [this](const std::string& name) { changed.push_back(name); };
        return page;
    }
};

TEST_F(ExperienceQAToolsTest, WithoutChapterDataTheListIsEmptyAndTheOperationsOnlyWarn) {
    struct Case {
        const char* what;
        bool otherGame;  // a game data manager that is not the chapter game's
        std::vector<std::string> chapters;
    };
    // The order matters, because the cases share one fixture: the first needs appData before any
    // manager was set, the second installs the chapter manager with an empty list, and the third
    // replaces it with a manager of another type.
    const Case cases[] = {{"no data manager", false, {}}, {"no chapters", false, {}}, {"another game", true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the warnings of the previous case, so that the count below is for this case alone.
        e.Log().ClearRecent();
        if (c.otherGame)
            appData->SetGameDataManager(engine::SceneObject::Create("Game")->AddComponent<core::FakeGameDataManager>());
        else if (std::string(c.what) == "no chapters")
            Chapters(c.chapters);
        auto page = Page();
        EXPECT_TRUE(page->Collectibles().empty());
        EXPECT_EQ(page->ChapterName(), "");
        page->Back();
        page->Next();
        page->ApplyExperience();
        page->SetLevelUpTutorialFlag();
        page->RefreshChapters();
        // Five operations are called but exactly four warnings are expected, so at least one of
        // the calls has to stay quiet when there are no chapters.
        EXPECT_EQ(Logged(LogType::Warning), std::vector<std::string>(4, kNoChapters));
    }
    // Requests need engine frames to get through. After twenty of them a count of zero means that
    // nothing was sent, not that something is still on its way.
    for (int i = 0; i < 20; ++i) e.Step();
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_TRUE(changed.empty());
}

TEST_F(ExperienceQAToolsTest, SteppingWrapsRebuildsTheListAndNotifies) {
    Chapters({"kingdom", "bridge", "forest"});
    auto page = Page();
    EXPECT_EQ(page->ChapterName(), "kingdom");
    EXPECT_EQ(page->Level(), 1);
    // From index 0 of three chapters a step back wraps to index 2, and the step forward after it
    // wraps to 0 again.
    page->Back();
    EXPECT_EQ(page->ChapterName(), "forest");
    EXPECT_EQ(page->ChapterIndex(), 2);
    page->Next();
    EXPECT_EQ(page->ChapterName(), "kingdom");
    // One notification for each of the two steps, wrapping included.
    EXPECT_EQ(changed, (std::vector<std::string>{"ChapterName", "ChapterName"}));

    // The list is read again on every step, and the selection brought back into range.
    page->Back();
    Chapters({"training", "golden circle"});
    page->Next();  // index 2 becomes 0, then steps to 1
    EXPECT_EQ(page->ChapterName(), "golden circle");
}

TEST_F(ExperienceQAToolsTest, ApplySendsTheLevelFromZeroAndHandsTheAnswerToThePlayerData) {
    Chapters({"kingdom", "bridge"});
    auto* user = appData->SetupUserGameDataManager<chapters::TumbraUserGameDataManager>();
    chapters::TumbraUserGameDataManager::ExperienceTable experience;
    // Gives the player an entry for id1 before the request; the check at the end looks for the
    // level that the answer puts there.
    experience["id1"] = backend::PayloadExperienceInfo{};
    user->SetExperience(experience);
    // The answer carries two different levels, 2 at the top and 4 for id1, so a mix-up between the
    // overall and the chapter experience would show.
    backend.Json("PATCH", "^/games/[^/]+/level", 200,
                 R"({"level":2,"relative_current_xp":50,"relative_next_level_xp":150,)"
                 R"("chapters":{"id1":{"level":4,"relative_current_xp":7,"relative_next_level_xp":90}}})");

    auto page = Page();
    // Selects "bridge", whose id is "id1". The level stays at its starting value of 1.
    page->Next();
    page->SetPercentXP(0.5f);
    page->ApplyExperience();
    // The log shows the level as the page does, from one, and names the chapter by its display
    // text, while the request uses the id.
    EXPECT_TRUE(Logged(LogType::Log, "ApplyExperience(1, 0.5, bridge)"));
    // The answer arrives over several frames, so the engine has to be stepped before the recorded
    // request and the player data are looked at. The answer's level 2 counts from zero and is
    // logged as [3].
    ASSERT_TRUE(StepUntilLogged(LogType::Log, "Request successful: [3] 50 / 150"));
    auto sent = backend.Requests("PATCH", std::string("/games/") + kSelectedGame + "/level");
    ASSERT_EQ(sent.size(), 1u);
    // Page level 1 goes out as 0. The progress of 0.5 is exact in binary, so comparing the JSON
    // for equality is sound.
    EXPECT_EQ(Body(sent[0]), nlohmann::json::parse(R"({"level":0,"progress":0.5,"collectible_id":"id1"})"));
    EXPECT_EQ(sent[0].Header("Authorization"), std::string("Bearer ") + kAppToken);
    // The chapter's own level 4 is stored, not the overall level 2.
    EXPECT_EQ(user->Experience()->Find("id1")->level, 4);
}

TEST_F(ExperienceQAToolsTest, AnAnswerWithoutTheChapterPlayerDataIsLoggedAndNotApplied) {
    Chapters({"kingdom"});
    auto page = Page();
    page->SetLevel(7);
    page->ApplyExperience();
    // No answer is set up in this test; the one already provided by the fixture's backend has
    // level 2 and 50 of 150. The request itself succeeds, and only handing over the result is
    // skipped.
    ASSERT_TRUE(StepUntilLogged(LogType::Log, "Request successful: [3] 50 / 150"));
    // Level 7 on the page is sent as 6.
    EXPECT_EQ(Body(backend.Requests().at(0))["level"], 6);
    EXPECT_TRUE(StepUntilLogged(
        LogType::Warning, "ExperienceQATools: no chapter game player data manager, the new experience is not applied"));
}

TEST_F(ExperienceQAToolsTest, WithoutASelectedGameOrOnAnErrorTheOverrideFails) {
    Chapters({"kingdom"});
    appData->SetGameIdSelected("");
    // No handle to the page is kept, so the error has to be logged without the caller holding on
    // to it.
    Page()->ApplyExperience();
    EXPECT_TRUE(StepUntilLogged(LogType::Error, "XP Request failed."));
    // With no game selected the override fails before anything is sent.
    EXPECT_EQ(backend.RequestCount(), 0u);

    // Both halves wait for the same error text. Without clearing, the first message would satisfy
    // the second wait.
    e.Log().ClearRecent();
    appData->SetGameIdSelected(kSelectedGame);
    backend.SetFault("PATCH", "^/games/[^/]+/level", tools::Fault::Status(500));
    Page()->ApplyExperience();
    EXPECT_TRUE(StepUntilLogged(LogType::Error, "XP Request failed."));
}

TEST_F(ExperienceQAToolsTest, TheTutorialFlagIsStoredForTheChapterWithExactlyThatName) {
    struct Case {
        const char* name;
        const char* manager;  // none: no key is written
    };
    // The last two names differ from "kingdom" by a capital letter and by a trailing space. They
    // must write no key, which pins the match as case-sensitive and untrimmed.
    const Case cases[] = {{"kingdom", "KingdomGameManager"},   {"golden circle", "GoldenCircleGameManager"},
                          {"bridge", "BridgeGameManager"},     {"forest", "ForestGameManager"},
                          {"training", "TrainingGameManager"}, {"Kingdom", nullptr},
                          {"kingdom ", nullptr}};
    const char* managers[] = {"KingdomGameManager", "GoldenCircleGameManager", "BridgeGameManager",
                              "ForestGameManager", "TrainingGameManager"};
    engine::Prefs& prefs = e.GetPrefs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys left by the previous case would otherwise count as written by this one.
        prefs.DeleteAll();
        Chapters({c.name});
        auto page = Page();
        page->SetLevel(3);
        page->SetLevelUpTutorialFlag();
        // Looks at all five keys in every case, so a key written for the wrong chapter fails as
        // well as a missing one.
        for (const char* manager : managers) {
            const std::string key = std::string("ShowLevelUpTutorial_tester_") + manager;
            // The null test has to come first, since building a std::string from a null pointer is
            // undefined.
            const bool expected = c.manager && std::string(c.manager) == manager;
            EXPECT_EQ(prefs.HasKey(key), expected) << key;
            if (expected) {
                // The level is stored as text and counted from zero: level 3 becomes "2".
                EXPECT_EQ(prefs.GetString(key), "2");
            }
        }
    }
}

}  // namespace
}  // namespace devtools::test
