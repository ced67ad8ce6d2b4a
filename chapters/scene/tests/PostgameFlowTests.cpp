// The chapter game's post-game flow: the order of its screens, the one event that ends each run,
// and what each screen shows of its record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chapters/scene/postgame/CollectibleCollectionFlowUITumbra.h"
#include "chapters/scene/postgame/TumbraPostgameChapterUnlockUI.h"
#include "chapters/scene/postgame/TumbraPostgameGameOverUI.h"
#include "chapters/scene/postgame/TumbraPostgameWeaponUnlockUI.h"
#include "chapters/scene/postgame/TumbraPostgameXPLevelUpUI.h"
#include "chapters/scene/postgame/TumbraSpendablesCollectedSummaryUI.h"
#include "chapters/scene/postgame/TumbraTrainingPostgameNewWeaponUI.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "session/tests/SessionTestSupport.h"

namespace chapters {
namespace {

using Flow = CollectibleCollectionFlowUITumbra;
using LevelUp = TumbraPostgameXPLevelUpUI::TumbraOutroUIDataLevelUp;
using XPEarned = TumbraPostgameXPLevelUpUI::TumbraOutroUIDataXPEarned;
using WeaponUnlock = TumbraPostgameWeaponUnlockUI::TumbraOutroUIDataWeaponUnlockScreen;
using ChapterUnlock = TumbraPostgameChapterUnlockUI::TumbraOutroUIDataChapterUnlockScreen;
using TrainingWeapon = TumbraTrainingPostgameNewWeaponUI::TumbraOutroUIDataTrainingWeaponScreen;
using GameOver = TumbraPostgameGameOverUI::TumbraOutroUIDataGameOver;
using SpendablesEarned = TumbraSpendablesCollectedSummaryUI::TumbraOutroUIDataSpendablesEarnedScreen;

// A record kind that no screen is made for, used to drive the flow into its error path.
struct UnknownRecord : ITumbraOutroUIData {};

std::string Label(const engine::Ref<engine::Text>& text) { return text.Get() ? text.Get()->GetText() : "<none>"; }
// Reads the caption from the button's child named "Text"; the button must have such a child with a
// text component.
std::string ButtonLabel(const engine::Ref<engine::Button>& button) {
    return button.Get()->GetTransform()->Find("Text")->GetSceneObject()->GetComponent<engine::Text>()->GetText();
}
// Calls the click handler directly, so no pointer position or input frame is involved.
void Press(const engine::Ref<engine::Button>& button) { button.Get()->onClick(); }
bool Active(const engine::Ref<engine::Button>& button) { return button.Get()->GetSceneObject()->ActiveSelf(); }

// Builds a flow with all its callbacks wired to one list. Tests compare the entire list, so an
// extra, missing or misplaced event fails them as surely as a wrong one.
struct PostgameFlow : ::testing::Test {
    engine::Engine e{sessiontest::Options()};
    sessiontest::App app;
    Flow* flow = nullptr;
    std::vector<std::string> events;

    PostgameFlow() {
        engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        flow = Flow::Create(canvas->GetTransform());
        flow->Setup();
        // Starts hidden, so that a flow found visible later was shown by ExecuteScreens.
        flow->Hide();
        // Makes a callback that appends its own name and the value it receives, as in
        // "completed:earnedXP". The name is captured by value because the callback outlives this
        // call.
        auto record = [this](const char* name) {
            return [this, name](const std::string& value) { events.push_back(std::string(name) + ":" + value); };
        };
        flow->OnOutroFlowCompleted = record("completed");
        flow->OnReturnToHomepageSelected = record("home");
        flow->OnPlayAgainSelected = record("playAgain");
        flow->OnGoToTrainingSelected = record("training");
        flow->OnKeepTrainingSelected = record("keepTraining");
        flow->OnPlayNowFromTraining = record("playNow");
        flow->OnNextButtonSelected = record("next");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step();
    }
};

// Walks the record kinds through one flow, pressing the button that leaves the sequence. The level
// and experience records share a screen and a button, so only the value, "levelAward" or
// "earnedXP", tells their events apart.
TEST_F(PostgameFlow, EachRecordKindShowsItsScreenAndItsActionEndsTheRunWithItsEvent) {
    struct Case {
        std::function<std::shared_ptr<ITumbraOutroUIData>()> record;
        // Picks the button when the case runs, since the screens belong to the fixture's flow and
        // do not exist when the table is written.
        std::function<engine::Ref<engine::Button>(Flow&)> action;
        std::string event;
    };
    const Case cases[] = {
        {[] { return std::make_shared<SpendablesEarned>(); },
         [](Flow& f) { return f._spendablesUnlockedScreen.Get()->_buttonKeepTraining; }, "keepTraining:earnedTraining"},
        {[] { return std::make_shared<LevelUp>(); }, [](Flow& f) { return f._xpLevelUpUI.Get()->_buttonPlayAgain; },
         "playAgain:levelAward"},
        {[] { return std::make_shared<XPEarned>(); }, [](Flow& f) { return f._xpLevelUpUI.Get()->_buttonPlayAgain; },
         "playAgain:earnedXP"},
        {[] { return std::make_shared<WeaponUnlock>(); },
         [](Flow& f) { return f._weaponUnlockUI.Get()->_buttonTraining; }, "training:unlockedSpendable"},
        {[] { return std::make_shared<TrainingWeapon>(); },
         [](Flow& f) { return f._trainingNewWeaponUI.Get()->_buttonPlayNow; }, "playNow:earnedTraining"},
        {[] { return std::make_shared<GameOver>(); }, [](Flow& f) { return f._gameOverUI.Get()->_buttonPlayAgain; },
         "playAgain:gameOver"},
    };
    for (const Case& c : cases) {
        events.clear();
        flow->AddOutroScreen(c.record());
        flow->ExecuteScreens(true);
        Frames(10);
        // Stops the test here if no screen came up, before a button is pressed.
        ASSERT_NE(flow->CurrentScreen(), nullptr) << c.event;
        EXPECT_TRUE(flow->IsVisible());
        Press(c.action(*flow));
        // A single entry also proves that leaving through an action raises no "completed" event
        // beside it.
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_FALSE(flow->IsVisible());
        EXPECT_EQ(flow->QueuedScreens(), 0u);
    }
}

TEST_F(PostgameFlow, OneScreenReadsBackToHomeAndCompletesWithoutNext) {
    flow->AddOutroScreen(std::make_shared<XPEarned>());
    flow->ExecuteScreens(true);
    Frames(10);
    TumbraPostgameXPLevelUpUI* screen = flow->_xpLevelUpUI.Get();
    EXPECT_TRUE(screen->IsVisible());
    // The only screen in the queue is also the final one, so its button offers the way home
    // instead of "next".
    EXPECT_EQ(ButtonLabel(screen->_buttonNext), "back to home");
    Press(screen->_buttonNext);
    EXPECT_EQ(events, std::vector<std::string>{"completed:earnedXP"});
    EXPECT_FALSE(screen->IsVisible());
}

TEST_F(PostgameFlow, ThreeScreensRaiseNextTwiceWithTheScreensLeftThenComplete) {
    flow->AddOutroScreen(std::make_shared<XPEarned>());
    flow->AddOutroScreen(std::make_shared<WeaponUnlock>());
    flow->AddOutroScreen(std::make_shared<GameOver>());
    // Runs as a loss; the order of screens and the events are still those of the queue.
    flow->ExecuteScreens(false);
    Frames(10);
    EXPECT_EQ(ButtonLabel(flow->_xpLevelUpUI.Get()->_buttonNext), "next");
    Press(flow->_xpLevelUpUI.Get()->_buttonNext);
    Frames(10);
    // The finished screen must be gone before the following one is judged visible.
    EXPECT_FALSE(flow->_xpLevelUpUI.Get()->IsVisible());
    EXPECT_TRUE(flow->_weaponUnlockUI.Get()->IsVisible());
    EXPECT_EQ(ButtonLabel(flow->_weaponUnlockUI.Get()->_buttonNext), "next");
    Press(flow->_weaponUnlockUI.Get()->_buttonNext);
    Frames(10);
    // The last screen has its own button for leaving. Pressing it gives "completed", where the two
    // before it gave "next" with the name of the screen being left.
    Press(flow->_gameOverUI.Get()->_buttonBackToHome);
    EXPECT_EQ(events, (std::vector<std::string>{"next:earnedXP", "next:unlockedSpendable", "completed:gameOver"}));
    EXPECT_FALSE(flow->IsVisible());
}

TEST_F(PostgameFlow, AChapterUnlockLeavesForHomeThenCompletesAndTheNextScreenNeverShows) {
    flow->AddOutroScreen(std::make_shared<ChapterUnlock>());
    // Queued only to be dropped: leaving the chapter unlock ends the run although a screen is
    // still waiting.
    flow->AddOutroScreen(std::make_shared<XPEarned>());
    flow->ExecuteScreens(true);
    Frames(10);
    EXPECT_TRUE(flow->_chapterUnlockUI.Get()->IsVisible());
    Press(flow->_chapterUnlockUI.Get()->_buttonNext);
    Frames(10);
    // One press raises two events, and their order matters: home first, then completion, both with
    // the chapter unlock's value.
    EXPECT_EQ(events, (std::vector<std::string>{"home:unlockedChapter", "completed:unlockedChapter"}));
    EXPECT_FALSE(flow->_xpLevelUpUI.Get()->IsVisible());
    EXPECT_FALSE(flow->IsVisible());
}

TEST_F(PostgameFlow, AnEmptyQueueOrAnUnknownRecordCompletesAtOnce) {
    flow->ExecuteScreens(true);
    // No frame has been stepped, so completion is raised inside ExecuteScreens itself. The value
    // is empty because no screen was shown.
    EXPECT_EQ(events, std::vector<std::string>{"completed:"});
    EXPECT_FALSE(flow->IsVisible());

    events.clear();
    flow->AddOutroScreen(std::make_shared<UnknownRecord>());
    flow->ExecuteScreens(true);
    EXPECT_EQ(events, std::vector<std::string>{"completed:"});
    // The list covers both runs of this test, so its single entry also shows that the empty queue
    // logged no error.
    EXPECT_EQ(engine::test::LoggedErrors(e),
              std::vector<std::string>{"An error has occurred in the Tumbra outro screen sequence."});
    EXPECT_FALSE(flow->IsVisible());
}

TEST_F(PostgameFlow, TheFlowRunsAgainAfterItFinished) {
    flow->AddOutroScreen(std::make_shared<GameOver>());
    flow->ExecuteScreens(false);
    // Pressed without stepping a frame: the button already works as soon as ExecuteScreens
    // returns.
    Press(flow->_gameOverUI.Get()->_buttonBackToHome);
    flow->AddOutroScreen(std::make_shared<LevelUp>());
    flow->ExecuteScreens(true);
    Frames(10);
    Press(flow->_xpLevelUpUI.Get()->_buttonNext);
    // The second run reports only its own screen, so nothing of the first is left in the queue.
    EXPECT_EQ(events, (std::vector<std::string>{"completed:gameOver", "completed:levelAward"}));
}

// Feeds the screen directly, bypassing the flow, so the win and final flags can be chosen freely.
// The same screen takes three activations, which also shows that each replaces what the last one
// left.
TEST_F(PostgameFlow, TheExperienceScreenShowsALevelOrTheWayToTheNext) {
    TumbraPostgameXPLevelUpUI* screen = flow->_xpLevelUpUI.Get();
    auto earned = std::make_shared<XPEarned>();
    earned->XPGained = 40;
    earned->XPRemainingToLevelUp = 60;
    earned->CurrentLevel = 3;
    earned->PercentToNextLevel = 0.4f;
    screen->ActivateScreen(earned, true, false);
    EXPECT_EQ(Label(screen->_textTitle), "great job!");
    EXPECT_EQ(Label(screen->_textSubtitle), "+40 xp");
    EXPECT_EQ(Label(screen->_textCircleInnerTop), "60 xp");
    // The level to reach is CurrentLevel + 1, here 3 + 1.
    EXPECT_EQ(Label(screen->_textCircleInnerLower), "until level 4");
    EXPECT_EQ(Label(screen->_textLowerBar), "currently at level 3");
    EXPECT_TRUE(screen->_objectXPGained.Get()->ActiveSelf());
    EXPECT_FALSE(screen->_objectLevelUp.Get()->ActiveSelf());
    EXPECT_FALSE(screen->_textMastery.Get()->GetSceneObject()->ActiveSelf());

    // Only the win flag differs from the first activation, so the changed title comes from that
    // flag alone.
    screen->ActivateScreen(earned, false, false);
    EXPECT_EQ(Label(screen->_textTitle), "game over!");

    auto level = std::make_shared<LevelUp>();
    level->XPGained = 25;
    level->NewLevel = 2;
    level->ChapterName = "Bridge";
    level->ChapterSprite = std::make_shared<engine::Texture2D>(2, 2);
    // Passing true as the last argument marks the final screen, which is why the button below
    // reads "back to home".
    screen->ActivateScreen(level, true, true);
    EXPECT_EQ(Label(screen->_textTitle), "congratulations!");
    EXPECT_EQ(Label(screen->_textMastery), "Bridge mastery");
    EXPECT_EQ(Label(screen->_textSubtitle), "level 2");
    EXPECT_EQ(Label(screen->_textLowerBar), "you earned +25 xp");
    EXPECT_TRUE(screen->_objectLevelUp.Get()->ActiveSelf());
    EXPECT_FALSE(screen->_objectXPGained.Get()->ActiveSelf());
    EXPECT_EQ(ButtonLabel(screen->_buttonNext), "back to home");
}

TEST_F(PostgameFlow, TheSpendablesSummaryNamesItsEntriesAndShowsAnIconEach) {
    TumbraSpendablesCollectedSummaryUI* screen = flow->_spendablesUnlockedScreen.Get();
    // Counts the icons whose own active flag is set, whichever slots they are in.
    auto activeIcons = [screen] {
        int n = 0;
        for (const auto& icon : screen->_icons) n += icon.Get()->ActiveSelf() ? 1 : 0;
        return n;
    };
    struct Case {
        std::vector<std::string> names;
        std::string text;
        int icons;
    };
    // The order matters: the empty summary follows one with an icon, so it gets 0 only if the old
    // icon is cleared. The last case has four names for three icons, so the text lists all four
    // while the row stops at IconCount.
    const Case cases[] = {
        {{"Fireball"}, "Fireball", 1},
        {{}, "", 0},
        {{"Fireball", "Iceball", "Shield", "Lens"}, "Fireball, Iceball, Shield, Lens",
         TumbraSpendablesCollectedSummaryUI::IconCount},
    };
    for (const Case& c : cases) {
        auto record = std::make_shared<SpendablesEarned>();
        for (const std::string& name : c.names) record->SpendablesCollected.Insert(name, std::make_shared<engine::Texture2D>(2, 2));
        // Set for the one-entry case alone, so across the cases the button is seen to go on, off
        // and stay off.
        record->DoShowKeepGoingButton = c.names.size() == 1;
        screen->ActivateScreen(record, true, false);
        EXPECT_EQ(Label(screen->_textRewards), c.text);
        EXPECT_EQ(activeIcons(), c.icons) << c.text;
        EXPECT_EQ(Active(screen->_buttonKeepTraining), c.names.size() == 1);
    }
}

TEST_F(PostgameFlow, TheOtherScreensShowTheirRecords) {
    auto over = std::make_shared<GameOver>();
    over->IsPreviewMode = true;
    flow->_gameOverUI.Get()->ActivateScreen(over, false, true);
    EXPECT_FALSE(Active(flow->_gameOverUI.Get()->_buttonPlayAgain));
    // The same record with the mode switched off must bring the button back, so the screen sets
    // its state both ways and does not only hide it.
    over->IsPreviewMode = false;
    flow->_gameOverUI.Get()->ActivateScreen(over, false, true);
    EXPECT_TRUE(Active(flow->_gameOverUI.Get()->_buttonPlayAgain));
    // Its title is the scene's label in the current language.
    engine::Transform* title = flow->_gameOverUI.Get()->GetTransform()->Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetSceneObject()->GetComponent<engine::Text>()->GetText(), "game over!");

    auto training = std::make_shared<TrainingWeapon>();
    training->ChapterName = "Forest";
    training->LevelNumber = "3";
    training->NewWeaponName = "bow";
    // The fields fill the prompt in the order chapter, level, weapon, whatever order they were
    // assigned in above.
    flow->_trainingNewWeaponUI.Get()->ActivateScreen(training, true, true);
    EXPECT_EQ(Label(flow->_trainingNewWeaponUI.Get()->_textPlayPrompt), "play Forest 3 to user your bow");

    auto weapon = std::make_shared<WeaponUnlock>();
    weapon->Name = "Iceball";
    weapon->Description = "freezes demons";
    weapon->Color = {0, 0.5f, 1, 1};
    TumbraPostgameWeaponUnlockUI* unlock = flow->_weaponUnlockUI.Get();
    unlock->ActivateScreen(weapon, true, true);
    EXPECT_EQ(Label(unlock->_textName), "Iceball");
    // The record's colour has to reach both the name and the backgrounds; the first background
    // stands for the rest.
    EXPECT_EQ(unlock->_textName.Get()->GetColor(), weapon->Color);
    EXPECT_EQ(Label(unlock->_textDescription), "freezes demons");
    EXPECT_EQ(unlock->_colorBackgrounds[0].Get()->GetColor(), weapon->Color);
    EXPECT_EQ(ButtonLabel(unlock->_buttonNext), "back to home");

    // A record of another kind shows nothing.
    unlock->Hide();
    unlock->ActivateScreen(over, true, true);
    EXPECT_FALSE(unlock->IsVisible());
}

}  // namespace
}  // namespace chapters
