/*
 * Plays the location game's intro, countdown, outro, radial timer, popup and material animation in
 * game time and checks what they show, how long they take and what they leave behind. The fixture
 * installs an app with a canvas, a shared message box and translations, and panels are made on
 * that canvas. PresentAndTime presents a panel, steps until it calls back and can collect the
 * box's messages on the way. Timers are stepped in frames, 30 to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/controls/CanvasFader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "location/ui/LocationCountdownUI.h"
#include "location/ui/LocationGameIntroUI.h"
#include "location/ui/LocationGameOutroUI.h"
#include "location/ui/MaterialAnimator.h"
#include "location/ui/PopupMessage.h"
#include "location/ui/UIRadialCountdown.h"
#include "location/ui/tests/LocationPanelsSupport.h"

namespace location::screens_tests {

// A countdown whose length the test chooses. The field is read through the override, so it has to
// be set before the panel is presented.
class CountdownOf : public LocationCountdownUI {
public:
    int seconds = 3;

protected:
    int _countdownTime() const override { return seconds; }
};

// Counts the calls for the summary and still runs the real one, so the outro completes as it
// normally would.
class SummaryOutro : public LocationGameOutroUI {
public:
    int summaries = 0;

protected:
    void ShowDataSummary() override {
        ++summaries;
        LocationGameOutroUI::ShowDataSummary();
    }
};

class Screens : public ::testing::Test {
public:
    test::LocationApp app;  // outlives the engine that holds its controller
    engine::Engine e{engine::test::QuietOptions()};

    // Install creates scene objects and so needs the engine, which is constructed by the time the
    // body runs.
    Screens() { app.Install(); }

    // Presents `panel` and steps until its completion; the seconds of game time that took, or -1.
    double PresentAndTime(LocationGameUI& panel, std::vector<std::string>* messages = nullptr) {
        bool done = false;
        double start = e.GameTime();
        panel.Present(engine::Bind(&panel, [&done] { done = true; }));
        // Gives up after 600 frames, 20 seconds, so a panel that does not call back fails the test
        // instead of hanging it.
        for (int frame = 0; frame < 30 * 20 && !done; ++frame) {
            e.Step();
            if (messages) {
                std::string m = app.BoxMessage();
                // The box is read every frame, but a text is added only when it differs from the
                // last one, so a number shown for a whole second appears once.
                if (!m.empty() && (messages->empty() || messages->back() != m)) messages->push_back(m);
            }
        }
        // The -1 lies outside each range the tests accept, so a timeout fails their check on the
        // time.
        return done ? e.GameTime() - start : -1;
    }
};

TEST_F(Screens, AnIntroFadesInAndStraightOutAgain) {
    auto* intro = app.MakePanel<LocationGameIntroUI>("Intro");
    intro->Setup();
    EXPECT_EQ(intro->GetCanvasGroup()->Alpha(), 0);
    EXPECT_FALSE(intro->GetCanvasGroup()->Interactable());

    double seconds = PresentAndTime(*intro);
    // Both fades together take 0.6 seconds. The tolerance is about two frames, since the time is
    // counted in whole frames.
    EXPECT_NEAR(seconds, 0.6, 0.07);
    EXPECT_FALSE(intro->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(intro->GetCanvasGroup()->Alpha(), 0);
}

TEST_F(Screens, APanelNeverSetUpNeitherShowsNorCallsBack) {
    auto* intro = app.MakePanel<LocationGameIntroUI>("Intro");
    int calls = 0;
    // Setup is left out on purpose. Neither completion may run, so a caller waiting for one of
    // them would wait for good.
    intro->Show(engine::Bind(intro, [&calls] { ++calls; }));
    intro->Hide(engine::Bind(intro, [&calls] { ++calls; }));
    e.Step(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(Screens, TheCountdownReadsThreeTwoOneGoInAboutFourPointSixSeconds) {
    app.translations["CORE_GO"] = "go!";
    auto* countdown = app.MakePanel<CountdownOf>("Countdown");
    countdown->Setup();
    std::vector<std::string> messages;
    double seconds = PresentAndTime(*countdown, &messages);
    // Three numbers and the closing word take a second each, and the fades 0.6: 4 + 0.6 = 4.6.
    EXPECT_NEAR(seconds, 4.6, 0.1);
    EXPECT_EQ(messages, (std::vector<std::string>{"3", "2", "1", "go!"}));
    EXPECT_FALSE(app.prompts->box->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(countdown->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(countdown->IsCountingDown());
}

TEST_F(Screens, ACountdownOfNoneCompletesWithoutANumber) {
    auto* countdown = app.MakePanel<CountdownOf>("Countdown");
    countdown->seconds = 0;
    countdown->Setup();
    std::vector<std::string> messages;
    // With nothing to count, the closing word is dropped too and just the 0.6 seconds of the fades
    // remain.
    EXPECT_NEAR(PresentAndTime(*countdown, &messages), 0.6, 0.07);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Screens, CleaningUpACountdownStopsItAndHidesTheBox) {
    auto* countdown = app.MakePanel<CountdownOf>("Countdown");
    countdown->Setup();
    // Presented without a completion. After one second the count is still under way, so the
    // cleanup interrupts it.
    countdown->Present({});
    e.Step(30);
    ASSERT_TRUE(countdown->IsCountingDown());
    countdown->Cleanup();
    // No frame is stepped after Cleanup: the count and the box must be gone when it returns.
    EXPECT_FALSE(countdown->IsCountingDown());
    EXPECT_FALSE(app.prompts->box->GetSceneObject()->ActiveSelf());
}

TEST_F(Screens, OnlyASignedInPlayersOutroShowsTheDataSummary) {
    for (bool signedIn : {false, true}) {
        app.SignIn(signedIn);
        auto* outro = app.MakePanel<SummaryOutro>("Outro");
        outro->Setup();
        // The outro has to complete in both cases; being signed in changes only whether the
        // summary is shown.
        EXPECT_GT(PresentAndTime(*outro), 0) << signedIn;
        EXPECT_EQ(outro->summaries, signedIn ? 1 : 0);
    }
}

TEST_F(Screens, TheRadialCountdownCountsWholeSecondsDownAndElapsesOnce) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>("Radial");
    o->GetTransform()->SetParent(app.canvas, false);
    o->AddComponent<engine::CanvasGroup>();
    auto* radial = o->AddComponent<UIRadialCountdown>();
    // Only the fader is assigned by hand. The image and the text are found among the children, so
    // both must exist before the first frame.
    radial->_fader = o->AddComponent<core::CanvasFader>();
    engine::SceneObject* image = engine::SceneObject::CreateWith<engine::RectTransform>("Fill");
    image->GetTransform()->SetParent(o->GetTransform(), false);
    image->AddComponent<engine::Image>();
    engine::SceneObject* text = engine::SceneObject::CreateWith<engine::RectTransform>("Counter");
    text->GetTransform()->SetParent(o->GetTransform(), false);
    text->AddComponent<engine::Text>();
    int elapsed = 0;
    radial->OnCountdownElapsed += engine::Bind(radial, [&elapsed] { ++elapsed; });
    e.Step();
    EXPECT_FALSE(radial->Enabled());

    radial->StartCountdown(60);
    e.Step();
    EXPECT_EQ(radial->txtCounter->GetText(), "60");
    // 1781 frames have passed, about 59.4 seconds. The 0.6 left reads as 1, so the counter rounds
    // up and shows 0 only at the very end.
    e.Step(30 * 59 + 10);
    EXPECT_EQ(radial->txtCounter->GetText(), "1");
    EXPECT_EQ(elapsed, 0);
    // 1811 frames, about 60.4 seconds: past the end, so the event has fired and the component has
    // switched itself off.
    e.Step(30);
    EXPECT_EQ(elapsed, 1);
    EXPECT_EQ(radial->imgRadial->FillAmount(), 0);
    EXPECT_FALSE(radial->Enabled());
    // Another second checks that the event does not come again.
    e.Step(30);
    EXPECT_EQ(elapsed, 1);
}

TEST_F(Screens, APopupResetsItsFadeAlphaAtStartRisesAndDestroysItself) {
    engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::SceneObject* o = engine::SceneObject::Create("Popup");
    auto* popup = o->AddComponent<PopupMessage>();
    engine::SceneObject* label = engine::SceneObject::Create("Text");
    label->GetTransform()->SetParent(o->GetTransform(), false);
    label->AddComponent<engine::Text>();
    popup->translateYCurve = engine::AnimationCurve({{0, 0}, {1, 1}});
    popup->fadeCurve = engine::AnimationCurve({{0, 1}, {1, 1}});
    // The colour's alpha becomes the start of the fade, replacing the 1 of the curve, but it lasts
    // only until the first frame, which sets 1 again.
    popup->SetTextColor({1, 0, 0, 0.5f});
    EXPECT_EQ(popup->FadeStartAlpha(), 0.5f);
    popup->SetTextPosition({0, 1, 0});
    popup->SetTextValue("+5");
    // The reference turns false once the object is destroyed, whereas the plain pointer must not
    // be used after that.
    engine::Ref<engine::SceneObject> alive = o;

    e.Step();
    EXPECT_EQ(popup->FadeStartAlpha(), 1);
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "+5");
    // About half of the one-second rise: the popup started at height 1 and is to end near 2.
    e.Step(15);
    EXPECT_GT(o->GetTransform()->Position().y, 1.3f);
    // 46 frames in all, past the end of both curves, by which time the popup has removed its own
    // object.
    e.Step(30);
    EXPECT_FALSE(alive);
}

// Supplies the settings: renderers are looked for under the child "Mesh", and the value curve
// starts after half a second and is run through at double speed.
class GlowAnimator : public MaterialAnimator {
protected:
    std::string pathMeshRendererRoot() const override { return "Mesh"; }
    std::string onAnimationCompleteShader() const override { return "Done"; }
    std::string materialParameter() const override { return "_Glow"; }
    float speed() const override { return 2; }
    float fadeInDelay() const override { return 0.5f; }
};

TEST_F(Screens, AMaterialAnimationSharesOneInstanceAndEndsOnTheFinishingShader) {
    engine::Shader::Register("Glowing", {{"_Glow", engine::ShaderPropertyType::Float, {}}});
    engine::Shader::Register("Done");
    auto glowing = engine::Material::Create("Glowing");
    auto plain = engine::Material::Create("Plain");

    engine::SceneObject* o = engine::SceneObject::Create("Reveal");
    engine::SceneObject* mesh = engine::SceneObject::Create("Mesh");
    mesh->GetTransform()->SetParent(o->GetTransform(), false);
    std::vector<engine::MeshRenderer*> renderers;
    // Two parts share one material that has the animated parameter; the third has a material
    // without it and must be left out.
    for (const auto& material : {glowing, glowing, plain}) {
        engine::SceneObject* part = engine::SceneObject::Create("Part");
        part->GetTransform()->SetParent(mesh->GetTransform(), false);
        renderers.push_back(part->AddComponent<engine::MeshRenderer>());
        renderers.back()->SetSharedMaterial(material);
    }
    auto* animator = o->AddComponent<GlowAnimator>();
    animator->valueCurve = engine::AnimationCurve({{0, 0}, {1, 10}});
    e.Step();
    ASSERT_EQ(animator->MeshRenderers().size(), 2u);
    auto instance = animator->MaterialInstance();
    // Both parts move to the same instance, so one write per frame animates them together.
    EXPECT_EQ(renderers[0]->GetSharedMaterial(), instance);
    EXPECT_EQ(renderers[1]->GetSharedMaterial(), instance);
    EXPECT_EQ(renderers[2]->GetSharedMaterial(), plain);
    EXPECT_TRUE(animator->Enabled());
    e.Step(30);  // one second: half a second of delay, then half the curve at speed 2
    // Half a second at speed 2 brings the curve to time 1, its end, where the value is 10. The
    // bound of 9 leaves room for the last frame still to come.
    EXPECT_GT(instance->GetFloat("_Glow"), 9.0f);
    e.Step(3);
    EXPECT_FALSE(animator->Enabled());
    // The final value is exactly the curve's end, and it stays readable after the change of
    // shader.
    EXPECT_EQ(instance->GetFloat("_Glow"), 10);
    EXPECT_EQ(instance->ShaderName(), "Done");

    // With no renderer under "Mesh" there is nothing to animate: the component switches itself off
    // in its first frame and makes no instance.
    engine::SceneObject* bare = engine::SceneObject::Create("Bare");
    engine::SceneObject::Create("Mesh")->GetTransform()->SetParent(bare->GetTransform(), false);
    auto* idle = bare->AddComponent<GlowAnimator>();
    e.Step();
    EXPECT_FALSE(idle->Enabled());
    EXPECT_EQ(idle->MaterialInstance(), nullptr);
}

}  // namespace location::screens_tests
