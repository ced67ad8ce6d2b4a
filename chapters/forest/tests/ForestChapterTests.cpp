// Plays of the Forest chapter object as its template builds it: its one end, whichever of the
// herbs and the countdown comes first, and a chapter without enough places for its herbs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadAccomplishment.h"
#include "chapters/core/tests/TestChapter.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/forest/ForestFX.h"
#include "chapters/forest/ForestGameManager.h"
#include "chapters/forest/ForestGameplay.h"
#include "chapters/forest/ForestGameplayUI.h"
#include "chapters/forest/ForestHerb.h"
#include "chapters/forest/ForestTemplates.h"
#include "chapters/game/tests/ChapterObjectPlay.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "host/log/DeveloperLog.h"

namespace chapters {
namespace {

// Each test gets a fresh fixture; both pointers stay null until Enter has built the chapter, so a
// test calls Enter before it uses them.
class ForestChapter : public ::testing::Test, public test::ChapterObjectPlay {
public:
    ForestGameManager* manager = nullptr;
    ForestGameplay* play = nullptr;

    // The chapter object from its template, signed in and entered; `places` leaves that many
    // candidate places for the herbs. Returns once the search runs (or the intro is over).
    void Enter(int places = -1) {
        SignIn();
        RegisterForestTemplates();
        auto chapter = std::make_shared<TumbraDataCollectible>();
        chapter->Id = "304160a5-b623-4f29-9da1-e8aaa1a08b6b";
        manager = Make<ForestGameManager>(ForestChapterTemplate, chapter);
        ASSERT_NE(manager, nullptr);
        play = manager->ForestGameplayOf();
        ASSERT_NE(play, nullptr);
        // The default of -1 keeps the template's six places. Trimming must come before the chapter
        // is entered, since the herbs are spawned from these places afterwards.
        if (places >= 0) {
            engine::Transform* possible = play->GetTransform()->Find("PossibleHerbs");
            // Takes the last child each time, so with 2 left of six, Place0 and Place1 remain. The
            // destruction has to be immediate: the loop counts the children again on each turn,
            // and a deferred one would not lower the count.
            while (static_cast<int>(possible->ChildCount()) > places)
                engine::DestroyImmediate(possible->GetChild(possible->ChildCount() - 1)->GetSceneObject());
        }
        ChapterObjectPlay::Enter(*manager);
        // Steps until the game is active and its countdown has run for less than a second. The
        // limit of 2700 steps ends the wait when the game does not start.
        for (int i = 0; i < 30 * 90 && !(play->IsGameActive() && play->ForestUI()->TotalSecondsElapsed() < 1); ++i)
            e->Step();
    }

    std::vector<ForestHerb*> Herbs() const {
        std::vector<ForestHerb*> herbs;
        for (engine::Transform* t : play->GetTransform()->Find("SpawnedHerbs")->Children())
            if (auto* herb = t->GetSceneObject()->GetComponent<ForestHerb>()) herbs.push_back(herb);
        return herbs;
    }
};

struct EndCase {
    const char* name;
    int herbs;     // herbs tapped
    double tapAt;  // seconds into the search
    bool won;
};

class ForestChapterEnds : public ForestChapter, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ForestChapterEnds, ThePlayEndsOnceWithTheThirdHerbOrTheCountdownWhicheverComesFirst) {
    const EndCase c = GetParam();
    Enter();
    ASSERT_TRUE(play->IsGameActive());
    std::vector<ForestHerb*> herbs = Herbs();
    ASSERT_EQ(herbs.size(), 3u);
    StepSeconds(c.tapAt);
    for (int i = 0; i < c.herbs; ++i) {
        herbs[static_cast<size_t>(i)]->FlyToCauldron();
        herbs[static_cast<size_t>(i)]->FlyToCauldron();  // a second tap is no second flight
    }
    // Checked with no step in between: a herb counts as flown at take-off, before it lands.
    EXPECT_EQ(play->timesHerbsFlewToCauldron, c.herbs);
    // Long enough for the countdown to run out and the last flight to land, so a second end would
    // show up in the checks below.
    StepSeconds(70);
    // Comparing the whole list checks the number of outros as well as the result: one entry, no
    // more.
    EXPECT_EQ(owner.outros, std::vector<bool>{c.won});
    EXPECT_EQ(owner.sends, 1);
    EXPECT_EQ(play->HerbsCollected(), c.herbs);
    EXPECT_EQ(play->GetData()->GetHealth(), 100);
    if (c.herbs > 0) {
        // The count is kept as text, so three herbs read back as "3".
        const auto* counts = play->GetAccomplishmentPayload()->Accomplishments->Find(play->AccomplishmentId());
        ASSERT_NE(counts, nullptr);
        EXPECT_EQ(*counts->Find("count"), std::to_string(c.herbs));
    }
    const auto state = c.won ? ForestFX::CauldronStates::Win : ForestFX::CauldronStates::Lose;
    const ForestFX::CauldronStateDef& def = manager->forestFX->CauldronStateDefs[static_cast<size_t>(state)];
    EXPECT_EQ(manager->forestFX->CurrentCauldronStateDef().ColorA, def.ColorA);
}

// A flight takes over 2 and at most 3.5 seconds in the herb tests, so herbs tapped at 58.5 land
// after 60.5. That last case still expects a win: herbs already in the air when the countdown ends
// are counted.
INSTANTIATE_TEST_SUITE_P(Forest, ForestChapterEnds,
                         ::testing::Values(EndCase{"three herbs in time", 3, 5, true}, EndCase{"two herbs", 2, 5, false},
                                           EndCase{"the third lands after the countdown", 3, 58.5, true}));

TEST_F(ForestChapter, FewerThanThreePlacesForHerbsSpawnNoneAndSayWhy) {
    // Set before the chapter is entered, because the error is logged on the way in.
    host::DeveloperLog::SetFlagEnableDevErrors(true);
    Enter(2);
    EXPECT_TRUE(Herbs().empty());
    const auto errors = engine::test::LoggedErrors(*e);
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [](const std::string& line) { return line.find("three are needed") != std::string::npos; }),
              errors.end());
}

}  // namespace
}  // namespace chapters
