/*
 * Checks the one-button message box and the yes/no box in the layout of the prompt manager: how a
 * parameter record reaches texts, sizes and active objects, how the timed dismissal runs, and that
 * presses raise callbacks without hiding the box. The fixture takes both boxes from the manager
 * and finds laid-out parts by path. A test applies its settings, shows a box, steps the engine and
 * compares the log filled by the Note callbacks. The first test works without a manager, because
 * it needs a state in which no box was set up yet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/tests/PromptTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"

using core::MessageBoxUI;
using core::MessageBoxYesNoUI;
using coreuitest::PromptScene;

namespace {

struct MessageBoxes : PromptScene {
    MessageBoxUI* box = nullptr;
    MessageBoxYesNoUI* yesNo = nullptr;
    void SetUp() override {
        // The base set-up comes first because it instantiates the manager that the two getters are
        // called on.
        PromptScene::SetUp();
        box = manager->GetMessageBoxUI();
        yesNo = manager->GetMessageBoxYesNoUI();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(yesNo, nullptr);
    }
    // Inactive objects included.
    engine::SceneObject* Object(const std::string& path) {
        // Paths start below the manager, for example "MessageBoxUI/Close"; Tap takes the same form
        // and adds the template name itself.
        engine::Transform* t = manager->GetTransform()->Find(path);
        return t ? t->GetSceneObject() : nullptr;
    }
    engine::Text* TextAt(const std::string& path) {
        engine::SceneObject* o = Object(path);
        // Null covers both cases: nothing at the path, or an object without a text.
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }
};

}  // namespace

TEST(MessageBoxParameters, CarryTheLayoutFontSizeOnlyOnceABoxWasSetUp) {
    engine::Engine e{coreuitest::Options()};
    // A record takes its default font size when it is constructed, and here no box has supplied
    // one yet.
    EXPECT_EQ(MessageBoxUI::Parameters().fontSize, 0);
    EXPECT_EQ(MessageBoxYesNoUI::Parameters().fontSize, 0);
    EXPECT_EQ(MessageBoxUI::Parameters().buttonText, "got it!");
    EXPECT_EQ(MessageBoxUI::Parameters().TimeToAutoDismiss, -1);

    host::LocTranslations::SetSources(
        [](const std::string& key, const std::string& placeholder) {
            return key == "BUTTON_GOTIT" ? std::string("¡entendido!") : placeholder;
        },
        {});
    // The button text is looked up for each new record, so the new source takes effect without any
    // box.
    EXPECT_EQ(MessageBoxUI::Parameters().buttonText, "¡entendido!");

    auto* box = MessageBoxUI::Create(nullptr);
    // Setup supplies the default: new records of this box go from 0 to 40.
    box->Setup();
    EXPECT_EQ(MessageBoxUI::Parameters().fontSize, 40);
    EXPECT_EQ(MessageBoxYesNoUI::Parameters().fontSize, 0) << "each box keeps its own default";
}

TEST_F(MessageBoxes, SetParametersFillsTheBoxAndHidesCurtainWithTheContinueButton) {
    MessageBoxUI::Parameters p;
    p.message = "Game not found.";
    p.fontSize = 70;
    p.flagBackgroundVisible = false;
    p.flagContinueButtonVisible = false;
    box->SetParameters(p);
    box->OnContinue = Note("continue");
    box->OnTappedOutside = Note("outside");
    box->ShowTween();
    e.StepSeconds(0.4);

    engine::Text* message = TextAt("MessageBoxUI/Background/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetText(), "Game not found.");
    EXPECT_EQ(message->FontSize(), 70);
    EXPECT_EQ(message->ResizeTextMaxSize(), 70);
    EXPECT_FALSE(Object("MessageBoxUI/Background")->GetComponent<engine::Image>()->Enabled());
    EXPECT_FALSE(Object("MessageBoxUI/Background/ButtonContinue")->ActiveSelf());
    // The record set nothing for the curtain itself; it follows the continue button's flag.
    EXPECT_FALSE(Object("MessageBoxUI/Curtain")->ActiveSelf());

    EXPECT_TRUE(Tap("MessageBoxUI/Close"));
    EXPECT_EQ(log, std::vector<std::string>{"outside"});
    EXPECT_TRUE(box->IsVisible()) << "a press never hides the box";

    p = MessageBoxUI::Parameters();  // a fresh record resets every setting
    box->SetParameters(p);
    EXPECT_TRUE(Object("MessageBoxUI/Curtain")->ActiveSelf());
    EXPECT_EQ(TextAt("MessageBoxUI/Background/ButtonContinue/Text")->GetText(), "got it!");
    // The second SetParameters left the callbacks in place: OnContinue was assigned before it and
    // still fires.
    EXPECT_TRUE(Tap("MessageBoxUI/Background/ButtonContinue"));
    EXPECT_EQ(log, (std::vector<std::string>{"outside", "continue"}));
    EXPECT_TRUE(box->IsVisible());
}

TEST_F(MessageBoxes, DismissesItselfAfterItsTimeOfGameTimeWithoutRaisingContinue) {
    MessageBoxUI::Parameters p;
    p.TimeToAutoDismiss = 2;
    box->SetParameters(p);
    box->OnContinue = Note("continue");
    box->OnHide = Note("hidden");
    box->ShowTween();
    // The fade-in lasts 0.3 s and the 2 s wait counts from its end, so the fade-out starts at
    // about 2.3 s, between the checks at 2.25 s and 2.35 s.
    e.StepSeconds(0.3);
    EXPECT_EQ(AlphaOf(box), 1);
    EXPECT_FALSE(box->IsTweening());
    e.StepSeconds(1.95);  // 2.25 s in: still waiting
    EXPECT_FALSE(box->IsTweening());
    EXPECT_EQ(AlphaOf(box), 1);
    e.StepSeconds(0.1);  // 2.35 s in: fading out
    EXPECT_TRUE(box->IsTweening());
    e.StepSeconds(0.3);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});
}

TEST_F(MessageBoxes, HidingCancelsTheDismissalAndShowingAgainWaitsAfresh) {
    box->SetTimeToAutoDismiss(2);
    box->Show();
    e.StepSeconds(1.5);
    box->Hide();
    box->Show();  // a fresh wait of 2 s from here
    // The first wait would have run out 0.5 s into this step; the box staying fully shown proves
    // that Hide dropped it.
    e.StepSeconds(1.5);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_FALSE(box->IsTweening()) << "the first wait must not fire";
    // 1.5 + 0.6 = 2.1 s after the second Show, so the fade-out has begun but not ended.
    e.StepSeconds(0.6);
    EXPECT_TRUE(box->IsTweening());

    box->SetTimeToAutoDismiss(0);
    box->Show();
    e.StepSeconds(5);
    EXPECT_TRUE(box->IsVisible()) << "0 means never";
}

TEST_F(MessageBoxes, YesNoBoxTakesItsRecordAndOnlyRaisesItsCallbacks) {
    MessageBoxYesNoUI::Parameters p;
    // 40 instead of 0, because the fixture's manager has already set up a yes/no box.
    EXPECT_EQ(p.fontSize, 40);
    p.message = "Leave the game?";
    p.yesText = "leave";
    p.noText = "stay";
    p.fontSize = 50;
    yesNo->SetParameters(p);
    yesNo->OnYes = Note("yes");
    yesNo->OnNo = Note("no");
    yesNo->ShowTween();
    e.StepSeconds(0.4);

    EXPECT_EQ(TextAt("MessageBoxYesNoUI/Background/Message")->GetText(), "Leave the game?");
    EXPECT_EQ(TextAt("MessageBoxYesNoUI/Background/Message")->FontSize(), 50);
    EXPECT_EQ(TextAt("MessageBoxYesNoUI/Background/ButtonYes/Text")->GetText(), "leave");
    EXPECT_EQ(TextAt("MessageBoxYesNoUI/Background/ButtonNo/Text")->GetText(), "stay");
    EXPECT_TRUE(Tap("MessageBoxYesNoUI/Background/ButtonNo"));
    EXPECT_TRUE(Tap("MessageBoxYesNoUI/Background/ButtonYes"));
    EXPECT_EQ(log, (std::vector<std::string>{"no", "yes"}));
    EXPECT_TRUE(yesNo->IsVisible());

    yesNo->Cleanup();
    // The tap still finds the button and returns true; only the callback no longer runs.
    EXPECT_TRUE(Tap("MessageBoxYesNoUI/Background/ButtonYes"));
    EXPECT_EQ(log.size(), 2u) << "clean-up removes the listeners";
}
