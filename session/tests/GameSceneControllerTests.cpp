/*
 * Runs the scene controller through Setup and Enter against a test app and a built scene, then
 * checks which state the session opens on, what the player sees and which messages reach the
 * platform. Tests prepare the app first, build the scene, and step the engine so that the entry
 * can play out. The state machine's current key, the log and the platform's list of sent messages
 * are the evidence they read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ui/messages/MessageBoxUI.h"
#include "engine/ui/Text.h"
#include "session/tests/TestGameScene.h"

namespace {

struct GameScene : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose teardown still ends the session
    engine::Engine e{sessiontest::Options()};
    sessiontest::App app{false};
    sessiontest::TestGameScene scene;

    // Kept apart from the fixture's construction so that a test can sign in or select a game
    // before the scene exists.
    void Build() { scene = sessiontest::BuildTestGameScene(&log); }
    void Start() {
        scene.controller->Setup();
        scene.controller->Enter();
        e.StepSeconds(5);
    }
    bool Logged(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
    bool SentContains(const std::string& part) const {
        for (const auto& m : app.platform->sent)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
};

// No sign-in happens here, which is what makes the player a guest and leads to PREVIEW.
TEST_F(GameScene, GuestEntersThePreviewAfterTheSceneEntry) {
    Build();
    Start();
    EXPECT_NE(app.data->GetUserGameDataManager(), nullptr);
    EXPECT_TRUE(scene.ui->IsPreview());
    EXPECT_EQ(scene.machine->CurrentKey().value_or(""), "PREVIEW");
    EXPECT_TRUE(Logged("game:PREVIEW"));
    EXPECT_TRUE(scene.controller->EnterTime().has_value());
    EXPECT_FALSE(scene.ui->BlackOut()->IsVisible());
    EXPECT_FALSE(app.loading->IsVisible());  // brought up for the session, gone with the first state
}

TEST_F(GameScene, SignedInNewPlayerStartsInFirstTime) {
    app.SignIn();
    Build();
    Start();
    EXPECT_FALSE(scene.ui->IsPreview());
    EXPECT_EQ(scene.machine->CurrentKey().value_or(""), "FIRST_TIME");
}

// The two ways content can be unavailable: no loader at all, or a loader that fails.
struct FailureCase {
    bool withLoader;
    bool loaderFails;
};

TEST_F(GameScene, ContentThatCannotLoadShowsTheConnectionReport) {
    for (FailureCase c : {FailureCase{false, false}, FailureCase{true, true}}) {
        // Each case gets its own engine, app and scene, so nothing carries over from the case
        // before. The log is declared first and therefore destroyed last, after the engine that
        // may still write to it.
        std::vector<std::string> l;
        engine::Engine engine(sessiontest::Options());
        sessiontest::App a(false);
        auto s = sessiontest::BuildTestGameScene(&l);
        s.controller->withContentLoader = c.withLoader;
        s.controller->contentFails = c.loaderFails;
        s.controller->Setup();
        s.controller->Enter();
        engine.StepSeconds(5);
        core::MessageBoxUI* box = a.prompts->GetMessageBoxUI();
        EXPECT_TRUE(box->IsVisible()) << c.withLoader;
        bool found = false;
        // Looks through all texts under the box, so the check does not depend on where the message
        // sits in its layout.
        for (engine::Text* t : box->GetSceneObject()->GetComponentsInChildren<engine::Text>())
            found = found || t->GetText() == "Connection failure. Please check connection and restart the app.";
        EXPECT_TRUE(found);
        // The failed load must leave the session unopened: no state entered and no entry time
        // taken.
        EXPECT_FALSE(s.machine->CurrentKey().has_value());
        EXPECT_FALSE(s.controller->EnterTime().has_value());
    }
}

TEST_F(GameScene, HostHomepageRequestBeforeTheSessionIsIgnored) {
    app.SignIn();
    Build();
    scene.controller->Setup();
    // Sent after Setup but before Enter, when there is no session to move.
    app.platform->OnReceiveGoToHomepage();
    e.StepSeconds(1);
    EXPECT_FALSE(scene.machine->CurrentKey().has_value());
    scene.controller->Enter();
    e.StepSeconds(5);
    app.platform->OnReceiveGoToHomepage();
    e.StepSeconds(5);
    EXPECT_EQ(scene.machine->CurrentKey().value_or(""), "HOMEPAGE");
    // Shows that the early request was dropped and not held back: the session still opened on
    // FIRST_TIME and left it only for the second request.
    EXPECT_TRUE(Logged("exit:FIRST_TIME"));
}

TEST_F(GameScene, CoinShopAndProfileMessages) {
    app.data->SetGameIdSelected("game-1");
    Build();
    Start();
    // Start sends messages of its own; clearing them makes index 0 the coin shop call and index 1
    // the profile call.
    app.platform->sent.clear();
    scene.controller->NativeCoinShop();
    scene.controller->DoClickedProfile();
    ASSERT_EQ(app.platform->sent.size(), 2u);
    EXPECT_NE(app.platform->sent[0].find("\"Message\":\"2\""), std::string::npos);
    // The game id stays empty here although game-1 is selected; only the profile message carries
    // it.
    EXPECT_NE(app.platform->sent[0].find("\"GameId\":\"\""), std::string::npos);
    EXPECT_NE(app.platform->sent[1].find("\"Message\":\"3\""), std::string::npos);
    EXPECT_NE(app.platform->sent[1].find("\"GameId\":\"game-1\""), std::string::npos);
}

TEST_F(GameScene, LeavingReportsTheTimeOnlyAfterTheSessionBegan) {
    Build();
    scene.controller->Setup();
    // Exit without Enter: the session never began, so there is no time to report.
    scene.controller->Exit();
    EXPECT_FALSE(SentContains("spentTimeInGame"));
    {
        std::vector<std::string> l;
        engine::Engine engine(sessiontest::Options());
        sessiontest::App a(false);
        sessiontest::TestGameScene second = sessiontest::BuildTestGameScene(&l);
        second.controller->Setup();
        second.controller->Enter();
        engine.StepSeconds(5);
        second.controller->Exit();
        bool sent = false;
        // Both words must occur in the same message; two messages holding one each would not
        // count.
        for (const auto& m : a.platform->sent) sent = sent || (m.find("spentTimeInGame") != std::string::npos && m.find("gameSession") != std::string::npos);
        EXPECT_TRUE(sent);
        EXPECT_FALSE(second.machine->CurrentKey().has_value());  // the session ended with the scene
    }
}

}  // namespace
