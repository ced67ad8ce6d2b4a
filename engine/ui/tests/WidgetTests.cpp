/*
 * Drives the UI widgets through a real canvas scene and checks their values, visuals and events.
 * Each test builds boxes under CanvasRect, adds the widget under test, then changes it from code
 * or by injected touches and typing. Injected input takes effect only once the engine steps, so a
 * Step follows it before the checks; TapAt is used where a whole tap is wanted. Callbacks append
 * to local vectors, so the final comparisons cover the order and number of events as well as their
 * values.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/tests/UiTestScene.h"

using namespace engine;
using engine::test::UiScene;

namespace {

// Compares the four channels separately, with a tolerance for the float arithmetic of a fade.
// Failures are reported at these lines, not at the call, so `what` has to tell which step of the
// test failed.
void ExpectColor(const Color& a, const Color& b, const std::string& what) {
    EXPECT_NEAR(a.r, b.r, 1e-4) << what;
    EXPECT_NEAR(a.g, b.g, 1e-4) << what;
    EXPECT_NEAR(a.b, b.b, 1e-4) << what;
    EXPECT_NEAR(a.a, b.a, 1e-4) << what;
}

TEST_F(UiScene, ButtonTintsFollowItsStateOnUnscaledTime) {
    RectTransform* rt = Box("Button", CanvasRect(), {0, 0, 200, 100});
    auto* button = rt->GetSceneObject()->AddComponent<Button>();
    Graphic* g = button->TargetGraphic();
    // Adding the Button was enough for it to pick up the Image that Box put on the same object.
    // This is an ASSERT because g is dereferenced below.
    ASSERT_EQ(g, rt->GetSceneObject()->GetComponent<Image>());
    ColorBlock colors;
    colors.pressedColor = Color(1, 0, 0, 1);
    colors.selectedColor = Color(0, 0, 1, 1);
    colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    // With a multiplier of 1 the tints reached are the block's colours themselves, so they can be
    // compared directly.
    colors.colorMultiplier = 1;
    colors.fadeDuration = 0.5f;
    button->SetColors(colors);
    e.SetTimeScale(0);  // fades run on unscaled time, so a paused game still animates its UI

    InputInjector::TouchDown(0, {50, 50});
    // This step delivers the touch and starts the fade; the frames of the fade are counted by the
    // steps that follow.
    e.Step();
    e.Step(7);  // 7 of the 15 frames of the fade
    Color mid = g->RendererColor();
    // Pressed red has no green, so green falls during the fade. The wide bounds only require it to
    // be part way, not at an exact frame.
    EXPECT_GT(mid.g, 0.05f);
    EXPECT_LT(mid.g, 0.95f);
    // 1 + 7 + 10 = 18 frames since the touch, past the 15 the fade needs.
    e.Step(10);
    ExpectColor(g->RendererColor(), colors.pressedColor, "pressed");

    InputInjector::TouchUp(0);
    e.Step(20);
    ExpectColor(g->RendererColor(), colors.selectedColor, "selected after the click");
    EXPECT_EQ(events->CurrentSelectedGameObject(), rt->GetSceneObject());

    button->SetInteractable(false);
    e.Step(20);
    ExpectColor(g->RendererColor(), colors.disabledColor, "disabled");
    // Disabling the button also gives up the selection that the click had made.
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    ExpectColor(g->DrawnColor(), Color(0.5f, 0.5f, 0.5f, 0.5f), "drawn = colour x tint");

    // A duration of 0 applies at once, without a step. Red goes from 0.5 to 1, while alpha keeps
    // the 0.5 of the disabled tint.
    g->CrossFadeColor(Color(1, 1, 1, 1), 0, true, false);
    EXPECT_NEAR(g->RendererColor().r, 1, 1e-6);
    EXPECT_NEAR(g->RendererColor().a, 0.5f, 1e-6) << "alpha left alone";
}

TEST_F(UiScene, SliderValueClampsRoundsAndNotifiesOnlyWhenAsked) {
    RectTransform* rt = Box("Slider", CanvasRect(), {0, 0, 1000, 100});
    RectTransform* fillArea = Box("Fill Area", rt, {0, 0, 1000, 100}, false);
    RectTransform* fill = Box("Fill", fillArea, {0, 0, 10, 10});
    auto* slider = rt->GetSceneObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> changes;
    int ups = 0;
    slider->onValueChanged += [&](float v) { changes.push_back(v); };
    slider->onPointerUp += [&](PointerEventData&) { ++ups; };

    // Whole numbers round 3.4 to 3, and the fill's right anchor follows as 3 / 10 = 0.3 even
    // though no event is raised.
    slider->SetValueWithoutNotify(3.4f);
    EXPECT_EQ(slider->Value(), 3);
    EXPECT_TRUE(changes.empty());
    EXPECT_NEAR(fill->AnchorMax().x, 0.3f, 1e-6);
    // 12 is clamped to the maximum of 10 before it is reported, so listeners get the value kept,
    // not the one asked for.
    slider->SetValue(12);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(changes, (std::vector<float>{10}));
    slider->SetValue(10);
    EXPECT_EQ(changes.size(), 1u) << "no event when nothing changes";

    // The slider is 1000 wide with values up to 10, so x = 300 gives 3; the drag to 710 gives 7.1,
    // which rounds to 7.
    InputInjector::TouchDown(0, {300, 50});
    e.Step();
    EXPECT_EQ(slider->Value(), 3);
    InputInjector::TouchMove(0, {710, 50});
    e.Step();
    EXPECT_EQ(slider->Value(), 7);
    InputInjector::TouchUp(0);
    e.Step();
    EXPECT_EQ(ups, 1);
    // The release adds no change, and neither did the silent set or the repeated 10.
    EXPECT_EQ(changes, (std::vector<float>{10, 3, 7}));
}

TEST_F(UiScene, DropdownValueCaptionAndList) {
    RectTransform* rt = Box("Dropdown", CanvasRect(), {0, 0, 400, 100});
    RectTransform* caption = Box("Label", rt, {0, 0, 400, 100}, false);
    auto* dropdown = rt->GetSceneObject()->AddComponent<Dropdown>();
    auto* captionText = caption->GetSceneObject()->AddComponent<Text>();
    dropdown->SetCaptionText(captionText);
    std::vector<int> changes;
    dropdown->onValueChanged += [&](int v) { changes.push_back(v); };

    // The value is still 0, so the first option becomes the caption as soon as options exist. No
    // change event is raised for that, as the check on `changes` below shows.
    dropdown->AddOptions(std::vector<std::string>{"Red", "Green", "Blue"});
    EXPECT_EQ(captionText->GetText(), "Red");
    // With three options the last index is 2, so 7 is clamped to 2.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(captionText->GetText(), "Blue");
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(captionText->GetText(), "Green");
    EXPECT_EQ(changes, (std::vector<int>{2}));

    // The list: a copy of the template with one toggle item per option.
    RectTransform* tmpl = Box("Template", rt, {0, -300, 400, 300});
    RectTransform* item = Box("Item", tmpl, {0, 0, 400, 100});
    item->GetSceneObject()->AddComponent<Toggle>();
    auto* itemLabel =
        Box("Item Label", item, {0, 0, 400, 100}, false)->GetSceneObject()->AddComponent<Text>();
    dropdown->SetTemplate(tmpl);
    // The label lies inside the template, so each copied item has its own counterpart to receive
    // the option's text.
    dropdown->SetItemText(itemLabel);
    // The template only serves as the source of copies, so it is hidden before the dropdown is
    // opened.
    tmpl->GetSceneObject()->SetActive(false);

    TapAt({200, 50});
    // An ASSERT, since the list object is used right after. Items are found by name, made of index
    // and option text, as in "Item 2: Blue".
    ASSERT_TRUE(dropdown->IsExpanded());
    Transform* list = dropdown->ListObject()->GetTransform();
    ASSERT_NE(list->Find("Item 2: Blue/Item Label"), nullptr);
    EXPECT_EQ(list->Find("Item 2: Blue/Item Label")->GetSceneObject()->GetComponent<Text>()->GetText(),
              "Blue");
    // The value was silently set to 1 before, so item 0 is a real change: it raises an event and
    // closes the list. `list` is not used after this.
    list->Find("Item 0: Red")->GetSceneObject()->GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));

    dropdown->ClearOptions();
    EXPECT_EQ(captionText->GetText(), "");
}

TEST_F(UiScene, InputFieldLimitsAndFiltersWhatIsSetAndTyped) {
    RectTransform* rt = Box("Input", CanvasRect(), {0, 0, 400, 100});
    auto* field = rt->GetSceneObject()->AddComponent<InputField>();
    auto* label = Box("Text", rt, {0, 0, 400, 100}, false)->GetSceneObject()->AddComponent<Text>();
    field->SetTextComponent(label);
    std::vector<std::string> changes, ends;
    field->onValueChanged += [&](const std::string& s) { changes.push_back(s); };
    field->onEndEdit += [&](const std::string& s) { ends.push_back(s); };

    field->SetCharacterLimit(5);
    // The é takes two bytes in UTF-8, so the five characters kept are six bytes. A hex escape
    // swallows any hex digits after it, so the letter following one must not be a to f.
    field->SetText("h\xC3\xA9llo w\xC3\xB6rld");  // "héllo wörld": the limit counts characters
    EXPECT_EQ(field->GetText(), "h\xC3\xA9llo");
    EXPECT_EQ(label->GetText(), "h\xC3\xA9llo");

    TapAt({200, 50});
    ASSERT_TRUE(field->IsFocused());
    InputInjector::Type("xy");
    e.Step();
    EXPECT_EQ(field->GetText(), "h\xC3\xA9llo") << "full";
    // Two backspaces turn "héllo" into "hél", which leaves room for exactly "p!".
    InputInjector::Type("\b\bp!");
    e.Step();
    EXPECT_EQ(field->GetText(), "h\xC3\xA9lp!");

    TapAt({900, 900});  // elsewhere: the selection goes and the edit ends
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"h\xC3\xA9lp!"}));

    // A limit of 0 means no limit: the four digits below are all kept.
    field->SetCharacterLimit(0);
    field->SetContentType(InputField::ContentType::Pin);
    field->SetText("12a-34");
    // The Pin type drops the letter and the dash. GetText gives the real digits while the label
    // shows one asterisk for each.
    EXPECT_EQ(field->GetText(), "1234");
    EXPECT_EQ(label->GetText(), "****");
    field->SetTextWithoutNotify("99");
    // The silent set to "99" left no entry, so the last one is still from SetText.
    EXPECT_EQ(changes.back(), "1234");
}

TEST_F(UiScene, ToggleGroupKeepsOneOn) {
    auto* group =
        Box("Group", CanvasRect(), {0, 0, 10, 10}, false)->GetSceneObject()->AddComponent<ToggleGroup>();
    auto* a = Box("A", CanvasRect(), {0, 0, 10, 10})->GetSceneObject()->AddComponent<Toggle>();
    auto* b = Box("B", CanvasRect(), {20, 0, 10, 10})->GetSceneObject()->AddComponent<Toggle>();
    a->SetGroup(group);
    b->SetGroup(group);
    // Done before b's listener is added, so bChanges holds only what the taps cause.
    a->SetIsOn(true);
    std::vector<bool> bChanges;
    b->onValueChanged += [&](bool on) { bChanges.push_back(on); };
    // B spans x 20 to 30, so this hits its centre. Turning b on makes the group turn a off.
    TapAt({25, 5});
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    TapAt({25, 5});
    EXPECT_TRUE(b->IsOn()) << "the last toggle on stays on";
    EXPECT_EQ(bChanges, (std::vector<bool>{true, true})) << "the refused switch-off reports the value kept";
    // Once the group allows it, the last toggle can go off, here without an event.
    group->SetAllowSwitchOff(true);
    b->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
