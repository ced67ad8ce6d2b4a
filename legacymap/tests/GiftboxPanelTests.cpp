/*
 * Plays the gift box sequence in simulated time and checks its order and timing: wobble, tap,
 * token launches, start event, flight to the inventory button, hiding and the done event. A
 * subclass replaces the two calls that reach the inventory button, so tests can place the button,
 * remove it and time the punches. The fixture records both events with the game time at which they
 * came. Later tests take away the button, the tokens or the game, and one stops the sequence
 * halfway.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputInjector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "legacymap/GiftboxPanel.h"
#include "legacymap/tests/LegacyTestSupport.h"
#include "selector/legacy/GameSpawnManager.h"

namespace giftboxpaneltests {

using legacymap::GiftboxPanel;

// A gift box whose active game's inventory button is at `button` (none: no active game), and
// which records each punch with the game time it came at.
class TestGiftbox : public GiftboxPanel {
public:
    std::optional<engine::Vector3> button = engine::Vector3{300, 500, 0};
    std::vector<double> punches;

protected:
    std::optional<engine::Vector3> GetInventoryButtonPosition() override { return button; }
    // Every punch has to ask for a single repeat of 0.2 seconds; the time is kept to be compared
    // with the launch of the same token.
    void PunchScaleInventoryButton(float duration, int repeatCount) override {
        EXPECT_FLOAT_EQ(duration, 0.2f);
        EXPECT_EQ(repeatCount, 1);
        punches.push_back(engine::Engine::Current().GameTime());
    }
};

struct Giftbox : ::testing::Test {
    // The engine must stay the first member: creating the canvas and the panel in the next
    // initializer needs a running engine.
    engine::Engine e{legacytest::Options()};
    TestGiftbox* box = GiftboxPanel::Create<TestGiftbox>(legacytest::Canvas());
    std::vector<std::pair<std::string, double>> events;

    void SetUp() override {
        GiftboxPanel::OnGiftboxAnimationStart() += [this] { events.push_back({"start", e.GameTime()}); };
        GiftboxPanel::OnGiftboxAnimationDone() += [this] { events.push_back({"done", e.GameTime()}); };
        e.Step();
    }

    engine::RectTransform* Gift() const { return static_cast<engine::RectTransform*>(box->giftImage->GetTransform()); }
    bool TokenShown(size_t i) const { return box->tokensTrans[i]->GetSceneObject()->ActiveSelf(); }

    // A press, one frame, then the release. The release is not stepped here, so the caller's next
    // step is the one that sees it.
    void Tap() {
        engine::InputInjector::MouseDown(0);
        e.Step();
        engine::InputInjector::MouseUp(0);
    }
    // Steps until the first token leaves, recording when each token is first seen flying.
    std::vector<double> Launches(double seconds) {
        // A 0 stands for a token that was never seen, which is how tests tell that nothing was
        // launched. The loop runs for the whole time given, even after the last launch, so the
        // sequence moves on by that much.
        std::vector<double> at(box->tokensTrans.size(), 0);
        const double end = e.GameTime() + seconds;
        while (e.GameTime() < end) {
            for (size_t i = 0; i < at.size(); ++i)
                if (at[i] == 0 && TokenShown(i)) at[i] = e.GameTime();
            e.Step();
        }
        return at;
    }
};

TEST_F(Giftbox, WobblesBetweenBothSidesUntilTapped) {
    EXPECT_FALSE(box->IsActive());
    EXPECT_FALSE(box->Root->ActiveSelf());
    box->Show();
    EXPECT_TRUE(box->IsActive());
    EXPECT_EQ(box->ActiveAnim(), GiftboxPanel::Animations::GiftboxIdle);
    float lowest = 0, highest = 0, hop = 0;
    for (int i = 0; i < 300; ++i) {
        e.Step();
        float z = Gift()->LocalEulerAngles().z;
        // Angles come back as 0 to 360, so a tilt of -15 reads as 345. Taking off 360 makes both
        // sides comparable.
        if (z > 180) z -= 360;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
        hop = std::max(hop, Gift()->LocalPosition().y);
    }
    EXPECT_NEAR(lowest, -15, 0.5f);
    EXPECT_NEAR(highest, 15, 0.5f);
    EXPECT_NEAR(hop, 60, 0.5f);
    // However long the box wobbles, no event is sent and no token appears before a tap.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(TokenShown(0));
}

TEST_F(Giftbox, ThreeTokensLaunchStartEventHideAndDoneTwoSecondsLater) {
    box->Show();
    e.StepSeconds(0.7);
    Tap();
    const double tapped = e.GameTime();
    box->Show();  // ignored while the sequence runs
    // Levelling takes up to 0.17 seconds, the third launch comes 0.2 after the first, and a flight
    // lasts 0.5. The last token thus lands about 0.87 seconds after the tap, inside the 1.2
    // stepped here, while the done event is still to come.
    const std::vector<double> launches = Launches(1.2);
    for (size_t i = 0; i < 3; ++i) ASSERT_GT(launches[i], 0) << i;
    // Level within 15/90 s, then two launches 0.1 s apart, the start event, the third launch.
    EXPECT_LT(launches[0] - tapped, 15.0 / 90 + 0.05);
    EXPECT_NEAR(launches[1] - launches[0], 0.1, 0.015);
    EXPECT_NEAR(launches[2] - launches[1], 0.1, 0.015);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].first, "start");
    EXPECT_GE(events[0].second, launches[1]);
    EXPECT_LE(events[0].second, launches[2]);
    // Each arrival punches the inventory button once; the last one hides the panel.
    ASSERT_EQ(box->punches.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(box->punches[i] - launches[i], 0.5, 0.03) << i;
    EXPECT_FALSE(box->IsActive());
    EXPECT_FALSE(box->Root->ActiveSelf());
    EXPECT_EQ(box->ActiveAnim(), GiftboxPanel::Animations::None);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(TokenShown(i));

    e.StepSeconds(2.1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, "done");
    // The two seconds run from the last arrival, not from the start event.
    EXPECT_NEAR(events[1].second - box->punches.back(), 2, 0.03);
}

TEST_F(Giftbox, TokensFlyToTheButtonCarriedIntoThePanelsParent) {
    box->Show();
    e.StepSeconds(0.6);
    Tap();
    while (!TokenShown(0)) e.Step();
    // Just short of the 0.5 second flight, so the token is almost at its goal but has not yet been
    // hidden by its arrival.
    e.StepSeconds(0.49);
    // On the last frames of its flight the first token stands at the button (the canvas is the
    // parent, at the origin).
    engine::RectTransform* token = box->tokensTrans[0].Get();
    EXPECT_NEAR(token->AnchoredPosition().x, 300, 1);
    EXPECT_NEAR(token->AnchoredPosition().y, 500, 1);
}

TEST_F(Giftbox, WithoutAnActiveGameNoTokenShowsYetBothEventsCome) {
    // With no button position there is no target to fly to, so tokens are neither shown nor
    // punched, but listeners still get both events.
    box->button = std::nullopt;
    box->Show();
    e.StepSeconds(0.6);
    Tap();
    const std::vector<double> launches = Launches(3);
    for (double at : launches) EXPECT_EQ(at, 0);
    EXPECT_TRUE(box->punches.empty());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "start");
    // No flight lies between the events here, so they are two seconds apart.
    EXPECT_NEAR(events[1].second - events[0].second, 2, 0.03);
    // Hidden again, a new show starts over from the reset.
    box->Show();
    EXPECT_TRUE(box->IsActive());
    // The gift is back at its full width of 360, so the second show does not inherit the size left
    // by the first run.
    EXPECT_FLOAT_EQ(Gift()->Rect().Size().x, 360);
}

TEST_F(Giftbox, TheDisplaysStopEndsTheSequenceWithoutEvents) {
    box->Show();
    e.StepSeconds(0.6);
    Tap();
    // Far enough into the sequence for it to be running, yet before the start event, as the empty
    // list at the end shows.
    e.StepSeconds(0.3);
    // Stopping the routines is what cancels the pending events; the three seconds below are longer
    // than the rest of the sequence would take.
    box->StopAllRoutines();
    box->Hide();
    e.StepSeconds(3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(box->IsActive());
}

TEST_F(Giftbox, WithoutTokensTheSequenceStillEnds) {
    // Zero tokens leaves no arrival that could hide the panel, so the sequence has to close it by
    // itself. The fixture's own box is never shown and adds no events.
    GiftboxPanel* bare = GiftboxPanel::Create(legacytest::Canvas(), 0);
    e.Step();
    bare->Show();
    e.StepSeconds(0.6);
    Tap();
    e.StepSeconds(0.3);
    EXPECT_FALSE(bare->IsActive());
    e.StepSeconds(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].first, "done");
}

}  // namespace giftboxpaneltests

namespace giftboxpaneltests {

// The panel as the scene has it reaches the right bar through the legacy spawner's active game.
TEST_F(Giftbox, TheSceneGiftBoxShowsNoTokenWithoutAGameOrARightBar) {
    auto* spawner = engine::SceneObject::Create("GameSpawnManager")->AddComponent<selector::GameSpawnManager>();
    // The first round has no active game; the second has one without a right bar. Both must end
    // with no token shown and two events.
    for (bool withGame : {false, true}) {
        SCOPED_TRACE(withGame);
        if (withGame) spawner->SetActiveGame(engine::SceneObject::Create("LegacyGame"));
        events.clear();
        GiftboxPanel* scene = GiftboxPanel::Create(legacytest::Canvas());
        e.Step();
        scene->Show();
        e.StepSeconds(0.6);
        Tap();
        bool anyShown = false;
        for (int i = 0; i < 150; ++i) {
            e.Step();
            for (const auto& token : scene->tokensTrans) anyShown |= token->GetSceneObject()->ActiveSelf();
        }
        EXPECT_FALSE(anyShown);
        // The two gaps are told apart by the log: a missing game is silent, while a game without a
        // right bar gives three warnings.
        EXPECT_EQ(engine::test::LoggedWarnings(e).size(), withGame ? 3u : 0u);
        // The 150 frames above watch the launches; these two seconds let the delayed done event
        // arrive.
        e.StepSeconds(2);
        EXPECT_EQ(events.size(), 2u);
    }
}

}  // namespace giftboxpaneltests
