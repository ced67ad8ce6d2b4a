/*
 * These tests cover the smaller cards and rows of the legacy display: the info card, the recap
 * card, the row of token buttons, and the bundle that carries pictures with their counts. Each
 * test builds its own panel on a fresh canvas, shows it, and steps the clock past the fade before
 * it checks whether the panel is active. Presses are injected as mouse input, while the pointer
 * being over a card is reported to the card directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/controls/CanvasFader.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "legacymap/ItemInfoPanel.h"
#include "legacymap/QuickRecapPanel.h"
#include "legacymap/SpriteCount.h"
#include "legacymap/TokenThrowPanel.h"
#include "legacymap/tests/LegacyTestSupport.h"

namespace legacypanelstests {

using namespace legacymap;

// Gives a new sprite on each call, covering a whole 4 by 4 texture with its pivot in the middle.
std::shared_ptr<engine::Sprite> Picture() {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f});
}

// The canvas initializer needs a running engine, so the order of these two members matters.
struct Panels : ::testing::Test {
    engine::Engine e{legacytest::Options()};
    engine::Transform* canvas = legacytest::Canvas();
};

TEST_F(Panels, InfoCardShowsGivenTokenPicturesOnlyAndSpinsOncePerShowing) {
    ItemInfoPanel* card = ItemInfoPanel::Create(canvas);
    EXPECT_FALSE(card->IsActive());
    card->Set("Owl", "a bird", "it hoots", Picture(), Picture());
    for (auto* image : {card->image_token1.Get(), card->image_token2.Get(), card->image_token3.Get()})
        EXPECT_FALSE(image->GetSceneObject()->ActiveSelf());
    // The first token picture is null and the third is left out, so only the second image is
    // switched on; a gap does not shift the others.
    card->Set("Owl", "a bird", "it hoots", Picture(), Picture(), nullptr, Picture());
    EXPECT_FALSE(card->image_token1->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(card->image_token2->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(card->image_token3->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(card->text_itemName->GetText(), "Owl");
    EXPECT_EQ(card->text_description->GetText(), "it hoots");

    card->Show(true);
    e.StepSeconds(0.1);
    // The turn may run either way, so the sign is dropped and the angle folded below 360. A tenth
    // of a second in, the card must be at least 45 degrees from its rest position.
    const float midway = std::fmod(std::fabs(card->GetTransform()->LocalEulerAngles().y), 360.0f);
    EXPECT_GT(midway, 45.0f);
    EXPECT_LT(midway, 315.0f);
    // A second show while it shows starts no second turn: after the fade time the card is back
    // where it began.
    card->Show(true);
    e.StepSeconds(0.2);
    const float y = card->GetTransform()->LocalEulerAngles().y;
    const float turn = std::fmod(std::fabs(y), 360.0f);
    // Rounding can leave the finished turn just above 0 or just below 360, so half a degree is
    // allowed on both sides.
    EXPECT_TRUE(turn < 0.5f || turn > 359.5f) << y;
    EXPECT_TRUE(card->IsActive());
}

TEST_F(Panels, CardsCloseOnAPressOutsideOnlyWhileTheyTakeInput) {
    struct Case {
        const char* name;
        bool interactable;
        bool pointerOnCard;
        bool hides;
    };
    for (const Case& c : std::vector<Case>{{"outside", true, false, true},
                                           {"over the card", true, true, false},
                                           {"not interactive", false, false, false}}) {
        SCOPED_TRACE(c.name);
        QuickRecapPanel* card = QuickRecapPanel::Create(canvas);
        e.Step();
        card->Show(c.interactable);
        e.StepSeconds(0.3);
        engine::PointerEventData pointer;
        // Entering is what marks the pointer as on the card; the press itself is the same in all
        // three cases.
        if (c.pointerOnCard) card->OnPointerEnter(pointer);
        engine::InputInjector::MouseDown(0);
        e.Step();
        engine::InputInjector::MouseUp(0);
        e.StepSeconds(0.3);
        EXPECT_EQ(card->IsActive(), !c.hides);
        card->CheckIfTappedOutsidePanel();
        e.StepSeconds(0.3);
        // The explicit check follows the same rule.
        EXPECT_EQ(card->IsActive(), !c.hides);
        // Removes the card so that the next case's press acts on its own card alone.
        engine::Destroy(card->GetSceneObject());
    }
}

TEST_F(Panels, RecapCardWritesItsLabelsAndItsOkButtonFadesItOut) {
    QuickRecapPanel* card = QuickRecapPanel::Create(canvas);
    card->SetLocalizationText("quick recap", "you collected", "about it", "ok");
    card->Set("Owl", "it hoots", Picture());
    EXPECT_EQ(card->text_quickRecap->GetText(), "quick recap");
    EXPECT_EQ(card->text_youCollected->GetText(), "you collected");
    EXPECT_EQ(card->text_ok->GetText(), "ok");
    EXPECT_EQ(card->text_description->GetText(), "it hoots");
    card->Show(false);
    e.StepSeconds(0.3);
    ASSERT_TRUE(card->IsActive());
    // The card was shown without input, yet a direct call to the handler still closes it. The fade
    // ends somewhere between 0.1 and 0.3 seconds.
    card->OnOkClicked();
    e.StepSeconds(0.1);
    EXPECT_TRUE(card->IsActive());  // still fading
    e.StepSeconds(0.2);
    EXPECT_FALSE(card->IsActive());
}

TEST_F(Panels, TokenThrowPanelGroupsButtonsByKind) {
    TokenThrowPanel* panel = TokenThrowPanel::Create(canvas);
    panel->Show(true);
    e.StepSeconds(0.3);
    panel->AddTokenButton("rock", 3, Picture());
    panel->AddTokenButton("rock", 5, Picture());  // a kind already present adds nothing
    panel->AddTokenButton("", 2, Picture());
    panel->AddTokenButton("stick", 0, Picture());  // no buttons, no kind
    // The total counts kinds, not buttons: "rock" is one kind with three buttons in the row. The
    // empty kind and the zero count added neither.
    EXPECT_EQ(panel->TotalTokenButtons(), 1);
    EXPECT_EQ(panel->buttonContainer->ChildCount(), 3);
    // The one stick button follows the three rocks as child 3, the last valid index in the checks
    // below.
    panel->AddTokenButton("stick", 1, Picture());
    EXPECT_EQ(panel->TotalTokenButtons(), 2);

    // The hint's origin: a child of the row, none (with a warning) past either end.
    EXPECT_EQ(panel->GetTokenTransform(3), panel->buttonContainer->GetChild(3));
    EXPECT_EQ(panel->GetTokenTransform(4), nullptr);
    EXPECT_EQ(panel->GetTokenTransform(-1), nullptr);
    EXPECT_EQ(engine::test::LoggedWarnings(e).size(), 2u);

    panel->HideButton("stick");
    // Hiding switches off the button's image but leaves the button in the row, so it still has to
    // be removed afterwards.
    EXPECT_FALSE(panel->buttonContainer->GetChild(3)->GetSceneObject()->GetComponent<engine::Image>()->Enabled());
    panel->RemoveTokenButton("stick");
    EXPECT_EQ(panel->TotalTokenButtons(), 1);
    e.StepSeconds(0.3);
    EXPECT_TRUE(panel->IsActive());  // hiding a button never hides the panel, nor does a kind left

    // Each removal takes one button of the kind, so two calls bring three rocks down to one. The
    // third call takes the last button, the kind goes with it, and the panel then fades out.
    panel->RemoveTokenButton("rock");
    panel->RemoveTokenButton("rock");
    EXPECT_EQ(panel->buttonContainer->ChildCount(), 1);
    panel->RemoveTokenButton("rock");
    EXPECT_EQ(panel->TotalTokenButtons(), 0);
    e.StepSeconds(0.3);
    EXPECT_FALSE(panel->IsActive());

    panel->Show(true);
    panel->AddTokenButton("rock", 2, Picture());
    // Clearing empties the row in one go but, unlike removing the last button, leaves the panel
    // showing.
    panel->ClearTokenButtons();
    e.StepSeconds(0.3);
    EXPECT_EQ(panel->TotalTokenButtons(), 0);
    EXPECT_EQ(panel->buttonContainer->ChildCount(), 0);
    EXPECT_TRUE(panel->IsActive());
}

TEST_F(Panels, SpriteCountBundleHoldsAtMostThreeEntriesOverBothLists) {
    // The limit of three is shared by both lists. With singles at 1, one single and two multiple
    // entries fill the bundle, and the two further adds with count 9 are dropped, whichever list
    // they aim at.
    for (int singles = 0; singles <= 3; ++singles) {
        SCOPED_TRACE(singles);
        SpriteCountBundle bundle;
        for (int i = 0; i < singles; ++i) bundle.Add(Picture(), i, 0);
        for (int i = singles; i < 3; ++i) bundle.Add(std::vector{Picture(), Picture()}, i, 1);
        bundle.Add(Picture(), 9, 0);
        bundle.Add(std::vector{Picture()}, 9, 0);
        EXPECT_EQ(bundle.ItemsCount(), 3);
        EXPECT_EQ(static_cast<int>(bundle.Items().size()), singles);
        EXPECT_EQ(static_cast<int>(bundle.MultiItems().size()), 3 - singles);
    }
}

TEST_F(Panels, AMissingFaderIsLoggedAndThePanelNeverShows) {
    auto* own = engine::SceneObject::CreateWith<engine::RectTransform>("Bare");
    // Adding the component directly instead of calling Create leaves it without a fader. Show then
    // logs one error, and the panel stays inactive.
    auto* panel = own->AddComponent<TokenThrowPanel>();
    panel->Show(true);
    e.StepSeconds(0.3);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 1u);
}

}  // namespace legacypanelstests
