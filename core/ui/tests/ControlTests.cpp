/*
 * Checks the small reusable controls one at a time: fader, progress slider, two kinds of toggle,
 * tinted button, instructions button and downloaded image. Each test builds its objects by hand in
 * a fresh engine, acts on the control through its methods or its widget's events, and reads the
 * result from the widgets. Time moves only by explicit steps, so what is checked without a step
 * between must happen at once. The toggles' callbacks are recorded as pairs of new state and
 * whether the user caused it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/textures/DownloadedTexture.h"
#include "backend/textures/DownloadedTextureManager.h"
#include "core/ui/controls/CanvasFader.h"
#include "core/ui/controls/DownloadedImage.h"
#include "core/ui/controls/InstructionsButton.h"
#include "core/ui/controls/MultiTargetGraphicButton.h"
#include "core/ui/controls/SliderControl.h"
#include "core/ui/controls/ToggleButton.h"
#include "core/ui/controls/ToggleSliderUI.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using coreuitest::MakePanel;

namespace {
// The cast is valid because CreateWith gives the object a RectTransform as its transform. Passing
// false keeps the local values when the parent is set.
RectTransform* Child(const std::string& name, Transform* parent) {
    SceneObject* o = SceneObject::CreateWith<RectTransform>(name);
    o->GetTransform()->SetParent(parent, false);
    return static_cast<RectTransform*>(o->GetTransform());
}

// Each call makes a new sprite, so tests can tell sprites apart by pointer.
std::shared_ptr<Sprite> MakeSprite(Vector2 size = {10, 10}, Vector2 pivot = {0.5f, 0.5f}) {
    return Sprite::Create(Texture2D::Create(static_cast<int>(size.x), static_cast<int>(size.y)),
                          Rect(0, 0, size.x, size.y), pivot);
}
}  // namespace

TEST(CanvasFader, FadesLinearlyInGameTimeAndStops) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Fader");
    auto* group = o->AddComponent<CanvasGroup>();
    auto* fader = o->AddComponent<core::CanvasFader>();
    EXPECT_FALSE(fader->IsFading());
    fader->SetAlpha(0);
    fader->FadeIn(0.5f);
    // The state is 1 while fading in, -1 while fading out and 0 at rest. Input follows the
    // direction from the start of a fade, not from its end: it is on at once here, and off at once
    // after FadeOut.
    EXPECT_EQ(fader->FadingState(), 1);
    EXPECT_TRUE(group->Interactable());
    // Five steps are half of the 0.5 s fade and ten are all of it, so these numbers depend on the
    // step length in the shared test options.
    e.Step(5);
    EXPECT_NEAR(fader->Alpha(), 0.5f, 1e-4f);
    e.Step(5);
    EXPECT_EQ(fader->Alpha(), 1);
    EXPECT_EQ(fader->FadingState(), 0);

    fader->FadeOut(0.5f);
    EXPECT_EQ(fader->FadingState(), -1);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
}

// The second argument of FadeOut is the alpha to end on, so 0.2 is expected and not 0. No step is
// taken, so the value must be there when the call returns, with no fade left running.
TEST(CanvasFader, ZeroOrNegativeDurationSetsTheEndAlphaAtOnce) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Fader");
    o->AddComponent<CanvasGroup>();
    auto* fader = o->AddComponent<core::CanvasFader>();
    for (float seconds : {0.0f, -1.0f}) {
        fader->SetAlpha(1);
        fader->FadeOut(seconds, 0.2f);
        EXPECT_FLOAT_EQ(fader->Alpha(), 0.2f) << seconds;
        EXPECT_FALSE(fader->IsFading()) << seconds;
    }
}

TEST(CanvasFader, SetAlphaStopsTheFadeAndTakesInputOnlyAboveZero) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Fader");
    auto* group = o->AddComponent<CanvasGroup>();
    auto* fader = o->AddComponent<core::CanvasFader>();
    // Gives the first SetAlpha a running fade to stop.
    fader->FadeIn(1);
    for (auto [alpha, takesInput] :
         std::vector<std::pair<float, bool>>{{0, false}, {0.1f, true}, {1, true}}) {
        fader->SetAlpha(alpha);
        EXPECT_FALSE(fader->IsFading());
        EXPECT_EQ(group->Interactable(), takesInput) << alpha;
        EXPECT_EQ(group->BlocksRaycasts(), takesInput) << alpha;
    }
    // A fade that had survived would go on writing its own values during these steps and pull the
    // alpha away from 1.
    e.Step(3);
    EXPECT_EQ(fader->Alpha(), 1);
}

// The text shows both numbers as given, even for a total of zero, where only the slider's value is
// replaced by 0. Whole numbers print without decimals: 5 of 20 gives "5/20" and 0.25, while 1.5 of
// 3 gives "1.5/3" and 0.5.
TEST(SliderControl, WritesProgressOverTotalAndGuardsAZeroTotal) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Bar");
    auto* control = o->AddComponent<core::SliderControl>();
    control->slider = Child("Slider", o->GetTransform())->GetSceneObject()->AddComponent<Slider>();
    control->text = Child("Text", o->GetTransform())->GetSceneObject()->AddComponent<Text>();
    struct Case {
        float progress, total, value;
        const char* text;
    };
    for (const Case& c : {Case{5, 20, 0.25f, "5/20"}, Case{3, 10, 0.3f, "3/10"}, Case{3, 0, 0, "3/0"},
                          Case{0, 0, 0, "0/0"}, Case{1.5f, 3, 0.5f, "1.5/3"}}) {
        // Starts from a value no case expects, so the zero-total cases prove that the slider is
        // written and not merely skipped.
        control->slider->SetValue(0.9f);
        control->SetProgress(c.progress, c.total);
        EXPECT_FLOAT_EQ(control->slider->Value(), c.value) << c.text;
        EXPECT_EQ(control->text->GetText(), c.text);
    }
}

namespace {
// Assembles a switch from separate parts. They are handed over before Setup, and the recorder is
// attached after it, so the list starts empty and holds only what a test causes.
struct ToggleSlider : ::testing::Test {
    Engine e{coreuitest::Options()};
    core::ToggleSliderUI* toggle = nullptr;
    Slider* slider = nullptr;
    Image* background = nullptr;
    Text *onText = nullptr, *offText = nullptr;
    Image *onImage = nullptr, *offImage = nullptr;
    Button* handle = nullptr;
    std::vector<std::pair<bool, bool>> toggles;

    void SetUp() override {
        toggle = MakePanel<core::ToggleSliderUI>("Switch");
        SceneObject* o = toggle->GetSceneObject();
        slider = o->AddComponent<Slider>();
        o->AddComponent<AudioSource>();
        Transform* t = o->GetTransform();
        background = Child("Background", t)->GetSceneObject()->AddComponent<Image>();
        onText = Child("OnText", t)->GetSceneObject()->AddComponent<Text>();
        offText = Child("OffText", t)->GetSceneObject()->AddComponent<Text>();
        onImage = Child("OnImage", t)->GetSceneObject()->AddComponent<Image>();
        offImage = Child("OffImage", t)->GetSceneObject()->AddComponent<Image>();
        handle = Child("Handle", t)->GetSceneObject()->AddComponent<Button>();
        toggle->SetParts(background, onText, offText, onImage, offImage, handle);
        toggle->Setup();
        toggle->OnToggle += [this](bool on, bool user) { toggles.emplace_back(on, user); };
    }
    static bool Shown(Component* c) { return c->GetSceneObject()->ActiveSelf(); }
};
}  // namespace

TEST_F(ToggleSlider, DragPastHalfWaySwitchesOnAsTheUser) {
    toggle->SetColors(Color::Green(), Color::Red());
    EXPECT_TRUE(background->GetColor() == Color::Red());
    slider->SetValue(0.49f);
    EXPECT_TRUE(toggles.empty());
    // Half way already counts as on. The switch then moves the slider on to 1, which is itself a
    // change of value, yet only one toggle may be reported.
    slider->SetValue(0.5f);
    EXPECT_EQ(toggles, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_TRUE(background->GetColor() == Color::Green());
    toggle->Toggle(true, false);
    EXPECT_EQ(toggles.size(), 1u);  // already on: nothing
    // A click on the handle flips the current state and counts as the user's act, unlike the call
    // above that passes false.
    handle->onClick();
    EXPECT_EQ(toggles.back(), std::make_pair(false, true));
    EXPECT_EQ(slider->Value(), 0);
}

TEST_F(ToggleSlider, ShowsOnlyTheLabelOrImageOfItsState) {
    toggle->SetImages(MakeSprite(), MakeSprite());
    toggle->Toggle(true, false);
    EXPECT_TRUE(Shown(onImage));
    EXPECT_FALSE(Shown(offImage) || Shown(onText) || Shown(offText));
    // Once texts are given, the labels take over from the images: switching off shows only the off
    // label.
    toggle->SetTexts("On", "Off");
    toggle->Toggle(false, false);
    EXPECT_TRUE(Shown(offText));
    EXPECT_FALSE(Shown(onText) || Shown(onImage) || Shown(offImage));
    EXPECT_EQ(offText->GetText(), "Off");

    toggle->Cleanup();
    EXPECT_EQ(onImage->GetSprite(), nullptr);
    // A value of 1 is past the half-way point and would switch a listening toggle on, so a state
    // that stays off proves that the slider's handler is gone.
    slider->SetValue(1);  // no longer listened to
    EXPECT_FALSE(toggle->IsOn());
}

// SetIsOn changes the state and sprite silently. Toggle reports even when the value stays the
// same, as the second call with true shows; the slider switch, in contrast, ignores a repeated
// state. A click flips the state and reports it as the user's.
TEST(ToggleButton, ToggleAlwaysReportsAndIsOnNever) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Toggle");
    auto* image = o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    auto* toggle = o->AddComponent<core::ToggleButton>();
    auto on = MakeSprite(), off = MakeSprite();
    toggle->SetSprites(on, off);
    std::vector<std::pair<bool, bool>> toggles;
    toggle->OnToggle += [&](bool v, bool user) { toggles.emplace_back(v, user); };

    toggle->SetIsOn(true);
    EXPECT_EQ(image->GetSprite(), on);
    EXPECT_TRUE(toggles.empty());
    toggle->Toggle(true, false);
    EXPECT_EQ(toggles, (std::vector<std::pair<bool, bool>>{{true, false}}));
    button->onClick();
    EXPECT_EQ(toggles.back(), std::make_pair(false, true));
    EXPECT_EQ(image->GetSprite(), off);
}

// The tint has to reach the button's own image and a text on a child object. It is read from the
// renderer and compared exactly, so the fade must have ended first.
TEST(MultiTargetGraphicButton, TintsEveryGraphicBelowIt) {
    Engine e(coreuitest::Options());
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Button");
    auto* own = o->AddComponent<Image>();
    auto* label = Child("Label", o->GetTransform())->GetSceneObject()->AddComponent<Text>();
    auto* button = o->AddComponent<core::MultiTargetGraphicButton>();
    ColorBlock colors;
    colors.disabledColor = Color(1, 0, 0, 0.5f);
    button->SetColors(colors);
    button->SetInteractable(false);
    e.Step(5);  // the default fade of 0.1 s
    for (Graphic* g : std::vector<Graphic*>{own, label})
        EXPECT_TRUE(g->RendererColor() == Color(1, 0, 0, 0.5f));
}

TEST(InstructionsButton, FirstClickMovesTheSliderUpAndHidesTheButton) {
    Engine e(coreuitest::Options());
    SceneObject* root = SceneObject::CreateWith<RectTransform>("Root");
    RectTransform* slider = Child("Slider", root->GetTransform());
    // The slider starts with zero offsets, so the 80 read after the click is the height of the
    // button, from its size of 200 by 80.
    slider->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* buttonRect = Child("Instructions", root->GetTransform());
    buttonRect->SetSizeDelta({200, 80});
    buttonRect->GetSceneObject()->AddComponent<Image>();
    auto* button = buttonRect->GetSceneObject()->AddComponent<Button>();
    auto* instructions = buttonRect->GetSceneObject()->AddComponent<core::InstructionsButton>();
    instructions->Slider = slider;
    e.Step();
    // All the effects are checked without another step, so the click must lock the button, move
    // the slider and hide the object before it returns.
    button->onClick();
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(slider->OffsetMax().y, 80);
    EXPECT_FALSE(buttonRect->GetSceneObject()->ActiveSelf());
}

TEST(DownloadedImage, ShowsThePlaceholderAndAsksOncePerPath) {
    Engine e(coreuitest::Options());
    auto* manager = SceneObject::Create("Textures")->AddComponent<backend::DownloadedTextureManager>();
    auto placeholder = MakeSprite();
    // Set before the image asks for its texture, so there is a sprite to show while the download
    // is pending.
    manager->SetLoadingSprite(placeholder);
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Picture");
    auto* image = o->AddComponent<core::DownloadedImage>();
    image->SetRelativeUrl("images/a.png");
    auto first = image->GetDownloadedTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(image->GetSprite(), placeholder);
    // Setting the same path again must keep the entry already held. A new path gives it up, and as
    // nobody else holds it, its status becomes Released.
    image->SetRelativeUrl("images/a.png");
    EXPECT_EQ(image->GetDownloadedTexture(), first);

    image->SetRelativeUrl("images/b.png");
    EXPECT_EQ(first->Status(), backend::DownloadedTexture::StatusValues::Released);
    EXPECT_NE(image->GetDownloadedTexture(), first);

    // Two images share the waiting entry; one giving it up twice leaves the other's share.
    auto* other = SceneObject::CreateWith<RectTransform>("Other")->AddComponent<core::DownloadedImage>();
    other->SetRelativeUrl("images/b.png");
    auto shared = image->GetDownloadedTexture();
    ASSERT_EQ(other->GetDownloadedTexture(), shared);
    image->Release();
    // The explicit release has already taken the holders from 2 to 1. Destroying the image must
    // not give up a second share: at 0 the entry would be released while the other image still
    // waits for it.
    DestroyImmediate(image->GetSceneObject());
    EXPECT_NE(shared->Status(), backend::DownloadedTexture::StatusValues::Released);
    EXPECT_EQ(shared->Holders(), 1);
}
