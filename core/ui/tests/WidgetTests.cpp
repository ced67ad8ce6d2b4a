/*
 * Checks the small UI widgets one at a time by building a bare object, stepping the engine and
 * reading back what the widget wrote to its image, transform, material or audio source. The
 * fixture supplies an engine at 20 frames a second and a helper that steps to a given game time.
 * Widgets with timing are sampled a little before and after each expected change. The random ones
 * are checked for range and membership rather than exact values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/tests/UiTestSupport.h"
#include "core/ui/widgets/AttachedSpeechBubble.h"
#include "core/ui/widgets/MultiFrameImage.h"
#include "core/ui/widgets/RandomizeAudioSourcePitch.h"
#include "core/ui/widgets/RandomizeColorUIFromList.h"
#include "core/ui/widgets/RandomizeHueUI.h"
#include "core/ui/widgets/Squasher.h"
#include "core/ui/widgets/UIRingHelper.h"
#include "core/ui/widgets/UIScrollUVs.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// StepTo takes absolute game time, so tests that begin later add their offset to the current time.
// Its small tolerance keeps rounding in the summed 0.05 s frames from adding an extra frame.
struct Widgets : ::testing::Test {
    Engine e{coreuitest::Options()};

    // Runs frames until `seconds` of game time have passed since the engine started.
    void StepTo(double seconds) {
        while (e.GameTime() < seconds - 1e-6) e.Step();
    }
    // The tag is what marks this camera as the main one.
    static Camera* MainCamera() {
        SceneObject* o = SceneObject::Create("Camera");
        o->SetTag("MainCamera");
        return o->AddComponent<Camera>();
    }
};
}  // namespace

TEST_F(Widgets, SpeechBubbleWaitsGrowsHoldsAndShrinksOnTime) {
    MainCamera();
    SceneObject* o = SceneObject::Create("Bubble");
    SceneObject* box = SceneObject::CreateWith<RectTransform>("Box");
    // The label's object is a child of the bubble's object, so it is scaled along with it.
    box->GetTransform()->SetParent(o->GetTransform(), false);
    box->AddComponent<Text>();
    auto* bubble = o->AddComponent<core::AttachedSpeechBubble>();
    // Before any text is shown, the first frame leaves the bubble at zero scale.
    e.Step();
    EXPECT_EQ(o->GetTransform()->LocalScale(), Vector3(0, 0, 0));
    double start = e.GameTime();

    // A delay of 1 s and a duration of 5 s: growth begins at 1 s and shrinking at 1 + 5 = 6 s, so
    // the time spent growing is part of the 5 s.
    bubble->ShowText("Hello", 1, 5);
    EXPECT_EQ(bubble->Text(), "Hello");
    // Just under the delay, so nothing may have grown yet.
    StepTo(start + 0.95);
    EXPECT_EQ(bubble->Phase(), 0);
    StepTo(start + 1.6);
    EXPECT_EQ(bubble->Phase(), 1);
    EXPECT_EQ(o->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    // Still full just before the 6 s mark; the check at 6.2 s must find it smaller.
    StepTo(start + 5.95);
    EXPECT_EQ(bubble->Phase(), 1);
    StepTo(start + 6.2);
    EXPECT_LT(bubble->Phase(), 1);
    StepTo(start + 6.7);
    EXPECT_EQ(bubble->Phase(), 0);
    // The component switches itself off once it has shrunk away.
    EXPECT_FALSE(bubble->Enabled());

    // Hide starts the shrinking at once; a forced bubble never shrinks.
    bubble->SetText("Again");
    // Gives the bubble time to grow, so that the smaller phase below can come only from Hide.
    StepTo(e.GameTime() + 3);
    bubble->Hide();
    e.Step();
    EXPECT_LT(bubble->Phase(), 1);
    bubble->SetForceOn(true);
    // The duration is a mere 0.1 s and 2 s pass, so without the forcing the bubble would have
    // shrunk by then.
    bubble->ShowText(0, 0.1f);
    StepTo(e.GameTime() + 2);
    EXPECT_EQ(bubble->Phase(), 1);
}

TEST_F(Widgets, FrameAnimationPlaysOnceOrLoops) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Spinner");
    auto* image = o->AddComponent<Image>();
    auto* frames = o->AddComponent<core::MultiFrameImage>();
    // Each sprite gets its own pivot, from x = 0 up to 0.9, so the test can see the pivot being
    // taken over along with the picture.
    for (int i = 0; i < 10; ++i)
        frames->Frames.push_back(
            Sprite::Create(Texture2D::Create(10, 10), Rect(0, 0, 10, 10), {0.1f * i, 0.5f}));
    // Ten pictures at 10 a second make one pass last 1 s.
    frames->FrameRate = 10;
    int completed = 0, looped = 0;
    frames->OnAnimationCompleted += [&] { ++completed; };
    frames->OnAnimationLooped += [&] { ++looped; };
    frames->Show();
    e.Step();
    EXPECT_EQ(image->GetSprite(), frames->Frames[0]);
    // Past the end of the single pass: the last picture stays, the completion event has come once
    // and the component is off.
    StepTo(1.1);
    EXPECT_EQ(image->GetSprite(), frames->Frames[9]);
    EXPECT_EQ(image->GetRectTransform()->Pivot(), frames->Frames[9]->Pivot());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(frames->Enabled());

    frames->Loop = true;
    frames->Show();
    // Two passes of 1 s fit into 2.05 s. A looping animation reports loops and leaves the
    // completion count at 1.
    StepTo(e.GameTime() + 2.05);
    EXPECT_EQ(looped, 2);
    EXPECT_EQ(completed, 1);

    // A show while a delayed one is pending changes nothing.
    frames->Hide();
    frames->Show(true, 1);
    // Had this call been taken, it would have shown the image at once and without animation; the
    // checks below find the image hidden until the first call's delay is over and Animate still
    // true.
    frames->Show(false);
    EXPECT_TRUE(frames->IsShowPending());
    EXPECT_FALSE(image->Enabled());
    StepTo(e.GameTime() + 1.05);
    EXPECT_TRUE(image->Enabled());
    EXPECT_TRUE(frames->Animate);
}

TEST_F(Widgets, FrameAnimationWithoutFramesDoesNothing) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Spinner");
    o->AddComponent<Image>();
    auto* frames = o->AddComponent<core::MultiFrameImage>();
    int progressed = 0;
    frames->OnAnimationProgressed += [&] { ++progressed; };
    frames->Show();
    // Several frames, so that a division or lookup on the empty list would have had its chance to
    // show.
    e.Step(5);
    EXPECT_EQ(progressed, 0);
    EXPECT_EQ(frames->Phase, 0);
}

TEST_F(Widgets, RandomHueKeepsSaturationAndValue) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Graphic");
    auto* image = o->AddComponent<Image>();
    // Starts at half alpha, so the check for alpha 1 shows that the new colour is made opaque and
    // does not keep the old alpha.
    image->SetColor(Color::HSVToRGB(0.2f, 0.6f, 0.8f) * Color(1, 1, 1, 0.5f));
    auto* hue = o->AddComponent<core::RandomizeHueUI>();
    std::vector<float> hues;
    for (int i = 0; i < 3; ++i) {
        hue->RandomizeHue();
        float h, s, v;
        Color::RGBToHSV(image->GetColor(), h, s, v);
        // A tolerance is needed because the colour goes from HSV to RGB and back in floats.
        EXPECT_NEAR(s, 0.6f, 1e-4f);
        EXPECT_NEAR(v, 0.8f, 1e-4f);
        EXPECT_EQ(image->GetColor().a, 1);
        hues.push_back(h);
    }
    // Two equal hues in a row are accepted; the test fails only when all three are the same.
    EXPECT_FALSE(hues[0] == hues[1] && hues[1] == hues[2]);
}

TEST_F(Widgets, RandomColorComesFromTheListAndAnEmptyListChangesNothing) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Graphic");
    auto* image = o->AddComponent<Image>();
    auto* pick = o->AddComponent<core::RandomizeColorUIFromList>();
    // The list is still empty, so the image must keep its initial white.
    pick->RandomizeColor();
    EXPECT_TRUE(image->GetColor() == Color::White());
    pick->Colors = {Color::Red(), Color::Blue()};
    // The pick is random, so several draws are made and either colour is accepted.
    for (int i = 0; i < 5; ++i) {
        pick->RandomizeColor();
        EXPECT_TRUE(image->GetColor() == Color::Red() || image->GetColor() == Color::Blue());
    }
}

TEST_F(Widgets, RandomPitchOnStartStaysInRange) {
    SceneObject* o = SceneObject::Create("Sound");
    auto* source = o->AddComponent<AudioSource>();
    auto* pitch = o->AddComponent<core::RandomizeAudioSourcePitch>();
    pitch->RandomizeOnStart = true;
    e.Step();
    // 1 lies inside the range, so the bounds below would also pass a pitch that was left
    // untouched.
    EXPECT_NE(source->Pitch(), 1);
    // The bounds are 3/4 and 4/3, each the reciprocal of the other, so the pitch can drop and rise
    // by the same ratio.
    EXPECT_GE(source->Pitch(), 0.75f);
    EXPECT_LE(source->Pitch(), 1.3333334f);
}

TEST_F(Widgets, SquasherFlattensAsTheTargetComesNear) {
    SceneObject* target = SceneObject::Create("Target");
    SceneObject* o = SceneObject::Create("Squashed");
    auto* squasher = o->AddComponent<core::Squasher>();
    squasher->Target = target->GetTransform();
    // The height runs in a straight line from 0.1 at distance 20 to 1 at 200 and is held outside
    // that span. At 110 the way is (110 - 20) / 180 = 0.5, giving 0.1 + 0.5 * 0.9 = 0.55.
    for (auto [distance, height] :
         std::vector<std::pair<float, float>>{{0, 0.1f}, {20, 0.1f}, {110, 0.55f}, {200, 1}, {500, 1}}) {
        o->GetTransform()->SetPosition({distance, 0, 0});
        e.Step();
        EXPECT_NEAR(o->GetTransform()->LocalScale().y, height, 1e-5f) << distance;
    }
}

TEST_F(Widgets, RingHelperKeepsTheLineWidthInPixelsOnItsOwnMaterial) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Ring");
    static_cast<RectTransform*>(o->GetTransform())->SetSizeDelta({200, 200});
    auto* image = o->AddComponent<Image>();
    auto shared = Material::Create("UI/Default");
    // A value that differs from the one the ring computes, so a write to the shared material would
    // show.
    shared->SetFloat("_InnerRadius", 0.25f);
    image->SetMaterial(shared);
    auto* ring = o->AddComponent<core::UIRingHelper>();
    e.Step();
    ASSERT_NE(ring->GetMaterial(), nullptr);
    // The ring has to work on a copy, as other graphics may use the same material.
    EXPECT_NE(ring->GetMaterial(), shared);
    EXPECT_FLOAT_EQ(ring->GetMaterial()->GetFloat("_InnerRadius"), 0.4f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_InnerRadius"), 0.25f);

    // With a width of zero the radius keeps its last value, although the size has halved.
    ring->RingWidth = 0;
    static_cast<RectTransform*>(o->GetTransform())->SetSizeDelta({100, 100});
    e.Step();
    EXPECT_FLOAT_EQ(ring->GetMaterial()->GetFloat("_InnerRadius"), 0.4f);
}

TEST_F(Widgets, ScrollUVsFollowTheContentOnACopyDestroyedWithIt) {
    SceneObject* view = SceneObject::CreateWith<RectTransform>("View");
    SceneObject* content = SceneObject::CreateWith<RectTransform>("Content");
    content->GetTransform()->SetParent(view->GetTransform(), false);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(static_cast<RectTransform*>(content->GetTransform()));
    SceneObject* background = SceneObject::CreateWith<RectTransform>("Background");
    auto* image = background->AddComponent<Image>();
    image->SetMaterial(Material::Create("UI/Default"));
    auto* uvs = background->AddComponent<core::UIScrollUVs>();
    uvs->SetParts(image, scroll, {0.01f, 0.02f});
    // Runs a frame with the content unmoved, so the offset read later must come from following the
    // move.
    e.Step();
    static_cast<RectTransform*>(content->GetTransform())->SetAnchoredPosition({100, 50});
    e.Step();
    // Holding the pointer keeps the object readable after the component is gone, so that IsAlive
    // can be asked.
    std::shared_ptr<Material> copy = uvs->GetMaterial();
    ASSERT_EQ(image->GetMaterial(), copy);
    // The offset is position times factor for each axis: 100 * 0.01 = 1 and 50 * 0.02 = 1.
    EXPECT_NEAR(copy->MainTextureOffset().x, 1, 1e-5f);
    EXPECT_NEAR(copy->MainTextureOffset().y, 1, 1e-5f);
    DestroyImmediate(uvs);
    EXPECT_FALSE(copy->IsAlive());
}
