// The chapter game's own panels: the health-potion offer, the journal page's analytics and the
// comic item-collected sequence.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chapters/scene/HealthPotionUI.h"
#include "chapters/scene/ItemCollectedSequenceUI_Tumbra.h"
#include "chapters/scene/TumbraHomepageUI.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/ui/JournalChallengesButtonUI.h"
#include "session/tests/SessionTestSupport.h"

namespace chapters {
namespace {

// The fixture selects this game, and the journal test expects the same id in the event sent for
// the locked tile.
constexpr const char* kChapterGameId = "5f3566f7-d7d2-4714-9402-a5afccb4790e";

// The engine is declared before the app, so it is constructed first and destroyed last. It runs at
// 20 frames a second, which makes Frames(20) one second in the tests below.
struct ChapterScenePanels : ::testing::Test {
    engine::Engine e{sessiontest::Options()};
    sessiontest::App app;
    engine::Transform* canvas = nullptr;

    ChapterScenePanels() {
        canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas")->GetTransform();
        app.data->SetGameIdSelected(kChapterGameId);
        // Gives the "Game" session an id, which the journal test reads back and compares with the
        // gameSessionId in the sent event.
        app.data->CreateSessionId("Game");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step();
    }
    // The "tappedButtonInTumbra" events sent so far, as "screen/button".
    std::vector<std::string> Taps() const {
        std::vector<std::string> out;
        for (const std::string& m : app.platform->sent) {
            if (m.find("tappedButtonInTumbra") == std::string::npos) continue;
            // Finds a string value by plain text search: for "screen" it looks for "screen":" and
            // returns what follows up to the next quote. A missing key gives "-", so the gap shows
            // in the compared list instead of ending the test.
            auto field = [&m](const std::string& key) {
                const std::string start = "\"" + key + "\":\"";
                size_t at = m.find(start);
                if (at == std::string::npos) return std::string("-");
                at += start.size();
                return m.substr(at, m.find('"', at) - at);
            };
            out.push_back(field("screen") + "/" + field("button"));
        }
        return out;
    }
};

// A chapter HUD puts the offer inside its bar frame, a scaled box smaller than the screen: shown,
// the offer still covers the whole canvas, its dimming over every part of the screen.
TEST_F(ChapterScenePanels, ThePotionOfferCoversTheCanvasFromInsideASmallScaledFrame) {
    core::PanelLayout::MakeCanvas(*canvas->GetSceneObject(), 0);
    engine::SceneObject* frame = core::PanelLayout::Box(canvas, "BarFrame", {0, 300}, {1080, 600});
    // At half scale the 1080 by 600 frame covers only 540 by 300, and it sits 300 off centre. An
    // offer that merely filled its parent would miss the canvas corners.
    frame->GetTransform()->SetLocalScale(engine::Vector3::One() * 0.5f);
    HealthPotionUI* potion = HealthPotionUI::Create(frame->GetTransform());
    potion->Setup();
    potion->ShowTween();
    // Three seconds, so that the corners are read after the slide has ended.
    Frames(60);
    std::array<engine::Vector3, 4> shown, screen;
    static_cast<engine::RectTransform*>(potion->GetTransform())->GetWorldCorners(shown);
    static_cast<engine::RectTransform*>(canvas)->GetWorldCorners(screen);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(shown[i].x, screen[i].x, 1) << i;
        EXPECT_NEAR(shown[i].y, screen[i].y, 1) << i;
    }
}

TEST_F(ChapterScenePanels, ThePotionTimerStartsAtNineAndFullOnceTheSlideEnds) {
    HealthPotionUI* potion = HealthPotionUI::Create(canvas);
    potion->Setup();
    potion->ShowTween();
    // Still sliding in: the countdown must not use up time before the offer can be read.
    EXPECT_FALSE(potion->IsCountingDown());
    ASSERT_TRUE(engine::test::StepUntil(e, [potion] { return potion->IsCountingDown(); }, 40));
    // One frame takes 0.05 s off 9.999 s. The 9.949 s left still show as "9", and as a share of
    // the whole they are about 0.995, above the 0.99 limit.
    Frames(1);
    EXPECT_EQ(potion->_timerText.Get()->GetText(), "9");
    EXPECT_GT(potion->_timerRadial.Get()->FillAmount(), 0.99f);
}

// Runs each way of closing the offer on a fresh panel, then tries the others as well. Comparing
// whole lists of answers and events catches a second dismissal as well as a wrong one.
TEST_F(ChapterScenePanels, ThePotionOfferIsDismissedOncePerShowing) {
    struct Case {
        std::string name;
        std::function<void(HealthPotionUI&)> act;
        std::vector<bool> answers;
        std::string event;
    };
    const Case cases[] = {
        {"use", [](HealthPotionUI& p) { p._buttonUse.Get()->onClick(); }, {true}, "potionPopUp/usePotion"},
        {"cancel", [](HealthPotionUI& p) { p._buttonCancel.Get()->onClick(); }, {false}, "potionPopUp/dismissPotion"},
        {"time-out", [](HealthPotionUI&) {}, {false}, "potionPopUp/timeOutPotion"},
    };
    for (const Case& c : cases) {
        // Taps() reads everything sent so far, so events from the previous case have to go first.
        app.platform->sent.clear();
        HealthPotionUI* potion = HealthPotionUI::Create(canvas);
        potion->Setup();
        std::vector<bool> answers;
        potion->OnDismiss = [&answers](bool used) { answers.push_back(used); };
        potion->ShowTween();
        // One second passes before the action and 11 more after it, longer than the 9.999 s
        // countdown. The time-out case thus ends by itself, while in the other two a timer left
        // running would add a second answer.
        Frames(20);
        c.act(*potion);
        // Past the time-out, then every button again: nothing more.
        Frames(220);
        potion->_buttonUse.Get()->onClick();
        potion->_buttonCancel.Get()->onClick();
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_EQ(Taps(), std::vector<std::string>{c.event}) << c.name;
        EXPECT_FALSE(potion->IsCountingDown());
    }
}

TEST_F(ChapterScenePanels, AUseInTheLastFrameBeforeTheTimeOutWins) {
    HealthPotionUI* potion = HealthPotionUI::Create(canvas);
    potion->Setup();
    std::vector<bool> answers;
    potion->OnDismiss = [&answers](bool used) { answers.push_back(used); };
    potion->ShowTween();
    // Waiting for the countdown itself, not a fixed number of frames, makes the 199 frames below
    // count from its start.
    ASSERT_TRUE(engine::test::StepUntil(e, [potion] { return potion->IsCountingDown(); }, 40));
    // 9.999 s at 20 frames a second: the 199th frame still has time left.
    Frames(199);
    // 199 frames are 9.95 s, leaving 0.049 s. If the offer had already timed out, the press below
    // would prove nothing.
    ASSERT_TRUE(answers.empty());
    potion->_buttonUse.Get()->onClick();
    // Half a second more passes the moment the time-out was due, which shows that the use
    // cancelled it.
    Frames(10);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Taps(), std::vector<std::string>{"potionPopUp/usePotion"});
}

TEST_F(ChapterScenePanels, EachJournalButtonIsReportedBeforeThePageActs) {
    TumbraHomepageUI* page = TumbraHomepageUI::Create(canvas);
    page->Setup();
    meta::HomepageUI::Parameters parameters;
    parameters.GameId = kChapterGameId;
    meta::HomepageTileUI::Parameters bridge, forest;
    bridge.Id = "bridge";
    forest.Id = "forest";
    forest.Locked = true;
    parameters.Collectibles = {bridge, forest};
    // An empty parameter object is enough to set the optional challenge, whose banner is pressed
    // below.
    parameters.Challenge = meta::JournalChallengesButtonUI::Parameters{};
    page->Render(parameters);
    std::vector<std::string> seen;
    // Each callback notes how many taps had been sent when it ran. "close after 1" means the close
    // event was already out; had the page acted first, it would read "close after 0".
    auto tapsSoFar = [this] { return std::to_string(Taps().size()); };
    page->OnCloseButtonClicked = [&] { seen.push_back("close after " + tapsSoFar()); };
    page->OnCoinsButtonClicked = [&] { seen.push_back("coins after " + tapsSoFar()); };
    page->OnChallengeClicked = [&] { seen.push_back("challenge after " + tapsSoFar()); };
    page->OnCollectibleClicked = [&](const std::string& id) { seen.push_back(id + " after " + tapsSoFar()); };

    page->_closeButton.Get()->onClick();
    page->_coinsButton.Get()->onClick();
    page->ChallengeBanner()->OnButtonSelected();
    page->Tiles()[0]->OnSelected("bridge", false);
    // The tile reports itself as locked through the second argument. The page still sends a tap
    // for it, but OnCollectibleClicked must not run.
    page->Tiles()[1]->OnSelected("forest", true);

    EXPECT_EQ(Taps(), (std::vector<std::string>{"homepage/back", "homepage/coins", "homepage/challenges",
                                                "homepage/play", "homepage/play"}));
    // The locked chapter is reported but does not open.
    EXPECT_EQ(seen, (std::vector<std::string>{"close after 1", "coins after 2", "challenge after 3", "bridge after 4"}));
    // The forest tile was pressed last, so the last message sent is its event.
    const std::string& locked = app.platform->sent.back();
    EXPECT_NE(locked.find("\"collectibleId\":\"forest\""), std::string::npos) << locked;
    EXPECT_NE(locked.find(std::string("\"gameId\":\"") + kChapterGameId + "\""), std::string::npos) << locked;
    EXPECT_NE(locked.find("\"gameSessionId\":\"" + *app.data->GetSessionId("Game") + "\""), std::string::npos) << locked;
}

// Runs once without and once with a tap. Both must complete exactly once, which the counter checks
// where a flag could not.
TEST_F(ChapterScenePanels, TheComicSequenceHoldsFourSecondsOrUntilATap) {
    for (bool tap : {false, true}) {
        ItemCollectedSequenceUI_Tumbra* sequence = ItemCollectedSequenceUI_Tumbra::Create(canvas);
        sequence->Setup();
        int completed = 0;
        sequence->OnSequenceCompleted += [&completed] { ++completed; };
        auto picture = std::make_shared<engine::Texture2D>(4, 4);
        sequence->Init(picture, {"a message"});
        // Compares shared pointers, so the material must hold this very texture and not an equal
        // copy.
        EXPECT_EQ(sequence->renderer_ComicImage.Get()->GetMaterial()->GetMainTexture(), picture);
        Frames(25);  // the fly-in's turn
        if (tap) {
            // Press and release fall on either side of a frame, so the engine steps once with the
            // button down.
            engine::InputInjector::MouseDown(0);
            Frames(1);
            engine::InputInjector::MouseUp(0);
        } else {
            // After the 25 frames of the fly-in, 70 more must not complete the sequence; the next
            // 10 bring the hold to 80 frames, or 4 s.
            Frames(70);  // 3.5 s held
            EXPECT_EQ(completed, 0);
            Frames(10);
        }
        Frames(40);  // the fly-out and the fade
        // The tap pass lasts only 25 + 1 + 40 frames, or 3.3 s. That is shorter than the 4 s hold
        // alone, so its completion can only come from the tap.
        EXPECT_EQ(completed, 1) << (tap ? "tap" : "wait");
    }
}

}  // namespace
}  // namespace chapters
