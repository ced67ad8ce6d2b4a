/*
 * Runs the summary screen of the runner through its whole flow, with a real engine, a canvas and
 * the host channel, and no mock of the UI. A fixture builds the flow once per test, and Open hands
 * it a finished run and initialises it, after which the tests read the texts, the active flags and
 * the JSON messages collected in sent. Taps are made by calling a button's onClick directly. The
 * picture tests go past Open: they initialise the flow with an address on a local test backend and
 * step the engine until the request ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HostChannel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/PlatformServiceAndroid.h"
#include "runner/summary/CollectibleCollectionFlowUIDashvale.h"
#include "runner/summary/GameSummaryUIDashvale.h"
#include "runner/summary/PanelPointsAndCoins.h"
#include "session/data/DataCollectible.h"
#include "tools/TestBackend.h"

namespace {

using Parameters = runner::GameSummaryUIDashvale::GameSummaryParameters;

// A null pointer counts as inactive, so a missing reference fails an EXPECT_TRUE instead of
// crashing. Because ActiveSelf reads the object's own flag, a parent that is switched off does not
// change the answer.
bool Active(const engine::Text* text) { return text && text->GetSceneObject()->ActiveSelf(); }
bool Active(const engine::SceneObject* o) { return o && o->ActiveSelf(); }

// The runner's flow on a canvas, set up, with the host messages as the host receives them.
class SummaryTest : public ::testing::Test {
public:
    // The order matters: the receiver is in place before the flow exists, so messages sent during
    // Setup are captured too, and the analytics sender has its platform service before the flow
    // can report. The summary and points pointers are read after Setup.
    SummaryTest() {
        engine.Host().SetReceiver([this](const std::string& json) { sent.push_back(json); });
        auto* platform = engine::SceneObject::Create("Platform")->AddComponent<host::PlatformServiceAndroid>();
        platform->Setup();
        host::AnalyticsSender::SetPlatformService(platform);
        flow = CollectibleCollectionFlowUIDashvale::Create(
            engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform());
        flow->Setup();
        summary = flow->_gameSummaryUI.Get();
        points = summary->_panelPointsAndCoins.Get();
    }

    // The run's numbers go in before Init, so the summary has them when the flow is initialised.
    // The collectible's Id comes back as themeId in the tap messages, and preview stands for a
    // guest.
    void Open(const Parameters& run, bool preview = false) {
        flow->SetGameSummaryParameters(run);
        meta::CollectibleCollectionFlowUI::Parameters p;
        p.Collectible = std::make_shared<session::DataCollectible>();
        p.Collectible->Id = "94feb90f-d06b-4d21-8072-214587506cb6";
        p.IsPreview = preview;
        flow->Init(p);
    }

    // Keeps the order of sending, so index 0 is the first button tapped. It returns copies, and a
    // later clear of sent does not touch the result.
    std::vector<std::string> Tapped() const {
        std::vector<std::string> out;
        for (const auto& m : sent)
            if (m.find("tappedButtonInRunner") != std::string::npos) out.push_back(m);
        return out;
    }

    // Declared first, so the engine is running before the constructor body creates scene objects.
    // The raw pointers below refer to components of those objects and are not owned here.
    engine::Engine engine{engine::test::QuietOptions()};
    std::vector<std::string> sent;
    CollectibleCollectionFlowUIDashvale* flow = nullptr;
    runner::GameSummaryUIDashvale* summary = nullptr;
    runner::PanelPointsAndCoins* points = nullptr;
};

// A coin costs 100 points and the rest is dropped: 250 gives 250 / 100 = 2 coins with 50 left
// over, so 50 more are needed. At exactly 300 the remainder is 0 and the distance is a full 100,
// not 0. The text is compared in the hidden cases as well, since both messages are filled in
// whether they show or not.
TEST_F(SummaryTest, PointsTurnIntoCoinsAndTheNextCoinsDistance) {
    struct Case {
        int points;
        std::string amount;
        bool coinsShown;
        std::string coins;
        bool nextShown;
        std::string next;
    };
    const std::vector<Case> cases = {
        {0, "+0", false, "You've earned 0 Zarvo coins!", true, "Earn 100 more points to receive a Zarvo coin!"},
        {250, "+250", true, "You've earned 2 Zarvo coins!", false, "Earn 50 more points to receive a Zarvo coin!"},
        {300, "+300", true, "You've earned 3 Zarvo coins!", false, "Earn 100 more points to receive a Zarvo coin!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        Open({.PointsCollected = c.points});
        EXPECT_EQ(points->_textPointsEarnedAmount.Get()->GetText(), c.amount);
        EXPECT_EQ(Active(points->_textCoinsEarnedMessage.Get()), c.coinsShown);
        EXPECT_EQ(points->_textCoinsEarnedMessage.Get()->GetText(), c.coins);
        EXPECT_EQ(Active(points->_textPointsToNextCoinMessage.Get()), c.nextShown);
        EXPECT_EQ(points->_textPointsToNextCoinMessage.Get()->GetText(), c.next);
    }
    // No coin value at all: no coins and no next coin to aim for.
    points->InitData(250, 0);
    EXPECT_FALSE(Active(points->_textCoinsEarnedMessage.Get()));
    EXPECT_FALSE(Active(points->_textPointsToNextCoinMessage.Get()));
}

// Both passes use one flow, so the second also shows that nothing is left over from the first. The
// tap messages name a different screen for a run that was quit with the back button.
TEST_F(SummaryTest, TheTitleAndTheButtonsScreenFollowHowTheRunEnded) {
    struct Case {
        bool quitWithBack;
        std::string title;
        bool wellDoneShown;
        std::string screen;
    };
    for (const Case& c : std::vector<Case>{{false, "Well Done!", true, "gameOverPrompt"},
                                           {true, "Game Over", false, "playAgainPrompt"}}) {
        SCOPED_TRACE(c.title);
        // Drops the messages of the fixture's setup and of the previous pass, so the counts below
        // belong to this run.
        sent.clear();
        // The flow sets its summary up again for each run: a tap stays one event and one message.
        if (c.quitWithBack) summary->Setup();
        Open({.PointsCollected = 870, .LevelReached = 3, .MetersRun = 412, .DidQuitWithBackButton = c.quitWithBack});
        EXPECT_TRUE(summary->IsVisible());
        EXPECT_TRUE(summary->GetSceneObject()->ActiveInHierarchy());
        EXPECT_EQ(summary->_textTitle.Get()->GetText(), c.title);
        EXPECT_EQ(Active(summary->_objsWellDoneScreen.at(0).Get()), c.wellDoneShown);
        EXPECT_EQ(summary->_textMetersRun.Get()->GetText(), "412 meters run");
        EXPECT_EQ(summary->_textLevelUp.Get()->GetText(), "You reached level 3!");

        // The counters live for one pass and the callbacks hold references to them, so both
        // callbacks must be assigned again before the buttons are tapped.
        int tries = 0, exits = 0;
        flow->OnTryAgainButtonSelected = [&] { ++tries; };
        flow->OnCompleted = [&] { ++exits; };
        summary->_buttonPlayAgain.Get()->onClick();
        summary->_buttonExitGame.Get()->onClick();
        EXPECT_EQ(tries, 1);
        EXPECT_EQ(exits, 1);
        const auto tapped = Tapped();
        // An ASSERT, because tapped[0] and tapped[1] are indexed below.
        ASSERT_EQ(tapped.size(), 2u);
        for (const std::string& m : tapped) {
            // The raw strings join into a quoted key and value, such as "screen":"gameOverPrompt",
            // with the closing quote included so that a longer name does not match.
            EXPECT_NE(m.find(R"("screen":")" + c.screen + R"(")"), std::string::npos) << m;
            // Matching neighbouring fields as one string also fixes their order in the JSON.
            EXPECT_NE(m.find(R"("metersRun":412,"pointsEarned":870)"), std::string::npos) << m;
            // 870 points make 8 coins, with 70 left over.
            EXPECT_NE(m.find(R"("coinsEarned":8,"themeId":"94feb90f-d06b-4d21-8072-214587506cb6")"), std::string::npos)
                << m;
        }
        EXPECT_NE(tapped[0].find(R"("button":"tryAgain")"), std::string::npos);
        EXPECT_NE(tapped[1].find(R"("button":"backHome")"), std::string::npos);
        // Counted over everything sent, not just the taps, which carry c.screen. The count is 2 in
        // both passes, even when the title reads "Game Over" and the well-done object is hidden.
        int wellDone = 0;
        for (const auto& m : sent) wellDone += m.find(R"("screen":"wellDone")") != std::string::npos;
        EXPECT_EQ(wellDone, 2);
    }
}

// A level of 0 hides the level line while the high-score banner still shows. The guest run has a
// level and a high score too, so their absence there comes from the preview flag and not from the
// numbers.
TEST_F(SummaryTest, LevelLineBannerAndGuestPanels) {
    Open({.PointsCollected = 40, .LevelReached = 0, .MetersRun = 12, .WasHighScore = true});
    EXPECT_FALSE(Active(summary->_objLevelReachedText.Get()));
    EXPECT_TRUE(Active(summary->_objHighScoreBanner.Get()));
    EXPECT_TRUE(Active(points->GetSceneObject()));
    EXPECT_FALSE(Active(summary->_objLogInPanel.Get()));

    // A guest: no points, level line or banner; the log-in panel, title and meters.
    int logIns = 0;
    flow->OnLogInButtonSelected = [&] { ++logIns; };
    Open({.PointsCollected = 40, .LevelReached = 2, .MetersRun = 33, .WasHighScore = true}, true);
    EXPECT_FALSE(Active(points->GetSceneObject()));
    EXPECT_FALSE(Active(summary->_objLevelReachedText.Get()));
    EXPECT_FALSE(Active(summary->_objHighScoreBanner.Get()));
    EXPECT_TRUE(Active(summary->_objLogInPanel.Get()));
    EXPECT_EQ(summary->_textTitle.Get()->GetText(), "Well Done!");
    EXPECT_EQ(summary->_textMetersRun.Get()->GetText(), "33 meters run");
    summary->_buttonLogIn.Get()->onClick();
    EXPECT_EQ(logIns, 1);
}

// Covers three ends of a picture request: a 404, which gives one warning, a flow switched off
// while waiting, which gives none, and an empty address, which starts no request.
TEST_F(SummaryTest, APictureThatFailsIsLoggedWithoutItsQueryAndATurnedOffFlowDropsIt) {
    tools::TestBackend backend;
    backend.Json("GET", "/missing.png", 404, "{}");
    backend.Json("GET", "/slow.png", 404, "{}", tools::Fault::Hang());
    std::vector<std::string> warnings;
    host::DeveloperLog::OnWarning() += [&](const std::string& v, engine::SceneObject*) { warnings.push_back(v); };
    flow->Show();
    meta::CollectibleCollectionFlowUI::Parameters p;
    p.ProfileUrl = backend.Url("/missing.png?token=secret");
    flow->Init(p);
    ASSERT_TRUE(engine::test::StepUntil(engine, [&] { return !flow->ProfilePictureRequest(); }));
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 tests for a prefix. The newline right after the path means a query
    // string left in the address would break the match.
    EXPECT_EQ(warnings[0].rfind("Failed to load: " + backend.Url("/missing.png") + "\n", 0), 0u) << warnings[0];
    EXPECT_EQ(warnings[0].find("secret"), std::string::npos);
    EXPECT_EQ(summary->_playerIcon.Get()->GetTexture(), nullptr);

    p.ProfileUrl = backend.Url("/slow.png");
    flow->Init(p);
    // Waits until the backend has received the request, so that switching the flow off interrupts
    // a load that is really under way.
    ASSERT_TRUE(engine::test::StepUntil(engine, [&] { return backend.Requests("GET", "/slow.png").size() == 1; }));
    flow->GetSceneObject()->SetActive(false);
    engine.Step();
    EXPECT_FALSE(flow->ProfilePictureRequest());
    // Still the one warning from the 404: dropping a request is not reported as a failure.
    EXPECT_EQ(warnings.size(), 1u);

    // An empty address loads nothing.
    flow->GetSceneObject()->SetActive(true);
    p.ProfileUrl.clear();
    flow->Init(p);
    EXPECT_FALSE(flow->ProfilePictureRequest());
}

TEST_F(SummaryTest, ANewPictureReplacesTheOneItLoadedBefore) {
    tools::TestBackend backend;
    // The size is what tells the pictures apart later: a.png is 2 pixels wide and b.png is 3.
    auto png = [](int size) {
        auto texture = engine::Texture2D::Create(size, size);
        const std::vector<uint8_t> bytes = engine::EncodePng(*texture);
        tools::TestResponse r;
        r.body.assign(bytes.begin(), bytes.end());
        r.contentType = "image/png";
        return r;
    };
    backend.Respond("GET", "/a.png", png(2));
    backend.Respond("GET", "/b.png", png(3));
    flow->Show();
    meta::CollectibleCollectionFlowUI::Parameters p;
    p.ProfileUrl = backend.Url("/a.png");
    flow->Init(p);
    ASSERT_TRUE(engine::test::StepUntil(engine, [&] { return !flow->ProfilePictureRequest(); }));
    // Holding a shared pointer keeps the old texture object readable after the swap, so IsAlive
    // can be asked at the end. It turns false despite this reference, so the texture is destroyed
    // explicitly and not by its last owner letting go.
    std::shared_ptr<engine::Texture> first = summary->_playerIcon.Get()->GetTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 2);
    p.ProfileUrl = backend.Url("/b.png");
    flow->Init(p);
    ASSERT_TRUE(engine::test::StepUntil(engine, [&] { return !flow->ProfilePictureRequest(); }));
    engine.Step();
    EXPECT_EQ(summary->_playerIcon.Get()->GetTexture()->Width(), 3);
    EXPECT_FALSE(first->IsAlive());
}

}  // namespace
