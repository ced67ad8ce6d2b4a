/*
 * Runs the post-game flow test component from its asset list to the end of the flow. A fixture
 * creates the engine and the component, shows the flow and presses through its screens, and reads
 * the log to learn which callbacks fired. Because log lines stand for events here, cases that
 * count them over several passes clear the log first. The last case uses the registered scene in
 * place of the fixture's own component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chapters/scene/postgame/CollectibleCollectionFlowUITumbra.h"
#include "chapters/scene/postgame/TumbraOutroScreenUI.h"
#include "chapters/scene/postgame/TumbraPostgameXPLevelUpUI.h"
#include "chapters/scene/postgame/TumbraSpendablesCollectedSummaryUI.h"
#include "devtools/tests/TumbraPostgameFlowUITest.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using chapters::CollectibleCollectionFlowUITumbra;
using chapters::ITumbraOutroUIScreen;
using devtools::TumbraPostgameFlowUITest;

// An asset of a kind the test does not know.
class UnknownOutroData : public devtools::TumbraOutroData {};

// The name matters for assets that get skipped, since the warning quotes it.
template <class T>
std::shared_ptr<T> OutroAsset(const std::string& name) {
    auto asset = std::make_shared<T>();
    asset->name = name;
    return asset;
}

// `e` is declared before `test`, so the engine exists by the time the constructor body registers
// the scene and creates objects in it.
struct PostgameFlowTest : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    TumbraPostgameFlowUITest* test = nullptr;

    PostgameFlowTest() {
        TumbraPostgameFlowUITest::Register();
        test = engine::SceneObject::Create("Test")->AddComponent<TumbraPostgameFlowUITest>();
    }

    // Counts lines equal to the whole message, whatever their log type; a longer line that merely
    // contains the text does not count.
    int Logged(const std::string& line) {
        int n = 0;
        for (const auto& [type, message] : e.Log().Recent())
            if (message == line) ++n;
        return n;
    }

    // Shows the flow and presses each screen's advance button until the flow ends; the screens
    // in the order they came.
    std::vector<ITumbraOutroUIScreen*> Run() {
        test->Show();
        e.Step();
        std::vector<ITumbraOutroUIScreen*> screens;
        CollectibleCollectionFlowUITumbra* flow = test->collectionFlow.Get();
        // Ends when the flow has no current screen, and after ten rounds at the latest, so a flow
        // that never finishes fails the test instead of hanging it.
        for (int guard = 0; flow && flow->CurrentScreen() && guard < 10; ++guard) {
            ITumbraOutroUIScreen* screen = flow->CurrentScreen();
            if (!screens.empty() && screens.back() == screen && Logged("OnOutroFinished")) break;
            screens.push_back(screen);
            // The advance callback is reached through TumbraOutroScreenUI, not the interface,
            // hence the cast. A screen of another type, or one without a handler, is still
            // recorded before the walk stops.
            auto* ui = dynamic_cast<chapters::TumbraOutroScreenUI*>(screen);
            if (!ui || !ui->OnScreenAdvanceButtonSelected) break;
            ui->OnScreenAdvanceButtonSelected();
            e.Step();
            if (Logged("OnOutroFinished")) break;
        }
        return screens;
    }
};

// No frame is stepped here: the finish line must already be logged when Show returns. The flow
// object is made even for an empty list, but stays hidden.
TEST_F(PostgameFlowTest, AnEmptyListRunsNoScreenAndFinishesAtOnce) {
    test->Show();
    EXPECT_EQ(Logged("OnOutroFinished"), 1);
    ASSERT_TRUE(test->collectionFlow);
    EXPECT_FALSE(test->collectionFlow->IsVisible());
}

// Four assets give three screens: "Mystery" has no matching screen and is passed over without
// ending the flow or shifting the order of the others.
TEST_F(PostgameFlowTest, TheScreensFollowTheListWonOrLostAndAnUnknownKindIsSkipped) {
    auto xp = OutroAsset<devtools::TumbraOutroTestDataXP>("XP");
    xp->Parameters.XPGained = 40;
    auto chapter = OutroAsset<devtools::TumbraOutroTestDataChapterUnlocked>("Chapter");
    chapter->Parameters.Name = "Forest";
    auto weapon = OutroAsset<devtools::TumbraOutroTestDataWeaponUnlocked>("Weapon");
    weapon->Parameters.Name = "Lightning";
    test->parameters = {xp, OutroAsset<UnknownOutroData>("Mystery"), chapter, weapon};

    std::vector<std::string> titles;
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        // Without this the second pass would start with the first one's finish line in the log,
        // and Run would stop after a single screen. The counts of one finish line and one warning
        // per pass depend on it too.
        e.Log().ClearRecent();
        test->didWin = won;
        const std::vector<ITumbraOutroUIScreen*> screens = Run();
        CollectibleCollectionFlowUITumbra* flow = test->collectionFlow.Get();
        ASSERT_NE(flow, nullptr);
        // Read after Run, so the pointers belong to the flow that this pass used. The comparison
        // is by identity, not by screen type.
        const std::vector<ITumbraOutroUIScreen*> expected{
            flow->_xpLevelUpUI.Get(), flow->_chapterUnlockUI.Get(), flow->_weaponUnlockUI.Get()};
        EXPECT_EQ(screens, expected);
        EXPECT_EQ(Logged("OnOutroFinished"), 1);
        EXPECT_EQ(engine::test::LoggedWarnings(e),
                  (std::vector<std::string>{
                      "TumbraPostgameFlowUITest: skipped the asset \"Mystery\", which describes "
                      "no post-game screen"}));
        // Copied as text at the end of each pass, so titles[0] keeps the win title while the loss
        // pass sets its own.
        titles.push_back(flow->_xpLevelUpUI->_textTitle->GetText());
    }
    // The same screens; the loss shows the experience screen under its game-over title.
    EXPECT_NE(titles[0], titles[1]);
}

TEST_F(PostgameFlowTest, EachChoiceOfTheFlowLogsItsOwnLine) {
    test->Show();
    CollectibleCollectionFlowUITumbra* flow = test->collectionFlow.Get();
    ASSERT_NE(flow, nullptr);
    // `event` is a pointer to a member of the flow, so one loop can pick a different callback for
    // each row and call it directly, with no screen involved.
    struct Case {
        CollectibleCollectionFlowUITumbra::ScreenEvent CollectibleCollectionFlowUITumbra::*event;
        const char* line;
    };
    using F = CollectibleCollectionFlowUITumbra;
    const Case cases[] = {
        {&F::OnOutroFlowCompleted, "OnOutroFinished"},
        {&F::OnReturnToHomepageSelected, "ReturnToHomepage"},
        {&F::OnPlayAgainSelected, "PlayAgain"},
        {&F::OnGoToTrainingSelected, "GoToTraining"},
        {&F::OnPlayNowFromTraining, "PlayNowFromTraining"},
        {&F::OnKeepTrainingSelected, "KeepTraining"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Show ran with an empty list and has already logged "OnOutroFinished"; uncleared, the
        // first row would count two. Clearing also lets the size check prove that an event logs
        // its own line and nothing else.
        e.Log().ClearRecent();
        (flow->*c.event)("screen");
        EXPECT_EQ(Logged(c.line), 1);
        EXPECT_EQ(e.Log().Recent().size(), 1u);
    }
}

TEST_F(PostgameFlowTest, EachKindGivesItsScreenRecordWithItsFields) {
    auto summary = OutroAsset<devtools::TumbraPostgameTrainingSummaryFlowUITestParameters>("Summary");
    summary->ItemNames = {"Arrow", "Shield"};
    // Deliberately shorter than the names: two names with one null icon must still give two
    // entries, so a missing icon drops no item.
    summary->ItemIcons = {nullptr};
    auto record = TumbraPostgameFlowUITest::GetData(summary.get());
    auto* earned =
        dynamic_cast<chapters::TumbraSpendablesCollectedSummaryUI::TumbraOutroUIDataSpendablesEarnedScreen*>(
            record.get());
    ASSERT_NE(earned, nullptr);
    EXPECT_EQ(earned->SpendablesCollected.Size(), 2u);
    EXPECT_EQ(earned->SpendablesCollected.begin()->first, "Arrow");
    EXPECT_FALSE(earned->DoShowKeepGoingButton);

    auto levelUp = OutroAsset<devtools::TumbraOutroTestDataLevelUp>("LevelUp");
    levelUp->Parameters.NewLevel = 4;
    levelUp->Parameters.ChapterName = "Kingdom";
    auto upRecord = TumbraPostgameFlowUITest::GetData(levelUp.get());
    auto* up = dynamic_cast<chapters::TumbraPostgameXPLevelUpUI::TumbraOutroUIDataLevelUp*>(upRecord.get());
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->NewLevel, 4);
    EXPECT_EQ(up->ChapterName, "Kingdom");

    // A null asset and an unknown kind both give a null record; neither throws.
    EXPECT_EQ(TumbraPostgameFlowUITest::GetData(nullptr), nullptr);
    UnknownOutroData unknown;
    EXPECT_EQ(TumbraPostgameFlowUITest::GetData(&unknown), nullptr);
}

}  // namespace

namespace {

TEST_F(PostgameFlowTest, TheScenesShowButtonPlaysItsSixScreensFromTheSummaryOn) {
    engine::Engine::Current().Scenes().LoadScene(TumbraPostgameFlowUITest::SceneName);
    e.Step();
    engine::SceneObject* show = engine::SceneObject::Find("TumbraPostgameFlowUITest/Show");
    ASSERT_NE(show, nullptr);
    // The button sits below the test object, so the component is found by going up from it. This
    // is the scene's own component, not the fixture's `test`.
    auto* sceneTest = show->GetComponentInParent<TumbraPostgameFlowUITest>();
    ASSERT_NE(sceneTest, nullptr);
    EXPECT_EQ(sceneTest->parameters.size(), 6u);
    // Calls the click handler directly. No frame is stepped afterwards, so the flow must be
    // visible with its first screen current as soon as the handler returns.
    show->GetComponent<engine::Button>()->onClick();
    CollectibleCollectionFlowUITumbra* flow = sceneTest->collectionFlow.Get();
    ASSERT_NE(flow, nullptr);
    EXPECT_TRUE(flow->IsVisible());
    EXPECT_EQ(flow->CurrentScreen(), flow->_spendablesUnlockedScreen.Get());
    // The first screen is already current and the count is still six, so the number includes the
    // screen on show.
    EXPECT_EQ(flow->QueuedScreens(), 6u);
}

}  // namespace
