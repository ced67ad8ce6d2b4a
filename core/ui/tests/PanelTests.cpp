/*
 * Checks the panels frame by frame: fade, slide, scale, splash and experience panels, and the
 * delivery of hardware back presses to those that are shown. A typical test makes a panel, calls
 * Setup, brings it to a known state with Show or Hide, then starts a tween and steps a number of
 * frames while callbacks append to a log whose order is compared. A frame lasts 0.05 s, so six
 * frames cover the 0.3 s fade. PanelTimeline stops the game clock, which means its tweens have to
 * run on unscaled time. In the back-button tests the panels log their own names when the platform
 * service raises a press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ui/panels/BaseExperienceUI.h"
#include "core/ui/panels/TweenFadeSplashUI.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/panels/TweenMoveUI.h"
#include "core/ui/panels/TweenScaleUI.h"
#include "core/ui/tests/UiTestSupport.h"

using namespace engine;
using coreuitest::MakePanel;

namespace {

// Records the panel's callbacks in order.
struct Events {
    std::vector<std::string> log;
    // Tests call this after the first Show or Hide, so that bringing the panel to its start state
    // leaves no entries. OnShow and OnHide are replaced, while the tween listeners are added to
    // those already there.
    void Watch(core::TweenUI& panel) {
        panel.OnShow = [this] { log.push_back("show"); };
        panel.OnHide = [this] { log.push_back("hide"); };
        panel.AddOnShowTween([this] { log.push_back("showTween"); });
        panel.AddOnHideTween([this] { log.push_back("hideTween"); });
    }
    core::ITweenUI::Callback Note(const std::string& what) {
        // The name is copied into the callback, which may run many frames after the caller's
        // string is gone.
        return [this, what] { log.push_back(what); };
    }
};

struct PanelTimeline : ::testing::Test {
    Engine e{coreuitest::Options()};
    Events events;
    void SetUp() override { e.SetTimeScale(0); }
};

}  // namespace

TEST_F(PanelTimeline, FadeShowsAndHidesOnUnscaledTimeWhileTheGameIsPaused) {
    auto* panel = MakePanel<core::TweenFadeUI>("Fade");
    panel->Setup();
    CanvasGroup* group = panel->GetCanvasGroup();
    ASSERT_NE(group, nullptr);
    panel->Hide();
    events.Watch(*panel);

    panel->ShowTween(events.Note("shown"));
    // The tween event is raised inside the call; "show" follows only when the fade has ended.
    EXPECT_EQ(events.log, std::vector<std::string>{"showTween"});
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(panel->IsTweening());
    EXPECT_TRUE(panel->GetSceneObject()->ActiveSelf());
    // During the fade the panel already stops presses from reaching what lies behind it, but its
    // own controls do not react until the end.
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_FALSE(group->Interactable());

    // Three frames are 0.15 s, half of the fade, hence alpha 0.5.
    e.Step(3);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_EQ(events.log.size(), 1u);
    e.Step(3);
    EXPECT_EQ(group->Alpha(), 1);
    // At the end OnShow runs before the callback passed to ShowTween.
    EXPECT_EQ(events.log, (std::vector<std::string>{"showTween", "show", "shown"}));
    EXPECT_FALSE(panel->IsTweening());
    EXPECT_TRUE(group->Interactable());

    panel->HideTween(events.Note("hidden"));
    // Controls stop reacting as soon as the hide starts, not when it ends.
    EXPECT_FALSE(group->Interactable());
    e.Step(3);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_TRUE(panel->IsVisible());  // hiding counts as visible until it ends
    e.Step(3);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(panel->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(events.log,
              (std::vector<std::string>{"showTween", "show", "shown", "hideTween", "hide", "hidden"}));
    // Game time never moved, so both fades ran on unscaled time alone.
    EXPECT_EQ(e.GameTime(), 0);
}

TEST_F(PanelTimeline, TweenToTheStateThePanelIsInFinishesAtOnce) {
    auto* panel = MakePanel<core::TweenFadeUI>("Fade");
    panel->Setup();
    panel->Show();
    events.Watch(*panel);
    panel->ShowTween(events.Note("shown"));
    // There is no "showTween" entry because no tween starts, yet OnShow and the callback still
    // run, and they do so inside the call without a frame being stepped.
    EXPECT_EQ(events.log, (std::vector<std::string>{"show", "shown"}));
    EXPECT_FALSE(panel->IsTweening());

    panel->Hide();
    // Emptied so that the log holds only what HideTween raises.
    events.log.clear();
    panel->HideTween(events.Note("hidden"));
    EXPECT_EQ(events.log, (std::vector<std::string>{"hide", "hidden"}));
}

TEST_F(PanelTimeline, ANewTweenKillsTheRunningOneAndItsCallback) {
    auto* panel = MakePanel<core::TweenFadeUI>("Fade");
    panel->Setup();
    panel->Hide();
    CanvasGroup* group = panel->GetCanvasGroup();
    events.Watch(*panel);

    panel->ShowTween(events.Note("firstShowDone"));
    // Half way, so alpha is about 0.5. A hide that began at full alpha would still be above that
    // after one frame.
    e.Step(3);
    float reached = group->Alpha();
    panel->HideTween(events.Note("hideDone"));
    e.Step(1);
    // The hide starts from the alpha reached so far.
    EXPECT_LT(group->Alpha(), reached);
    EXPECT_GT(group->Alpha(), 0);

    panel->ShowTween(events.Note("secondShowDone"));  // visible while hiding: straight to shown
    EXPECT_EQ(group->Alpha(), 1);
    // Long enough for the killed tweens to have ended. Neither "firstShowDone" nor "hideDone" may
    // turn up, and "show" appears once, from the last call.
    e.Step(20);
    EXPECT_EQ(events.log, (std::vector<std::string>{"showTween", "hideTween", "show", "secondShowDone"}));
}

TEST_F(PanelTimeline, PreventHideKeepsTheObjectAndItsBinding) {
    coreuitest::AppWithPlatform app;
    auto* panel = MakePanel<core::TweenFadeUI>("Fade");
    panel->SetPreventHide(true);
    panel->Setup();
    panel->Show();
    events.Watch(*panel);
    // With prevent-hide set, Hide makes the panel transparent and no longer visible, but the
    // object stays active, goes on blocking raycasts and keeps its back binding, and OnHide is not
    // raised.
    panel->Hide();
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(panel->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(panel->GetCanvasGroup()->Alpha(), 0);
    EXPECT_TRUE(panel->GetCanvasGroup()->BlocksRaycasts());
    EXPECT_TRUE(panel->IsHardwareBackBound());
    EXPECT_TRUE(events.log.empty());
}

TEST_F(PanelTimeline, SlideRisesWithAnOvershootFromBelowItsPlace) {
    auto* panel = MakePanel<core::TweenMoveUI>("Slide");
    auto* rect = static_cast<RectTransform*>(panel->GetTransform());
    // Placed before Setup, because the position found there becomes the resting place that Show
    // returns to.
    rect->SetAnchoredPosition({0, 120});
    panel->Setup();
    panel->Show();
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 120));
    panel->Hide();
    // The hidden place lies 300 units below the resting place: 120 - 300 = -180.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, -180));
    EXPECT_EQ(panel->GetCanvasGroup()->Alpha(), 0);

    panel->ShowTween();
    EXPECT_EQ(panel->GetCanvasGroup()->Alpha(), 1);  // opaque while it slides
    e.Step(3);
    EXPECT_GT(rect->AnchoredPosition().y, 120);  // OutBack overshoots its place half way
    e.Step(3);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 120));
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(panel->IsTweening());
}

TEST_F(PanelTimeline, ScaleGrowsToItsSetupScaleAndTurnsOpaqueAtTheEnd) {
    auto* panel = MakePanel<core::TweenScaleUI>("Scale");
    // Set before Setup, which takes this scale as the full size; growing to (1, 1, 1) would be
    // wrong for this panel.
    panel->GetTransform()->SetLocalScale({2, 2, 2});
    panel->Setup();
    panel->Hide();
    EXPECT_EQ(panel->GetTransform()->LocalScale(), Vector3(0, 0, 0));

    panel->ShowTween();
    // After 0.5 s the panel has some size but is still transparent; alpha changes only at the end,
    // unlike the slide, which is opaque from its first frame.
    e.Step(10);
    EXPECT_GT(panel->GetTransform()->LocalScale().x, 0);
    EXPECT_EQ(panel->GetCanvasGroup()->Alpha(), 0);
    e.Step(10);
    EXPECT_EQ(panel->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(panel->GetCanvasGroup()->Alpha(), 1);
}

TEST_F(PanelTimeline, SplashReportsEachStageAtItsTimeAndEndsHidden) {
    auto* panel = MakePanel<core::TweenFadeSplashUI>("Splash");
    panel->Setup();
    // Setup alone leaves the splash hidden, without a call to Hide.
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(panel->GetCanvasGroup()->Alpha(), 0);

    std::vector<std::pair<std::string, double>> stages;
    double start = e.UnscaledTime();
    bool visibleDuring = false;
    // Builds a callback that notes its name with the seconds since the start. Unscaled time is
    // used because the game clock stands still here. The name is copied and the rest is captured
    // by reference, so these locals must live until the last stage has run.
    auto stage = [&](const std::string& name) {
        return [&, name] {
            stages.emplace_back(name, e.UnscaledTime() - start);
            visibleDuring = visibleDuring || panel->IsVisible();
        };
    };
    panel->onShowSplashStart = stage("showStart");
    panel->onShowSplashDone = stage("showDone");
    panel->onHideSplashStart = stage("hideStart");
    panel->onHideSplashDone = stage("hideDone");
    panel->OnHide = stage("hide");
    panel->SplashTween(stage("callback"));
    EXPECT_TRUE(panel->GetSceneObject()->ActiveSelf());
    // 40 frames are 2 s, enough for the 1.6 s of fade-in, one second of hold and fade-out.
    e.Step(40);

    // Each stage comes with the first frame that reaches its time (the first with the first
    // update); the timeline's float sums may need one more frame.
    const std::vector<std::pair<std::string, double>> expected = {{"showStart", 0.05}, {"showDone", 0.3},
                                                                  {"hideStart", 1.3},  {"hideDone", 1.6},
                                                                  {"hide", 1.6},       {"callback", 1.6}};
    // Fatal on a mismatch, because the loop below indexes both lists by the same counter.
    ASSERT_EQ(stages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(stages[i].first, expected[i].first);
        EXPECT_GE(stages[i].second, expected[i].second - 1e-4) << expected[i].first;
        // The window is one frame plus a small tolerance: "hideStart" is accepted from 1.2999 s up
        // to 1.3501 s.
        EXPECT_LT(stages[i].second, expected[i].second + 0.05 + 1e-4) << expected[i].first;
    }
    // The splash does not count as visible in any of its stage callbacks, even though its object
    // is active.
    EXPECT_FALSE(visibleDuring);
    EXPECT_FALSE(panel->GetSceneObject()->ActiveSelf());
}

namespace {
// A panel that records the back presses it receives and may act on them.
struct BackPanel : core::TweenFadeUI {
    // Must be set before a press can arrive, since the handler uses it unchecked; Panel() does so
    // ahead of Setup.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onBack;
    void DoClickHardwareBackButton() override {
        // Logged before acting, so the press is on record whatever onBack does.
        log->push_back(Name());
        if (onBack) onBack();
    }
};

struct BackButton : ::testing::Test {
    Engine e{coreuitest::Options()};
    std::vector<std::string> log;
    // The panel comes back set up but not shown; it receives presses only after a test has shown
    // it.
    BackPanel* Panel(const std::string& name) {
        auto* p = MakePanel<BackPanel>(name);
        p->log = &log;
        p->Setup();
        return p;
    }
};
}  // namespace

TEST_F(BackButton, OnePressReachesEveryShownPanelInBindingOrder) {
    coreuitest::AppWithPlatform app;
    BackPanel* a = Panel("A");
    BackPanel* b = Panel("B");
    BackPanel* hidden = Panel("Hidden");
    // B is shown before A although it was created later, which tells the order of binding from the
    // order of creation.
    b->Show();
    a->Show();
    hidden->Show();
    hidden->Hide();
    app.PressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));

    // A tween show binds at its end, a tween hide unbinds at its end.
    a->HideTween();
    app.PressBack();
    // The fade-out is still running, so A is bound and hears this press too.
    EXPECT_EQ(log.back(), "A");
    // Six frames finish the 0.3 s fade-out, and with it A's binding ends.
    e.Step(6);
    log.clear();
    app.PressBack();
    EXPECT_EQ(log, std::vector<std::string>{"B"});
}

TEST_F(BackButton, CleanupUnbindsAndASecondSetupBindsAgain) {
    coreuitest::AppWithPlatform app;
    BackPanel* a = Panel("A");
    a->Show();
    a->Cleanup();
    EXPECT_FALSE(a->IsHardwareBackBound());
    // The listener has left the platform's event altogether; the panel does not merely ignore the
    // press.
    EXPECT_EQ(app.platform->OnClickBack.Count(), 0u);
    app.PressBack();
    EXPECT_TRUE(log.empty());

    a->Setup();
    a->Show();
    app.PressBack();
    EXPECT_EQ(log, std::vector<std::string>{"A"});
}

TEST_F(BackButton, APanelDestroyedDuringThePressIsSkipped) {
    coreuitest::AppWithPlatform app;
    BackPanel* a = Panel("A");
    BackPanel* b = Panel("B");
    BackPanel* c = Panel("C");
    a->Show();
    b->Show();
    c->Show();
    // Destroys B while the press is being handed round. B is next in line and must not be called,
    // but C behind it must still get its turn.
    a->onBack = [&] { Destroy(b->GetSceneObject()); };
    app.PressBack();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
    e.Step();  // b's clean-up runs with its destruction
    EXPECT_EQ(app.platform->OnClickBack.Count(), 2u);
}

TEST_F(BackButton, WithoutAPlatformServiceThePanelStaysMarkedUntilHidden) {
    BackPanel* a = Panel("A");
    a->Show();
    // There is no platform service in this test, so the mark follows Show and Hide alone and does
    // not prove that anything listens.
    EXPECT_TRUE(a->IsHardwareBackBound());
    a->Hide();
    EXPECT_FALSE(a->IsHardwareBackBound());
}

TEST(ExperiencePanel, FadesThroughItsFaderAndIsNeverInteractable) {
    Engine e(coreuitest::Options());
    struct Experience : core::BaseExperienceUI {
        void Initialize(int, int, int) override {}
        void ShowXPGained(const backend::PayloadExperienceInfo&, Delegate<void()> done) override { done(); }
    };
    auto* panel = MakePanel<Experience>("XP");
    panel->fader = panel->GetSceneObject()->AddComponent<core::CanvasFader>();
    panel->Setup();
    EXPECT_FALSE(panel->IsVisible());
    panel->Show();
    e.Step(5);
    EXPECT_EQ(panel->fader->Alpha(), 1);
    EXPECT_TRUE(panel->IsVisible());
    // Even fully shown the group takes no input, whereas a fade panel becomes interactable at this
    // point.
    EXPECT_FALSE(panel->GetSceneObject()->GetComponent<CanvasGroup>()->Interactable());
    panel->Hide();
    e.Step(5);
    EXPECT_FALSE(panel->IsVisible());
}
