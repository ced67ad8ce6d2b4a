/*
 * Drives the code entry panel, the reward giftbox and the controller that joins them, in a
 * simulated engine whose time moves only when a test steps it. The entry tests type and tap
 * through injected input and then read the panel's widgets. The giftbox tests call the reward
 * panel directly. The flow tests add a loopback backend, so a submitted code travels from the
 * entry through the data manager to an HTTP reply and back to the status line, the reward or the
 * message box.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "backend/redemption/CodeRedemptionDataManager.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/ui/effects/ConfettiFleckFX.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/redemption/CodeRedemptionAnimatedGiftbox.h"
#include "core/ui/redemption/CodeRedemptionController.h"
#include "core/ui/redemption/CodeRedemptionRewardUI.h"
#include "core/ui/redemption/CodeRedemptionUI.h"
#include "core/ui/tests/PromptTestSupport.h"
#include "engine/core/Templates.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"
#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

using core::CodeRedemptionAnimatedGiftbox;
using core::CodeRedemptionRewardUI;
using core::CodeRedemptionUI;

namespace {

// The template must be registered in this engine beforehand. The result is null both when nothing
// could be instantiated and when the root lacks a T, so tests that would otherwise crash assert on
// it first.
template <class T>
T* FromTemplate(engine::Engine& e, const char* name) {
    engine::SceneObject* root = e.GetTemplates().Instantiate(name);
    return root ? root->GetComponent<T>() : nullptr;
}

struct EntryPanel : ::testing::Test {
    engine::Engine e{coreuitest::Options()};
    CodeRedemptionUI* panel = nullptr;
    engine::InputField* field = nullptr;

    void SetUp() override {
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        CodeRedemptionUI::RegisterTemplate();
        panel = FromTemplate<CodeRedemptionUI>(e, CodeRedemptionUI::TemplateName);
        ASSERT_NE(panel, nullptr);
        panel->Setup();
        // The panel goes through a real opening from the hidden state, and 0.4 s are stepped
        // before the field is activated, so the tests type into an opened panel.
        panel->Hide();
        panel->ShowTween();
        e.StepSeconds(0.4);
        field = panel->_inputField.Get();
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->CharacterLimit(), 6);
        field->ActivateInputField();
    }
    // Injected text reaches the field during a step, so one is taken here and callers can check
    // the result at once.
    void Type(const std::string& text) {
        engine::InputInjector::Type(text);
        e.Step();
    }
    bool SubmitEnabled() const { return panel->_buttonSubmit->Interactable(); }
    bool CheckMarkShown() const { return panel->_imageInputFieldCheckMark->GetSceneObject()->ActiveSelf(); }
    bool StatusShown() const { return panel->_statusContainer->ActiveSelf(); }
};

// A locale-aware conversion would fail here: it would turn é into É, and under Turkish rules i
// into a dotted capital.
TEST_F(EntryPanel, TypedLettersTurnUpperCaseByAsciiRulesOnly) {
    struct Case {
        std::string typed, shown;
    };
    const Case cases[] = {
        {"ab1-z", "AB1-Z"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9"},  // "été": only the t changes
        {"istan", "ISTAN"},                            // a plain capital I on every device
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The limit of 6 counts what is already there: after "AB1-Z" only one more character would
        // fit, and the next case would be cut short.
        field->SetText("");
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.shown);
    }
}

// Upper-casing writes the text back, which raises a second change. "A" needs no correction, so it
// must not be written back; "b" arrives as "Ab" and is then replaced by "AB".
TEST_F(EntryPanel, AnUpperCaseLetterRaisesOneChangeOnly) {
    std::vector<std::string> changes;
    field->onValueChanged += [&](const std::string& s) { changes.push_back(s); };
    Type("A");
    EXPECT_EQ(changes, std::vector<std::string>{"A"});
    changes.clear();
    Type("b");
    EXPECT_EQ(changes.size(), 2u) << "typed, then upper-cased";
    EXPECT_EQ(field->GetText(), "AB");
}

// Counting bytes would reach 6 after three of these letters. Counted in characters, the text goes
// from five to six with x, stays at six when y is refused, and drops to five with the backspace,
// which must also undo the check mark and the field's colour.
TEST_F(EntryPanel, SubmitIsEnabledOnlyAtTheFullLengthCountedInCharacters) {
    // Five two-byte letters: ten bytes, five characters.
    Type("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_FALSE(SubmitEnabled());
    EXPECT_FALSE(CheckMarkShown());
    Type("x");
    EXPECT_TRUE(SubmitEnabled());
    EXPECT_TRUE(CheckMarkShown());
    EXPECT_EQ(panel->_inputFieldImage->GetColor(), panel->_colorInputFieldValid);
    Type("y");
    EXPECT_EQ(field->GetText(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9X") << "the limit holds";
    Type("\b");
    EXPECT_FALSE(SubmitEnabled());
    EXPECT_FALSE(CheckMarkShown());
    EXPECT_EQ(panel->_inputFieldImage->GetColor(), panel->_colorInputFieldIdle);
}

TEST_F(EntryPanel, SubmitSendsTheShownCodeAndAShowAgainClearsThePanel) {
    std::vector<std::string> submitted;
    panel->OnClickSubmit += [&](const std::string& code) { submitted.push_back(code); };
    Type("abc123");
    // The tap finds its target by object path from the template's root, so renaming an object in
    // the layout breaks this test. The assertion tells a missed button from a wrong event.
    ASSERT_TRUE(e.Host().Tap(std::string(CodeRedemptionUI::TemplateName) + "/Background/ButtonSubmit"));
    EXPECT_EQ(submitted, std::vector<std::string>{"ABC123"});

    panel->ShowStatusMessage("invalid");
    EXPECT_TRUE(StatusShown());
    EXPECT_EQ(panel->_inputFieldImage->GetColor(), panel->_colorInputFieldInvalid);
    panel->HideTween();
    e.StepSeconds(0.4);
    panel->ShowTween();
    // No step is taken after ShowTween, so the reset has to happen as the show begins. Done at the
    // end of the fade, it would leave the old code and message visible while the panel opens.
    EXPECT_FALSE(StatusShown());
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(SubmitEnabled());
    EXPECT_FALSE(CheckMarkShown());
    EXPECT_EQ(panel->_inputFieldImage->GetColor(), panel->_colorInputFieldIdle);
}

// The flow sets the entry up each time it opens: one tap on submit or close is still one event.
TEST_F(EntryPanel, ATapAfterASecondSetupRaisesItsEventOnce) {
    // The fixture has already run Setup once. If a second run added its button handlers on top of
    // the first ones, a single tap would report "submit ABC123" twice.
    panel->Setup();
    std::vector<std::string> events;
    panel->OnClickSubmit += [&](const std::string& code) { events.push_back("submit " + code); };
    panel->OnClickClose += [&] { events.push_back("close"); };
    Type("abc123");
    const std::string background = std::string(CodeRedemptionUI::TemplateName) + "/Background/";
    ASSERT_TRUE(e.Host().Tap(background + "ButtonSubmit"));
    ASSERT_TRUE(e.Host().Tap(background + "ButtonClose"));
    EXPECT_EQ(events, (std::vector<std::string>{"submit ABC123", "close"}));
}

TEST(RedemptionGiftbox, RestsUntilTheRewardIsShownThenOpensOverItsDurationOfGameTime) {
    engine::Engine e{coreuitest::Options()};
    CodeRedemptionRewardUI::RegisterTemplate();
    auto* reward = FromTemplate<CodeRedemptionRewardUI>(e, CodeRedemptionRewardUI::TemplateName);
    ASSERT_NE(reward, nullptr);
    reward->Setup();
    reward->Hide();
    CodeRedemptionAnimatedGiftbox* box = reward->_animatedGiftbox.Get();
    ASSERT_NE(box, nullptr);
    // A leftover phase from an earlier play; the zero expected right after Show proves that
    // showing resets it.
    box->Phase = 0.7f;

    reward->Show(nullptr, "Party Hat");
    EXPECT_EQ(reward->_textItemName->GetText(), "Party Hat");
    EXPECT_EQ(box->Phase, 0);
    e.StepSeconds(0.2);
    EXPECT_FALSE(box->IsPlaying()) << "closed while the panel fades in";
    EXPECT_EQ(box->Phase, 0);
    e.StepSeconds(0.15);  // the fade has ended
    EXPECT_TRUE(box->IsPlaying());
    // With the 0.35 s before it, 3.55 s have passed since Show. The phase must stop at exactly 1
    // and not run past it, and the box's alpha must match its curve at that end.
    e.StepSeconds(3.2);
    EXPECT_EQ(box->Phase, 1);
    EXPECT_FALSE(box->IsPlaying());
    EXPECT_EQ(box->_boxCanvasGroup->Alpha(), box->_boxAlphaCurve.Evaluate(1)) << "the pose follows the phase";
}

// Shrinking the count only drops references: the second piece leaves the list but its object lives
// on. Growing it again adds pieces under the template's own parent. The first entry has to stay
// the template through both calls.
TEST(RedemptionGiftbox, InitFlecksCountKeepsTheTemplateFirstAndLeavesFormerCopies) {
    engine::Engine e{coreuitest::Options()};
    CodeRedemptionRewardUI::RegisterTemplate();
    auto* reward = FromTemplate<CodeRedemptionRewardUI>(e, CodeRedemptionRewardUI::TemplateName);
    ASSERT_NE(reward, nullptr);
    CodeRedemptionAnimatedGiftbox* box = reward->_animatedGiftbox.Get();
    // The test takes the second piece as its former copy, so the layout must come with at least
    // two.
    ASSERT_GE(box->_confettiPieces.size(), 2u);
    core::ConfettiFleckFX* templatePiece = box->_confettiPieces[0].Get();
    core::ConfettiFleckFX* formerCopy = box->_confettiPieces[1].Get();

    box->InitFlecksCount(1);
    ASSERT_EQ(box->_confettiPieces.size(), 1u);
    EXPECT_EQ(box->_confettiPieces[0].Get(), templatePiece);
    EXPECT_TRUE(engine::Exists(formerCopy)) << "left in place, not destroyed";

    box->InitFlecksCount(3);
    ASSERT_EQ(box->_confettiPieces.size(), 3u);
    EXPECT_EQ(box->_confettiPieces[0].Get(), templatePiece);
    EXPECT_EQ(box->_confettiPieces[2]->GetTransform()->Parent(), templatePiece->GetTransform()->Parent());
}

// The whole redemption against the loopback backend, as the avatar creator runs it.
struct RedemptionFlow : coreuitest::PromptScene {
    tools::TestBackend backend;
    core::FakeAppDataManager* appData = nullptr;
    backend::CodeRedemptionDataManager* dataManager = nullptr;
    CodeRedemptionUI* entry = nullptr;
    CodeRedemptionRewardUI* reward = nullptr;
    core::CodeRedemptionController* flow = nullptr;

    void SetUp() override {
        PromptScene::SetUp();
        tools::AddBackendRoutes(backend);
        // The backend's address is known only at run time, so it is handed to the platform as
        // client app data, before the data manager is set up and anything is sent.
        app.platform->ReceiveClientAppData(R"({"baseUrl":")" + backend.BaseUrl() + R"("})");
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        appData->SetAuthToken("T");
        dataManager = appData->GetSceneObject()->AddComponent<backend::CodeRedemptionDataManager>();
        dataManager->Setup();
        appData->codeRedemptionDataManager = dataManager;
        app.controller.appDataManager = appData;

        CodeRedemptionUI::RegisterTemplate();
        CodeRedemptionRewardUI::RegisterTemplate();
        entry = FromTemplate<CodeRedemptionUI>(e, CodeRedemptionUI::TemplateName);
        reward = FromTemplate<CodeRedemptionRewardUI>(e, CodeRedemptionRewardUI::TemplateName);
        flow = engine::SceneObject::Create("Creator")->AddComponent<core::CodeRedemptionController>();
        // The controller works on these two screens, so both are assigned before its Setup and the
        // first show.
        flow->_codeRedemptionUI = entry;
        flow->_codeRedemptionRewardUI = reward;
        flow->Setup();
        flow->ShowCodeRedemption();
        e.StepSeconds(0.4);
    }
    // Submits the code and steps until the screen has reacted (the bound only keeps a broken
    // build from hanging).
    template <class Pred>
    bool Submit(const std::string& code, Pred reacted) {
        // Setting the text directly still passes through the upper-casing: "abcdef" is sent as
        // "ABCDEF", which the rejection test checks in the request body.
        entry->_inputField->SetText(code);
        entry->DoClickSubmit();
        // The reply comes over a real connection in wall-clock time while engine time moves only
        // by steps, so each round does both: one step to let the engine handle what has arrived,
        // and 1 ms of sleep to let more arrive.
        for (int i = 0; i < 5000 && !reacted(); ++i) {
            e.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The reaction may have only begun, so its fades get 0.4 s to finish. The predicate is
        // then asked again, and a state that did not last counts as a failure.
        e.StepSeconds(0.4);
        return reacted();
    }
    // The placeholder for a missing child makes a changed layout show up as a failed comparison
    // instead of a null access.
    std::string BoxMessage() const {
        engine::Transform* t = manager->GetMessageBoxUI()->GetTransform()->Find("Background/Message");
        return t ? t->GetSceneObject()->GetComponent<engine::Text>()->GetText() : std::string("<none>");
    }
};

TEST_F(RedemptionFlow, RejectedCodesShowWhyOnTheEntry) {
    struct Case {
        std::string answer, status;
    };
    // Both replies have HTTP status 200, so the refusal can be read only from the body: is_success
    // rejects the code, and already_redeemed picks the more exact message.
    const Case cases[] = {
        {R"({"is_success":false,"already_redeemed":true})", "invalid promo code. this code has already been redeemed."},
        {R"({"is_success":false})", "invalid promo code. please try again!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        backend.Json("POST", "/users/coupon-redemption", 200, c.answer);
        flow->ShowCodeRedemption();
        // A status still showing from the previous case would satisfy the predicate before the new
        // reply arrives.
        entry->HideStatusMessage();
        ASSERT_TRUE(Submit("abcdef", [&] { return entry->_statusContainer->ActiveSelf(); }));
        EXPECT_TRUE(entry->IsVisible());
        EXPECT_TRUE(entry->_statusContainer->ActiveSelf());
        EXPECT_EQ(entry->_textStatus->GetText(), c.status);
        EXPECT_FALSE(reward->IsVisible());
    }
    EXPECT_EQ(backend.Requests("POST", "/users/coupon-redemption").back().body, R"({"coupon_code":"ABCDEF"})");
}

TEST_F(RedemptionFlow, ARedeemedCodeOpensTheRewardAndAFailureTheOopsBox) {
    // This test has set no reply yet, so the answer comes from the routes added in SetUp.
    ASSERT_TRUE(Submit("PARTY1", [&] { return reward->IsVisible(); }));
    EXPECT_FALSE(entry->IsVisible());
    EXPECT_TRUE(reward->IsVisible());
    EXPECT_EQ(reward->_textItemName->GetText(), "Party Hat") << "the backend's name until the creator names it";

    // One key is translated and the others fall back to their placeholder, so "oops!" in the box
    // proves that this key was looked up.
    host::LocTranslations::SetSources(
        [](const std::string& key, const std::string& placeholder) {
            return key == "CORE_ERROR_OOPS" ? std::string("oops!") : placeholder;
        },
        {});
    // A 500 means the request itself failed, not that the code was refused. It therefore goes to
    // the message box, which shows the translated text and not the backend's "down".
    backend.Json("POST", "/users/coupon-redemption", 500, R"({"message":"down"})");
    flow->ShowCodeRedemption();
    ASSERT_TRUE(Submit("PARTY2", [&] { return manager->GetMessageBoxUI()->IsVisible(); }));
    EXPECT_EQ(BoxMessage(), "oops!");

    // The data manager and the entry are still alive after the cleanup, so a handler left on them
    // could call into a flow that has ended. An event converts to false when nothing is
    // subscribed.
    flow->Cleanup();
    EXPECT_FALSE(dataManager->OnValidateCouponCodeSuccess) << "the screen's handlers leave with it";
    EXPECT_FALSE(dataManager->OnValidateCouponCodeError);
    EXPECT_FALSE(entry->OnClickSubmit);
}

}  // namespace
