// The chapter intro and outro panels: the steps between their fades and the outro's experience step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadExperienceInfo.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "chapters/core/NiraLocationGameIntroUI.h"
#include "chapters/core/NiraLocationGameOutroUI.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "location/ui/tests/LocationPanelsSupport.h"
#include "meta/ui/ExperienceUI.h"

namespace chapters {
namespace {

// An experience panel that records the gains it is given and finishes at once.
class RecordingExperience : public meta::ExperienceUI {
public:
    // Holds one entry for each call, so an empty list means that the outro never asked for an
    // animation.
    std::vector<int> gains;
    void ShowXPGained(const backend::PayloadExperienceInfo& xpGain, engine::Delegate<void()> done) override {
        gains.push_back(xpGain.gained);
        // The delegate may be empty, hence the check. Calling it inside the same call lets the
        // outro's experience step end without waiting for frames.
        if (done) done();
    }
};

// An outro that notes its steps.
class StepsOutro : public NiraLocationGameOutroUI {
public:
    // Names are noted in call order. Each override notes its name before it calls the base method,
    // because the base call may already lead on to the next step.
    std::vector<std::string> steps;

protected:
    void ShowSpendablesReceived() override {
        steps.push_back("spendables");
        NiraLocationGameOutroUI::ShowSpendablesReceived();
    }
    void ShowBadges() override {
        steps.push_back("badges");
        NiraLocationGameOutroUI::ShowBadges();
    }
    void ShowExperience() override {
        steps.push_back("experience");
        NiraLocationGameOutroUI::ShowExperience();
    }
    void PlayOutroVideo() override {
        steps.push_back("video");
        NiraLocationGameOutroUI::PlayOutroVideo();
    }
};

// The override leaves out the base call, so nothing ends the video step by itself. The test has to
// end it through DoIntroVideoDone.
class HeldIntro : public NiraLocationGameIntroUI {
public:
    bool videoStarted = false;

protected:
    // A video that ends when told.
    void PlayIntroVideo() override { videoStarted = true; }
};

// Members are built in the order they are declared, so the engine exists before the app and the
// chapter, and outlives both.
struct ChapterPanels : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    location::test::LocationApp app;
    std::shared_ptr<TumbraDataCollectible> chapter = std::make_shared<TumbraDataCollectible>();

    ChapterPanels() {
        app.Install();
        chapter->Id = "bridge";
    }
    // A destructor body runs before the members are destroyed, so the app controller is cleared
    // while the app still exists.
    ~ChapterPanels() override { backend::BackendServices::SetAppController(nullptr); }

    // Presents the panel and steps until its completion; false when it never completes.
    bool Present(location::LocationGameUI& panel) {
        bool done = false;
        panel.Present([&done] { done = true; });
        return engine::test::StepUntil(e, [&done] { return done; }, 300);
    }
    // Builds an answer with an experience entry for one chapter id. Its spendables stay unset,
    // which is why the table test expects no "spendables" step.
    static std::shared_ptr<backend::PayloadTransactionCollectible> Answer(const std::string& chapterId, int gained,
                                                                          int current, int next) {
        auto answer = std::make_shared<backend::PayloadTransactionCollectible>();
        backend::PayloadExperienceInfo entry;
        entry.gained = gained;
        entry.currentXP = current;
        entry.nextLevelXP = next;
        answer->experience.emplace().chapters.Insert(chapterId, entry);
        return answer;
    }
};

// A level-up needs a gain above 0, a next level above 0 and enough points for it. 120 of 100
// counts and 60 of 100 does not. With a next level of 0 the gain of 40 is still animated, but no
// level-up is noted.
TEST_F(ChapterPanels, TheOutrosExperienceStepAnimatesOnlyAGainAndNotesALevelUp) {
    struct Case {
        std::string name;
        bool signedIn;
        std::shared_ptr<backend::PayloadTransactionCollectible> answer;
        std::vector<int> animated;
        bool leveledUp;
    };
    const Case cases[] = {
        {"gained 40, 120 of 100", true, Answer("bridge", 40, 120, 100), {40}, true},
        {"gained 40, 60 of 100", true, Answer("bridge", 40, 60, 100), {40}, false},
        {"gained 0", true, Answer("bridge", 0, 120, 100), {}, false},
        {"top of the ladder", true, Answer("bridge", 40, 120, 0), {40}, false},
        {"another chapter", true, Answer("forest", 40, 120, 100), {}, false},
        {"no answer", true, nullptr, {}, false},
        {"guest", false, Answer("bridge", 40, 120, 100), {}, false},
    };
    for (const Case& c : cases) {
        app.SignIn(c.signedIn);
        // New panels for each case, so steps and gains start empty and no level-up flag carries
        // over.
        auto* outro = app.MakePanel<StepsOutro>("Outro");
        auto* experience = app.MakePanel<RecordingExperience>("Experience");
        outro->uiExperience = experience;
        outro->Setup();
        outro->SetCollectible(chapter);
        outro->SetOutroData(c.answer);
        ASSERT_TRUE(Present(*outro)) << c.name;
        EXPECT_EQ(experience->gains, c.animated) << c.name;
        EXPECT_EQ(outro->LeveledUp(), c.leveledUp) << c.name;
        const std::vector<std::string> signedInSteps{"badges", "experience", "video"};
        // A guest goes straight to the video, even with a gain in the answer. A signed-in player
        // passes through badges and experience even when there is no answer at all.
        EXPECT_EQ(outro->steps, c.signedIn ? signedInSteps : std::vector<std::string>{"video"}) << c.name;
        // The experience panel gets the chapter as its context in each case, including those that
        // animate nothing.
        EXPECT_EQ(experience->Context(), chapter);
    }
}

// uiExperience is left unset here. The experience step must still run on to the video and note the
// level-up, since the flag does not depend on the animation.
TEST_F(ChapterPanels, ReceivedSpendablesComeFirstAndNoExperiencePanelEndsTheStepWithTheFlag) {
    app.SignIn(true);
    auto* outro = app.MakePanel<StepsOutro>("Outro");
    outro->Setup();
    outro->SetCollectible(chapter);
    auto answer = Answer("bridge", 40, 120, 100);
    answer->spendablesReceived.emplace().Set("fireball", 2);
    outro->SetOutroData(answer);
    ASSERT_TRUE(Present(*outro));
    EXPECT_EQ(outro->steps, (std::vector<std::string>{"spendables", "badges", "experience", "video"}));
    EXPECT_TRUE(outro->LeveledUp());

    // A collectible of another kind: no chapter, no experience.
    outro->SetCollectible(std::make_shared<session::DataCollectible>());
    // The setter does not keep the earlier chapter when it is given another kind of collectible;
    // the getter then gives null.
    EXPECT_EQ(outro->Collectible(), nullptr);
    ASSERT_TRUE(Present(*outro));
    // The old answer is still set and would give a level-up for "bridge". The flag from the first
    // presentation must be cleared when no chapter matches.
    EXPECT_FALSE(outro->LeveledUp());
}

TEST_F(ChapterPanels, TheIntroWaitsForItsVideoStepAndOnlyAnIntroVideoEndsIt) {
    auto* intro = app.MakePanel<HeldIntro>("Intro");
    intro->Setup();
    intro->SetCollectible(chapter);
    EXPECT_EQ(intro->Collectible(), chapter);
    bool done = false;
    intro->Present([&done] { done = true; });
    engine::test::StepUntil(e, [intro] { return intro->videoStarted; }, 100);
    ASSERT_TRUE(intro->videoStarted);
    // The name passed in must match the intro's own. Thirty more steps give a wrongly accepted
    // call time to complete the panel.
    intro->DoIntroVideoDone("Outro");
    e.Step(30);
    EXPECT_FALSE(done);
    intro->DoIntroVideoDone("Intro");
    EXPECT_TRUE(engine::test::StepUntil(e, [&done] { return done; }, 100));

    // Without a held video, and without a collectible, the intro completes by itself.
    auto* plain = app.MakePanel<NiraLocationGameIntroUI>("PlainIntro");
    plain->Setup();
    EXPECT_TRUE(Present(*plain));
}

}  // namespace
}  // namespace chapters
